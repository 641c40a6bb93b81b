// Charts of a sheet, of two kinds.
//
// TXLSChart is a chart described through the API (style, titles, legend, series given as
// cell ranges); the writer makes a complete chart substream of fixed layout from it. Series
// ranges are held as Excel 97 formula tokens, whatever the workbook's own formula layout, as
// a chart substream is written only into Excel 97 workbooks.
//
// Fonts of API charts: their text records name three fonts that the writer appends after the
// workbook's own fonts whenever a sheet has an API chart, so no font of the model is taken
// or changed: the title in Arial 12 bold, axis titles in Arial 10 bold, other texts (data
// labels, legend) in Arial 10.
//
// TXLSInFileChart is a chart read from a file: the stored records of its chart substream
// (written back unchanged) with its anchor. A sheet holds those embedded in it; the workbook
// holds its chart sheets, each with its name and its place among the sheet tabs.
#pragma once

#include "AnchorObject.h"
#include "ItemList.h"
#include "RecordStorage.h"
#include "XLSTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvane::xls {

class TXLSBook;

enum class TChartStyle : uint8_t {
    csColumn,
    csColumn3d,
    csBar,
    csBar3d,
    csLine,
    csLineMark,
    csLine3d,
    csPie,
    csPie3d,
    csArea,
    csArea3d,
    csSurface,
    csSurface3d,
    csRadar,
    csRadarArea
};

enum class TLegendPlacement : uint8_t { lpBottom, lpCorner, lpTop, lpRight, lpLeft };

struct TChartLegend {
    bool Include = true;
    TLegendPlacement Placement = TLegendPlacement::lpRight;
};

class TChartSerie {
public:
    TChartSerie(TXLSBook& book, int position) : Name("Serie " + std::to_string(position)), FBook(book) {}

    std::string Name;      // a label only
    std::string SerieName; // the series title written into the chart
    TExcelColor Color = xcAutomatic;

    // Formula texts of the value and category ranges ("Sheet1!$B$2:$B$5"); empty when unset.
    // Assigning encodes the text; an encoder error raises and leaves the range empty.
    std::string Area() const;
    void SetArea(const std::string& text);
    std::string Categories() const;
    void SetCategories(const std::string& text);
    const std::vector<uint8_t>& AreaTokens() const { return FArea; }
    const std::vector<uint8_t>& CategoryTokens() const { return FCategories; }

    // The token bytes as two upper-case hexadecimal digits each, as a stored component
    // keeps them, and back.
    std::string AreaDefinition() const;
    void SetAreaDefinition(const std::string& hex);
    std::string CategoryDefinition() const;
    void SetCategoryDefinition(const std::string& hex);

private:
    std::string Decode(const std::vector<uint8_t>& tokens) const;
    void Encode(const std::string& text, std::vector<uint8_t>& tokens);

    TXLSBook& FBook;
    std::vector<uint8_t> FArea, FCategories;
};

class TChartSeries : public TItemList<TChartSerie> {
public:
    explicit TChartSeries(TXLSBook& book) : FBook(book) {}
    TChartSerie& Add() { return Emplace(FBook, Count()); }

private:
    TXLSBook& FBook;
};

class TXLSChart : public TAnchorObject {
public:
    TXLSChart(TXLSBook& book, int position) : Name("Chart " + std::to_string(position)), Series(book) {
        Col1 = 5, Row1 = 5, Col2 = 10, Row2 = 20;
    }

    std::string Name;
    TChartStyle Style = TChartStyle::csColumn;
    std::string Title;
    std::string CategoryTitle;
    TChartLegend Legend;
    TChartSeries Series;
};

class TXLSCharts : public TItemList<TXLSChart> {
public:
    explicit TXLSCharts(TXLSBook& book) : FBook(book) {}
    TXLSChart& Add() { return Emplace(FBook, Count()); }

private:
    TXLSBook& FBook;
};

class TXLSInFileChart : public TRecordStorageAnchor {
public:
    // A chart sheet's name as the workbook lists it (mark byte and characters); empty for an
    // embedded chart.
    std::string MarkedName;
    // A chart sheet's place among the sheet tabs (0-based, as the file lists them).
    int TabIndex = 0;
};

class TXLSInFileCharts : public TItemList<TXLSInFileChart> {
public:
    TXLSInFileChart& Add() { return Emplace(); }
};

} // namespace morvane::xls
