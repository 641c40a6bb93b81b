// Jobs 123 and 146: the bill statement of one part (job argument 1) after the design change, on
// the statement road of the bill-of-quantities statements (a part without rows says so and ends
// with status 0).
#include "app/MorvaneRun.h"
#include "jobs/reasons/ChangedStatements.h"
#include "reports/bid/StatementQueries.h"

#include <algorithm>
#include <initializer_list>

namespace morvane::reasons {

TChangedStatementChoice ChangedStatementChoice(const TGlobal& g) {
    const int jw = g.JudgeWay;
    const bool org101 = g.OrderOrgId == "101";
    const auto in = [jw](std::initializer_list<int> set) {
        return std::find(set.begin(), set.end(), jw) != set.end();
    };
    if (in({0, 1, 2, 5, 6, 11, 13}) || (jw == 8 && org101 && g.HasFileSpecVer == 0)) {
        if (g.BidKind == "0" || g.BidKind == "A0") return {false, "Trpt_BidDetailLME2_General"};
        if (in({5, 6, 8}) && org101) return {false, "Trpt_BidDetailLME2_ORIA1or1"};
        return {false, "Trpt_BidDetailLME2_A1or1"};
    }
    return {true, jw < 5 || !org101 ? "Trpt_BidDetailLME2" : "Trpt_BidDetailLME2VLNORI"};
}

std::string ChangedStatementSql(bool changeRows) {
    if (!changeRows) return BidDetailItemSql(TStatementTexts::Changed, false);
    // The new items carry the part code 100 whichever part is the first.
    return BidDetailChangeSql({.Texts = TStatementTexts::Changed, .NewItemsPart = "100", .InsertedItems = true});
}

std::string RevisableStatementSql() {
    return BidDetailChangeSql({.Texts = TStatementTexts::Revisable, .NewItems = false, .RegisteredItems = true});
}

} // namespace morvane::reasons

void Tfrm_Excel::PrintChangedBidDetailStatement() {
    const auto choice = morvane::reasons::ChangedStatementChoice(Global);
    PreviewBidDetailStatement(morvane::reasons::ChangedStatementSql(choice.ChangeRows), choice.Form);
}

void Tfrm_Excel::PrintRevisableBidDetailStatement() {
    PreviewBidDetailStatement(morvane::reasons::RevisableStatementSql(), "Trpt_BidDetailLMETBGRTXORI");
}
