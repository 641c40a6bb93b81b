// Trep_BidTotal_ORV2: the grand summary without the material column, the expense column headed
// "재료비+경비" (job 8 of editions 14 and 16 under judge-way type 1).
#pragma once

#include "reports/bid/BidTotalReport.h"

class Trep_BidTotal_ORV2 : public TBidTotalReport {
public:
    // The title replaces the design caption "집 계 표"; the table stays the job's.
    Trep_BidTotal_ORV2(Tfrm_Excel& AOwner, const std::string& ATitle, TSQLiteTable& ATable)
        : TBidTotalReport("Trep_BidTotal_ORV2", {.WorkType = false, .JoinedCosts = true}, AOwner, ATitle,
                          ATable) {}
};
