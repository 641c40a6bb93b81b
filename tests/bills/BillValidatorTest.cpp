// The validators of jobs 96, 2, 50 and 89 in the process, on workbooks the engine writes in the
// export's layout and then changes cell by cell: which cells they read, what they refuse with
// which message, what they hand over to the row writers, and the checks the written values get.
#include "tests/bills/BillImportFixture.h"

#include "jobs/bills/BillSheetChecks.h"
#include "platform/Processors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

using namespace morvane::bills;

// ---- the course every validator shares ----

// Rows checked two at a time end as the rows in order do: the first failing row's text (or the
// check error of a row that raised one), the result code, and the gauge at the rows before it.
TEST_F(TBillImportFixture, RowsCheckedApartEndAsTheRowsInOrder) {
    constexpr int Rows = 5001; // enough rows for a second thread
    struct TCase {
        const char* Name;
        std::vector<int> Failing, Raising;
    };
    const TCase cases[] = {
        {"none fails", {}, {}},
        {"a row of the first half", {10}, {}},
        {"a row of the second half", {4000}, {}},
        {"the first half's failure wins", {4000, 10}, {}},
        {"the second half raises", {}, {4500}},
        {"a failure before the raise", {3000}, {4500}},
        {"a raise before the failure", {4000}, {3000}},
        {"the first half raises", {4000}, {1200}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        struct TOutcome {
            std::string Error;
            int Result = 0, Gauge = 0;
            bool operator==(const TOutcome&) const = default;
        };
        std::mutex lock;
        std::set<std::thread::id> threads;
        const auto run = [&](bool apart) {
            TColumnGrid table;
            table.SetColCount(1);
            table.SetRowCount(Rows);
            table.SetCell(0, 1, "x");
            TBillValidation v{.DeclaredWidth = 1};
            // The verdict of a row: its failure, or the cell it hands over.
            const auto verdict = [&](int r) {
                {
                    std::lock_guard guard(lock);
                    threads.insert(std::this_thread::get_id());
                }
                TBillRowVerdict out;
                if (std::find(c.Raising.begin(), c.Raising.end(), r) != c.Raising.end())
                    throw std::runtime_error("row " + std::to_string(r));
                if (std::find(c.Failing.begin(), c.Failing.end(), r) != c.Failing.end())
                    out.Error = "row " + std::to_string(r) + " fails";
                else
                    out.HandOver(0, "passed");
                return out;
            };
            if (apart) {
                v.RowApart = [&](const TColumnGrid&, int r) { return verdict(r); };
            } else {
                v.Row = [&](int r) {
                    TBillRowVerdict out = verdict(r);
                    if (out.Error.empty()) table.SetCell(0, r, out.Cells[0].Text);
                    return out.Error;
                };
            }
            Tfrm_Progress progress(*Ui);
            progress.gg_Main.SetMaxValue(Rows);
            TOutcome out;
            RunBillValidation(table, progress, out.Error, out.Result, v);
            out.Gauge = progress.gg_Main.Progress();
            if (out.Error.empty()) {
                for (int r = 2; r < Rows; ++r)
                    EXPECT_EQ(table.Cell(0, r), "passed") << r;
            }
            return out;
        };
        const TOutcome inOrder = run(false);
        threads.clear();
        const TOutcome apart = run(true);
        EXPECT_EQ(apart, inOrder) << apart.Error << " / " << inOrder.Error;
        // Every row passed: both halves ran, side by side where two processors serve.
        if (c.Failing.empty() && c.Raising.empty() && UsableProcessors() >= 2) {
            EXPECT_EQ(threads.size(), 2u);
        }
    }
}

// Rows written behind the check: the outcome is the check's alone, every row is written once
// and in order after it passed (its hand-over seen), none at or after the first failing row, and
// none at all when the first quarter (checked before any write) fails. A write that raises ends
// the writing, not the check.
TEST_F(TBillImportFixture, RowsWrittenBehindTheCheckFollowTheRowsThatPassed) {
    if (UsableProcessors() < 2) GTEST_SKIP() << "rows are written behind only beside a second thread";
    constexpr int Rows = 5001, Quarter = 1251; // rows 1 .. 1250 are checked before any write
    struct TCase {
        const char* Name;
        int Failing = 0, Raising = 0, WriteRaising = 0;
        int Written;      // rows 1 .. Written - 1 written
        bool Started;
    };
    const TCase cases[] = {
        {"none fails", 0, 0, 0, Rows, true},
        {"a row of the first quarter", 10, 0, 0, 1, false},
        {"the first quarter raises", 0, Quarter - 1, 0, 1, false},
        {"a later row fails", 4000, 0, 0, 4000, true},
        {"a later row raises", 0, 3000, 0, 3000, true},
        {"a write raises, the check still fails later", 4500, 0, 2000, 2000, true},
        {"a write raises", 0, 0, Quarter + 5, Quarter + 5, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TColumnGrid table;
        table.SetColCount(1);
        table.SetRowCount(Rows);
        table.SetCell(0, 1, "x");
        std::vector<int> written;
        int starts = 0;
        bool seen = true;
        TWriteBehind behind;
        behind.Start = [&] { ++starts; };
        behind.Write = [&](int r) {
            if (r == c.WriteRaising) throw std::runtime_error("disk full");
            seen = seen && table.Cell(0, r) == "passed";
            written.push_back(r);
        };
        TBillValidation v{.DeclaredWidth = 1, .Behind = &behind};
        v.RowApart = [&c](const TColumnGrid&, int r) {
            if (r == c.Raising) throw std::runtime_error("row " + std::to_string(r));
            TBillRowVerdict out;
            if (r == c.Failing)
                out.Error = "row " + std::to_string(r) + " fails";
            else
                out.HandOver(0, "passed");
            return out;
        };
        Tfrm_Progress progress(*Ui);
        progress.gg_Main.SetMaxValue(Rows);
        std::string error;
        int result = 0;
        RunBillValidation(table, progress, error, result, v);

        const int firstFailure = c.Failing ? c.Failing : c.Raising;
        EXPECT_EQ(error, c.Failing   ? "row " + std::to_string(c.Failing) + " fails"
                         : c.Raising ? BillCheckErrorText + std::string("row ") + std::to_string(c.Raising)
                                     : std::string());
        EXPECT_EQ(result, c.Raising ? 1 : 0);
        EXPECT_EQ(progress.gg_Main.Progress(), firstFailure ? firstFailure - 1 : Rows - 1);
        EXPECT_EQ(starts, c.Started ? 1 : 0);
        EXPECT_EQ(behind.Started, c.Started);
        ASSERT_EQ(written.size(), static_cast<std::size_t>(c.Written - 1));
        for (std::size_t i = 0; i < written.size(); ++i)
            ASSERT_EQ(written[i], static_cast<int>(i) + 1);
        EXPECT_TRUE(seen);
        EXPECT_EQ(behind.AllWritten, !firstFailure && !c.WriteRaising);
        EXPECT_EQ(behind.Failed != nullptr, c.WriteRaising != 0);
    }
}

// ---- job 96, the compact sheet: 순번 0, 공종명 1, 증감수량 5, prices 6-8 ----

TEST_F(TBillImportFixture, CompactRoundTripHandsTheSheetValuesOver) {
    Open({.EditionNo = 5, .BidKind = "2", .JudgeWay = 6, .PriceDecimals = 1});
    Export(TBillJob::Compact);
    const int row = RowOf(PriceRowWithoutCode);
    Sheet().WriteNumber(6, row, 1234.56, 0);   // one decimal kept in edition 5
    Sheet().WriteNumber(5, row, -0.123456, 0); // four decimals kept
    Sheet().WriteString(7, row, "0", 0);       // a text "0" is a number
    Sheet().WriteBlank(8, row, 0);             // an empty cell reads 0
    ASSERT_EQ(Validate(96), "");
    EXPECT_EQ(Table.Cell(StoredMPrice, row), "1234.5");
    EXPECT_EQ(Table.Cell(StoredLPrice, row), "0");
    EXPECT_EQ(Table.Cell(StoredEPrice, row), "0");
    EXPECT_EQ(Table.Cell(StoredQty, row), "-0.1234");
    EXPECT_EQ(Form->ResultCode, 0);

    // Edition 13 keeps whole prices.
    Open({.EditionNo = 13, .BidKind = "1", .JudgeWay = 5});
    Export(TBillJob::Compact);
    Sheet().WriteNumber(6, row, 1234.56, 0);
    ASSERT_EQ(Validate(96), "");
    EXPECT_EQ(Table.Cell(StoredMPrice, row), "1234");
}

TEST_F(TBillImportFixture, CompactRefusalsNameTheRowAndTheCell) {
    Open({.EditionNo = 2, .JudgeWay = 6});
    const int plain = RowOf(PriceRowWithoutCode), group = RowOf(GroupRow);
    // The sample's row codes run 1, 2, ... in sheet order.
    const std::string code = std::to_string(plain);
    struct TCase {
        int Row, Col;
        std::string Text; // written as a text cell
        std::string Error;
    } cases[] = {
        {plain, 6, "abc", N(plain) + "번째 줄의 재료비(abc)는 문자가 허용되지 않습니다."},
        {plain, 8, "100", N(plain) + "번째 줄의 경비(100)는 문자가 허용되지 않습니다."},
        {plain, 5, "x", N(plain) + "번째 줄의 증감수량(x)은 문자가 허용되지 않습니다."},
        {plain, 0, "99", N(plain) + " 번째 줄의 순번(99, " + code + ")이 원래 입찰 Data와 다릅니다."},
        {plain, 0, "00" + code, ""}, // compared as numbers
        {group, 1, " 다른 공종 ",
         N(group) + " 번째 줄의 공종명(다른 공종, " + Bid.DetailRows("1")[0]->Text("BD_Name") +
             ")이 원래 입찰 Data와 다릅니다."},
        {group, 2, "규격은 비교하지 않음", ""}, // a group row: 순번 and 공종명 only
        {plain, 3, "KG", N(plain) + " 번째 줄의 단위(KG, M2)이 원래 입찰 Data와 다릅니다."},
        {0, 5, "수량", "1 번째 줄의 증감수량 제목(수량)이 내보낸 내역서 양식과 다릅니다."},
        {plain + 100, 6, "abc", ""}, // rows below the bill are not read
    };
    ASSERT_EQ(group, 1);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Row) + "," + std::to_string(c.Col) + " " + c.Text);
        Export(TBillJob::Compact);
        Sheet().WriteString(c.Col, c.Row, c.Text, 0);
        EXPECT_EQ(Validate(96), c.Error);
    }
}

