// Jobs 128 and 154: the subcontract plan by industry. Job 128's edition picks the operation
// (the job table): edition 1 lists the industry details on the A-B-C form, editions 2-4, 6 and
// 8-10 print the subcontract amounts only (edition 2 lists the industry details for bids that
// closed before 2018-03-01), the others list the industries on the A-B-C form. Job 154 prints
// the plan of a quantity-revisable bid (edition 3), counting new items; in other editions it
// prints nothing. The plan always has its total row, so it is never empty.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/subcontract/IndustryPlanQueries.h"
#include "jobs/subcontract/IndustryPlanReports.h"
#include "jobs/subcontract/SubcontractPlanQueries.h"

namespace {

template <class TReport>
void PreviewIndustryPlan(Tfrm_Excel& form, TIndustryList list, TIndustryItems items, int totalOrder) {
    TSQLiteDatabase& db = *form.dm_main.BidDb;
    TSQLiteTable rows = db.GetTable(IndustryPlanSql(list, items));
    db.AddParamText(":TODAY", LocalToday());
    TSQLiteTable date = db.GetTable(PrintDateSql(" 년  ", " 월  ", " 일"));
    TSQLiteTable totals = db.GetTable(IndustryPlanTotalsSql(list, items, totalOrder));
    if (rows.Eof()) {
        form.Ui.ShowMessage("데이타가 없습니다.");
        return;
    }
    TReport report(form, rows, date, totals);
    report.Preview();
}

} // namespace

void Tfrm_Excel::PrintIndustrySubcontractPlanEd1() {
    PreviewIndustryPlan<Tu_rep_BidINDPlanfrm>(*this, TIndustryList::Details, TIndustryItems::Bill, 999);
}

void Tfrm_Excel::PrintIndustrySubcontractPlan() {
    PreviewIndustryPlan<Tu_rep_BidINDPlanfrm>(*this, TIndustryList::Industries, TIndustryItems::Bill, 999);
}

void Tfrm_Excel::PrintIndustrySubcontractPlanSubOnly() {
    const TIndustryList list =
        Global.EditionNo == 2 ? Edition2List(Global.BidCloseDate) : TIndustryList::Industries;
    PreviewIndustryPlan<Trep_BidINDEXtbONLYPlan>(*this, list, TIndustryItems::Bill, 1000);
}

void Tfrm_Excel::PrintRevisableIndustrySubcontractPlan() {
    if (Global.EditionNo != 3) return;
    PreviewIndustryPlan<Trep_BidINDEXtbONLYPlan>(*this, TIndustryList::Industries, TIndustryItems::Revisable,
                                                 1000);
}
