// The partner bills' statements and grids on sample bids whose rows each case reshapes: the
// generated memo of jobs 136, 139 and 158 (first matching entry decides), the rows each keeps
// (the partner contract's items, or the share of job argument 2, and every group row), and the
// coded values (names by level, group rows, the quantity change, review group, detail kind).
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/PartnerBillLayouts.h"
#include "jobs/bills/PartnerBillQueries.h"
#include "tests/app/AppFixture.h"
#include "tests/bills/PartnerBillSupport.h"

#include <optional>

namespace morvane::bills {
namespace {

// The item row the memo cases reshape: the first item of part 1, a partner item.
constexpr int Item = 4;

class PartnerBillQueryTest : public TJobFormFixture {
protected:
    void Open(const TSampleBidOptions& options) {
        Global.EditionNo = options.EditionNo;
        Bid = MakeSampleBid(options);
        OpenBid(Bid);
        Form->LoadBidInfo("test");
    }
    TSQLiteDatabase& Db() { return *Dm.BidDb; }

    // Bill row `detailCd` of part 1 gets the values (NULL for nullopt).
    void Update(int detailCd,
                std::initializer_list<std::pair<const char*, std::optional<std::string>>> values) {
        std::string sets;
        int i = 0;
        for (const auto& [column, value] : values) {
            const std::string name = ":v" + std::to_string(i++);
            sets += std::string(sets.empty() ? "" : ", ") + column + " = " + (value ? name : "NULL");
            if (value) Db().AddParamText(name, *value);
        }
        Db().AddParamInt(":cd", detailCd);
        Db().ExecSQL("UPDATE Bid_Detail SET " + sets + " WHERE BP_Cd = '1' AND BD_DetailCd = :cd");
    }

    TBillRows Query(TBillJob job, const std::string& share = "1") {
        if (job == TBillJob::PartnerBid) Db().AddParamText(PartnerShareParam, share);
        return RunBillQuery(Db(), PartnerBillSql(job), "1", Global.PriceBasisLabel);
    }
    TColumnGrid Grid(TBillJob job, const std::string& share = "1") {
        TBillRows rows = Query(job, share);
        TColumnGrid grid;
        FillBillGrid(grid, BillGridLayout(job, BillContextOf(Global)), rows, nullptr);
        return grid;
    }
    // The grid row of a row code, -1 when the bill does not hold it.
    static int GridRowOf(const TColumnGrid& grid, int detailCd) {
        for (int r = 1; r < grid.RowCount(); ++r)
            if (grid.Cell(1, r) == std::to_string(detailCd)) return r;
        return -1;
    }

