// The statements behind the bill of one industry's subcontract (jobs 127 and 152): the items
// assigned to the industry (:INDUSTRY, bound) with their subcontract quantity, prices and
// amounts, the bid prices and the bid amounts of the subcontracted quantity, and one total row.
//
// A bid amount is quantity x unit price under one of three rules, chosen by edition: cut to
// its integer part (most editions), rounded (edition 13: to four decimals, then to a whole
// number), or cut only where the item's subcontract mark for that cost kind is "Y" or missing
// (edition 8; 0 otherwise).
#pragma once

#include <string>

enum class TIndustryAmountRule { Truncated, Rounded, Marked };

// The rule of an edition for job 127 (job 152 always truncates).
TIndustryAmountRule IndustryAmountRuleOf(int edition);

// quantity x price of one cost kind ('M', 'L' or 'E') under the rule; the item is A, its
// assignment g and its marks K.
std::string IndustryAmount(TIndustryAmountRule rule, char kind);

// Job 127: the bill items of the industry by part and code; their total row.
std::string IndustryBillRowsSql(TIndustryAmountRule rule);
std::string IndustryBillTotalsSql(TIndustryAmountRule rule);
// The revision kind of a bill row (BD_NPERMITTYPEname): "가설공종", "주요공종" or "일반공종" for an
// item by its permitted quantity and type, empty for a group row; the item is A.
std::string RevisionKindNameSql();

// Job 152: the bill items and the new items of the industry by part, then order number as a
// number (bill items before new items of the same number), then code; their total row.
std::string RevisableIndustryBillRowsSql();
std::string RevisableIndustryBillTotalsSql();
