// The cover-page jobs (7, 92, 157) run by the real program in batch mode: the preview PDF, the
// transcript, print answers and the exit status, the PDFs read back with poppler-utils.
#include "reports/bid/CoverLines.h"
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// True when part occurs anywhere in text; an empty part is found in any text, so such a check
// always passes.
bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A missing column, or a value not held as a double, reads as 0, so such a value adds nothing to
// ItemTotal.
double Num(const TSampleRow& row, const std::string& column) {
    const TSqlValue* v = row.Get(column);
    if (const auto* d = v ? std::get_if<double>(v) : nullptr) return *d;
    return 0;
}

// Item amounts of the kinds other than "2" and "3" (editions other than 1 sum these), plus the
// amounts of the added quantities, each product cut to its whole part as the cover's query does.
long double ItemTotal(const TSampleBid& bid, const std::string& part = "") {
    long double total = 0;
    // Keyed by "part/detail code" so each added quantity can find its item's unit prices; a later
    // row with the same key replaces an earlier one.
    std::map<std::string, const TSampleRow*> rows;
    for (const TSampleRow* r : bid.RowsOf("Bid_Detail")) {
        rows[r->Text("BP_Cd") + "/" + r->Text("BD_DetailCd")] = r;
        // An empty part counts the rows of every part; only class "S" rows are summed.
        if ((part.empty() || r->Text("BP_Cd") == part) && r->Text("BD_Class") == "S" &&
            r->Text("BD_Kind") != "2" && r->Text("BD_Kind") != "3")
            total += Num(*r, "BD_TCost");
    }
    for (const TSampleRow* a : bid.RowsOf("BID_DETAILADDQTY")) {
        // A named part also limits the added quantities to that part.
        if (!part.empty() && a->Text("BP_Cd") != part) continue;
        // at() throws std::out_of_range when an added quantity names an item missing from
        // Bid_Detail, which fails the calling test.
        const TSampleRow& d = *rows.at(a->Text("BP_Cd") + "/" + a->Text("BD_DetailCd"));
        const double q = Num(*a, "BD_ADDQTY");
        // Each price is multiplied and cut on its own. For example, q = 2.5 with three prices of
        // 101 adds 252 three times, giving 756, not trunc(2.5 × 303) = 757.
        for (const char* price : {"BD_MPrice", "BD_LPrice", "BD_EPrice"})
            total += std::trunc(q * Num(d, price));
    }
    return total;
}

TEST(CoverE2E, Job7WritesOneLandscapeCoverWithTheTotalInWords) {
    TRunTree tree;
    const TSampleBid bid = MakeSampleBid({.BidKind = "1"});
    tree.AddSampleBid(bid);
    // The arguments are the database name and the job number; the run reports its status and a
    // transcript.
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "007"}});
    EXPECT_EQ(r.Status, 0);
    const std::string pdf = (tree.Work() / "001-Trpt_FirstPage.pdf").string();
    // The report line carries the PDF path followed by its page count.
    EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{{"report", "Trpt_FirstPage", pdf + " 1"}, Exit0}));
    EXPECT_EQ(ListFiles(tree.Work()), (std::vector<std::string>{"001-Trpt_FirstPage.pdf"}));

    const std::string info = PdfInfo(pdf);
    EXPECT_TRUE(Holds(info, "Title:           Trpt_FirstPage")) << info;
    EXPECT_TRUE(Holds(info, "Pages:           1")) << info;
    // 842 × 595 points puts the width above the height, so the A4 page is landscape.
    EXPECT_TRUE(Holds(info, "842 x 595 pts (A4)")) << info;
    EXPECT_GE(ExpectFontsEmbedded(pdf), 1);
    const std::string text = WithoutBlanks(PdfText(pdf));
    // The expected amount is summed from the sample rows, then formatted by the same
    // CoverAmountWords and CoverAmountFigures the cover uses. The PDF text and the expected
    // strings both go through WithoutBlanks.
    const long double total = ItemTotal(bid);
    for (const std::string& expected :
         {std::string("입찰금액산출내역서"), std::string("2024-0117"), WithoutBlanks(CoverAmountWords(total)),
          WithoutBlanks(CoverAmountFigures(total)), std::string("한빛시하수관로정비공사"),
          std::string("(주)한결건설")})
        EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;
    EXPECT_TRUE(CoverAmountWords(total).ends_with("원정"));
}

TEST(CoverE2E, Job7ContractTitleAndABidWithoutBillRows) {
    TRunTree tree;
    // Bid kind "A1" switches the title to the contract wording.
    tree.AddSampleBid({.BidKind = "A1"});
    ASSERT_EQ(RunMorvane(tree, {.Args = {"102bid.db", "007"}}).Status, 0);
    EXPECT_TRUE(Holds(WithoutBlanks(PdfText((tree.Work() / "001-Trpt_FirstPage.pdf").string())),
                      "도급계약금액산출내역서"));

    TRunTree empty;
    TSampleBid bid = MakeSampleBid();
    // With no bill rows the cover is still written and the run still ends with status 0.
    bid.RemoveTable("Bid_Detail");
    empty.AddSampleBid(bid);
    ASSERT_EQ(RunMorvane(empty, {.Args = {"102bid.db", "007"}}).Status, 0);
    const std::string text = PdfText((empty.Work() / "001-Trpt_FirstPage.pdf").string());
    // The words line holds "원정" alone, the figures line no number.
    EXPECT_TRUE(Holds(WithoutBlanks(text), "입찰금액:원정(￦)")) << text;
}

