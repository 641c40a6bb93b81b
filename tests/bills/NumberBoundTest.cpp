// The bound of the numbers an import takes from a sheet: the cell's own number and what a job
// computes from it, each amount of a row's prices and their sums, quoted by the cell they come from.
#include "jobs/bills/NumberBound.h"
#include "xls/XLSBook.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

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
    // 11 x the material price alone passes 10^15.
    EXPECT_EQ(CheckPricesBound(sheet, 2, std::span(prices, 1), 11),
              std::string("3번째 줄의 재료비(100000000000000") + Over);
    // Each amount within the bound, their sum beyond it: the largest price is quoted.
    EXPECT_EQ(CheckPricesBound(sheet, 2, prices, 1.2L),
              std::string("3번째 줄의 노무비(400000000000000") + Over);
    // The prices' sum is bounded whatever the quantity.
    const TBoundedPrice big[2] = {{2, "번째 줄의 노무비(", 6e14L}, {3, "번째 줄의 경비(", 6e14L}};
    EXPECT_EQ(CheckPricesBound(sheet, 2, big, 0), std::string("3번째 줄의 노무비(400000000000000") + Over);
}

} // namespace
