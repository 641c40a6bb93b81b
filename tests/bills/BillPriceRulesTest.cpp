// Price floors, sign rules and locks: their arithmetic on the values around 99.7 %, their exact
// messages, and the tables that give each layout's bids their rules.
#include "jobs/bills/BillPriceRules.h"
#include "platform/NumberText.h"

#include <gtest/gtest.h>

namespace morvane::bills {
namespace {

// A bid context with label 실적공사비 and a file spec version that is always present; edition 8's rules
// read the version.
TBillContext Bid(int edition, const char* bidKind, int judgeWay = 1, int judgeWayType = 0,
                 const char* fileSpecVer = "7.8") {
    TBillContext c;
    c.EditionNo = edition;
    c.BidKind = bidKind;
    c.JudgeWay = judgeWay;
    c.JudgeWayType = judgeWayType;
    c.PriceBasisLabel = "실적공사비";
    c.FileSpecVer = fileSpecVer;
    c.HasFileSpecVer = true;
    return c;
}

// Row 5 of a sheet (n = 6) with the prices m, l, e over survey prices of 1000 each.
TRowPrices Prices(long double m, long double l, long double e, const char* survey = "1000") {
    TRowPrices row;
    // RowNo 6 is the number the messages quote as "6 번째 줄".
    row.RowNo = 6;
    row.Value = {m, l, e};
    // The stored prices that locks and sign messages compare and quote. The spaces around 1400
    // show they are read as numbers: 1400 still matches " 1400 ".
    row.Stored = {"1200", "1300", " 1400 "};
    // Per-price sign flags. "0" asks for nothing; the sign tests set "N" or "Y".
    row.Flag = {"0", "0", "0"};
    row.Survey = {survey, survey, survey};
    return row;
}

// A and B break below 99.7 % of the survey price: 996.9 of 1000 breaks, 997 does not. C breaks at
// 99.7 % or less: 997 breaks, 997.001 passes. When the survey price is 0, only A rejects a
// negative price. None never breaks.
TEST(BillPriceRules, FloorsAroundNinetyNinePointSevenPercent) {
    using F = TPriceFloor;
    struct TCase {
        F Floor;
        long double Price, Survey;
        bool Broken;
    } cases[] = {
        {F::A, 997, 1000, false},
        {F::A, 996.9L, 1000, true},
        {F::A, 996, 1000, true},
        {F::A, 0, 0, false},
        {F::A, -0.1L, 0, true},
        {F::A, 996.99999995L, 1000, false},
        {F::B, 997, 1000, false},
        {F::B, 996.9L, 1000, true},
        {F::B, 996, 1000, true},
        {F::C, 997, 1000, true},
        {F::C, 998, 1000, false},
        {F::C, 997.001L, 1000, false},
        {F::B, -500, 0, false},
        {F::C, -500, 0, false},
        {F::C, 0, 0, false},
        {F::None, -1e9L, 1000, false},
        // A small survey price: 99.7 % of 0.5 is 0.4985.
        {F::B, 0.497L, 0.5L, true},
        {F::B, 0.5L, 0.5L, false},
        {F::C, 0.5L, 0.5L, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(BreaksPriceFloor(c.Floor, c.Price, c.Survey), c.Broken)
            << static_cast<int>(c.Floor) << " " << static_cast<double>(c.Price) << " / "
            << static_cast<double>(c.Survey);
}

TEST(BillPriceRules, RoundingHelpers) {
    // Rounds to three decimals, half up at the fourth.
    EXPECT_EQ(RoundToThousandths(1.2344), 1.234);
    EXPECT_EQ(RoundToThousandths(1.2346), 1.235);
    EXPECT_EQ(RoundToThousandths(-996.9), -996.9);
    // Adds 0.5 and truncates toward zero.
    EXPECT_EQ(SimpleRoundWhole(989.5L), 990);
    EXPECT_EQ(SimpleRoundWhole(989.49L), 989);
    EXPECT_EQ(SimpleRoundWhole(-0.7L), 0); // the integer part of -0.2, toward zero
    // Currency text becomes a whole number of ten-thousandths: 7.8 → 78000. A fifth decimal
    // rounds: 7.80006 → 78001. Leading spaces are accepted; trailing letters throw.
    EXPECT_EQ(StrToCurr("7.8"), 78000);
    EXPECT_EQ(StrToCurr(" 7.80004"), 78000);
    EXPECT_EQ(StrToCurr("7.80006"), 78001);
    EXPECT_THROW(StrToCurr("7.8a"), EConvertError);
    EXPECT_THROW(StrictNumber(""), EConvertError);
    EXPECT_EQ(StrictNumber("1234.5"), 1234.5L);
}

TEST(BillPriceRules, FloorMessagesNameThePriceTheLabelAndTheValue) {
    // Only the first broken price is reported, in the order material, labour, expense. Here labour
    // at 996.9 is named although expense at 500 also breaks.
    TPriceRule a{TPriceFloor::A};
    EXPECT_EQ(CheckPriceRule(a, Prices(1000, 996.9L, 500), "표준시장단가"),
              "6 번째 줄의 노무비(996.9)는 표준시장단가 위반입니다.");
    EXPECT_EQ(CheckPriceRule(a, Prices(1000, 1000, 1000), "실적공사비"), "");
    TPriceRule wide{TPriceFloor::A, TFloorMessage::LabelWide};
    EXPECT_EQ(CheckPriceRule(wide, Prices(10, 1000, 1000), "실적공사비"),
              "6 번째 줄의 재료비(10)는 실적공사비 위반입니다.");
    // The wide form puts two spaces before 위반 for expense, unlike material; the messages are
    // compared exactly.
    EXPECT_EQ(CheckPriceRule(wide, Prices(1000, 1000, 10), "실적공사비"),
              "6 번째 줄의 경비(10)는 실적공사비  위반입니다.");
    TPriceRule performance{TPriceFloor::C, TFloorMessage::PerformancePrice};
    // The performance-price message names 실적단가 whatever label is passed.
    EXPECT_EQ(CheckPriceRule(performance, Prices(997, 1000, 1000), "실적공사비"),
              "6 번째 줄의 재료비(997)는 실적단가 위반입니다.");
    // Material and expense priced together: labour, then the joined price; material not at all.
    TPriceRule joined{TPriceFloor::A};
    joined.JoinedMaterialExpense = true;
    // Material at 0 is skipped. Labour passes, so the expense of 900 is reported under the joined
    // name.
    EXPECT_EQ(CheckPriceRule(joined, Prices(0, 1000, 900), "실적공사비"),
              "6 번째 줄의 (재료비+경비)(900)는 실적공사비 위반입니다.");
    // A survey price that is no number ends the check with the conversion's error.
    EXPECT_THROW(CheckPriceRule(a, Prices(1000, 1000, 1000, ""), "실적공사비"), EConvertError);
}

TEST(BillPriceRules, AmountFloorAndPerformanceLock) {
    TPriceRule amount;
    amount.AmountFloor = true;
    TRowPrices row = Prices(99, 0, 0);
    row.Survey = {"100", "0", "0"};
    // Amount floor: 99 × quantity 10 = 990 against 100 × 10 × 99.7 % = 997.
    EXPECT_EQ(CheckPriceRule(amount, row, "실적공사비", "10", 0),
              "6 번째 줄의 합계금액(990원)는 실적공사비(997원) 위반입니다.");
    row.Value = {100, 0, 0};
    EXPECT_EQ(CheckPriceRule(amount, row, "실적공사비", "10", 0), "");
    // The quantity change counts: 9.97 x 100 rounds to 997, which is the floor.
    EXPECT_EQ(CheckPriceRule(amount, row, "실적공사비", "10", -0.03L), "");
    // 10 − 0.04 = 9.96, and 9.96 × 100 = 996 falls under 997.
    EXPECT_NE(CheckPriceRule(amount, row, "실적공사비", "10", -0.04L), "");
    // An empty quantity text cannot be converted and throws.
    EXPECT_THROW(CheckPriceRule(amount, row, "실적공사비", "", 0), EConvertError);

    TPriceRule lock;
    lock.PerformanceLock = true;
    EXPECT_EQ(CheckPriceRule(lock, Prices(1200, 1300, 1400), "실적공사비"), "");
    // The lock quotes the entered price, then the stored one.
    EXPECT_EQ(CheckPriceRule(lock, Prices(1200, 1301, 1400), "실적공사비"),
              "6 번째 줄의 노무비(1301, 1300)는 실적단가 수정이 허용 되지 않습니다.");
}

TEST(BillPriceRules, SignRulesAndTheLabourLock) {
    TRowPrices row = Prices(-100, 50, 30);
    // Rule N rejects a negative price only where its flag is "N". With all flags "0", −100 passes.
    EXPECT_EQ(CheckSignRule(TSignRule::N, row), "");
    EXPECT_EQ(CheckSignRule(TSignRule::NoNegative, row),
              "6 번째 줄의 재료비(-100, 1200)는 음(-)의 단가가 허용이 되지 않습니다.");
    row.Flag = {"0", "0", "N"};
    row.Value = {0, 50, -30};
    EXPECT_EQ(CheckSignRule(TSignRule::N, row),
              "6 번째 줄의 경비(-30, 1400)는 음(-)의 단가가 허용이 되지 않습니다.");
    // N/Y: a "Y" demands a negative price, and the row's sum must stay above 0.
    row.Flag = {"Y", "0", "0"};
    row.Value = {-100, 50, 30};
    // The "Y" price is negative, but −100 + 50 + 30 = −20, so the sum check fails. With −10 the
    // sum is 70.
    EXPECT_EQ(CheckSignRule(TSignRule::NY, row), "6 번째 줄의 합계는 0보다 커야 합니다.");
    row.Value = {-10, 50, 30};
    EXPECT_EQ(CheckSignRule(TSignRule::NY, row), "");
    row.Value = {10, 50, 30};
    // A "Y" price that is positive breaks NY; N ignores "Y" flags.
    EXPECT_EQ(CheckSignRule(TSignRule::NY, row), "6 번째 줄의 재료비(10, 1200)는 음(-)의 단가만 허용합니다.");
    EXPECT_EQ(CheckSignRule(TSignRule::N, row), "");

    // The labour lock compares texts: the decimal text of the labour price and the survey text.
    row.Value = {0, 1000, 0};
    EXPECT_EQ(CheckLabourLock(row), "");
    row.Survey[PriceLabour] = "1000.0";
    // 1000.0 equals 1000 as a number, yet the texts differ, so the lock fires.
    EXPECT_EQ(CheckLabourLock(row), "6 번째 줄의 노무비(1000)는 수정할 수 없습니다.");
}

TEST(BillPriceRules, CompactLayoutTables) {
    using F = TPriceFloor;
    struct TCase {
        TBillContext Bid;
        F Floor;
        bool Amount;
        TSignRule Sign;
    } cases[] = {
        {Bid(3, "2"), F::None, false, TSignRule::N},
        {Bid(5, "2"), F::A, false, TSignRule::NY},
        {Bid(5, "1"), F::None, false, TSignRule::NY},
        {Bid(4, "1"), F::None, false, TSignRule::NoNegative},
        {Bid(4, "2"), F::A, false, TSignRule::N},
        {Bid(10, "3"), F::A, false, TSignRule::N},
        {Bid(13, "2"), F::None, true, TSignRule::NY},
        {Bid(13, "1"), F::None, false, TSignRule::NY},
        {Bid(2, "1"), F::B, false, TSignRule::NoNegative},
        {Bid(7, "A2"), F::B, false, TSignRule::NoNegative},
        {Bid(2, "3"), F::None, false, TSignRule::NoNegative},
        {Bid(8, "1", 1, 0, "7.8"), F::C, false, TSignRule::NoNegative},
        {Bid(8, "2", 1, 0, "7.9"), F::A, false, TSignRule::N},
        {Bid(8, "1", 1, 0, "7.9"), F::None, false, TSignRule::NoNegative},
        {Bid(12, "2"), F::None, false, TSignRule::N},
        {Bid(1, "A0"), F::None, false, TSignRule::N},
        {Bid(17, "1"), F::None, false, TSignRule::NoNegative},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Bid.EditionNo) + " " + c.Bid.BidKind + " " + c.Bid.FileSpecVer);
        // Compact rules depend on edition, bid kind and, for edition 8, the file spec version:
        // "7.8" gives C for kind 1, while "7.9" gives A for kind 2 and None for kind 1.
        const TPriceRule rule = CompactPriceRule(c.Bid);
        EXPECT_EQ(rule.Floor, c.Floor);
        EXPECT_EQ(rule.AmountFloor, c.Amount);
        EXPECT_EQ(CompactSignRule(c.Bid), c.Sign);
    }
    EXPECT_TRUE(CompactPriceRule(Bid(14, "2", 1, 1)).JoinedMaterialExpense);
    EXPECT_FALSE(CompactPriceRule(Bid(14, "2", 1, 2)).JoinedMaterialExpense);
    // A spec version that is not a number makes the edition-8 rule throw.
    EXPECT_THROW(CompactPriceRule(Bid(8, "2", 1, 0, "new")), EConvertError);
    // Among these cases, the labour lock holds only for edition 7 with judge way 11.
    EXPECT_TRUE(CompactLabourLock(Bid(7, "1", 11)));
    EXPECT_FALSE(CompactLabourLock(Bid(5, "1", 11)));
    EXPECT_FALSE(CompactLabourLock(Bid(2, "1", 6)));
}

TEST(BillPriceRules, AdequacyLayoutTables) {
    using F = TPriceFloor;
    struct TCase {
        TBillContext Bid;
        F Floor;
        TFloorMessage Message;
        bool Lock;
        TSignRule Sign;
    } cases[] = {
        {Bid(3, "2"), F::None, TFloorMessage::Label, true, TSignRule::N},
        {Bid(3, "3"), F::None, TFloorMessage::Label, false, TSignRule::N},
        {Bid(1, "A3"), F::A, TFloorMessage::LabelWide, false, TSignRule::N},
        {Bid(4, "2"), F::A, TFloorMessage::Label, false, TSignRule::NoNegative},
        {Bid(4, "3"), F::None, TFloorMessage::Label, false, TSignRule::NoNegative},
        {Bid(2, "A1"), F::C, TFloorMessage::PerformancePrice, false, TSignRule::NoNegative},
        {Bid(5, "2"), F::C, TFloorMessage::PerformancePrice, false, TSignRule::NoNegative},
        {Bid(11, "2"), F::None, TFloorMessage::Label, false, TSignRule::NoNegative},
        {Bid(11, "0"), F::None, TFloorMessage::Label, false, TSignRule::N},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Bid.EditionNo) + " " + c.Bid.BidKind);
        const TPriceRule rule = AdequacyPriceRule(c.Bid);
        EXPECT_EQ(rule.Floor, c.Floor);
        // The message kind is compared only when a floor applies.
        if (rule.Floor != F::None) {
            EXPECT_EQ(rule.Message, c.Message);
        }
        // Among these cases, only edition 3 with bid kind "2" locks performance prices.
        EXPECT_EQ(rule.PerformanceLock, c.Lock);
        EXPECT_EQ(AdequacySignRule(c.Bid), c.Sign);
    }
}

TEST(BillPriceRules, TextLists) {
    // Items must match whole: "A" does not match "A1".
    EXPECT_TRUE(InTextList("A1", "1,A1,2"));
    EXPECT_FALSE(InTextList("A", "1,A1,2"));
    // An empty text never matches, even against an empty item.
    EXPECT_FALSE(InTextList("", "1,,2"));
    EXPECT_TRUE(InNumberList(10, "3,7,8,10"));
    EXPECT_FALSE(InNumberList(1, "3,7,8,10"));
}

} // namespace
} // namespace morvane::bills
