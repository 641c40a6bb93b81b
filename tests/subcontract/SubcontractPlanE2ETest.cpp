// Job 99 run by the real program in batch mode on a bid whose first part has subcontracted
// items with known prices: one with a bid unit price of 0, one whose ratios need three
// decimals, and one with a subcontract row whose bill row is not marked subcontracted.
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

// Far east of UTC: the local date is the next day from 10:00 UTC, so a UTC date would show.
const std::pair<std::string, std::string> FarEast{"TZ", "XXX-14"};

bool Holds(const std::string& text, const std::string& part) {
    return WithoutBlanks(text).find(WithoutBlanks(part)) != std::string::npos;
}

struct TPlanItem {
    std::int64_t Cd;
    std::string Name, SubCont;
    double Qty, TsPrice, TPrice, TCost, SubTPrice, SubTCost;
};

// Part "1" holds the items; part "2" has a subcontract row but no marked item.
TSampleBid PlanBid(int edition, const std::vector<TPlanItem>& items) {
    TSampleBidOptions o;
    o.EditionNo = edition;
    o.Parts = {{"토목공사", 1}, {"건축공사", 1}};
    o.SundryRows = false;
    TSampleBid bid = MakeSampleBid(o);
    bid.RemoveTable("Bid_Detail");
    bid.RemoveTable("BID_SUBCONTRACT");
    auto add = [&](const std::string& bp, const TPlanItem& i) {
        bid.Add("Bid_Detail")
            .Set("BP_Cd", bp)
            .Set("BD_DetailCd", i.Cd)
            .Set("BD_Class", std::string("S"))
            .Set("BD_Kind", std::string("0"))
            .Set("BD_Level", std::int64_t{2})
            .Set("BD_Name", i.Name)
            .Set("BD_Size", std::string("D13"))
            .Set("BD_Unit", std::string("M"))
            .Set("BD_Qty", i.Qty)
            .Set("BD_TsPrice", i.TsPrice)
            .Set("BD_TPrice", i.TPrice)
            .Set("BD_TCost", i.TCost)
            .Set("BD_SUBCONT", i.SubCont);
        bid.Add("BID_SUBCONTRACT")
            .Set("BP_Cd", bp)
            .Set("BD_DetailCd", i.Cd)
            .Set("BD_Qty", i.Qty)
            .Set("BD_SUBCONT", std::string("1"))
            .Set("BD_SUBTPRICE", i.SubTPrice)
            .Set("BD_SUBTCOST", i.SubTCost);
    };
    for (const TPlanItem& i : items)
        add("1", i);
    add("2", {1, "배관", "0", 1, 10, 10, 10, 5, 5});
    return bid;
}

const std::vector<TPlanItem> ThreeItems = {
    {3, "철근 가공조립", "1", 2, 1200, 1000, 2000, 800, 1600},
    {5, "거푸집 설치", "1", 3, 0, 0, 300, 0, 200},
    {7, "비계 설치", "0", 1, 500, 500, 500, 400, 400},
};

std::string Today(const std::string& tz) {
    const TCommandResult r = RunCommand("TZ=" + tz + " date +%Y-%m-%d");
    return r.Output.substr(0, 10);
}

TEST(SubcontractPlanE2E, Edition2ListsMarkedItemsWithRatiosTotalsAndTheLocalDate) {
    TRunTree tree;
    tree.AddSampleBid(PlanBid(2, ThreeItems));
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "099", "1"}, .Env = {FarEast}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    const std::string pdf = (tree.Work() / "001-Tu_rep_BidSubCont.pdf").string();
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"report", "Tu_rep_BidSubCont", pdf + " 1"}, Exit0}));
    EXPECT_TRUE(Holds(PdfInfo(pdf), "Page size:       842 x 595 pts (A4)")) << PdfInfo(pdf);
    const std::string text = PdfText(pdf);
    const std::string today = Today("XXX-14");
    // Item 3: 800/1000 and 1600/2000; item 5: a bid price of 0 gives "0%", 200/300 is 66.667%.
    // Item 7 (not marked) is neither listed nor summed.
    ExpectInOrderIgnoringBlanks(
        text, {"하 도 급 계 획 서", "공 사 명 ( 입 찰 건 명 )", "한빛시 하수관로 정비공사",
               "하 도 급 시 공 금 액 1,800 원", "하도급 시공금액 세부내역", "계 1,000 800 2,300 1,800",
               "3 철근 가공조립 D13 2 1,000 800 80.0% 2,000 1,600 80.0%",
               "5 거푸집 설치 D13 3 0 0 0% 300 200 66.667%",
               "종합심사낙찰제심사세부기준 제9조제5항 및 제6항에 의거",
               today.substr(0, 4) + "년" + today.substr(5, 2) + "월" + today.substr(8, 2) + "일",
               "공동수급체 대표 상 호 :", "대표자 :", "가람비엔 사장 귀하", "한빛시 하수관로 정비공사(",
               "Page : 1"});
    EXPECT_FALSE(Holds(text, "비계 설치"));
}

