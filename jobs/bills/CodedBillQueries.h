// The bill statements of job 1 (the group-permit bill) and of the coded bills, jobs 113, 132 and
// 133: the rows of one part as their grids take them (see BillQueries.h for how they are run).
// The part code and the price-basis label reach them only as the bound parameters :BP_CD and
// :PriceBasis.
#pragma once

#include "jobs/bills/BillLayout.h"

#include <string>

namespace morvane::bills {

// Job 1: the codes, the stored quantity and the split quantity, the review group (심사공종), the
// price-basis code and a memo that names the price basis ("(수정가능)", "실적단가(수정불가)").
std::string GroupPermitBillSql();

// The coded bill of job 113, 132 or 133 with the job's memo: the name of rows at levels 1-12,
// the quantity change (empty where a quantity is missing), the detail kind, the buy tax, the
// insured quantity and the trade name of item rows, and the evaluation mark (BD_ESTIMATEKIND).
// Job 133 names the line kinds from the bid's own "KIND" code list.
std::string CodedBillSql(TBillJob job);

} // namespace morvane::bills
