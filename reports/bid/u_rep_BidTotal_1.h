// Trep_BidTotal_1: the work-type summary of one part (jobs 9 and 155), ten columns.
#pragma once

#include "reports/bid/BidTotalReport.h"

class Trep_BidTotal_1 : public TBidTotalReport {
public:
    // The title replaces the design caption "집 계 표"; the table stays the job's.
    Trep_BidTotal_1(Tfrm_Excel& AOwner, const std::string& ATitle, TSQLiteTable& ATable)
        : TBidTotalReport("Trep_BidTotal_1", {.WorkType = true, .JoinedCosts = false}, AOwner, ATitle,
                          ATable) {}
};