TEST_F(TBillImportFixture, CompactQuantityChangeMayNotTakeTheDesignQuantityBelowZero) {
    auto designTwo = [](TSampleBid& bid) { RowIn(bid, PriceRowWithoutCode).Set("BD_ORIQty", 2.0); };
    Open({.EditionNo = 2, .JudgeWay = 6}, designTwo);
    const int row = RowOf(PriceRowWithoutCode);
    Export(TBillJob::Compact);
    Sheet().WriteNumber(5, row, -3.00005, 0);
    EXPECT_EQ(Validate(96),
              N(row) + "번째 줄의 증감수량(-3)과 설계수량(2)의 합은 음(-)의 값을 가질 수 없습니다.");
    Sheet().WriteNumber(5, row, -2, 0);
    EXPECT_EQ(Validate(96), "");
    // Judge way 5 stores no quantity change: the column is not checked.
    Open({.EditionNo = 2, .JudgeWay = 5}, designTwo);
    Export(TBillJob::Compact);
    Sheet().WriteNumber(5, row, -3.00005, 0);
    EXPECT_EQ(Validate(96), "");
}

TEST_F(TBillImportFixture, CompactFloorsSignsAndLocks) {
    // Floor A (edition 5, bid kind 2) on a coded row whose survey prices are 1000.
    auto survey1000 = [](TSampleBid& bid) {
        RowIn(bid, PriceRowWithCode).Set("BD_MsPrice", 1000.0).Set("BD_MPrice", 1000.0);
    };
    Open({.EditionNo = 5, .BidKind = "2", .JudgeWay = 5, .PriceDecimals = 1}, survey1000);
    const int coded = RowOf(PriceRowWithCode);
    Export(TBillJob::Compact);
    Sheet().WriteNumber(6, coded, 997, 0);
    EXPECT_EQ(Validate(96), "");
    Sheet().WriteNumber(6, coded, 996.95, 0);
    EXPECT_EQ(Validate(96), N(coded) + " 번째 줄의 재료비(996.9)는 실적공사비 위반입니다.");

    // The amount floor of edition 13: 10 x 99 = 990 against 99.7 % of 10 x 100.
    Open({.EditionNo = 13, .BidKind = "2", .JudgeWay = 5}, [](TSampleBid& bid) {
        RowIn(bid, PriceRowWithCode)
            .Set("BD_Qty", 10.0)
            .Set("BD_ORIQty", 10.0)
            .Set("BD_MPrice", 100.0)
            .Set("BD_LPrice", 0.0)
            .Set("BD_EPrice", 0.0)
            .Set("BD_MsPrice", 100.0)
            .Set("BD_LsPrice", 0.0)
            .Set("BD_EsPrice", 0.0);
    });
    Export(TBillJob::Compact);
    EXPECT_EQ(Validate(96), "");
    Sheet().WriteNumber(6, coded, 99, 0);
    EXPECT_EQ(Validate(96), N(coded) + " 번째 줄의 합계금액(990원)는 실적공사비(997원) 위반입니다.");

    // N/Y (edition 5, bid kind 2): a "Y" price must be negative and the row's sum above 0.
    auto materialY = [](TSampleBid& bid) {
        RowIn(bid, PriceRowWithoutCode).Set("BD_MNEGATIVE", std::string("Y"));
    };
    Open({.EditionNo = 5, .BidKind = "2", .JudgeWay = 5}, materialY);
    const int plain = RowOf(PriceRowWithoutCode);
    Export(TBillJob::Compact);
    Sheet().WriteNumber(6, plain, -100, 0);
    Sheet().WriteNumber(7, plain, 50, 0);
    Sheet().WriteNumber(8, plain, 30, 0);
    EXPECT_EQ(Validate(96), N(plain) + " 번째 줄의 합계는 0보다 커야 합니다.");

    // No negative price at all for bid kind 1 of edition 4.
    Open({.EditionNo = 4, .BidKind = "1", .JudgeWay = 5});
    Export(TBillJob::Compact);
    Sheet().WriteNumber(7, plain, -5, 0);
    EXPECT_EQ(Validate(96), N(plain) + " 번째 줄의 노무비(-5, 24500)는 음(-)의 단가가 허용이 되지 않습니다.");

    // The labour lock of judge way 11 (edition 2): the labour price is the survey labour price.
    Open({.EditionNo = 2, .JudgeWay = 11, .SurveyRate = 1});
    Export(TBillJob::Compact);
    EXPECT_EQ(Validate(96), "");
    Sheet().WriteNumber(7, plain, 24501, 0);
    EXPECT_EQ(Validate(96), N(plain) + " 번째 줄의 노무비(24501)는 수정할 수 없습니다.");
}

