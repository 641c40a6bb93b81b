// Jobs 136 and 139: the partner-contract bill (the items of the joint-venture partner's work
// types, BD_SUBCONT "1", and every group row) in the coded layout. Job 136 carries the review
// group, job 139 the buy tax, insured quantity and industry. The grid is filled for every bid;
// the writers refuse a judge way their job has no sheet for.
#include "app/MorvaneRun.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillSheetWriter.h"
#include "jobs/bills/PartnerBillLayouts.h"
#include "jobs/bills/PartnerBillQueries.h"

using namespace morvane::bills;

namespace {

void ExportPartnerBill(Tfrm_Excel& form, TBillJob job) {
    const TBillContext context = BillContextOf(form.Global);
    const TBillGridLayout grid = BillGridLayout(job, context);
    const bool industry = job == TBillJob::PartnerWithIndustry;

    TBillExportJob road;
    // A contract: job 136 names its file as the contract bill does, job 139 as a partner's
    // contract bill.
    road.Prefix = BillDocumentPrefix(form.Global.BidKind, "부계약공종");
    if (industry && road.Prefix == "계약") road.Prefix = "부계약공종_계약";
    road.Dialog = &form.sdlg_Bid_Bu;
    road.NoDataText = industry ? "데이타가 없습니다." : "엑셀 내보내기 할 데이타가 없습니다.";
    road.ProgressCaption = "부계약공종내역 데이타 엑셀 내보내기.";
    road.ProgressMessage = "부계약공종내역 데이타를 정리중입니다.";
    road.Grid = &grid;
    road.Query = [&form, job, &context] {
        return RunBillQuery(*form.dm_main.BidDb, PartnerBillSql(job), form.sParam2, context.PriceBasisLabel);
    };
    road.Writer = [&form, industry](const TColumnGrid& g, Tfrm_Progress* progress, std::string& error) {
        if (industry)
            form.WritePartnerBillSheetWithIndustry(g, progress, error);
        else
            form.WritePartnerBillSheet(g, progress, error);
    };
    RunBillExport(form, road);
}

} // namespace

void Tfrm_Excel::ExportPartnerBillWorkbook() {
    ExportPartnerBill(*this, TBillJob::Partner);
}

void Tfrm_Excel::ExportPartnerBillWorkbookWithIndustry() {
    ExportPartnerBill(*this, TBillJob::PartnerWithIndustry);
}

void Tfrm_Excel::WritePartnerBillSheet(const TColumnGrid& Grid, Tfrm_Progress* Progress,
                                       std::string& ErrorText) {
    WriteBillSheet(*xls_ZezaVev, Grid, Progress, ErrorText,
                   BillSheetLayout(TBillJob::Partner, BillContextOf(Global)), BillMarksOf(Global),
                   WritePlainBillRows, PartnerGridErrorText);
}

void Tfrm_Excel::WritePartnerBillSheetWithIndustry(const TColumnGrid& Grid, Tfrm_Progress* Progress,
                                                   std::string& ErrorText) {
    WriteBillSheet(*xls_ZezaVev, Grid, Progress, ErrorText,
                   BillSheetLayout(TBillJob::PartnerWithIndustry, BillContextOf(Global)), BillMarksOf(Global),
                   WritePlainBillRows);
}
