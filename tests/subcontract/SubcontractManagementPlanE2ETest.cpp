// Job 116 run by the real program in batch mode: the items of every part with a subcontract
// row (group rows by code and name only, kind "6" left out), the total row last, and the
// subcontracted share of the bid amount worked out by hand.
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

// One bill row and, when Sub is set, the subcontract row written beside it; the Sub* fields go
// only to BID_SUBCONTRACT and the price and cost fields only to Bid_Detail.
struct TRow {
    std::string Bp;
    std::int64_t Cd;
    std::string Class, Kind, Name;
    double MPrice, LPrice, EPrice, MCost, LCost, ECost;
    bool Sub;
    // SubQty is the subcontract quantity. The share worked out in the test counts only the item
    // whose subcontract row has a quantity, so part 2's item, whose SubQty is 0, adds nothing to
    // the subcontracted amount.
    double SubQty, SubM, SubL, SubE, SubT;
};

// Edition 1 opens the data folder's basic-data database.
TSampleBid ManagementBid(int edition, bool withSubcontracts = true) {
    TSampleBidOptions o;
    o.EditionNo = edition;
    o.Parts = {{"토목공사", 1}, {"건축공사", 1}};
    o.SundryRows = false;
    TSampleBid bid = MakeSampleBid(o);
    // The sample's own detail, subcontract and added-cost rows are dropped, so every amount in the
    // report comes from the rows below and the one added-cost row.
    for (const char* t : {"Bid_Detail", "BID_SUBCONTRACT", "BID_DETAILADD", "BID_DETAILADDQTY"})
        bid.RemoveTable(t);
    // A group row, a subcontracted item (code 2), an item without a subcontract row (code 5), a
    // kind "6" item with a subcontract row (code 9), and part 2's kind "7" item, whose long name
    // must wrap.
    const TRow rows[] = {
        {"1", 1, "G", "0", "토공", 0, 0, 0, 9000, 9000, 9000, true, 0, 0, 0, 0, 0},
        {"1", 2, "S", "0", "터파기", 100, 200, 50, 1000, 2000, 500, true, 10, 80, 150, 40, 2700},
        {"1", 5, "S", "0", "되메우기", 50, 0, 0, 500, 0, 0, false, 0, 0, 0, 0, 0},
        {"1", 9, "S", "6", "자재관리비", 0, 0, 0, 0, 0, 0, true, 5, 0, 0, 0, 0},
        {"2", 2, "S", "7", "철근콘크리트 구조물 기초 거푸집 설치 및 해체 합판 3회 사용", 10, 20, 30, 300, 300,
         400, true, 0, 1, 1, 1, 3},
    };
    for (const TRow& r : rows) {
        // With withSubcontracts false, every row with Sub set is skipped whole, bill row included,
        // so only item 5 remains and it has no subcontract row.
        if (!withSubcontracts && r.Sub) continue;
        // BD_TCost is the sum of the three costs; for code 2 that is 1,000 + 2,000 + 500 = 3,500.
        bid.Add("Bid_Detail")
            .Set("BP_Cd", r.Bp)
            .Set("BD_DetailCd", r.Cd)
            .Set("BD_Class", r.Class)
            .Set("BD_Kind", r.Kind)
            .Set("BD_Level", std::int64_t{r.Class == "G" ? 1 : 2})
            .Set("BD_Name", r.Name)
            .Set("BD_MPrice", r.MPrice)
            .Set("BD_LPrice", r.LPrice)
            .Set("BD_EPrice", r.EPrice)
            .Set("BD_MCost", r.MCost)
            .Set("BD_LCost", r.LCost)
            .Set("BD_ECost", r.ECost)
            .Set("BD_TCost", r.MCost + r.LCost + r.ECost);
        // A subcontract row joins its bill row by part code and detail code.
        if (r.Sub)
            bid.Add("BID_SUBCONTRACT")
                .Set("BP_Cd", r.Bp)
                .Set("BD_DetailCd", r.Cd)
                .Set("BD_Qty", r.SubQty)
                .Set("BD_SUBMPrice", r.SubM)
                .Set("BD_SUBLPrice", r.SubL)
                .Set("BD_SUBEPrice", r.SubE)
                .Set("BD_SUBTCOST", r.SubT);
    }
    // Added costs count whole: 0.6 adds nothing.
    bid.Add("BID_DETAILADD")
        .Set("BP_Cd", std::string("1"))
        .Set("BDA_DETAILCD", std::int64_t{1})
        .Set("BDA_MCost", 100.0)
        .Set("BDA_LCost", 0.6)
        .Set("BDA_ECost", 0.0);
    return bid;
}

// The first argument is "1", the edition padded to two digits, then "bid.db", so edition 1 gives
// "101bid.db" and edition 12 gives "112bid.db". Job "116" and the part code follow.
TRunResult RunJob116(const TRunTree& tree, int edition, const std::string& part) {
    return RunMorvane(
        tree, {.Args = {"1" + std::string(edition < 10 ? "0" : "") + std::to_string(edition) + "bid.db",
                        "116", part}});
}

