// Jobs 51 and 90: the bid bill for the bid amount adequacy review and its twin, the partner
// contract's work-type bill (partner rows and group rows only).
#include "app/MorvaneRun.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillQueries.h"

using namespace morvane::bills;

namespace {

void ExportAdequacyBill(Tfrm_Excel& form, TBillJob job) {
    const bool partner = job == TBillJob::PartnerAdequacy;
    const TBillContext context = BillContextOf(form.Global);
    const TBillGridLayout grid = BillGridLayout(job, context);

    TBillExportJob road;
    road.Prefix = BillDocumentPrefix(form.Global.BidKind, partner ? "부계약공종" : "입찰");
    road.Dialog = partner ? &form.sdlg_Bid_Bu : &form.sdlg_Bid;
    // Job 90's progress texts name the partner bill whatever the prefix.
    const std::string shown = partner ? "부계약공종" : road.Prefix;
    road.ProgressCaption = shown + "내역 데이타 엑셀 내보내기.";
    road.ProgressMessage = shown + "내역 데이타를 정리중입니다.";
    road.Grid = &grid;
    road.Query = [&form, job, &context] {
        return RunBillQuery(*form.dm_main.BidDb, AdequacyBillSql(job, context.EditionNo), form.sParam2,
                            context.PriceBasisLabel);
    };
    road.Writer = [&form](const TColumnGrid& g, Tfrm_Progress* progress, std::string& error) {
        form.WriteBidBillSheetAdequacy(g, progress, error);
    };
    RunBillExport(form, road);
}

} // namespace

void Tfrm_Excel::ExportBidBillWorkbookAdequacy() {
    ExportAdequacyBill(*this, TBillJob::BidAdequacy);
}

void Tfrm_Excel::ExportPartnerBillWorkbookAdequacy() {
    ExportAdequacyBill(*this, TBillJob::PartnerAdequacy);
}
