// Trpt_BidDetailLME2_A1or1: the item statement with the code column under "실적공사비" and the review column,
// whose marks print for bid kinds "1" and "A1"; bid kinds "0", "A0", "2" and "3" print
// without the review column and with the memo in its place.
#pragma once

#include "reports/bid/BidDetailStatement.h"

class Trpt_BidDetailLME2_A1or1 : public TBidDetailStatement {
public:
    Trpt_BidDetailLME2_A1or1(Tfrm_Excel& AOwner, TSQLiteTable& ARows, TSQLiteTable& APartName);
};
