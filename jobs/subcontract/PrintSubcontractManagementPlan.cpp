// Job 116: the subcontract management plan of the whole bid, in edition 1 only (other editions
// print nothing). Every part's subcontracted items print whatever part the job names; a bid
// without them prints its total row alone. The job ends with status 0.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/subcontract/SubcontractManagementPlanReport.h"
#include "jobs/subcontract/SubcontractPlanQueries.h"

void Tfrm_Excel::PrintSubcontractManagementPlan() {
    TSQLiteDatabase& db = *dm_main.BidDb;
    TSQLiteTable rows = db.GetTable(SubcontractManagementRowsSql());
    db.AddParamText(":BPCD", sParam2);
    TSQLiteTable partName = db.GetTable(SubcontractPartNameSql());
    TSQLiteTable amounts = db.GetTable(SubcontractManagementAmountsSql());
    db.AddParamText(":TODAY", LocalToday());
    TSQLiteTable date = db.GetTable(PrintDateSql(" 년   ", " 월    ", " 일"));
    if (Global.EditionNo != 1) return;
    Tu_rep_BidSubContjongbid3 report(*this, rows, partName, amounts, date);
    report.Preview();
}
