// The summary tables run by the real program in batch mode: job 8's page read back with
// poppler-utils under two time zones (the footer shows the local date), and the edition-13
// workbooks of jobs 8 and 9 read back with python3-xlrd, with the export road's refusals.
#include "tests/bills/BillReadBack.h"
#include "tests/report/PdfTools.h"
#include "tests/report/SummaryBid.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <utility>

namespace {

using morvane::bills::test::FormatDifferences;
using morvane::bills::test::MarkedPaletteFormat;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TReadSheet;

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \n\f");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \n\f") - first + 1);
}

// The first word of every line of text on the page (pdftotext's layout), blank lines dropped.
std::vector<std::string> LineStarts(const std::string& text) {
    std::vector<std::string> starts;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::string t = Trimmed(line);
        if (!t.empty()) starts.push_back(t.substr(0, t.find("  ")));
    }
    return starts;
}

TEST(SummaryE2E, Job8PrintsOnePageDatedInTheLocalTimeZone) {
    // At any hour one of the two zones is on another date than UTC.
    for (const char* zone : {"Etc/GMT-14", "Etc/GMT+12"}) {
        SCOPED_TRACE(zone);
        TRunTree tree;
        tree.AddSampleBid(SummaryBid(5));
        const TRunResult r = RunMorvane(tree, {.Args = {"105bid.db", "008"}, .Env = {{"TZ", zone}}});
        ASSERT_EQ(r.Status, 0);
        const std::string pdf = (tree.Work() / "001-Trep_BidTotal_2.pdf").string();
        EXPECT_EQ(r.Transcript,
                  (std::vector<TTranscriptLine>{{"report", "Trep_BidTotal_2", pdf + " 1"}, Exit0}));
        const std::string today = Trimmed(RunCommand(std::string("TZ=") + zone + " date +%F").Output);
        const std::vector<std::string> starts = LineStarts(PdfText(pdf));
        const std::vector<std::string> expected = {"총 괄 집 계 표",
                                                   SampleBidName,
                                                   "공",
                                                   "B",
                                                   "A",
                                                   "계",
                                                   "(별도계산항목)",
                                                   "미확정설계공종(PS)",
                                                   "TAB",
                                                   "제30조제4호에 따른 별도 공종",
                                                   "직접공사비 계",
                                                   "(주)한결건설"};
        EXPECT_EQ(starts, expected);
        const std::string text = PdfText(pdf);
        EXPECT_NE(text.find(today), std::string::npos) << today << "\n" << text;
        EXPECT_NE(text.find("1,249"), std::string::npos) << text;
    }
}

// SummaryBid with part 2's kind-7 item ("관급 자재") costing `amount` in material and in total.
TSampleBid SummaryBidWithLargeItem(double amount) {
    TSampleBid bid = SummaryBid(5);
    for (TSampleRow* row : bid.RowsOf("Bid_Detail"))
        if (std::get<std::string>(*row->Get("BD_Name")) == "관급 자재")
            row->Set("BD_MCost", amount).Set("BD_TCost", amount);
    return bid;
}

// Amounts past 2^63 ten-thousandths of a won (the host's currency range) print their digits in
// full in both summaries ("Error~!!" before), and fit their columns.
TEST(SummaryE2E, AmountsPastTheCurrencyRangePrintTheirDigits) {
    TRunTree tree;
    tree.AddSampleBid(SummaryBidWithLargeItem(9.6e14));
    const std::vector<std::pair<std::string, std::string>> layoutCheck = {{"MORVANE_LAYOUT_CHECK", "1"}};
    const TRunResult grand = RunMorvane(tree, {.Args = {"105bid.db", "008"}, .Env = layoutCheck});
    ASSERT_EQ(grand.Status, 0) << grand.Stderr;
    EXPECT_TRUE(grand.Lines("layout").empty());
    // Part A: the item and the deep item (1, 1, 1, 3); the total adds part B (200, 20, 2, 222).
    ExpectInOrderIgnoringBlanks(PdfText((tree.Work() / "001-Trep_BidTotal_2.pdf").string()),
                                {"A 식 1 960,000,000,000,001 1 1 960,000,000,000,003",
                                 "계 960,000,000,000,201 21 3 960,000,000,000,225",
                                 "직접공사비 계 식 1 960,000,000,000,207 27 15 960,000,000,000,249"});
    EXPECT_EQ(PdfText((tree.Work() / "001-Trep_BidTotal_2.pdf").string()).find("Error"), std::string::npos);

    const TRunResult work = RunMorvane(tree, {.Args = {"105bid.db", "009", "2", "12"}, .Env = layoutCheck});
    ASSERT_EQ(work.Status, 0) << work.Stderr;
    EXPECT_TRUE(work.Lines("layout").empty());
    ExpectInOrderIgnoringBlanks(PdfText((tree.Work() / "001-Trep_BidTotal_1.pdf").string()),
                                {"관급 자재 960,000,000,000,000 960,000,000,000,000",
                                 "계 960,000,000,000,001 1 1 960,000,000,000,003"});
}

