// The statements of the partner bills: the coded bill rows that the partner exports write (jobs
// 136, 139 and 158), and the stored rows that their imports (137, 140 and 159) compare the
// workbooks with. The statements are fixed texts; the part code, the price-basis label and job
// argument 2 of jobs 158 and 159 (the contractor's share, compared with BD_SUBCONT) reach them
// only as the bound parameters :BP_CD, :PriceBasis and :SUBCONT.
#pragma once

#include "jobs/bills/BillLayout.h"

#include <string>

namespace morvane::bills {

// The partner share of job argument 2 (:SUBCONT).
inline constexpr const char* PartnerShareParam = ":SUBCONT";

// The coded bill rows of the part with the job's generated memo: jobs 136 and 139 keep the
// partner contract's items (BD_SUBCONT "1"), job 158 the items of the share :SUBCONT; every job
// keeps the group rows. Job 136 selects the review group (BD_EstimateGJ), job 139 the buy tax,
// insured quantity and trade name.
std::string PartnerBillSql(TBillJob job);

// The stored rows an import compares a workbook with, by the export whose workbook it reads:
// jobs 137 and 140 those of job 89 (the partner items and the group rows, with the stored quantity
// and ED_NUM); job 159 the items of the share :SUBCONT and the group rows, with the computed unit
// and quantity of the compact bill.
std::string PartnerStoredRowsSql(TBillJob exportJob);

} // namespace morvane::bills
