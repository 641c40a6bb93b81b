// The edition-13 workbooks of the summary tables (jobs 8 and 9 with "ExcelExport"): the job's
// result table written straight into sheet 0 under the bill export road, which asks for the
// file (no prefix check, no part), asks before overwriting and refuses a file held open. A table
// without rows writes nothing; the spacer rows' amounts are the number 0.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "app/u_frm_Progress.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillSheetWriter.h"

#include <exception>

using namespace morvane::bills;

namespace {

// The result columns the sheet layouts read, by the position their GridCol gives.
const char* const SummaryColumns[] = {"ED_NUM",   "qx_Name",  "qx_Size",  "qx_Unit",  "qx_Qty",
                                      "qx_MCost", "qx_LCost", "qx_ECost", "qx_TCost", "qx_Memo"};
constexpr int FirstAmountColumn = 5;

// The sheets of the two summaries on the marked bill palette: heads in format 1, texts in 3,
// units in 2, numbers in 6. The head row keeps its default height.
TBillSheetLayout SummarySheetLayout(bool workType) {
    using S = TSheetCell;
    TBillSheetLayout layout;
    layout.Palette = TBillPalette::Marked;
    layout.HeadHeight = 0;
    const int c = workType ? 1 : 0; // the grand summary has no number column
    if (workType) {
        layout.Name = "work-type summary";
        layout.Widths = {{0, 0, 1536}, {1, 2, 12288}, {3, 4, 3072}, {5, 8, 4096}, {9, 9, 12288}};
        layout.Columns.push_back({0, "번호", S::Text, 0, 3});
    } else {
        layout.Name = "grand summary";
        layout.Widths = {{0, 1, 7168}, {2, 3, 3072}, {4, 7, 4096}};
    }
    const TBillSheetColumn rest[] = {{c + 0, "공종명", S::Text, 1, 3},   {c + 1, "규격", S::Text, 2, 3},
                                     {c + 2, "단위", S::Text, 3, 2},     {c + 3, "수량", S::Number, 4, 6},
                                     {c + 4, "재료비", S::Number, 5, 6}, {c + 5, "노무비", S::Number, 6, 6},
                                     {c + 6, "경비", S::Number, 7, 6},   {c + 7, "합계", S::Number, 8, 6}};
    layout.Columns.insert(layout.Columns.end(), std::begin(rest), std::end(rest));
    if (workType) layout.Columns.push_back({9, "비고", S::Text, 9, 3});
    return layout;
}

void WriteSummarySheet(Tfrm_Excel& form, TSQLiteTable& table, bool workType, const std::string& document,
                       std::string& error) {
    if (table.Count() == 0) {
        form.Ui.ShowMessage("엑셀 내보내기 할 데이터가 없습니다.");
        return;
    }
    morvane::xls::TXLSBook& book = *form.xls_ZezaVev;
    try {
        Tfrm_Progress progress(form.Ui);
        progress.SetCaption(document + " 데이터 엑셀 내보내기");
        progress.edt_Message.SetText("Excel포맷으로 변환하는 중.");
        progress.gg_Main.SetMaxValue(table.Count() * 2);

        const TBillSheetLayout layout = SummarySheetLayout(workType);
        AddBillPalette(book, layout.Palette);
        morvane::xls::TSheet& sheet = book.Sheets()[0];
        const TColumnGrid noGrid;
        const TBillMarks noMarks;
        TBillSheetWriter writer(sheet, layout, noGrid, noMarks, &progress);
        writer.WriteFrame();
        std::vector<int> fields;
        for (const TBillSheetColumn& c : layout.Columns)
            fields.push_back(table.FieldIndex(SummaryColumns[c.GridCol]));
        const int order = table.FieldIndex("qx_Order");
        while (table.Previous()) {
        }
        for (int r = 1; !table.Eof(); table.Next(), ++r) {
            const bool spacer = table.FieldAsString(order) == "3";
            for (std::size_t i = 0; i < layout.Columns.size(); ++i) {
                const TBillSheetColumn& c = layout.Columns[i];
                const std::string text = table.FieldAsString(fields[i]);
                if (c.Cell == TSheetCell::Text) {
                    sheet.WriteString(c.Col, r, text, c.Format);
                    continue;
                }
                try {
                    sheet.WriteNumber(c.Col, r,
                                      spacer && c.GridCol >= FirstAmountColumn ? 0.0 : ExportedNumber(text),
                                      c.Format);
                } catch (const EAmountRange& e) {
                    RaiseNamingExportLine(e, layout.Columns, c, r, [&](const TBillSheetColumn& n) {
                        return table.FieldAsString(table.FieldIndex(SummaryColumns[n.GridCol]));
                    });
                }
            }
            writer.Step();
        }
        book.Write();
    } catch (const EAmountRange&) {
        throw; // no workbook: the job stops in the top-level handler's warning
    } catch (const std::exception&) {
        error = BillSaveErrorText;
    }
    book.Clear();
}

void ExportSummary(Tfrm_Excel& form, TSQLiteTable& table, bool workType) {
    const std::string document = workType ? "공종별집계표" : "총괄집계표";
    TBillExportJob road;
    road.Dialog = &form.sdlg_Bid_Bu;
    road.FilePrefix = document + "_";
    road.DocumentName = document;
    road.NameCheck = TBillNameCheck::None;
    road.ForPart = false;
    road.WriteDirect = [&form, &table, workType, document](std::string& error) {
        WriteSummarySheet(form, table, workType, document, error);
    };
    RunBillExport(form, road);
}

} // namespace

void Tfrm_Excel::ExportGrandSummaryWorkbook(TSQLiteTable& table) {
    ExportSummary(*this, table, false);
}

void Tfrm_Excel::ExportWorkTypeSummaryWorkbook(TSQLiteTable& table) {
    ExportSummary(*this, table, true);
}