// A number no amount can be stops the summary with a message naming its row and column.
TEST(SummaryE2E, AmountsNoFormatShowsStopTheJob) {
    TRunTree tree;
    tree.AddSampleBid(SummaryBidWithLargeItem(1e19));
    const TRunResult r = RunMorvane(tree, {.Args = {"105bid.db", "008"}});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{
                  {"warning", "실행오류", "A의 재료비 금액(1E19)은 표시할 수 있는 범위를 벗어난 값입니다."}, Exit1}));
}

// The sample bid's grand summary prints its amounts: each part's items of the main kinds, their
// total and the kinds listed apart, each the sum of the items' stored amounts (the host stores 1
// as the multiplier of every bill row). Without the multiplier every one of them printed 0.
TEST(SummaryE2E, Job8PrintsTheSampleBidsAmounts) {
    const TSampleBid bid = MakeSampleBid({.EditionNo = 2});
    TRunTree tree;
    tree.AddSampleBid(bid);
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "008"}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    const std::string text = PdfText((tree.Work() / "001-Trep_BidTotal_2.pdf").string());
    // The four amounts of the items of some kinds, in one part or in all ("").
    auto amounts = [&bid](const std::set<std::string>& kinds, const std::string& part) {
        long double sum[4] = {};
        for (const TSampleRow* d : bid.RowsOf("Bid_Detail")) {
            if (d->Text("BD_Class") != "S" || !kinds.count(d->Text("BD_Kind"))) continue;
            if (!part.empty() && d->Text("BP_Cd") != part) continue;
            int i = 0;
            for (const char* cost : {"BD_MCost", "BD_LCost", "BD_ECost", "BD_TCost"})
                sum[i++] += std::atof(d->Text(cost).c_str());
        }
        EXPECT_GT(sum[3], 0) << part;
        return WholeAmountText(sum[0]) + WholeAmountText(sum[1]) + WholeAmountText(sum[2]) +
               WholeAmountText(sum[3]);
    };
    const std::set<std::string> main = {"0", "7", "8", "11", "17"};
    std::vector<std::string> lines;
    for (const TSampleRow* p : bid.RowsOf("Bid_Part"))
        lines.push_back(p->Text("BP_PartCd") + "식1" + amounts(main, p->Text("BP_Cd")));
    lines.push_back("계" + amounts(main, ""));
    lines.push_back("(별도계산항목)");
    for (const auto& [kind, name] : {std::pair{"4", "미확정설계공종(PS)"},
                                     {"5", "제요율적용제외공종"},
                                     {"9", "안전관리비"},
                                     {"18", "품질관리비"}})
        lines.push_back(std::string(name) + "식1" + amounts({kind}, ""));
    ExpectInOrderIgnoringBlanks(text, lines);
}

struct TSheetCase {
    const char* Job;
    std::vector<std::string> Args;
    std::string Document;
    std::vector<std::string> Heads;
    std::vector<int> Widths, Formats;
    int Rows;
    int NameCol;
};

const TSheetCase GrandSheet{"008",
                            {"ExcelExport"},
                            "총괄집계표",
                            {"공종명", "규격", "단위", "수량", "재료비", "노무비", "경비", "합계"},
                            {7168, 7168, 3072, 3072, 4096, 4096, 4096, 4096},
                            {3, 3, 2, 6, 6, 6, 6, 6},
                            9,
                            0};
const TSheetCase WorkTypeSheet{
    "009",
    {"1", "12", "ExcelExport"},
    "공종별집계표",
    {"번호", "공종명", "규격", "단위", "수량", "재료비", "노무비", "경비", "합계", "비고"},
    {1536, 12288, 12288, 3072, 3072, 4096, 4096, 4096, 4096, 12288},
    {3, 3, 3, 2, 6, 6, 6, 6, 6, 3},
    8,
    1};

