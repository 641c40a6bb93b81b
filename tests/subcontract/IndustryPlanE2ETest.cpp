// Jobs 128 and 154 run by the real program in batch mode on a bid with industries listed two
// ways (BID_INDUSTRY, BID_INDUSTRYDETAIL), weight orders stored as text ("2" and "10"), items,
// cost-sheet rows of kind-6 lines, surveyed costs, and an item that exists only as a new item.
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The printed line that holds "합계" begins with it: the total row has no 순번.
void ExpectTotalRowWithoutNumber(const std::string& text) {
    // Each printed line is flattened with WithoutBlanks before the search, so the check does not
    // depend on how the PDF text spaces the caption or the amounts.
    std::istringstream in(text);
    std::string line;
    int seen = 0;
    while (std::getline(in, line)) {
        const std::string flat = WithoutBlanks(line);
        if (flat.find("합계") == std::string::npos) continue;
        ++seen;
        // rfind from position 0 tests only whether the flattened line starts with "합계". A total
        // row printed as "3합계 …" fails, because a serial number would stand before the caption.
        EXPECT_EQ(flat.rfind("합계", 0), 0u) << line;
    }
    // Exactly one line may carry the caption. None means the total row is missing, and two means
    // it printed twice or an industry name holds the word.
    EXPECT_EQ(seen, 1) << text;
}

// A1 "토공사업" (order "10"): 2 x (100 + 50) = 300, subcontract 250, surveyed 1,000, plus a
// cost-sheet part J (10 / 8 / 12) and K (100 / 80 / 120); a new item 900 (subcontract 777).
// B2 "철근콘크리트공사업" (order "2"): 3 x 10 = 30, 25, 500, J 20 / 16 / 24.
// C3 has items but no cost-sheet part: left out. D4 (details only, order "1"): 5, 4, J 1 / 1 / 1.
// "0000" (details only) has items and a cost-sheet part but is never a row of its own.
TSampleBid PlanBid(int edition, const std::string& closeDate = "2024-05-01") {
    // The sample bid supplies the bid info, the one part "토목공사" and the editions. SundryRows is
    // off, so no extra rows join the items added below.
    TSampleBidOptions o;
    o.EditionNo = edition;
    o.Parts = {{"토목공사", 1}};
    o.SundryRows = false;
    TSampleBid bid = MakeSampleBid(o);
    // Dropping these tables removes whatever MakeSampleBid put in them. The items, assignments,
    // cost-sheet rows and industry lists built here are then the only subcontract data the jobs
    // read.
    for (const char* t : {"Bid_Detail", "BID_DETAILNEWREG", "BID_INDUSTRY", "BID_INDUSTRYDETAIL",
                          "BID_INDUSTRYPARTSPEC", "BID_COSTACOUNT", "BID_INDUSTRYINVERST"})
        bid.RemoveTable(t);
    // The first two cases differ only in this date. At 2018-02-28 they expect D4 from the details
    // list, and at 2018-03-01 they expect B2 from the industry list.
    bid.RowsOf("Bid_Info")[0]->Set("BI_BidCloseDate", closeDate + " 10:00");
    // Every item and new item sits in part "1" with class "S".
    const std::string S = "S", P = "1";
    struct TItem {
        std::int64_t Cd;
        std::string Kind, Pos;
        std::int64_t Level;
        double M, L;
    };
    // Items 1 to 4 are ordinary kind "0" lines with material and labour prices. Items 50 and 60
    // are kind "6" lines at levels 2 and 1 with sundry positions "3" and "6". They have no prices,
    // so each industry's share of them comes from BID_COSTACOUNT.
    for (const TItem& i : std::vector<TItem>{{1, "0", "", 2, 100, 50},
                                             {2, "0", "", 2, 10, 0},
                                             {3, "0", "", 2, 7, 0},
                                             {4, "0", "", 2, 5, 0},
                                             {50, "6", "3", 2, 0, 0},
                                             {60, "6", "6", 1, 0, 0}})
        bid.Add("Bid_Detail")
            .Set("BP_Cd", P)
            .Set("BD_DetailCd", i.Cd)
            .Set("BD_Class", S)
            .Set("BD_Kind", i.Kind)
            .Set("BD_Level", i.Level)
            .Set("BD_Name", "항목" + std::to_string(i.Cd))
            .Set("BD_SundryPos", i.Pos)
            .Set("BD_MPrice", i.M)
            .Set("BD_LPrice", i.L)
            .Set("BD_EPrice", 0.0);
    // Item 900 has no Bid_Detail row. Job 154 adds its subcontract 777 to A1 (338 + 777 = 1,115),
    // and job 128 leaves it out.
    bid.Add("BID_DETAILNEWREG")
        .Set("BP_Cd", P)
        .Set("BD_DetailCd", std::int64_t{900})
        .Set("BD_Class", S)
        .Set("BD_MPrice", 1000.0);
    // Each spec is code, item, subcontract quantity and subcontract cost. For example, A1 on item
    // 1 at quantity 2 gives a bid amount of 2 x (100 + 50) = 300 with subcontract 250. "0000" also
    // takes item 2, which B2 has too.
    const std::tuple<const char*, std::int64_t, double, double> specs[] = {
        {"A1", 1, 2, 250}, {"B2", 2, 3, 25},  {"C3", 3, 1, 5},
        {"D4", 4, 1, 4},   {"0000", 2, 1, 9}, {"A1", 900, 1, 777}};
    for (const auto& [code, cd, qty, sub] : specs)
        bid.Add("BID_INDUSTRYPARTSPEC")
            .Set("BP_Cd", P)
            .Set("BD_DetailCd", cd)
            .Set("BD_INDUSTRYCODE", std::string(code))
            .Set("BD_Qty", qty)
            .Set("BD_SUBTCOST", sub);
    // Each row gives an item, an industry and its total, subcontract and surveyed cost, which the
    // plan adds to that industry's figures. A1's subcontract 338 is 250 + 8 + 80, its design
    // amount 410 is 300 + 10 + 100, and its surveyed 1,132 is 1,000 + 12 + 120.
    const std::tuple<std::int64_t, const char*, double, double, double> sheet[] = {{50, "A1", 10, 8, 12},
                                                                                   {50, "B2", 20, 16, 24},
                                                                                   {50, "D4", 1, 1, 1},
                                                                                   {50, "0000", 2, 2, 2},
                                                                                   {60, "A1", 100, 80, 120}};
    for (const auto& [cd, code, t, s, r] : sheet)
        bid.Add("BID_COSTACOUNT")
            .Set("BD_DetailCd", cd)
            .Set("BD_INDUSTRYCODE", std::string(code))
            .Set("BC_TCOST", t)
            .Set("BC_SUBTCOST", s)
            .Set("BC_SURCOST", r);
    // Only A1 and B2 have a surveyed cost. D4's surveyed column in edition 1 is therefore just its
    // cost-sheet 1, and its design column is 5 + 1 = 6.
    for (const auto& [code, cost] : std::vector<std::pair<const char*, double>>{{"A1", 1000}, {"B2", 500}})
        bid.Add("BID_INDUSTRYINVERST").Set("BD_INDUSTRYCODE", std::string(code)).Set("BD_INVESTCOST", cost);
    // Orders are text, so a text sort would put "10" before "2". The cases expect 2 before 10, so
    // the order must be compared as a number.
    for (const auto& [code, name, order] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"A1", "토공사업", "10"}, {"B2", "철근콘크리트공사업", "2"}, {"C3", "포장공사업", "3"}})
        bid.Add("BID_INDUSTRY")
            .Set("BD_INDUSTRYCODE", std::string(code))
            .Set("BD_INDUSTRYNAME", std::string(name))
            .Set("BD_WEIGHTORDER", std::string(order));
    // A1 appears in both lists. D4 and "0000" exist only here, and the cases expect "미지정" never to
    // print.
    for (const auto& [code, name, order] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"A1", "토공사업", "10"}, {"D4", "도장공사업", "1"}, {"0000", "미지정", "0"}})
        bid.Add("BID_INDUSTRYDETAIL")
            .Set("BD_INDUSTRYCODE", std::string(code))
            .Set("BD_INDUSTRYNAME", std::string(name))
            .Set("BD_WEIGHTORDER", std::string(order));
    return bid;
}