    TSampleBid Bid;
};

TEST_F(PartnerBillQueryTest, MemoOfEachJobTakesTheFirstEntryWhoseConditionHolds) {
    struct TCase {
        TBillJob Job;
        const char* Org;
        const char* JudgeWay;
        const char* Class;
        const char* Kind;
        const char* Acode; // nullptr: NULL
        const char* NPermit;
        const char* EstimateGJ;
        const char* Memo;
    };
    using J = TBillJob;
    const char* const QtyAndPrice = "물량내역수정 허용 공종(수량,단가)";
    const char* const Modifiable = "물량내역수정 허용 공종";
    const TCase cases[] = {
        {J::Partner, "102", "1", "S", "1", "", "1", "0", "무대(입력불가)"},
        {J::Partner, "102", "1", "G", "4", "", "1", "0", "미확정설계공종(PS)(입력불가)"},
        {J::Partner, "102", "1", "G", "1", "", "1", "0", "공종(입력불가)"},
        {J::Partner, "102", "1", "S", "5", "", "1", "0", "제요율적용제외공종"},
        {J::Partner, "102", "1", "S", "7", "", "1", "0", "PS내역(입력불가)"},
        {J::Partner, "101", "1", "S", "9", "", "1", "0", ""},
        {J::Partner, "108", "1", "S", "0", "A1", "0", "0", QtyAndPrice},
        {J::Partner, "101", "1", "S", "0", "A1", "0", "0", ""},
        {J::Partner, "108", "1", "S", "0", nullptr, "0", "0", ""},
        {J::Partner, "108", "1", "S", "0", "A1", "1", "0", ""},
        {J::Partner, "199", "6", "S", "0", "", "0", "3", Modifiable},
        {J::Partner, "199", "6", "S", "0", "", "0", "0", ""},
        {J::Partner, "199", "7", "S", "0", "", "0", "3", ""},
        {J::PartnerWithIndustry, "101", "1", "S", "0", "A1", "0", "0", QtyAndPrice},
        {J::PartnerWithIndustry, "102", "1", "S", "0", "A1", "0", "0", QtyAndPrice},
        {J::PartnerWithIndustry, "103", "1", "S", "0", "A1", "0", "0", "물량내역수정 허용 공종(수량)"},
        {J::PartnerWithIndustry, "108", "1", "S", "0", "A1", "0", "0", ""},
        {J::PartnerWithIndustry, "199", "7", "S", "0", "", "0", "3", Modifiable},
        {J::PartnerWithIndustry, "199", "6", "S", "0", "", "0", "3", ""},
        {J::PartnerWithIndustry, "199", "1", "S", "3", "", "1", "0", "관급자재공종(입력불가)"},
        {J::PartnerBid, "104", "1", "S", "0", "A1", "0", "0", QtyAndPrice},
        {J::PartnerBid, "113", "1", "S", "0", "A1", "0", "0", QtyAndPrice},
        {J::PartnerBid, "103", "1", "S", "0", "A1", "0", "0", "물량내역수정 허용 공종(수량)"},
        {J::PartnerBid, "109", "1", "S", "0", "A1", "0", "0", Modifiable},
        {J::PartnerBid, "110", "1", "S", "0", "A1", "0", "0", ""},
        {J::PartnerBid, "199", "4", "S", "0", "", "0", "3", Modifiable},
        {J::PartnerBid, "199", "7", "S", "0", "", "0", "3", ""},
        {J::PartnerBid, "104", "3", "S", "0", "A1", "0", "3", QtyAndPrice}, // the earlier entry holds
        {J::PartnerBid, "199", "1", "S", "2", "", "1", "0", "관급자재내역(입력불가)"},
    };
    Open({.EditionNo = 2, .JudgeWay = 6});
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Job)) + " " + c.Org + " jw" + c.JudgeWay + " " +
                     c.Class + " kind " + c.Kind);
        Db().AddParamText(":org", c.Org);
        Db().AddParamText(":jw", c.JudgeWay);
        Db().ExecSQL("UPDATE Bid_Info SET BI_ORDERORGID = :org, BI_JudgeWay = :jw");
        Update(Item, {{"BD_Class", c.Class},
                      {"BD_Kind", c.Kind},
                      {"BD_Acode", c.Acode ? std::optional<std::string>(c.Acode) : std::nullopt},
                      {"bd_npermitqty", c.NPermit},
                      {"BD_EstimateGJ", c.EstimateGJ}});
        TSQLiteTable rows = Query(c.Job).Table;
        std::string memo = "(missing)";
        for (; !rows.Eof(); rows.Next())
            if (rows.FieldByName("BD_DetailCd") == std::to_string(Item)) memo = rows.FieldByName("BD_Memo1");
        EXPECT_EQ(memo, c.Memo);
    }
}

