// The chart substream of a chart made through the API: the records between its BOF and its
// EOF, in the fixed layout every such chart gets (page setup, the chart with its frame, one
// series block per series, default texts, a category and a value axis, the plot area, the
// chart type with its legend, the title).
#pragma once

#include "xls/Charts.h"
#include "xls/XLSStream.h"

#include <cstdint>

namespace morvane::xls::biff {

// The file's font numbers of the three chart fonts the writer appends (see Charts.h).
struct TChartFonts {
    uint16_t Title = 5, AxisTitle = 6, Text = 7;
};

void WriteChartRecords(TXLSStream& s, const TXLSChart& chart, const TChartFonts& fonts);

} // namespace morvane::xls::biff