// Each case is one run of the program. It names the edition, job and close date, and the report
// expected in the transcript. It also lists the texts that must appear in the given order and the
// texts that must not appear anywhere.
struct TCase {
    const char* Name;
    int Edition;
    const char* Job;
    std::string CloseDate;
    const char* Report; // "" for none
    std::vector<std::string> Texts;
    std::vector<std::string> Absent;
};

TEST(IndustryPlanE2E, ListsRowsTotalsAndEditionTexts) {
    // Totals are the sums of the listed rows. For example, 379 = B2 41 + A1 338 when industries
    // are listed, and 343 = D4 5 + A1 338 when details are listed.
    const TCase cases[] = {
        {"edition 2 closing 2018-02-28: industry details",
         2,
         "128",
         "2018-02-28",
         "Trep_BidINDEXtbONLYPlan",
         {"하도급계획서", "공사명 (입찰건명) 한빛시 하수관로 정비공사", "하도급 시공금액 343", "순번",
          "하도급계약", "계약할 금액(C)", "1 도장공사업 5", "10 토공사업 338", "합계 343",
          "위와 같이 하도급계획서를 제출함에 있어 위의 조건대로 계약을 체결한 후 성실시공이 이루어 지도록 "
          "최선을 다하겠으며, 만일",
          "가람비엔 사장 귀하"},
         {"철근콘크리트", "미지정", "입찰자(제출자)", "대 표 자 :", "공사관리번호"}},
        {"edition 2 closing 2018-03-01: industries",
         2,
         "128",
         "2018-03-01",
         "Trep_BidINDEXtbONLYPlan",
         {"2 철근콘크리트공사업 41", "10 토공사업 338", "합계 379"},
         {"도장공사업", "포장공사업"}},
        {"edition 7: A, B and C",
         7,
         "128",
         "2024-05-01",
         "Tu_rep_BidINDPlanfrm",
         {"하도급 시공금액 379", "설계금액(A)", "입찰금액( B )", "하도급계약",
          "2 철근콘크리트공사업 524 50 41", "10 토공사업 1,132 410 338", "합계 1,656 460 379",
          "만일 이와같은 내용이", "토벨린 이사장 귀하"},
         {"입찰자(제출자)", "항목900"}},
        {"edition 1: industry details, plain heading",
         1,
         "128",
         "2024-05-01",
         "Tu_rep_BidINDPlanfrm",
         {"하도급 계획서", "공사관리번호 : 2024-0117", "공 사 명 : 한빛시 하수관로 정비공사", "조사금액(A)",
          "하도급계획심사업종", "1 도장공사업 1 6 5", "10 토공사업 1,132 410 338", "합계 1,133 416 343",
          "위의 하도급계획서에 정한 하도급 조건대로", "입찰자(제출자) 대표회사 상 호 :", "벨 루 나 장 귀하"},
         {"하도급 시공금액", "미지정"}},
        {"edition 10: no pledge, signature captions emptied",
         10,
         "128",
         "2024-05-01",
         "Trep_BidINDEXtbONLYPlan",
         {"공사관리번호 : 2024-0117", "2 철근콘크리트공사업 41", "합계 379"},
         {"입찰자(제출자)", "대 표 자", "구성원(공동이행", "위와 같이", "귀하"}},
        {"job 154 edition 3 counts the new item",
         3,
         "154",
         "2024-05-01",
         "Trep_BidINDEXtbONLYPlan",
         {"하도급 시공금액 1,156", "2 철근콘크리트공사업 41", "10 토공사업 1,115", "합계 1,156",
          "소렌티 사장 귀하"},
         {}},
        {"job 128 edition 3 leaves the new item out",
         3,
         "128",
         "2024-05-01",
         "Trep_BidINDEXtbONLYPlan",
         {"10 토공사업 338", "합계 379"},
         {}},
        {"job 154 outside edition 3 prints nothing", 2, "154", "2024-05-01", "", {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRunTree tree;
        // Edition 1 keeps its bid under a database file of its own, while every other edition uses
        // "bid.db".
        tree.AddSampleBid(PlanBid(c.Edition, c.CloseDate), c.Edition == 1 ? "basicbiddataVLN.db" : "bid.db");
        char code[16];
        // The first argument is "1", then the edition in two digits, then "bid.db"; edition 7
        // gives "107bid.db".
        std::snprintf(code, sizeof code, "1%02dbid.db", c.Edition);
        const TRunResult r = RunMorvane(tree, {.Args = {code, c.Job}});
        ASSERT_EQ(r.Status, 0) << ::testing::PrintToString(r.Transcript);
        // An empty report name means the run must print nothing, so the transcript is only the
        // exit line.
        if (!*c.Report) {
            EXPECT_EQ(r.Transcript, std::vector<TTranscriptLine>{Exit0});
            continue;
        }
        // Reports land in the work directory as "001-" plus the report name. The transcript's
        // report line carries that path followed by " 1".
        const std::string pdf = (tree.Work() / ("001-" + std::string(c.Report) + ".pdf")).string();
        EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{{"report", c.Report, pdf + " 1"}, Exit0}));
        const std::string text = PdfText(pdf);
        ExpectInOrderIgnoringBlanks(text, c.Texts);
        // Blanks are removed from both the text and the forbidden phrase, so different spacing in
        // the PDF cannot hide a match.
        for (const std::string& absent : c.Absent)
            EXPECT_EQ(WithoutBlanks(text).find(WithoutBlanks(absent)), std::string::npos) << absent;
        ExpectTotalRowWithoutNumber(text);
    }
}

