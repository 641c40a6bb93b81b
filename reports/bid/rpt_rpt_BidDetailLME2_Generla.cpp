/*
 * Passes TBidDetailStatement a form with the code column turned off and every other setting left
 * at its default, under the class name.
 */
#include "reports/bid/rpt_rpt_BidDetailLME2_Generla.h"

namespace {

constexpr TStatementForm kForm{.CodeColumn = false};

} // namespace

Trpt_BidDetailLME2_General::Trpt_BidDetailLME2_General(Tfrm_Excel& AOwner, TSQLiteTable& ARows,
                                                       TSQLiteTable& APartName)
    : TBidDetailStatement("Trpt_BidDetailLME2_General", kForm, AOwner, ARows, APartName) {}
