// Jobs 7 and 157: the cover page of the whole bid with its total amount.
#include "app/MorvaneRun.h"
#include "platform/SQLiteTable.h"
#include "reports/bid/CoverLines.h"
#include "reports/bid/CoverQueries.h"
#include "reports/bid/rpt_rpt_FirstPage.h"

void Tfrm_Excel::PrintAmountCover() {
    PreviewAmountCover(AmountCoverTotalSql(Global.EditionNo));
}

void Tfrm_Excel::PrintAmountCoverRevisable() {
    PreviewAmountCover(RevisableCoverTotalSql());
}

// The report and the table are freed when the preview closes, and also when a step fails.
void Tfrm_Excel::PreviewAmountCover(const std::string& totalSql) {
    Trpt_FirstPage rpt_FirstPage;
    const TSQLiteTable table = dm_main.BidDb->GetTable(totalSql);
    rpt_FirstPage.rpl_Title.Caption =
        Global.BidKind.starts_with("A") ? "도 급 계 약 금 액  산 출 내 역 서" : "입 찰 금 액  산 출 내 역 서";
    SetCoverAmount(rpt_FirstPage, table.Eof() ? 0 : CoverTotal(table), std::string());
    SetCoverBidLines(rpt_FirstPage, Global);
    rpt_FirstPage.Preview();
}
