// The bill exports run by the real program in batch mode on sample bids: the sheets as
// python3-xlrd reads them (heads, values, widths, heights and every cell's format), the origin
// marks and subtotals of the compact and grouped bills, the name check that asks again, and the
// existing file that every refusal and failure leaves byte for byte as it was.
#include "jobs/bills/BillOriginMarks.h"
#include "platform/SQLiteDatabase.h"
#include "tests/bills/BillReadBack.h"
#include "tests/testkit/TestKit.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace std::string_literals;

using morvane::bills::test::FormatDifferences;
using morvane::bills::test::MarkedPaletteFormat;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TReadSheet;

// This is the file name the save dialog proposes for part 1 of the sample bid. Tests compare it in
// the first transcript line.
const std::string Proposal = "입찰내역_한빛시 하수관로 정비공사_토목공사.xls";

// The bill rows of part 1 that reach a bill: every row but the kind "6" lines.
std::vector<const TSampleRow*> BillRows(const TSampleBid& bid) {
    std::vector<const TSampleRow*> rows;
    for (const TSampleRow* r : bid.DetailRows("1"))
        if (r->Text("BD_Kind") != "6") rows.push_back(r);
    return rows;
}

// An empty column reads as 0, so a row without a price matches a cell written as zero.
double Value(const TSampleRow& row, const char* column) {
    const std::string text = row.Text(column);
    return text.empty() ? 0 : std::stod(text);
}

// "105bid.db" opens the edition-5 file, and argument "1" picks part 1. The single progress line
// reports twice the bill row count as both done and total, e.g. 10 rows give "20/20".
TEST(BillExportE2E, Job51WritesLayoutCWithTheStandardPalette) {
    TRunTree tree;
    const TSampleBid bid = MakeSampleBid({.EditionNo = 5, .BidKind = "1", .JudgeWay = 1, .StdDiv = "1"});
    const fs::path db = tree.AddSampleBid(bid);
    const std::string before = DumpDatabase(db);
    const TRunResult r = RunMorvane(tree, {.Args = {"105bid.db", "051", "1"}, .Answers = {"입찰내역_c.xls"}});
    const auto rows = BillRows(bid);
    const int n = static_cast<int>(rows.size());
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{
                  {"save", "sdlg_Bid", Proposal},
                  {"answer", "", "입찰내역_c.xls"},
                  {"progress", "입찰내역 데이타 엑셀 내보내기.",
                   "Excel포맷으로 변환하는 중. " + std::to_string(2 * n) + "/" + std::to_string(2 * n)},
                  Exit0}));
    // An export must leave the bid database exactly as it was.
    EXPECT_EQ(DumpDatabase(db), before);

    const TReadSheet sheet = ReadBillSheet(tree.Work() / "입찰내역_c.xls");
    const std::vector<std::string> heads = {"공종코드",
                                            "순번",
                                            "번호",
                                            "공종명",
                                            "규격",
                                            "단위",
                                            "수량",
                                            "재료비단가",
                                            "노무비단가",
                                            "경비단가",
                                            "합계단가",
                                            "재료비",
                                            "노무비",
                                            "경비",
                                            "합 계",
                                            "비  고",
                                            "세부공종구분",
                                            "심사공종",
                                            "표준시장단가코드",
                                            "원설계코드"};
    // The sheet holds a head row plus one row per bill row, across 20 columns.
    ASSERT_EQ(sheet.Rows, n + 1);
    ASSERT_EQ(sheet.Cols, 20);
    for (int c = 0; c < 20; ++c)
        EXPECT_EQ(sheet.Text(0, c), heads[static_cast<std::size_t>(c)]);
    // Only the head row has a set height. The widths are checked for the listed columns only;
    // columns 8 to 13 are not compared.
    EXPECT_EQ(sheet.RowHeights, (std::map<int, int>{{0, 340}}));
    const std::map<int, int> widths = {{0, 2048},  {1, 2048},  {2, 2048},  {3, 7168},  {4, 5120},
                                       {5, 1536},  {6, 3072},  {7, 3584},  {14, 3584}, {15, 6400},
                                       {16, 3584}, {17, 2304}, {18, 3584}, {19, 4608}};
    for (const auto& [col, width] : widths)
        EXPECT_EQ(sheet.Width(col), width) << col;

    // Every cell in the format of its column, as an outside reader sees it.
    const int formatOfColumn[20] = {3, 3, 3, 3, 3, 3, 12, 11, 11, 11, 12, 6, 6, 6, 6, 2, 2, 2, 2, 2};
    for (int row = 0; row <= n; ++row)
        for (int c = 0; c < 20; ++c)
            ASSERT_EQ(FormatDifferences(sheet.At(row, c), MarkedPaletteFormat(row ? formatOfColumn[c] : 1)),
                      "")
                << "row " << row << " column " << c;

    // One sheet row per bill row in code order: items with their values, groups with zeros.
    const char* const prices[] = {"BD_MPrice", "BD_LPrice", "BD_EPrice", "BD_TPrice",
                                  "BD_MCost",  "BD_LCost",  "BD_ECost",  "BD_TCost"};
    // Item rows (class "S") carry their quantity and eight prices. Group rows show zeros and no
    // code in column 18. Column 0 holds "_" on every row.
    for (int i = 0; i < n; ++i) {
        const TSampleRow& row = *rows[static_cast<std::size_t>(i)];
        const bool item = row.Text("BD_Class") == "S";
        SCOPED_TRACE(row.Text("BD_DetailCd"));
        EXPECT_EQ(sheet.Text(i + 1, 0), "_");
        EXPECT_EQ(sheet.Text(i + 1, 1), row.Text("BD_DetailCd"));
        EXPECT_EQ(sheet.Text(i + 1, 3), row.Text("BD_Name"));
        EXPECT_EQ(sheet.At(i + 1, 6).Number(), item ? Value(row, "BD_Qty") : 0);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(sheet.At(i + 1, 7 + k).Number(), item ? Value(row, prices[k]) : 0) << prices[k];
        EXPECT_EQ(sheet.Text(i + 1, 18), item ? row.Text("BD_Acode") : "");
    }
}