// Each edition's form, message or silence; a part without marked items in every edition.
TEST(SubcontractPlanE2E, EditionsAndEmptyParts) {
    struct TCase {
        int Edition;
        const char* Part;
        std::vector<TTranscriptLine> Messages; // before the report and the exit line
        const char* Report;                    // "" for none
        std::vector<std::string> Texts;
    };
    const TCase cases[] = {
        {3,
         "1",
         {},
         "Tu_rep_BidSub_Z",
         {"공사명", "입찰자 (대표회사)", "상호", "대표자", "소재지", "세부공종번호", "설계단가(A)", "(C/A)%",
          "3 철근 가공조립 1,200 1,000 800 66.667% 80.0%", "5 거푸집 설치 0 0 0 0% 0%", "계 1,200 1,000 800",
          "특례 운용기준 제11조제4항에 의거", "제 출 자(공동수급체 대표사) 주 소 :", "회사명 :", "(인)"}},
        {7,
         "1",
         {},
         "Tu_rep_BidSub_TB",
         {"입 찰 금 액 2,300 원", "코드", "설계", "입찰", "하도급", "설계단가 대비", "입찰단가 대비", "번호",
          "3 철근 가공조립 D13 2 1,200 1,000 800 66.667% 80.0% 1,600", "계 1,200 1,000 800 1,800",
          "토벨린 종합심사낙찰제 특례 운용기준 제5조제1항제5호에 따라",
          "공동수급체 대표사 상 호 :", "공동수급체 구성원 상 호 :", "토벨린 이사장 귀하"}},
        {4, "1", {{"plain", "Morvane", "관리자에게 문의"}}, "", {}},
        {1, "1", {{"plain", "Morvane", "관리자에게 문의"}}, "", {}},
        {6, "1", {{"plain", "Morvane", "관리자에게 문의"}}, "", {}},
        {10, "1", {}, "", {}},
        {2, "2", {{"plain", "Morvane", "데이타가 없습니다."}}, "", {}},
        {4, "2", {{"plain", "Morvane", "데이타가 없습니다."}}, "", {}},
        {10, "9", {{"plain", "Morvane", "데이타가 없습니다."}}, "", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("edition " + std::to_string(c.Edition) + " part " + c.Part);
        TRunTree tree;
        // Edition 1 opens the data folder's basic-data database.
        tree.AddSampleBid(PlanBid(c.Edition, ThreeItems), c.Edition == 1 ? "basicbiddataVLN.db" : "bid.db");
        char code[16];
        std::snprintf(code, sizeof code, "1%02dbid.db", c.Edition);
        const TRunResult r = RunMorvane(tree, {.Args = {code, "099", c.Part}});
        ASSERT_EQ(r.Status, 0) << r.Stderr << ::testing::PrintToString(r.Transcript);
        std::vector<TTranscriptLine> expected = c.Messages;
        const std::string pdf = (tree.Work() / ("001-" + std::string(c.Report) + ".pdf")).string();
        if (*c.Report) expected.push_back({"report", c.Report, pdf + " 1"});
        expected.push_back(Exit0);
        EXPECT_EQ(r.Transcript, expected);
        if (!*c.Report) {
            EXPECT_TRUE(ListFiles(tree.Work()).empty() ||
                        std::none_of(ListFiles(tree.Work()).begin(), ListFiles(tree.Work()).end(),
                                     [](const std::string& f) { return f.ends_with(".pdf"); }));
            continue;
        }
        ExpectInOrderIgnoringBlanks(PdfText(pdf), c.Texts);
    }
}

// Sixty items run over two pages: the totals under the heads print on the first page only, and
// every item prints once.
TEST(SubcontractPlanE2E, Edition2TotalsLineOnTheFirstPageOnly) {
    std::vector<TPlanItem> items;
    for (int i = 1; i <= 60; ++i)
        items.push_back({i, "항목 " + std::to_string(i), "1", 1, 1000, 1000, 1000, 700, 700});
    TRunTree tree;
    tree.AddSampleBid(PlanBid(2, items));
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "099", "1"}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    const std::string pdf = (tree.Work() / "001-Tu_rep_BidSubCont.pdf").string();
    const int pages = PdfPageCount(pdf);
    ASSERT_GE(pages, 2);
    const std::string totals = "계 60,000 42,000 60,000 42,000";
    EXPECT_TRUE(Holds(PdfText(pdf, 1), totals));
    int items_seen = 0;
    for (int p = 1; p <= pages; ++p) {
        const std::string page = PdfText(pdf, p);
        if (p > 1) {
            EXPECT_FALSE(Holds(page, "60,000")) << p;
            EXPECT_TRUE(Holds(page, "세 부 공 종 명")) << p;
        }
        for (int i = 1; i <= 60; ++i)
            if (Holds(page, "항목 " + std::to_string(i) + "D13")) ++items_seen;
    }
    EXPECT_EQ(items_seen, 60);
}

} // namespace
