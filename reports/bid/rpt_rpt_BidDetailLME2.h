// Trpt_BidDetailLME2: the change statement with every column: "구 분" first, the code column under the
// price-basis label "실적공사비" and the review column, whose marks print under judge ways below 5 or for
// organisations other than "101".
#pragma once

#include "reports/bid/BidDetailStatement.h"

class Trpt_BidDetailLME2 : public TBidDetailStatement {
public:
    Trpt_BidDetailLME2(Tfrm_Excel& AOwner, TSQLiteTable& ARows, TSQLiteTable& APartName);
};
