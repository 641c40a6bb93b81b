// The bill-of-quantities statements: the item and change queries on small hand-made bills, the
// memo joins, and jobs 75, 6, 87, 44 and 141 run through a recording front end (form choice,
// review marks, layout by bid kind, the two printed lines of a change row, empty parts and parts
// without a Bid_Part row).
#include "reports/bid/BidDetailStatement.h"
#include "reports/bid/StatementQueries.h"
#include "tests/app/AppFixture.h"
#include "tests/report/FakeFrontEnd.h"
#include "tests/report/ReportTestSupport.h"

#include <algorithm>
#include <map>

namespace {

using TRow = std::map<std::string, std::string>;

// A bid with two parts and no bill rows of its own: the tests add exactly the rows they need.
TSampleBid EmptyBid(TSampleBidOptions o = {}) {
    o.Parts = {{"토목공사", 1}, {"건축공사", 1}};
    o.SundryRows = false;
    TSampleBid bid = MakeSampleBid(o);
    for (const char* table : {"Bid_Detail", "BID_DETAILADDQTY", "BID_DETAILADD", "BID_DETAIL_DEL"})
        bid.RemoveTable(table);
    return bid;
}

// A bill row of part `bp`: an item ("S") unless the class says otherwise, unchanged, level 2.
TSampleRow& AddRow(TSampleBid& bid, const std::string& bp, std::int64_t code, const std::string& cls = "S",
                   const std::string& table = "Bid_Detail") {
    return bid.Add(table)
        .Set("BP_Cd", bp)
        .Set("BD_DetailCd", code)
        .Set("BD_Class", cls)
        .Set("BD_Level", std::int64_t{2})
        .Set("BD_Kind", std::string("0"))
        .Set("BD_Name", "공종" + std::to_string(code))
        .Set("BD_OriName", "공종" + std::to_string(code))
        .Set("BD_QTYMODIFIED", std::string("0"))
        .Set("BD_ITEMMODIFIED", std::string("0"))
        .Set("ED_NUM", std::to_string(code));
}

void SetPrices(TSampleRow& r, double qty, double m, double l, double e) {
    r.Set("BD_Qty", qty).Set("BD_ORIQty", qty).Set("BD_MPrice", m).Set("BD_LPrice", l).Set("BD_EPrice", e);
    r.Set("BD_TPrice", m + l + e).Set("BD_MCost", qty * m).Set("BD_LCost", qty * l).Set("BD_ECost", qty * e);
    r.Set("BD_TCost", qty * (m + l + e))
        .Set("BD_Unit", std::string("M3"))
        .Set("BD_Size", std::string("규격"));
    r.Set("BD_OriUnit", std::string("M3")).Set("BD_OriSize", std::string("규격"));
}

void AddQty(TSampleBid& bid, const std::string& bp, std::int64_t code, double qty) {
    bid.Add("BID_DETAILADDQTY").Set("BP_Cd", bp).Set("BD_DetailCd", code).Set("BD_ADDQTY", qty);
}

class StatementTest : public TJobFormFixture {
protected:
    TFakeFrontEnd FrontEnd;