TEST(SummaryE2E, Edition13WritesTheSummaryWorkbooks) {
    for (const TSheetCase& c : {GrandSheet, WorkTypeSheet}) {
        SCOPED_TRACE(c.Document);
        TRunTree tree;
        tree.AddSampleBid(SummaryBid(13));
        std::vector<std::string> args = {"113bid.db", c.Job};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TRunResult r = RunMorvane(tree, {.Args = args, .Answers = {"out.xls"}});
        ASSERT_EQ(r.Status, 0);
        const std::string n = std::to_string(c.Rows);
        EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                    {"save", "sdlg_Bid_Bu", c.Document + "_" + SampleBidName + ".xls"},
                                    {"answer", "", "out.xls"},
                                    {"progress", c.Document + " 데이터 엑셀 내보내기",
                                     "Excel포맷으로 변환하는 중. " + n + "/" + std::to_string(c.Rows * 2)},
                                    Exit0}));

        const TReadSheet sheet = ReadBillSheet(tree.Work() / "out.xls");
        ASSERT_EQ(sheet.Rows, c.Rows + 1);
        ASSERT_EQ(sheet.Cols, static_cast<int>(c.Heads.size()));
        EXPECT_TRUE(sheet.RowHeights.empty());
        for (int col = 0; col < sheet.Cols; ++col) {
            const auto i = static_cast<std::size_t>(col);
            EXPECT_EQ(sheet.Text(0, col), c.Heads[i]);
            EXPECT_EQ(sheet.Width(col), c.Widths[i]) << col;
            for (int row = 0; row <= c.Rows; ++row)
                ASSERT_EQ(FormatDifferences(sheet.At(row, col), MarkedPaletteFormat(row ? c.Formats[i] : 1)),
                          "")
                    << "row " << row << " column " << col;
        }
        // Rows after the heads: the items (work type) or parts, the total, three spacers whose
        // amounts are the number 0, and the kind and separate rows.
        const int spacer = c.Rows == 9 ? 4 : 5;
        const int amount = c.NameCol + 4;
        EXPECT_EQ(sheet.Text(spacer + 2, c.NameCol), "(별도계산항목)");
        for (int row = spacer; row < spacer + 3; ++row)
            for (int col = amount; col < amount + 4; ++col) {
                EXPECT_EQ(sheet.At(row, col).Kind, 2);
                EXPECT_EQ(sheet.At(row, col).Number(), 0);
            }
        EXPECT_EQ(sheet.Text(spacer - 1, c.NameCol), "계");
        EXPECT_EQ(sheet.At(spacer - 1, amount + 3).Number(), c.Rows == 9 ? 1003 + 222 : 111);
    }
}

// Only "ExcelExport" exports; an existing file answered No, or held open by an office suite,
// stays as it was, and the job still ends with 0.
TEST(SummaryE2E, Edition13ExportChoiceAndRefusals) {
    TRunTree tree;
    tree.AddSampleBid(SummaryBid(13));
    TRunResult r = RunMorvane(tree, {.Args = {"113bid.db", "008", "excelexport"}});
    EXPECT_EQ(r.Status, 0);
    ASSERT_FALSE(r.Lines("report").empty());
    EXPECT_EQ(r.Lines("report")[0].Caption, "Trep_BidTotal_2");
    EXPECT_TRUE(r.Lines("save").empty());

    const fs::path file = tree.Work() / "old.xls";
    WriteFile(file, "the user's own file");
    r = RunMorvane(tree,
                   {.Args = {"113bid.db", "009", "1", "12", "ExcelExport"}, .Answers = {"old.xls", "no"}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Lines("question").size(), 1u);
    EXPECT_EQ(ReadFile(file), "the user's own file");

    WriteFile(tree.Work() / ".~lock.old.xls#", "");
    r = RunMorvane(tree, {.Args = {"113bid.db", "008", "ExcelExport"}, .Answers = {"old.xls", "yes"}});
    EXPECT_EQ(r.Status, 0);
    ASSERT_EQ(r.Lines("warning").size(), 1u);
    EXPECT_EQ(r.Lines("warning")[0].Caption, "쓰기방지오류");
    EXPECT_EQ(ReadFile(file), "the user's own file");
    EXPECT_TRUE(r.Lines("progress").empty());
}

} // namespace
