// Trpt_BidDetailLMETBGRTXORI: the change statement without the review column; the part name is set when the
// form is created.
#pragma once

#include "reports/bid/BidDetailStatement.h"

class Trpt_BidDetailLMETBGRTXORI : public TBidDetailStatement {
public:
    Trpt_BidDetailLMETBGRTXORI(Tfrm_Excel& AOwner, TSQLiteTable& ARows, TSQLiteTable& APartName);
};
