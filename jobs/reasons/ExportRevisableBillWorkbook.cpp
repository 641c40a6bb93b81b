// Job 144: the revisable bill of one part (argument 1; argument 2 "1" narrows the stored items) on
// the grid export road: the proposal and prefix carry the kind word ("계약" for a contract, else
// "입찰"), a wrong name asks again, a part without items says "데이타가 없습니다.". The grid is
// filled for judge ways 5 to 11 and 13; the sheet is written under judge way 10 only, so any other
// judge way ends with the failure message naming the grid problem. Every path ends with status 0.
#include "app/MorvaneRun.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillSheetWriter.h"
#include "jobs/reasons/RevisableBill.h"

using namespace morvane::bills;
using namespace morvane::reasons;

void Tfrm_Excel::ExportRevisableBillWorkbook() {
    const TBillContext context = BillContextOf(Global);
    const std::optional<TBillGridLayout> grid = RevisableBillGrid(context);
    const std::string argument2 = TrimBillText(sParam3);

    TBillExportJob road;
    road.Prefix = BillDocumentPrefix(Global.BidKind, "입찰");
    road.Dialog = &sdlg_Bid_Bu;
    road.ProgressCaption = "내역 데이타 엑셀 내보내기";
    road.ProgressMessage = "내역 데이타를 정리중입니다.";
    road.Grid = grid ? &*grid : nullptr;
    road.Query = [this, &argument2, &context] {
        TSQLiteDatabase& db = *dm_main.BidDb;
        db.AddParamText(":BP_CD", sParam2);
        db.AddParamText(":ARG2", argument2);
        db.AddParamText(":PriceBasis", context.PriceBasisLabel);
        return RunRevisableQuery(db, RevisableBillSql());
    };
    road.Writer = [this](const TColumnGrid& g, Tfrm_Progress* progress, std::string& error) {
        WriteRevisableBillSheet(g, progress, error);
    };
    RunBillExport(*this, road);
}

void Tfrm_Excel::WriteRevisableBillSheet(const TColumnGrid& Grid, Tfrm_Progress* Progress, std::string& ErrorText) {
    WriteBillSheet(*xls_ZezaVev, Grid, Progress, ErrorText, RevisableBillSheetLayout(BillContextOf(Global)),
                   BillMarksOf(Global), WritePlainBillRows);
}
