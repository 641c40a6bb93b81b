/*
 * Passes TBidDetailStatement a form of the Change model without the material column and with the
 * part name set at creation; other settings stay at their defaults.
 */
#include "reports/bid/rpt_rpt_BidDetailLME_ORVORI.h"

namespace {

constexpr TStatementForm kForm{
    .Model = TStatementModel::Change, .MaterialColumn = false, .PartNameAtCreation = true};

} // namespace

Trpt_BidDetailLME_ORVORI::Trpt_BidDetailLME_ORVORI(Tfrm_Excel& AOwner, TSQLiteTable& ARows,
                                                   TSQLiteTable& APartName)
    : TBidDetailStatement("Trpt_BidDetailLME_ORVORI", kForm, AOwner, ARows, APartName) {}