// Job 90 writes only partner items (class "S" with BD_SUBCONT "1") and group rows, in bill order.
// The partner count must be above zero so the comparison cannot pass on groups alone. Column 18's
// head reads "실적공사비코드" in this export.
TEST(BillExportE2E, Job90ExportsOnlyPartnerAndGroupRows) {
    TRunTree tree;
    const TSampleBid bid = MakeSampleBid({.EditionNo = 2, .JudgeWay = 1});
    tree.AddSampleBid(bid);
    const TRunResult r =
        RunMorvane(tree, {.Args = {"102bid.db", "090", "1"}, .Answers = {"부계약공종내역_p.xls"}});
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(
        r.Transcript.front(),
        (TTranscriptLine{"save", "sdlg_Bid_Bu", "부계약공종내역_한빛시 하수관로 정비공사_토목공사.xls"}));
    EXPECT_EQ(r.Lines("progress").at(0).Caption, "부계약공종내역 데이타 엑셀 내보내기.");

    std::vector<std::string> expected;
    int partners = 0;
    for (const TSampleRow* row : BillRows(bid)) {
        const bool partner = row->Text("BD_Class") == "S" && row->Text("BD_SUBCONT") == "1";
        partners += partner;
        if (partner || row->Text("BD_Class") == "G") expected.push_back(row->Text("BD_DetailCd"));
    }
    ASSERT_GT(partners, 0);
    const TReadSheet sheet = ReadBillSheet(tree.Work() / "부계약공종내역_p.xls");
    std::vector<std::string> written;
    for (int row = 1; row < sheet.Rows; ++row)
        written.push_back(sheet.Text(row, 1));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(sheet.Text(0, 18), "실적공사비코드");
}

