// Trpt_BidDetailLME_ORVORI: the change statement without the review and material columns: labour
// ("직접노무비") and material with expenses ("재료비+경비"); the part name is set when the form is created.
#pragma once

#include "reports/bid/BidDetailStatement.h"

class Trpt_BidDetailLME_ORVORI : public TBidDetailStatement {
public:
    Trpt_BidDetailLME_ORVORI(Tfrm_Excel& AOwner, TSQLiteTable& ARows, TSQLiteTable& APartName);
};
