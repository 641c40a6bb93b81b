// Layout routines of the workbooks whose rows are arranged by review group (심사공종): the
// reason-paper workbook and the review workbooks share them.
//  - SetupEstimateGJFormats: the cell formats back to format 0 alone, then formats 1-5, each
//    with a font of its own (the default face):
//      1 9 pt bold, centred both ways, accounting mask, thin borders (heads);
//      2 11 pt bold, centred both ways, no borders (titles);
//      3 10 pt, centred both ways, accounting mask, thin borders;
//      4 10 pt, no borders;
//      5 9 pt, left-aligned and centred vertically, accounting mask, thin borders (data cells).
//  - SetupEstimateGJColumns: sheet 0's widths, one range per column: column 0 2560, columns 1-4
//    3840 each, column 5 4608 (1/256 of a character).
//  - AddEstimateGJMergedCell: one merged range of sheet 0, given as first row, first column,
//    last row, last column: a head over rows 0-2 of column 4 is (book, 0, 4, 2, 4).
#pragma once

#include "xls/XLSBook.h"

namespace morvane::reasons {

// The accounting mask of formats 1, 3 and 5: thousands separators, a zero as "-".
inline constexpr const char* EstimateGJAccountingMask = "_-* #,###_-;\\-* #,###_-;_-* \"-\"??_-;_-@_-";

void SetupEstimateGJFormats(xls::TXLSBook& book);
void SetupEstimateGJColumns(xls::TXLSBook& book);
void AddEstimateGJMergedCell(xls::TXLSBook& book, int firstRow, int firstCol, int lastRow, int lastCol);

} // namespace morvane::reasons
