// The bill writers' common course (see BillSheetWriter.h).
#include "jobs/bills/BillSheetWriter.h"

#include "app/MorvaneRun.h"
#include "app/u_Global.h"
#include "app/u_SysLib.h"
#include "app/u_frm_Progress.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillOriginMarks.h"
#include "jobs/bills/BillPalette.h"
#include "jobs/bills/PartnerBidPalette.h"

#include <charconv>
#include <cmath>

namespace morvane::bills {

TBillMarks BillMarksOf(const TGlobal& global) {
    TBillMarks marks;
    marks.Mark = BidderRegistrationMark(global.CoRegNo);
    marks.Tag = BillOriginTag(global.CoRegNo, global.OrderOrg);
    marks.Notice = BillOriginNotice(marks.Mark);
    return marks;
}

// Only texts of at most 15 characters are parsed here, so the value stays below 10^15 and is held
// exactly by both long long and double. from_chars accepts a leading minus but no plus sign,
// commas, blanks or decimal point, and the whole text must be consumed. So "1200" gives 1200.0,
// while "1,200", "12.5" and " 7" all go to ExportedNumber.
double BillNumber(const std::string& text) {
    // Whole numbers (most cells of a bill) take the short way; anything else the full rules.
    if (!text.empty() && text.size() <= 15) {
        long long value = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return static_cast<double>(value);
    }
    return ExportedNumber(text);
}

// The first column whose head is one of the four name heads gives the line's name. Sheet rows and
// columns count from 0, but the message counts from 1, so sheetRow 11 gives "12행" and Col 4 gives
// "5열". The function always ends by throwing.
void RaiseNamingExportLine(const EAmountRange& e, const std::vector<TBillSheetColumn>& columns,
                           const TBillSheetColumn& column, int sheetRow,
                           const std::function<std::string(const TBillSheetColumn&)>& text) {
    std::string line;
    for (const TBillSheetColumn& c : columns) {
        const std::string head = c.Head ? HeadSubject(*c.Head) : std::string();
        if (head == "공종명" || head == "세부공종명" || head == "품명" || head == "명칭") {
            line = TrimText(text(c));
            break;
        }
    }
    if (line.empty()) line = std::to_string(sheetRow + 1) + "행";
    const std::string what = column.Head ? HeadSubject(*column.Head) : std::string();
    throw EAmountRange(e, LineSubject(line, what.empty() ? std::to_string(column.Col + 1) + "열" : what));
}

double BillNumberOf(const TSQLiteTable& rows, int col) {
    // A whole number below 10^14 reads back from its text as itself; zero as +0, as its text.
    if (rows.FieldIsNumber(col)) {
        const double d = rows.FieldAsDouble(col);
        // Any stored zero, including -0.0, comes back as the literal 0.
        if (d == 0) return 0;
        // A value with a fraction, or at or above 10^14, is read from its text instead, so it gets
        // exactly what BillNumber gives for that text.
        if (d == std::trunc(d) && std::fabs(d) < 1e14) return d;
    }
    return BillNumber(rows.FieldAsString(col));
}

TBillSheetWriter::TBillSheetWriter(xls::TSheet& sheet, const TBillSheetLayout& layout,
                                   const TColumnGrid& grid, const TBillMarks& marks, Tfrm_Progress* progress)
    : FSheet(sheet), FLayout(layout), FGrid(grid), FMarks(marks), FProgress(progress) {}

// Each width entry becomes one column format covering Col1 to Col2. The head row's height is set
// only when positive. Heads go to sheet row 0 in the layout's head format, and a column without a
// head leaves its row-0 cell unwritten.
void TBillSheetWriter::WriteFrame() {
    for (const TBillColumnWidth& w : FLayout.Widths) {
        xls::TColumnFormat& format = FSheet.ColumnFormats.Add();
        format.SetCol1(w.Col1);
        format.SetCol2(w.Col2);
        format.SetWidth(w.Width);
    }
    if (FLayout.HeadHeight > 0) FSheet.SetRowHeight(0, FLayout.HeadHeight);
    for (const TBillSheetColumn& column : FLayout.Columns)
        if (column.Head) FSheet.WriteString(column.Col, 0, *column.Head, FLayout.HeadFormat);
}

void TBillSheetWriter::WriteCells(const std::vector<TBillSheetColumn>& columns, int sheetRow, int gridRow,
                                  const std::string& label, const std::vector<long double>* sums) {
    // A grid column the grid does not have reads as an empty text.
    auto text = [&](int col) -> const std::string& {
        // A static empty string lets the lambda return a reference even for a missing column;
        // returning a temporary here would leave a dangling reference.
        static const std::string empty;
        return col < FGrid.ColCount() ? FGrid.Cell(col, gridRow) : empty;
    };
    // A number no cell can hold stops the job, naming the line and the column.
    auto named = [&](const TBillSheetColumn& c, auto value) {
        try {
            // value is either BillNumber or the amount-text lambda, and this generic lambda
            // returns whatever value returns.
            return value(text(c.GridCol));
        } catch (const EAmountRange& e) {
            // The caught error is thrown again with the line's name and the column. The name
            // column's text is read from the same grid row, and the call never returns.
            RaiseNamingExportLine(e, columns, c, sheetRow,
                                  [&](const TBillSheetColumn& n) -> std::string { return text(n.GridCol); });
        }
    };
    for (const TBillSheetColumn& c : columns) {
        switch (c.Cell) {
        case TSheetCell::Text:
            FSheet.WriteString(c.Col, sheetRow, text(c.GridCol), c.Format);
            break;
        case TSheetCell::Number:
            FSheet.WriteNumber(c.Col, sheetRow, named(c, BillNumber), c.Format);
            break;
        case TSheetCell::Zero:
            FSheet.WriteNumber(c.Col, sheetRow, 0, c.Format);
            break;
        case TSheetCell::Mark:
            FSheet.WriteString(c.Col, sheetRow, FMarks.Mark, c.Format);
            break;
        case TSheetCell::Tag:
            FSheet.WriteString(c.Col, sheetRow, FMarks.Tag, c.Format);
            break;
        case TSheetCell::Blank:
            // Blank still writes a cell so that it carries its format; Nothing, below, writes no
            // cell at all.
            FSheet.WriteString(c.Col, sheetRow, std::string(), c.Format);
            break;
        case TSheetCell::Label:
            FSheet.WriteString(c.Col, sheetRow, label, c.Format);
            break;
        case TSheetCell::Amount:
            FSheet.WriteString(c.Col, sheetRow,
                               named(c, [](const std::string& t) { return ExportedAmountText(t); }), c.Format);
            break;
        case TSheetCell::Lines:
            FSheet.WriteString(c.Col, sheetRow, Tfrm_Excel::CrToCrLf(text(c.GridCol)), c.Format);
            break;
        case TSheetCell::LfLines:
            FSheet.WriteString(c.Col, sheetRow, Tfrm_Excel::CrToLf(text(c.GridCol)), c.Format);
            break;
        case TSheetCell::Nothing:
            break;
        case TSheetCell::Sum:
            // Sums are indexed by grid column through at(), so a missing index throws
            // std::out_of_range. WriteBillSheet turns that into the save error. Without sums, as
            // for grid rows, the cell gets 0.
            FSheet.WriteNumber(c.Col, sheetRow, sums ? static_cast<double>(sums->at(c.GridCol)) : 0.0,
                               c.Format);
            break;
        }
    }
}

void TBillSheetWriter::WriteGridRow(int gridRow, int sheetRow) {
    // A grid row has no label and no sums, so Label cells come out empty and Sum cells 0.
    WriteCells(FLayout.Columns, sheetRow, gridRow, std::string(), nullptr);
}

void TBillSheetWriter::WriteTotalRow(int sheetRow, const std::string& label,
                                     const std::vector<long double>& sums) {
    // Total rows use the layout's TotalRow columns and pass grid row -1, since they come from no
    // grid row.
    WriteCells(FLayout.TotalRow, sheetRow, -1, label, &sums);
}

void TBillSheetWriter::WriteNotice(int sheetRow) {
    if (FLayout.NoticeFormat) FSheet.WriteString(0, sheetRow, FMarks.Notice, FLayout.NoticeFormat);
}

void TBillSheetWriter::Step() {
    // Without a progress form there is no gauge to step.
    if (FProgress) FProgress->gg_Main.AddProgress(1);
}

void WritePlainBillRows(TBillSheetWriter& writer) {
    const int rows = writer.Grid().RowCount();
    // Grid row 0 holds the heads, which WriteFrame already wrote, so the rows start at 1. With 10
    // grid rows, sheet rows 1-9 are written, row 10 stays empty and the notice goes to row 11.
    for (int r = 1; r < rows; ++r) {
        writer.WriteGridRow(r, r);
        writer.Step();
    }
    writer.WriteNotice(rows + 1);
}

void AddBillPalette(xls::TXLSBook& book, TBillPalette palette) {
    // A palette value outside these cases adds no formats.
    switch (palette) {
    case TBillPalette::Standard:
        AddBillCellFormats(book);
        break;
    case TBillPalette::Marked:
        AddMarkedBillCellFormats(book);
        break;
    case TBillPalette::Grouped:
        AddGroupedBillCellFormats(book);
        break;
    case TBillPalette::Template:
        AddBillTemplateCellFormats(book);
        break;
    case TBillPalette::PermitQty:
        AddPermitQtyCellFormats(book);
        break;
    case TBillPalette::PartnerBid:
        AddPartnerBidBillCellFormats(book);
        break;
    case TBillPalette::Revisable:
        AddRevisableBillCellFormats(book);
        break;
    case TBillPalette::IndustrySubcontract:
        AddIndustrySubcontractBillCellFormats(book);
        break;
    }
}

std::string BillSaveError(const std::exception& reason) {
    // The "\r" puts the reason on a line of its own below the save error.
    return std::string(BillSaveErrorText) + "\r" + reason.what();
}

void WriteBillSheet(xls::TXLSBook& book, const TColumnGrid& grid, Tfrm_Progress* progress,
                    std::string& errorText, const std::optional<TBillSheetLayout>& layout,
                    const TBillMarks& marks, const TBillRowsWriter& writeRows, const char* noSheetError) {
    // Grid row 1 is the first bill row. When it is empty, a layout's own GridError takes
    // precedence over the common text.
    if (TrimBillText(grid.RowText(1)).empty()) {
        errorText = layout && !layout->GridError.empty() ? layout->GridError : BillGridErrorText;
        return;
    }
    if (progress) progress->edt_Message.SetText("Excel포맷으로 변환하는 중.");
    if (!layout) { // a grid no sheet is made for (the judge way has none)
        errorText = noSheetError;
        return;
    }
    try {
        xls::TSheet& sheet = book.Sheets()[0];
        // A layout's own palette function replaces the standard palette choice.
        if (layout->OwnPalette)
            layout->OwnPalette(book);
        else
            AddBillPalette(book, layout->Palette);
        TBillSheetWriter writer(sheet, *layout, grid, marks, progress);
        // The frame must come first, then the rows; the book is written only after every row has
        // been placed, and is then cleared.
        writer.WriteFrame();
        writeRows(writer);
        book.Write();
        book.Clear();
    } catch (const EAmountRange&) {
        throw; // no workbook: the job stops in the top-level handler's warning
    } catch (const std::exception& e) {
        // Any other failure becomes the save error with its reason, and nothing is thrown on.
        errorText = BillSaveError(e);
    } catch (...) {
        // A failure that is not a std::exception carries no reason, so only the bare save error is
        // given.
        errorText = BillSaveErrorText;
    }
}

} // namespace morvane::bills
