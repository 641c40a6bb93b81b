/*
 * Builds the item statement form with the code caption "표준공사" over "코    드" and the part name set
 * at creation, and hands it with the class name to TBidDetailStatement.
 */
#include "reports/bid/rpt_rpt_BidDetailLME2_A2orori2.h"

namespace {

constexpr TStatementForm kForm{
    .CodeCaption = "표준공사", .CodeColumnCaption = "코    드", .PartNameAtCreation = true};

} // namespace

Trpt_BidDetailLME2_A2orori2::Trpt_BidDetailLME2_A2orori2(Tfrm_Excel& AOwner, TSQLiteTable& ARows,
                                                         TSQLiteTable& APartName)
    : TBidDetailStatement("Trpt_BidDetailLME2_A2orori2", kForm, AOwner, ARows, APartName) {}
