// Jobs 19 and 76 run by the real program in batch mode on a bid built for the cost statement:
// two parts with items of kinds 0, 2, 4 and 7 under a group row holding their sums, an added
// row, added quantities whose products are negative, fractional or misread by a double
// (4.35 x 100), sundry and rate rows of groups 1 to 6, and a target-5 VAT row one won below the
// "H" row the reviewer checks.
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <limits>
#include <set>

namespace {

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct TItem {
    std::string Bp;
    std::int64_t Cd;
    std::string Class, Kind, Name;
    double M = 0, L = 0, E = 0, T = 0;
    double MPrice = 0, LPrice = 0, EPrice = 0;
    std::string SundryPos{};
    std::int64_t Level = 2;
    double Rate = 0, Target = 0;
    std::string GJ{};
};

TSampleBid CostBid(int edition, const std::string& judgeWayType = "") {
    TSampleBidOptions o;
    o.EditionNo = edition;
    o.BidKind = "1";
    o.JudgeWayType = judgeWayType;
    o.CoRegNo = "1234567890";
    o.Parts = {{"토목공사", 1}, {"건축공사", 1}};
    o.SundryRows = false;
    TSampleBid bid = MakeSampleBid(o);
    for (const char* t :
         {"Bid_Detail", "BID_DETAILADD", "BID_DETAILADDQTY", "BID_DETAILNEWREG", "BID_SUNDRYINFO"})
        bid.RemoveTable(t);
    const TItem items[] = {
        {"1", 1, "G", "0", "토공", 1000, 2000, 300, 3300, 0, 0, 0, "", 1},
        {"1", 2, "S", "0", "터파기", 600, 1200, 200, 2000, 10.5, 4.35, 0.00003},
        {"1", 3, "S", "7", "PS 되메우기", 400, 800, 100, 1300, 10.5},
        {"1", 4, "S", "4", "미확정 포장", 0, 0, 0, 500},
        {"1", 5, "S", "2", "관급 레미콘", 0, 0, 0, 999},
        {"1", 9, "S", "6", "자재관리비", 0, 0, 0, 22, 0, 0, 0, "1", 2, 2, 3},
        {"1", 10, "S", "6", "간접노무비", 0, 0, 0, 291, 0, 0, 0, "2", 2, 9.1, 1, "B"},
        {"1", 11, "S", "6", "산재보험료", 0, 0, 0, 100, 0, 0, 0, "3", 2, 3.73, 2, "C"},
        {"1", 12, "S", "6", "일반관리비", 0, 0, 0, 300, 0, 0, 0, "4", 1, 5.5, 9, "D"},
        {"1", 13, "S", "6", "부가가치세", 0, 0, 0, 1001, 0, 0, 0, "6", 1, 10, 5, "X"},
        {"1", 14, "S", "6", "부가가치세(검토)", 0, 0, 0, 1002, 0, 0, 0, "6", 1, 10, 5, "H"},
        {"1", 15, "S", "6", "공사손해보험료", 0, 0, 0, 50, 0, 0, 0, "6", 1, 0, 7, "D"},
        {"2", 1, "S", "0", "철근 가공", 100, 100, 100, 300, 0, 4.35, 0},
        {"2", 16, "S", "6", "부가가치세", 0, 0, 0, 77, 0, 0, 0, "6", 1, 10, 5, "X"},
    };
    for (const TItem& i : items) {
        TSampleRow& r = bid.Add("Bid_Detail");
        r.Set("BP_Cd", i.Bp).Set("BD_DetailCd", i.Cd).Set("BD_Class", i.Class).Set("BD_Kind", i.Kind);
        r.Set("BD_Name", i.Name).Set("BD_Level", i.Level).Set("BD_PARTCD", i.Bp);
        r.Set("BD_MCost", i.M).Set("BD_LCost", i.L).Set("BD_ECost", i.E).Set("BD_TCost", i.T);
        r.Set("BD_MPrice", i.MPrice).Set("BD_LPrice", i.LPrice).Set("BD_EPrice", i.EPrice);
        r.Set("BD_Qty", i.Rate).Set("BD_EstimateGJ", i.GJ).Set("BD_CALCYN", std::string("N"));
        if (!i.SundryPos.empty()) r.Set("BD_SundryPos", i.SundryPos).Set("BD_SumPQty", i.Target);
    }
    bid.Add("BID_DETAILADD")
        .Set("BP_Cd", std::string("1"))
        .Set("BDA_DETAILCD", std::int64_t{1})
        .Set("BDA_MCost", 10.0)
        .Set("BDA_LCost", 20.0)
        .Set("BDA_ECost", 30.0)
        .Set("BDA_TCost", 60.0);
    const std::tuple<const char*, std::int64_t, double> addQty[] = {{"1", 2, 3}, {"1", 3, -3}, {"2", 1, 100}};
    for (const auto& [bp, cd, qty] : addQty)
        bid.Add("BID_DETAILADDQTY")
            .Set("BP_Cd", std::string(bp))
            .Set("BD_DetailCd", cd)
            .Set("BD_ADDQTY", qty);
    return bid;
}

std::string Sql(const fs::path& db, const std::string& sql) {
    const TCommandResult r = RunCommand("sqlite3 '" + db.string() + "' \"" + sql + "\"");
    return r.Output;
}

std::string Pdf(const TRunTree& tree, const std::string& name) {
    return PdfText((tree.Work() / name).string());
}

TEST(CostStatementE2E, Job19StandardCorrectsTheVatLineOnceAndOnlyInItsPart) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid(CostBid(6));
    const TRunResult r = RunMorvane(tree, {.Args = {"106bid.db", "019", "1"}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    const std::string pdf = (tree.Work() / "001-Trpt_CostAccount_Ver5.pdf").string();
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"report", "Trpt_CostAccount_Ver5", pdf + " 1"}, Exit0}));
    const std::string text = PdfText(pdf);
    // Added quantities: 3 x 10.5 adds 31, -3 x 10.5 takes 31, 4.35 x 100 adds 435, 3 x 0.00003
    // adds nothing. The group row's sums and the supplied-material item stay out.
    ExpectInOrderIgnoringBlanks(text, {"( 입찰자용 )",
                                       "한빛시 하수관로 정비공사",
                                       "순 공 사 원 가 4,521",
                                       "재 료 비 1,132",
                                       "직접재료비 1,110",
                                       "자재관리비 22",
                                       "노 무 비 2,859",
                                       "직접노무비 2,568",
                                       "간접노무비 노무비의 9.1% 291",
                                       "경 비 530",
                                       "산출경비 430",
                                       "산재보험료 직접 노무비의 3.73% 100",
                                       "일반관리비 순공사원가의 5.5% 300",
                                       "미확정설계공종(PS) 500",
                                       "[총합계] 5,321",
                                       "부가가치세 총합계의 10% 1,002",
                                       "부가가치세(검토) 총합계의 10% 1,002",
                                       "공사손해보험료 고정금액 50",
                                       "부가가치세 총합계의 10% 77",
                                       "[도급비계] 7,452",
                                       "[도급자설치 관급자재대(부가가치세별도)] 0"});
    EXPECT_FALSE(Holds(WithoutBlanks(text), "제요율적용제외공종"));
    EXPECT_EQ(
        Sql(db, "SELECT BP_Cd, BD_DetailCd, BD_TCost FROM Bid_Detail WHERE BD_SumPQty = 5 ORDER BY 1, 2"),
        "1|13|1002.0\n1|14|1002.0\n2|16|77.0\n");

    // The second run finds the two lines equal: nothing is written, the same text prints.
    const std::string before = DumpDatabase(db);
    ASSERT_EQ(RunMorvane(tree, {.Args = {"106bid.db", "019", "1"}}).Status, 0);
    EXPECT_EQ(DumpDatabase(db), before);
    EXPECT_EQ(PdfText((tree.Work() / "001-Trpt_CostAccount_Ver5.pdf").string()), text);
}

