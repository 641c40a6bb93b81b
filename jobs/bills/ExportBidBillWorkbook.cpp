// Jobs 95 and 160: the compact bill, written plain (95) or with group subtotals (160). Bids under
// a judge way the compact bill does not serve get no grid and no progress window; the writer
// then reports its grid error.
#include "app/MorvaneRun.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillQueries.h"

using namespace morvane::bills;

void Tfrm_Excel::ExportBidBillWorkbook() {
    const bool grouped = JobNo == 160;
    const TBillContext context = BillContextOf(Global);
    const TBillGridLayout grid = BillGridLayout(grouped ? TBillJob::Grouped : TBillJob::Compact, context);
    const bool itemsOnly = TrimBillText(sParam3) == "1";

    TBillExportJob road;
    road.Prefix = BillDocumentPrefix(Global.BidKind, "입찰");
    road.Dialog = &sdlg_Bid_Bu;
    road.ProgressCaption = "내역 데이타 엑셀 내보내기";
    road.ProgressMessage = "내역 데이타를 정리중입니다.";
    road.Grid = ServesCompactBill(Global.JudgeWay) ? &grid : nullptr;
    road.Query = [this, itemsOnly, &context] {
        return RunBillQuery(*dm_main.BidDb, CompactBillSql(context.EditionNo, itemsOnly), sParam2,
                            context.PriceBasisLabel);
    };
    road.Writer = [this, grouped](const TColumnGrid& g, Tfrm_Progress* progress, std::string& error) {
        if (grouped)
            WriteGroupedBidBillSheet(g, progress, error);
        else
            WriteBidBillSheet(g, progress, error);
    };
    RunBillExport(*this, road);
}
