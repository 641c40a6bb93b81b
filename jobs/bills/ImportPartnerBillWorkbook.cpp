// Jobs 137 and 140: the partner-contract bills of jobs 136 and 139 read back (the partner items
// and the group rows), their prices stored in every edition and, from the split-quantity sheets,
// the quantity changes the write plan names.
#include "app/MorvaneRun.h"
#include "jobs/bills/BillImportRoad.h"
#include "jobs/bills/PartnerBillLayouts.h"
#include "jobs/bills/PartnerBillQueries.h"
#include "jobs/bills/PartnerBillRules.h"

using namespace morvane::bills;

namespace {

void ImportPartnerBill(Tfrm_Excel& form, TBillJob exportJob) {
    const bool industry = exportJob == TBillJob::PartnerWithIndustry;
    const TBillContext context = BillContextOf(form.Global);
    const std::optional<TBillSheetLayout> layout = BillSheetLayout(exportJob, context);
    const bool split = layout && HasSplitQuantity(*layout);

    TBillImportJob road;
    road.Dialog = &form.odlg_Bid_Bu;
    road.Document = "부계약공종내역";
    road.FileName = "부계약공종내역_";
    // Job 139 names a contract's workbook "부계약공종_계약내역_", job 136 "계약내역_".
    road.Filter = industry ? "부계약공종내역 Excel 파일|부계약공종내역_*.xls;부계약공종_계약내역_*.xls"
                           : BillImportFilter(road.Document);
    road.TableWidth = industry ? 17 : 21;
    road.Form = TStoredRowsForm::Adequacy;
    road.StoredRowsSql = PartnerStoredRowsSql(exportJob);
    road.Validator = [&form, industry](TColumnGrid& table, Tfrm_Progress& progress, std::string& error) {
        if (industry)
            form.ValidatePartnerBillSheetWithIndustry(table, progress, error);
        else
            form.ValidatePartnerBillSheet(table, progress, error);
    };
    road.WritePlan = [exportJob, &context, split](const TColumnGrid& table, int row) {
        return PartnerWritePlan(exportJob, context, StoredRowKindOf(table, row), split);
    };
    RunBillImport(form, road);
}

} // namespace

void Tfrm_Excel::ImportPartnerBillWorkbook() {
    ImportPartnerBill(*this, TBillJob::Partner);
}

void Tfrm_Excel::ImportPartnerBillWorkbookWithIndustry() {
    ImportPartnerBill(*this, TBillJob::PartnerWithIndustry);
}