TEST(CostStatementE2E, Job19BidKind0WritesNothing) {
    TRunTree tree;
    TSampleBid bid = CostBid(6);
    bid.RowsOf("Bid_Info")[0]->Set("BI_BidKind", std::string("0"));
    const fs::path db = tree.AddSampleBid(bid);
    const std::string before = DumpDatabase(db);
    ASSERT_EQ(RunMorvane(tree, {.Args = {"106bid.db", "019", "1"}}).Status, 0);
    EXPECT_EQ(DumpDatabase(db), before);
    ExpectInOrderIgnoringBlanks(Pdf(tree, "001-Trpt_CostAccount_Ver5.pdf"),
                                {"부가가치세 총합계의 10% 1,001", "[도급비계] 7,451"});
}

TEST(CostStatementE2E, Job19MergedMaterialInEdition14) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid(CostBid(14, "1"));
    const TRunResult r = RunMorvane(tree, {.Args = {"114bid.db", "019", "1", "1"}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    const std::string text = Pdf(tree, "001-Trpt_CostAccount_Biren.pdf");
    // The material block (a group-1 sundry row) takes its own lines above the direct block.
    ExpectInOrderIgnoringBlanks(
        text, {"(123 - 45 - 67890((주)한결건설))", "[직접공사비+간접공사비] 4,521", "직 접 재 료 비 22",
               "자재관리비", "22", "직 접 공 사 비 4,399", "직접재료비+기계경비 1,540", "직접노무비 2,568",
               "간접노무비 노무비의 9.1% 291", "간 접 공 사 비 100", "산재보험료 직접 노무비의 3.73% 100",
               "일반관리비 (직접공사비+간접공사비)의 5.5% 300", "[총합계] 5,321",
               "부가가치세 총합계의 10% 1,002", "[도급금액] 7,452"});
    EXPECT_FALSE(Holds(WithoutBlanks(text), "TAB"));
    EXPECT_EQ(Sql(db, "SELECT BD_TCost FROM Bid_Detail WHERE BD_SumPQty = 5 ORDER BY BP_Cd, BD_DetailCd"),
              "1002.0\n1002.0\n77.0\n");
}

// A judge-way type stored "01" reads as 1 for the bid header, so the merged-material build runs,
// but the stored text is not "1": direct material and machinery expenses keep their own lines.
TEST(CostStatementE2E, Job19MergedMaterialKeepsThreeDirectLinesUnlessTypeIsStoredOne) {
    TRunTree tree;
    tree.AddSampleBid(CostBid(14, "01"));
    const TRunResult r = RunMorvane(tree, {.Args = {"114bid.db", "019", "1", "1"}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    const std::string text = Pdf(tree, "001-Trpt_CostAccount_Biren.pdf");
    ExpectInOrderIgnoringBlanks(text, {"직 접 공 사 비 4,399", "직접재료비 1,110", "직접노무비 2,568",
                                       "기계경비 430", "간접노무비 노무비의 9.1% 291", "[총합계] 5,321"});
    EXPECT_FALSE(Holds(WithoutBlanks(text), "직접재료비+기계경비"));
}

// A failing statement or a failing correction: the top-level handler's warning, status 1, no
// report and the database as it was.
TEST(CostStatementE2E, Job19FailuresReachTheHandlerAndWriteNothing) {
    // prepare: what goes wrong, on the open bid database; returns the statement to run after.
    auto expectRefused = [](const char* prepare, const char* after) {
        TRunTree tree;
        const fs::path db = tree.AddSampleBid(CostBid(6));
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, prepare, nullptr, nullptr, nullptr), SQLITE_OK);
        const std::string before = DumpDatabase(db);
        const TRunResult r = RunMorvane(tree, {.Args = {"106bid.db", "019", "1"}});
        sqlite3_exec(h, after, nullptr, nullptr, nullptr);
        sqlite3_close(h);
        EXPECT_EQ(r.Status, 1) << prepare;
        ASSERT_EQ(r.Lines("warning").size(), 1u) << prepare;
        EXPECT_EQ(r.Lines("warning")[0].Caption, "실행오류");
        EXPECT_TRUE(r.Lines("report").empty());
        EXPECT_EQ(DumpDatabase(db), before) << prepare;
    };
    expectRefused("DROP TABLE QX_Loop", "");
    // Another connection holds the write lock: the correction cannot be written.
    expectRefused("BEGIN IMMEDIATE", "ROLLBACK");
}

TEST(CostStatementE2E, Job76BidderStatementsAndNoData) {
    TRunTree tree;
    TSampleBid bid = CostBid(6);
    tree.AddSampleBid(bid);
    ASSERT_EQ(RunMorvane(tree, {.Args = {"106bid.db", "076", "1"}}).Status, 0);
    const std::string text = Pdf(tree, "001-Trp_WONGAPRINTneorb.pdf");
    ExpectInOrderIgnoringBlanks(
        text, {"[ 입 찰 자 용 ]", "한빛시 하수관로 정비공사", "순공사원가 4,521", "재료비 1,132",
               "직접재료비 1,110", "자재관리비 산업안전보건관리비 계상 2% 22", "노무비 2,859",
               "간접노무비 노무비의 9.1% 291", "경비 530", "산재보험료 직접노무비의 3.73% 100",
               "일반관리비 순공사원가의 5.5% 300", "미확정설계공종(PS) 500", "[총합계] 5,321",
               "부가가치세 총합계의 10% 1,001", "공사손해보험료 고정금액 50", "[도급비계] 7,451",
               "[도급자설치 관급자재대(부가가치세별도)] 0"});
    EXPECT_FALSE(Holds(WithoutBlanks(text), "고정금액0%"));

    // Edition 4: the total with the supplied material and the sundry information rows.
    TRunTree ed4;
    TSampleBid bid4 = CostBid(4);
    bid4.Add("BID_SUNDRYINFO")
        .Set("SE_DES", std::string("지급자재비"))
        .Set("SE_LEVEL", std::int64_t{3})
        .Set("SE_TCOST", 0.0);
    bid4.Add("BID_SUNDRYINFO")
        .Set("SE_DES", std::string("폐기물처리비"))
        .Set("SE_LEVEL", std::int64_t{3})
        .Set("SE_TCOST", 500.0);
    bid4.RowsOf("Bid_Part")[0]->Set("BP_GovSupp", 1000.0).Set("BP_GOVSUPP2", 200.0);
    ed4.AddSampleBid(bid4);
    ASSERT_EQ(RunMorvane(ed4, {.Args = {"104bid.db", "076", "1"}}).Status, 0);
    ExpectInOrderIgnoringBlanks(Pdf(ed4, "001-Trp_WONGAPRINTwdq.pdf"),
                                {"[도급비계] 7,451", "폐기물처리비 고정금액 500",
                                 "[지급자재비(부가가치세포함)] 1,200", "지급자재비(설치도) 1,000",
                                 "지급자재비(납품도) 200", "[총공사비계] 9,151"});

    TRunTree empty;
    TSampleBid none = CostBid(6);
    for (const char* t : {"Bid_Detail", "BID_DETAILADD", "BID_DETAILADDQTY", "Bid_Part"})
        none.RemoveTable(t);
    empty.AddSampleBid(none);
    const TRunResult r = RunMorvane(empty, {.Args = {"106bid.db", "076", "7"}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{
                  {"information", "Morvane", "해당데이타가 없습니다.(sParam1=076,sParam2=7)"}, Exit0}));
}

// A bid whose one item kept out of the rates (kind 5) costs `amount` won: with 9.6E14 the sums
// pass 2^63 ten-thousandths of a won, the end of the host's currency range, while the item stays
// within what an import takes.
TSampleBid CostBidWithKind5(double amount, int edition = 6) {
    TSampleBid bid = CostBid(edition);
    TSampleRow& r = bid.Add("Bid_Detail");
    r.Set("BP_Cd", std::string("1")).Set("BD_DetailCd", std::int64_t{6}).Set("BD_Class", std::string("S"));
    r.Set("BD_Kind", std::string("5")).Set("BD_Name", std::string("별도 구조물")).Set("BD_Level", std::int64_t{2});
    r.Set("BD_PARTCD", std::string("1")).Set("BD_TCost", amount).Set("BD_CALCYN", std::string("N"));
    return bid;
}

// Amounts past the currency range print their digits, in job 19 as in job 76 (they printed blank
// in job 19, "Error~!!" in the summaries).
TEST(CostStatementE2E, AmountsPastTheCurrencyRangePrintTheirDigits) {
    // Job 19 mends the VAT line first (1,001 becomes 1,002), so job 76 then prints the same total.
    const std::vector<std::string> figures = {"제요율적용제외공종 960,000,000,000,000",
                                              "[총합계] 960,000,000,005,321", "[도급비계] 960,000,000,007,452"};
    TRunTree tree;
    tree.AddSampleBid(CostBidWithKind5(9.6e14));
    const TRunResult r19 = RunMorvane(tree, {.Args = {"106bid.db", "019", "1"}});
    ASSERT_EQ(r19.Status, 0) << r19.Stderr;
    ExpectInOrderIgnoringBlanks(Pdf(tree, "001-Trpt_CostAccount_Ver5.pdf"), figures);
    ASSERT_EQ(RunMorvane(tree, {.Args = {"106bid.db", "076", "1"}}).Status, 0);
    ExpectInOrderIgnoringBlanks(Pdf(tree, "001-Trp_WONGAPRINTneorb.pdf"), figures);

    // Edition 3 prints job 19 through the bidder statement's form.
    TRunTree ed3;
    ed3.AddSampleBid(CostBidWithKind5(9.6e14, 3));
    ASSERT_EQ(RunMorvane(ed3, {.Args = {"103bid.db", "019", "1"}}).Status, 0);
    ExpectInOrderIgnoringBlanks(Pdf(ed3, "001-Trp_WONGAPRINTneorb.pdf"),
                                {"제요율적용제외공종 960,000,000,000,000", "[총합계] 960,000,000,005,321"});
}

// The one-won correction on VAT lines past the currency range (whose ten-thousandths no longer
// fit a 64-bit integer): the line and the contract total move by the won, and the line is stored.
TEST(CostStatementE2E, Job19CorrectsVatLinesPastTheCurrencyRange) {
    TRunTree tree;
    TSampleBid bid = CostBid(6);
    for (TSampleRow* row : bid.RowsOf("Bid_Detail")) {
        const std::string name = std::get<std::string>(*row->Get("BD_Name"));
        if (name == "부가가치세" && std::get<std::string>(*row->Get("BP_Cd")) == "1") row->Set("BD_TCost", 9.6e14);
        if (name == "부가가치세(검토)") row->Set("BD_TCost", 9.6e14 + 1);
        // An even sum keeps the contract total within the 15 digits the database's reals carry.
        if (name == "공사손해보험료") row->Set("BD_TCost", 51.0);
    }
    const fs::path db = tree.AddSampleBid(bid);
    const TRunResult r = RunMorvane(tree, {.Args = {"106bid.db", "019", "1"}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    ExpectInOrderIgnoringBlanks(Pdf(tree, "001-Trpt_CostAccount_Ver5.pdf"),
                                {"[총합계] 5,321", "부가가치세 총합계의 10% 960,000,000,000,001",
                                 "부가가치세(검토) 총합계의 10% 960,000,000,000,001", "공사손해보험료 고정금액 51",
                                 "[도급비계] 1,920,000,000,005,451"});
    EXPECT_EQ(Sql(db, "SELECT BP_Cd, BD_DetailCd, printf('%.1f', BD_TCost) FROM Bid_Detail WHERE BD_SumPQty = 5 "
                      "ORDER BY 1, 2"),
              "1|13|960000000000001.0\n1|14|960000000000001.0\n2|16|77.0\n");
}

// A number no amount can be (past 2^63 won, or infinite) stops the job with a message naming the
// line: status 1, nothing printed, nothing written.
TEST(CostStatementE2E, AmountsNoFormatShowsStopTheJob) {
    const struct {
        double Amount;
        const char* Shown;
    } amounts[] = {{1e19, "1E19"}, {std::numeric_limits<double>::infinity(), "INF"}};
    const struct {
        const char* Edition;
        const char* Job;
    } jobs[] = {{"6", "019"}, {"6", "076"}, {"3", "019"}};
    for (const auto& a : amounts)
        for (const auto& j : jobs) {
            SCOPED_TRACE(std::string(a.Shown) + " job " + j.Job + " edition " + j.Edition);
            TRunTree tree;
            const fs::path db = tree.AddSampleBid(CostBidWithKind5(a.Amount, std::stoi(j.Edition)));
            const std::string before = DumpDatabase(db);
            const TRunResult r =
                RunMorvane(tree, {.Args = {std::string("10") + j.Edition + "bid.db", j.Job, "1"}});
            EXPECT_EQ(r.Status, 1);
            EXPECT_EQ(r.Transcript,
                      (std::vector<TTranscriptLine>{{"warning", "실행오류",
                                                     std::string("제요율적용제외공종의 금액(") + a.Shown +
                                                         ")은 표시할 수 있는 범위를 벗어난 값입니다."},
                                                    Exit1}));
            EXPECT_EQ(DumpDatabase(db), before);
        }
}

// The one-won correction carries a second VAT line of the part, stored as a text at the end of the
// range, one won past it: the job stops naming that line, and the correction's writes roll back.
TEST(CostStatementE2E, TheOneWonCorrectionNamesTheLineItCarriesPastTheRange) {
    TSampleBid bid = CostBid(6);
    TSampleRow& r = bid.Add("Bid_Detail");
    r.Set("BP_Cd", std::string("1")).Set("BD_DetailCd", std::int64_t{17}).Set("BD_Class", std::string("S"));
    r.Set("BD_Kind", std::string("6"))
        .Set("BD_Name", std::string("추가 부가가치세"))
        .Set("BD_Level", std::int64_t{1});
    r.Set("BD_PARTCD", std::string("1")).Set("BD_TCost", std::string("9,223,372,036,854,775,807"));
    r.Set("BD_Qty", 10.0).Set("BD_EstimateGJ", std::string("X")).Set("BD_CALCYN", std::string("N"));
    r.Set("BD_SundryPos", std::string("6")).Set("BD_SumPQty", 5.0);
    TRunTree tree;
    const fs::path db = tree.AddSampleBid(bid);
    const std::string before = DumpDatabase(db);
    const TRunResult run = RunMorvane(tree, {.Args = {"106bid.db", "019", "1"}});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Transcript,
              (std::vector<TTranscriptLine>{
                  {"warning", "실행오류",
                   "추가 부가가치세의 금액(9.22337203685478E18)은 표시할 수 있는 범위를 벗어난 값입니다."},
                  Exit1}));
    EXPECT_EQ(DumpDatabase(db), before);
}

// Sheet 0 of the workbook as xlrd reads it: heads and rows, widths, default row height, merges.
std::string XlsDump(const fs::path& xls) {
    const std::string script =
        "import xlrd,sys\n"
        "b=xlrd.open_workbook(sys.argv[1],formatting_info=True)\n"
        "s=b.sheet_by_index(0)\n"
        "for r in range(s.nrows): print('|'.join(str(s.cell_value(r,c)) for c in range(s.ncols)))\n"
        "print('widths',[s.colinfo_map[c].width for c in range(6)])\n"
        "print('height',s.default_row_height)\n"
        "print('merged',sorted(s.merged_cells))\n"
        "m=s.merged_cells\n"
        "print('overlaps',sum(1 for i,a in enumerate(m) for b in m[i+1:] if a[0]<b[1] and b[0]<a[1] and "
        "a[2]<b[3] and b[2]<a[3]))\n";
    WriteFile(xls.parent_path() / "dump.py", script);
    return RunCommand("/usr/bin/python3 '" + (xls.parent_path() / "dump.py").string() + "' '" + xls.string() +
                      "'")
        .Output;
}

TEST(CostStatementE2E, Job19Edition13WorkbookAndPrint) {
    TRunTree tree;
    tree.AddSampleBid(CostBid(13));
    const std::string out = (tree.Work() / "cost.xls").string();
    const TRunResult r =
        RunMorvane(tree, {.Args = {"113bid.db", "019", "1", "1", "ExcelExport"}, .Answers = {out}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    ASSERT_EQ(r.Lines("save").size(), 1u);
    EXPECT_EQ(r.Lines("save")[0].Text, "원가계산서_한빛시 하수관로 정비공사_토목공사.xls");
    const std::string dump = XlsDump(out);
    // Direct rows add 0.5 to each added-quantity product before making it whole (3 x 10.5 gives
    // 32, -31.5 gives -31); subtotals and totals do not.
    ExpectInOrderIgnoringBlanks(
        dump, {"구분|비목|산출식(설계)|입찰금액 심사기준 적용산식|금액|비렌 설계금액",
               "자재관리비|자재관리비||재료비의|22.0", "[소 계]|[소 계]|||22.0",
               "직접공사비|직접재료비|||1011.0", "직접공사비|직접노무비|||2033.0",
               "직접공사비|직접공사경비|||330.0", "직접공사비|간접노무비||노무비의|291.0",
               "직접공사비|[소 계]|||3664.0", "간접공사비|산재보험료||직접 노무비의|100.0",
               "간접공사비|[소 계]|||100.0", "[직접공사비+간접공사비 합계]",
               "일반관리비|일반관리비||((직접공사비-건설공사안전관리비I)*조정계수)의|300.0",
               "[총합계(도급공사비)]|[총합계(도급공사비)]|||4586.0",
               "부가가치세|부가가치세||(직접공사비-건설공사안전관리비I)의|1002.0",
               "[도급금액(공사비합계+부가가치세)]|[도급금액(공사비합계+부가가치세)]|||6640.0",
               "widths [4608, 12288, 12288, 12288, 5120, 5120]", "height 500", "overlaps 0"});
    EXPECT_TRUE(Holds(dump, "(3, 9, 0, 1)")) << dump;  // xlrd: first row, row after the last, columns 0 to 0
    EXPECT_TRUE(Holds(dump, "(9, 11, 0, 1)")) << dump; // rows 9-10 indirect block

    // The whole bid proposes "총괄"; printing keeps no formula text.
    TRunTree whole;
    whole.AddSampleBid(CostBid(13));
    const TRunResult z = RunMorvane(whole, {.Args = {"113bid.db", "019", "1", "Z", "ExcelExport"}});
    ASSERT_EQ(z.Lines("save").size(), 1u);
    EXPECT_EQ(z.Lines("save")[0].Text, "원가계산서_한빛시 하수관로 정비공사_총괄.xls");
    ASSERT_EQ(RunMorvane(whole, {.Args = {"113bid.db", "019", "1", "1"}}).Status, 0);
    const std::string text = Pdf(whole, "001-Trpt_CostAccount_Biren.pdf");
    ExpectInOrderIgnoringBlanks(text, {"( 입찰자용 )", "직 접 재 료 비 22", "자재관리비",
                                       "직 접 공 사 비 3,664", "직접재료비 1,011"});
    EXPECT_FALSE(Holds(WithoutBlanks(text), "노무비의")) << text;
}

// The edition-13 statement of the sample bid's first part kind prints the bid's amounts: the
// direct costs of the items of the parts of that kind, the cost lines of groups 1 to 3 and the
// totals over them. The statement finds a part's rows by their BD_PARTCD, the part's kind, and
// counts the cost lines marked "N" in BD_CALCYN, as the host stores them; a bid without either
// printed 0 throughout.
TEST(CostStatementE2E, Job19Edition13PrintsTheSampleBidsAmounts) {
    TSampleBid bid = MakeSampleBid({.EditionNo = 13});
    bid.RemoveTable("BID_DETAILADDQTY"); // the added quantities' products follow rules of their own
    std::set<std::string> parts;
    for (const TSampleRow* p : bid.RowsOf("Bid_Part"))
        if (p->Text("BP_PARTKIND") == "1") parts.insert(p->Text("BP_Cd"));
    ASSERT_FALSE(parts.empty());
    long double m = 0, l = 0, e = 0, safety = 0, total = 0, afterTotal = 0;
    std::vector<std::string> costLines[4];
    for (const TSampleRow* r : bid.RowsOf("Bid_Detail")) {
        if (!parts.count(r->Text("BP_Cd")) || r->Text("BD_Class") != "S") continue;
        const std::string kind = r->Text("BD_Kind");
        auto cost = [r](const char* column) { return std::atof(r->Text(column).c_str()); };
        const std::string pos = r->Text("BD_SundryPos");
        if (kind == "0" || kind == "7") m += cost("BD_MCost"), l += cost("BD_LCost"), e += cost("BD_ECost");
        if (kind == "9" || kind == "12" || kind == "17") safety += cost("BD_TCost");
        if (kind == "6" && pos == "6")
            afterTotal += cost("BD_TCost");
        else if (std::set<std::string>{"0", "4", "5", "6", "7", "9", "12", "13", "17"}.count(kind))
            total += cost("BD_TCost");
        if (kind == "6" && pos >= "1" && pos <= "3") {
            costLines[std::stoi(pos)].push_back(r->Text("BD_Name"));
            costLines[std::stoi(pos)].push_back(WholeAmountText(cost("BD_TCost")));
        }
    }
    EXPECT_GT(m, 0);
    // This edition's statement has the direct costs at position 2: the indirect ones stand at 3.
    EXPECT_FALSE(costLines[3].empty());
    std::vector<std::string> lines = costLines[1];
    for (const std::string& line : {"직접재료비" + WholeAmountText(m), "직접노무비" + WholeAmountText(l),
                                    "직접공사경비" + WholeAmountText(e + safety),
                                    "직접공사경비(건설공사안전관리비,품질관리비제외)" + WholeAmountText(e)})
        lines.push_back(line);
    for (int pos : {2, 3})
        lines.insert(lines.end(), costLines[pos].begin(), costLines[pos].end());
    lines.push_back("[총합계(도급공사비)]" + WholeAmountText(total));
    lines.push_back("[도급금액(공사비합계+부가가치세)]" + WholeAmountText(total + afterTotal));

    TRunTree tree;
    tree.AddSampleBid(bid);
    ASSERT_EQ(RunMorvane(tree, {.Args = {"113bid.db", "019", "1", "1"}}).Status, 0);
    ExpectInOrderIgnoringBlanks(Pdf(tree, "001-Trpt_CostAccount_Biren.pdf"), lines);
}

} // namespace