TEST(CoverE2E, Job92APagePerPartAndNoPagesWithoutNamedParts) {
    TRunTree tree;
    TSampleBidOptions o;
    o.Parts = {{"토목공사", 2}, {"건축공사", 1}};
    const TSampleBid bid = MakeSampleBid(o);
    tree.AddSampleBid(bid);
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "092"}});
    EXPECT_EQ(r.Status, 0);
    const std::string pdf = (tree.Work() / "001-Trpt_FirstPageDae.pdf").string();
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"report", "Trpt_FirstPageDae", pdf + " 2"}, Exit0}));
    // One page per part, matching the " 2" in the transcript.
    EXPECT_EQ(PdfPageCount(pdf), 2);
    const char* names[] = {"토목공사", "건축공사"};
    for (int p = 1; p <= 2; ++p) {
        const std::string text = WithoutBlanks(PdfText(pdf, p));
        EXPECT_TRUE(Holds(text, std::string("입찰금액산출내역서(") + names[p - 1] + ")")) << text;
        // The part codes are taken to be "1" and "2" in the order of o.Parts, so page p holds the
        // total of part p.
        EXPECT_TRUE(Holds(text, WithoutBlanks(CoverAmountWords(ItemTotal(bid, std::to_string(p)))))) << text;
    }

    TRunTree unnamed;
    TSampleBidOptions none;
    // A single part with an empty name gives no pages.
    none.Parts = {{"", 1}};
    unnamed.AddSampleBid(none);
    const TRunResult n = RunMorvane(unnamed, {.Args = {"102bid.db", "092"}});
    EXPECT_EQ(n.Status, 0);
    // With no pages the report line has no path, only " 0", and no file is written.
    EXPECT_EQ(n.Transcript, (std::vector<TTranscriptLine>{{"report", "Trpt_FirstPageDae", " 0"}, Exit0}));
    EXPECT_TRUE(ListFiles(unnamed.Work()).empty());
}

// Ten parts give a ten-page preview; pages 2 to 3 twice go to the print PDF, and an answer
// that is no print answer prints nothing.
TEST(CoverE2E, PrintAnswersWhileThePreviewIsOpen) {
    TRunTree tree;
    TSampleBidOptions o;
    o.Parts.clear();
    const char* names[] = {"가공사", "나공사", "다공사", "라공사", "마공사",
                           "바공사", "사공사", "아공사", "자공사", "차공사"};
    for (const char* name : names)
        o.Parts.push_back({name, 1});
    // One group of two items keeps each of the ten pages small.
    o.TopGroups = 1;
    o.ItemsPerGroup = 2;
    tree.AddSampleBid(o);
    const TRunResult r =
        RunMorvane(tree, {.Args = {"102bid.db", "092"}, .Answers = {"print pages=2-3 copies=2"}});
    EXPECT_EQ(r.Status, 0);
    const std::string preview = (tree.Work() / "001-Trpt_FirstPageDae.pdf").string();
    const std::string print = (tree.Work() / "001-Trpt_FirstPageDae-print.pdf").string();
    EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                {"report", "Trpt_FirstPageDae", preview + " 10"},
                                {"answer", "", "print pages=2-3 copies=2"},
                                {"print", "Trpt_FirstPageDae", print + " pages=2-3 copies=2"},
                                Exit0,
                            }));
    EXPECT_EQ(PdfPageCount(preview), 10);
    // Two copies of pages 2 to 3 give 4 pages. ASSERT stops the test here so that the page loop
    // below never reads pages that do not exist.
    ASSERT_EQ(PdfPageCount(print), 4);
    ExpectFontsEmbedded(print);
    // The parts in part-code order ("1", "10", "2", ...): pages 2 and 3 are parts 10 and 2.
    const char* expected[] = {"차공사", "나공사", "차공사", "나공사"};
    // The copies come collated, 2, 3, 2, 3, which is why the expected names alternate.
    for (int p = 1; p <= 4; ++p)
        EXPECT_TRUE(Holds(WithoutBlanks(PdfText(print, p)), std::string("(") + expected[p - 1] + ")")) << p;

    TRunTree cancelled;
    cancelled.AddSampleBid(o);
    // "cancel" is not a print answer, so no print line and no print PDF are expected.
    const TRunResult c = RunMorvane(cancelled, {.Args = {"102bid.db", "092"}, .Answers = {"cancel"}});
    EXPECT_EQ(c.Status, 0);
    EXPECT_EQ(c.Lines("print").size(), 0u);
    EXPECT_EQ(ListFiles(cancelled.Work()), (std::vector<std::string>{"001-Trpt_FirstPageDae.pdf"}));
}

TEST(CoverE2E, Job157CoverOfARevisableBid) {
    TRunTree tree;
    // Job 157 is run on a bid that has added items.
    tree.AddSampleBid({.AddedItems = true});
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "157"}});
    EXPECT_EQ(r.Status, 0);
    // ASSERT guards the [0] index on the next line.
    ASSERT_EQ(r.Lines("report").size(), 1u);
    EXPECT_EQ(r.Lines("report")[0].Caption, "Trpt_FirstPage");
    const std::string text = WithoutBlanks(PdfText((tree.Work() / "001-Trpt_FirstPage.pdf").string()));
    EXPECT_TRUE(Holds(text, "입찰금액산출내역서")) << text;
    EXPECT_TRUE(Holds(text, "원정")) << text;
}

} // namespace
