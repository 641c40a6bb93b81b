// The quantity-change reason papers (jobs 27, 45, 46, 124, 147) run by the real program in batch
// mode and read back with pdftotext: the two lines of every sort of change, the reason's lines,
// the review-group mark, the form each job picks, the local print date and a bid without changes.
#include "QtyChangeBid.h"
#include "app/u_SysLib.h"
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

#include <sstream>

namespace morvane::reasons {
namespace {

using test::QtyChangeBid;
using test::QtyChangeItems;

std::string ReportOf(const TRunResult& r, const std::string& form) {
    return test::ReportPdf(r, form);
}

// The page's lines with their blanks removed, empty lines dropped.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = WithoutBlanks(line);
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& part) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(part) != std::string::npos) return i;
    return lines.size();
}

TEST(ReasonChangePrintE2E, Job45PrintsEverySortOfChangeWithItsReason) {
    TRunTree tree;
    const TSampleBid bid = QtyChangeBid();
    tree.AddSampleBid(bid);
    // Far east of Greenwich the local date runs ahead of the UTC one for half of every day.
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "045"}, .Env = {{"TZ", "Etc/GMT-14"}}});
    const std::string pdf = ReportOf(r, "Trp_ReasonChange");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(r.Transcript.back(), Exit0);
    EXPECT_NE(PdfInfo(pdf).find("595 x 842 pts (A4)"), std::string::npos);

    const auto items = QtyChangeItems(bid);
    const std::string lowered = FormatAmountText(items.Lowered->Text("BD_Qty"));
    const std::string renamed = WithoutBlanks(items.Renamed->Text("BD_Name"));
    const std::vector<std::string> lines = Lines(PdfText(pdf));
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    SCOPED_TRACE(all);
    // Every row under its design line, in code order, the new item last.
    ExpectInOrderIgnoringBlanks(PdfText(pdf), {"물 량 변 경 사 유 서", "구 분", "원설계", "변경(감)",
                                               "수정사유 :", "원설계", "변경", "원설계", "변경", "원설계",
                                               "변경(삭제)", "공종 삭제", "원설계", "신규", "추가 배수로"});
    const std::size_t low = IndexOf(lines, "변경(감)");
    ASSERT_LT(low, lines.size());
    EXPECT_NE(lines[low].find(lowered), std::string::npos) << lines[low];
    // The renamed item: the new name, no quantity; the raised one (added quantity 5): a plain
    // "변경" without quantity, and the review group "0" marked as left out of the review.
    const std::size_t re = IndexOf(lines, "변경" + renamed);
    ASSERT_LT(re, lines.size());
    EXPECT_EQ(lines[re], "변경" + renamed);
    EXPECT_NE(all.find("심사제외"), std::string::npos);
    EXPECT_EQ(IndexOf(lines, "변경(증)"), lines.size());
    // The reason's CR LF is one break: its two lines follow each other.
    const std::size_t first = IndexOf(lines, "현장여건변경");
    ASSERT_LT(first + 1, lines.size());
    EXPECT_EQ(lines[first + 1], "물량감소");
    const std::size_t added = IndexOf(lines, "신설필요");
    ASSERT_LT(added + 1, lines.size());
    EXPECT_EQ(lines[added + 1], "배수불량");
    // The footer: company and the local date.
    const TCommandResult today = RunCommand("TZ=Etc/GMT-14 date +%F");
    EXPECT_NE(all.find(WithoutBlanks(today.Output)), std::string::npos) << today.Output;
    EXPECT_NE(all.find("Page:1"), std::string::npos);
}

TEST(ReasonChangePrintE2E, EachJobItsConditionsMarksAndForm) {
    TRunTree tree;
    tree.AddSampleBid(QtyChangeBid());
    const auto text = [&](const TRunResult& r, const std::string& form) {
        const std::string pdf = ReportOf(r, form);
        return pdf.empty() ? std::string() : WithoutBlanks(PdfText(pdf));
    };
    // Job 27: an added quantity makes "변경(증)"; the review group "0" is marked.
    const std::string j27 = text(RunMorvane(tree, {.Args = {"102bid.db", "027"}}), "Trp_ReasonChange");
    EXPECT_NE(j27.find("변경(증)"), std::string::npos);
    EXPECT_NE(j27.find("심사제외"), std::string::npos);
    // Job 124: the raised quantity makes "변경(증)", and no mark.
    const std::string j124 = text(RunMorvane(tree, {.Args = {"102bid.db", "124"}}), "Trp_ReasonChange");
    EXPECT_NE(j124.find("변경(증)"), std::string::npos);
    EXPECT_EQ(j124.find("심사제외"), std::string::npos);
    // Jobs 46 and 147: the form without the review-group column; 147's new item is the registered one.
    const std::string j46 = text(RunMorvane(tree, {.Args = {"102bid.db", "046"}}), "Trp_ReasonChangetbCom");
    EXPECT_EQ(j46.find("심사"), std::string::npos);
    EXPECT_NE(j46.find("추가배수로"), std::string::npos);
    const std::string j147 = text(RunMorvane(tree, {.Args = {"102bid.db", "147"}}), "Trp_ReasonChangetbCom");
    EXPECT_NE(j147.find("신규집수정"), std::string::npos);
    EXPECT_EQ(j147.find("추가배수로"), std::string::npos);

    // Ordering organisation "101" judging by way 5 or later: jobs 27 and 124 drop the column;
    // "108" drops it for job 124 only.
    const struct {
        int EditionNo, JudgeWay;
        const char* Job;
        const char* Form;
    } cases[] = {{1, 5, "027", "Trp_ReasonChangeVLN6"}, {1, 5, "124", "Trp_ReasonChangeVLN6"},
                 {1, 5, "045", "Trp_ReasonChange"},     {8, 6, "027", "Trp_ReasonChange"},
                 {8, 6, "124", "Trp_ReasonChangeVLN6"}, {1, 4, "124", "Trp_ReasonChange"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("edition " + std::to_string(c.EditionNo) + ", judge way " + std::to_string(c.JudgeWay) +
                     ", job " + c.Job);
        TRunTree org;
        // Edition code 101 always opens the data folder's basicbiddataVLN.db.
        org.AddSampleBid(QtyChangeBid({.EditionNo = c.EditionNo, .JudgeWay = c.JudgeWay}),
                         c.EditionNo == 1 ? "basicbiddataVLN.db" : "bid.db");
        const std::string db =
            std::string(c.EditionNo < 10 ? "10" : "1") + std::to_string(c.EditionNo) + "bid.db";
        const std::string got = text(RunMorvane(org, {.Args = {db, c.Job}}), c.Form);
        EXPECT_EQ(got.find("심사") == std::string::npos, std::string(c.Form) != "Trp_ReasonChange");
    }
}

TEST(ReasonChangePrintE2E, ABidWithoutChangesPrintsTheHeadsAlone) {
    TRunTree tree;
    TSampleBid bid = MakeSampleBid({});
    for (const char* table : {"BID_DETAILADDQTY", "BID_DETAIL_DEL", "BID_DETAILADD", "BID_DETAILNEWREG"})
        bid.RemoveTable(table);
    tree.AddSampleBid(bid);
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "045"}});
    const std::string pdf = ReportOf(r, "Trp_ReasonChange");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const std::string text = WithoutBlanks(PdfText(pdf));
    for (const char* expected : {"물량변경사유서", "구분", "수량", "Page:1", "(주)한결건설"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_EQ(text.find("원설계"), std::string::npos);
}

} // namespace
} // namespace morvane::reasons
