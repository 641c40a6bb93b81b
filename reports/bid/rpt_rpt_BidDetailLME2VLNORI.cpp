/*
 * Builds the change statement without a review column by giving the shared statement report a form
 * that sets only the change model.
 */
#include "reports/bid/rpt_rpt_BidDetailLME2VLNORI.h"

namespace {

constexpr TStatementForm kForm{.Model = TStatementModel::Change};

} // namespace

Trpt_BidDetailLME2VLNORI::Trpt_BidDetailLME2VLNORI(Tfrm_Excel& AOwner, TSQLiteTable& ARows,
                                                   TSQLiteTable& APartName)
    : TBidDetailStatement("Trpt_BidDetailLME2VLNORI", kForm, AOwner, ARows, APartName) {}
