// The bill-of-quantities statements run by the real program in batch mode: job 75 on a changed
// bid with new items, read back in reading order with pdftotext -tsv; an empty part; a part
// without a Bid_Part row.
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The words of a PDF in pdftotext's reading order.
std::vector<std::string> PdfWords(const std::string& pdf) {
    const TCommandResult r = RunCommand("pdftotext -tsv '" + pdf + "' -");
    EXPECT_EQ(r.Status, 0) << pdf << r.Output;
    std::vector<std::string> words;
    std::istringstream in(r.Output);
    std::string line;
    std::getline(in, line); // the heads
    while (std::getline(in, line)) {
        const std::size_t tab = line.rfind('\t');
        if (line.starts_with("5\t") && tab != std::string::npos) words.push_back(line.substr(tab + 1));
    }
    return words;
}

int CountFrom(const std::vector<std::string>& words, std::size_t from, const std::string& prefix) {
    int n = 0;
    for (std::size_t i = from; i < words.size(); ++i)
        n += words[i].starts_with(prefix);
    return n;
}

bool Contains(const std::vector<std::string>& words, const std::string& part) {
    for (const std::string& w : words)
        if (w.find(part) != std::string::npos) return true;
    return false;
}

TEST(StatementE2E, Job75ChangeStatementOfAChangedBid) {
    TRunTree tree;
    // Twelve items a group: the first part holds a lowered item (not among the first three items,
    // which take the added quantities of the new-items option) and a raised one.
    tree.AddSampleBid({.EditionNo = 5,
                       .JudgeWay = 3,
                       .StdDiv = "1",
                       .ItemsPerGroup = 12,
                       .AddedItems = true,
                       .Changes = true});
    const TRunResult r = RunMorvane(tree, {.Args = {"105bid.db", "075", "1"}});
    EXPECT_EQ(r.Status, 0) << r.Stderr;
    const std::string pdf = (tree.Work() / "001-Trpt_BidDetailLME2.pdf").string();
    ASSERT_EQ(r.Transcript.size(), 2u);
    EXPECT_EQ(r.Transcript[0].Kind, "report");
    EXPECT_TRUE(r.Transcript[0].Text.starts_with(pdf + " ")) << r.Transcript[0].Text;
    EXPECT_EQ(r.Transcript[1], Exit0);
    EXPECT_NE(PdfInfo(pdf).find("842 x 595 pts (A4)"), std::string::npos);

    const std::vector<std::string> words = PdfWords(pdf);
    for (const char* expected :
         {"표준시장단가", "원설계", "변경(감)", "변경(증)", "변경(삭제)", "물량감소(-2.0)", "물량증가(2.5)",
          "세부공종삭제", "변경사항없음", "(주)한결건설"})
        EXPECT_TRUE(Contains(words, expected)) << expected;
    EXPECT_FALSE(Contains(words, "실적공사비"));
    for (const std::string& w : words)
        EXPECT_FALSE(w.starts_with(",")) << w;
    // The new items come last: the heading, then six "신규" lines (two per part of the bid).
    const auto heading = std::find(words.begin(), words.end(), "새로운");
    ASSERT_NE(heading, words.end());
    const std::size_t at = static_cast<std::size_t>(heading - words.begin());
    EXPECT_EQ(CountFrom(words, at, "신규"), 6);
    EXPECT_EQ(CountFrom(words, 0, "신규"), 6);
    EXPECT_EQ(CountFrom(words, at, "변경"), 0);

    // Another part has no new items.
    const TRunResult other = RunMorvane(tree, {.Args = {"105bid.db", "075", "2"}});
    EXPECT_EQ(other.Status, 0);
    ASSERT_EQ(other.Lines("report").size(), 1u);
    const std::string line = other.Lines("report")[0].Text;
    const std::vector<std::string> second = PdfWords(line.substr(0, line.rfind(' ')));
    EXPECT_EQ(CountFrom(second, 0, "신규"), 0);
    EXPECT_TRUE(Contains(second, "건축공사"));
}

TEST(StatementE2E, EmptyPartAndPartWithoutPartRow) {
    TRunTree tree;
    TSampleBid bid = MakeSampleBid({.JudgeWay = 3});
    for (TSampleRow* row : bid.RowsOf("Bid_Detail"))
        if (row->Text("BP_Cd") == "2") {
            if (row->Text("BD_Kind") != "6") row->Set("BP_Cd", std::string("7"));
        }
    tree.AddSampleBid(bid);
    const TRunResult empty = RunMorvane(tree, {.Args = {"102bid.db", "075", "2"}});
    EXPECT_EQ(empty.Status, 0);
    EXPECT_EQ(empty.Transcript,
              (std::vector<TTranscriptLine>{{"plain", "Morvane", "데이타가 없습니다."}, Exit0}));
    EXPECT_TRUE(ListFiles(tree.Work()).empty());

    const TRunResult orphan = RunMorvane(tree, {.Args = {"102bid.db", "075", "7"}});
    EXPECT_EQ(orphan.Status, 0);
    ASSERT_EQ(orphan.Lines("report").size(), 1u);
    const std::string text = PdfText((tree.Work() / "001-Trpt_BidDetailLME2.pdf").string(), 1);
    EXPECT_EQ(text.find("건축공사"), std::string::npos);
    EXPECT_NE(text.find("Page : 1"), std::string::npos);
}

} // namespace
