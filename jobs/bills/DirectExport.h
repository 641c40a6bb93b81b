// The direct export road's writer: a workbook written straight from one or more result tables,
// column by column, without a grid. The road (RunBillExport) asks for the file; the writer then
//  1. opens the progress window, captioned with the document's name + " 데이타 -> Excel 파일";
//  2. a refused edition: its information box, nothing queried or written;
//  3. runs the query; with the no-data check, a result without rows closes the progress window
//     and shows "엑셀 내보내기 할 데이타가 없습니다." (nothing written);
//  4. the message line, the gauge (the rows), the palette, widths and heads, every row of every
//     table in order (one sheet row, or the sheet rows of a record) with one gauge step, and the
//     save;
//  5. a failure: "저장도중 오류가 발생하였습니다." + the error's message, which the road shows in an
//     error box captioned with the application title (DirectExportRoad).
// An existing file is replaced only by the complete workbook; a target an office suite holds (its
// lock file beside it) is refused with the save error.
//
// A sheet is described as data, so a new list adds tables, not code:
//  - the palette: a TBillPalette of the bill family, or a function that appends a palette table
//    (AddCellFormatTable) of the job's own;
//  - the widths and the row-0 heads of the layout's columns; more head cells anywhere (several
//    head rows, empty bordered cells under merged heads) and merged ranges; the first data row;
//  - a record of several sheet rows per result row, with merged ranges of its own (a review group
//    over its block) and cells the job writes itself;
//  - the head row's height: the layout's HeadHeight, 0 leaves every row at its default height.
#pragma once

#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillLayout.h"
#include "platform/SQLiteDatabase.h"
#include "xls/XLSBook.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Tfrm_Excel;
class TSaveDialog;

namespace morvane::bills {

// One cell of a record's sheet row: Cell as in the sheet layout, written instead as an empty text
// cell of BlankFormat when the result column BlankIf (by position) holds exactly BlankIfText.
//
// Write, when set, writes the cell itself from the result row (a value computed from several
// columns, or a text the job read before the rows); Cell then gives only the sheet column.
struct TDirectCell {
    TBillSheetColumn Cell;
    int BlankIf = -1;
    std::string BlankIfText;
    int BlankFormat = 0;
    std::function<void(xls::TSheet& sheet, int col, int row, const TSQLiteTable& rows)> Write;
};
// The cells of one sheet row of a record.
using TDirectRecordRow = std::vector<TDirectCell>;

// One head cell beyond the layout's row-0 heads, written with the layout's head format; an
// empty text makes an empty cell that still shows the format's borders.
struct TDirectHeadCell {
    int Row = 0, Col = 0;
    std::string Text;
};

// A merged range, first and last row and column included.
struct TDirectMerge {
    int Row1 = 0, Col1 = 0, Row2 = 0, Col2 = 0;
};

// Adds one merged range to sheet 0 (first row, first column, last row, last column).
using TMergeCellsFn = void (*)(xls::TXLSBook&, int, int, int, int);

struct TDirectExport {
    std::string Document; // the document's name in the progress texts: "물량허용공종_", "실적위반"
    // The progress window's caption; empty: Document + " 데이타 -> Excel 파일".
    std::string Caption;
    // Palette, widths, head row and cells; a cell's GridCol is the result column it reads (by
    // position): Text and Number cells as on a grid sheet, Amount cells as FormatAmountText texts,
    // Lines cells with their line breaks as CR LF, LfLines cells as LF, Blank cells an empty text.
    TBillSheetLayout Sheet;
    // The rows, from one or more result tables written one after the other.
    std::function<std::vector<TSQLiteTable>()> Query;
    bool NoDataCheck = false;
    // Not empty: the edition is refused with this information box once the progress window shows.
    std::string Refusal;
    // A record of several sheet rows per result row (a design line and its changed line): the
    // rows in order, each with its cells; the gauge steps once per result row. Empty: one sheet
    // row per result row, the cells of Sheet.Columns.
    std::vector<TDirectRecordRow> Record;
    // Merged ranges of every record, their rows counted from the record's first sheet row (0),
    // added through MergeCells after the record's cells.
    std::vector<TDirectMerge> RecordMerges;
    // Appends the palette; none: the palette Sheet.Palette names.
    std::function<void(xls::TXLSBook&)> Palette;
    // More head cells (several head rows, empty bordered cells under merged heads) and merged
    // ranges, written after the row-0 heads of Sheet.Columns.
    std::vector<TDirectHeadCell> Heads;
    std::vector<TDirectMerge> Merges;
    // How the merged ranges are added (the review workbooks' AddEstimateGJMergedCell); needed
    // when there are merged ranges.
    TMergeCellsFn MergeCells = nullptr;
    int FirstRow = 1; // the sheet row of the first result row
};

void WriteDirectExport(Tfrm_Excel& form, const TDirectExport& job, std::string& error);

// The road of a direct export: the dialog's texts cleared before the road sets them, the file
// prefix (and the name check: a wrong name ends the job), the writer above and its error box.
// proposeName false: the dialog proposes no name and the road asks no overwrite question (the
// prefix check is then off too).
TBillExportJob DirectExportRoad(Tfrm_Excel& form, TSaveDialog& dialog, const std::string& filePrefix,
                                std::shared_ptr<const TDirectExport> job, bool proposeName = true);

} // namespace morvane::bills
