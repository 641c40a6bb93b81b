// The statements of job 1 and of the coded bills (jobs 113, 132, 133) and the grids filled from
// them, on sample bids whose rows each case reshapes: each job's memo table (the first entry that
// holds decides), the detail kind, the review group, the buy tax, insured quantity and trade name,
// the evaluation mark, the quantity change and the names of rows outside levels 1-12.
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillQueries.h"
#include "jobs/bills/CodedBillLayouts.h"
#include "jobs/bills/CodedBillQueries.h"
#include "tests/bills/BillQueryFixture.h"

#include <optional>

namespace morvane::bills {
namespace {

constexpr int Item = MemoCaseItem;

class CodedBillQueryTest : public TBillQueryFixture {
protected:
    static std::string Sql(TBillJob job) {
        return job == TBillJob::GroupPermit ? GroupPermitBillSql() : CodedBillSql(job);
    }
    // A result column of the row with that code; "(missing)" when the row is not in the result.
    std::string Result(TBillJob job, int detailCd, const std::string& column) {
        TSQLiteTable t = RunBillQuery(Db(), Sql(job), "1", Global.PriceBasisLabel).Table;
        for (; !t.Eof(); t.Next())
            if (t.FieldByName("BD_DetailCd") == std::to_string(detailCd)) return t.FieldByName(column);
        return "(missing)";
    }
    TColumnGrid Grid(TBillJob job) {
        TBillRows rows = RunBillQuery(Db(), Sql(job), "1", Global.PriceBasisLabel);
        TColumnGrid grid;
        FillBillGrid(grid, BillGridLayout(job, BillContextOf(Global)), rows, nullptr);
        return grid;
    }
};

TEST_F(CodedBillQueryTest, EachJobsMemoTakesTheFirstEntryThatHolds) {
    using J = TBillJob;
    const std::pair<TBillJob, TMemoCase> cases[] = {
        // job 113
        {J::Coded, {"101", "5", "S", "1", "", "1", "0", "0", "무대(입력불가)"}},
        {J::Coded, {"101", "5", "S", "7", "", "0", "0", "0", "PS내역(입력불가)"}},
        {J::Coded, {"101", "5", "G", "4", "", "1", "0", "0", "미확정설계공종(PS)(입력불가)"}},
        {J::Coded, {"101", "5", "S", "9", "", "1", "0", "0", "안전관리비(입력불가)"}},
        {J::Coded, {"101", "5", "S", "18", "A1", "0", "0", "0", "품질관리비(입력불가)"}},
        {J::Coded, {"102", "5", "S", "9", "", "1", "0", "0", ""}},
        {J::Coded, {"106", "5", "S", "0", "A1", "0", "0", "0", "물량내역수정 허용 공종(수량,단가)"}},
        {J::Coded, {"106", "5", "S", "0", "A1", "1", "0", "0", ""}},
        {J::Coded, {"103", "7", "S", "0", "A1", "0", "0", "0", "물량내역수정 허용 공종(수량)"}},
        {J::Coded, {"104", "5", "S", "0", "A1", "0", "0", "0", ""}},
        {J::Coded, {"104", "8", "S", "0", "", "0", "0", "0", "물량내역수정 허용 공종"}},
        {J::Coded, {"101", "8", "S", "0", nullptr, "0", "0", "0", "물량내역수정 허용 공종"}},
        {J::Coded, {"101", "6", "S", "0", "", "0", "0", "3", ""}},
        {J::Coded, {"101", "5", "G", "0", "", "0", "0", "0", "공종(입력불가)"}},
        // job 132: no organisation's safety and quality lines
        {J::CodedEd6, {"101", "6", "S", "9", "", "1", "0", "0", ""}},
        {J::CodedEd6, {"106", "6", "S", "5", "A1", "0", "0", "0", "제요율적용제외공종"}},
        {J::CodedEd6, {"105", "6", "S", "0", "A1", "0", "0", "0", "물량내역수정 허용 공종(수량,단가)"}},
        {J::CodedEd6, {"103", "7", "S", "0", "", "0", "0", "0", "물량내역수정 허용 공종"}},
        // job 133: the kinds named from the bid's "KIND" list, no organisation conditions
        {J::CodedEd4, {"104", "5", "S", "2", "", "1", "0", "0", "관급자재내역(입력불가)"}},
        {J::CodedEd4, {"104", "5", "S", "5", "", "1", "0", "0", "제요율적용제외공종"}},
        {J::CodedEd4, {"104", "5", "G", "4", "", "1", "0", "0", "미확정설계공종(PS)(입력불가)"}},
        {J::CodedEd4, {"199", "5", "S", "0", "A1", "0", "0", "0", "물량내역수정 허용 공종(수량,단가)"}},
        {J::CodedEd4, {"104", "3", "S", "0", "", "0", "0", "2", "물량내역수정 허용 공종"}},
        {J::CodedEd4, {"104", "3", "S", "0", "", "0", "0", "0", ""}},
        {J::CodedEd4, {"104", "6", "S", "0", "", "0", "0", "2", ""}},
        {J::CodedEd4, {"104", "5", "G", "0", "", "0", "0", "0", "공종(입력불가)"}},
        // job 1: the price basis it may change
        {J::GroupPermit, {"101", "1", "S", "0", "A1", "1", "0", "0", "실적공사비(수정가능)"}},
        {J::GroupPermit, {"102", "1", "S", "0", "A1", "1", "0", "0", "실적단가(수정가능)"}},
        {J::GroupPermit, {"103", "1", "S", "0", "A1", "1", "0", "0", "실적단가(수정불가)"}},
        {J::GroupPermit, {"104", "1", "S", "0", "A1", "0", "0", "0", ""}},
        {J::GroupPermit, {"101", "1", "S", "0", "", "0", "0", "0", ""}},
        {J::GroupPermit, {"101", "1", "S", "5", "A1", "1", "0", "0", "제요율적용제외공종"}},
        {J::GroupPermit, {"101", "1", "S", "9", "A1", "1", "0", "0", "실적공사비(수정가능)"}},
        {J::GroupPermit, {"101", "1", "G", "4", "", "1", "0", "0", "미확정설계공종(PS)(입력불가)"}},
        {J::GroupPermit, {"101", "1", "G", "0", "", "1", "0", "0", "공종(입력불가)"}},
    };
    Open({.EditionNo = 1});
    for (const auto& [job, c] : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(job)) + " " + c.Org + " jw" + c.JudgeWay + " " +
                     c.Class + " kind " + c.Kind);
        Apply(c);
        EXPECT_EQ(Result(job, Item, "BD_Memo1"), c.Memo);
    }
}

