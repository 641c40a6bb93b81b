// The changed bill statements (jobs 123 and 146) run by the real program in batch mode and read
// back with pdftotext: the form each prints, two lines per item or one, the new items of the
// first part only, the deleted items last, an empty part.
#include "QtyChangeBid.h"
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace morvane::reasons {
namespace {

std::string ReportText(const TRunResult& r, const std::string& form) {
    const std::string pdf = test::ReportPdf(r, form);
    if (pdf.empty()) return {};
    EXPECT_NE(PdfInfo(pdf).find("842 x 595 pts (A4)"), std::string::npos);
    return WithoutBlanks(PdfText(pdf));
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ChangedStatementPrintE2E, Job123TwoLinesUnderJudgeWay3OneLineUnderJudgeWay6) {
    TRunTree tree;
    tree.AddSampleBid(test::ChangedStatementBid(3));
    const std::string first =
        ReportText(RunMorvane(tree, {.Args = {"102bid.db", "123", "1"}}), "Trpt_BidDetailLME2");
    SCOPED_TRACE(first);
    // Every row on two lines: eleven rows (two of them the groups of the kinds apart), eleven design
    // lines.
    EXPECT_EQ(Count(first, "원설계"), 11);
    for (const char* expected : {"토목공사", "변경(감)", "변경(증)", "물량감소(-2.0)", "물량증가(1.0)",
                                 "세부공종삭제", "변경사항없음", "(주)한결건설"})
        EXPECT_TRUE(Has(first, expected)) << expected;
    // No memo keeps its leading separator; the new items come after the deleted one.
    EXPECT_FALSE(Has(first, "\n,"));
    ExpectInOrderIgnoringBlanks(first,
                                {"변경(삭제)", "새로운공종별목적물물량(세부공종)", "신규", "추가배수로"});

    const std::string second =
        ReportText(RunMorvane(tree, {.Args = {"102bid.db", "123", "2"}}), "Trpt_BidDetailLME2");
    EXPECT_TRUE(Has(second, "건축공사"));
    EXPECT_TRUE(Has(second, "하수관부설"));
    EXPECT_FALSE(Has(second, "신규"));
    EXPECT_FALSE(Has(second, "새로운공종별"));

    TRunTree six;
    six.AddSampleBid(test::ChangedStatementBid(6));
    const std::string items =
        ReportText(RunMorvane(six, {.Args = {"102bid.db", "123", "1"}}), "Trpt_BidDetailLME2_A1or1");
    SCOPED_TRACE(items);
    EXPECT_TRUE(Has(items, "터파기"));
    EXPECT_TRUE(Has(items, "되메우기및다짐"));
    EXPECT_FALSE(Has(items, "원설계"));
    EXPECT_FALSE(Has(items, "변경"));
    EXPECT_FALSE(Has(items, "신규"));
}

TEST(ChangedStatementPrintE2E, Job146PutsDeletedItemsLastAndSaysSoForAnEmptyPart) {
    TRunTree tree;
    tree.AddSampleBid(test::ChangedStatementBid(3));
    const std::string text =
        ReportText(RunMorvane(tree, {.Args = {"102bid.db", "146", "1"}}), "Trpt_BidDetailLMETBGRTXORI");
    SCOPED_TRACE(text);
    // The deleted item's name is printed once: the inserted item keeps no name of its own here.
    ExpectInOrderIgnoringBlanks(text, {"토목공사", "토공", "터파기", "신규집수정", "레미콘타설", "거푸집",
                                       "무대", "관급자재내역", "철근가공조립", "되메우기및다짐",
                                       "세부공종삭제", "변경(삭제)"});
    EXPECT_EQ(Count(text, "되메우기및다짐"), 1);
    EXPECT_FALSE(Has(text, "(감)"));
    EXPECT_FALSE(Has(text, "(증)"));
    EXPECT_FALSE(Has(text, "물량"));

    const TRunResult empty = RunMorvane(tree, {.Args = {"102bid.db", "146", "9"}});
    EXPECT_EQ(empty.Status, 0);
    EXPECT_EQ(empty.Transcript,
              (std::vector<TTranscriptLine>{{"plain", "Morvane", "데이타가 없습니다."}, Exit0}));
}

} // namespace
} // namespace morvane::reasons
