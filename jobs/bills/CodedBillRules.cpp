// The coded bill import's rules (see CodedBillRules.h).
#include "jobs/bills/CodedBillRules.h"

namespace morvane::bills {

// Edition 1 is the only edition that stores values; when this is false, each rule below returns
// its empty default.
bool CodedImportStoresValues(const TBillContext& context) {
    return context.EditionNo == 1;
}

TPriceRule CodedPriceRule(const TBillContext& context) {
    TPriceRule rule;
    // The floor applies only in edition 1 for bid kinds "2" and "3". The message wording is set
    // for every edition, so edition 6 with kind "2" gets no floor but still has LabelWide.
    if (CodedImportStoresValues(context) && InTextList(context.BidKind, "2,3")) rule.Floor = TPriceFloor::A;
    rule.Message = TFloorMessage::LabelWide;
    return rule;
}

TSignRule CodedSignRule(const TBillContext& context) {
    if (CodedImportStoresValues(context) && InTextList(context.BidKind, "2,A2,3,A3")) return TSignRule::N;
    return TSignRule::None;
}

TRowWrite CodedWritePlan(const TBillContext& context, const TStoredRowKind& row) {
    TRowWrite write;
    // A non-price row, or any edition other than 1, gets the default write plan.
    if (!CodedImportStoresValues(context) || !row.PriceRow()) return write;
    write.Prices = TPriceWrite::All;
    // Example: kind "3" under judge way 14 writes the prices and the quantity change, while kind
    // "2" under judge way 8 writes the prices only.
    write.Quantity = InTextList(context.BidKind, "2,3,4") && InNumberList(context.JudgeWay, "7,14");
    return write;
}

} // namespace morvane::bills
