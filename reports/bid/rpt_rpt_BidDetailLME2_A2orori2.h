// Trpt_BidDetailLME2_A2orori2: the item statement with the code column under "표준공사" and no review column;
// the part name is set when the form is created.
#pragma once

#include "reports/bid/BidDetailStatement.h"

class Trpt_BidDetailLME2_A2orori2 : public TBidDetailStatement {
public:
    Trpt_BidDetailLME2_A2orori2(Tfrm_Excel& AOwner, TSQLiteTable& ARows, TSQLiteTable& APartName);
};
