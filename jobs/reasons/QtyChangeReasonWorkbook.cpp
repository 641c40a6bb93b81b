// The quantity-change reason workbook's palette and sheet (see QtyChangeReasonWorkbook.h).
#include "jobs/reasons/QtyChangeReasonWorkbook.h"

#include "jobs/bills/BillPalette.h"
#include "jobs/reasons/QtyChangeReasonSql.h"

#include <array>

namespace morvane::reasons {

using namespace bills;

namespace {

using F = TBillCellFormatSpec;
// Excel format sections for positive, negative, zero and text: a zero prints as an empty string,
// text passes through, and whole numbers get thousands separators.
constexpr const char* Whole = "#,###;-#,###;\"\";@";
// The same pattern to five decimals, palette format 5; Four below is format 6, the one the sheet's
// quantities use.
constexpr const char* Five = "#,###.#####;-#,###.#####;\"\";@";
constexpr const char* Four = "#,###.####;-#,###.####;\"\";@";
constexpr xls::TFormatOptions Wrap = xls::foWrapText;

// Spec i becomes palette format i + 1, so the format numbers in the record below count from 1: 2
// is text left, 6 the four-decimal quantities and 7 the reason.
constexpr std::array<F, 7> QtyChangeReason{{
    {.Bold = true, .Fill = xls::xcLightYellow, .Horiz = xls::chaCenter, .Vert = xls::cvaCenter, .Options = Wrap},
    {.Horiz = xls::chaLeft, .Vert = xls::cvaCenter, .Options = Wrap},
    {.Horiz = xls::chaCenter, .Vert = xls::cvaCenter, .Options = Wrap},
    {.Horiz = xls::chaRight, .Vert = xls::cvaCenter, .Mask = Whole, .Options = Wrap},
    {.Horiz = xls::chaRight, .Vert = xls::cvaCenter, .Mask = Five, .Options = Wrap},
    {.Horiz = xls::chaRight, .Vert = xls::cvaCenter, .Mask = Four, .Options = Wrap},
    {.Horiz = xls::chaLeft, .Vert = xls::cvaCenter, .Options = Wrap},
}};

} // namespace

void AddQtyChangeReasonCellFormats(xls::TXLSBook& book) {
    AddCellFormatTable(book, QtyChangeReason);
}

TDirectExport QtyChangeReasonSheet() {
    using S = TSheetCell;
    TDirectExport job;
    job.Document = QtyChangeReasonFilePrefix;
    job.Document.pop_back(); // "물량변경사유서" in the progress texts
    job.NoDataCheck = true;
    job.Palette = AddQtyChangeReasonCellFormats;
    TBillSheetLayout& sheet = job.Sheet;
    sheet.Name = "quantity-change reasons";
    sheet.HeadHeight = 0;
    sheet.Widths = {{0, 0, 2048}, {1, 1, 7680}, {2, 2, 6400}, {3, 3, 3072}, {4, 4, 3840}, {5, 5, 23040}};
    sheet.Columns = {{0, "구분", S::Text, -1, 1},   {1, "공종명", S::Text, -1, 1}, {2, "규격", S::Text, -1, 1},
                     {3, "단위", S::Text, -1, 1},   {4, "수량", S::Text, -1, 1},   {5, "수정사유", S::Text, -1, 1}};
    // Builds one record cell: col is the sheet column from 0 to 5, field a result column by
    // position (TQtyChangeColumn), and format a palette number from 1 to 7.
    auto cell = [](int col, S kind, int field, int format) {
        TDirectCell c;
        c.Cell = {col, std::nullopt, kind, field, format};
        return c;
    };
    // The quantity of a changed line "변경" (a description changed, the quantity not): an empty text.
    TDirectCell changedQty = cell(4, S::Number, QcQty, 6);
    // When the row's SECTION2 reads "변경", the number cell gives way to a blank in format 2, as the
    // printed paper leaves that quantity empty.
    changedQty.BlankIf = QcSection2;
    changedQty.BlankIfText = "변경";
    changedQty.BlankFormat = 2;
    // Two sheet rows per result row: the design line, whose reason cell is blank and there only
    // for its format, then the changed line with the reason in column 5.
    job.Record = {
        {cell(0, S::Text, QcSection1, 2), cell(1, S::Text, QcOriName, 2), cell(2, S::Text, QcOriSize, 2),
         cell(3, S::Text, QcOriUnit, 2), cell(4, S::Number, QcOriQty, 6), cell(5, S::Blank, -1, 7)},
        {cell(0, S::Text, QcSection2, 2), cell(1, S::Text, QcName, 2), cell(2, S::Text, QcSize, 2),
         cell(3, S::Text, QcUnit, 2), changedQty,
         cell(5, S::Lines, QcReason, 7)},
    };
    return job;
}

} // namespace morvane::reasons
