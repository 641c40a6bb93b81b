// Jobs 2, 50 and 89: the bills with the code columns read back from the workbooks of jobs 1, 51
// and 90 (job 89: the partner contract's work types and the group rows).
#include "app/MorvaneRun.h"
#include "jobs/bills/BillImportRoad.h"

using namespace morvane::bills;

namespace {

void ImportAdequacyBill(Tfrm_Excel& form) {
    // The form's job number picks the export whose workbook is read back, so the three entry
    // points below can share this body.
    const TBillJob job = ExportJobReadBy(form.JobNo);
    const bool partner = job == TBillJob::PartnerAdequacy;
    const TBillContext context = BillContextOf(form.Global);
    const std::optional<TBillSheetLayout> layout = BillSheetLayout(job, context);
    // A job and bid without a sheet layout count as having no split quantity.
    const bool split = layout && HasSplitQuantity(*layout);

    TBillImportJob road;
    road.Dialog = partner ? &form.odlg_Bid_Bu : &form.odlg_Bid;
    road.Document = partner ? "부계약공종내역" : "입찰내역";
    road.FileName = road.Document + "_";
    road.Filter = BillImportFilter(road.Document);
    road.TableWidth = 17;
    road.Form = TStoredRowsForm::Adequacy;
    road.StoredRowsSql = AdequacyStoredRowsSql(job);
    road.Validator = [&form](TColumnGrid& table, Tfrm_Progress& progress, std::string& error) {
        form.ValidateBidBillSheetAdequacy(table, progress, error);
    };
    // The context is captured by reference; that holds only because RunBillImport returns before
    // this function's locals end.
    road.WritePlan = [job, &context, split](const TColumnGrid& table, int row) {
        return AdequacyWritePlan(job, context, StoredRowKindOf(table, row), split);
    };
    RunBillImport(form, road);
}

} // namespace

// All three entry points run the same body; they differ only by the form's JobNo.
void Tfrm_Excel::ImportBidBillWorkbookGroupPermit() {
    ImportAdequacyBill(*this);
}

void Tfrm_Excel::ImportBidBillWorkbookAdequacy() {
    ImportAdequacyBill(*this);
}

void Tfrm_Excel::ImportPartnerBillWorkbookAdequacy() {
    ImportAdequacyBill(*this);
}
