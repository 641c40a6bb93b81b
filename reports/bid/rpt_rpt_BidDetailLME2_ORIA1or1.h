// Trpt_BidDetailLME2_ORIA1or1: the item statement with the code column under "실적공사비" and no review
// column; for bid kinds "0" and "A0" the memo widens to the code column's right edge.
#pragma once

#include "reports/bid/BidDetailStatement.h"

class Trpt_BidDetailLME2_ORIA1or1 : public TBidDetailStatement {
public:
    Trpt_BidDetailLME2_ORIA1or1(Tfrm_Excel& AOwner, TSQLiteTable& ARows, TSQLiteTable& APartName);
};