TEST_F(TBillImportFixture, CompactSurveyPriceThatIsNoNumberEndsWithTheCheckError) {
    Open({.EditionNo = 5, .BidKind = "2", .JudgeWay = 5},
         [](TSampleBid& bid) { RowIn(bid, PriceRowWithCode).Unset("BD_LsPrice"); });
    Export(TBillJob::Compact);
    EXPECT_EQ(Validate(96), std::string(BillCheckErrorText) + "'' is not a valid floating point value");
    EXPECT_EQ(Form->ResultCode, 1);
}

TEST_F(TBillImportFixture, CompactEdition10ChecksTheOriginMarksInsteadOfTheRowCode) {
    Open({.EditionNo = 10, .JudgeWay = 5});
    Export(TBillJob::Compact);
    Sheet().WriteString(0, 1, "[999-99-99999]", 3);
    const std::string notOurs = "배포한 프로그램으로 내보낸 엑셀로 작성된 파일이 아닙니다.\r배포한 "
                                "프로그램으로 내보낸 엑셀로 작성하셔야 합니다!!";
    EXPECT_EQ(Validate(96), notOurs);
    Export(TBillJob::Compact);
    Sheet().WriteBlank(100, 3, 0);
    EXPECT_EQ(Validate(96), notOurs);
    Export(TBillJob::Compact);
    EXPECT_EQ(Validate(96), "");
}

