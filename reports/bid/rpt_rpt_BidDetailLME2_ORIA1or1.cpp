/*
 * Passes TBidDetailStatement a form whose only change from the defaults is the WidenMemo layout
 * rule, under the class name.
 */
#include "reports/bid/rpt_rpt_BidDetailLME2_ORIA1or1.h"

namespace {

constexpr TStatementForm kForm{.LayoutRule = TStatementLayoutRule::WidenMemo};

} // namespace

Trpt_BidDetailLME2_ORIA1or1::Trpt_BidDetailLME2_ORIA1or1(Tfrm_Excel& AOwner, TSQLiteTable& ARows,
                                                         TSQLiteTable& APartName)
    : TBidDetailStatement("Trpt_BidDetailLME2_ORIA1or1", kForm, AOwner, ARows, APartName) {}
