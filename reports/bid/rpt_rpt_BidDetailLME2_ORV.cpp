/*
 * Passes TBidDetailStatement a form with the code caption "표준공사" over "코    드", no material column
 * and the part name set at creation, under the class name.
 */
#include "reports/bid/rpt_rpt_BidDetailLME2_ORV.h"

namespace {

constexpr TStatementForm kForm{.CodeCaption = "표준공사",
                               .CodeColumnCaption = "코    드",
                               .MaterialColumn = false,
                               .PartNameAtCreation = true};

} // namespace

Trpt_BidDetailLME2_ORV::Trpt_BidDetailLME2_ORV(Tfrm_Excel& AOwner, TSQLiteTable& ARows,
                                               TSQLiteTable& APartName)
    : TBidDetailStatement("Trpt_BidDetailLME2_ORV", kForm, AOwner, ARows, APartName) {}