// Values that will be written are checked even on rows the compact checks pass over.
TEST_F(TBillImportFixture, CompactWrittenValuesAreAlwaysChecked) {
    // Edition 7 writes coded price rows too: text in their prices is refused.
    Open({.EditionNo = 7, .JudgeWay = 5});
    const int coded = RowOf(PriceRowWithCode);
    Export(TBillJob::Compact);
    Sheet().WriteString(7, coded, "가나", 0);
    EXPECT_EQ(Validate(96), N(coded) + "번째 줄의 노무비(가나)는 문자가 허용되지 않습니다.");

    // Edition 10 under judge way 6 writes the quantity change of coded rows.
    Open({.EditionNo = 10, .JudgeWay = 6},
         [](TSampleBid& bid) { RowIn(bid, PriceRowWithCode).Set("BD_ORIQty", 1.0); });
    Export(TBillJob::Compact);
    Sheet().WriteNumber(5, coded, -5, 0);
    EXPECT_EQ(Validate(96),
              N(coded) + "번째 줄의 증감수량(-5)과 설계수량(1)의 합은 음(-)의 값을 가질 수 없습니다.");

    // Edition 11 writes items of kind 10, which are no price rows: signs and quantity alike.
    auto kind10 = [](TSampleBid& bid) {
        RowIn(bid, PriceRowWithoutCode)
            .Set("BD_Kind", std::string("10"))
            .Set("BD_LNEGATIVE", std::string("N"))
            .Set("BD_ORIQty", 1.0);
    };
    Open({.EditionNo = 11, .BidKind = "2", .JudgeWay = 6}, kind10);
    const int row = RowOf([](const TSampleRow& r) { return r.Text("BD_Kind") == "10"; });
    Export(TBillJob::Compact);
    Sheet().WriteNumber(7, row, -1, 0);
    EXPECT_EQ(Validate(96), N(row) + " 번째 줄의 노무비(-1, 24500)는 음(-)의 단가가 허용이 되지 않습니다.");
    Export(TBillJob::Compact);
    Sheet().WriteNumber(5, row, -1.5, 0);
    EXPECT_EQ(Validate(96),
              N(row) + "번째 줄의 증감수량(-1.5)과 설계수량(1)의 합은 음(-)의 값을 가질 수 없습니다.");
}