    void SetUp() override {
        TJobFormFixture::SetUp();
        RpSetDefaultMeasurer(FixedMeasurer());
    }
    void Open(const TSampleBid& bid, const std::string& orderOrgId = "") {
        OpenBid(bid);
        if (!orderOrgId.empty()) {
            Dm.BidDb->AddParamText(":ORG", orderOrgId);
            Dm.BidDb->ExecSQL("UPDATE Bid_Info SET BI_ORDERORGID = :ORG");
        }
        Global.EditionNo = bid.Options.EditionNo;
        Form->LoadBidInfo("테스트");
    }
    // Every row of a query for part `bp`, each column by its name.
    std::vector<TRow> Query(const std::string& sql, const std::string& bp = "1") {
        Dm.BidDb->AddParamText(":BP_CD", bp);
        TSQLiteTable t = Dm.BidDb->GetTable(sql);
        std::vector<TRow> rows;
        for (; !t.Eof(); t.Next()) {
            TRow& row = rows.emplace_back();
            for (int c = 0; c < t.ColCount(); ++c)
                row[t.ColumnName(c)] = t.FieldAsString(c);
        }
        return rows;
    }
    // Runs a job for part `bp`; returns what its preview showed (nothing when it showed none).
    std::vector<TPreviewSeen> Run(int job, const std::string& bp = "1") {
        FrontEnd.Previews.clear();
        Form->sParam2 = bp;
        Form->JobNo = job;
        Form->RunJob(job);
        EXPECT_EQ(Form->ResultCode, 0);
        return FrontEnd.Previews;
    }
    std::string RunForm(int job) {
        const auto seen = Run(job);
        return seen.size() == 1 ? seen[0].ReportClass : "(no preview)";
    }
};

const TRow& ByCode(const std::vector<TRow>& rows, const std::string& code, const std::string& section2 = "") {
    for (const TRow& r : rows)
        if (r.at("BD_DETAILCD") == code && (section2.empty() || r.at("SECTION2") == section2)) return r;
    throw std::runtime_error("no row " + code);
}

int Count(const std::vector<std::string>& runs, const std::string& text) {
    return static_cast<int>(std::count(runs.begin(), runs.end(), text));
}

// ---- the queries ----

TEST_F(StatementTest, ItemQueryIndentsNamesAndBlanksHeadings) {
    TSampleBid bid = EmptyBid();
    const std::int64_t levels[] = {0, 1, 2, 11, 12, 13};
    for (std::size_t i = 0; i < std::size(levels); ++i)
        AddRow(bid, "1", static_cast<std::int64_t>(i + 1)).Set("BD_Level", levels[i]);
    SetPrices(AddRow(bid, "1", 20, "G"), 1, 10, 20, 30);
    SetPrices(AddRow(bid, "1", 21, "G"), 3, 10, 20, 30);
    AddRow(bid, "1", 22).Set("BD_Kind", std::string("6"));
    const char* reviews[][2] = {{"0", "심사제외"},   {"FALSE", "심사제외"}, {"B", "간접노무비"},
                                {"C", "경비등합계"}, {"D", "일반관리비"},   {"7", "7"}};
    for (std::size_t i = 0; i < std::size(reviews); ++i)
        AddRow(bid, "1", static_cast<std::int64_t>(30 + i)).Set("BD_EstimateGJ", std::string(reviews[i][0]));
    Open(bid);
    const auto rows = Query(BidDetailItemSql(TStatementTexts::Basic, false));
    ASSERT_EQ(rows.size(), 14u); // the kind "6" row is left out
    const char* names[] = {
        "", " 공종2", "   공종3", "                     공종4", "                      공종5", ""};
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(rows[i].at("qx_Name"), names[i]) << "level " << levels[i];
    // A heading shows its quantity and unit only above 1, and never prices or amounts.
    EXPECT_EQ(rows[6].at("qx_Qty") + "|" + rows[6].at("qx_Unit") + "|" + rows[6].at("qx_TCost"), "||");
    EXPECT_EQ(rows[7].at("qx_Qty") + "|" + rows[7].at("qx_Unit") + "|" + rows[7].at("qx_MPrice"), "3|M3|");
    EXPECT_EQ(rows[7].at("qx_EstimateGJ"), "");
    for (std::size_t i = 0; i < std::size(reviews); ++i)
        EXPECT_EQ(rows[8 + i].at("qx_EstimateGJ"), reviews[i][1]) << reviews[i][0];
}

// The kind text of the item query, by wording, ordering organisation and kind.
TEST_F(StatementTest, ItemQueryKindTexts) {
    TSampleBid bid = EmptyBid();
    for (int kind = 1; kind <= 18; ++kind)
        AddRow(bid, "1", kind).Set("BD_Kind", std::to_string(kind));
    // Job 75 prints the list's names as stored; a kind without a "KIND" row prints nothing.
    for (TSampleRow* c : bid.RowsOf("BID_COMCODE")) {
        if (c->Text("BC_CODE") == "1") c->Set("BC_NAME1", std::string("무대(직접)"));
        if (c->Text("BC_CODE") == "3") c->Set("BC_CODEGUBUN", std::string("OTHER"));
    }
    const struct {
        TStatementTexts Texts;
        const char* Org;
        int Kind;
        const char* Text;
    } cases[] = {
        {TStatementTexts::Basic, "102", 1, "무대(직접)"},
        {TStatementTexts::Basic, "102", 2, "관급자재내역"},
        {TStatementTexts::Basic, "102", 3, ""},
        {TStatementTexts::Basic, "102", 9, ""},
        {TStatementTexts::Org101, "101", 5, "제비율적용제외공종"},
        {TStatementTexts::Partner, "102", 7, "PS내역"},
        {TStatementTexts::Partner, "102", 9, ""},
        {TStatementTexts::Full, "102", 2, "관급자재내역"},
        {TStatementTexts::Full, "113", 2, "사급자재내역"},
        {TStatementTexts::Full, "114", 3, "사급자재공종"},
        {TStatementTexts::Full, "114", 2, "사급자재내역"},
        {TStatementTexts::Full, "110", 8, "TAB"},
        {TStatementTexts::Full, "113", 8, ""},
        {TStatementTexts::Full, "110", 9, "설치-완제품비"},
        {TStatementTexts::Full, "113", 9, "건설공사안전관리비I"},
        {TStatementTexts::Full, "102", 9, "안전관리비"},
        {TStatementTexts::Full, "110", 10, "임목폐기물"},
        {TStatementTexts::Full, "102", 10, "TAB"},
        {TStatementTexts::Full, "102", 11, "안전관리비"},
        {TStatementTexts::Full, "113", 12, "건설공사안전관리비II"},
        {TStatementTexts::Full, "102", 12, ""},
        {TStatementTexts::Full, "113", 13, "TAB용역비"},
        {TStatementTexts::Full, "102", 17, "품질관리비"},
        {TStatementTexts::Full, "102", 18, ""},
    };
    Open(bid);
    for (const auto& c : cases) {
        Dm.BidDb->AddParamText(":ORG", c.Org);
        Dm.BidDb->ExecSQL("UPDATE Bid_Info SET BI_ORDERORGID = :ORG");
        const auto rows = Query(BidDetailItemSql(c.Texts, false));
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const TRow& r) {
            return r.at("BD_DetailCd") == std::to_string(c.Kind);
        });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->at("qx_Memo1"), c.Text)
            << static_cast<int>(c.Texts) << " " << c.Org << " kind " << c.Kind;
    }
}

