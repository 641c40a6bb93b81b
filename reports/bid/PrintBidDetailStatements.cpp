// Jobs 75, 6, 87, 44 and 141: the bill-of-quantities statement of one part (job argument 1).
// Each chooses by the judge way between the item query and the change query, then a form by
// bid kind, ordering organisation, edition and judge-way type.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "platform/SQLiteTable.h"
#include "reports/bid/BidDetailStatement.h"
#include "reports/bid/StatementQueries.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace {

bool KindZero(const TGlobal& g) {
    return g.BidKind == "0" || g.BidKind == "A0";
}

bool Org101(const TGlobal& g) {
    return g.OrderOrgId == "101";
}

// Editions 14 and 16 with judge-way type 1 print labour and "재료비+경비".
bool LabourAndRest(const TGlobal& g) {
    return (g.EditionNo == 14 || g.EditionNo == 16) && g.JudgeWayType == 1;
}

} // namespace

void Tfrm_Excel::PrintBidDetailStatementBasic() {
    const TGlobal& g = Global;
    if (IsOneOf(g.JudgeWay, {0, 1, 2}))
        PreviewBidDetailStatement(BidDetailItemSql(TStatementTexts::Basic, false),
                                  KindZero(g) ? "Trpt_BidDetailLME2_General" : "Trpt_BidDetailLME2_A1or1");
    else
        PreviewBidDetailStatement(BidDetailChangeSql({.Texts = TStatementTexts::Basic}),
                                  "Trpt_BidDetailLME2");
}

void Tfrm_Excel::PrintBidDetailStatementOrg101() {
    const TGlobal& g = Global;
    if (IsOneOf(g.JudgeWay, {0, 1, 2}) || (g.JudgeWay == 5 && Org101(g))) {
        const char* form = KindZero(g)                    ? "Trpt_BidDetailLME2_General"
                           : g.JudgeWay == 5 && Org101(g) ? "Trpt_BidDetailLME2_ORIA1or1"
                                                          : "Trpt_BidDetailLME2_A1or1";
        PreviewBidDetailStatement(BidDetailItemSql(TStatementTexts::Org101, false), form);
    } else {
        PreviewBidDetailStatement(BidDetailChangeSql({.Texts = TStatementTexts::Org101}),
                                  g.JudgeWay >= 5 && Org101(g) ? "Trpt_BidDetailLME2VLNORI"
                                                               : "Trpt_BidDetailLME2");
    }
}

void Tfrm_Excel::PrintPartnerDetailStatementBasic() {
    const TGlobal& g = Global;
    if (IsOneOf(g.JudgeWay, {0, 1, 2, 6}))
        PreviewBidDetailStatement(BidDetailItemSql(TStatementTexts::Partner, true),
                                  KindZero(g) ? "Trpt_BidDetailLME2_General" : "Trpt_BidDetailLME2_A1or1");
    else
        PreviewBidDetailStatement(BidDetailChangeSql({.Texts = TStatementTexts::Partner,
                                                      .PartnerRows = true,
                                                      .NewItems = false,
                                                      .CurrentRowsFirst = true}),
                                  "Trpt_BidDetailLME2");
}

void Tfrm_Excel::PrintBidDetailStatement() {
    const TGlobal& g = Global;
    if (IsOneOf(g.JudgeWay, {0, 1, 2, 5, 7, 8, 9, 11, 13})) {
        const char* form = KindZero(g)                      ? "Trpt_BidDetailLME2_General"
                           : IsOneOf(g.JudgeWay, {0, 1, 2}) ? "Trpt_BidDetailLME2_A1or1"
                           : LabourAndRest(g)               ? "Trpt_BidDetailLME2_ORV"
                                                            : "Trpt_BidDetailLME2_A2orori2";
        PreviewBidDetailStatement(BidDetailItemSql(TStatementTexts::Full, false), form);
        return;
    }
    const int e = g.EditionNo;
    // Editions 1, 11, 12, 17 (and any edition the host does not know) print the full form.
    const char* form = (e >= 2 && e <= 10) || (e >= 13 && e <= 16)
                           ? (LabourAndRest(g) ? "Trpt_BidDetailLME_ORVORI" : "Trpt_BidDetailLMETBGRTXORI")
                           : "Trpt_BidDetailLME2";
    PreviewBidDetailStatement(BidDetailChangeSql({.Texts = TStatementTexts::Full}), form);
}

void Tfrm_Excel::PrintPartnerDetailStatement() {
    const TGlobal& g = Global;
    if (IsOneOf(g.JudgeWay, {6, 8}))
        PreviewBidDetailStatement(BidDetailItemSql(TStatementTexts::Partner, true),
                                  KindZero(g) ? "Trpt_BidDetailLME2_General" : "Trpt_BidDetailLME2_ORIA1or1");
    else
        PreviewBidDetailStatement(BidDetailChangeSql({.Texts = TStatementTexts::Partner,
                                                      .PartnerRows = true,
                                                      .DeletedRows = false,
                                                      .NewItems = false}),
                                  "Trpt_BidDetailLME2VLNORI");
}

// The part code is bound wherever a statement names the part. An empty part shows the message
// and ends with status 0; a failing query or form leaves through the top-level handler. The
// tables are this function's, so they are freed on every path.
void Tfrm_Excel::PreviewBidDetailStatement(const std::string& rowsSql, const std::string& reportClass) {
    TSQLiteDatabase& db = *dm_main.BidDb;
    db.AddParamText(":BP_CD", sParam2);
    TSQLiteTable rows = db.GetTable(rowsSql);
    db.AddParamText(":BP_CD", sParam2);
    TSQLiteTable partName = db.GetTable(PartNameSql());
    if (rows.Count() == 0) {
        Ui.ShowMessage("데이타가 없습니다.");
        return;
    }
    const std::unique_ptr<TBidDetailStatement> report =
        CreateBidDetailStatement(reportClass, *this, rows, partName);
    if (!report) throw std::logic_error("No statement form " + reportClass);
    report->Preview();
}