TEST(SubcontractManagementPlanE2E, EveryPartsItemsTheTotalRowLastAndTheShare) {
    // Either part code is expected to give the same report, listing the items of both parts.
    for (const char* part : {"1", "2"}) {
        SCOPED_TRACE(part);
        TRunTree tree;
        tree.AddSampleBid(ManagementBid(1), "basicbiddataVLN.db");
        const TRunResult r = RunJob116(tree, 1, part);
        ASSERT_EQ(r.Status, 0) << r.Stderr;
        // The report lands in the work folder with a "001-" prefix. The transcript must hold
        // exactly one report line, whose text is the path plus " 1", followed by the exit line.
        const std::string pdf = (tree.Work() / "001-Tu_rep_BidSubContjongbid3.pdf").string();
        EXPECT_EQ(r.Transcript,
                  (std::vector<TTranscriptLine>{{"report", "Tu_rep_BidSubContjongbid3", pdf + " 1"}, Exit0}));
        // Blanks are stripped from the PDF text and from every searched string, so the layout's
        // spacing cannot break a match.
        const std::string text = WithoutBlanks(PdfText(pdf));
        // Bid amount: 3,500 + 500 (kind 0) + 1,000 (kind 7) + 100 added = 5,100; subcontracted:
        // the item with a quantity, 3,500; 3,500 / 5,100 x 100 = 68.62745... -> 68.6275.
        for (const char* line :
             {"하도급관리계획서", "공사관리번호:2024-0117", "공사명:한빛시하수관로정비공사",
              "입찰금액(전체)5,100", "하도급비율68.6275", "입찰금액(하도급)3,500"})
            EXPECT_NE(text.find(WithoutBlanks(line)), std::string::npos) << line << "\n" << text;
        // The group row by code and name only; the item of part 1 with its prices; the
        // wrapped name of part 2's item; the total row without code or quantity.
        const std::size_t group = text.find("1토공");
        // Code 2, its name, quantity 10, bill unit prices 100/200/50, subcontract prices
        // 80/150/40, cost 3,500 and subcontract total 2,700.
        const std::size_t item = text.find(WithoutBlanks("2 터파기 10 100 200 50 80 150 40 3,500 2,700"));
        const std::size_t other = text.find(WithoutBlanks("2 철근콘크리트"));
        // Sums of the two listed items only: 100+10=110, 200+20=220, 50+30=80, 80+1=81, 150+1=151,
        // 40+1=41, 3,500+1,000=4,500 and 2,700+3=2,703. Neither the group row nor item 9 is in
        // them.
        const std::size_t total = text.find(WithoutBlanks("계 110 220 80 81 151 41 4,500 2,703"));
        ASSERT_NE(group, std::string::npos) << text;
        ASSERT_NE(item, std::string::npos) << text;
        ASSERT_NE(other, std::string::npos) << text;
        ASSERT_NE(total, std::string::npos) << text;
        // The group row comes before both items, and the total row comes after both.
        EXPECT_LT(group, std::min(item, other));
        EXPECT_GT(total, std::max(item, other));
        // Because the name wraps, its tail is searched for on its own.
        EXPECT_NE(text.find(WithoutBlanks("합판 3회 사용")), std::string::npos);
        // Item 5 has no subcontract row and item 9 is of kind "6"; neither may print.
        EXPECT_EQ(text.find("되메우기"), std::string::npos);
        EXPECT_EQ(text.find("자재관리비"), std::string::npos);
        EXPECT_NE(text.find("벨루나장귀하"), std::string::npos);
    }
}

TEST(SubcontractManagementPlanE2E, WithoutItemsTheTotalRowAloneAndOtherEditionsNothing) {
    {
        TRunTree tree;
        // With no subcontract rows at all, the report is still made: the share is 0, the total row
        // prints, and no item is listed.
        tree.AddSampleBid(ManagementBid(1, false), "basicbiddataVLN.db");
        const TRunResult r = RunJob116(tree, 1, "1");
        ASSERT_EQ(r.Status, 0) << r.Stderr;
        const std::string text =
            WithoutBlanks(PdfText((tree.Work() / "001-Tu_rep_BidSubContjongbid3.pdf").string()));
        EXPECT_NE(text.find("하도급비율0"), std::string::npos) << text;
        EXPECT_NE(text.find("계"), std::string::npos);
        EXPECT_EQ(text.find("터파기"), std::string::npos);
    }
    TRunTree tree;
    // An edition 2 bid written under the default name. The program exits 0, writes no report and
    // shows no message.
    tree.AddSampleBid(ManagementBid(2));
    const TRunResult r = RunJob116(tree, 2, "1");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript, std::vector<TTranscriptLine>{Exit0});
}

} // namespace