// The first two unchanged kind-0 items of part 1 get new quantities and are flagged as modified.
// The first (changed == 0) becomes design minus 0.25, and the second becomes design plus 0.00001.
TEST(BillExportE2E, Job95Edition10CarriesTheOriginMarks) {
    TRunTree tree;
    TSampleBid bid = MakeSampleBid({.EditionNo = 10, .JudgeWay = 6});
    // Two changed quantities: one below the design quantity, one above it by a small fraction.
    int changed = 0;
    for (TSampleRow* row : bid.RowsOf("Bid_Detail")) {
        if (changed == 2 || row->Text("BP_Cd") != "1" || row->Text("BD_Class") != "S" ||
            row->Text("BD_Kind") != "0" || row->Text("BD_Qty") != row->Text("BD_ORIQty"))
            continue;
        // std::get throws unless BD_ORIQty holds a double.
        const double design = std::get<double>(*row->Get("BD_ORIQty"));
        row->Set("BD_Qty", design + (changed++ ? 0.00001 : -0.25)).Set("BD_QTYMODIFIED", std::string("1"));
    }
    tree.AddSampleBid(bid);
    const TRunResult r = RunMorvane(tree, {.Args = {"110bid.db", "095", "1"}, .Answers = {"입찰내역_m.xls"}});
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript.front(), (TTranscriptLine{"save", "sdlg_Bid_Bu", Proposal}));
    EXPECT_EQ(r.Lines("progress").at(0).Caption, "내역 데이타 엑셀 내보내기");

    const int n = static_cast<int>(BillRows(bid).size());
    const TReadSheet sheet = ReadBillSheet(tree.Work() / "입찰내역_m.xls");
    // Every bill row carries the bracketed registration number in column 0 and the tag from
    // BillOriginTag in column 100. Column 100 has width 0, and the head row carries neither.
    const std::string mark = "[123-45-67890]";
    const std::string tag = morvane::bills::BillOriginTag("1234567890", AgencyName(10));
    EXPECT_EQ(sheet.Text(0, 0), "");
    EXPECT_EQ(sheet.Text(0, 5), "증감수량");
    EXPECT_FALSE(sheet.Has(0, 100));
    bool negativeChange = false, smallChange = false;
    for (int row = 1; row <= n; ++row) {
        EXPECT_EQ(sheet.Text(row, 0), mark);
        EXPECT_EQ(sheet.Text(row, 100), tag);
        EXPECT_EQ(FormatDifferences(sheet.At(row, 100), MarkedPaletteFormat(14)), "");
        // Exact equality with -0.25 and 0.00001 checks that column 5 holds each quantity change
        // unrounded.
        negativeChange |= sheet.At(row, 5).Number() == -0.25;
        smallChange |= sheet.At(row, 5).Number() == 0.00001;
    }
    EXPECT_TRUE(negativeChange && smallChange);
    EXPECT_EQ(sheet.Width(100), 0);
    EXPECT_EQ(sheet.Width(5), 3072); // judge way 6 shows the quantity change
    // One empty row follows the last bill row. Then comes a marked note row in format 15, giving n
    // + 3 rows in all.
    EXPECT_FALSE(sheet.Has(n + 1, 0));
    EXPECT_EQ(sheet.Text(n + 2, 0),
              mark + " *** 반드시 발주기관에서 배포된 프로그램으로 내보낸 엑셀로 작성해야 합니다!!");
    EXPECT_EQ(FormatDifferences(sheet.At(n + 2, 0), MarkedPaletteFormat(15)), "");
    EXPECT_EQ(sheet.Rows, n + 3);

    // Argument 2 "1", blanks around it: item rows of a kind other than 1 only.
    const TRunResult items =
        RunMorvane(tree, {.Args = {"110bid.db", "095", "1", " 1 "}, .Answers = {"입찰내역_i.xls"}});
    ASSERT_EQ(items.Status, 0);
    int expected = 0;
    for (const TSampleRow* row : BillRows(bid))
        expected += row->Text("BD_Class") == "S" && row->Text("BD_Kind") != "1";
    EXPECT_EQ(ReadBillSheet(tree.Work() / "입찰내역_i.xls").Rows, expected + 3);
}

// The bid has three top groups of seven items each. Walking down to the "합계" row, columns 6 to 13
// of every other row are summed per group and for the whole bill. Each "소계" row must match its
// group's running sum, which is then reset to zero.
TEST(BillExportE2E, Job160SubtotalsAndTotalAreTheSumsOfTheItems) {
    TRunTree tree;
    tree.AddSampleBid(
        {.EditionNo = 10, .JudgeWay = 5, .Parts = {{"토목공사", 2}}, .ItemsPerGroup = 7, .TopGroups = 3});
    const TRunResult r = RunMorvane(tree, {.Args = {"110bid.db", "160", "1"}, .Answers = {"입찰내역_g.xls"}});
    ASSERT_EQ(r.Status, 0);
    const TReadSheet sheet = ReadBillSheet(tree.Work() / "입찰내역_g.xls");
    EXPECT_EQ(sheet.Width(5), 0); // judge way 5 hides the quantity change

    // The tolerance scales with the expected value: for b = 2,000,000 a difference up to 2 passes,
    // and for values below 1 the bound is 1e-6.
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b)); };
    std::vector<double> group(14, 0.0), bill(14, 0.0);
    int subtotals = 0, items = 0, row = 1;
    for (; sheet.Text(row, 1) != "합계"; ++row) {
        // This stops the walk if no total row appears before the sheet ends.
        ASSERT_LT(row, sheet.Rows);
        const bool subtotal = sheet.Text(row, 1) == "소계";
        for (int c = 6; c <= 13; ++c) {
            const double v = sheet.At(row, c).Number();
            if (subtotal) {
                EXPECT_TRUE(near(v, group[c]))
                    << "row " << row << " column " << c << ": " << v << " != " << group[c];
            } else {
                group[c] += v;
                bill[c] += v;
            }
        }
        if (subtotal) std::fill(group.begin(), group.end(), 0.0);
        subtotals += subtotal;
        // Items are counted by "내역" in column 17, so group heading rows are not counted.
        items += !subtotal && sheet.Text(row, 17) == "내역";
        EXPECT_EQ(sheet.Text(row, 0), "[123-45-67890]");
    }
    EXPECT_EQ(items, 3 * 7);
    // A subtotal before each group heading but the first, and the last: six work groups and eight
    // groups of the kinds listed apart.
    EXPECT_EQ(subtotals, 3 * 2 + 8);
    // The total row must equal the sum of all non-subtotal rows. A positive column-13 sum keeps
    // the check from passing on zeros alone.
    for (int c = 6; c <= 13; ++c)
        EXPECT_TRUE(near(sheet.At(row, c).Number(), bill[c])) << c;
    EXPECT_GT(bill[13], 0);
    // rfind with position 0 tests only for the prefix, so the note row must come directly after
    // the total.
    EXPECT_EQ(sheet.Text(row + 1, 0).rfind("[123-45-67890] *** ", 0), 0u); // directly below the total
}

