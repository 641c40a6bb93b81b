// Records of a worksheet substream other than cells: sheet settings, page setup, column
// and row records, window, pane, merged ranges and hyperlinks. Write functions write the
// BIFF8 layout; Read functions fill a sheet from one record of a read file.
#pragma once

#include "ReadContext.h"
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

// DIMENSIONS (BIFF8 and the 16-bit rows of older versions): the sheet's used range.
void ReadDimensions(const TRecordView& r, const TReadContext& c, TSheet& sheet);
void ReadColInfo(const TRecordView& r, TSheet& sheet);
// ROW: a row record appended; the workbook's OnReadRow hears of rows with a height.
void ReadRow(const TRecordView& r, const TReadContext& c, TSheet& sheet);
void ReadWindow2(const TRecordView& r, const TReadContext& c, TSheet& sheet);
void ReadPane(const TRecordView& r, TSheet& sheet);
// SETUP: the fields the record holds (older versions hold only the first six words).
void ReadSetup(const TRecordView& r, TSheet& sheet);
void ReadPagebreaks(const TRecordView& r, const TReadContext& c, TSheet& sheet);
// HEADER / FOOTER: an empty record leaves the text.
void ReadHeaderFooter(const TRecordView& r, const TReadContext& c, TSheet& sheet);
void ReadMergedCells(const TRecordView& r, TSheet& sheet);
// HLINK: URL links with or without a description; other kinds are passed over.
void ReadHyperlink(const TRecordView& r, TSheet& sheet);
// SCL: zoom; a zero denominator leaves it.
void ReadScl(const TRecordView& r, TSheet& sheet);
void ReadWsBool(const TRecordView& r, TSheet& sheet);

} // namespace morvane::xls::biff
