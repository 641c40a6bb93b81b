// Trpt_BidDetailLME2_ORV: the item statement as Trpt_BidDetailLME2_A2orori2 without the material column:
// labour
// ("직접노무비") and material with expenses ("재료비+경비").
#pragma once

#include "reports/bid/BidDetailStatement.h"

class Trpt_BidDetailLME2_ORV : public TBidDetailStatement {
public:
    Trpt_BidDetailLME2_ORV(Tfrm_Excel& AOwner, TSQLiteTable& ARows, TSQLiteTable& APartName);
};
