/*
 * Passes TBidDetailStatement a form of the Change model with the part name set at creation; all
 * other settings stay at their defaults.
 */
#include "reports/bid/rpt_rpt_BidDetailLMEGRTBTXORI.h"

namespace {

constexpr TStatementForm kForm{.Model = TStatementModel::Change, .PartNameAtCreation = true};

} // namespace

Trpt_BidDetailLMETBGRTXORI::Trpt_BidDetailLMETBGRTXORI(Tfrm_Excel& AOwner, TSQLiteTable& ARows,
                                                       TSQLiteTable& APartName)
    : TBidDetailStatement("Trpt_BidDetailLMETBGRTXORI", kForm, AOwner, ARows, APartName) {}
