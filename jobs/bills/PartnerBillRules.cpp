// The partner imports' rules as tables (see PartnerBillRules.h).
#include "jobs/bills/PartnerBillRules.h"

namespace morvane::bills {

int PartnerPriceDecimals(TBillJob exportJob) {
    // Any export other than job 136 gets one decimal.
    return exportJob == TBillJob::Partner ? 0 : 1;
}

TPriceRule PartnerPriceRule(TBillJob exportJob, const TBillContext& context) {
    TPriceRule rule;
    if (exportJob == TBillJob::Partner) {
        // Every edition: a price exactly on 99.7 % of its survey price is refused too.
        if (context.BidKind == "2") rule.Floor = TPriceFloor::C;
    } else {
        // Both tests are needed: outside edition 1 job 140 has no floor, though the label-wide
        // message below is still set.
        if (context.EditionNo == 1 && InTextList(context.BidKind, "1,A1,2,A2,3,A3"))
            rule.Floor = TPriceFloor::A;
        rule.Message = TFloorMessage::LabelWide;
    }
    return rule;
}

TSignRule PartnerSignRule(TBillJob exportJob, const TBillContext& context) {
    // Example: edition 8 gives N for job 136 but None for job 140.
    const int edition = exportJob == TBillJob::Partner ? 8 : 1;
    return context.EditionNo == edition ? TSignRule::N : TSignRule::None;
}

TRowWrite PartnerWritePlan(TBillJob exportJob, const TBillContext& context, const TStoredRowKind& row,
                           bool splitQuantity) {
    TRowWrite write;
    if (!row.PriceRow()) return write;
    write.Prices = TPriceWrite::All;
    const bool quantity = exportJob == TBillJob::Partner
                              ? context.BidKind == "2" && context.JudgeWay == 6
                              : InTextList(context.BidKind, "2,3") && InNumberList(context.JudgeWay, "7,14");
    // Example: job 140 with bid kind "3" and judge way 14 passes the test above, yet a sheet
    // without the split quantity still writes no quantity.
    write.Quantity = splitQuantity && quantity;
    return write;
}

int PartnerBidPriceDecimals(int editionNo) {
    return InNumberList(editionNo, "3,7,8") ? 0 : 1;
}

TPriceRule PartnerBidPriceRule(const TBillContext& context) {
    const int ed = context.EditionNo;
    // Bid kind "2" is in both lists, so it can take a floor from any branch below.
    const bool supplyAndBid = InTextList(context.BidKind, "2,3");
    const bool bidAndSupply = InTextList(context.BidKind, "1,A1,2,A2");
    TPriceRule rule;
    // Example: bid kind "3" takes floor A above the version threshold and none at or below it.
    if (ed == 8) {
        // The file-spec version as a currency value: above 7.8 floor A, else floor C.
        if (StrToCurr(context.FileSpecVer) > 78000)
            rule.Floor = supplyAndBid ? TPriceFloor::A : TPriceFloor::None;
        else
            rule.Floor = bidAndSupply ? TPriceFloor::C : TPriceFloor::None;
    } else if (InNumberList(ed, "4,5,6,9,13")) {
        if (supplyAndBid) rule.Floor = TPriceFloor::A;
    } else if (ed == 2 || ed == 7) {
        // Editions in no list, such as 1 or 3, leave the floor as the default-constructed rule has
        // it.
        if (bidAndSupply) rule.Floor = TPriceFloor::B;
    }
    return rule;
}

TSignRule PartnerBidSignRule(const TBillContext& context) {
    // The tests run in order and any match gives N; only what is left, such as edition 4 with bid
    // kind "3", refuses negatives.
    if (InTextList(context.BidKind, "0,A0")) return TSignRule::N;
    if (InNumberList(context.EditionNo, "1,3,6,9")) return TSignRule::N;
    if (context.BidKind == "2") return TSignRule::N;
    return TSignRule::NoNegative;
}

TRowWrite PartnerBidWritePlan(const TBillContext& context, const TStoredRowKind& row) {
    TRowWrite write;
    if (!row.PriceRow()) return write;
    // In edition 3 a row with a price-basis code gets no price write; no branch here writes a
    // quantity.
    if (context.EditionNo != 3 || row.Acode.empty()) write.Prices = TPriceWrite::All;
    return write;
}

} // namespace morvane::bills