// Transcript index 1 is the first answer, 2 the refusal, and 3 the dialog shown again. Only the
// second, prefixed name is written.
TEST(BillExportE2E, ANameWithoutThePrefixIsRefusedAndTheDialogComesBack) {
    TRunTree tree;
    tree.AddSampleBid({.JudgeWay = 6});
    const TRunResult r =
        RunMorvane(tree, {.Args = {"102bid.db", "095", "1"}, .Answers = {"입찰내역.xls", "입찰내역_ok.xls"}});
    ASSERT_EQ(r.Status, 0);
    const std::string refusal =
        "Error : 입찰내역 파일 이름은  \"입찰내역_\" 으로 시작되어야합니다.\r입찰내역 파일 "
        "이름을 다시 넣어주십시요.";
    ASSERT_GE(r.Transcript.size(), 5u);
    EXPECT_EQ(r.Transcript[0], (TTranscriptLine{"save", "sdlg_Bid_Bu", Proposal}));
    EXPECT_EQ(r.Transcript[2], (TTranscriptLine{"error", "Error", refusal}));
    EXPECT_EQ(r.Transcript[3], (TTranscriptLine{"save", "sdlg_Bid_Bu", Proposal}));
    EXPECT_EQ(ListFiles(tree.Work()), std::vector<std::string>{"입찰내역_ok.xls"});

    // A contract names its files 계약내역_; with no answer left the dialog cancels.
    TRunTree contract;
    contract.AddSampleBid({.BidKind = "A1", .JudgeWay = 1});
    const TRunResult c =
        RunMorvane(contract, {.Args = {"102bid.db", "051", "1"}, .Answers = {"입찰내역_x.xls"}});
    EXPECT_EQ(c.Status, 0);
    EXPECT_EQ(c.Transcript,
              (std::vector<TTranscriptLine>{
                  {"save", "sdlg_Bid", "계약내역_한빛시 하수관로 정비공사_토목공사.xls"},
                  {"answer", "", "입찰내역_x.xls"},
                  {"error", "Error",
                   "Error : 계약내역 파일 이름은  \"계약내역_\" 으로 시작되어야합니다.\r계약내역 파일 "
                   "이름을 다시 넣어주십시요."},
                  {"save", "sdlg_Bid", "계약내역_한빛시 하수관로 정비공사_토목공사.xls"},
                  {"answer", "", "none"},
                  Exit0}));
    EXPECT_TRUE(ListFiles(contract.Work()).empty());
}

