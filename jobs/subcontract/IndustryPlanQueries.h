// The statements behind the subcontract plan by industry (jobs 128 and 154): one row per listed
// industry that has assigned items and a cost-sheet part, with the survey amount (A), the bid
// amount (B) and the subcontract amount (C), then the total row "합계" of exactly those rows.
// Industries follow their weight orders, number texts compared as numbers; the total row is
// always last.
#pragma once

#include <string>

enum class TIndustryList {
    Industries, // BID_INDUSTRY
    Details     // BID_INDUSTRYDETAIL by code, "0000" left out
};

enum class TIndustryItems {
    Bill,     // assignments with a bill row
    Revisable // every assignment, its bill or new item joined where there is one
};

std::string IndustryPlanSql(TIndustryList list, TIndustryItems items);
// One row: the total row with BD_WEIGHTORDER `weightOrder` (999 or 1000) and BD_SUBTCOST.
std::string IndustryPlanTotalsSql(TIndustryList list, TIndustryItems items, int weightOrder);
// Edition 2 lists from the industry details for bids that closed before 2018-03-01.
TIndustryList Edition2List(const std::string& bidCloseDate);