// The original and change lines of a lowered, a raised, an unchanged and a deleted row, and the
// new items of the first part.
TEST_F(StatementTest, ChangeQueryLinesAndMemos) {
    TSampleBid bid = EmptyBid();
    AddRow(bid, "1", 10, "G").Set("BD_Level", std::int64_t{3});
    TSampleRow& lowered = AddRow(bid, "1", 20);
    SetPrices(lowered, 7, 100, 200, 0);
    lowered.Set("BD_ORIQty", 10.0)
        .Set("BD_QTYMODIFIED", std::string("1"))
        .Set("ED_ITEMKIND", std::string("2"));
    TSampleRow& raised = AddRow(bid, "1", 30);
    SetPrices(raised, 5, 1000, 0, 0);
    raised.Set("BD_QTYMODIFIED", std::string("1")).Set("BD_Kind", std::string("1"));
    AddQty(bid, "1", 30, 2.5);
    // Kind 3 has no "KIND" row, the memo is NULL and no added-quantity row: the change text stays.
    TSampleRow& unchanged = AddRow(bid, "1", 40);
    SetPrices(unchanged, 2, 10, 20, 30);
    unchanged.Set("BD_Kind", std::string("3"))
        .Set("BD_Memo", std::monostate{})
        .Set("BD_EstimateGJ", std::string("A"));
    TSampleRow& tiny = AddRow(bid, "1", 50);
    SetPrices(tiny, 20, 0.5, 0, 0);
    tiny.Set("BD_QTYMODIFIED", std::string("1"));
    AddQty(bid, "1", 50, 0.0001);
    TSampleRow& renamed = AddRow(bid, "1", 60);
    SetPrices(renamed, 1, 1, 1, 1);
    renamed.Set("BD_ITEMMODIFIED", std::string("1")).Set("BD_OriName", std::string("옛이름"));
    renamed.Set("BD_Memo", std::string("현장 메모")).Set("BD_EstimateGJ", std::string("12"));
    AddRow(bid, "1", 20, "S", "BID_DETAIL_DEL").Set("BD_Memo", std::string("철거")).Set("BD_ORIQty", 4.0);
    for (TSampleRow* c : bid.RowsOf("BID_COMCODE"))
        if (c->Text("BC_CODE") == "3") c->Set("BC_CODEGUBUN", std::string("OTHER"));
    Open(bid);
    const auto rows = Query(BidDetailChangeSql({}));

    const TRow& g = ByCode(rows, "10");
    EXPECT_EQ(g.at("BD_ORINAME"), "  공종10");
    EXPECT_EQ(g.at("SECTION2") + g.at("BD_MEMO") + g.at("BD_ORIQTY") + g.at("BD_ESTIMATEGJ"), "");

    const TRow& low = ByCode(rows, "20", "변경(감)");
    EXPECT_EQ(low.at("SECTION1"), "원설계");
    EXPECT_EQ(low.at("BD_ORIQTY"), "10");
    EXPECT_EQ(low.at("BD_ORIMPRICE") + low.at("BD_ORITCOST"), "");
    EXPECT_EQ(low.at("BD_QTY"), "7");
    EXPECT_EQ(low.at("BD_MPRICE") + "|" + low.at("BD_LCOST") + "|" + low.at("BD_TCOST"), "100|1400|2100");
    EXPECT_EQ(low.at("BD_MEMO"), ", 물량감소(-3.0), 주요자재");

    const TRow& up = ByCode(rows, "30");
    EXPECT_EQ(up.at("SECTION2"), "변경(증)");
    EXPECT_EQ(up.at("BD_QTY"), "7.5");
    EXPECT_EQ(up.at("BD_MCOST"), "7500"); // 5,000 stored + 2,500
    EXPECT_EQ(up.at("BD_TCOST"), "7500");
    EXPECT_EQ(up.at("BD_MEMO"), ", 물량증가(2.5), 무대");

    const TRow& same = ByCode(rows, "40");
    EXPECT_EQ(same.at("SECTION2"), "변경");
    EXPECT_EQ(same.at("BD_ORIQTY") + "|" + same.at("BD_ORIEPRICE") + "|" + same.at("BD_ORITCOST"),
              "2|30|120");
    EXPECT_EQ(same.at("BD_QTY") + same.at("BD_MPRICE") + same.at("BD_TCOST"), "");
    EXPECT_EQ(same.at("BD_MEMO"), ", 변경사항없음");
    EXPECT_EQ(same.at("BD_MEMO2"), "");
    EXPECT_EQ(same.at("BD_ESTIMATEGJ"), "심사제외");

    // 0.5 x 0.0001 adds nothing (its text "5.0e-05" must not be read as 5).
    EXPECT_EQ(ByCode(rows, "50").at("BD_MCOST"), "10");

    const TRow& ren = ByCode(rows, "60");
    EXPECT_EQ(ren.at("SECTION2"), "변경");
    EXPECT_EQ(ren.at("BD_ORINAME") + "|" + ren.at("BD_NAME"), "옛이름| 공종60");
    EXPECT_EQ(ren.at("BD_SIZE"), ""); // unchanged size
    EXPECT_EQ(ren.at("BD_MEMO") + ren.at("BD_MEMO2"), ", 세부공종변경, 현장 메모");
    EXPECT_EQ(ren.at("BD_ESTIMATEGJ"), "12");

    const TRow& del = ByCode(rows, "20", "변경(삭제)");
    EXPECT_EQ(del.at("BD_ORIQTY"), "4");
    EXPECT_EQ(del.at("BD_MEMO"), ", 세부공종삭제, 철거");
    EXPECT_EQ(del.at("BD_NAME") + del.at("BD_QTY") + del.at("BD_TCOST") + del.at("BD_MEMO2"), "");
}

