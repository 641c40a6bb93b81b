// The rules of the partner imports as tables: job 159's price floors by edition, bid kind and
// file-spec version, the floors of jobs 137 (on the mark refused) and 140, their messages and sign
// rules, and the write plans of the three imports.
#include "jobs/bills/PartnerBillRules.h"
#include "app/u_SysLib.h"
#include "jobs/bills/PartnerBillLayouts.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace morvane::bills {
namespace {

// Judge way defaults to 5 and the file-spec version to "7.7"; fields the designated initialiser
// does not name keep their defaults.
TBillContext Context(int edition, const std::string& bidKind, int judgeWay = 5,
                     const std::string& fileSpecVer = "7.7") {
    return {.EditionNo = edition,
            .BidKind = bidKind,
            .JudgeWay = judgeWay,
            .PriceBasisLabel = "실적공사비",
            .FileSpecVer = fileSpecVer};
}

// One price row with a price-basis code: material m against its survey price s; labour and
// expense 0 against 0.
TRowPrices Row(long double m, const std::string& s) {
    TRowPrices row;
    // Row number 5 is the number each failure message below starts with, as in "5 번째 줄의 재료비(997)".
    row.RowNo = 5;
    row.Value = {m, 0, 0};
    row.Survey = {s, "0", "0"};
    row.Stored = {"1000", "0", "0"};
    row.Flag = {"N", "0", "0"};
    return row;
}

TEST(PartnerBillRules, Job159FloorsByEditionBidKindAndFileSpecVersion) {
    // The edition 8 rows show the version read as a number. Bid kind 3 has no floor at 7.8 but
    // floor A at 7.81. Bid kind A2 keeps floor C at 7.8, and bid kind 1 loses floor C at 8.0.
    struct TCase {
        int Edition;
        const char* BidKind;
        const char* FileSpecVer;
        TPriceFloor Floor;
    } cases[] = {
        {3, "2", "7.7", TPriceFloor::None},  {4, "2", "7.7", TPriceFloor::A},
        {5, "3", "7.7", TPriceFloor::A},     {5, "1", "7.7", TPriceFloor::None},
        {6, "A2", "7.7", TPriceFloor::None}, {9, "2", "7.7", TPriceFloor::A},
        {13, "3", "7.7", TPriceFloor::A},    {2, "A1", "7.7", TPriceFloor::B},
        {2, "3", "7.7", TPriceFloor::None},  {7, "A2", "7.7", TPriceFloor::B},
        {8, "1", "7.7", TPriceFloor::C},     {8, "A2", "7.8", TPriceFloor::C},
        {8, "3", "7.8", TPriceFloor::None},  {8, "3", "7.81", TPriceFloor::A},
        {8, "1", "8.0", TPriceFloor::None},  {1, "2", "7.7", TPriceFloor::None},
        {10, "2", "7.7", TPriceFloor::None}, {11, "2", "7.7", TPriceFloor::None},
        {12, "1", "7.7", TPriceFloor::None}, {14, "2", "7.7", TPriceFloor::None},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Edition) + " " + c.BidKind + " " + c.FileSpecVer);
        const TPriceRule rule = PartnerBidPriceRule(Context(c.Edition, c.BidKind, 5, c.FileSpecVer));
        EXPECT_EQ(rule.Floor, c.Floor);
        // Every edition and bid kind in the table, floored or not, gives the label message kind.
        EXPECT_EQ(rule.Message, TFloorMessage::Label);
    }
    // Edition 8 converts the version; no other edition looks at it.
    EXPECT_THROW(PartnerBidPriceRule(Context(8, "2", 5, "7.x")), EConvertError);
    // With the unconvertible "7.x", edition 7 still gives floor B, as it does with "7.7" in the
    // table, so the bad text changes nothing there.
    EXPECT_EQ(PartnerBidPriceRule(Context(7, "2", 5, "7.x")).Floor, TPriceFloor::B);
}

