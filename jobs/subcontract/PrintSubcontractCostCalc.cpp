// Jobs 129, 131 and 153: the subcontract cost sheet of the industry named by job argument 2, with
// the cost items of the part of job argument 1, titled with the contract name of job argument 3.
// Job 129 prints bid and subcontract amounts, job 131 the survey (or design) amounts too, job 153
// (edition 3 only) the sheet of a quantity-revisable bid with the subcontract amounts alone.
// The report and its rows go when the preview closes; every path ends with status 0.
#include "app/MorvaneRun.h"
#include "jobs/subcontract/CostSheetReports.h"

namespace {

template <class TReport> void PreviewCostSheet(Tfrm_Excel& form, TSQLiteTable rows) {
    // The generated lines always give rows; the message stays for a statement that gives none.
    if (rows.Eof()) {
        form.Ui.ShowMessage("해당데이타가 없습니다.(sParam2=" + form.sParam2 + ",sParam3=" + form.sParam3 + ")");
        return;
    }
    TReport report(form, rows, form.sParam4);
    report.Preview();
}

// The editions whose job 131 prints the subcontract amounts alone.
bool SubcontractOnlyEdition(int edition) {
    switch (edition) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 8:
    case 9:
    case 10:
        return true;
    default:
        return false;
    }
}

} // namespace

void Tfrm_Excel::PrintSubcontractCostCalc() {
    PreviewCostSheet<Trp_IndWONGAPRINTDoc>(*this,
                                           dm_main.GetSubcontractCostCalc(sParam2, sParam3, Global.EditionNo));
}

void Tfrm_Excel::PrintSubcontractCostCalcWithSurvey() {
    TSQLiteTable rows =
        dm_main.GetSubcontractCostCalcWithSurvey(sParam2, sParam3, Global.EditionNo, Global.JudgeWayType);
    if (SubcontractOnlyEdition(Global.EditionNo))
        PreviewCostSheet<Trp_IndkongsabiTorvex>(*this, std::move(rows));
    else
        PreviewCostSheet<Trp_IndWONGAPRINTDocvlninv>(*this, std::move(rows));
}

void Tfrm_Excel::PrintRevisableSubcontractCostCalc() {
    if (Global.EditionNo != 3) return;
    PreviewCostSheet<Trp_IndkongsabiTorvex>(*this, dm_main.GetRevisableSubcontractCostCalc(sParam2, sParam3));
}