// Edition 3 keeps the stored prices of a coded row and, for bid kinds 1, A1 and 2, stores its
// change: the amounts those prices make with the design quantity plus the change, and with the
// change alone, are bounded. A design amount already beyond the bound in the database lets a
// change below zero make an amount beyond it on its own.
TEST_F(TBillImportFixture, CompactEditionThreeBoundsTheAmountsOfTheStoredPricesAWrittenChangeMeets) {
    const auto largeDesign = [](TSampleBid& bid) {
        RowIn(bid, PriceRowWithCode)
            .Set("BD_ORIQty", 1e10)
            .Set("BD_MPrice", 0.0)
            .Set("BD_LPrice", 2e5)
            .Set("BD_EPrice", 0.0);
    };
    const std::string beyond = ")은 허용 범위를 벗어난 값입니다.";
    Open({.EditionNo = 3, .BidKind = "2", .JudgeWay = 6}, largeDesign);
    const int coded = RowOf(PriceRowWithCode);
    Export(TBillJob::Compact);
    Sheet().WriteNumber(5, coded, -9e9, 0); // the design quantity plus the change: 1E9, 2E14
    EXPECT_EQ(Validate(96), N(coded) + "번째 줄의 노무비 금액(-1.8E15" + beyond);
    Sheet().WriteNumber(5, coded, -9.99e9, 0);
    EXPECT_EQ(Validate(96), N(coded) + "번째 줄의 노무비 금액(-1.998E15" + beyond);
    Sheet().WriteNumber(5, coded, -1e10 + 5e9, 0); // both at the bound
    EXPECT_EQ(Validate(96), "");

    // Bid kind 3 stores no change of a coded row, and its prices stay: nothing is made of them.
    Open({.EditionNo = 3, .BidKind = "3", .JudgeWay = 6}, largeDesign);
    Export(TBillJob::Compact);
    Sheet().WriteNumber(5, coded, 1e13, 0);
    EXPECT_EQ(Validate(96), "");
}