// One order: item codes, a current row before a deleted row of the same code, the new-items
// heading before the new items (even one of code 0), new items for the first part only; job
// 87: current rows, then deleted rows; job 141: no deleted rows; partner rows and headings.
TEST_F(StatementTest, ChangeQueryRowsAndTheirOrder) {
    TSampleBid bid = EmptyBid();
    AddRow(bid, "1", 10, "G");
    AddRow(bid, "1", 30).Set("BD_SUBCONT", std::string("1"));
    AddRow(bid, "1", 20);
    AddRow(bid, "1", 40).Set("BD_Kind", std::string("6"));
    AddRow(bid, "1", 30, "S", "BID_DETAIL_DEL");
    AddRow(bid, "1", 5, "S", "BID_DETAIL_DEL").Set("BD_SUBCONT", std::string("1"));
    AddRow(bid, "1", 15, "G", "BID_DETAIL_DEL");
    AddRow(bid, "2", 7);
    for (std::int64_t code : {1, 0})
        bid.Add("BID_DETAILADD")
            .Set("BP_Cd", std::string("1"))
            .Set("BDA_DETAILCD", code)
            .Set("BDA_NAME", "새 공종" + std::to_string(code))
            .Set("BDA_ESTMATEGJ", std::string("3"));
    Open(bid);
    auto order = [&](const TChangeQueryOptions& o, const std::string& bp = "1") {
        std::string out;
        for (const TRow& r : Query(BidDetailChangeSql(o), bp))
            out += (out.empty() ? "" : " ") + r.at("BD_DETAILCD") +
                   (r.at("SECTION2") == "변경(삭제)" ? "d" : "");
        return out;
    };
    EXPECT_EQ(order({}), "5d 10 15d 20 30 30d 9000000 9000000 9000001");
    const auto rows = Query(BidDetailChangeSql({}));
    EXPECT_EQ(rows[6].at("BD_ORINAME"), "새로운 공종별 목적물 물량(세부공종)");
    EXPECT_EQ(rows[6].at("SECTION2") + rows[6].at("BD_NAME"), "");
    EXPECT_EQ(rows[7].at("SECTION2") + "|" + rows[7].at("BD_NAME") + "|" + rows[7].at("BD_ESTIMATEGJ"),
              "신규| 새 공종0|3");
    EXPECT_EQ(order({}, "2"), "7");
    EXPECT_EQ(order({.Texts = TStatementTexts::Partner,
                     .PartnerRows = true,
                     .NewItems = false,
                     .CurrentRowsFirst = true}),
              "10 30 5d 15d");
    EXPECT_EQ(order({.Texts = TStatementTexts::Partner,
                     .PartnerRows = true,
                     .DeletedRows = false,
                     .NewItems = false}),
              "10 30");
    // Without any BID_DETAILADD row there is no heading either.
    Dm.BidDb->ExecSQL("DELETE FROM BID_DETAILADD");
    EXPECT_EQ(order({}), "5d 10 15d 20 30 30d");
}

// Job 44 marks an increase without added quantity, lists more item kinds and kinds, and treats
// every deleted row as an item.
TEST_F(StatementTest, ChangeQueryOfJob44) {
    TSampleBid bid = EmptyBid();
    TSampleRow& up = AddRow(bid, "1", 10);
    SetPrices(up, 12, 1, 1, 1);
    up.Set("BD_ORIQty", 10.0).Set("BD_QTYMODIFIED", std::string("1"));
    up.Set("ED_ITEMKIND", std::string("5")).Set("BD_Kind", std::string("11"));
    TSampleRow& added = AddRow(bid, "1", 20);
    SetPrices(added, 5, 1, 1, 1);
    added.Set("BD_QTYMODIFIED", std::string("1"));
    AddQty(bid, "1", 20, 1.5);
    AddRow(bid, "1", 30, "G", "BID_DETAIL_DEL");
    Open(bid);
    const auto full = Query(BidDetailChangeSql({.Texts = TStatementTexts::Full}));
    EXPECT_EQ(ByCode(full, "10").at("SECTION2"), "변경(증)");
    EXPECT_EQ(ByCode(full, "10").at("BD_MEMO"), ", 물량증가(2.0), 품질시험비, 안전관리비");
    EXPECT_EQ(ByCode(full, "20").at("SECTION2"), "변경");
    EXPECT_EQ(ByCode(full, "20").at("BD_MEMO"), "");
    EXPECT_EQ(ByCode(full, "30").at("BD_CLASS"), "S");

    const auto basic = Query(BidDetailChangeSql({.Texts = TStatementTexts::Basic}));
    EXPECT_EQ(ByCode(basic, "10").at("SECTION2"), "변경(감)"); // no added quantity
    EXPECT_EQ(ByCode(basic, "10").at("BD_MEMO"), "");
    EXPECT_EQ(ByCode(basic, "20").at("BD_MEMO"), ", 물량증가(1.5)");
    EXPECT_EQ(ByCode(basic, "30").at("BD_CLASS"), "G");
}