TEST_F(CodedBillQueryTest, Job133KindWithoutANameInTheCodeListGivesAnEmptyMemo) {
    Open({.EditionNo = 4, .BidKind = "2", .JudgeWay = 5});
    Set(Item, "BD_Kind", "3");
    Set(Item, "BD_Acode", "A1");
    Set(Item, "bd_npermitqty", "0");
    EXPECT_EQ(Result(TBillJob::CodedEd4, Item, "BD_Memo1"), "관급자재공종(입력불가)");
    Db().ExecSQL("DELETE FROM BID_COMCODE WHERE BC_CODEGUBUN = 'KIND' AND BC_CODE = '3'");
    // The entry holds all the same: the permission line after it is not tried.
    EXPECT_EQ(Result(TBillJob::CodedEd4, Item, "BD_Memo1"), "");
}

TEST_F(CodedBillQueryTest, DetailKindReviewGroupAndTheRowsOwnColumns) {
    Open({.EditionNo = 1, .BidKind = "2", .JudgeWay = 7, .StdDiv = "1"});
    // The detail kind: job 1 names kinds 1-3 only; the coded bills 1-7; a code present (or NULL)
    // gives the price basis label.
    struct TKind {
        const char* Acode;
        const char* ItemKind;
        const char* Permit;
        const char* Coded;
    } kinds[] = {{"", "4", "", "일반자재"},
                 {"", "3", "단일직종 노무비", "단일직종 노무비"},
                 {"", "0", "", ""},
                 {"", "9", "", ""},
                 {"A1", "1", "표준시장단가", "표준시장단가"},
                 {nullptr, "1", "표준시장단가", "표준시장단가"}};
    for (const TKind& k : kinds) {
        SCOPED_TRACE(std::string(k.Acode ? k.Acode : "NULL") + " " + k.ItemKind);
        Set(Item, "BD_Acode", NullableText(k.Acode));
        Set(Item, "ED_ITEMKIND", k.ItemKind);
        EXPECT_EQ(Result(TBillJob::GroupPermit, Item, "ED_ITEMKIND"), k.Permit);
        EXPECT_EQ(Result(TBillJob::Coded, Item, "ED_ITEMKIND"), k.Coded);
    }
    // Job 1's review group.
    const std::pair<std::optional<std::string>, const char*> groups[] = {
        {"12", "12"},      {"B", "간접노무비"}, {"D", "일반관리비"},
        {"0", "심사제외"}, {"X", "심사제외"},   {std::nullopt, "심사제외"}};
    for (const auto& [stored, shown] : groups) {
        Set(Item, "BD_EstimateGJ", stored);
        EXPECT_EQ(Result(TBillJob::GroupPermit, Item, "BD_EstimateGJ"), shown);
    }
    EXPECT_EQ(Result(TBillJob::GroupPermit, 1, "BD_EstimateGJ"), "");

    // Buy tax, insured quantity, trade name and evaluation mark: item rows only.
    Set(Item, "BD_BuyTax", "1");
    Set(Item, "BD_ESTIMATEKIND", "2");
    EXPECT_EQ(Result(TBillJob::Coded, Item, "BD_BUYTAX"), "대상");
    EXPECT_EQ(Result(TBillJob::CodedEd4, Item, "BD_ESTIMATEKIND"), "[별표 3-5]");
    Set(Item, "BD_BuyTax", "0");
    Set(Item, "BD_ESTIMATEKIND", "1");
    EXPECT_EQ(Result(TBillJob::Coded, Item, "BD_BUYTAX"), " ");
    EXPECT_EQ(Result(TBillJob::CodedEd4, Item, "BD_ESTIMATEKIND"), "가설재 대체 허용");
    Set(Item, "BD_ESTIMATEKIND", "3");
    EXPECT_EQ(Result(TBillJob::CodedEd4, Item, "BD_ESTIMATEKIND"), "");
    EXPECT_EQ(Result(TBillJob::Coded, 1, "BD_BUYTAX"), "");
    EXPECT_EQ(Result(TBillJob::Coded, 1, "BD_INSURANCEQTY"), " ");
    EXPECT_EQ(Result(TBillJob::Coded, 1, "BD_WORKNAME"), " ");
    EXPECT_EQ(Result(TBillJob::Coded, Item, "BD_WORKNAME"), "철근콘크리트공사업");
}

