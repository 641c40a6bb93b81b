// The cell-format palettes of the evidence and breakdown workbooks, appended after the
// workbook's format 0 as tables (jobs/bills/BillPalette.h), each format with a font of its own.
//  - AddPlainListCellFormats (formats 1-5, 9 pt, thin borders): the unit-price breakdown and the
//    review workbooks' lists: 1 bold head centred both ways, 2 plain, 3 right-aligned text,
//    4 whole numbers centred vertically, 5 left-aligned wrapped text centred vertically.
//  - AddProofListCellFormats (formats 1-8, 9 pt, wrapped, centred vertically, thin borders): the
//    evidence list: 1 bold grey head, 2 light-yellow name, 3 centred, 4 light-yellow whole
//    number, 5 and 6 right-aligned numbers of five and four decimals, 7 and 8 left-aligned text.
//  - AddProofFileListCellFormats: the same eight with the head light yellow and formats 2 and 4
//    without fill (the evidence file list).
#pragma once

#include "xls/XLSBook.h"

namespace morvane::reasons {

void AddPlainListCellFormats(xls::TXLSBook& book);
void AddProofListCellFormats(xls::TXLSBook& book);
void AddProofFileListCellFormats(xls::TXLSBook& book);

} // namespace morvane::reasons