TEST(StatementMemo, Joins) {
    const struct {
        const char *Memo, *Memo2, *Joined;
    } change[] = {{", 변경사항없음, 주요자재", ", 현장", "변경사항없음, 주요자재, 현장"},
                  {"", ", 현장", "현장"},
                  {"", "", ""},
                  {"메모", ", 현장", "메모, 현장"},
                  {",x", ", y", ",xy"}};
    for (const auto& c : change)
        EXPECT_EQ(TBidDetailStatement::JoinChangeMemo(c.Memo, c.Memo2), c.Joined) << c.Memo << c.Memo2;
    EXPECT_EQ(TBidDetailStatement::JoinItemMemo("", "현장"), "현장");
    EXPECT_EQ(TBidDetailStatement::JoinItemMemo("무대", ""), "무대");
    EXPECT_EQ(TBidDetailStatement::JoinItemMemo("무대", "현장"), "무대, 현장");
}

// ---- the jobs ----

TEST_F(StatementTest, ReportChoice) {
    const struct {
        int Job, JudgeWay;
        const char* BidKind;
        const char* Org; // "" : the edition's own
        int Edition;
        const char* Type;
        const char* Form;
    } cases[] = {
        {75, 1, "0", "", 5, "", "Trpt_BidDetailLME2_General"},
        {75, 1, "1", "", 5, "", "Trpt_BidDetailLME2_A1or1"},
        {75, 2, "A0", "", 5, "", "Trpt_BidDetailLME2_General"},
        {75, 3, "1", "", 5, "", "Trpt_BidDetailLME2"},
        {6, 5, "1", "101", 5, "", "Trpt_BidDetailLME2_ORIA1or1"},
        {6, 5, "0", "101", 5, "", "Trpt_BidDetailLME2_General"},
        {6, 1, "1", "101", 5, "", "Trpt_BidDetailLME2_A1or1"},
        {6, 5, "1", "105", 5, "", "Trpt_BidDetailLME2"},
        {6, 7, "1", "101", 5, "", "Trpt_BidDetailLME2VLNORI"},
        {6, 7, "1", "105", 5, "", "Trpt_BidDetailLME2"},
        {87, 6, "1", "", 5, "", "Trpt_BidDetailLME2_A1or1"},
        {87, 6, "A0", "", 5, "", "Trpt_BidDetailLME2_General"},
        {87, 3, "1", "", 5, "", "Trpt_BidDetailLME2"},
        {44, 7, "1", "", 14, "1", "Trpt_BidDetailLME2_ORV"},
        {44, 7, "1", "", 14, "0", "Trpt_BidDetailLME2_A2orori2"},
        {44, 7, "0", "", 14, "1", "Trpt_BidDetailLME2_General"},
        {44, 2, "1", "", 14, "1", "Trpt_BidDetailLME2_A1or1"},
        {44, 3, "1", "", 14, "1", "Trpt_BidDetailLME_ORVORI"},
        {44, 3, "1", "", 16, "0", "Trpt_BidDetailLMETBGRTXORI"},
        {44, 3, "1", "", 2, "", "Trpt_BidDetailLMETBGRTXORI"},
        {44, 3, "1", "", 11, "", "Trpt_BidDetailLME2"},
        {44, 6, "1", "", 17, "", "Trpt_BidDetailLME2"},
        {44, 1, "A0", "", 11, "", "Trpt_BidDetailLME2_General"},
        {141, 6, "1", "", 5, "", "Trpt_BidDetailLME2_ORIA1or1"},
        {141, 8, "0", "", 5, "", "Trpt_BidDetailLME2_General"},
        {141, 3, "1", "", 5, "", "Trpt_BidDetailLME2VLNORI"},
    };
    TSampleBid bid = EmptyBid();
    AddRow(bid, "1", 10).Set("BD_SUBCONT", std::string("1"));
    OpenBid(bid);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Job) + " way " + std::to_string(c.JudgeWay) + " kind " + c.BidKind +
                     " edition " + std::to_string(c.Edition) + " type " + c.Type + " org " + c.Org);
        TSQLiteDatabase& db = *Dm.BidDb;
        db.AddParamText(":KIND", c.BidKind);
        db.AddParamText(":WAY", std::to_string(c.JudgeWay));
        db.AddParamText(":TYPE", c.Type);
        db.AddParamText(":ORG", *c.Org ? c.Org : (c.Edition < 10 ? "10" : "1") + std::to_string(c.Edition));
        db.ExecSQL("UPDATE Bid_Info SET BI_BidKind = :KIND, BI_JudgeWay = :WAY, BI_JUDGEWAYTYPE = :TYPE, "
                   "BI_ORDERORGID = :ORG");
        Global.EditionNo = c.Edition;
        Form->LoadBidInfo("테스트");
        EXPECT_EQ(RunForm(c.Job), c.Form);
    }
}

// Jobs 87 and 141 print partner rows and headings only; job 141 under judge way 3 no deleted
// rows; job 87 its deleted partner rows after the current ones.
TEST_F(StatementTest, PartnerJobsPrintPartnerRowsOnly) {
    TSampleBid bid = EmptyBid({.JudgeWay = 3});
    AddRow(bid, "1", 10, "G").Set("BD_Name", std::string("토공"));
    AddRow(bid, "1", 20).Set("BD_SUBCONT", std::string("1")).Set("BD_Name", std::string("협력공종"));
    AddRow(bid, "1", 30).Set("BD_Name", std::string("직영공종"));
    AddRow(bid, "1", 15, "S", "BID_DETAIL_DEL")
        .Set("BD_SUBCONT", std::string("1"))
        .Set("BD_Name", std::string("삭제협력"));
    AddRow(bid, "1", 16, "S", "BID_DETAIL_DEL").Set("BD_Name", std::string("삭제직영"));
    Open(bid);
    auto names = [](const TPreviewSeen& seen) {
        std::string all;
        for (std::string run : seen.PageRuns.at(0)) {
            run.erase(0, run.find_first_not_of(' '));
            if (run == "토공" || run == "협력공종" || run == "직영공종" || run == "삭제협력" ||
                run == "삭제직영")
                all += run + ";";
        }
        return all;
    };
    const auto job87 = Run(87);
    ASSERT_EQ(job87.size(), 1u);
    EXPECT_EQ(names(job87[0]), "토공;협력공종;삭제협력;") << job87[0].PageTexts[0];
    const auto job141 = Run(141);
    ASSERT_EQ(job141.size(), 1u);
    EXPECT_EQ(names(job141[0]), "토공;협력공종;");
}

