/*
 * Builds the full change statement by giving the shared statement report a change-model form whose
 * review column follows the judge-way rule.
 */
#include "reports/bid/rpt_rpt_BidDetailLME2.h"

namespace {

constexpr TStatementForm kForm{
    .Model = TStatementModel::Change, .ReviewColumn = true, .ReviewRule = TStatementReviewRule::ByJudgeWay};

} // namespace

Trpt_BidDetailLME2::Trpt_BidDetailLME2(Tfrm_Excel& AOwner, TSQLiteTable& ARows, TSQLiteTable& APartName)
    : TBidDetailStatement("Trpt_BidDetailLME2", kForm, AOwner, ARows, APartName) {}