// Each case answers the save dialog with an existing name and then answers the overwrite question.
// Only the "written" case may replace the file.
TEST(BillExportE2E, AnExistingFileStaysByteForByteUnlessTheBillIsWritten) {
    const std::string overwrite = "같은 이름의 파일이 존재합니다.\r\r덮어쓰시겠습니까?";
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        std::string Answer;
        bool LockFile;
        TTranscriptLine Outcome; // the last line before the exit
        bool Replaced;
    };
    const std::vector<TCase> cases = {
        {"answer No", {"102bid.db", "051", "1"}, "no", false, {"answer", "", "no"}, false},
        {"held open by an office suite",
         {"102bid.db", "051", "1"},
         "yes",
         true,
         {"warning", "쓰기방지오류",
          "같은 이름의 파일이 실행 중입니다.\r\r엑셀을 종료하거나, 해당파일을 닫고 다시 시도하십시오."},
         false},
        {"part without bill rows",
         {"102bid.db", "051", "4"},
         "yes",
         false,
         {"plain", "Morvane", "데이타가 없습니다."},
         false},
        {"judge way without a sheet",
         {"102bid.db", "051", "1"},
         "yes",
         false,
         {"error", "Error",
          "입찰내역 Data를 Excel로 내보내기 작업이 실패하였습니다.\r입찰내역을 나타내는 그리드에 문제가 "
          "있습니다."},
         false},
        {"written", {"102bid.db", "051", "1"}, "yes", false, {}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRunTree tree;
        TSampleBid bid =
            MakeSampleBid({.JudgeWay = std::string(c.Name) == "judge way without a sheet" ? 5 : 1});
        // Part "4" has no detail rows, so exporting it yields "데이타가 없습니다.".
        bid.Add("Bid_Part").Set("BP_Cd", std::string("4")).Set("BP_Name", std::string("빈 공사"));
        tree.AddSampleBid(bid);
        const fs::path file = tree.Work() / "입찰내역_x.xls";
        // The "s" literal keeps the bytes after the embedded NUL, so the comparison covers the
        // whole content.
        const std::string old = "an older workbook\0with bytes"s;
        WriteFile(file, old);
        // A lock file beside the workbook marks it as open in an office suite. The program then
        // warns after the "yes" answer and keeps the file.
        if (c.LockFile) WriteFile(tree.Work() / ".~lock.입찰내역_x.xls#", "user");
        const TRunResult r = RunMorvane(tree, {.Args = c.Args, .Answers = {"입찰내역_x.xls", c.Answer}});
        EXPECT_EQ(r.Status, 0);
        ASSERT_GE(r.Transcript.size(), 5u);
        EXPECT_EQ(r.Transcript[2], (TTranscriptLine{"question", "Excel 파일 덮어쓰기", overwrite}));
        EXPECT_EQ(r.Transcript[3], (TTranscriptLine{"answer", "", c.Answer}));
        if (c.Replaced) {
            EXPECT_EQ(ReadBillSheet(file).Text(0, 0), "공종코드");
        } else {
            // For the refusals, the line just before the exit is the case's outcome, and the file
            // still holds the old bytes.
            EXPECT_EQ(r.Transcript[r.Transcript.size() - 2], c.Outcome);
            EXPECT_EQ(ReadFile(file), old);
        }
        EXPECT_EQ(r.Transcript.back(), Exit0);
    }
}

// Part "99" is rejected before any dialog, with status 0 and no file.
TEST(BillExportE2E, UnknownPartGivesAMessageAndNoDialog) {
    TRunTree tree;
    tree.AddSampleBid();
    const TRunResult r =
        RunMorvane(tree, {.Args = {"102bid.db", "051", "99"}, .Answers = {"입찰내역_x.xls"}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{
                  {"error", "Error",
                   "입찰내역 Data를 Excel로 내보내기 작업이 실패하였습니다.\r공사코드 \"99\"에 해당하는 "
                   "공사가 없습니다."},
                  Exit0}));
    EXPECT_TRUE(ListFiles(tree.Work()).empty());
}

// With judge way 1, job 95 still asks for a name but shows no progress line and ends with the grid
// error, leaving no file.
TEST(BillExportE2E, OutsideItsJudgeWaysJob95ShowsNoProgressAndTheGridError) {
    TRunTree tree;
    tree.AddSampleBid({.JudgeWay = 1});
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "095", "1"}, .Answers = {"입찰내역_x.xls"}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{
                  {"save", "sdlg_Bid_Bu", Proposal},
                  {"answer", "", "입찰내역_x.xls"},
                  {"error", "Error",
                   "입찰내역 Data를 Excel로 내보내기 작업이 실패하였습니다.\r입찰내역을 나타내는 "
                   "그리드에 문제가 있습니다."},
                  Exit0}));
    EXPECT_TRUE(ListFiles(tree.Work()).empty());
}

// Dropping BID_DETAILADDQTY makes the export's query fail. The top-level handler shows one "실행오류"
// warning naming the table and ends with status 1, and nothing is written.
TEST(BillExportE2E, AQueryThatCannotRunEndsWithStatusOne) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid({.JudgeWay = 6});
    TSQLiteDatabase(db.string(), false).ExecSQL("DROP TABLE BID_DETAILADDQTY");
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "095", "1"}, .Answers = {"입찰내역_x.xls"}});
    EXPECT_EQ(r.Status, 1);
    const auto warnings = r.Lines("warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].Caption, "실행오류");
    EXPECT_NE(warnings[0].Text.find("BID_DETAILADDQTY"), std::string::npos) << warnings[0].Text;
    EXPECT_TRUE(ListFiles(tree.Work()).empty());
}

} // namespace