TEST_F(CodedBillQueryTest, GridRowsOfTheSplitCodedBill) {
    Open({.EditionNo = 1, .BidKind = "2", .JudgeWay = 7});
    Set(Item, "BD_Name", "  터파기 \t");
    Set(Item, "BD_Memo", "현장 확인");
    Set(Item, "BD_Qty", "10.5");
    Set(Item, "BD_ORIQty", "10");
    Set(5, "BD_Qty", "9.75");
    Set(5, "BD_ORIQty", "10");
    Set(6, "BD_Qty", "3");
    Set(6, "BD_ORIQty", std::nullopt);
    Set(7, "BD_Level", "13");
    Set(1, "BD_Level", "0");
    Set(2, "BD_Unit", "식");
    Set(2, "BD_Qty", "2");
    Db().ExecSQL("INSERT INTO BID_DETAILADDQTY (BP_Cd, BD_DetailCd, BD_ADDQTY) VALUES ('1', 13, 0.00001)");
    const TColumnGrid grid = Grid(TBillJob::Coded);
    ASSERT_EQ(grid.ColCount(), 23);
    EXPECT_EQ(grid.Cell(6, 0), "설계수량");
    EXPECT_EQ(grid.Cell(7, 0), "증감수량");
    // Rows in code order; the sample's codes are the grid rows.
    EXPECT_EQ(grid.Cell(1, Item), std::to_string(Item));
    EXPECT_EQ(grid.Cell(0, Item), "_");
    EXPECT_EQ(grid.Cell(3, Item), "터파기");
    EXPECT_EQ(grid.Cell(16, Item), "물량내역수정 허용 공종(수량,단가), 현장 확인");
    EXPECT_EQ(grid.Cell(6, Item), "10");
    EXPECT_EQ(grid.Cell(7, Item), "0.5");
    EXPECT_EQ(grid.Cell(7, 5), "-0.25");
    EXPECT_EQ(grid.Cell(7, 13), "0.00001"); // an added quantity of an unchanged quantity
    EXPECT_EQ(grid.Cell(7, 6), "");         // no design quantity: no change
    EXPECT_EQ(grid.Cell(3, 7), "");         // level 13
    EXPECT_EQ(grid.Cell(3, 1), "");         // level 0
    EXPECT_EQ(grid.Cell(5, 2), "식");       // a group of quantity 2 shows its unit
    EXPECT_EQ(grid.Cell(5, 3), "");
    // Group rows: "0" in the eight prices and amounts, no quantities, the blank extras.
    for (int c = 8; c <= 15; ++c)
        EXPECT_EQ(grid.Cell(c, 1), "0") << c;
    EXPECT_EQ(grid.Cell(6, 1), "");
    EXPECT_EQ(grid.Cell(20, 1), "");
    EXPECT_EQ(grid.Cell(21, 1), " ");
    EXPECT_EQ(grid.Cell(22, 1), " ");
    EXPECT_EQ(grid.Cell(19, Item), "A0101");
}

} // namespace
} // namespace morvane::bills
