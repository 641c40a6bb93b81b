// Job 96: the compact bill written by job 95 back into the bid (job argument 2 "1": item rows of a
// kind other than 1 only, as the export with the same argument wrote them).
#include "app/MorvaneRun.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillImportRoad.h"

using namespace morvane::bills;

void Tfrm_Excel::ImportBidBillWorkbook() {
    const TBillContext context = BillContextOf(Global);
    TBillImportJob road;
    road.Dialog = &odlg_Bid;
    road.FileName = "입찰내역_";
    road.Filter = BillImportFilter("입찰내역");
    road.Document = "입찰내역";
    road.TableWidth = 24;
    road.Form = TStoredRowsForm::Compact;
    road.StoredRowsSql = CompactStoredRowsSql(TrimBillText(sParam3) == "1");
    road.Validator = [this](TColumnGrid& table, Tfrm_Progress& progress, std::string& error) {
        ValidateBidBillSheet(table, progress, error);
    };
    road.WritePlan = [&context](const TColumnGrid& table, int row) {
        return CompactWritePlan(context, StoredRowKindOf(table, row));
    };
    RunBillImport(*this, road);
}