// Review marks of the change form: none for organisation "101" under judge way 6, marks under
// judge way 3 (and for other organisations).
TEST_F(StatementTest, ReviewMarksOfTheChangeForm) {
    const struct {
        int JudgeWay;
        const char* Org;
        bool Marks;
    } cases[] = {{6, "101", false}, {3, "101", true}, {6, "105", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.JudgeWay) + " " + c.Org);
        TSampleBid bid = EmptyBid({.JudgeWay = c.JudgeWay});
        AddRow(bid, "1", 10).Set("BD_EstimateGJ", std::string("0"));
        AddRow(bid, "1", 20).Set("BD_EstimateGJ", std::string("7"));
        Open(bid, c.Org);
        const auto seen = Run(75);
        ASSERT_EQ(seen.size(), 1u);
        ASSERT_EQ(seen[0].ReportClass, "Trpt_BidDetailLME2");
        const auto& runs = seen[0].PageRuns.at(0);
        EXPECT_EQ(Count(runs, "심사"), c.Marks ? 2 : 1); // the column caption, then the mark
        EXPECT_EQ(Count(runs, "제외"), c.Marks ? 1 : 0);
        EXPECT_EQ(Count(runs, "7"), c.Marks ? 1 : 0);
    }
}

// The item form with a review column: marks for bid kind "A1"; bid kind "2" hides the column and
// widens the memo into its place.
TEST_F(StatementTest, ReviewColumnOfTheItemFormByBidKind) {
    for (const char* kind : {"A1", "1", "2"}) {
        SCOPED_TRACE(kind);
        TSampleBid bid = EmptyBid({.BidKind = kind, .JudgeWay = 1});
        AddRow(bid, "1", 10).Set("BD_EstimateGJ", std::string("0"));
        AddRow(bid, "1", 20).Set("BD_EstimateGJ", std::string("4"));
        Open(bid);
        TSQLiteTable rows, names;
        Dm.BidDb->AddParamText(":BP_CD", "1");
        rows = Dm.BidDb->GetTable(BidDetailItemSql(TStatementTexts::Basic, false));
        Dm.BidDb->AddParamText(":BP_CD", "1");
        names = Dm.BidDb->GetTable(PartNameSql());
        auto report = CreateBidDetailStatement("Trpt_BidDetailLME2_A1or1", *Form, rows, names);
        ASSERT_TRUE(report);
        report->Generate();
        const TRpPage& page = report->Printer().Document().Page(1);
        const bool shown = std::string(kind) != "2";
        EXPECT_EQ(CountText(page, "심사"), shown ? 2 : 0);
        EXPECT_EQ(CountText(page, "제외"), shown ? 1 : 0);
        EXPECT_EQ(CountText(page, "4"), shown ? 1 : 0);
        EXPECT_EQ(CountText(page, "공종"), shown ? 1 : 0);
        EXPECT_EQ(report->ColumnHeaderBand1.FindControl("RpShape22")->Visible, shown);
        EXPECT_EQ(report->DetailBand1.FindControl("RpShape18")->Visible, shown);
        // The memo starts at the review column's left edge (1238) or after it (1296).
        EXPECT_DOUBLE_EQ(report->lbl_Memo.Left, shown ? 1299 : 1241);
        EXPECT_DOUBLE_EQ(report->MemoCaption.Left, shown ? 1324.5 : 1296);
    }
}

// Job 75, judge way 3: the lowered row prints "원설계" with its original quantity and no
// prices, then "변경(감)" with the new quantity, prices and amounts, on the line below.
TEST_F(StatementTest, ChangeRowPrintsTwoLines) {
    TSampleBid bid = EmptyBid({.EditionNo = 5, .JudgeWay = 3, .StdDiv = "1"});
    TSampleRow& r = AddRow(bid, "1", 10);
    SetPrices(r, 7, 1230, 5, 0);
    r.Set("BD_ORIQty", 10.0).Set("BD_QTYMODIFIED", std::string("1")).Set("BD_Acode", std::string("A77"));
    Open(bid);
    std::map<std::string, double> y;
    FrontEnd.WhilePreviewOpen = [&](TRpPrinter& printer) {
        for (const TRpTextOp* t : TextOps(printer.Document().Page(1)))
            y[t->Text] = t->Y;
    };
    const auto seen = Run(75);
    ASSERT_EQ(seen.size(), 1u);
    for (const char* text :
         {"원설계", "10", "변경(감)", "7", "1,230", "8,610", "물량감소(-3.0)", "표준시장단가", "A77"})
        ASSERT_TRUE(y.count(text)) << text << "\n" << seen[0].PageTexts[0];
    EXPECT_NEAR(y["원설계"], y["10"], 1);
    EXPECT_GT(y["변경(감)"], y["원설계"] + 10);
    EXPECT_NEAR(y["변경(감)"], y["7"], 1);
    EXPECT_GT(y["1,230"], y["원설계"] + 10); // the prices are on the change line only
    EXPECT_EQ(Count(seen[0].PageRuns[0], "1,230"), 1);
    EXPECT_GT(y["8,610"], y["1,230"]); // the amount under the unit price
    for (const std::string& run : seen[0].PageRuns[0])
        EXPECT_FALSE(run.starts_with(",")) << run;
}

