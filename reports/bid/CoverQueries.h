// The statements of the cover pages: the total of the bill (jobs 7 and 157) and the totals of
// its parts (job 92). Amounts of added quantities are summed the way the host computes them:
// the integer part of each product rounded to 15 significant digits (CutProduct).
#pragma once

#include <string>

// Job 7: one row, TOTALCOST = the item amounts of the kinds the edition sums, the added items
// and the added quantities.
std::string AmountCoverTotalSql(int editionNo);
// Job 157: one row, TOTALCOST = the item amounts (kinds other than 2 and 3) and the newly
// registered items, for every edition.
std::string RevisableCoverTotalSql();
// Job 92: one row per named part with bill items of the summed kinds, in part-code order:
// BP_NAME and TOTALCOST. The kinds summed depend on the edition and the cost-account type.
std::string PartAmountCoverSql(int editionNo, const std::string& costAccountType);

// The bill-row kinds (BD_KIND) a cover leaves out of its total.
std::string CoverExcludedKinds(int editionNo);                                         // jobs 7
std::string PartCoverExcludedKinds(int editionNo, const std::string& costAccountType); // job 92
