// The bill sheet writers' common course: a bill grid and a sheet layout become sheet 0 of the
// job form's workbook, which is then saved to the workbook's file name. The writers of jobs 51,
// 90, 95 and 160 differ only in their layout and in how grid rows become sheet rows.
#pragma once

#include "app/u_SysLib.h"
#include "jobs/bills/BillLayout.h"
#include "platform/ColumnGrid.h"
#include "platform/SQLiteTable.h"
#include "xls/XLSBook.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TGlobal;
class Tfrm_Progress;

namespace morvane::bills {

// The writers' failures, shown by the job under its failure line.
inline constexpr const char* BillGridErrorText = "입찰내역을 나타내는 그리드에 문제가 있습니다.";
inline constexpr const char* BillSaveErrorText = " Excel 저장중 문제가 발생하였습니다.(E-SL02)";
// The save failure with the reason the workbook could not be built or saved (no space left, a
// folder that does not exist, more rows than a sheet holds...) on a line of its own.
std::string BillSaveError(const std::exception& reason);

// The origin marks of one bid (see BillOriginMarks.h).
struct TBillMarks {
    std::string Mark, Tag, Notice;
};
TBillMarks BillMarksOf(const TGlobal& global);

// Writes the parts of one sheet by its layout.
class TBillSheetWriter {
public:
    TBillSheetWriter(xls::TSheet& sheet, const TBillSheetLayout& layout, const TColumnGrid& grid,
                     const TBillMarks& marks, Tfrm_Progress* progress);

    // Column widths in the layout's order, the head row's height (when the layout sets one) and
    // the heads.
    void WriteFrame();
    // The cells of grid row gridRow into sheet row sheetRow.
    void WriteGridRow(int gridRow, int sheetRow);
    // A subtotal or total row: the label and the sums, indexed by grid column.
    void WriteTotalRow(int sheetRow, const std::string& label, const std::vector<long double>& sums);
    // The origin notice in column 0, when the layout has a notice row.
    void WriteNotice(int sheetRow);
    // One step of the progress gauge.
    void Step();

    const TColumnGrid& Grid() const { return FGrid; }
    // The sheet, for writers whose cells' formats follow the row.
    xls::TSheet& Sheet() { return FSheet; }
    const TBillSheetLayout& Layout() const { return FLayout; }

private:
    void WriteCells(const std::vector<TBillSheetColumn>& columns, int sheetRow, int gridRow,
                    const std::string& label, const std::vector<long double>* sums);

    xls::TSheet& FSheet;
    const TBillSheetLayout& FLayout;
    const TColumnGrid& FGrid;
    const TBillMarks& FMarks;
    Tfrm_Progress* FProgress;
};

// The number a grid text stands for: blank or no number gives 0, commas are dropped; a number
// that is not finite raises EAmountRange (ExportedNumber) rather than write 0.
double BillNumber(const std::string& text);
// BillNumber of a result column's text, without the text where the value is a whole number.
double BillNumberOf(const TSQLiteTable& rows, int col);

// An export's refusal of a number no cell can hold names the sheet line and the column: the text
// of the line's name column (the first headed "공종명", "세부공종명", "품명" or "명칭") or else the
// row as the sheet numbers it ("12행"), and the column's head without its blanks (or "N열").
// `text` gives the line's text of a column.
[[noreturn]] void RaiseNamingExportLine(const EAmountRange& e, const std::vector<TBillSheetColumn>& columns,
                                        const TBillSheetColumn& column, int sheetRow,
                                        const std::function<std::string(const TBillSheetColumn&)>& text);

// Appends a layout's palette to the book (see BillPalette.h).
void AddBillPalette(xls::TXLSBook& book, TBillPalette palette);

using TBillRowsWriter = std::function<void(TBillSheetWriter&)>;

// The course of every bill writer:
//  1. grid row 1 empty (its cells joined and trimmed): the grid error, nothing written;
//  2. the progress message "Excel포맷으로 변환하는 중.";
//  3. the layout's palette; no layout: the grid error;
//  4. the frame, the rows (writeRows) and the save to book.Filename, then the model is emptied.
// Any failure in 3-4 gives the save error. The target is replaced only by a complete workbook,
// so a failed save leaves an existing file as it was. A writer whose grid error for a judge way
// without a sheet is its own passes it as noSheetError.
void WriteBillSheet(xls::TXLSBook& book, const TColumnGrid& grid, Tfrm_Progress* progress,
                    std::string& errorText, const std::optional<TBillSheetLayout>& layout,
                    const TBillMarks& marks, const TBillRowsWriter& writeRows,
                    const char* noSheetError = BillGridErrorText);

// Grid row r into sheet row r, then the notice two rows below the last (one empty row between)
// when the layout has a notice row.
void WritePlainBillRows(TBillSheetWriter& writer);

} // namespace morvane::bills
