// The coded bill import (job 114) in the process, on job 113's workbooks written by the engine and
// changed cell by cell: the cells it reads in the split and single sheets, its refusals and their
// messages, the price floor and sign rule of edition 1, the other editions that only compare, and
// what it writes for which rows.
#include "tests/bills/BillImportFixture.h"

#include "jobs/bills/BillSheetChecks.h"
#include "jobs/bills/CodedBillRules.h"

#include <gtest/gtest.h>

namespace {

using namespace morvane::bills;

// Split sheet (judge ways 7 and 14, 8 with a file-spec version): 순번 1, 번호 2, 공종명 3,
// 설계수량 6, 증감수량 7, prices 8-10. Single sheet: 수량 6, prices 7-9.
constexpr int Change = 7, SplitPrices = 8, SinglePrices = 7;

TEST_F(TBillImportFixture, CodedSplitSheetHandsOverItsChangesAndPrices) {
    Open({.EditionNo = 1, .BidKind = "2", .JudgeWay = 7});
    Export(TBillJob::Coded);
    const int row = RowOf(PriceRowWithoutCode), group = RowOf(GroupRow);
    Sheet().WriteNumber(SplitPrices, row, 1234.56, 0); // one decimal kept
    Sheet().WriteNumber(Change, row, -0.123456, 0);    // four decimals kept
    Sheet().WriteString(SplitPrices + 1, row, "0", 0); // a text "0" is a number
    Sheet().WriteBlank(SplitPrices + 2, row, 0);       // an empty cell reads 0
    ASSERT_EQ(Validate(114), "");
    EXPECT_EQ(Table.Cell(StoredMPrice, row), "1234.5");
    EXPECT_EQ(Table.Cell(StoredLPrice, row), "0");
    EXPECT_EQ(Table.Cell(StoredEPrice, row), "0");
    EXPECT_EQ(Table.Cell(StoredQty, row), "-0.1234");
    EXPECT_EQ(Table.Cell(StoredQty, group), "0");
    EXPECT_EQ(Form->ResultCode, 0);

    // The single sheet: the quantity column holds the quantity and the prices start in column 7.
    Open({.EditionNo = 1, .BidKind = "2", .JudgeWay = 5});
    Export(TBillJob::Coded);
    Sheet().WriteNumber(SinglePrices, row, 777.77, 0);
    ASSERT_EQ(Validate(114), "");
    EXPECT_EQ(Table.Cell(StoredMPrice, row), "777.7");
    EXPECT_EQ(Table.Cell(StoredLPrice, row), "24500");
}

TEST_F(TBillImportFixture, CodedRefusalsNameTheRowAndTheCell) {
    Open({.EditionNo = 1, .BidKind = "2", .JudgeWay = 7});
    const int plain = RowOf(PriceRowWithoutCode), group = RowOf(GroupRow);
    const int stage =
        RowOf([](const TSampleRow& r) { return r.Text("BD_Class") == "S" && r.Text("BD_Kind") == "1"; });
    const std::string code = std::to_string(plain);
    const std::string number = Bid.DetailRows("1")[static_cast<std::size_t>(plain - 1)]->Text("ED_NUM");
    struct TCase {
        int Row, Col;
        std::string Text; // written as a text cell
        std::string Error;
    } cases[] = {
        {plain, 8, "abc", N(plain) + "번째 줄의 재료비(abc)는 문자가 허용되지 않습니다."},
        {plain, 10, "100", N(plain) + "번째 줄의 경비(100)는 문자가 허용되지 않습니다."},
        {plain, Change, "x", N(plain) + "번째 줄의 증감수량(x)은 문자가 허용되지 않습니다."},
        {stage, 8, "abc", ""}, // a kind 1 line carries no price
        {plain, 1, "99", N(plain) + " 번째 줄의 순번(99, " + code + ")이 원래 입찰 Data와 다릅니다."},
        {plain, 1, "00" + code, ""}, // compared as numbers
        {plain, 2, " " + number + " ", ""},
        {plain, 2, "9" + number,
         N(plain) + " 번째 줄의 번호(9" + number + ", " + number + ")이 원래 입찰 Data와 다릅니다."},
        {group, 3, " 다른 공종 ",
         N(group) + " 번째 줄의 공종명(다른 공종, " + Bid.DetailRows("1")[0]->Text("BD_Name") +
             ")이 원래 입찰 Data와 다릅니다."},
        {group, 4, "규격은 비교하지 않음", ""}, // a group row: 순번, 번호 and 공종명 only
        {plain, 5, "KG", N(plain) + " 번째 줄의 단위(KG, M2)이 원래 입찰 Data와 다릅니다."},
        {0, Change, "수량", "1 번째 줄의 증감수량 제목(수량)이 내보낸 내역서 양식과 다릅니다."},
        {plain + 100, 8, "abc", ""}, // rows below the bill are not read
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Row) + "," + std::to_string(c.Col) + " " + c.Text);
        Export(TBillJob::Coded);
        Sheet().WriteString(c.Col, c.Row, c.Text, 0);
        EXPECT_EQ(Validate(114), c.Error);
    }
    // A sheet shorter than the bill fails on its first missing row.
    Export(TBillJob::Coded);
    int last = 0;
    for (const TSampleRow* r : Bid.DetailRows("1"))
        last += r->Text("BD_Kind") != "6";
    for (int col = 0; col <= 22; ++col)
        Sheet().WriteBlank(col, last, 0);
    EXPECT_EQ(Validate(114),
              N(last) + " 번째 줄의 순번(, " + std::to_string(last) + ")이 원래 입찰 Data와 다릅니다.");
}

