// Job 114: the coded bill written by job 113 back into the bid. Only edition 1 stores prices (and,
// for bid kinds "2", "3" and "4" under judge ways 7 and 14, quantity changes); any other edition
// compares the sheet with the bill and ends without writing or saying anything.
#include "app/MorvaneRun.h"
#include "jobs/bills/BillImportRoad.h"
#include "jobs/bills/CodedBillRules.h"

using namespace morvane::bills;

void Tfrm_Excel::ImportCodedBidBillWorkbook() {
    const TBillContext context = BillContextOf(Global);
    TBillImportJob road;
    road.Dialog = &odlg_Bid;
    road.Document = "입찰내역";
    road.FileName = road.Document + "_";
    road.Filter = BillImportFilter(road.Document);
    road.TableWidth = 17;
    // The adequacy form differs from the coded table only in a group row's unit and quantity,
    // which the coded validator neither compares nor keeps.
    road.Form = TStoredRowsForm::Adequacy;
    road.StoredRowsSql = AdequacyStoredRowsSql(TBillJob::Coded);
    road.Validator = [this](TColumnGrid& table, Tfrm_Progress& progress, std::string& error) {
        ValidateCodedBidBillSheet(table, progress, error);
    };
    road.WritePlan = [&context](const TColumnGrid& table, int row) {
        return CodedWritePlan(context, StoredRowKindOf(table, row));
    };
    RunBillImport(*this, road);
}
