// Trpt_BidDetailLME2VLNORI: the change statement without the review column.
#pragma once

#include "reports/bid/BidDetailStatement.h"

class Trpt_BidDetailLME2VLNORI : public TBidDetailStatement {
public:
    Trpt_BidDetailLME2VLNORI(Tfrm_Excel& AOwner, TSQLiteTable& ARows, TSQLiteTable& APartName);
};
