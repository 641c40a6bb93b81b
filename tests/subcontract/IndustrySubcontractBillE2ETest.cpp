// Jobs 127 and 152 run by the real program in batch mode on one industry's assignments: the
// amount rule of each edition, the heading of each edition, new items placed by their order
// number (job 152 only), and an industry without items.
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

struct TAssigned {
    std::int64_t Cd;
    std::string Kind, Name, Order, Industry;
    double Qty, M, L, E; // the subcontract quantity and the bid unit prices
    bool New = false;
};

// Part "1", industry "I01": item 2 (1.5 at 1,001 / 100 / 2.5, labour mark "N"), item 3 (0.57
// at 100), a kind-6 line and an item of another industry; new item 100 with order number 2.
TSampleBid IndustryBid(int edition, int fillers = 0) {
    TSampleBidOptions o;
    o.EditionNo = edition;
    o.Parts = {{"토목공사", 1}};
    o.SundryRows = false;
    TSampleBid bid = MakeSampleBid(o);
    for (const char* t : {"Bid_Detail", "BID_DETAILNEWREG", "BID_INDUSTRYPARTSPEC", "BID_INDUSTRYEXDETAIL"})
        bid.RemoveTable(t);
    std::vector<TAssigned> items = {
        {2, "0", "터파기", "2", "I01", 1.5, 1001, 100, 2.5},
        {3, "0", "되메우기", "10", "I01", 0.57, 100, 0, 0},
        {4, "6", "자재관리비", "11", "I01", 1, 5, 5, 5},
        {5, "0", "포장", "12", "I02", 1, 7, 7, 7},
        {100, "0", "신규 배수관", "2", "I01", 2, 10, 0, 0, true},
    };
    for (int i = 0; i < fillers; ++i)
        items.push_back({200 + i, "0", "채움 " + std::to_string(i), "50", "I01", 1, 1, 0, 0});
    for (const TAssigned& a : items) {
        bid.Add(a.New ? "BID_DETAILNEWREG" : "Bid_Detail")
            .Set("BP_Cd", std::string("1"))
            .Set("BD_DetailCd", a.Cd)
            .Set("BD_Class", std::string("S"))
            .Set("BD_Kind", a.Kind)
            .Set("BD_Level", std::int64_t{2})
            .Set("BD_Name", a.Name)
            .Set("BD_Size", std::string("D13"))
            .Set("BD_Unit", std::string("M"))
            .Set("BD_Qty", 10.0)
            .Set("BD_MPrice", a.M)
            .Set("BD_LPrice", a.L)
            .Set("BD_EPrice", a.E)
            .Set("BD_TPrice", a.M + a.L + a.E)
            .Set("BD_ORDERNO", a.Order);
        bid.Add("BID_INDUSTRYPARTSPEC")
            .Set("BP_Cd", std::string("1"))
            .Set("BD_DetailCd", a.Cd)
            .Set("BD_INDUSTRYCODE", a.Industry)
            .Set("BD_Qty", a.Qty)
            .Set("BD_SUBMPrice", 9.0)
            .Set("BD_SUBMCOST", 11.0)
            .Set("BD_SUBTCOST", 11.0);
    }
    bid.Add("BID_INDUSTRYEXDETAIL")
        .Set("BP_Cd", std::string("1"))
        .Set("BD_DetailCd", std::int64_t{2})
        .Set("BD_MSUBCONYN", std::string("Y"))
        .Set("BD_LSUBCONYN", std::string("N"))
        .Set("BD_ESUBCONYN", std::string("Y"));
    return bid;
}

TRunResult RunBill(const TRunTree& tree, int edition, const char* job, const char* industry = "I01") {
    char code[16];
    std::snprintf(code, sizeof code, "1%02dbid.db", edition);
    return RunMorvane(tree, {.Args = {code, job, industry, "철근콘크리트공사 하도급"}});
}

std::string PrintedText(const TRunTree& tree, const TRunResult& r) {
    const std::string pdf = (tree.Work() / "001-Tu_rep_BidINDSubContMAKE.pdf").string();
    EXPECT_EQ(r.Transcript.size(), 2u);
    return PdfText(pdf);
}

