// Job 76: the bidder's cost statement of a part, printed straight from its query.
#include "app/MorvaneRun.h"
#include "costs/u_rp_WONGAPRINT.h"
#include "platform/ProgramFolders.h"

// Chooses edition 4's statement, edition 3's statement or the default bidder statement for the
// part code in sParam2. When the query returns no rows, it reports both parameters and stops.
// Otherwise it previews edition 4 with its own report class and every other edition with the
// shared one.
void Tfrm_Excel::PrintCostStatement() {
    TSQLiteTable rows = Global.EditionNo == 4   ? dm_main.GetCostStatementEd4(sParam2)
                        : Global.EditionNo == 3 ? dm_main.GetCostStatementEd3(sParam2)
                                                : dm_main.GetCostStatement(sParam2);
    if (rows.Eof()) {
        Ui.InformationBox("해당데이타가 없습니다.(sParam1=" + sParam1 + ",sParam2=" + sParam2 + ")",
                          ApplicationTitle());
        return;
    }
    if (Global.EditionNo == 4) {
        Trp_WONGAPRINTwdq report(rows, Global.Printed(&TGlobal::BidName));
        report.Preview();
    } else {
        Trp_WONGAPRINTneorb report(rows, Global.Printed(&TGlobal::BidName));
        report.Preview();
    }
}
