// The rules of the coded bill import (job 114, reading job 113's workbook): what it checks and
// what it stores, by edition, bid kind and judge way. Only edition 1 stores anything; every other
// edition compares the identity columns and writes nothing.
//
//  - price floor: edition 1, bid kinds "2" and "3", rows with a price-basis code: floor A on the
//    three prices (labour and expense worded with the wide ending);
//  - sign rule: edition 1, bid kinds "2", "A2", "3" and "A3": the N rule; no other bid gets one;
//  - writes: edition 1, price rows: the three prices; with them the quantity change for bid
//    kinds "2", "3" and "4" under judge ways 7 and 14.
#pragma once

#include "jobs/bills/BillLayout.h"
#include "jobs/bills/BillPriceRules.h"
#include "jobs/bills/BillWritePlan.h"

namespace morvane::bills {

// Whether the import reads and stores the sheet's values (edition 1), or only compares the rows.
bool CodedImportStoresValues(const TBillContext& context);

TPriceRule CodedPriceRule(const TBillContext& context);
TSignRule CodedSignRule(const TBillContext& context);
TRowWrite CodedWritePlan(const TBillContext& context, const TStoredRowKind& row);

} // namespace morvane::bills