TEST_F(TBillImportFixture, CodedQuantityChangeIsCheckedOnTheSplitSheetOnly) {
    auto designTwo = [](TSampleBid& bid) { RowIn(bid, PriceRowWithoutCode).Set("BD_ORIQty", 2.0); };
    Open({.EditionNo = 1, .BidKind = "4", .JudgeWay = 7}, designTwo);
    const int row = RowOf(PriceRowWithoutCode);
    Export(TBillJob::Coded);
    Sheet().WriteNumber(Change, row, -3.00005, 0);
    EXPECT_EQ(Validate(114),
              N(row) + "번째 줄의 증감수량(-3)과 설계수량(2)의 합은 음(-)의 값을 가질 수 없습니다.");
    Sheet().WriteNumber(Change, row, -2, 0);
    EXPECT_EQ(Validate(114), "");
    EXPECT_EQ(Table.Cell(StoredQty, row), "-2");
    // Judge way 8 with a file-spec version reads the split sheet and checks the change too.
    Open({.EditionNo = 1, .BidKind = "2", .JudgeWay = 8, .FileSpecVer = "7.9"}, designTwo);
    Export(TBillJob::Coded);
    Sheet().WriteString(Change, row, "x", 0);
    EXPECT_EQ(Validate(114), N(row) + "번째 줄의 증감수량(x)은 문자가 허용되지 않습니다.");
    // Without one the sheet is single: column 7 is the material price.
    Open({.EditionNo = 1, .BidKind = "2", .JudgeWay = 8, .FileSpecVer = ""}, designTwo);
    Export(TBillJob::Coded);
    Sheet().WriteNumber(Change, row, -3, 0);
    EXPECT_EQ(Validate(114), "");
    EXPECT_EQ(Table.Cell(StoredMPrice, row), "-3");
}

TEST_F(TBillImportFixture, CodedFloorAndSignRulesOfEdition1) {
    auto survey1000 = [](TSampleBid& bid) {
        RowIn(bid, PriceRowWithCode)
            .Set("BD_MsPrice", 1000.0)
            .Set("BD_MPrice", 1000.0)
            .Set("BD_LsPrice", 1000.0);
        RowIn(bid, PriceRowWithoutCode).Set("BD_LNEGATIVE", std::string("N"));
    };
    const int coded = 4, plain = 6;
    struct TCase {
        const char* BidKind;
        int Row, Col;
        double Price;
        std::string Error;
    } cases[] = {
        {"2", coded, SplitPrices, 997, ""},
        {"2", coded, SplitPrices, 996.95, N(coded) + " 번째 줄의 재료비(996.9)는 실적공사비 위반입니다."},
        {"3", coded, SplitPrices + 1, 5, N(coded) + " 번째 줄의 노무비(5)는 실적공사비  위반입니다."},
        {"1", coded, SplitPrices, 5, ""},  // no floor for bid kind 1
        {"A2", coded, SplitPrices, 5, ""}, // nor for a contract
        {"2", plain, SplitPrices + 1, -5,
         N(plain) + " 번째 줄의 노무비(-5, 24500)는 음(-)의 단가가 허용이 되지 않습니다."},
        {"A3", plain, SplitPrices + 1, -5,
         N(plain) + " 번째 줄의 노무비(-5, 24500)는 음(-)의 단가가 허용이 되지 않습니다."},
        {"2", plain, SplitPrices, -5, ""},     // the material flag allows it
        {"1", plain, SplitPrices + 1, -5, ""}, // bid kinds 1 and 4 have no sign rule
        {"4", plain, SplitPrices + 1, -5, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.BidKind) + " " + std::to_string(c.Row) + "," + std::to_string(c.Col));
        Open({.EditionNo = 1, .BidKind = c.BidKind, .JudgeWay = 7}, survey1000);
        ASSERT_EQ(RowOf(PriceRowWithCode), coded);
        ASSERT_EQ(RowOf(PriceRowWithoutCode), plain);
        Export(TBillJob::Coded);
        Sheet().WriteNumber(c.Col, c.Row, c.Price, 0);
        EXPECT_EQ(Validate(114), c.Error);
    }
    // A survey price that is no number, on a row the floor examines.
    Open({.EditionNo = 1, .BidKind = "2", .JudgeWay = 7},
         [](TSampleBid& bid) { RowIn(bid, PriceRowWithCode).Unset("BD_MsPrice"); });
    Export(TBillJob::Coded);
    EXPECT_EQ(Validate(114).rfind(BillCheckErrorText, 0), 0u);
    EXPECT_EQ(Form->ResultCode, 1);
}

