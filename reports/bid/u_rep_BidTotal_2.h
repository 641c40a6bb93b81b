// Trep_BidTotal_2: the grand summary of the bid (jobs 8 and 156), eight columns.
#pragma once

#include "reports/bid/BidTotalReport.h"

class Trep_BidTotal_2 : public TBidTotalReport {
public:
    // The title replaces the design caption "집 계 표"; the table stays the job's.
    Trep_BidTotal_2(Tfrm_Excel& AOwner, const std::string& ATitle, TSQLiteTable& ATable)
        : TBidTotalReport("Trep_BidTotal_2", {.WorkType = false, .JoinedCosts = false}, AOwner, ATitle,
                          ATable) {}
};
