// The bill queries and the grids filled from them, on sample bids whose rows each case changes:
// the generated memo (first matching entry decides), the detail kind, the review group, the
// quantity change, names and units of group rows, and the row filters of jobs 90, 95 and 160.
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillQueries.h"
#include "tests/bills/BillQueryFixture.h"

#include <algorithm>
#include <optional>

namespace morvane::bills {
namespace {

// The memo-case item row, named once so every test below reshapes the same bill row that the
// fixture's Apply writes.
constexpr int Item = MemoCaseItem;

// Each helper runs its statement again, so a result reflects every Set and SetInfo made before the
// call. Results come back either as raw query rows or as the filled grid.
class BillQueryTest : public TBillQueryFixture {
protected:
    // Compact and grouped jobs share one builder that honours itemsOnly. Every other job goes to
    // the adequacy builder, which never sees that switch. Both builders read Global.EditionNo, so
    // the bid must be opened with its edition first. Only part "1" is queried, the same part that
    // Set edits.
    TBillRows Query(TBillJob job, bool itemsOnly = false) {
        const std::string sql = job == TBillJob::Compact || job == TBillJob::Grouped
                                    ? CompactBillSql(Global.EditionNo, itemsOnly)
                                    : AdequacyBillSql(job, Global.EditionNo);
        return RunBillQuery(Db(), sql, "1", Global.PriceBasisLabel);
    }
    // A result column of the row with that code; "(missing)" when the row is not in the result.
    std::string Result(TBillJob job, int detailCd, const std::string& column) {
        // Scans from the first row and compares the code as text, so the column must hold the
        // plain integer form. A row the job filters out gives "(missing)" rather than an empty
        // memo.
        TSQLiteTable t = Query(job).Table;
        for (; !t.Eof(); t.Next())
            if (t.FieldByName("BD_DetailCd") == std::to_string(detailCd)) return t.FieldByName(column);
        return "(missing)";
    }
    // The layout comes from the job and from the bill context taken from Global, so edition and
    // label settings must already be in place.
    TColumnGrid Grid(TBillJob job, bool itemsOnly = false) {
        TBillRows rows = Query(job, itemsOnly);
        TColumnGrid grid;
        FillBillGrid(grid, BillGridLayout(job, BillContextOf(Global)), rows, nullptr);
        return grid;
    }
    // Row 0 is the heading row, so the search starts at 1, and column 1 holds the row code as
    // text. It returns -1 when the code has no row, which tests use to check that a row was kept.
    static int RowOf(const TColumnGrid& grid, int detailCd) {
        for (int r = 1; r < grid.RowCount(); ++r)
            if (grid.Cell(1, r) == std::to_string(detailCd)) return r;
        return -1;
    }
};

TEST_F(BillQueryTest, CompactMemoTakesTheFirstEntryWhoseConditionHolds) {
    // Apply rewrites all eight deciding columns for every entry, so no case inherits a value from
    // the one before it and the order of cases is free.
    Open({.JudgeWay = 6});
    // Pairs that differ in one column pin the column a condition reads. Org 104 with Acode "A1"
    // gets the allow-edit memo, but NULL gets "". Org 114 gets that memo with permit quantity 0
    // and "" with 1. An empty expected memo means no memo, either because nothing matched or
    // because a matching entry gives none.
    const TMemoCase cases[] = {
        {"102", "1", "S", "4", "", "1", "0", "0", "미확정설계공종(PS)(입력불가)"},
        {"113", "1", "G", "4", "", "1", "0", "0", "미확정설계공종(PS)(입력불가)"},
        {"113", "1", "S", "2", "", "1", "0", "0", "사급자재내역(입력불가)"},
        {"113", "1", "S", "13", "", "1", "0", "0", "TAB용역비"},
        {"113", "1", "S", "12", "", "1", "0", "0", "건설공사안전관리비II(입력불가)"},
        {"113", "1", "S", "0", "A1", "0", "0", "0", "물량내역수정 허용 공종(수량,단가)"},
        {"113", "6", "S", "0", "", "0", "0", "3", ""}, // the entry holds: later entries not tried
        {"116", "1", "S", "10", "", "1", "0", "0", "TAB"},
        {"114", "1", "S", "9", "", "1", "0", "0", "안전관리비(입력불가)"},
        {"114", "1", "S", "0", "", "0", "0", "0", "물량내역수정 허용 공종"},
        {"114", "1", "S", "0", "A1", "1", "0", "0", ""},
        {"102", "1", "S", "17", "", "1", "0", "0", "품질관리비(입력불가)"},
        {"102", "1", "S", "2", "", "1", "0", "0", "관급자재내역(입력불가)"},
        {"102", "1", "S", "11", "", "1", "0", "0", "안전관리비(입력불가)"},
        {"111", "1", "S", "14", "", "1", "0", "0", "PS공사(입력불가)"},
        {"111", "1", "S", "18", "", "1", "0", "0", "안전관리비(입력불가)"},
        {"111", "6", "S", "0", "A1", "0", "0", "3", ""},
        {"110", "1", "S", "8", "", "1", "11", "0", "TAB(PS/입력불가)"},
        {"110", "1", "S", "8", "", "1", "1", "0", "TAB"},
        {"110", "1", "S", "9", "", "1", "11", "0", "설치-완제품비(PS/입력불가)"},
        {"110", "1", "S", "10", "", "1", "2", "0", "임목폐기물"},
        {"115", "1", "S", "9", "", "1", "0", "0", "안전관리비(입력불가)"},
        {"115", "1", "S", "0", "A1", "0", "0", "0", "물량내역수정 허용 공종(수량,단가)"},
        {"104", "1", "S", "0", "A1", "0", "0", "0", "물량내역수정 허용 공종(수량,단가)"},
        {"104", "1", "S", "0", nullptr, "0", "0", "0", ""},
        {"104", "1", "S", "0", "A1", "1", "0", "0", ""},
        {"103", "1", "S", "0", "A1", "0", "0", "0", "물량내역수정 허용 공종(수량)"},
        {"109", "1", "S", "0", "A1", "0", "0", "0", "물량내역수정 허용 공종"},
        {"112", "6", "S", "0", "", "0", "0", "3", "물량내역수정 허용 공종"},
        {"112", "4", "S", "0", "", "0", "0", "0", ""},
        {"112", "5", "S", "0", "", "0", "0", "3", ""},
        {"112", "1", "G", "0", "", "0", "0", "0", "공종(입력불가)"},
    };
    for (const TMemoCase& c : cases) {
        // Several entries share an org, so the trace names the org, judge way, class and kind to
        // tell a failing entry apart.
        SCOPED_TRACE(std::string(c.Org) + " jw" + c.JudgeWay + " " + c.Class + " kind " + c.Kind);
        Apply(c);
        EXPECT_EQ(Result(TBillJob::Compact, Item, "BD_Memo1"), c.Memo);
    }
}

TEST_F(BillQueryTest, AdequacyMemoByJobAndEdition) {
    struct TCase {
        TBillJob Job;
        int Edition;
        TMemoCase Row;
    };
    using J = TBillJob;
    const TCase cases[] = {
        {J::BidAdequacy, 2, {"102", "1", "S", "1", "", "1", "0", "0", "무대(입력불가)"}},
        {J::BidAdequacy, 2, {"102", "1", "G", "4", "", "1", "0", "0", "미확정설계공종(PS)(입력불가)"}},
        {J::BidAdequacy, 2, {"101", "1", "S", "9", "", "1", "0", "0", ""}},
        {J::BidAdequacy, 1, {"101", "1", "S", "9", "", "1", "0", "0", "안전관리비(입력불가)"}},
        {J::BidAdequacy, 1, {"101", "1", "S", "18", "", "1", "0", "0", "품질관리비(입력불가)"}},
        {J::BidAdequacy, 1, {"102", "1", "S", "18", "", "1", "0", "0", ""}},
        {J::PartnerAdequacy, 2, {"101", "1", "S", "9", "", "1", "0", "0", "안전관리비(입력불가)"}},
        {J::BidAdequacy, 2, {"105", "1", "S", "0", "A1", "0", "0", "0", "물량내역수정 허용 공종(수량,단가)"}},
        {J::PartnerAdequacy, 2, {"105", "1", "S", "0", "A1", "0", "0", "0", ""}},
        {J::PartnerAdequacy,
         2,
         {"102", "1", "S", "0", "A1", "0", "0", "0", "물량내역수정 허용 공종(수량,단가)"}},
        {J::BidAdequacy, 2, {"103", "1", "S", "0", "A1", "0", "0", "0", "물량내역수정 허용 공종(수량)"}},
        {J::BidAdequacy, 2, {"199", "3", "S", "0", "", "0", "0", "2", "물량내역수정 허용 공종"}},
        {J::BidAdequacy, 2, {"199", "7", "S", "0", "", "0", "0", "2", ""}},
        {J::PartnerAdequacy, 2, {"199", "7", "S", "0", "", "0", "0", "2", "물량내역수정 허용 공종"}},
        {J::BidAdequacy, 2, {"199", "3", "S", "0", "", "0", "0", "0", ""}},
        {J::BidAdequacy, 2, {"199", "1", "G", "0", "", "0", "0", "0", "공종(입력불가)"}},
        // Edition 4 names the kinds from the bid's code list and has no organisation conditions.
        {J::BidAdequacy, 4, {"199", "1", "S", "2", "", "1", "0", "0", "관급자재내역(입력불가)"}},
        {J::BidAdequacy, 4, {"199", "1", "G", "4", "", "1", "0", "0", "미확정설계공종(PS)(입력불가)"}},
        {J::BidAdequacy, 4, {"199", "1", "S", "5", "", "1", "0", "0", "제요율적용제외공종"}},
        {J::BidAdequacy, 4, {"199", "1", "S", "0", "A1", "0", "0", "0", "물량내역수정 허용 공종(수량,단가)"}},
        {J::PartnerAdequacy, 4, {"199", "1", "S", "7", "", "1", "0", "0", "PS내역(입력불가)"}},
        {J::PartnerAdequacy, 4, {"199", "7", "S", "0", "", "0", "0", "2", ""}},
    };
    // It starts at 0 so the first case always opens a bid. Later cases reopen only when the
    // edition changes, which is why the cases are grouped by edition.
    int edition = 0;
    for (const TCase& c : cases) {
        const TMemoCase& r = c.Row;
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Job)) + " ed" + std::to_string(c.Edition) + " " +
                     r.Org + " jw" + r.JudgeWay + " " + r.Class + " kind " + r.Kind);
        // Reopening rebuilds the sample bid and sets Global.EditionNo, which the adequacy
        // statement is built from.
        if (c.Edition != edition) Open({.EditionNo = edition = c.Edition});
        Apply(r);
        // Every item is marked subcontracted so it passes the partner filter. Partner cases then
        // return a memo rather than "(missing)", as the partner row count at the end of the file
        // shows.
        Set(Item, "BD_SUBCONT", "1");
        EXPECT_EQ(Result(c.Job, Item, "BD_Memo1"), r.Memo);
    }
}