TEST_F(TBillImportFixture, CodedOtherEditionsCompareOnly) {
    Open({.EditionNo = 6, .BidKind = "2", .JudgeWay = 7});
    const int coded = RowOf(PriceRowWithCode), plain = RowOf(PriceRowWithoutCode);
    Export(TBillJob::Coded);
    Sheet().WriteString(SplitPrices, plain, "abc", 0);
    Sheet().WriteNumber(SplitPrices + 1, coded, -1, 0);
    Sheet().WriteString(Change, plain, "x", 0);
    ASSERT_EQ(Validate(114), "");
    EXPECT_EQ(Table.Cell(StoredMPrice, plain), "0");
    EXPECT_EQ(Table.Cell(StoredQty, plain), "0");
    EXPECT_EQ(Form->ResultCode, 0);
    // The identity columns are compared all the same.
    Sheet().WriteString(3, plain, "다른 이름", 0);
    EXPECT_EQ(Validate(114).find(" 번째 줄의 공종명(다른 이름, "), N(plain).size());
}

TEST_F(TBillImportFixture, CodedSheetlessBidsAndEmptyParts) {
    // Judge way 1: job 113 writes no sheet for the bid, so there is none to read.
    Open({.EditionNo = 1, .BidKind = "2", .JudgeWay = 7});
    Export(TBillJob::Coded);
    Global.JudgeWay = 1;
    EXPECT_EQ(Validate(114), BillTableErrorText);
    // A part without rows.
    Global.JudgeWay = 7;
    Form->sParam2 = "9";
    EXPECT_EQ(Validate(114), BillTableErrorText);
    EXPECT_EQ(Form->ResultCode, 1);
}

TEST(CodedBillRules, WritePlanByEditionBidKindAndJudgeWay) {
    const TStoredRowKind price{"S", "0", "", ""}, coded{"S", "5", "A1", ""}, stage{"S", "1", "", ""},
        group{"G", "0", "", ""};
    struct TCase {
        int Edition;
        const char* BidKind;
        int JudgeWay;
        TStoredRowKind Row;
        TRowWrite Write;
    } cases[] = {
        {1, "2", 7, price, {TPriceWrite::All, true}},
        {1, "4", 14, coded, {TPriceWrite::All, true}},
        {1, "3", 8, price, {TPriceWrite::All, false}}, // judge way 8 stores no quantity
        {1, "1", 7, price, {TPriceWrite::All, false}},
        {1, "A2", 7, price, {TPriceWrite::All, false}},
        {1, "2", 7, stage, {}},
        {1, "2", 7, group, {}},
        {6, "2", 7, price, {}}, // other editions store nothing
        {3, "2", 14, coded, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Edition) + " " + c.BidKind + " jw" + std::to_string(c.JudgeWay) + " " +
                     c.Row.Class + c.Row.Kind);
        TBillContext context;
        context.EditionNo = c.Edition;
        context.BidKind = c.BidKind;
        context.JudgeWay = c.JudgeWay;
        EXPECT_EQ(CodedWritePlan(context, c.Row), c.Write);
    }
}

} // namespace
