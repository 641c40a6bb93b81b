// Jobs 8, 9, 155 and 156: the grand summary (총괄집계표) and the work-type summary (공종별집계표)
// of a bid, printed through a summary form; edition 13 can export either to a workbook instead
// when its argument says exactly "ExcelExport". No empty check: a table without rows prints its
// headers and footer. The tables are freed when the preview closes, and also when a step fails.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/bills/PermitQtyWorkbook.h"
#include "reports/bid/SummaryQueries.h"
#include "reports/bid/u_rep_BidTotal_1.h"
#include "reports/bid/u_rep_BidTotal_2.h"
#include "reports/bid/u_rep_BidTotal_ORV.h"
#include "reports/bid/u_rep_BidTotal_ORV2.h"

namespace {

const char* const GrandTitle = "총 괄 집 계 표";

// Editions 14 and 16 under judge-way type 1 print material and expense as one column.
bool JoinedCosts(const TGlobal& global) {
    return morvane::bills::PricesMaterialWithExpense(morvane::bills::BillContextOf(global));
}

// The job's statement with its arguments bound: the print date, and for the work-type
// summaries the part code (argument 1) and the deepest level (argument 2).
TSQLiteTable SummaryTable(Tfrm_Excel& form, const std::string& sql, bool ofPart) {
    TSQLiteDatabase& db = *form.dm_main.BidDb;
    db.AddParamText(":PRTDATE", LocalToday());
    if (ofPart) {
        db.AddParamText(":BP_CD", form.sParam2);
        BindSummaryLevel(db, form.sParam3);
    }
    return db.GetTable(sql);
}

template <class TReport>
void PreviewSummary(Tfrm_Excel& form, const std::string& title, TSQLiteTable& table) {
    TReport report(form, title, table);
    report.Preview();
}

void PrintGrand(Tfrm_Excel& form, const std::string& sql, bool joined) {
    TSQLiteTable table = SummaryTable(form, sql, false);
    if (joined)
        PreviewSummary<Trep_BidTotal_ORV2>(form, GrandTitle, table);
    else
        PreviewSummary<Trep_BidTotal_2>(form, GrandTitle, table);
}

// The title of the part named by argument 1: "공 종 별 집 계 표(" + the part's work name + ")".
// A part code without a Bid_Part row prints its rows under an empty name; a code that names
// neither a part nor any bill row is refused (message, status 1) and gives no title.
bool WorkTypeTitle(Tfrm_Excel& form, bool withNewItems, std::string& title) {
    TSQLiteDatabase& db = *form.dm_main.BidDb;
    db.AddParamText(":BP_CD", form.sParam2);
    const TSQLiteTable part = db.GetTable(WorkTypePartNameSql());
    std::string partName;
    if (!part.Eof()) {
        partName = part.FieldByName("qx_PartName");
    } else {
        db.AddParamText(":BP_CD", form.sParam2);
        const TSQLiteTable rows = db.GetTable(PartBillRowCountSql(withNewItems));
        if (rows.FieldByName("N") == "0") {
            form.Ui.MessageDlg("공사코드 \"" + form.sParam2 + "\"에 해당하는 공사가 없습니다.");
            form.ResultCode = 1;
            return false;
        }
    }
    title = "공 종 별 집 계 표(" + partName + ")";
    return true;
}

void PrintWorkType(Tfrm_Excel& form, const std::string& sql, bool joined, bool withNewItems) {
    std::string title;
    if (!WorkTypeTitle(form, withNewItems, title)) return;
    TSQLiteTable table = SummaryTable(form, sql, true);
    if (joined)
        PreviewSummary<Trep_BidTotal_ORV>(form, title, table);
    else
        PreviewSummary<Trep_BidTotal_1>(form, title, table);
}

} // namespace

void Tfrm_Excel::PrintGrandSummary() {
    PrintGrand(*this, GrandSummarySql(GrandSummaryVariant(Global.EditionNo), Global.JudgeWay),
               JoinedCosts(Global));
}

void Tfrm_Excel::PrintGrandSummaryEd10() {
    PrintGrand(*this, GrandSummarySql(GrandSummaryVariant(10), Global.JudgeWay), false);
}

void Tfrm_Excel::PrintGrandSummaryEd11() {
    PrintGrand(*this, GrandSummarySql(GrandSummaryVariant(11), Global.JudgeWay), false);
}

void Tfrm_Excel::PrintGrandSummaryEd13() {
    const std::string sql = GrandSummarySql(GrandSummaryVariant(13), Global.JudgeWay);
    if (sParam2 != "ExcelExport") return PrintGrand(*this, sql, false);
    TSQLiteTable table = SummaryTable(*this, sql, false);
    ExportGrandSummaryWorkbook(table);
}

void Tfrm_Excel::PrintGrandSummaryRevisable() {
    PrintGrand(*this, RevisableGrandSummarySql(), false);
}

void Tfrm_Excel::PrintWorkTypeSummary() {
    PrintWorkType(*this, WorkTypeSummarySql(WorkTypeSummaryVariant(Global.EditionNo)), JoinedCosts(Global),
                  false);
}

void Tfrm_Excel::PrintWorkTypeSummaryEd10() {
    PrintWorkType(*this, WorkTypeSummarySql(WorkTypeSummaryVariant(10)), false, false);
}

void Tfrm_Excel::PrintWorkTypeSummaryEd11() {
    PrintWorkType(*this, WorkTypeSummarySql(WorkTypeSummaryVariant(11)), false, false);
}

void Tfrm_Excel::PrintWorkTypeSummaryEd13() {
    const std::string sql = WorkTypeSummarySql(WorkTypeSummaryVariant(13));
    if (sParam4 != "ExcelExport") return PrintWorkType(*this, sql, false, false);
    std::string title;
    if (!WorkTypeTitle(*this, false, title)) return;
    TSQLiteTable table = SummaryTable(*this, sql, true);
    ExportWorkTypeSummaryWorkbook(table);
}

void Tfrm_Excel::PrintWorkTypeSummaryRevisable() {
    PrintWorkType(*this, RevisableWorkTypeSummarySql(), false, true);
}
