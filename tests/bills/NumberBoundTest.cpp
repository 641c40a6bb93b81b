// The bound of the numbers an import takes from a sheet: the cell's own number and what a job
// computes from it quoted by the cell, each amount of a row's prices and their sums named as amounts.
#include "jobs/bills/NumberBound.h"
#include "xls/XLSBook.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using morvane::bills::CheckAmountBound;
using morvane::bills::CheckAmountsBound;
using morvane::bills::CheckCellBound;
using morvane::bills::CheckPricesBound;
using morvane::bills::TBoundedPrice;
using morvane::bills::WithinImportBound;

TEST(NumberBound, TheBoundIsFiniteAndAtMostTenToTheFifteenth) {
    EXPECT_TRUE(WithinImportBound(1e15L));
    EXPECT_TRUE(WithinImportBound(-1e15L));
    EXPECT_TRUE(WithinImportBound(0));
    EXPECT_FALSE(WithinImportBound(1e15L + 1));
    EXPECT_FALSE(WithinImportBound(-1e308L));
    EXPECT_FALSE(WithinImportBound(std::numeric_limits<long double>::infinity()));
    EXPECT_FALSE(WithinImportBound(std::numeric_limits<long double>::quiet_NaN()));
}

TEST(NumberBound, CellsAndWhatIsComputedFromThem) {
    auto book = morvane::xls::TXLSBook::CreateJobFormComponent();
    morvane::xls::TSheet& sheet = book->Sheets()[0];
    sheet.WriteNumber(1, 2, 1e14, 0);
    sheet.WriteNumber(2, 2, 4e14, 0);
    sheet.WriteNumber(3, 2, 4e14, 0);
    sheet.WriteNumber(4, 2, 1e16, 0);
    sheet.WriteString(5, 2, "1e309", 0);
    const char* const Over = ")는 허용 범위를 벗어난 값입니다.";
    EXPECT_EQ(CheckCellBound(sheet, 1, 2, "번째 줄의 단가("), "");
    EXPECT_EQ(CheckCellBound(sheet, 4, 2, "번째 줄의 단가("), std::string("3번째 줄의 단가(1E16") + Over);
    // A text reads as no number: the text check is the job's own.
    EXPECT_EQ(CheckCellBound(sheet, 5, 2, "번째 줄의 단가("), "");
    EXPECT_EQ(CheckCellBound(sheet, 1, 2, "번째 줄의 단가(", {1e14L * 11}),
              std::string("3번째 줄의 단가(100000000000000") + Over);

    const TBoundedPrice prices[3] = {
        {1, "번째 줄의 재료비(", 1e14L}, {2, "번째 줄의 노무비(", 4e14L}, {3, "번째 줄의 경비(", 4e14L}};
    EXPECT_EQ(CheckPricesBound(sheet, 2, prices, 1), "");
    // An amount beyond the bound from a price within it: the amount is named, not the cell.
    const char* const AmountOver = ")은 허용 범위를 벗어난 값입니다.";
    EXPECT_EQ(CheckPricesBound(sheet, 2, std::span(prices, 1), 11),
              std::string("3번째 줄의 재료비 금액(1.1E15") + AmountOver);
    EXPECT_EQ(CheckPricesBound(sheet, 2, std::span(prices).subspan(1, 1), -2.5L), "")
        << "the bound is within";
    EXPECT_EQ(CheckPricesBound(sheet, 2, prices, 9.99e14L),
              std::string("3번째 줄의 재료비 금액(9.99E28") + AmountOver);
    // Each amount within the bound, their sum beyond it.
    EXPECT_EQ(CheckPricesBound(sheet, 2, prices, 1.2L),
              std::string("3번째 줄의 합계 금액(1.08E15") + AmountOver);
    // The prices' sum is bounded whatever the quantity.
    const TBoundedPrice big[2] = {{2, "번째 줄의 노무비(", 6e14L}, {3, "번째 줄의 경비(", 6e14L}};
    EXPECT_EQ(CheckPricesBound(sheet, 2, big, 0), std::string("3번째 줄의 합계단가(1.2E15") + Over);
    // A cell beyond the bound is named before any amount, whichever comes first in the row.
    const TBoundedPrice withCell[2] = {{1, "번째 줄의 재료비(", 1e14L}, {4, "번째 줄의 경비(", 1e16L}};
    EXPECT_EQ(CheckPricesBound(sheet, 2, withCell, 100), std::string("3번째 줄의 경비(1E16") + Over);
    // A joined label keeps its own parentheses.
    EXPECT_EQ(CheckAmountBound(2, "번째 줄의 (재료비+경비)(", 2e15L),
              std::string("3번째 줄의 (재료비+경비) 금액(2E15") + AmountOver);
    EXPECT_EQ(CheckAmountBound(2, "번째 줄의 하도급단가(", 1e15L), "");

    // Prices kept as stored: only what the quantity makes of them; their cells are not read.
    const TBoundedPrice kept[2] = {{-1, "번째 줄의 재료비(", 6e14L}, {-1, "번째 줄의 경비(", 6e14L}};
    EXPECT_EQ(CheckAmountsBound(2, kept, 1), std::string("3번째 줄의 합계 금액(1.2E15") + AmountOver);
    EXPECT_EQ(CheckAmountsBound(2, kept, 0.5L), "") << "the prices' sum is not the job's";
    EXPECT_EQ(CheckAmountsBound(2, kept, -2), std::string("3번째 줄의 재료비 금액(-1.2E15") + AmountOver);
    const TBoundedPrice storedBeyond[1] = {{-1, "번째 줄의 노무비(", 1e16L}};
    EXPECT_EQ(CheckAmountsBound(2, storedBeyond, 0), "");
}

} // namespace
