// The direct export road's writer (see DirectExport.h).
#include "jobs/bills/DirectExport.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "app/u_frm_Progress.h"
#include "jobs/bills/BillSheetWriter.h"
#include "platform/ProgramFolders.h"

#include <exception>
#include <stdexcept>

namespace morvane::bills {

namespace {

// One cell of sheet row r from the result row the table stands on.
void WriteResultCell(xls::TSheet& sheet, const TBillSheetColumn& c, const TSQLiteTable& t, int r) {
    // Each case reads result column GridCol by position and writes sheet column Col of row r in
    // the column's format.
    switch (c.Cell) {
    case TSheetCell::Number:
        sheet.WriteNumber(c.Col, r, BillNumberOf(t, c.GridCol), c.Format);
        break;
    case TSheetCell::Amount:
        // ExportedAmountText can throw EAmountRange, which WriteNamedResultCell catches to name
        // the line.
        sheet.WriteString(c.Col, r, ExportedAmountText(t.FieldAsString(c.GridCol)), c.Format);
        break;
    case TSheetCell::Lines:
        sheet.WriteString(c.Col, r, Tfrm_Excel::CrToCrLf(t.FieldAsString(c.GridCol)), c.Format);
        break;
    case TSheetCell::LfLines:
        sheet.WriteString(c.Col, r, Tfrm_Excel::CrToLf(t.FieldAsString(c.GridCol)), c.Format);
        break;
    case TSheetCell::Blank:
        sheet.WriteString(c.Col, r, std::string(), c.Format);
        break;
    // Nothing leaves the cell untouched, not even its format, unlike Blank.
    case TSheetCell::Nothing:
        break;
    default:
        sheet.WriteString(c.Col, r, t.FieldAsString(c.GridCol), c.Format);
        break;
    }
}

// WriteResultCell, a refusal naming the line among the sheet's columns.
void WriteNamedResultCell(xls::TSheet& sheet, const std::vector<TBillSheetColumn>& columns,
                          const TBillSheetColumn& c, const TSQLiteTable& t, int r) {
    try {
        WriteResultCell(sheet, c, t, r);
    } catch (const EAmountRange& e) {
        // The lookup gives any layout column's text for this row. A column whose GridCol lies
        // outside the table's columns (for example -1) gives an empty text instead of a bad read.
        RaiseNamingExportLine(e, columns, c, r, [&t](const TBillSheetColumn& n) {
            return n.GridCol >= 0 && n.GridCol < t.ColCount() ? t.FieldAsString(n.GridCol) : std::string();
        });
    }
}

} // namespace

void WriteDirectExport(Tfrm_Excel& form, const TDirectExport& job, std::string& error) {
    xls::TXLSBook& book = *form.xls_ZezaVev;
    Tfrm_Progress progress(form.Ui);
    progress.SetCaption(job.Caption.empty() ? job.Document + " 데이타 -> Excel 파일" : job.Caption);
    // A refused edition stops before the query runs.
    if (!job.Refusal.empty()) {
        progress.Close();
        form.Ui.ShowMessage(job.Refusal);
        return;
    }
    std::vector<TSQLiteTable> tables = job.Query();
    // The gauge's maximum is the total row count over all tables. The gauge steps once per result
    // row, even when a record spans several sheet rows.
    int rows = 0;
    for (const TSQLiteTable& t : tables)
        rows += t.Count();
    if (job.NoDataCheck && rows == 0) {
        progress.Close();
        form.Ui.ShowMessage("엑셀 내보내기 할 데이타가 없습니다.");
        return;
    }
    progress.edt_Message.SetText(job.Document + " 데이타를 엑셀파일(Excel file)로 내보내고 있습니다.");
    progress.gg_Main.SetMaxValue(rows);

    try {
        // A lock file, like the merge check below, ends in the catch that builds the save error.
        if (HasOfficeLockFile(book.Filename)) throw std::runtime_error("The file is open in another program");
        xls::TSheet& sheet = book.Sheets()[0];
        if (job.Palette)
            job.Palette(book);
        else
            AddBillPalette(book, job.Sheet.Palette);
        // The cells come from result tables, so the writer gets an empty grid and no marks.
        const TColumnGrid noGrid;
        const TBillMarks noMarks;
        TBillSheetWriter writer(sheet, job.Sheet, noGrid, noMarks, &progress);
        writer.WriteFrame();
        for (const TDirectHeadCell& head : job.Heads)
            sheet.WriteString(head.Col, head.Row, head.Text, job.Sheet.HeadFormat);
        // Merged ranges with no routine would call a null function pointer, so the job fails here
        // instead.
        if ((!job.Merges.empty() || !job.RecordMerges.empty()) && !job.MergeCells)
            throw std::logic_error("merged ranges without their routine");
        for (const TDirectMerge& m : job.Merges)
            job.MergeCells(book, m.Row1, m.Col1, m.Row2, m.Col2);
        int r = job.FirstRow;
        for (TSQLiteTable& t : tables)
            for (; !t.Eof(); t.Next()) {
                if (job.Record.empty()) {
                    for (const TBillSheetColumn& c : job.Sheet.Columns)
                        WriteNamedResultCell(sheet, job.Sheet.Columns, c, t, r);
                    ++r;
                }
                // first is the record's first sheet row. With two record rows starting at row 5, a
                // merge with Row1 0 and Row2 1 covers rows 5 to 6.
                const int first = r;
                for (const TDirectRecordRow& row : job.Record) {
                    for (const TDirectCell& c : row) {
                        // Precedence: the job's own Write, then the BlankIf test, then the layout
                        // cell.
                        if (c.Write)
                            c.Write(sheet, c.Cell.Col, r, t);
                        else if (c.BlankIf >= 0 && t.FieldAsString(c.BlankIf) == c.BlankIfText)
                            sheet.WriteString(c.Cell.Col, r, std::string(), c.BlankFormat);
                        else
                            WriteNamedResultCell(sheet, job.Sheet.Columns, c.Cell, t, r);
                    }
                    ++r;
                }
                for (const TDirectMerge& m : job.RecordMerges)
                    job.MergeCells(book, first + m.Row1, m.Col1, first + m.Row2, m.Col2);
                writer.Step();
            }
        // The rows are in the sheet: their memory goes back before the workbook stream is
        // built, which then reuses it.
        tables.clear();
        // The workbook is written only after every row is in place, so a failure above leaves the
        // existing file as it was.
        book.Write();
        book.Clear();
    } catch (const EAmountRange&) {
        // No error text is set, so the road shows no save error; the exception travels up to the
        // top-level handler.
        throw; // no workbook: the job stops in the top-level handler's warning
    } catch (const std::exception& e) {
        error = std::string("저장도중 오류가 발생하였습니다.") + e.what();
    }
}

TBillExportJob DirectExportRoad(Tfrm_Excel& form, TSaveDialog& dialog, const std::string& filePrefix,
                                std::shared_ptr<const TDirectExport> job, bool proposeName) {
    TBillExportJob road;
    road.Dialog = &dialog;
    road.FilePrefix = filePrefix;
    road.DocumentName = filePrefix;
    // Without a proposed name, the prefix check is off.
    road.NameCheck = proposeName ? TBillNameCheck::Refuse : TBillNameCheck::None;
    road.ForPart = false;
    road.ClearDialogTexts = true;
    road.ProposeName = proposeName;
    road.AskOverwrite = proposeName;
    // The shared_ptr copy keeps the export description alive as long as the road's function. The
    // form is captured by reference, so it must outlive the road.
    road.WriteDirect = [&form, job](std::string& error) { WriteDirectExport(form, *job, error); };
    road.ShowFailure = [&form](const std::string& error) { form.Ui.ErrorBox(error, ApplicationTitle()); };
    return road;
}

} // namespace morvane::bills
