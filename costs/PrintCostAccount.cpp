// Job 19: the cost statement through the calculator (edition 3: the bidder statement's own
// query), printed, or for edition 13 with "ExcelExport" written to a workbook. A failing
// statement or correction leaves the job to the top-level handler: nothing is printed or
// written then.
#include "app/MorvaneRun.h"
#include "costs/u_frm_CostAccount_Est_Ver6.h"
#include "costs/u_rp_WONGAPRINT.h"
#include "platform/ProgramFolders.h"

void Tfrm_Excel::PrintCostAccount() {
    if (sParam2.empty()) {
        Ui.InformationBox("두번째 파라미터를 확인하세요!!!\rsParam2=" + sParam2, ApplicationTitle());
        return;
    }
    const std::string noData = "해당데이타가 없습니다.(sParam1=" + sParam1 + ",sParam2=" + sParam2 + ")";
    if (Global.EditionNo == 3) {
        TSQLiteTable rows = dm_main.GetCostStatementForAccount(sParam2);
        if (rows.Eof()) {
            Ui.InformationBox(noData, ApplicationTitle());
            return;
        }
        Trp_WONGAPRINTneorb report(rows, Global.Printed(&TGlobal::BidName));
        report.Preview();
        return;
    }

    dm_main.CostPartCd = sParam2;
    if (Global.EditionNo == 13 || Global.EditionNo == 14 || Global.EditionNo == 16)
        dm_main.CostPartKind = sParam3;
    if (dm_main.GetBidInfo().Eof()) {
        Ui.InformationBox(noData, ApplicationTitle());
        return;
    }
    Tfrm_CostAccount_Est_Ver6 calculator(*this);
    if (Global.EditionNo == 13 && sParam4 == "ExcelExport")
        ExportCostStatement(calculator);
    else
        calculator.sbtn_PrintClick();
}
