// The queries of the survey price workbook and the permitted-quantity list on sample bids whose
// rows each case reshapes: what a group row, an odd level, empty survey prices and a doubled
// added quantity give in the survey grid, and which rows of the whole bid the list takes, in
// which order, whatever order the database holds them in.
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillQueries.h"
#include "jobs/bills/PermitQtyWorkbook.h"
#include "jobs/bills/SurveyPriceWorkbook.h"
#include "tests/app/AppFixture.h"

#include <algorithm>
#include <set>

namespace morvane::bills {
namespace {

TSampleRow& Detail(TSampleBid& bid, const std::string& bpCd, int detailCd) {
    for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
        if (r->Text("BP_Cd") == bpCd && r->Text("BD_DetailCd") == std::to_string(detailCd)) return *r;
    throw std::runtime_error("no row " + std::to_string(detailCd));
}

class ListQueryTest : public TJobFormFixture {};

TEST_F(ListQueryTest, SurveyGridShowsEachBillRowAsTheSheetWillShowIt) {
    // Part 1: groups 1-3 (levels 1-3) over items 4-6, groups 7-9 over items 10 and 11, the groups
    // of the kinds apart (12, 14, 16, 18, 20) each over one item, then the kind "6" lines from 22
    // on.
    TSampleBid bid = MakeSampleBid();
    Detail(bid, "1", 1).Set("BD_Qty", 2.0).Set("BD_Unit", std::string("식"));
    Detail(bid, "1", 2).Set("BD_Qty", 1.0).Set("BD_Unit", std::string("식"));
    Detail(bid, "1", 4).Set("BD_Name", std::string("  터파기 \t")).Set("BD_MsPrice", 1234.5);
    Detail(bid, "1", 13)
        .Set("BD_MsPrice", std::string())
        .Set("BD_LsPrice", std::string())
        .Set("BD_EsPrice", std::string())
        .Set("BD_TsPrice", std::string());
    Detail(bid, "1", 6).Set("BD_Level", std::int64_t{0});
    Detail(bid, "1", 10).Set("BD_Level", std::int64_t{13});
    bid.RemoveTable("BID_DETAILADDQTY");
    for (double q : {1.0, 2.0})
        bid.Add("BID_DETAILADDQTY")
            .Set("BP_Cd", std::string("1"))
            .Set("BD_DetailCd", std::int64_t{15})
            .Set("BD_ADDQTY", q);
    std::reverse(bid.Rows.begin(), bid.Rows.end()); // the database's order is not the bill's
    OpenBid(bid);

    TBillRows rows = RunBillQuery(*Dm.BidDb, SurveyPriceSql(), "1", "");
    TColumnGrid grid;
    FillBillGrid(grid, SurveyPriceGridLayout(), rows, nullptr);

    // Codes 1-21, 15 twice; the kind "6" lines never.
    std::vector<int> codes;
    for (int cd = 1; cd <= 21; ++cd) {
        codes.push_back(cd);
        if (cd == 15) codes.push_back(cd);
    }
    ASSERT_EQ(grid.RowCount(), static_cast<int>(codes.size()) + 1);
    EXPECT_EQ(grid.RowText(0),
              "품명\r\n규격\r\n단위\r\n수량\r\n재료비단가\r\n노무비단가\r\n경비단가\r\n합계단가");
    auto row = [&](int cd) {
        const int r = static_cast<int>(std::find(codes.begin(), codes.end(), cd) - codes.begin()) + 1;
        std::vector<std::string> cells;
        for (int c = 0; c < 8; ++c)
            cells.push_back(grid.Cell(c, r));
        return cells;
    };
    using V = std::vector<std::string>;
    // A group shows its unit only above a quantity of 1, no size or quantity, zero prices.
    EXPECT_EQ(row(1), (V{"토공", "", "식", "", "0", "0", "0", "0"}));
    EXPECT_EQ(row(2), (V{"토공 2단계", "", "", "", "0", "0", "0", "0"}));
    // Items: the name trimmed, the survey prices (not the bid prices).
    const TSampleRow& item = Detail(bid, "1", 4);
    EXPECT_EQ(row(4), (V{"터파기", "토사, 기계", "M3", "125.5", "1234.5", item.Text("BD_LsPrice"),
                         item.Text("BD_EsPrice"), item.Text("BD_TsPrice")}));
    EXPECT_NE(item.Text("BD_LsPrice"), item.Text("BD_LPrice"));
    // Survey prices stored as empty texts read as 0, which the sheet shows as empty cells.
    EXPECT_EQ(row(13), (V{"되메우기 및 다짐", "토사", "M3", "98.25", "0", "0", "0", "0"}));
    EXPECT_EQ(row(6)[0], "");  // level 0
    EXPECT_EQ(row(10)[0], ""); // level 13
    EXPECT_EQ(row(10)[1], Detail(bid, "1", 10).Text("BD_Size"));
    const int twice = static_cast<int>(std::find(codes.begin(), codes.end(), 15) - codes.begin()) + 1;
    EXPECT_EQ(grid.RowText(twice), grid.RowText(twice + 1));
    EXPECT_NE(grid.Cell(0, twice), "");
}

TEST_F(ListQueryTest, PermitListTakesThePermittedItemsOfEveryPartInCodeOrder) {
    TSampleBid bid = MakeSampleBid();
    // Each row named by its part and code, to tell the rows apart in the list.
    for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
        r->Set("BD_OriName", r->Text("BP_Cd") + "/" + r->Text("BD_DetailCd"));
    // A permitted kind "6" line and a permitted group are not listed; an item without a kind is.
    Detail(bid, "1", 23).Set("bd_npermitqty", std::string("0"));
    Detail(bid, "2", 1).Set("bd_npermitqty", std::string("0"));
    Detail(bid, "3", 4).Unset("BD_Kind");
    std::reverse(bid.Rows.begin(), bid.Rows.end()); // the database's order is not the list's
    OpenBid(bid);

    std::vector<std::string> expected;
    for (const char* bpCd : {"1", "2", "3"})
        for (const TSampleRow* r : bid.DetailRows(bpCd))
            if (r->Text("BD_Class") == "S" && r->Text("BD_Kind") != "6" && r->Text("bd_npermitqty") == "0")
                expected.push_back(r->Text("BD_OriName"));
    ASSERT_EQ(Detail(bid, "3", 4).Text("bd_npermitqty"), "0");

    TSQLiteTable rows = Dm.BidDb->GetTable(PermitQtySql());
    const char* const names[] = {"BP_PARTCD", "BD_ORINAME", "BD_ORISIZE", "BD_ORIUNIT", "BD_QTY",
                                 "BD_MPRICE", "BD_LPRICE",  "BD_EPRICE",  "BD_TPRICE"};
    ASSERT_EQ(rows.ColCount(), 9);
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(rows.ColumnName(c), names[c]);
    std::vector<std::string> listed;
    for (; !rows.Eof(); rows.Next()) {
        const std::string name = rows.FieldAsString(1);
        listed.push_back(name);
        EXPECT_EQ(rows.FieldAsString(0), "0" + name.substr(0, 1)) << name; // the part's BP_PartCd
    }
    EXPECT_EQ(listed, expected);
    std::set<char> parts;
    for (const std::string& name : listed)
        parts.insert(name[0]);
    EXPECT_EQ(parts.size(), 3u);
}

} // namespace
} // namespace morvane::bills
