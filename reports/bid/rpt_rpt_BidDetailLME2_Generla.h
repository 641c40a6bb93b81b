// Trpt_BidDetailLME2_General: the item statement without code, review column or price-basis label.
#pragma once

#include "reports/bid/BidDetailStatement.h"

class Trpt_BidDetailLME2_General : public TBidDetailStatement {
public:
    Trpt_BidDetailLME2_General(Tfrm_Excel& AOwner, TSQLiteTable& ARows, TSQLiteTable& APartName);
};