// Job 75, judge way 3: a design name with hardly a blank whose changed line is empty takes the
// room of both lines at its size, and the dotted division is left out across its column; one
// whose changed line has a name keeps to its own line, smaller, above an unbroken division.
TEST_F(StatementTest, ADesignNameUsesTheRoomOfAnEmptyChangedLine) {
    const std::string unchanged = "강관비계설치및해체(쌍줄비계,H=31m이상,안전난간·발끝막이판·추락방호망포함,자재할증3%)";
    const std::string renamed = "흄관부설및접합(소켓이음,고무링포함)D=800mm관로부설및되메우기(기초포함)";
    TSampleBid bid = EmptyBid({.EditionNo = 5, .JudgeWay = 3, .StdDiv = "1"});
    SetPrices(AddRow(bid, "1", 10).Set("BD_Name", unchanged).Set("BD_OriName", unchanged), 7, 1230, 5, 0);
    SetPrices(AddRow(bid, "1", 20)
                  .Set("BD_Name", std::string("새 공종"))
                  .Set("BD_OriName", renamed)
                  .Set("BD_ITEMMODIFIED", std::string("1")),
              7, 1230, 5, 0);
    Open(bid);
    struct TLine {
        std::string Text; // without the indent
        double X, Right, Y, Size;
    };
    std::vector<TLine> texts;
    std::vector<TRpLineOp> dotted;
    std::vector<std::string> findings;
    FrontEnd.WhilePreviewOpen = [&](TRpPrinter& printer) {
        const TRpDocument& doc = printer.Document();
        findings = doc.LayoutFindingTexts();
        for (const TRpTextOp* t : TextOps(doc.Page(1)))
            texts.push_back({t->Text.substr(std::min(t->Text.find_first_not_of(' '), t->Text.size())), t->X,
                             t->X + t->Width, t->Y, doc.Font(t->Font).Size});
        for (const TRpLineOp* l : OpsOf<TRpLineOp>(doc.Page(1)))
            if (l->Pen.Style == TRpPenStyle::Dot) dotted.push_back(*l);
    };
    ASSERT_EQ(Run(75).size(), 1u);
    EXPECT_EQ(findings, std::vector<std::string>{});
    // The lines of a name, in order.
    const auto linesOf = [&](const std::string& name) {
        std::vector<TLine> lines;
        for (const TLine& t : texts)
            if (t.Text.size() > 3 && name.find(t.Text) != std::string::npos) lines.push_back(t);
        return lines;
    };
    // One division under each row: the first in two pieces, left and right of the name's column.
    ASSERT_EQ(dotted.size(), 3u);
    EXPECT_DOUBLE_EQ(dotted[0].Y1, dotted[1].Y1);
    const double first = dotted[0].Y1, second = dotted[2].Y1;
    const std::vector<TLine> wide = linesOf(unchanged);
    ASSERT_GE(wide.size(), 3u);
    std::string printed;
    for (const TLine& t : wide) {
        printed += t.Text;
        EXPECT_EQ(t.Size, 7.5) << t.Text;
        EXPECT_GT(t.X, dotted[0].X2);
        EXPECT_LT(t.Right, dotted[1].X1);
    }
    EXPECT_EQ(printed, unchanged);
    EXPECT_GT(wide.back().Y, first);
    const std::vector<TLine> kept = linesOf(renamed);
    ASSERT_FALSE(kept.empty());
    for (const TLine& t : kept) {
        EXPECT_LT(t.Size, 7.5) << t.Text;
        EXPECT_LT(t.Y, second) << t.Text;
    }
    EXPECT_LT(dotted[2].X1, kept.front().X);
    EXPECT_GT(dotted[2].X2, kept.front().Right);
}

