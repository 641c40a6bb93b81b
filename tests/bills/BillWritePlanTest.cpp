// The write plans: which rows an import writes, with which row writer, and when it stores the
// quantity change, by edition, bid kind, judge way and job.
#include "jobs/bills/BillWritePlan.h"

#include <gtest/gtest.h>

namespace morvane::bills {
namespace {

TBillContext Bid(int edition, const char* bidKind, int judgeWay, int judgeWayType = 0) {
    TBillContext c;
    c.EditionNo = edition;
    c.BidKind = bidKind;
    c.JudgeWay = judgeWay;
    c.JudgeWayType = judgeWayType;
    return c;
}

TStoredRowKind Item(const char* kind, const char* acode = "", const char* itemKind = "") {
    return {"S", kind, acode, itemKind};
}

constexpr TRowWrite None{};
constexpr TRowWrite Prices{TPriceWrite::All, false};
constexpr TRowWrite PricesAndQty{TPriceWrite::All, true};
constexpr TRowWrite LabourExpense{TPriceWrite::LabourExpense, false};
constexpr TRowWrite QtyOnly{TPriceWrite::None, true};

TEST(BillWritePlan, RowKinds) {
    EXPECT_TRUE(Item("0").PriceRow());
    EXPECT_TRUE(Item("58").PriceRow()); // any non-empty part of "058"
    EXPECT_FALSE(Item("").PriceRow());
    EXPECT_FALSE(Item("9").PriceRow());
    EXPECT_FALSE(Item("10").PriceRow());
    EXPECT_FALSE((TStoredRowKind{"G", "0", "", ""}).PriceRow());
    EXPECT_TRUE(Item("0", " A01 ").HasCode());
    EXPECT_FALSE(Item("0", "  ").HasCode());
    EXPECT_TRUE(Item(" 13 ").TrimmedKindIn("10,13"));
}

TEST(BillWritePlan, CompactPlanByEdition) {
    struct TCase {
        TBillContext Bid;
        TStoredRowKind Row;
        TRowWrite Write;
    } cases[] = {
        // Any other edition: price rows; the quantity change for kinds 1, A1, 2, 3 under 3, 4, 6.
        {Bid(2, "1", 6), Item("0", "A01"), PricesAndQty},
        {Bid(2, "1", 5), Item("5"), Prices},
        {Bid(2, "A3", 6), Item("8"), Prices},
        {Bid(2, "1", 6), Item("9"), None},
        {Bid(2, "1", 6), {"G", "0", "", ""}, None},
        // Edition 3: prices only without a price-basis code, the quantity whatever the code.
        {Bid(3, "2", 6), Item("0", "A01"), QtyOnly},
        {Bid(3, "2", 6), Item("0", " "), QtyOnly}, // the code is compared untrimmed here
        {Bid(3, "3", 6), Item("0"), Prices},
        // Edition 10: kinds 0 and 5; kinds 8, 9 and 10 unless their detail kind is "11".
        {Bid(10, "3", 6), Item("9", "", "2"), PricesAndQty},
        {Bid(10, "3", 6), Item("10", "", "11"), None},
        {Bid(10, "1", 5), Item("8", "", "11"), None},
        {Bid(10, "1", 5), Item("18"), None},
        // Edition 11: kinds 0, 5, 10, 13, 15, 16; quantities for bid kind 2 under judge way 6 only.
        {Bid(11, "2", 6), Item("16"), PricesAndQty},
        {Bid(11, "1", 6), Item("13"), Prices},
        {Bid(11, "2", 6), Item("8"), None},
        // Editions 13, 15: price rows and kind 13, resp. 10.
        {Bid(13, "3", 6), Item("13"), PricesAndQty},
        {Bid(13, "3", 6), Item("10"), None},
        {Bid(15, "1", 6), Item("10"), PricesAndQty},
        // Editions 14 and 16: labour and expense only under judge-way type 1.
        {Bid(14, "2", 6, 1), Item("10"), {TPriceWrite::LabourExpense, true}},
        {Bid(16, "2", 5, 1), Item("0"), LabourExpense},
        {Bid(16, "2", 5, 2), Item("0"), Prices},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Bid.EditionNo) + " " + c.Bid.BidKind + " kind " + c.Row.Kind);
        EXPECT_EQ(CompactWritePlan(c.Bid, c.Row), c.Write);
    }
}

TEST(BillWritePlan, AdequacyPlanByJob) {
    using J = TBillJob;
    struct TCase {
        J Job;
        TBillContext Bid;
        TStoredRowKind Row;
        bool Split;
        TRowWrite Write;
    } cases[] = {
        // Bid kind "A3" stores quantities for job 2 only, bid kind "3" not for job 89.
        {J::GroupPermit, Bid(2, "A3", 3), Item("0"), true, PricesAndQty},
        {J::BidAdequacy, Bid(2, "A3", 3), Item("0"), true, Prices},
        {J::BidAdequacy, Bid(2, "3", 4), Item("0"), true, PricesAndQty},
        {J::PartnerAdequacy, Bid(2, "3", 3), Item("0"), true, Prices},
        {J::PartnerAdequacy, Bid(2, "2", 6), Item("0"), true, PricesAndQty},
        {J::PartnerAdequacy, Bid(2, "2", 7), Item("0"), true, Prices},
        // A single quantity column holds the full quantity: never stored as a change.
        {J::GroupPermit, Bid(2, "1", 6), Item("0"), false, Prices},
        {J::BidAdequacy, Bid(2, "0", 3), Item("0"), false, Prices},
        // Edition 3: prices only without a code; the quantity still.
        {J::BidAdequacy, Bid(3, "2", 3), Item("0", "A01"), true, QtyOnly},
        {J::BidAdequacy, Bid(3, "3", 3), Item("0"), true, Prices},
        // Only price rows.
        {J::BidAdequacy, Bid(5, "1", 3), Item("9"), true, None},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Job)) + " " + c.Bid.BidKind + " " +
                     std::to_string(c.Bid.JudgeWay));
        EXPECT_EQ(AdequacyWritePlan(c.Job, c.Bid, c.Row, c.Split), c.Write);
    }
}

} // namespace
} // namespace morvane::bills
