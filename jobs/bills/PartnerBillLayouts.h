// The layouts of the partner bills, as tables like the other bills' (BillLayout.h):
//  - job 136, the partner-contract bill with the review group (심사공종): the single-quantity
//    sheet (20 columns) for judge ways 5, 11 and 13, the split-quantity sheet (21 columns,
//    설계수량 and 증감수량) for judge way 6;
//  - job 139, the partner-contract bill with the buy tax, insured quantity and industry columns:
//    the single-quantity sheet (22 columns) for judge ways 6 and 8, the split-quantity sheet (23)
//    for judge way 7;
//  - job 158, one contractor's share of the bid bill: 16 columns without code columns and without
//    a quantity change, in a palette of its own.
// Jobs 136 and 139 put grid column c into sheet column c. BillGridLayout and BillSheetLayout hand
// these jobs here, so that the imports (137, 140, 159) read the positions the exports write.
#pragma once

#include "jobs/bills/BillLayout.h"

#include <optional>

namespace morvane::bills {

// The writer's grid error of job 136 under a judge way it has no sheet for (job 139's is the
// bill's own).
inline constexpr const char* PartnerGridErrorText = "부계약공종내역을 나타내는 그리드에 문제가 있습니다.";

// Jobs 136, 139 and 158.
bool IsPartnerBill(TBillJob job);

// Whether the partner bill carries the design quantity and the quantity change: job 136 under
// judge way 6, job 139 under judge way 7. The grid is chosen by this alone; the sheet also needs a
// judge way the job serves.
bool PartnerSplitQuantity(TBillJob job, const TBillContext& context);

// Job 158 fills its grid only for the bids reviewed under judge ways 5 and above.
bool ServesPartnerBidBill(int judgeWay);

// The grid a partner export fills from its query.
TBillGridLayout PartnerGridLayout(TBillJob job, const TBillContext& context);

// The sheet a partner export writes; none for a judge way the job does not serve (jobs 136 and
// 139). Job 158's sheet is the same for every bid.
std::optional<TBillSheetLayout> PartnerSheetLayout(TBillJob job, const TBillContext& context);

} // namespace morvane::bills
