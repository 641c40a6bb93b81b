// Job 23 end to end: the reason papers and their breakdown lines in the two sheets of one
// workbook, as python3-xlrd reads them, and the road's question and error box.
#include "app/u_SysLib.h"
#include "jobs/reasons/u_xls_EstimateGJ.h"
#include "tests/bills/BillReadBack.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

using morvane::bills::test::FormatDifferences;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TReadFormat;
using morvane::bills::test::TReadSheet;

// The header format as python3-xlrd reports it; it differs from Data only in its second value (700
// against 400) and in horizontal alignment, 2 (centre) against 1 (left), by the xlrd codes noted
// in the shared palette test.
const TReadFormat Head{180, 700, 8, morvane::reasons::EstimateGJAccountingMask, 2, 1, true, 0, 64};
// Every paper cell and every breakdown amount cell is held to this format, with the same mask as
// the header.
const TReadFormat Data{180, 400, 8, morvane::reasons::EstimateGJAccountingMask, 1, 1, true, 0, 64};

TEST(ReasonPaperWorkbookE2E, Job23WritesEveryPaperAndEveryBreakdownLine) {
    TRunTree tree;
    const TSampleBid bid = MakeSampleBid({.ReasonPapers = true});
    tree.AddSampleBid(bid);
    // The first argument names the bid database and the second is the job number; the one answer
    // is the name typed into the save box, which proposes 사유서.xls.
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "023"}, .Answers = {"사유.xls"}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    // The file lands in the tree's work folder, and the completion warning quotes this full path.
    const std::string path = (tree.Work() / "사유.xls").string();
    // The run must show the save box, take the answer, report completion and exit 0, in that order
    // and with nothing else.
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"save", "sdlg_Bid", "사유서.xls"},
                                            {"answer", "", "사유.xls"},
                                            {"warning", "알림", path + " 파일을 생성하였습니다."},
                                            {"exit", "", "0"}}));

    const TReadSheet reason = ReadBillSheet(path, 0), danga = ReadBillSheet(path, 1);
    EXPECT_EQ(reason.Name, "Reason");
    EXPECT_EQ(danga.Name, "Danga");
    // Papers 1 to 3 (the third without lines) in item order; lines 3 + 2.
    ASSERT_EQ(reason.Rows, 5);
    // Each sheet has a blank row 0 and headings in row 1, so Reason holds 3 paper rows and Danga
    // holds 3 + 2 breakdown lines.
    ASSERT_EQ(danga.Rows, 7);
    EXPECT_FALSE(reason.Has(0, 0));
    const std::vector<std::string> heads = {
        "공  종",     "절감사유", "세부 공종명",    "규 격",    "단 위",    "수 량",
        "재료비단가", "재료비",   "노무비단가",     "노무비",   "경비단가", "경비",
        "합계단가",   "합계",     "절감(초과)사유", "설계내용", "변경내용"};
    // Danga keeps Reason's first 14 headings and puts these five in columns 14 to 18, so it is two
    // columns wider than Reason.
    const std::vector<std::string> lineHeads = {"산  출  내  용", "재료비", "노무비", "경비", "합계"};
    // Reason has only 17 columns, hence the c < 17 guard; on Danga, c = 15 reads lineHeads[1],
    // "재료비".
    for (int c = 0; c < 19; ++c) {
        SCOPED_TRACE(c);
        if (c < 17) {
            EXPECT_EQ(reason.Text(1, c), heads[static_cast<std::size_t>(c)]);
            EXPECT_EQ(FormatDifferences(reason.At(1, c), Head), "");
        }
        EXPECT_EQ(danga.Text(1, c),
                  c < 14 ? heads[static_cast<std::size_t>(c)] : lineHeads[static_cast<std::size_t>(c - 14)]);
        EXPECT_EQ(FormatDifferences(danga.At(1, c), Head), "");
    }

    // The papers are taken in the sample's row order, which this test treats as the item order of
    // the sheet rows.
    std::vector<const TSampleRow*> papers;
    for (const TSampleRow* p : bid.RowsOf("Bid_ReasonPaper"))
        papers.push_back(p);
    ASSERT_EQ(papers.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const TSampleRow& paper = *papers[static_cast<std::size_t>(p)];
        const TSampleRow* item = nullptr;
        for (const TSampleRow* d : bid.RowsOf("Bid_Detail"))
            if (d->Text("BP_Cd") == "1" && d->Text("BD_DetailCd") == paper.Text("BD_DetailCd")) item = d;
        ASSERT_NE(item, nullptr);
        // Rows 0 and 1 are the blank row and the headings, so paper p sits in row p + 2.
        const int row = 2 + p;
        EXPECT_EQ(reason.Text(row, 0), "제 " + item->Text("BD_EstimateGJ") + " 공종");
        EXPECT_EQ(reason.Text(row, 1), paper.Text("BR_Title"));
        EXPECT_EQ(reason.Text(row, 2), item->Text("BD_Name"));
        // Quantities and totals come back as text, formatted the way FormatAmountText formats the
        // stored value.
        EXPECT_EQ(reason.Text(row, 5), FormatAmountText(item->Text("BD_Qty")));
        EXPECT_EQ(reason.Text(row, 13), FormatAmountText(item->Text("BD_TCost")));
        EXPECT_EQ(reason.Text(row, 14), paper.Text("BR_Reason1")); // its CR LF kept
        EXPECT_EQ(reason.Text(row, 16), paper.Text("BR_Reason3"));
        for (int c = 0; c < 17; ++c) {
            // xlrd kind 1 is text, so every paper cell, amounts included, is written as a string.
            EXPECT_EQ(reason.At(row, c).Kind, 1);
            EXPECT_EQ(FormatDifferences(reason.At(row, c), Data), "");
        }
    }
    // Lines 2-4 carry paper 1's columns, 5-6 paper 2's.
    for (int row = 2; row <= 6; ++row)
        for (int c = 0; c < 14; ++c)
            EXPECT_EQ(danga.Text(row, c), reason.Text(row <= 4 ? 2 : 3, c)) << row << "," << c;
    // Paper 1's first line keeps the CR LF in its description, and its total adds up as 1,234.5 +
    // 800 + 0 = 2,034.5.
    EXPECT_EQ(
        (std::vector<std::string>{danga.Text(2, 14), danga.Text(2, 15), danga.Text(2, 16), danga.Text(2, 17),
                                  danga.Text(2, 18)}),
        (std::vector<std::string>{"자재 단가 조사\r\n(3개 업체 평균)", "1,234.5", "800", "0", "2,034.5"}));
    // Row 6 is the second and last line of paper 2.
    EXPECT_EQ(danga.Text(6, 14), "장비 사용료");
    EXPECT_EQ(danga.Text(6, 18), "12,000");
    EXPECT_EQ(FormatDifferences(danga.At(6, 18), Data), "");
    // These are the same widths that SetupEstimateGJColumns gives sheet 0 in the shared test.
    const int widths[] = {2560, 3840, 3840, 3840, 3840, 4608};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(reason.Width(c), widths[c]);
}