// The bid amounts of item 2 (material, labour, expense, total) under each edition's rule.
TEST(IndustrySubcontractBillE2E, AmountRulesByEdition) {
    struct TCase {
        int Edition;
        const char* Amounts; // the bid prices and amounts of item 2 as they print
    };
    const TCase cases[] = {
        {5, "1,001 1,501 100 150 2.5 3 1,103.5 1,654"},
        {13, "1,001 1,502 100 150 2.5 4 1,103.5 1,656"},
        {8, "1,001 1,501 100 0 2.5 3 1,103.5 1,504"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edition);
        TRunTree tree;
        tree.AddSampleBid(IndustryBid(c.Edition));
        const TRunResult r = RunBill(tree, c.Edition, "127");
        ASSERT_EQ(r.Status, 0) << r.Stderr;
        const std::string text = WithoutBlanks(PrintedText(tree, r));
        EXPECT_NE(text.find(WithoutBlanks(c.Amounts)), std::string::npos) << text;
        // 0.57 x 100 is 57 whatever the rule.
        EXPECT_NE(text.find(WithoutBlanks("100 57 0 0 0 0 100 57")), std::string::npos) << text;
        EXPECT_EQ(text.find("신규"), std::string::npos);
        EXPECT_EQ(text.find("자재관리비"), std::string::npos);
        EXPECT_EQ(text.find("포장"), std::string::npos);
    }
}

TEST(IndustrySubcontractBillE2E, HeadingsByEditionAndTheBoxedBlockOnEveryPage) {
    {
        TRunTree tree;
        tree.AddSampleBid(IndustryBid(1), "basicbiddataVLN.db");
        const TRunResult r = RunBill(tree, 1, "127");
        ASSERT_EQ(r.Status, 0) << r.Stderr;
        const std::string text = WithoutBlanks(PrintedText(tree, r));
        for (const char* t :
             {"하도급계획심사업종내역서", "공사명:한빛시하수관로정비공사",
              "하도급계획심사업종명:철근콘크리트공사하도급", "하도급계획심사업종별직접공사비합계"})
            EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    }
    {
        TRunTree tree;
        tree.AddSampleBid(IndustryBid(10));
        const TRunResult r = RunBill(tree, 10, "127");
        ASSERT_EQ(r.Status, 0) << r.Stderr;
        const std::string text = WithoutBlanks(PrintedText(tree, r));
        for (const char* t :
             {"하도급계약내역서", "하도급계약건명:철근콘크리트공사하도급", "하도급계약별직접공사비등합계"})
            EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    }
    for (int edition : {2, 7}) {
        SCOPED_TRACE(edition);
        TRunTree tree;
        tree.AddSampleBid(IndustryBid(edition, 40));
        const TRunResult r = RunBill(tree, edition, "127");
        ASSERT_EQ(r.Status, 0) << r.Stderr;
        const std::string pdf = (tree.Work() / "001-Tu_rep_BidINDSubContMAKE.pdf").string();
        const int pages = PdfPageCount(pdf);
        ASSERT_GE(pages, 2);
        for (int p = 1; p <= pages; ++p) {
            const std::string text = WithoutBlanks(PdfText(pdf, p));
            EXPECT_NE(text.find("공사명(입찰건명)한빛시하수관로정비공사"), std::string::npos) << p << text;
            EXPECT_NE(text.find("하도급계약건명(공사업종)철근콘크리트공사하도급"), std::string::npos) << p;
            EXPECT_EQ(text.find("건명:"), std::string::npos) << p; // no plain title lines
        }
        EXPECT_NE(WithoutBlanks(PdfText(pdf, pages)).find("하도급계약별직접공사비합계"), std::string::npos);
    }
}

// Job 152: the new item after the bill item of the same order number and before order 10; its
// amounts in the totals. An industry without items: the message, no report.
TEST(IndustrySubcontractBillE2E, RevisableBillPlacesAndCountsNewItems) {
    TRunTree tree;
    tree.AddSampleBid(IndustryBid(13));
    const TRunResult r = RunBill(tree, 13, "152");
    ASSERT_EQ(r.Status, 0) << ::testing::PrintToString(r.Transcript);
    const std::string text = WithoutBlanks(PrintedText(tree, r));
    const std::size_t bill = text.find("터파기"), added = text.find("신규배수관"),
                      later = text.find("되메우기");
    ASSERT_NE(added, std::string::npos) << text;
    EXPECT_LT(bill, added);
    EXPECT_LT(added, later);
    // Truncated in every edition: 1,501 + 150 + 3, then 57 and the new item's 20.
    EXPECT_NE(text.find(WithoutBlanks("1,001 1,501 100 150 2.5 3 1,103.5 1,654")), std::string::npos) << text;
    EXPECT_NE(text.find(WithoutBlanks("33 1,578 150 3 1,731")), std::string::npos) << text;

    const TRunResult none = RunBill(tree, 13, "152", "I09");
    EXPECT_EQ(none.Transcript,
              (std::vector<TTranscriptLine>{{"plain", "Morvane", "데이타가 없습니다."}, Exit0}));
}

} // namespace