// Survey price 1000 on each floor, with the edition's decimals cut first.
TEST(PartnerBillRules, FloorsOnTheMark) {
    // Each floor is placed by a passing and a failing price against survey 1000. Job 137 at
    // edition 5 fails 997 and passes 998. Job 140 at edition 1 passes 997 and fails 996.9. Job 159
    // at edition 2 passes 997 and fails 996.
    struct TCase {
        const char* Name;
        TPriceRule Rule;
        long double Price;
        const char* Survey;
        const char* Message; // "" when the price passes
    } cases[] = {
        {"137 on the mark", PartnerPriceRule(TBillJob::Partner, Context(5, "2")), 997, "1000",
         "5 번째 줄의 재료비(997)는 실적공사비 위반입니다."},
        {"137 above", PartnerPriceRule(TBillJob::Partner, Context(5, "2")), 998, "1000", ""},
        {"137 without survey price", PartnerPriceRule(TBillJob::Partner, Context(5, "2")), 1, "0", ""},
        {"137 bid kind 3", PartnerPriceRule(TBillJob::Partner, Context(5, "3")), 1, "1000", ""},
        {"140 on the mark", PartnerPriceRule(TBillJob::PartnerWithIndustry, Context(1, "1")), 997, "1000",
         ""},
        {"140 below", PartnerPriceRule(TBillJob::PartnerWithIndustry, Context(1, "A3")), 996.9L, "1000",
         "5 번째 줄의 재료비(996.9)는 실적공사비 위반입니다."},
        {"140 edition 2", PartnerPriceRule(TBillJob::PartnerWithIndustry, Context(2, "1")), 996, "1000", ""},
        {"159 edition 2", PartnerBidPriceRule(Context(2, "1")), 997, "1000", ""},
        {"159 edition 2 below", PartnerBidPriceRule(Context(2, "1")), 996, "1000",
         "5 번째 줄의 재료비(996)는 실적공사비 위반입니다."},
        {"159 edition 8, 7.7", PartnerBidPriceRule(Context(8, "2")), 997, "1000",
         "5 번째 줄의 재료비(997)는 실적공사비 위반입니다."},
        {"159 edition 8, 7.7 above", PartnerBidPriceRule(Context(8, "2")), 998, "1000", ""},
        {"159 edition 8, 8.0", PartnerBidPriceRule(Context(8, "2", 5, "8.0")), 997, "1000", ""},
        {"159 edition 8, 8.0 whole", PartnerBidPriceRule(Context(8, "2", 5, "8.0")), TruncTo(0, 996.9L),
         "1000", "5 번째 줄의 재료비(996)는 실적공사비 위반입니다."},
        {"159 edition 5", PartnerBidPriceRule(Context(5, "1")), 1, "1000", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Only the material price and its survey price change from case to case, and each expected
        // message quotes the label passed here.
        EXPECT_EQ(CheckPriceRule(c.Rule, Row(c.Price, c.Survey), "실적공사비"), c.Message);
    }
    // Job 140's labour and expense messages end with two blanks, job 137's with one.
    TRowPrices labour = Row(1000, "1000");
    // Material sits at its survey price and labour at 1 against 1000, so the message names labour
    // for both jobs.
    labour.Value[PriceLabour] = 1;
    labour.Survey[PriceLabour] = "1000";
    EXPECT_EQ(CheckPriceRule(PartnerPriceRule(TBillJob::PartnerWithIndustry, Context(1, "2")), labour,
                             "표준시장단가"),
              "5 번째 줄의 노무비(1)는 표준시장단가  위반입니다.");
    EXPECT_EQ(CheckPriceRule(PartnerPriceRule(TBillJob::Partner, Context(3, "2")), labour, "표준시장단가"),
              "5 번째 줄의 노무비(1)는 표준시장단가 위반입니다.");
}

TEST(PartnerBillRules, SignRulesAndDecimals) {
    // For these two jobs the edition turns the sign rule opposite ways. Job 137 with bid kind 3
    // gets N at edition 8 and none at edition 1, while job 140 gets N at edition 1 and none at
    // edition 8.
    EXPECT_EQ(PartnerSignRule(TBillJob::Partner, Context(8, "3")), TSignRule::N);
    EXPECT_EQ(PartnerSignRule(TBillJob::Partner, Context(1, "3")), TSignRule::None);
    EXPECT_EQ(PartnerSignRule(TBillJob::PartnerWithIndustry, Context(1, "A0")), TSignRule::N);
    EXPECT_EQ(PartnerSignRule(TBillJob::PartnerWithIndustry, Context(8, "2")), TSignRule::None);
    EXPECT_EQ(PartnerPriceDecimals(TBillJob::Partner), 0);
    EXPECT_EQ(PartnerPriceDecimals(TBillJob::PartnerWithIndustry), 1);

    // At edition 4, bid kind 3 gives NoNegative while A0 and 2 give N; bid kind 1 gives N at
    // edition 1 but NoNegative at edition 5.
    const std::pair<TBillContext, TSignRule> partnerBid[] = {
        {Context(4, "A0"), TSignRule::N},         {Context(1, "1"), TSignRule::N},
        {Context(9, "3"), TSignRule::N},          {Context(4, "2"), TSignRule::N},
        {Context(4, "3"), TSignRule::NoNegative}, {Context(5, "1"), TSignRule::NoNegative},
    };
    for (const auto& [context, rule] : partnerBid)
        EXPECT_EQ(PartnerBidSignRule(context), rule) << context.EditionNo << " " << context.BidKind;
    // Editions 3, 7 and 8 cut job 159 prices to whole numbers, matching the edition 8 case above
    // that passes TruncTo(0, 996.9).
    for (const int edition : {3, 7, 8})
        EXPECT_EQ(PartnerBidPriceDecimals(edition), 0);
    for (const int edition : {1, 2, 4, 10, 13})
        EXPECT_EQ(PartnerBidPriceDecimals(edition), 1);
}

TEST(PartnerBillRules, WritePlans) {
    // Stored row kinds are class, kind, code and an empty fourth field. Price is an item with code
    // A1, plain is kind 5 without a code, group is class G and kind2 is kind 2.
    const TStoredRowKind price{"S", "0", "A1", ""}, plain{"S", "5", "", ""}, group{"G", "0", "", ""},
        kind2{"S", "2", "", ""};
    // none is the default plan; prices and both write all prices and differ only in the flag,
    // which is true in both.
    const TRowWrite prices{TPriceWrite::All, false}, both{TPriceWrite::All, true}, none{};
    // The last argument of the job 137 and 140 plans is true only in the split cases. The flag of
    // both comes only there, and even then not for bid kind 3 in job 137 or bid kind 1 in job 140.
    struct TCase {
        const char* Name;
        TRowWrite Write;
        TRowWrite Expected;
    } cases[] = {
        {"137 split, bid kind 2", PartnerWritePlan(TBillJob::Partner, Context(2, "2", 6), price, true), both},
        {"137 split, bid kind 3", PartnerWritePlan(TBillJob::Partner, Context(2, "3", 6), price, true),
         prices},
        {"137 single", PartnerWritePlan(TBillJob::Partner, Context(2, "2", 5), price, false), prices},
        {"137 group", PartnerWritePlan(TBillJob::Partner, Context(2, "2", 6), group, true), none},
        {"137 kind 2", PartnerWritePlan(TBillJob::Partner, Context(2, "2", 6), kind2, true), none},
        {"140 split, bid kind 3",
         PartnerWritePlan(TBillJob::PartnerWithIndustry, Context(1, "3", 7), plain, true), both},
        {"140 judge way 14 without a split sheet",
         PartnerWritePlan(TBillJob::PartnerWithIndustry, Context(1, "2", 14), plain, false), prices},
        {"140 bid kind 1", PartnerWritePlan(TBillJob::PartnerWithIndustry, Context(1, "1", 7), plain, true),
         prices},
        {"159 edition 3 with a code", PartnerBidWritePlan(Context(3, "1"), price), none},
        {"159 edition 3 without", PartnerBidWritePlan(Context(3, "1"), plain), prices},
        {"159 edition 7 with a code", PartnerBidWritePlan(Context(7, "1"), price), prices},
        {"159 group", PartnerBidWritePlan(Context(7, "1"), group), none},
    };
    // Job 159 plans take no such argument. There a coded item writes nothing at edition 3 but
    // prices at edition 7, and a group row writes nothing.
    for (const TCase& c : cases)
        EXPECT_EQ(c.Write, c.Expected) << c.Name;
}

TEST(PartnerBillLayouts, SheetsByJudgeWayAndGridsThatMatchTheirHeads) {
    // Under edition 2 and bid kind 1, the split sheets come from judge way 6 for job 137 and judge
    // way 7 for job 140. Each is one column wider than the job's unsplit sheets: 21 against 20,
    // and 23 against 22.
    struct TCase {
        TBillJob Job;
        int JudgeWay;
        int Columns; // 0: no sheet
        bool Split;
    } cases[] = {
        {TBillJob::Partner, 5, 20, false},
        {TBillJob::Partner, 6, 21, true},
        {TBillJob::Partner, 11, 20, false},
        {TBillJob::Partner, 13, 20, false},
        {TBillJob::Partner, 7, 0, false},
        {TBillJob::Partner, 4, 0, false},
        {TBillJob::PartnerWithIndustry, 6, 22, false},
        {TBillJob::PartnerWithIndustry, 7, 23, true},
        {TBillJob::PartnerWithIndustry, 8, 22, false},
        {TBillJob::PartnerWithIndustry, 5, 0, false},
        {TBillJob::PartnerWithIndustry, 14, 0, false},
        {TBillJob::PartnerBid, 1, 16, false},
        {TBillJob::PartnerBid, 6, 16, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Job)) + " jw" + std::to_string(c.JudgeWay));
        const TBillContext context = Context(2, "1", c.JudgeWay);
        const std::optional<TBillSheetLayout> sheet = BillSheetLayout(c.Job, context);
        ASSERT_EQ(sheet.has_value(), c.Columns != 0);
        if (!sheet) continue;
        EXPECT_EQ(static_cast<int>(sheet->Columns.size()), c.Columns);
        EXPECT_EQ(HasSplitQuantity(*sheet), c.Split);
        // Every sheet column takes the grid column of its own head: values never sit under
        // another head.
        const TBillGridLayout grid = BillGridLayout(c.Job, context);
        for (const TBillSheetColumn& column : sheet->Columns) {
            // Finds the grid column a sheet column draws from by GridCol; it must exist, carry the
            // same head and lie within the grid's column count.
            const auto source =
                std::find_if(grid.Columns.begin(), grid.Columns.end(),
                             [&](const TBillGridColumn& g) { return g.Col == column.GridCol; });
            ASSERT_NE(source, grid.Columns.end()) << column.Col;
            EXPECT_EQ(source->Head, *column.Head) << column.Col;
            EXPECT_LT(source->Col, grid.ColCount);
        }
    }
    // Export job numbers 137, 140 and 159 map to the three bill jobs; ServesPartnerBidBill accepts
    // 5 and rejects 4.
    EXPECT_EQ(ExportJobReadBy(137), TBillJob::Partner);
    EXPECT_EQ(ExportJobReadBy(140), TBillJob::PartnerWithIndustry);
    EXPECT_EQ(ExportJobReadBy(159), TBillJob::PartnerBid);
    EXPECT_TRUE(ServesPartnerBidBill(5));
    EXPECT_FALSE(ServesPartnerBidBill(4));
}

} // namespace
} // namespace morvane::bills