TEST_F(TBillImportFixture, CompactRowsMustLineUpWithTheStoredRows) {
    Open({.EditionNo = 2, .JudgeWay = 5});
    // Exported with argument 2 "1" (items of a kind other than 1 only), imported without it.
    Export(TBillJob::Compact, true);
    const TSampleRow* first = Bid.DetailRows("1")[0];
    std::string firstItem;
    for (const TSampleRow* r : Bid.DetailRows("1"))
        if (r->Text("BD_Class") == "S" && r->Text("BD_Kind") != "1") {
            firstItem = r->Text("BD_DetailCd");
            break;
        }
    EXPECT_EQ(Validate(96), "2 번째 줄의 순번(" + firstItem + ", " + first->Text("BD_DetailCd") +
                                ")이 원래 입찰 Data와 다릅니다.");
    EXPECT_EQ(Validate(96, true), "");

    // A part without rows leaves the table-problem text standing.
    Form->sParam2 = "9";
    EXPECT_EQ(Validate(96), BillTableErrorText);
    EXPECT_EQ(Form->ResultCode, 1);
}

// ---- jobs 2, 50 and 89: 순번 1, 번호 2, 공종명 3, the quantity 6 (7 when split), prices after ----

TEST_F(TBillImportFixture, AdequacyReadsTheQuantityAndPricesWhereItsSheetHasThem) {
    Open({.EditionNo = 5, .BidKind = "1", .JudgeWay = 3});
    const int row = RowOf(PriceRowWithoutCode);
    Export(TBillJob::BidAdequacy); // layout D: 설계수량 6, 증감수량 7, prices 8-10
    Sheet().WriteNumber(7, row, 0.12345, 0);
    Sheet().WriteNumber(8, row, 1234.56, 0);
    ASSERT_EQ(Validate(50), "");
    EXPECT_EQ(Table.Cell(StoredQty, row), "0.1234");
    EXPECT_EQ(Table.Cell(StoredMPrice, row), "1234.5");

    Open({.EditionNo = 8, .BidKind = "1", .JudgeWay = 1});
    Export(TBillJob::BidAdequacy); // layout C: 수량 6, prices 7-9; whole prices in edition 8
    Sheet().WriteNumber(7, row, 1234.56, 0);
    ASSERT_EQ(Validate(50), "");
    EXPECT_EQ(Table.Cell(StoredMPrice, row), "1234");

    // Bid kind "0" under judge way 3 has one quantity column: the full quantity, no change, so
    // even one that would take the design quantity below zero passes.
    Open({.EditionNo = 5, .BidKind = "0", .JudgeWay = 3});
    Export(TBillJob::BidAdequacy);
    Sheet().WriteNumber(6, row, -1e6, 0);
    EXPECT_EQ(Validate(50), "");
}

TEST_F(TBillImportFixture, AdequacyRefusals) {
    Open({.EditionNo = 5, .BidKind = "1", .JudgeWay = 1});
    const int row = RowOf(PriceRowWithoutCode);
    Export(TBillJob::BidAdequacy);
    const std::string itemNo = Sheet().ReadString(2, row);
    Sheet().WriteString(2, row, " " + itemNo + " ", 3); // blanks around 번호 pass
    EXPECT_EQ(Validate(50), "");
    Sheet().WriteString(2, row, "99", 3);
    EXPECT_EQ(Validate(50), N(row) + " 번째 줄의 번호(99, " + itemNo + ")이 원래 입찰 Data와 다릅니다.");
    Export(TBillJob::BidAdequacy);
    Sheet().WriteString(8, row, "일만", 0);
    EXPECT_EQ(Validate(50), N(row) + "번째 줄의 노무비(일만)는 문자가 허용되지 않습니다.");
    Export(TBillJob::BidAdequacy);
    Sheet().WriteString(6, 0, "설계수량", 1);
    EXPECT_EQ(Validate(50), "1 번째 줄의 수량 제목(설계수량)이 내보낸 내역서 양식과 다릅니다.");

    // A bid whose bill job 51 does not write (judge way 5) has no workbook job 50 could read.
    Open({.EditionNo = 5, .BidKind = "1", .JudgeWay = 5});
    EXPECT_EQ(Validate(50), BillTableErrorText);
}

