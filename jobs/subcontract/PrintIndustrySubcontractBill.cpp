// Jobs 127 and 152: the bill of the subcontract of the industry named by job argument 1, titled
// with the contract name of job argument 2. Job 127 prints the bill items under the edition's
// amount rule; job 152 adds the new items of a quantity-revisable bid and always truncates.
// An industry without items says so; the job ends with status 0.
#include "app/MorvaneRun.h"
#include "jobs/subcontract/IndustryBillQueries.h"
#include "jobs/subcontract/IndustrySubcontractBillReport.h"

namespace {

void PreviewIndustryBill(Tfrm_Excel& form, const std::string& rowsSql, const std::string& totalsSql) {
    TSQLiteDatabase& db = *form.dm_main.BidDb;
    db.AddParamText(":INDUSTRY", form.sParam2);
    TSQLiteTable rows = db.GetTable(rowsSql);
    db.AddParamText(":INDUSTRY", form.sParam2);
    TSQLiteTable totals = db.GetTable(totalsSql);
    if (rows.Eof()) {
        form.Ui.ShowMessage("데이타가 없습니다.");
        return;
    }
    Tu_rep_BidINDSubContMAKE report(form, form.sParam3, rows, totals);
    report.Preview();
}

} // namespace

void Tfrm_Excel::PrintIndustrySubcontractBill() {
    const TIndustryAmountRule rule = IndustryAmountRuleOf(Global.EditionNo);
    PreviewIndustryBill(*this, IndustryBillRowsSql(rule), IndustryBillTotalsSql(rule));
}

void Tfrm_Excel::PrintRevisableIndustrySubcontractBill() {
    PreviewIndustryBill(*this, RevisableIndustryBillRowsSql(), RevisableIndustryBillTotalsSql());
}
