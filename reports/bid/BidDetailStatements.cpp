// The statement forms by class name, for the jobs that choose one.
#include "reports/bid/BidDetailStatement.h"
#include "reports/bid/rpt_rpt_BidDetailLME2.h"
#include "reports/bid/rpt_rpt_BidDetailLME2VLNORI.h"
#include "reports/bid/rpt_rpt_BidDetailLME2_A1or1.h"
#include "reports/bid/rpt_rpt_BidDetailLME2_A2orori2.h"
#include "reports/bid/rpt_rpt_BidDetailLME2_Generla.h"
#include "reports/bid/rpt_rpt_BidDetailLME2_ORIA1or1.h"
#include "reports/bid/rpt_rpt_BidDetailLME2_ORV.h"
#include "reports/bid/rpt_rpt_BidDetailLMEGRTBTXORI.h"
#include "reports/bid/rpt_rpt_BidDetailLME_ORVORI.h"

namespace {

// Wraps one form's constructor as a maker with the common signature, so every form class listed
// below must be constructible from the owner, the row table and the part-name table, in that
// order.
template <class T>
std::unique_ptr<TBidDetailStatement> Make(Tfrm_Excel& owner, TSQLiteTable& rows, TSQLiteTable& partName) {
    return std::make_unique<T>(owner, rows, partName);
}

using TMaker = std::unique_ptr<TBidDetailStatement> (*)(Tfrm_Excel&, TSQLiteTable&, TSQLiteTable&);

// Pairs each statement class name with its maker. Names compare exactly and case-sensitively
// against the caller's text, so a caller must pass the spelling written here.
const struct {
    const char* Name;
    TMaker Maker;
} Forms[] = {{"Trpt_BidDetailLME2", Make<Trpt_BidDetailLME2>},
             {"Trpt_BidDetailLME2VLNORI", Make<Trpt_BidDetailLME2VLNORI>},
             {"Trpt_BidDetailLMETBGRTXORI", Make<Trpt_BidDetailLMETBGRTXORI>},
             {"Trpt_BidDetailLME_ORVORI", Make<Trpt_BidDetailLME_ORVORI>},
             {"Trpt_BidDetailLME2_A1or1", Make<Trpt_BidDetailLME2_A1or1>},
             {"Trpt_BidDetailLME2_General", Make<Trpt_BidDetailLME2_General>},
             {"Trpt_BidDetailLME2_ORIA1or1", Make<Trpt_BidDetailLME2_ORIA1or1>},
             {"Trpt_BidDetailLME2_A2orori2", Make<Trpt_BidDetailLME2_A2orori2>},
             {"Trpt_BidDetailLME2_ORV", Make<Trpt_BidDetailLME2_ORV>}};

} // namespace

std::unique_ptr<TBidDetailStatement> CreateBidDetailStatement(const std::string& className,
                                                              Tfrm_Excel& AOwner, TSQLiteTable& ARows,
                                                              TSQLiteTable& APartName) {
    // Scans the nine entries in order; the first entry whose name equals the class name builds the
    // form.
    for (const auto& f : Forms)
        if (className == f.Name) return f.Maker(AOwner, ARows, APartName);
    // An unmatched name gives a null pointer, and the caller has to check for it before printing.
    return nullptr;
}
