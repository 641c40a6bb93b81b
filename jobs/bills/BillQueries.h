// The bill queries: the rows of one part's bill of quantities as the bill exports read them,
// each row with the texts the grids take (names, quantities, prices, the generated memo, the
// detail kind). The statements are fixed texts chosen by job and edition; the part code and the
// price-basis label reach them only as the bound parameters :BP_CD and :PriceBasis.
#pragma once

#include "jobs/bills/BillLayout.h"
#include "platform/SQLiteDatabase.h"

#include <string>

namespace morvane::bills {

// Jobs 51 and 90: edition 1, edition 4 and every other edition have a form of their own; job 90
// keeps its partner rows (BD_SUBCONT "1") and the group rows.
std::string AdequacyBillSql(TBillJob job, int editionNo);

// Jobs 95 and 160; itemsOnly (job argument 2 "1") keeps only item rows of a kind other than 1.
std::string CompactBillSql(bool itemsOnly);

// Runs a bill statement for a part, every row fetched.
TSQLiteTable RunBillQuery(TSQLiteDatabase& db, const std::string& sql, const std::string& partCd,
                          const std::string& priceBasisLabel);

} // namespace morvane::bills