TEST(ReasonPaperWorkbookE2E, Job23AsksBeforeReplacingAndShowsTheSaveBoxWhenTheWriteFails) {
    TRunTree tree;
    tree.AddSampleBid({.ReasonPapers = true});
    const fs::path file = tree.Work() / "사유서.xls";
    // A file already sits under the proposed name, so the save must ask before replacing it.
    WriteFile(file, "old");
    // The second answer, "no", declines the overwrite question.
    TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "023"}, .Answers = {"사유서.xls", "no"}});
    // Declining the overwrite still ends with status 0.
    EXPECT_EQ(r.Status, 0);
    // The question text separates its two sentences with two bare CRs.
    EXPECT_EQ(r.Lines("question"),
              (std::vector<TTranscriptLine>{{"question", "Excel 파일 덮어쓰기",
                                             "같은 이름의 파일이 존재합니다.\r\r덮어쓰시겠습니까?"}}));
    // The old file must be left untouched after the refusal.
    EXPECT_EQ(ReadFile(file), "old");

    // A folder the program cannot write in (one that is not there, so that it holds for root
    // too): the road's error box, no completion box, nothing left behind.
    r = RunMorvane(tree, {.Args = {"102bid.db", "023"}, .Answers = {"없는폴더/사유서.xls"}});
    // A failed write also exits 0, and the error box is the only sign of the failure.
    EXPECT_EQ(r.Status, 0);
    ASSERT_EQ(r.Lines("error").size(), 1u);
    EXPECT_EQ(r.Lines("error")[0].Caption, "Morvane");
    // rfind at position 0 tests only the start of the message; whatever follows it is left open.
    EXPECT_EQ(r.Lines("error")[0].Text.rfind("저장도중 오류가 발생하였습니다.", 0), 0u);
    EXPECT_TRUE(r.Lines("warning").empty());
    // Only the old file remains, so the failed save created neither the folder nor a partial file.
    EXPECT_EQ(ListFiles(tree.Work()), (std::vector<std::string>{"사유서.xls"}));
}

} // namespace
