// Job 158: one contractor's share of the part's bid or contract bill (the items whose BD_SUBCONT
// is job argument 2, and every group row) in 16 columns without code columns, named
// "입찰내역(부계약)_" or "계약내역(부계약)_". Bids reviewed under judge ways below 5 get no grid and no
// progress window; the writer then reports its grid error.
#include "app/MorvaneRun.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillSheetWriter.h"
#include "jobs/bills/PartnerBillLayouts.h"
#include "jobs/bills/PartnerBillQueries.h"

using namespace morvane::bills;

void Tfrm_Excel::ExportPartnerBidBillWorkbook() {
    const TBillContext context = BillContextOf(Global);
    const TBillGridLayout grid = BillGridLayout(TBillJob::PartnerBid, context);

    TBillExportJob road;
    road.Prefix = BillDocumentPrefix(Global.BidKind, "입찰");
    road.FilePrefix = road.Prefix + "내역(부계약)_";
    road.Dialog = &sdlg_Bid_Bu;
    road.NoDataText = "엑셀 내보내기 할 데이타가 없습니다.";
    road.ProgressCaption = "내역 데이타 엑셀 내보내기";
    road.ProgressMessage = "내역 데이타를 정리중입니다.";
    road.Grid = ServesPartnerBidBill(Global.JudgeWay) ? &grid : nullptr;
    road.Query = [this, &context] {
        dm_main.BidDb->AddParamText(PartnerShareParam, sParam3);
        return RunBillQuery(*dm_main.BidDb, PartnerBillSql(TBillJob::PartnerBid), sParam2,
                            context.PriceBasisLabel);
    };
    road.Writer = [this](const TColumnGrid& g, Tfrm_Progress* progress, std::string& error) {
        WritePartnerBidBillSheet(g, progress, error);
    };
    RunBillExport(*this, road);
}

void Tfrm_Excel::WritePartnerBidBillSheet(const TColumnGrid& Grid, Tfrm_Progress* Progress,
                                          std::string& ErrorText) {
    WriteBillSheet(*xls_ZezaVev, Grid, Progress, ErrorText,
                   BillSheetLayout(TBillJob::PartnerBid, BillContextOf(Global)), BillMarksOf(Global),
                   WritePlainBillRows);
}
