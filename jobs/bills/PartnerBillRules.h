// The rules of the partner bill imports as tables by edition, bid kind and judge way: the decimals
// the unit prices keep, the price floors and sign rules (the primitives of BillPriceRules), and the
// write plans (what BillWritePlan's TRowWrite says for a row).
//
//  - Jobs 137 and 140 read the coded partner bills of jobs 136 and 139 in every edition. Job 137
//    keeps whole prices, refuses a price on or below 99.7 % of its survey price under bid kind "2"
//    (floor C) and applies the N rule in edition 8; job 140 keeps one decimal, applies floor A in
//    edition 1 (bid kinds "1", "A1", "2", "A2", "3", "A3") and the N rule there. Some rows have no
//    sign rule on purpose: outside those editions a negative price is the bidder's own.
//  - Job 159 reads job 158's bill: floors by edition, bid kind and, in edition 8, the file-spec
//    version; sign rules and the labour lock as the compact bill's, with its own edition lists.
#pragma once

#include "jobs/bills/BillLayout.h"
#include "jobs/bills/BillPriceRules.h"
#include "jobs/bills/BillWritePlan.h"

namespace morvane::bills {

// ---- jobs 137 and 140, by the export whose workbook they read (136 or 139) ----

int PartnerPriceDecimals(TBillJob exportJob);
TPriceRule PartnerPriceRule(TBillJob exportJob, const TBillContext& context);
TSignRule PartnerSignRule(TBillJob exportJob, const TBillContext& context);
// Price rows only: their prices always; their quantity change for job 137 under bid kind "2" and
// judge way 6, for job 140 under bid kinds "2" and "3" and judge ways 7 and 14, and for both only
// from a sheet with the split quantity (a single quantity column holds the full quantity).
TRowWrite PartnerWritePlan(TBillJob exportJob, const TBillContext& context, const TStoredRowKind& row,
                           bool splitQuantity);

// ---- job 159 ----

// Whole prices in editions 3, 7 and 8, one decimal in the others.
int PartnerBidPriceDecimals(int editionNo);
// Raises EConvertError in edition 8 when the bid's file-spec version is no number.
TPriceRule PartnerBidPriceRule(const TBillContext& context);
TSignRule PartnerBidSignRule(const TBillContext& context);
// The labour lock is the compact bill's (CompactLabourLock).
// Price rows only: their prices, in edition 3 only when the row has no price-basis code; never a
// quantity.
TRowWrite PartnerBidWritePlan(const TBillContext& context, const TStoredRowKind& row);

} // namespace morvane::bills