TEST_F(StatementTest, EmptyPartAndPartWithoutPartRow) {
    TSampleBid bid = EmptyBid({.JudgeWay = 3});
    AddRow(bid, "1", 10).Set("BD_Kind", std::string("6"));
    AddRow(bid, "9", 10);
    Open(bid);
    EXPECT_TRUE(Run(75, "1").empty());
    // The information box (captioned with the program's name; the end-to-end test sees "Morvane").
    const auto lines = Transcript();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Kind + "|" + lines[0].Text, "plain|데이타가 없습니다.");

    // Bill rows without a Bid_Part row: every form prints, with an empty part name.
    const auto seen = Run(75, "9");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].PageTexts[0].find("토목공사") != std::string::npos);
    for (const char* form :
         {"Trpt_BidDetailLME2", "Trpt_BidDetailLME2VLNORI", "Trpt_BidDetailLMETBGRTXORI",
          "Trpt_BidDetailLME_ORVORI", "Trpt_BidDetailLME2_A1or1", "Trpt_BidDetailLME2_General",
          "Trpt_BidDetailLME2_ORIA1or1", "Trpt_BidDetailLME2_A2orori2", "Trpt_BidDetailLME2_ORV"}) {
        SCOPED_TRACE(form);
        const std::string name = form;
        const bool change = name == "Trpt_BidDetailLME2" || name == "Trpt_BidDetailLME2VLNORI" ||
                            name == "Trpt_BidDetailLMETBGRTXORI" || name == "Trpt_BidDetailLME_ORVORI";
        Dm.BidDb->AddParamText(":BP_CD", "9");
        TSQLiteTable rows = Dm.BidDb->GetTable(change ? BidDetailChangeSql({})
                                                      : BidDetailItemSql(TStatementTexts::Basic, false));
        Dm.BidDb->AddParamText(":BP_CD", "9");
        TSQLiteTable names = Dm.BidDb->GetTable(PartNameSql());
        ASSERT_EQ(names.Count(), 0);
        auto report = CreateBidDetailStatement(form, *Form, rows, names);
        ASSERT_TRUE(report);
        ASSERT_NO_THROW(report->Generate());
        EXPECT_EQ(report->RpLabel2.Caption, "");
        EXPECT_EQ(report->Printer().PageCount(), 1);
        const std::string page = report->Printer().Document().PageText(1);
        EXPECT_NE(page.find("공종10"), std::string::npos);
        // The two standard-work forms caption their code column with four blanks, the others six;
        // the general form has no code column.
        const bool standardWork = name.ends_with("A2orori2") || name.ends_with("ORV");
        EXPECT_EQ(page.find(standardWork ? "코    드" : "코      드") != std::string::npos,
                  name != "Trpt_BidDetailLME2_General");
    }
}

// The forms that take the part name when they are created leave a blank name empty; the others
// print it as stored. The price-basis label follows the bid.
TEST_F(StatementTest, PartNameAndPriceBasisLabel) {
    TSampleBid bid = EmptyBid({.EditionNo = 14, .JudgeWay = 3, .JudgeWayType = "1"});
    AddRow(bid, "1", 10);
    bid.RowsOf("Bid_Part")[0]->Set("BP_Name", std::string("   "));
    Open(bid);
    for (const char* form : {"Trpt_BidDetailLME_ORVORI", "Trpt_BidDetailLME2"}) {
        Dm.BidDb->AddParamText(":BP_CD", "1");
        TSQLiteTable rows = Dm.BidDb->GetTable(BidDetailChangeSql({}));
        Dm.BidDb->AddParamText(":BP_CD", "1");
        TSQLiteTable names = Dm.BidDb->GetTable(PartNameSql());
        auto report = CreateBidDetailStatement(form, *Form, rows, names);
        report->Generate();
        EXPECT_EQ(report->RpLabel2.Caption, std::string(form).ends_with("ORVORI") ? "" : "   ") << form;
    }
    const auto blank = Run(44);
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_EQ(blank[0].ReportClass, "Trpt_BidDetailLME_ORVORI");
    EXPECT_EQ(Count(blank[0].PageRuns[0], "실적공사비"), 1);
    EXPECT_EQ(Count(blank[0].PageRuns[0], "재료비+경비"), 1);
    EXPECT_EQ(Count(blank[0].PageRuns[0], "재료비"), 0);

    TSampleBid a2 = EmptyBid({.EditionNo = 5, .JudgeWay = 7, .StdDiv = "1"});
    AddRow(a2, "1", 10);
    Open(a2);
    const auto seen = Run(44);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].ReportClass, "Trpt_BidDetailLME2_A2orori2");
    EXPECT_EQ(Count(seen[0].PageRuns[0], "표준시장단가"), 1);
    EXPECT_EQ(Count(seen[0].PageRuns[0], "토목공사"), 1);
    Dm.BidDb->ExecSQL("UPDATE Bid_Info SET BI_STDDIV = '0'");
    Form->LoadBidInfo("테스트");
    EXPECT_EQ(Count(Run(44).at(0).PageRuns[0], "표준공사"), 1);
}

// A failing query reaches the caller (the top-level handler) and previews nothing; a second
// preview of the same report starts again at the first row.
TEST_F(StatementTest, FailingQueryAndSecondPreview) {
    TSampleBid bid = EmptyBid({.JudgeWay = 3});
    AddRow(bid, "1", 10);
    AddRow(bid, "1", 20);
    Open(bid);
    Dm.BidDb->ExecSQL("DROP TABLE BID_DETAIL_DEL");
    Form->sParam2 = "1";
    EXPECT_THROW(Form->RunJob(75), ESQLiteException);
    EXPECT_TRUE(FrontEnd.Previews.empty());

    Dm.BidDb->AddParamText(":BP_CD", "1");
    TSQLiteTable rows = Dm.BidDb->GetTable(BidDetailItemSql(TStatementTexts::Basic, false));
    Dm.BidDb->AddParamText(":BP_CD", "1");
    TSQLiteTable names = Dm.BidDb->GetTable(PartNameSql());
    auto report = CreateBidDetailStatement("Trpt_BidDetailLME2_General", *Form, rows, names);
    report->Preview();
    report->Preview();
    ASSERT_EQ(FrontEnd.Previews.size(), 2u);
    EXPECT_EQ(FrontEnd.Previews[0].PageTexts, FrontEnd.Previews[1].PageTexts);
    EXPECT_NE(FrontEnd.Previews[1].PageTexts[0].find("공종10"), std::string::npos);
}

} // namespace