TEST_F(BillQueryTest, CompactGridRows) {
    Open({.EditionNo = 10, .JudgeWay = 5});
    // The name cell is expected to be plain text without the blanks and tab around it.
    Set(Item, "BD_Name", "  터파기 \t");
    Set(Item, "BD_Memo", "현장 확인");
    // Kind 5 gives a kind memo that the grid puts before the row's own memo, joined with a comma,
    // as column 16 of the expected cells shows.
    Set(Item, "BD_Kind", "5");
    // Rows 1 and 2 get the same unit with quantities 2 and 1, so the group-row checks can show
    // that the unit appears only above quantity 1.
    Set(1, "BD_Unit", "식");
    Set(1, "BD_Qty", "2");
    Set(2, "BD_Unit", "식");
    Set(2, "BD_Qty", "1");
    // Levels 0 and 13 sit just outside 1 to 12, so both rows must show an empty name.
    Set(3, "BD_Level", "0");
    Set(5, "BD_Level", "13");
    // The row must still be kept, which the last check asserts.
    Set(6, "BD_Kind", std::nullopt); // a row without a kind is no sundry line
    const TColumnGrid grid = Grid(TBillJob::Compact);

    // The compact layout at edition 10 is indexed 0 to 20 in the checks below.
    ASSERT_EQ(grid.ColCount(), 21);
    // Part 1: 21 bill rows (its work groups, and a group for each kind apart) and the heads; kind 6
    // left out.
    ASSERT_EQ(grid.RowCount(), 22);
    EXPECT_EQ(grid.Cell(18, 0), "실적공사비");
    EXPECT_EQ(grid.Cell(20, 0), "");
    const int item = RowOf(grid, Item);
    EXPECT_EQ(item, 4);
    // The amounts follow from 125.5 in column 6: 125.5 × 3520 = 441760 and 125.5 × 1840 = 230920.
    // Their sum, 672680, equals 125.5 × 5360. Column 7 reads 0.0 because no change is recorded.
    const std::vector<std::string> cells = {"",
                                            "4",
                                            "",
                                            "터파기",
                                            "토사, 기계",
                                            "M3",
                                            "125.5",
                                            "0.0",
                                            "0",
                                            "3520",
                                            "1840",
                                            "5360",
                                            "0",
                                            "441760",
                                            "230920",
                                            "672680",
                                            "제요율적용제외공종, 현장 확인",
                                            "실적공사비",
                                            "",
                                            "A0101",
                                            "내역"};
    // The column index goes into the failure message because the cells are only told apart by
    // position.
    for (int c = 0; c < 21; ++c)
        EXPECT_EQ(grid.Cell(c, item), cells[static_cast<std::size_t>(c)]) << "column " << c;
    // Group rows: no prices, the unit only above quantity 1, the group memo, 공종 in column 20.
    EXPECT_EQ(grid.Cell(5, 1), "식");
    // Row 2 has quantity 1, so its unit cell is blank.
    EXPECT_EQ(grid.Cell(5, 2), "");
    for (int c = 8; c <= 15; ++c)
        EXPECT_EQ(grid.Cell(c, 1), "0");
    EXPECT_EQ(grid.Cell(16, 1), "공종(입력불가)");
    EXPECT_EQ(grid.Cell(20, 1), "공종");
    // Where the item row shows 125.5, the group row shows nothing.
    EXPECT_EQ(grid.Cell(6, 1), "");
    // Levels outside 1-12 have no name.
    EXPECT_EQ(grid.Cell(3, RowOf(grid, 3)), "");
    EXPECT_EQ(grid.Cell(3, RowOf(grid, 5)), "");
    // The kindless row is kept, unlike rows of kind 6.
    EXPECT_NE(RowOf(grid, 6), -1);
}

