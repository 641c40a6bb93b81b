// Job 99: the subcontract plan of the part named by job argument 1, in the form of the bid's
// edition (2, 3 and 7). Editions 1, 4, 5 and 6 have no plan of their own here and send the user
// to the administrator; any other edition prints nothing. A part without subcontracted items
// says so in every edition. The job ends with status 0 in all of these cases.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/subcontract/SubcontractPlanQueries.h"
#include "jobs/subcontract/SubcontractPlanReports.h"

#include <memory>

namespace {

TSQLiteTable PartQuery(TSQLiteDatabase& db, const std::string& sql, const std::string& part) {
    db.AddParamText(":BPCD", part);
    return db.GetTable(sql);
}

} // namespace

void Tfrm_Excel::PrintSubcontractPlan() {
    TSQLiteDatabase& db = *dm_main.BidDb;
    TSQLiteTable rows = PartQuery(db, SubcontractPlanRowsSql(), sParam2);
    TSQLiteTable partName = PartQuery(db, SubcontractPartNameSql(), sParam2);
    TSQLiteTable totals = PartQuery(db, SubcontractPlanTotalsSql(), sParam2);
    db.AddParamText(":TODAY", LocalToday());
    TSQLiteTable date = db.GetTable(PrintDateSql("    년    ", "     월    ", "     일"));
    if (rows.Eof()) {
        Ui.ShowMessage("데이타가 없습니다.");
        return;
    }
    std::unique_ptr<TSubcontractPlanReport> report;
    switch (Global.EditionNo) {
    case 1:
    case 4:
    case 5:
    case 6:
        Ui.ShowMessage("관리자에게 문의");
        return;
    case 2:
        report = std::make_unique<Tu_rep_BidSubCont>(*this, rows, partName, totals, date);
        break;
    case 3:
        report = std::make_unique<Tu_rep_BidSub_Z>(*this, rows, partName, totals, date);
        break;
    case 7:
        report = std::make_unique<Tu_rep_BidSub_TB>(*this, rows, partName, totals, date);
        break;
    default:
        return;
    }
    report->Preview();
}