TEST_F(TBillImportFixture, AdequacyPriceRules) {
    // Edition 3, bid kind 2: the prices of a coded row are locked; a row without a code is free.
    Open({.EditionNo = 3, .BidKind = "2", .JudgeWay = 1});
    const int coded = RowOf(PriceRowWithCode), plain = RowOf(PriceRowWithoutCode);
    Export(TBillJob::BidAdequacy);
    Sheet().WriteNumber(9, plain, 99999, 0);
    EXPECT_EQ(Validate(50), "");
    Sheet().WriteNumber(8, coded, 3521, 0);
    EXPECT_EQ(Validate(50), N(coded) + " 번째 줄의 노무비(3521, 3520)는 실적단가 수정이 허용 되지 않습니다.");

    // Edition 2, bid kind 1: floor C with the performance-price message.
    Open({.EditionNo = 2, .BidKind = "1", .JudgeWay = 1}, [](TSampleBid& bid) {
        RowIn(bid, PriceRowWithCode).Set("BD_LsPrice", 1000.0).Set("BD_LPrice", 998.0);
    });
    Export(TBillJob::BidAdequacy);
    EXPECT_EQ(Validate(50), "");
    Sheet().WriteNumber(8, coded, 997, 0);
    EXPECT_EQ(Validate(50), N(coded) + " 번째 줄의 노무비(997)는 실적단가 위반입니다.");

    // Edition 8 writes coded price rows: text in their prices is refused too.
    Open({.EditionNo = 8, .BidKind = "1", .JudgeWay = 1});
    Export(TBillJob::BidAdequacy);
    Sheet().WriteString(7, coded, "x", 0);
    EXPECT_EQ(Validate(50), N(coded) + "번째 줄의 재료비(x)는 문자가 허용되지 않습니다.");
}

TEST_F(TBillImportFixture, PartnerBillUnderJudgeWay6IsReadSplitAndItsWrittenChangesChecked) {
    Open({.EditionNo = 2, .BidKind = "2", .JudgeWay = 6}, [](TSampleBid& bid) {
        RowIn(bid, PriceRowWithCode).Set("BD_SUBCONT", std::string("1")).Set("BD_ORIQty", 3.0);
    });
    const int row = RowOf(PriceRowWithCode, true);
    Export(TBillJob::PartnerAdequacy); // D': 설계수량 6, 증감수량 7, prices 8-10
    ASSERT_EQ(Validate(89), "");
    Sheet().WriteNumber(7, row, -3.5, 0);
    EXPECT_EQ(Validate(89),
              N(row) + "번째 줄의 증감수량(-3.5)과 설계수량(3)의 합은 음(-)의 값을 가질 수 없습니다.");
}

TEST_F(TBillImportFixture, GroupPermitSheetsOfJob1AreReadByJob2) {
    for (const int judgeWay : {1, 3, 6}) {
        SCOPED_TRACE(judgeWay);
        Open({.EditionNo = 2, .BidKind = "A3", .JudgeWay = judgeWay});
        Export(TBillJob::GroupPermit);
        EXPECT_EQ(Validate(2), "");
    }
    Open({.EditionNo = 2, .BidKind = "0", .JudgeWay = 3});
    Export(TBillJob::GroupPermit);
    EXPECT_EQ(Sheet().ReadString(16, 0), "원설계코드");
    EXPECT_EQ(Validate(2), "");
}

} // namespace

namespace {

// The open dialogs list the contract forms of the exports' file names too; cancel ends with 1.
TEST_F(TBillImportFixture, OpenDialogsListTheContractFormsToo) {
    Open({.EditionNo = 2, .JudgeWay = 6});
    Form->JobNo = 96;
    Form->ImportBidBillWorkbook();
    EXPECT_EQ(Form->ResultCode, 1);
    EXPECT_EQ(Form->odlg_Bid.FileName, "입찰내역_");
    const auto entries = ParseDialogFilter(Form->odlg_Bid.Filter);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Description, "입찰내역 Excel 파일");
    EXPECT_EQ(entries[0].Patterns, (std::vector<std::string>{"입찰내역_*.xls", "계약내역_*.xls"}));

    Form->ResultCode = 0;
    Form->JobNo = 89;
    Form->ImportPartnerBillWorkbookAdequacy();
    EXPECT_EQ(Form->ResultCode, 1);
    EXPECT_EQ(Form->odlg_Bid_Bu.FileName, "부계약공종내역_");
    EXPECT_EQ(Form->odlg_Bid_Bu.Filter, "부계약공종내역 Excel 파일|부계약공종내역_*.xls;계약내역_*.xls");
    EXPECT_EQ(Transcript().back(), (TTranscriptLine{"answer", "", "none"}));
}

} // namespace