// Jobs 136 and 139 keep the partner contract's items and every group row, job 158 the items of the
// share of job argument 2 and every group row, also groups without such items below them.
TEST_F(PartnerBillQueryTest, RowsOfThePartnerContractOrOfTheShare) {
    Open({.EditionNo = 2, .JudgeWay = 6});
    Update(10, {{"BD_SUBCONT", "2"}});
    Update(11, {{"BD_SUBCONT", "2"}});
    auto codes = [](const TColumnGrid& grid) {
        std::vector<std::string> out;
        for (int r = 1; r < grid.RowCount(); ++r)
            out.push_back(grid.Cell(1, r));
        return out;
    };
    // The work groups, then the groups of the kinds apart.
    const std::vector<std::string> groups = {"1", "2", "3", "7", "8", "9", "12", "14", "16", "18", "20"};
    std::vector<std::string> partner;
    for (const TSampleRow* r : test::PartnerSheetRows(Bid))
        if (r->Text("BD_DetailCd") != "10") partner.push_back(r->Text("BD_DetailCd"));
    for (TBillJob job : {TBillJob::Partner, TBillJob::PartnerWithIndustry})
        EXPECT_EQ(codes(Grid(job)), partner);
    EXPECT_EQ(
        codes(Grid(TBillJob::PartnerBid, "2")),
        (std::vector<std::string>{"1", "2", "3", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20"}));
    EXPECT_EQ(codes(Grid(TBillJob::PartnerBid, "9")), groups);
}

TEST_F(PartnerBillQueryTest, CodedValuesOfItemAndGroupRows) {
    Open({.EditionNo = 2, .JudgeWay = 7, .StdDiv = "1"});
    Update(1, {{"BD_Unit", "식"}, {"BD_Qty", "2"}, {"BD_Size", "무시"}});
    Update(2, {{"BD_Level", "0"}});
    Update(3, {{"BD_Level", "13"}});
    Update(Item,
           {{"BD_Name", "  터파기 "}, {"BD_Memo", "현장 확인"}, {"BD_Kind", "5"}, {"ED_NUM", std::nullopt}});
    Update(10, {{"BD_ORIQty", std::nullopt}, {"BD_Acode", ""}, {"ED_ITEMKIND", "2"}});
    const TColumnGrid grid = Grid(TBillJob::PartnerWithIndustry); // judge way 7: split, 23 columns
    ASSERT_EQ(grid.ColCount(), 23);
    const int item = GridRowOf(grid, Item), other = GridRowOf(grid, 10);
    // The item as the sample bid stores it: no quantity change, a price-basis code, the buy tax.
    const TSampleRow& stored = *Bid.DetailRows("1")[Item - 1];
    std::vector<std::string> cells = {
        "_",  "4", "", "터파기", stored.Text("BD_Size"), stored.Text("BD_Unit"), stored.Text("BD_ORIQty"),
        "0.0"};
    for (const char* price :
         {"BD_MPrice", "BD_LPrice", "BD_EPrice", "BD_TPrice", "BD_MCost", "BD_LCost", "BD_ECost", "BD_TCost"})
        cells.push_back(stored.Text(price));
    cells.insert(cells.end(), {"제요율적용제외공종, 현장 확인", "표준시장단가", "A0101", "A0101", "대상",
                               stored.Text("BD_INSURANCEQTY"), stored.Text("BD_WORKNAME")});
    ASSERT_EQ(stored.Text("BD_Acode"), "A0101");
    for (int c = 0; c < 23; ++c)
        EXPECT_EQ(grid.Cell(c, item), cells[static_cast<std::size_t>(c)]) << "column " << c;
    // Without a design quantity the quantity change is empty; without a code the detail kind is
    // the item kind's name.
    EXPECT_EQ(grid.Cell(6, other), "0");
    EXPECT_EQ(grid.Cell(7, other), "");
    EXPECT_EQ(grid.Cell(17, other), "주요자재");
    // Group rows: no size, quantities or prices, the unit above quantity 1 only, blanks in the
    // insured quantity and trade name; names of levels outside 1-12 stay empty.
    EXPECT_EQ(grid.Cell(4, 1), "");
    EXPECT_EQ(grid.Cell(5, 1), "식");
    EXPECT_EQ(grid.Cell(6, 1), "");
    for (int c = 8; c <= 15; ++c)
        EXPECT_EQ(grid.Cell(c, 1), "0");
    EXPECT_EQ(grid.Cell(16, 1), "공종(입력불가)");
    EXPECT_EQ(grid.Cell(20, 1), "");
    EXPECT_EQ(grid.Cell(21, 1), " ");
    EXPECT_EQ(grid.Cell(22, 1), " ");
    EXPECT_EQ(grid.Cell(3, 2), "");
    EXPECT_EQ(grid.Cell(3, 3), "");
}

TEST_F(PartnerBillQueryTest, ReviewGroupOfJob136) {
    Open({.EditionNo = 2, .JudgeWay = 5});
    const std::pair<const char*, const char*> cases[] = {{"0", "심사제외"},   {"B", "간접노무비"},
                                                         {"C", "경비등합계"}, {"D", "일반관리비"},
                                                         {"12", "12"},        {"H", "심사제외"}};
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        Update(Item, {{"BD_EstimateGJ", stored}});
        const TColumnGrid grid = Grid(TBillJob::Partner); // single quantity: 심사공종 in column 17
        ASSERT_EQ(grid.ColCount(), 20);
        EXPECT_EQ(grid.Cell(17, GridRowOf(grid, Item)), shown);
        EXPECT_EQ(grid.Cell(17, 1), "");
    }
}

} // namespace
} // namespace morvane::bills