// The sample bid's industries (weight orders "2", "3" and "10" stored as text) print in that
// order on the plan, and each industry's bill prints.
TEST(IndustryPlanE2E, SampleBidIndustries) {
    TRunTree tree;
    TSampleBidOptions o;
    o.EditionNo = 7;
    // With Industries set, the sample bid carries its own industry list, whose orders "2", "3" and
    // "10" must print in numeric order.
    o.Industries = true;
    tree.AddSampleBid(o);
    const TRunResult r = RunMorvane(tree, {.Args = {"107bid.db", "128"}});
    ASSERT_EQ(r.Status, 0) << ::testing::PrintToString(r.Transcript);
    const std::string text = PdfText((tree.Work() / "001-Tu_rep_BidINDPlanfrm.pdf").string());
    ExpectInOrderIgnoringBlanks(text, {"2 철근콘크리트공사업", "3 포장공사업", "10 토공사업", "합계"});
    ExpectTotalRowWithoutNumber(text);
    // Job 127 runs on the same tree for industry "4100" with a title. A single report line shows
    // that industry's bill printed.
    const TRunResult bill = RunMorvane(tree, {.Args = {"107bid.db", "127", "4100", "토공 하도급"}});
    ASSERT_EQ(bill.Status, 0);
    ASSERT_EQ(bill.Lines("report").size(), 1u);
}

} // namespace
