// Jobs 125 and 150: the industry subcontract bill of one industry code (job argument 1) on the
// grid export road. Job 125 lists the rows its edition chooses; job 150 one part's bill rows and
// the bidder's added items in order-number order, and writes a workbook only under judge way 10.
// A judge way outside a job's list fills no grid, which the writer refuses (no file).
#include "app/MorvaneRun.h"
#include "app/u_frm_Progress.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillPriceRules.h"
#include "jobs/bills/BillSheetWriter.h"
#include "jobs/subcontract/IndustrySubcontractBill.h"
#include "jobs/subcontract/SubcontractDetail.h"

using namespace morvane::bills;
using namespace morvane::subcontract;

namespace {

// The road of both jobs for the document: "하도급계획심사업종" (job 125 in edition 1) or "하도급계약".
// The proposed name carries the industry's name (job argument 2) and, where the edition reads one,
// the name of the part of job argument 3.
TBillExportJob IndustryRoad(Tfrm_Excel& form, const std::string& document, bool byPart) {
    TBillExportJob road;
    road.Dialog = &form.sdlg_hadodata;
    road.FilePrefix = document + "내역서_";
    road.DocumentName = document + "내역";
    road.NameItem = form.sParam3;
    road.ForPart = byPart;
    road.PartCode = form.sParam4;
    road.WrongNameText = "Error : " + document + "내역 파일 이름은  \"" + document + "내역서_\" 으로 시작되어야합니다.\r" +
                         document + "내역서 파일 이름을 다시 넣어주십시요.";
    road.NoDataText = "데이타가 없습니다.";
    road.ProgressCaption = document + "내역 데이타 엑셀 내보내기.";
    road.ProgressMessage = document + "내역 데이타를 정리중입니다.";
    return road;
}

TBillRows QueryRows(Tfrm_Excel& form, const std::string& sql, TBillOrder order) {
    TSQLiteDatabase& db = *form.dm_main.BidDb;
    db.AddParamText(":INDUSTRY", form.sParam2);
    db.AddParamText(":PART", form.sParam4);
    return RunBillQuery(db, sql, form.sParam4, form.Global.PriceBasisLabel, order);
}

void ExportIndustryBill(Tfrm_Excel& form, const char* judgeWays) {
    const TGlobal& g = form.Global;
    const int ed = g.EditionNo;
    TBillExportJob road = IndustryRoad(form, ed == 1 ? "하도급계획심사업종" : "하도급계약", IndustryBillByPart(ed));
    road.Query = [&form] {
        const TIndustryBillVariant v = IndustryBillVariantOf(form.Global, false, form.sParam5);
        return QueryRows(form, IndustryBillSql(v), TBillOrder::PartThenDetailCd);
    };
    if (InNumberList(g.JudgeWay, judgeWays)) road.Grid = &IndustryBillGridLayout();
    road.Writer = [&form](const TColumnGrid& grid, Tfrm_Progress* progress, std::string& error) {
        form.WriteIndustrySubcontractBillSheet(grid, progress, error);
    };
    RunBillExport(form, road);
}

} // namespace

void Tfrm_Excel::WriteIndustrySubcontractBillSheet(const TColumnGrid& grid, Tfrm_Progress* progress,
                                                   std::string& errorText) {
    const std::optional<TBillSheetLayout> layout = IndustryBillSheetLayout(Global);
    WriteBillSheet(*xls_ZezaVev, grid, progress, errorText, layout, BillMarksOf(Global), WritePlainBillRows);
}

void Tfrm_Excel::ExportIndustrySubcontractBillEd1() {
    ExportIndustryBill(*this, "5,6,7,8,11,13");
}

void Tfrm_Excel::ExportIndustrySubcontractBillEd2() {
    ExportIndustryBill(*this, "5,6,7,8,11,13");
}

void Tfrm_Excel::ExportIndustrySubcontractBillOtherEd() {
    ExportIndustryBill(*this, "5,6,7,8,9,11,13");
}

// ---- job 150 ----

void Tfrm_Excel::WriteRevisableIndustrySubcontractBillSheet(const TColumnGrid& grid, Tfrm_Progress* progress,
                                                            std::string& errorText) {
    // Only judge way 10 gets a workbook; the others stop once the grid is found filled.
    if (Global.JudgeWay != 10 && !TrimBillText(grid.RowText(1)).empty()) {
        if (progress) progress->edt_Message.SetText("Excel포맷으로 변환하는 중.");
        errorText = SubcontractGridError;
        return;
    }
    const std::optional<TBillSheetLayout> layout = RevisableIndustryBillSheetLayout();
    WriteBillSheet(*xls_ZezaVev, grid, progress, errorText, layout, TBillMarks{}, WritePlainBillRows);
}

void Tfrm_Excel::ExportRevisableIndustrySubcontractBill() {
    const int ed = Global.EditionNo;
    TBillExportJob road = IndustryRoad(*this, "하도급계약", !InNumberList(ed, "4,6,7,9"));
    road.Query = [this, ed] {
        return QueryRows(*this, RevisableIndustryBillSql(ed, false, sParam5), TBillOrder::OrderNo);
    };
    if (InNumberList(Global.JudgeWay, "5,6,7,8,9,10,11,13")) road.Grid = &RevisableIndustryBillGridLayout();
    road.Writer = [this](const TColumnGrid& grid, Tfrm_Progress* progress, std::string& error) {
        WriteRevisableIndustrySubcontractBillSheet(grid, progress, error);
    };
    RunBillExport(*this, road);
}
