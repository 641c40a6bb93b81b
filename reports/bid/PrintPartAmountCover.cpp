// Job 92: a cover page for each named part of the bid with the part's total amount.
#include "app/MorvaneRun.h"
#include "platform/SQLiteTable.h"
#include "reports/bid/CoverLines.h"
#include "reports/bid/CoverQueries.h"
#include "reports/bid/rpt_rpt_FirstPage_Dae.h"

void Tfrm_Excel::PrintPartAmountCover() {
    PreviewPartAmountCover(PartAmountCoverSql(Global.EditionNo, Global.CostAccountType));
}

void Tfrm_Excel::PrintPartAmountCoverEd1() {
    PreviewPartAmountCover(PartAmountCoverSql(1, Global.CostAccountType));
}

// No empty check: a bid without named parts previews a document without pages. The report and
// the table are freed when the preview closes, and also when a step fails.
void Tfrm_Excel::PreviewPartAmountCover(const std::string& partsSql) {
    TSQLiteTable table = dm_main.BidDb->GetTable(partsSql);
    Trpt_FirstPageDae rpt_FirstPageDae(*this, table);
    SetCoverBidLines(rpt_FirstPageDae, Global);
    rpt_FirstPageDae.Preview();
}
