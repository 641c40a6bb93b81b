// Job 1: the group-permit bill, the bid bill with the code columns 공종코드, 순번 and 번호 in front
// and, outside bid kinds "0" and "A0", the detail kind, the review group and the price-basis code
// behind the memo. Job 2 reads it back. The proposed name carries the part's code, and a part
// without bill rows ends in the writer's grid error (there is no empty-bill message).
#include "app/MorvaneRun.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillSheetWriter.h"
#include "jobs/bills/CodedBillQueries.h"

using namespace morvane::bills;

void Tfrm_Excel::ExportBidBillWorkbookGroupPermit() {
    const TBillContext context = BillContextOf(Global);
    const TBillGridLayout grid = BillGridLayout(TBillJob::GroupPermit, context);

    TBillExportJob road;
    road.Prefix = BillDocumentPrefix(Global.BidKind, "입찰");
    road.Dialog = &sdlg_Bid;
    road.ProgressCaption = road.Prefix + "내역 데이타 엑셀 내보내기.";
    road.ProgressMessage = road.Prefix + "내역 데이타를 정리중입니다.";
    road.Grid = &grid;
    road.ProposePartCode = true;
    road.EmptyBillToWriter = true;
    road.Query = [this, &context] {
        return RunBillQuery(*dm_main.BidDb, GroupPermitBillSql(), sParam2, context.PriceBasisLabel);
    };
    road.Writer = [this](const TColumnGrid& g, Tfrm_Progress* progress, std::string& error) {
        WriteBidBillSheetGroupPermit(g, progress, error);
    };
    RunBillExport(*this, road);
}

// The grid's width chooses the sheet: 17 columns (bid kinds "0" and "A0"), 20 and 21 (judge ways
// 3 and 4, with the split quantity); any other width is the grid error.
void Tfrm_Excel::WriteBidBillSheetGroupPermit(const TColumnGrid& Grid, Tfrm_Progress* Progress,
                                              std::string& ErrorText) {
    WriteBillSheet(*xls_ZezaVev, Grid, Progress, ErrorText,
                   GroupPermitSheetLayout(Grid.ColCount(), BillContextOf(Global)), BillMarksOf(Global),
                   WritePlainBillRows);
}
