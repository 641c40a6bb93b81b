// Records of a worksheet substream other than cells (BIFF8): sheet settings, page setup,
// column and row records, window, pane, merged ranges and hyperlinks.
#pragma once

#include "xls/ColumnFormats.h"
#include "xls/PrintSettings.h"
#include "xls/SheetData.h"
#include "xls/XLSStream.h"

#include <cstdint>
#include <string>

namespace morvane::xls::biff {

void WriteDelta(TXLSStream& s, double delta);
// GUTS, 8 bytes: the four outline gutter words.
void WriteGuts(TXLSStream& s, const std::array<uint16_t, 4>& guts);
// DEFAULTROWHEIGHT: option 1 and the height when set, else option 0 and 255.
void WriteDefaultRowHeight(TXLSStream& s, uint16_t height);
// WSBOOL word from the workspace options.
void WriteWsBool(TXLSStream& s, TWorkspaceOptions options);
// HORIZONTALPAGEBREAKS / VERTICALPAGEBREAKS: count, then three 1-based words per break.
void WritePagebreaks(TXLSStream& s, const THorizPagebreaks& breaks);
void WritePagebreaks(TXLSStream& s, const TVertPagebreaks& breaks);
// HEADER / FOOTER: empty body for an empty text, else count word and marked characters.
void WriteHeaderFooter(TXLSStream& s, uint16_t id, const std::string& text, bool wideSwitch);
void WriteMargin(TXLSStream& s, uint16_t id, double inches);
// SETUP, 34 bytes.
void WriteSetup(TXLSStream& s, const TPrintSettings& p);
// COLINFO, 12 bytes: columns, width, XF, options, reserved.
void WriteColInfo(TXLSStream& s, const TColumnFormat& c, uint16_t xf);
// DIMENSIONS, 14 bytes: first row, last row + 1 (dwords), first col, last col + 1, reserved.
void WriteDimensions(TXLSStream& s, uint16_t firstRow, uint16_t lastRow, uint16_t firstCol, uint16_t lastCol);
void WriteRow(TXLSStream& s, const std::array<uint8_t, 16>& body);
// WINDOW2, 18 bytes.
void WriteWindow2(TXLSStream& s, uint16_t options, uint16_t zoomPreview);
void WriteScl(TXLSStream& s, uint16_t zoom);
// PANE, 10 bytes, and its SELECTION records; nothing when both splits are 0.
void WritePaneAndSelections(TXLSStream& s, const TPane& pane);
// SELECTION, 15 bytes: one one-cell range at the active cell.
void WriteSelection(TXLSStream& s, uint8_t pane, uint16_t row, uint16_t col);
// MERGEDCELLS: at most (maxRecordSize - 2) / 8 ranges per record.
void WriteMergedCells(TXLSStream& s, const TMergedCells& cells, size_t maxRecordSize);
// HLINK: one record per hyperlink text holding a TAB (description, address).
void WriteHyperlink(TXLSStream& s, const THyperlink& link);

} // namespace morvane::xls::biff