TEST_F(BillQueryTest, QuantityChangeIsWrittenWithoutExponent) {
    Open({.JudgeWay = 6});
    // The cases fit change = quantity − original (NULL as 0) + added, written to five decimals.
    // For example, 10 − 0 + 2.123456 = 12.123456 gives 12.12346, and 1.000004 − 1 rounds to 0.0. A
    // tiny 0.00001 must still be written out, not in exponent form.
    struct TCase {
        const char* Qty;
        const char* OriQty;
        std::optional<double> Added;
        const char* Change;
    } cases[] = {
        {"10", "9.5", std::nullopt, "0.5"}, {"10", "10", -0.25, "-0.25"},
        {"10", "10", 0.00001, "0.00001"},   {"10", "10", std::nullopt, "0.0"},
        {"10", "", 2.123456, "12.12346"},   {"1.000004", "1", std::nullopt, "0.0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Change);
        // The added-quantity table is cleared first so a row from an earlier case cannot leak into
        // a case that has none.
        Db().ExecSQL("DELETE FROM BID_DETAILADDQTY");
        if (c.Added) {
            Db().AddParamFloat(":q", *c.Added);
            Db().AddParamInt(":cd", Item);
            Db().ExecSQL(
                "INSERT INTO BID_DETAILADDQTY (BP_Cd, BD_DetailCd, BD_ADDQTY) VALUES ('1', :cd, :q)");
        }
        Set(Item, "BD_Qty", c.Qty);
        // An empty original is stored as NULL, not as empty text, and column 6 is then expected to
        // read 0.
        Set(Item, "BD_ORIQty", *c.OriQty ? std::optional<std::string>(c.OriQty) : std::nullopt);
        const TColumnGrid grid = Grid(TBillJob::Compact);
        EXPECT_EQ(grid.Cell(7, RowOf(grid, Item)), c.Change);
        EXPECT_EQ(grid.Cell(6, RowOf(grid, Item)), *c.OriQty ? c.OriQty : "0");
    }
}

TEST_F(BillQueryTest, AdequacyGridCodesAndKinds) {
    Open({.EditionNo = 1, .JudgeWay = 2, .StdDiv = "1"});
    ASSERT_EQ(Global.PriceBasisLabel, "표준시장단가");
    struct TCase {
        const char* EstimateGJ;
        const char* Review;
        const char* Acode; // nullptr: NULL
        const char* ItemKind;
        const char* DetailKind;
        const char* BuyTax;
        const char* BuyTaxText;
    } cases[] = {
        {"0", "심사제외", "", "2", "주요자재", "1", "대상"},
        {"B", "간접노무비", "", "7", "신기술(특허)적용", "0", " "},
        {"C", "경비등합계", "", "0", "", "", ""},
        {"D", "일반관리비", "A1", "2", "표준시장단가", "1", "대상"},
        {"12", "12", nullptr, "2", "표준시장단가", "1", "대상"},
        {"H", "심사제외", "", "9", "", "1", "대상"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.EstimateGJ);
        Set(Item, "BD_EstimateGJ", c.EstimateGJ);
        Set(Item, "BD_Acode", NullableText(c.Acode));
        Set(Item, "ED_ITEMKIND", c.ItemKind);
        Set(Item, "BD_BuyTax", c.BuyTax);
        const TColumnGrid grid = Grid(TBillJob::BidAdequacy); // layout C, edition 1: 23 columns
        ASSERT_EQ(grid.ColCount(), 23);
        const int r = RowOf(grid, Item);
        EXPECT_EQ(grid.Cell(16, r), c.DetailKind);
        EXPECT_EQ(grid.Cell(17, r), c.Review);
        // A NULL code shows as an empty cell.
        EXPECT_EQ(grid.Cell(18, r), c.Acode ? c.Acode : "");
        EXPECT_EQ(grid.Cell(20, r), c.BuyTaxText);
    }
    // This grid is built after the loop, so the item row holds the last case's columns.
    const TColumnGrid grid = Grid(TBillJob::BidAdequacy);
    EXPECT_EQ(grid.Cell(18, 0), "표준시장단가코드");
    EXPECT_EQ(grid.Cell(0, 1), "_");
    EXPECT_EQ(grid.Cell(2, RowOf(grid, Item)), "1"); // ED_NUM
    EXPECT_EQ(grid.Cell(17, 1), "");                 // group rows have no review group
    EXPECT_EQ(grid.Cell(21, 1), " ");                // nor an insured quantity
    EXPECT_EQ(grid.Cell(22, RowOf(grid, Item)), "철근콘크리트공사업");
}

// The database may hold a part's rows in any order; the bill is in code order, by number.
TEST_F(BillQueryTest, RowsAreInCodeOrderWhateverTheStoredOrder) {
    // Reversing the sample rows makes the stored order the opposite of code order, so the grid can
    // only read 1 to 21 if the query sorts.
    TSampleBid bid = MakeSampleBid({.JudgeWay = 6});
    std::reverse(bid.Rows.begin(), bid.Rows.end());
    // Edition and bid are set by hand because Open would rebuild the bid in its usual order.
    Global.EditionNo = 2;
    OpenBid(bid);
    Form->LoadBidInfo("test");
    for (TBillJob job : {TBillJob::Compact, TBillJob::BidAdequacy}) {
        const TColumnGrid grid = Grid(job);
        ASSERT_EQ(grid.RowCount(), 22);
        for (int r = 1; r < grid.RowCount(); ++r)
            EXPECT_EQ(grid.Cell(1, r), std::to_string(r)) << "row " << r;
    }
}

// The other orders: part codes are texts ("10" before "9"); order numbers are compared as numbers
// ("250" before "1200"), a bill row before an added item of the same number, then by code.
TEST(BillQueryOrder, PartsAsTextsAndOrderNumbersAsNumbers) {
    TSQLiteDatabase db(":memory:");
    // Five literal rows cover the order keys: part codes 9 and 10, order numbers 1200 and 250, one
    // NULL order number, and two added items (QX_NEWITEM 1) beside a bill row of number 250.
    const std::string sql =
        "SELECT 'a' AS ID, '9' AS BP_Cd, 1 AS BD_DetailCd, CAST('1200' AS REAL) AS QX_ORDERNO, 0 AS QX_NEWITEM "
        "UNION ALL SELECT 'b', '10', 5, CAST('250' AS REAL), 1 "
        "UNION ALL SELECT 'c', '10', 2, CAST('250' AS REAL), 0 "
        "UNION ALL SELECT 'd', '9', 3, NULL, 0 "
        "UNION ALL SELECT 'e', '10', 1, CAST('250' AS REAL), 1";
    const struct {
        TBillOrder Order;
        std::string Expected;
    } cases[] = {
        {TBillOrder::DetailCd, "aecdb"},
        {TBillOrder::PartThenDetailCd, "ecbad"},
        {TBillOrder::OrderNo, "dceba"},
    };
    for (const auto& c : cases) {
        TBillRows rows = RunBillQuery(db, sql, "", "", c.Order);
        // Rank gives each fetched row its place in the chosen order, so writing each row's ID
        // letter at that place spells the order, whatever order the table is read in.
        std::string placed(static_cast<std::size_t>(rows.Count()), ' ');
        for (int i = 0; !rows.Table.Eof(); rows.Table.Next(), ++i)
            placed[static_cast<std::size_t>(rows.Rank[static_cast<std::size_t>(i)])] = rows.Table.FieldByName("ID")[0];
        EXPECT_EQ(placed, c.Expected) << static_cast<int>(c.Order);
    }
}

TEST_F(BillQueryTest, RowFiltersOfThePartnerAndItemsOnlyBills) {
    Open({.JudgeWay = 6});
    // The expected counts come from the sample bid itself and skip kind 6 rows as the bills do.
    // Items-only keeps S rows not of kind 1, and the partner bill keeps group rows and
    // subcontracted items.
    int items = 0, itemsNotKind1 = 0, partnerOrGroup = 0;
    const TSampleBid bid = MakeSampleBid({.JudgeWay = 6});
    for (const TSampleRow* r : bid.DetailRows("1")) {
        if (r->Text("BD_Kind") == "6") continue;
        const bool item = r->Text("BD_Class") == "S";
        items += item;
        itemsNotKind1 += item && r->Text("BD_Kind") != "1";
        partnerOrGroup += !item || r->Text("BD_SUBCONT") == "1";
    }
    // This makes sure at least one kind 1 item exists, so the items-only filter really drops a
    // row.
    ASSERT_GT(items, itemsNotKind1);
    TSQLiteTable rows = Query(TBillJob::Compact, true).Table;
    EXPECT_EQ(rows.Count(), itemsNotKind1);
    for (; !rows.Eof(); rows.Next()) {
        EXPECT_EQ(rows.FieldByName("BD_Class"), "S");
        EXPECT_NE(rows.FieldByName("BD_Memo1"), "무대(입력불가)");
    }
    const TColumnGrid partner = Grid(TBillJob::PartnerAdequacy);
    // One is subtracted for the heading row.
    EXPECT_EQ(partner.RowCount() - 1, partnerOrGroup);
    // The count must stay below the bill's rows, so the partner filter really left rows out.
    EXPECT_LT(partnerOrGroup, 16);
}

} // namespace
} // namespace morvane::bills
