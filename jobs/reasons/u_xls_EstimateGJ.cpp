// Layout routines of the review-group workbooks (see u_xls_EstimateGJ.h).
#include "jobs/reasons/u_xls_EstimateGJ.h"

#include "jobs/bills/BillPalette.h"

#include <array>

namespace morvane::reasons {

using namespace xls;
using F = bills::TBillCellFormatSpec;

namespace {

// Reset leaves only format 0, so the array's order fixes the numbers: entry 0 becomes format 1 and
// entry 4 becomes format 5. Moving an entry renumbers every format that the sheet code refers to
// by number.
constexpr std::array<F, 5> EstimateGJFormats{{
    {.FontSize = 9, .Bold = true, .Horiz = chaCenter, .Vert = cvaCenter, .Mask = EstimateGJAccountingMask},
    {.FontSize = 11, .Bold = true, .Horiz = chaCenter, .Vert = cvaCenter, .ThinBorders = false},
    {.FontSize = 10, .Horiz = chaCenter, .Vert = cvaCenter, .Mask = EstimateGJAccountingMask},
    {.FontSize = 10, .ThinBorders = false},
    {.FontSize = 9, .Horiz = chaLeft, .Vert = cvaCenter, .Mask = EstimateGJAccountingMask},
}};

// One column index and its width in 1/256 of a character. Col is used as both ends of the range.
struct TWidth {
    int Col, Width;
};
constexpr std::array<TWidth, 6> EstimateGJWidths{
    {{0, 2560}, {1, 3840}, {2, 3840}, {3, 3840}, {4, 3840}, {5, 4608}}};

} // namespace

void SetupEstimateGJFormats(TXLSBook& book) {
    // Clearing the table first makes the five formats land on 1-5 on every call, whatever formats
    // the book held before.
    book.Formats().Reset();
    bills::AddCellFormatTable(book, EstimateGJFormats);
}

void SetupEstimateGJColumns(TXLSBook& book) {
    TSheet& sheet = book.Sheets()[0];
    for (const TWidth& w : EstimateGJWidths) {
        // Each width gets a range of its own with Col1 equal to Col2. Calling this twice adds the
        // six ranges again rather than replacing them.
        TColumnFormat& column = sheet.ColumnFormats.Add();
        column.SetCol1(w.Col);
        column.SetCol2(w.Col);
        column.SetWidth(w.Width);
    }
}

void AddEstimateGJMergedCell(TXLSBook& book, int firstRow, int firstCol, int lastRow, int lastCol) {
    // The corners are stored as given, with no check that the first row and column come before the
    // last.
    TMergedCell& merged = book.Sheets()[0].MergedCells.Add();
    merged.Row1 = firstRow;
    merged.Col1 = firstCol;
    merged.Row2 = lastRow;
    merged.Col2 = lastCol;
}

} // namespace morvane::reasons
