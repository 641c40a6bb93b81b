// The review workbooks run by the real program in batch mode on small bids made for each case:
// the price-violation lists (jobs 30, 108, 110), the reference price lists (109, 31), the unit
// price violations (35), the review-group amounts (28), summaries (86, 94) and reason items (36),
// and the major materials (29, 88); the check lists (52, 70, 71, 72, 73). Each sheet as
// python3-xlrd reads it: heads, values, formats, widths (the column records in file order), row
// heights and merged ranges; and each job's way along the direct export road (names, refusals,
// no data, an existing file left as it was).
#include "tests/bills/BillReadBack.h"
#include "tests/reasons/QtyChangeBid.h"
#include "tests/testkit/TestKit.h"
#include "tests/xls/TestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sqlite3.h>
#include <tuple>

namespace {

using morvane::bills::test::ColumnRecords;
using morvane::bills::test::FormatDifferences;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TReadFormat;
using morvane::bills::test::TReadSheet;
using TColumns = std::vector<std::tuple<int, int, int>>;
using TLines = std::vector<TTranscriptLine>;

// Excel number masks with four sections: positive; negative; zero; text. The empty third section
// shows a zero as an empty cell, and @ shows text as it is. Text keeps General for the numbers
// themselves, so only the zero and text sections differ from a plain cell.
const std::string Text = "General;-General;\"\";@";
// The digit after M is the most decimals the mask shows. With # places no digit is forced, so
// under M3 the value 1.5 shows as 1.5, not 1.500, and a zero falls into the empty third section.
const std::string M0 = "#,###;-#,###;\"\";@";
const std::string M3 = "#,###.###;-#,###.###;\"\";@";
const std::string M4 = "#,###.####;-#,###.####;\"\";@";
const std::string M7 = "#,###.#######;-#,###.#######;\"\";@";

// xlrd's alignments: horizontal 0 general, 1 left, 2 centre, 3 right; vertical 1 centre, 2 bottom.
TReadFormat Fmt(const std::string& mask, int h, int v, bool bold = false, int fill = 0) {
    // Bold picks weight 700 over 400. A fill of 0 gives the last pair (0, 64); any other fill
    // gives (1, fill), so a test passes a head's colour index as it is, such as 22 or 43. The
    // remaining fields are constants shared by every cell these tests check.
    return {180, bold ? 700 : 400, 8, mask, h, v, true, fill ? 1 : 0, fill ? fill : 64};
}

// ---- the bids ----

// A bid of the edition with two parts ("1" 토목공사, part code "B"; "2" 건축공사) and none of the
// sample's bill rows, review groups or deleted rows: each test adds its own.
TSampleBid EmptyBid(int edition, int judgeWay = 1, const std::string& fileSpecVer = "7.8") {
    // Two parts, one item per group and one top group. The item, group, deleted-row, paper and
    // price tables the sample fills are emptied on the next lines, so the rows a test adds are the
    // only ones a job reads.
    TSampleBid bid = MakeSampleBid({.EditionNo = edition,
                                    .JudgeWay = judgeWay,
                                    .FileSpecVer = fileSpecVer,
                                    .Parts = {{"토목공사", 1}, {"건축공사", 1}},
                                    .ItemsPerGroup = 1,
                                    .TopGroups = 1});
    // These five are the tables the jobs here read items, review groups, deleted rows, reason
    // papers and standard prices from. Helpers such as PriceTableBid and GroupAmountBid add rows
    // to them afterwards.
    for (const char* table : {"Bid_Detail", "BID_ESTIMATEINFO", "BID_DETAIL_DEL", "Bid_ReasonPaper", "ACODE"})
        bid.RemoveTable(table);
    // Only part 1 gets the code "B". Part 2 keeps the sample's own code until ReasonItemBid sets
    // "Z9" there.
    for (TSampleRow* part : bid.RowsOf("Bid_Part"))
        if (part->Text("BP_Cd") == "1") part->Set("BP_PartCd", std::string("B"));
    return bid;
}

// An unchanged item row of kind "0" with every price 0.
TSampleRow& Item(TSampleBid& bid, const std::string& part, std::int64_t code, const std::string& name) {
    // The row is returned by reference, so a caller chains Set calls that override these defaults.
    // Quantity and original quantity are both 2 and both change flags are "0", so the item counts
    // as unchanged until a test sets a flag or a quantity.
    TSampleRow& row = bid.Add("Bid_Detail");
    row.Set("BP_Cd", part)
        .Set("BD_DetailCd", code)
        .Set("BD_Class", std::string("S"))
        .Set("BD_Kind", std::string("0"))
        .Set("BD_Name", name)
        .Set("BD_Size", name + " 규격")
        .Set("BD_Unit", std::string("M3"))
        .Set("BD_Qty", 2.0)
        .Set("BD_ORIQty", 2.0)
        .Set("BD_ITEMMODIFIED", std::string("0"))
        .Set("BD_QTYMODIFIED", std::string("0"))
        .Set("BD_EstimateGJ", std::string("1"));
    // All nine prices start at 0, so a test sets only the ones it compares. A survey price left at
    // 0 is what these tests treat as no survey price, as with "조사 없음".
    for (const char* price : {"BD_MPrice", "BD_LPrice", "BD_EPrice", "BD_TPrice", "BD_MsPrice", "BD_LsPrice",
                              "BD_EsPrice", "BD_TsPrice", "BD_TCost"})
        row.Set(price, 0.0);
    return row;
}

// Builds the numeric prefix of the bid file argument. Editions below 10 get "10" before the number
// and others "1", so 2 gives "102" and 11 gives "111": three digits for editions 1 to 99.
std::string EditionCode(int edition) {
    return (edition < 10 ? "10" : "1") + std::to_string(edition);
}

// Runs a job on the bid (edition 1 opens the data folder's basicbiddataVLN.db).
TRunResult RunJob(const TRunTree& tree, const TSampleBid& bid, const std::string& job,
                  const std::vector<std::string>& answers,
                  std::vector<std::pair<std::string, std::string>> env = {}) {
    const int edition = bid.Options.EditionNo;
    // The bid is written into the tree under the file name its edition needs. A later call in the
    // same test writes the new bid over it, while files in the work folder stay until a test
    // removes them, which several tests rely on.
    tree.AddSampleBid(bid, edition == 1 ? "basicbiddataVLN.db" : "bid.db");
    // The program gets the bid file and the job number as its arguments. Its dialogs take the
    // answers in order: the save dialog takes the first, and a following question, such as the
    // overwrite question, takes the next. env adds variables to the run's environment.
    return RunMorvane(tree, {.Args = {EditionCode(edition) + "bid.db", job}, .Answers = answers, .Env = env});
}

// The merged ranges of sheet 0: first row, last row, first column, last column.
std::set<std::tuple<int, int, int, int>> MergedRanges(const fs::path& file) {
    std::set<std::tuple<int, int, int, int>> out;
    for (const std::string& line : morvane::xls::test::XlrdDump(file.string())) {
        const auto f = morvane::xls::test::DumpFields(line);
        // Only merge records of sheet 0 with all six fields are kept. The four numbers are
        // inclusive bounds: {0, 2, 0, 0} covers rows 0 to 2 of column 0 alone, as in job 36's
        // head.
        if (f.size() == 6 && f[0] == "merge" && f[1] == "0")
            out.emplace(std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5]));
    }
    return out;
}

// Returns one row's cells as text, from column 0 to the sheet's width. Numbers come back in the
// reader's text form, so a quantity 2 reads "2.0", while an empty cell reads "".
std::vector<std::string> Row(const TReadSheet& sheet, int row) {
    std::vector<std::string> out;
    for (int c = 0; c < sheet.Cols; ++c)
        out.push_back(sheet.Text(row, c));
    return out;
}

// Checks the heads of row 0 and the format of every cell against the column's format.
void ExpectSheet(const TReadSheet& sheet, const std::vector<std::string>& heads,
                 const std::vector<TReadFormat>& head, const std::vector<TReadFormat>& cells) {
    // This assertion stops the test before the loop below indexes cells by column. That loop would
    // run past the end of cells if the sheet were wider than the heads.
    ASSERT_EQ(sheet.Cols, static_cast<int>(heads.size()));
    EXPECT_EQ(Row(sheet, 0), heads);
    // Every cell of row 0 is compared with head[0], so all head cells must share one format. Every
    // other row's cell is compared with its column's entry in cells. Each mismatch is reported
    // with its row and column.
    for (int c = 0; c < sheet.Cols; ++c)
        for (int r = 0; r < sheet.Rows; ++r)
            EXPECT_EQ(
                FormatDifferences(sheet.At(r, c), r == 0 ? head[0] : cells[static_cast<std::size_t>(c)]), "")
                << "row " << r << " column " << c;
}

// ---- jobs 30, 108 and 110 ----

const std::vector<std::string> PerformanceHeads = {
    "대공종",   "실적공사비코드", "공종명",           "규격",       "단위",
    "수량",     "재료비단가",     "재료비단가(기준)", "노무비단가", "노무비단가(기준)",
    "경비단가", "경비단가(기준)"};
// Each tuple is one column record: first column, last column, and width in 1/256 of a character,
// so 3072 is 12 characters. The last record gives the six price and reference columns 6 to 11 one
// shared width.
const TColumns PriceListColumns = {{0, 0, 3072}, {1, 1, 3584}, {2, 2, 6656}, {3, 3, 5120},
                                   {4, 4, 2048}, {5, 5, 2560}, {6, 11, 3840}};

// The items of the violation lists. Listed by every variant: part 1's "짧은 단가" (code 2: its
// material price 900 under the survey price 1001, labour and expense without a survey price) and
// part 2's "다른 공종"; only by the "<=" variants: "경계 단가" (code 10, material exactly 0.997 x
// 1000). Never listed: a changed item, kinds "4" and "7", an item without A-code, an item whose
// low prices have no survey price, one priced above the floor.
TSampleBid ViolationBid(int edition, const std::string& fileSpecVer = "7.8") {
    TSampleBid bid = EmptyBid(edition, 1, fileSpecVer);
    // Code 10 is added before code 2 but listed after it, so the sheet's order comes from the
    // job's sort and not from the order of insertion.
    Item(bid, "1", 10, "경계 단가")
        .Set("BD_Acode", std::string("A-10"))
        .Set("BD_MPrice", 997.0)
        .Set("BD_MsPrice", 1000.0);
    // Its material price 900 lies well under the survey 1001. The quantity 12.5 checks that a
    // fractional quantity reaches the sheet as "12.5".
    Item(bid, "1", 2, "짧은 단가")
        .Set("BD_Acode", std::string("A-02"))
        .Set("BD_Qty", 12.5)
        .Set("BD_MPrice", 900.0)
        .Set("BD_MsPrice", 1001.0)
        .Set("BD_LPrice", 500.0)
        .Set("BD_EPrice", 10.0);
    // Part 2's item, with only an expense price 5 under the survey 10. It lands in the last row of
    // every listing because parts sort before codes.
    Item(bid, "2", 1, "다른 공종")
        .Set("BD_Acode", std::string("A-99"))
        .Set("BD_EPrice", 5.0)
        .Set("BD_EsPrice", 10.0);
    // Its price 1 would be listed on price alone, so only the change flag keeps it out.
    Item(bid, "1", 3, "변경 공종")
        .Set("BD_Acode", std::string("A-03"))
        .Set("BD_ITEMMODIFIED", std::string("1"))
        .Set("BD_MPrice", 1.0)
        .Set("BD_MsPrice", 1000.0);
    // Kinds "4" and "7" carry a survey price 9 above their price 0, so their kind alone keeps them
    // out.
    Item(bid, "1", 4, "종류 4")
        .Set("BD_Acode", std::string("A-04"))
        .Set("BD_Kind", std::string("4"))
        .Set("BD_MsPrice", 9.0);
    Item(bid, "1", 5, "종류 7")
        .Set("BD_Acode", std::string("A-05"))
        .Set("BD_Kind", std::string("7"))
        .Set("BD_MsPrice", 9.0);
    // An empty A-code. Its labour price 0 under the survey 9 does not list it, in job 110 either.
    Item(bid, "1", 6, "코드 없음").Set("BD_Acode", std::string("")).Set("BD_LsPrice", 9.0);
    // Labour price 5 with no labour survey price: there is nothing to compare with, so it stays
    // out.
    Item(bid, "1", 7, "조사 없음").Set("BD_Acode", std::string("A-07")).Set("BD_LPrice", 5.0);
    // 998 / 1000 = 0.998 lies above 0.997, so jobs 30 and 108 leave it out. Job 110, which
    // compares with the survey price itself, lists it.
    Item(bid, "1", 8, "높은 단가")
        .Set("BD_Acode", std::string("A-08"))
        .Set("BD_MPrice", 998.0)
        .Set("BD_MsPrice", 1000.0);
    return bid;
}

TEST(ReviewExportE2E, Job30ListsThePriceViolationsOfEachEditionsVariant) {
    struct TCase {
        int Edition;
        bool Boundary;       // the item priced exactly at 0.997 x its survey price is listed
        double Reference;    // the reference price of the survey price 1001
        double Boundary1000; // of the survey price 1000, where the item is listed
    } cases[] = {{1, false, 998, 0},
                 {2, true, 998, 997.1},
                 {4, false, 998, 0},
                 {5, false, 998, 0},
                 {7, true, 998, 997}};
    // One tree for every case (a tree holds a copy of the program): each case removes its file.
    TRunTree tree;
    // Each case ends by removing its file. The next run's save then finds no file of that name and
    // asks no overwrite question, which the single answer could not meet.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edition);
        // ViolationBid builds a fresh bid for each edition, and RunJob writes it over the previous
        // one in the same tree.
        const TRunResult r = RunJob(tree, ViolationBid(c.Edition), "030", {"실적위반_목록.xls"});
        ASSERT_EQ(r.Status, 0);
        // The listed items are 짧은 단가 and 다른 공종 in every edition here, plus 경계 단가 where Boundary
        // holds. The progress text counts them as "2/2" or "3/3".
        const int rows = c.Boundary ? 3 : 2;
        // The save dialog proposes the document word, an underscore and the bid's name. Only the
        // chosen name then leads to the progress window and a normal exit.
        EXPECT_EQ(r.Transcript, (TLines{{"save", "sdlg_Bid", "실적위반_" + SampleBidName + ".xls"},
                                        {"answer", "", "실적위반_목록.xls"},
                                        {"progress", "실적위반 데이타 -> Excel 파일",
                                         "실적위반 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. " +
                                             std::to_string(rows) + "/" + std::to_string(rows)},
                                        Exit0}));
        const fs::path file = tree.Work() / "실적위반_목록.xls";
        const TReadSheet sheet = ReadBillSheet(file);
        // One row more than the listed items, for the head row.
        ASSERT_EQ(sheet.Rows, rows + 1);
        // Prices and references take M3. Column 0 is centred text, columns 1 to 4 are text with
        // general alignment, and column 5, the quantity, is text aligned right.
        std::vector<TReadFormat> cells(12, Fmt(M3, 0, 1));
        cells[0] = Fmt(Text, 2, 1);
        for (int k = 1; k <= 4; ++k)
            cells[static_cast<std::size_t>(k)] = Fmt(Text, 0, 1);
        cells[5] = Fmt(Text, 3, 1);
        // A single bold, centred head format with no fill serves all twelve heads.
        ExpectSheet(sheet, PerformanceHeads, {Fmt(Text, 2, 1, true)}, cells);
        // There are no row-height records, so every row keeps the default height, unlike job 108's
        // head.
        EXPECT_TRUE(sheet.RowHeights.empty());
        EXPECT_EQ(ColumnRecords(file), PriceListColumns);

        // By part, then by code: part 1's code 2, its code 10 (when listed), then part 2's.
        EXPECT_EQ(Row(sheet, 1),
                  (std::vector<std::string>{"토목공사", "A-02", "짧은 단가", "짧은 단가 규격", "M3", "12.5",
                                            "900.0", sheet.Text(1, 7), "500.0", "0.0", "10.0", "0.0"}));
        // Compared as a number, so the check does not depend on the mask. The expected 998 sits
        // just above 0.997 × 1001 = 997.997.
        EXPECT_EQ(sheet.At(1, 7).Number(), c.Reference);
        // Only the "<=" editions have a third row to check.
        if (c.Boundary) {
            EXPECT_EQ(sheet.Text(2, 2), "경계 단가");
            EXPECT_EQ(sheet.At(2, 7).Number(), c.Boundary1000); // 997.05 rounded by the engine
        }
        // rows is also the last row's index, so this finds part 2's item whether two or three
        // items are listed.
        EXPECT_EQ(sheet.Text(rows, 2), "다른 공종");
        // Column 11 is its expense reference, for the survey expense 10.
        EXPECT_EQ(sheet.At(rows, 11).Number(), 10);
        fs::remove(file);
    }
}

TEST(ReviewExportE2E, Job30RefusesOtherEditionsAndWrongNamesWithoutTouchingAFile) {
    TRunTree tree;
    // Writes a file with the name that will be answered, so the run must ask whether to overwrite
    // it.
    WriteFile(tree.Work() / "실적위반_목록.xls", "older");
    // Edition 3 has no variant of job 30. The name and the overwrite question still come first,
    // and the progress window opens at " 0/100" before the refusal.
    const TRunResult refused = RunJob(tree, ViolationBid(3), "030", {"실적위반_목록.xls", "yes"});
    EXPECT_EQ(refused.Status, 0);
    EXPECT_EQ(
        refused.Transcript,
        (TLines{{"save", "sdlg_Bid", "실적위반_" + SampleBidName + ".xls"},
                {"answer", "", "실적위반_목록.xls"},
                {"question", "Excel 파일 덮어쓰기", "같은 이름의 파일이 존재합니다.\r\r덮어쓰시겠습니까?"},
                {"answer", "", "yes"},
                {"progress", "실적위반 데이타 -> Excel 파일", " 0/100"},
                {"plain", "Morvane", "실적위반 엑셀 내보내기를 할 수 없는 타입입니다."},
                Exit0}));
    // The answer "yes" led to no write: the file keeps its old content after the refusal.
    EXPECT_EQ(ReadFile(tree.Work() / "실적위반_목록.xls"), "older");

    // Without the underscore the name is refused once; the job ends.
    const TRunResult wrong = RunJob(tree, ViolationBid(2), "030", {"실적위반.xls", "실적위반_x.xls"});
    EXPECT_EQ(wrong.Status, 0);
    EXPECT_EQ(wrong.Transcript.at(2),
              (TTranscriptLine{
                  "error", "Error",
                  "Error : 실적위반 파일 이름은  \"실적위반_\" 으로 시작되어야합니다.\r실적위반 파일 이름을 "
                  "다시 넣어주십시요."}));
    // The program exits right after the message, so the second answer is never used.
    EXPECT_EQ(wrong.Transcript.at(3), Exit0);
    // Only the file this test wrote earlier is in the folder: the refused name created nothing.
    EXPECT_EQ(ListFiles(tree.Work()), (std::vector<std::string>{"실적위반_목록.xls"}));
}

TEST(ReviewExportE2E, Job108ChoosesEditionEightsVariantByTheFileSpecVersion) {
    struct TCase {
        const char* Version;
        bool Boundary;
        double Reference; // of the survey price 1001.5
    } cases[] = {{"7.8", true, 999}, {"", true, 999}, {"7.9", false, 998.5}};
    TRunTree tree;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Version);
        TSampleBid bid = ViolationBid(8, c.Version);
        // Only the short-priced item gets the survey price 1001.5, so its reference shows how each
        // variant treats a fraction.
        for (TSampleRow* row : bid.RowsOf("Bid_Detail"))
            if (row->Text("BD_Name") == "짧은 단가") row->Set("BD_MsPrice", 1001.5);
        const TRunResult r = RunJob(tree, bid, "108", {"표준시장단가위반_목록.xls"});
        ASSERT_EQ(r.Status, 0);
        // Job 108 has its own document word, which is also shown in the progress caption.
        EXPECT_EQ(r.Lines("progress").at(0).Caption, "표준시장단가위반 데이타 -> Excel 파일");
        const fs::path file = tree.Work() / "표준시장단가위반_목록.xls";
        const TReadSheet sheet = ReadBillSheet(file);
        // The head plus three items or two.
        ASSERT_EQ(sheet.Rows, c.Boundary ? 4 : 3);
        EXPECT_EQ(sheet.At(1, 7).Number(), c.Reference);
        // One height record, for the head row: 400 twentieths of a point, which is 20 points.
        EXPECT_EQ(sheet.RowHeights, (std::map<int, int>{{0, 400}}));
        std::vector<TReadFormat> cells(12, Fmt(M3, 0, 1));
        cells[0] = Fmt(Text, 2, 1);
        for (int k = 1; k <= 4; ++k)
            cells[static_cast<std::size_t>(k)] = Fmt(Text, 0, 1);
        // Here the quantity takes M4 with general alignment, where job 30 has right-aligned text.
        cells[5] = Fmt(M4, 0, 1);
        std::vector<std::string> heads = PerformanceHeads;
        // The comma operator runs the three assignments in order. The other nine heads are job
        // 30's.
        heads[0] = "공종", heads[1] = "코드", heads[2] = "품명";
        // The head here is filled with colour index 22, unlike job 30's unfilled head.
        ExpectSheet(sheet, heads, {Fmt(Text, 2, 1, true, 22)}, cells);
        EXPECT_EQ(ColumnRecords(file), PriceListColumns);
        fs::remove(file);
    }

    // A version that is no number: the progress window closes and the conversion's message ends
    // the run with status 1; nothing is written.
    const TRunResult r = RunJob(tree, ViolationBid(8, "7.x"), "108", {"표준시장단가위반_목록.xls"});
    EXPECT_EQ(r.Status, 1);
    // The last three lines are read from the end, so the check holds however many lines the run
    // printed before them.
    const auto n = r.Transcript.size();
    ASSERT_GE(n, 3u);
    EXPECT_EQ(r.Transcript[n - 3].Kind, "progress");
    EXPECT_EQ(r.Transcript[n - 2],
              (TTranscriptLine{"warning", "실행오류", "'7.x' is not a valid floating point value"}));
    EXPECT_EQ(r.Transcript[n - 1], (TTranscriptLine{"exit", "", "1"}));
    // The failed conversion leaves no file at all, not even an empty one.
    EXPECT_TRUE(ListFiles(tree.Work()).empty());
}

TEST(ReviewExportE2E, Job108RefusesEditionsThreeAndElevenAndJob110AllButEditionOne) {
    TRunTree tree;
    // One tree serves all three runs. A refusal writes nothing, so nothing needs removing between
    // them.
    for (const auto& [job, edition] : {std::pair{"108", 3}, std::pair{"108", 11}, std::pair{"110", 2}}) {
        SCOPED_TRACE(std::string(job) + "/" + std::to_string(edition));
        // Both jobs get the same answer because they share the document word 표준시장단가위반.
        const TRunResult r = RunJob(tree, ViolationBid(edition), job, {"표준시장단가위반_x.xls"});
        EXPECT_EQ(r.Status, 0);
        // Lines("plain") picks one kind of transcript line, so this asserts that the refusal is
        // the only plain message.
        EXPECT_EQ(r.Lines("plain"),
                  (TLines{{"plain", "Morvane", "표준시장단가위반 엑셀 내보내기를 할 수 없는 타입입니다."}}));
        EXPECT_TRUE(ListFiles(tree.Work()).empty());
    }
}

TEST(ReviewExportE2E, Job110ListsItemsBelowTheSurveyPriceItself) {
    TRunTree tree;
    // Job 110 in edition 1, the one edition here that it does not refuse.
    const TRunResult r = RunJob(tree, ViolationBid(1), "110", {"표준시장단가위반_x.xls"});
    ASSERT_EQ(r.Status, 0);
    const TReadSheet sheet = ReadBillSheet(tree.Work() / "표준시장단가위반_x.xls");
    // 997 and 998 lie under 1000 too; the changed item, kinds 4 and 7 and the item without a
    // survey price stay out.
    ASSERT_EQ(sheet.Rows, 5);
    // Head 1 reads "코드" and head 2 "공종명", a mix of job 30's and job 108's heads.
    EXPECT_EQ(Row(sheet, 0)[1], "코드");
    EXPECT_EQ(Row(sheet, 0)[2], "공종명");
    std::vector<std::string> names;
    for (int row = 1; row < sheet.Rows; ++row)
        names.push_back(sheet.Text(row, 2));
    // Code 8 sits between codes 2 and 10, so codes sort as numbers within part 1; as text, "10"
    // would come before "2". The item without an A-code stays out too, though its labour price 0
    // lies under 9.
    EXPECT_EQ(names, (std::vector<std::string>{"짧은 단가", "높은 단가", "경계 단가", "다른 공종"}));
    // The reference column holds the survey price 1001 itself, not a reduced price as in jobs 30
    // and 108.
    EXPECT_EQ(sheet.At(1, 7).Number(), 1001);
    // Part 2's expense reference again reads 10.
    EXPECT_EQ(sheet.At(4, 11).Number(), 10);
}

// ---- jobs 109, 31 and 35 ----

TSampleBid PriceTableBid(int edition) {
    TSampleBid bid = EmptyBid(edition);
    // Each call adds one standard price with code "C" plus its number, and a total A_TCOST that is
    // the sum of the three prices.
    auto code = [&](const char* no, const char* part, const char* name, double m, double l, double e) {
        bid.Add("ACODE")
            .Set("A_NO", std::string(no))
            .Set("A_PART", std::string(part))
            .Set("A_CODE", "C" + std::string(no))
            .Set("A_DES", std::string(name))
            .Set("A_SIZE", std::string("D300"))
            .Set("A_UNIT", std::string("m"))
            .Set("A_MCOST", m)
            .Set("A_LCOST", l)
            .Set("A_ECOST", e)
            .Set("A_TCOST", m + l + e)
            .Set("A_MEMO", std::string("관경 300mm 이하"));
    };
    // Number "2" is added first, yet "1" is listed first, so the job orders the table itself.
    code("2", "건축공사", "거푸집", 1.5, 2, 0);
    // Its total is 1234.5 + 10 + 0.25 = 1244.75, which the sheet's 합계 column shows.
    code("1", "토목공사", "관 부설", 1234.5, 10, 0.25);
    return bid;
}

TEST(ReviewExportE2E, Jobs109And31ListTheStandardPriceTable) {
    const std::vector<std::string> heads = {"대공종", "공종코드", "공종명", "규격", "단위",
                                            "재료비", "노무비",   "경비",   "합계", "적용조건"};
    const TColumns widths = {{0, 0, 2560}, {1, 1, 3480}, {2, 2, 8900}, {3, 3, 6400}, {4, 4, 2048},
                             {5, 5, 3584}, {6, 6, 3584}, {7, 7, 3584}, {8, 8, 3584}, {9, 9, 15360}};
    // Rows counts the head row: job 109 on edition 2 writes only the heads, and the other cases
    // write both prices. Only job 109 fills its head (22). Job 31 shows whole numbers in edition 3
    // and up to three decimals in edition 2.
    struct TCase {
        const char* Job;
        int Edition;
        const char* File;
        int Rows;
        std::string Mask;
        int HeadFill;
    } cases[] = {{"109", 4, "표준시장단가_x.xls", 3, M3, 22},
                 {"109", 2, "표준시장단가_x.xls", 1, M3, 22},
                 {"031", 3, "실적단가_x.xls", 3, M0, 0},
                 {"031", 2, "실적단가_x.xls", 3, M3, 0}};
    TRunTree tree;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Job) + "/" + std::to_string(c.Edition));
        const TRunResult r = RunJob(tree, PriceTableBid(c.Edition), c.Job, {c.File});
        ASSERT_EQ(r.Status, 0);
        // No plain message in any case, not even for the heads-only sheet, so an empty list here
        // brings no no-data message.
        EXPECT_TRUE(r.Lines("plain").empty());
        const fs::path file = tree.Work() / c.File;
        const TReadSheet sheet = ReadBillSheet(file);
        ASSERT_EQ(sheet.Rows, c.Rows);
        // Numbers take the case's mask. Column 0 is centred, and columns 1 to 4 and 9 are text
        // with general alignment.
        std::vector<TReadFormat> cells(10, Fmt(c.Mask, 0, 1));
        cells[0] = Fmt(Text, 2, 1);
        for (int k : {1, 2, 3, 4, 9})
            cells[static_cast<std::size_t>(k)] = Fmt(Text, 0, 1);
        ExpectSheet(sheet, heads, {Fmt(Text, 2, 1, true, c.HeadFill)}, cells);
        EXPECT_EQ(ColumnRecords(file), widths);
        // The file is removed as soon as the sheet is read and before the continue below, so every
        // case starts without an existing file.
        fs::remove(file);
        if (c.Rows == 1) continue;
        // The part column shows "토목" for A_PART "토목공사". Code, names, size, unit and memo come
        // straight from the table, and the total is A_TCOST.
        EXPECT_EQ(Row(sheet, 1), (std::vector<std::string>{"토목", "C1", "관 부설", "D300", "m", "1234.5",
                                                           "10.0", "0.25", "1244.75", "관경 300mm 이하"}));
        // The second row carries "건축", for A_PART "건축공사".
        EXPECT_EQ(sheet.Text(2, 0), "건축");
    }

    // A bid without the standard price table: the failure leaves the job for the top-level
    // handler, status 1, and nothing is written.
    const fs::path db = tree.AddSampleBid(PriceTableBid(2));
    // The table is dropped from the file itself, so the job's read of it fails.
    ExecSql(db, "DROP TABLE ACODE");
    // "102bid.db" is edition 2's argument, as EditionCode(2) builds it.
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "031"}, .Answers = {"실적단가_x.xls"}});
    EXPECT_EQ(r.Status, 1);
    ASSERT_GE(r.Transcript.size(), 2u);
    // The second-to-last line, just before the exit, is the run error, and its text names the
    // table.
    EXPECT_EQ(r.Transcript[r.Transcript.size() - 2].Caption, "실행오류");
    EXPECT_NE(r.Transcript[r.Transcript.size() - 2].Text.find("ACODE"), std::string::npos);
    EXPECT_TRUE(ListFiles(tree.Work()).empty());
}

TEST(ReviewExportE2E, Job35ListsChangedItemsAbove110PercentOnlyForJudgeWaysThreeAndFour) {
    // Five items in part 1, each with one reason to be listed or left out.
    auto bid = [](int edition, int judgeWay) {
        TSampleBid b = EmptyBid(edition, judgeWay);
        // Listed: its quantity changed, and 1400 lies above 1.1 × 1234.5678 = 1358.02458.
        Item(b, "1", 1, "오른 단가")
            .Set("BD_QTYMODIFIED", std::string("1"))
            .Set("BD_TPrice", 1400.0)
            .Set("BD_TsPrice", 1234.5678);
        // A changed item with no survey price: it is listed, and its reference cell holds 0.
        Item(b, "1", 2, "조사 없음").Set("BD_ITEMMODIFIED", std::string("1")).Set("BD_TPrice", 3.0);
        // 1400 is far above 110 % of 1, but the item is unchanged, so it stays out.
        Item(b, "1", 3, "그대로").Set("BD_TPrice", 1400.0).Set("BD_TsPrice", 1.0);
        // Changed, but with quantity 0: it stays out though its price 9 lies above a survey price
        // 0.
        Item(b, "1", 4, "수량 0")
            .Set("BD_QTYMODIFIED", std::string("1"))
            .Set("BD_Qty", 0.0)
            .Set("BD_TPrice", 9.0);
        // 1100 is exactly 1.1 × 1000. It is not above that, so the item stays out.
        Item(b, "1", 5, "110% 이하")
            .Set("BD_QTYMODIFIED", std::string("1"))
            .Set("BD_TPrice", 1100.0)
            .Set("BD_TsPrice", 1000.0);
        return b;
    };
    TRunTree tree;
    // Edition 1 with judge way 3, one of the two judge ways that list anything.
    const TRunResult r = RunJob(tree, bid(1, 3), "035", {"단가위반_x.xls"});
    ASSERT_EQ(r.Status, 0);
    const fs::path file = tree.Work() / "단가위반_x.xls";
    const TReadSheet sheet = ReadBillSheet(file);
    // The head plus the two listed items.
    ASSERT_EQ(sheet.Rows, 3);
    // Numbers take M7, so prices show up to seven decimals; columns 1 to 3 are text.
    std::vector<TReadFormat> cells(7, Fmt(M7, 0, 1));
    cells[0] = Fmt(Text, 2, 1);
    for (int k = 1; k <= 3; ++k)
        cells[static_cast<std::size_t>(k)] = Fmt(Text, 0, 1);
    ExpectSheet(
        sheet, {"대공종", "공종명", "규격", "단위", "수량", "입찰단가(합계)", "발주기관  조사단가110%(합계)"},
        {Fmt(Text, 2, 1, true)}, cells);
    EXPECT_EQ(ColumnRecords(file), (TColumns{{0, 0, 3072},
                                             {1, 1, 12460},
                                             {2, 2, 6400},
                                             {3, 3, 2048},
                                             {4, 4, 3584},
                                             {5, 5, 3584},
                                             {6, 6, 5632}}));
    // 1234.5678 x 1.1 + 0.00049 to three decimals; a survey price 0 shows as an empty cell.
    EXPECT_EQ(Row(sheet, 1), (std::vector<std::string>{"토목공사", "오른 단가", "오른 단가 규격", "M3", "2.0",
                                                       "1400.0", "1358.025"}));
    EXPECT_EQ(Row(sheet, 2)[1], "조사 없음");
    // The zero reference is stored as a number 0, which the zero section of M7 shows as empty.
    EXPECT_EQ(sheet.At(2, 6).Number(), 0);

    // Judge way 4 lists the same rows, but the last head names the design price in place of the
    // survey price.
    const TRunResult design = RunJob(tree, bid(4, 4), "035", {"단가위반_y.xls"});
    EXPECT_EQ(ReadBillSheet(tree.Work() / "단가위반_y.xls").Text(0, 6), "발주기관  설계단가110%(합계)");

    // Judge way 5, on the same items.
    const TRunResult none = RunJob(tree, bid(1, 5), "035", {"단가위반_z.xls"});
    EXPECT_EQ(none.Status, 0);
    // The no-data message is the line just before the exit.
    EXPECT_EQ(none.Transcript.at(none.Transcript.size() - 2),
              (TTranscriptLine{"plain", "Morvane", "엑셀 내보내기 할 데이타가 없습니다."}));
    EXPECT_FALSE(fs::exists(tree.Work() / "단가위반_z.xls"));
}

// ---- job 28 ----

// Review groups "2" (quantities may change) with two items and "10" with one; an item of a group
// without a row, a group "B" and the excluded group "0" stay out.
TSampleBid GroupAmountBid(int edition, int judgeWay) {
    TSampleBid bid = EmptyBid(edition, judgeWay);
    // Each group gets material base, labour 2 × base, expense 3 × base and total 6 × base, so
    // group "2" reads 100, 200, 300 and 600.
    auto group = [&](const char* gj, const char* permit, double base) {
        bid.Add("BID_ESTIMATEINFO")
            .Set("BE_EstimateGJ", std::string(gj))
            .Set("BE_PermitQty", std::string(permit))
            .Set("BE_MSCOST", base)
            .Set("BE_LSCOST", 2 * base)
            .Set("BE_ESCOST", 3 * base)
            .Set("BE_TSCOST", 6 * base);
    };
    group("10", "0", 1000);
    group("2", "1", 100);
    // Groups "B" and "0" carry amounts but no item here. The total of 1100 below shows that they
    // add nothing.
    group("B", "1", 7);
    group("0", "0", 7);
    // Each item also gets a design name ("설계 " plus its name), a design size and the unit "EA", so
    // the sheet shows which of the two name sets a layout uses.
    auto item = [&](const char* part, std::int64_t code, const char* gj, const std::string& name) {
        Item(bid, part, code, name)
            .Set("BD_EstimateGJ", std::string(gj))
            .Set("BD_OriName", "설계 " + name)
            .Set("BD_OriSize", std::string("설계 규격"))
            .Set("BD_OriUnit", std::string("EA"));
    };
    // Part 2's item is added first but shows after part 1's code 5, and group 10's item shows
    // after both of group 2's. Groups sort as numbers, then items by part and code.
    item("2", 1, "2", "둘째");
    item("1", 7, "10", "열째");
    item("1", 5, "2", "첫째");
    item("1", 6, "3", "그룹 없음");
    return bid;
}

TEST(ReviewExportE2E, Job28LaysOutTheGroupsByJudgeWayWithTheTotalLast) {
    TRunTree tree;
    // Edition 1 with judge way 6: one row per item, with the quantity-change column.
    const TRunResult r = RunJob(tree, GroupAmountBid(1, 6), "028", {"조사단가_x.xls"});
    ASSERT_EQ(r.Status, 0);
    // The count 4/4 takes in the total row: three items plus the total.
    EXPECT_EQ(r.Transcript, (TLines{{"save", "sdlg_Bid", "조사단가_" + SampleBidName + ".xls"},
                                    {"answer", "", "조사단가_x.xls"},
                                    {"progress", "조사단가_ 데이타 -> Excel 파일",
                                     "조사단가_ 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. 4/4"},
                                    Exit0}));
    const fs::path file = tree.Work() / "조사단가_x.xls";
    const TReadSheet sheet = ReadBillSheet(file);
    ASSERT_EQ(sheet.Rows, 5);
    // Centred cells keep General rather than Text, names are left- and bottom-aligned text, and
    // amounts use M0.
    const TReadFormat centred = Fmt("General", 2, 1), left = Fmt(Text, 1, 2), number = Fmt(M0, 0, 1);
    ExpectSheet(sheet,
                {"심사공종", "물량수정", "품명", "규격", "단위", "재료비단가", "노무비단가", "경비  단가",
                 "합계  단가"},
                {Fmt(Text, 2, 1, true)},
                {centred, centred, left, left, left, number, number, number, number});
    EXPECT_TRUE(sheet.RowHeights.empty());
    EXPECT_EQ(ColumnRecords(file), (TColumns{{0, 0, 4096},
                                             {1, 1, 4096},
                                             {2, 2, 11840},
                                             {3, 3, 4096},
                                             {4, 4, 4096},
                                             {5, 5, 4096},
                                             {6, 6, 4096},
                                             {7, 7, 4096},
                                             {8, 8, 4096}}));
    // A group whose quantities may change shows its items' design names; the others the current.
    using V = std::vector<std::string>;
    // Group "2" shows as "제2공종", with "허용" for its permit "1". Its rows carry the group's amounts,
    // not the item prices, which are 0.
    EXPECT_EQ(Row(sheet, 1),
              (V{"제2공종", "허용", "설계 첫째", "설계 규격", "EA", "100.0", "200.0", "300.0", "600.0"}));
    EXPECT_EQ(Row(sheet, 2),
              (V{"제2공종", "허용", "설계 둘째", "설계 규격", "EA", "100.0", "200.0", "300.0", "600.0"}));
    // Group 10's permit "0" gives an empty cell, and its item keeps its current name, size and
    // unit.
    EXPECT_EQ(Row(sheet, 3),
              (V{"제10공종", "", "열째", "열째 규격", "M3", "1000.0", "2000.0", "3000.0", "6000.0"}));
    // The total adds each group once: 100 + 1000 = 1100 for material, though group 2 fills two
    // rows.
    EXPECT_EQ(Row(sheet, 4), (V{"합계", "", "", "", "", "1100.0", "2200.0", "3300.0", "6600.0"}));

    // Edition 3, judge way 2: one row per group, five columns, the design word and the amounts.
    const TRunResult amounts = RunJob(tree, GroupAmountBid(3, 2), "028", {"설계금액.xls", "설계금액_x.xls"});
    EXPECT_EQ(amounts.Transcript,
              (TLines{{"save", "sdlg_Bid", "설계금액_" + SampleBidName + ".xls"},
                      {"answer", "", "설계금액.xls"},
                      {"error", "Error",
                       "Error : 설계금액 파일 이름은  \"설계금액_\" 으로 시작되어야합니다.\r설계금액 "
                       "파일 이름을 다시 넣어주십시요."},
                      Exit0}));
    // A new run, this time with the right name.
    RunJob(tree, GroupAmountBid(3, 2), "028", {"설계금액_x.xls"});
    const TReadSheet five = ReadBillSheet(tree.Work() / "설계금액_x.xls");
    // The head, groups 2 and 10, and the total.
    ASSERT_EQ(five.Rows, 4);
    ExpectSheet(five, {"심사공종", "재 료 비", "노 무 비", "경    비", "합    계"}, {Fmt(Text, 2, 1, true)},
                {centred, number, number, number, number});
    EXPECT_EQ(Row(five, 1), (V{"제2공종", "100.0", "200.0", "300.0", "600.0"}));
    EXPECT_EQ(Row(five, 3), (V{"합계", "1100.0", "2200.0", "3300.0", "6600.0"}));

    // Judge way 3 adds the quantity-change column to the groups; judge way 5 lists the items with
    // their current names and no such column.
    RunJob(tree, GroupAmountBid(3, 3), "028", {"설계금액_jw3.xls"});
    const TReadSheet permit = ReadBillSheet(tree.Work() / "설계금액_jw3.xls");
    EXPECT_EQ(Row(permit, 0), (V{"심사공종", "물량수정", "재 료 비", "노 무 비", "경    비", "합    계"}));
    EXPECT_EQ(Row(permit, 1), (V{"제2공종", "허용", "100.0", "200.0", "300.0", "600.0"}));
    // Judge way 5 takes the 조사단가_ prefix, as judge way 6's item list does.
    RunJob(tree, GroupAmountBid(5, 5), "028", {"조사단가_jw5.xls"});
    const TReadSheet items = ReadBillSheet(tree.Work() / "조사단가_jw5.xls");
    EXPECT_EQ(Row(items, 0), (V{"심사공종", "품명", "규격", "단위", "재료비단가", "노무비단가", "경비  단가",
                                "합계  단가"}));
    EXPECT_EQ(Row(items, 1), (V{"제2공종", "첫째", "첫째 규격", "M3", "100.0", "200.0", "300.0", "600.0"}));
    // The head, three items and the total.
    EXPECT_EQ(items.Rows, 5);
    // Without the quantity-change column, the wide name column moves from 2 to 1.
    EXPECT_EQ(ColumnRecords(tree.Work() / "조사단가_jw5.xls"), (TColumns{{0, 0, 4096},
                                                                         {1, 1, 11840},
                                                                         {2, 2, 4096},
                                                                         {3, 3, 4096},
                                                                         {4, 4, 4096},
                                                                         {5, 5, 4096},
                                                                         {6, 6, 4096},
                                                                         {7, 7, 4096}}));

    // Without review groups the total row still comes, its amounts empty cells.
    TSampleBid none = GroupAmountBid(3, 2);
    none.RemoveTable("BID_ESTIMATEINFO");
    RunJob(tree, none, "028", {"설계금액_none.xls"});
    const TReadSheet total = ReadBillSheet(tree.Work() / "설계금액_none.xls");
    // Only the head and the total are left.
    ASSERT_EQ(total.Rows, 2);
    EXPECT_EQ(Row(total, 1), (V{"합계", "0.0", "0.0", "0.0", "0.0"}));
}

// ---- jobs 86 and 94 ----

// Groups at 110 %, 110.0001 %, 65 % (with a reason paper), 64 %, 200 % (with a reason paper), a
// group "6" without a survey row and a group "990", over a direct cost of exactly 10,000,000
// (an item of the excluded group "0" makes up the rest).
TSampleBid ReviewGroupBid() {
    TSampleBid bid = EmptyBid(2);
    struct TGroup {
        const char* Gj;
        double Bid;
        bool Survey;
    } groups[] = {{"1", 1100000, true}, {"2", 1100001, true}, {"3", 650000, true}, {"4", 640000, true},
                  {"5", 2000000, true}, {"6", 1000, false},   {"990", 1000, true}, {"0", 4507999, false}};
    // The kind "0" amounts add up to the direct cost: 1,100,000 + 1,100,001 + 650,000 + 640,000 +
    // 2,000,000 + 1,000 + 1,000 + 4,507,999 = 10,000,000.
    std::int64_t code = 1;
    for (const TGroup& g : groups) {
        Item(bid, "1", code++, std::string("공종 ") + g.Gj)
            .Set("BD_EstimateGJ", std::string(g.Gj))
            .Set("BD_TCost", g.Bid);
        // A survey row of 1,000,000 is added, or 1000 for "990", only where Survey holds. Group
        // "6" gets none: its survey amount reads "0.0", and no ratio or mark follows.
        if (g.Survey)
            bid.Add("BID_ESTIMATEINFO")
                .Set("BE_EstimateGJ", std::string(g.Gj))
                .Set("BE_TSCOST", std::string(g.Gj) == "990" ? 1000.0 : 1000000.0);
    }
    // Items of another kind count for their group, not for the direct cost.
    Item(bid, "2", 1, "관급")
        .Set("BD_Kind", std::string("1"))
        .Set("BD_EstimateGJ", std::string("0"))
        .Set("BD_TCost", 5.0);
    // Reason papers for groups 3 and 5 only, each with BR_No equal to its group.
    for (const char* gj : {"3", "5"})
        bid.Add("Bid_ReasonPaper").Set("BR_No", std::string(gj)).Set("BR_EstimateGJ", std::string(gj));
    return bid;
}

using TRows = std::vector<std::vector<std::string>>;
// Group 1 is 1,100,000 / 10,000,000 = 11 % of the direct cost and exactly 110 % of its survey, so
// it needs no paper; group 2's 110.0001 % does. At the low end, 65 % needs none and 64 % does.
// "등록" appears wherever a paper exists, even for group 3; "미등록" appears only where a paper is
// needed and absent.
const TRows ReviewGroupRows = {
    {"1", "1100000.0", "11.0%", "1000000.0", "110.0%", "", ""},
    {"2", "1100001.0", "11.0%", "1000000.0", "110.0001%", "사유서첨부필요", "미등록"},
    {"3", "650000.0", "6.5%", "1000000.0", "65.0%", "", "등록"},
    {"4", "640000.0", "6.4%", "1000000.0", "64.0%", "사유서첨부필요", "미등록"},
    {"5", "2000000.0", "20.0%", "1000000.0", "200.0%", "사유서첨부필요", "등록"},
    {"6", "1000.0", "0.01%", "0.0", "", "", ""},
};

// Returns every row below the head as text, in sheet order.
TRows Rows(const TReadSheet& sheet) {
    TRows rows;
    for (int r = 1; r < sheet.Rows; ++r)
        rows.push_back(Row(sheet, r));
    return rows;
}

// Checks the seven heads, the formats, the widths and the body rows of a review-group sheet; jobs
// 86 and 94 share this layout.
void ExpectReviewGroupSheet(const fs::path& file, const TRows& rows) {
    const TReadSheet sheet = ReadBillSheet(file);
    // Labels and marks are left-aligned General, amounts are right-aligned M0, and ratios are
    // right-aligned M4.
    const TReadFormat text = Fmt("General", 1, 1), number = Fmt(M0, 3, 1), ratio = Fmt(M4, 3, 1);
    ExpectSheet(sheet,
                {"심사", "금액", "비율", "조사금액", "조사금액대비", "사유서필요유무", "사유서등록유무"},
                {Fmt(Text, 2, 1, true)}, {text, number, ratio, number, ratio, text, text});
    EXPECT_EQ(Rows(sheet), rows);
    EXPECT_TRUE(sheet.RowHeights.empty());
    EXPECT_EQ(ColumnRecords(file), (TColumns{{0, 0, 2400},
                                             {1, 1, 3584},
                                             {2, 2, 3584},
                                             {3, 3, 3584},
                                             {4, 4, 3584},
                                             {5, 5, 5600},
                                             {6, 6, 5600}}));
}

TEST(ReviewExportE2E, Job86DecidesTheMarksOnTheShownRatio) {
    TRunTree tree;
    TSampleBid bid = ReviewGroupBid();
    // The registration number "12/34" contains a slash.
    bid.RowsOf("Bid_Info").at(0)->Set("BI_CoRegNo", std::string("12/34"));
    const TRunResult r = RunJob(tree, bid, "086", {"groups.xls"});
    ASSERT_EQ(r.Status, 0);
    // The registration number is made fit for a file name too.
    EXPECT_EQ(r.Transcript, (TLines{{"save", "sdlg_Bid", "심사공종_" + SampleBidName + "(12_34).xls"},
                                    {"answer", "", "groups.xls"},
                                    {"progress", "심사공종  데이타 -> Excel 파일",
                                     "심사공종 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. 6/6"},
                                    Exit0}));
    ExpectReviewGroupSheet(tree.Work() / "groups.xls", ReviewGroupRows);

    // The same on tables whose amount columns carry no declared type: whole amounts stay
    // integers, and the quotients are still real.
    const fs::path db = tree.AddSampleBid(ReviewGroupBid());
    // Both tables are rebuilt with no declared column types and with amounts cast to integers.
    // Only the columns kept here remain, and they are enough for job 86 to run.
    ExecSql(db, "ALTER TABLE Bid_Detail RENAME TO typed;"
                "CREATE TABLE Bid_Detail (BP_Cd, BD_DetailCd, BD_Class, BD_Kind, BD_EstimateGJ, BD_TCost);"
                "INSERT INTO Bid_Detail SELECT BP_Cd, BD_DetailCd, BD_Class, BD_Kind, BD_EstimateGJ,"
                " CAST(BD_TCost AS INTEGER) FROM typed; DROP TABLE typed;"
                "ALTER TABLE BID_ESTIMATEINFO RENAME TO typed;"
                "CREATE TABLE BID_ESTIMATEINFO (BE_EstimateGJ, BE_TSCOST);"
                "INSERT INTO BID_ESTIMATEINFO SELECT BE_EstimateGJ, CAST(BE_TSCOST AS INTEGER) FROM typed;"
                "DROP TABLE typed;");
    // Same argument and job as before. The sheet must still match ReviewGroupRows, decimals and
    // percents included.
    const TRunResult untyped = RunMorvane(tree, {.Args = {"102bid.db", "086"}, .Answers = {"untyped.xls"}});
    ASSERT_EQ(untyped.Status, 0);
    ExpectReviewGroupSheet(tree.Work() / "untyped.xls", ReviewGroupRows);

    // Without a direct cost every group says so, without marks.
    TSampleBid indirect = ReviewGroupBid();
    // Every item becomes kind "1", so no amount counts toward the direct cost.
    for (TSampleRow* row : indirect.RowsOf("Bid_Detail"))
        row->Set("BD_Kind", std::string("1"));
    RunJob(tree, indirect, "086", {"indirect.xls"});
    TRows rows = ReviewGroupRows;
    // Through the comma operator, each row's cost ratio becomes the text "직접공사비가 0", its survey
    // ratio becomes "0" and both marks are emptied; the amounts stay as they were.
    for (auto& row : rows)
        row[2] = "직접공사비가 0", row[4] = "0", row[5] = "", row[6] = "";
    ExpectReviewGroupSheet(tree.Work() / "indirect.xls", rows);
}

TEST(ReviewExportE2E, Job94WritesIntoTheDocumentsFolderWithoutADialog) {
    TRunTree tree;
    TSampleBid bid = ReviewGroupBid();
    // The construction code loses its hyphens in the file name, and the registration number
    // follows after an underscore.
    bid.RowsOf("Bid_Info")
        .at(0)
        ->Set("BI_ConstCd", std::string("2023-01-001"))
        .Set("BI_CoRegNo", std::string("1234567890"));
    const fs::path home = tree.Root() / "home";
    // HOME points into the tree. An empty XDG_CONFIG_HOME counts as unset under the desktop
    // convention, so the settings are looked up under HOME's .config.
    const std::vector<std::pair<std::string, std::string>> env = {{"HOME", home.string()},
                                                                  {"XDG_CONFIG_HOME", ""}};
    // No answers are given: the job asks nothing.
    const TRunResult r = RunJob(tree, bid, "094", {}, env);
    ASSERT_EQ(r.Status, 0);
    // Seven groups this time, "990" included, hence 7/7.
    EXPECT_EQ(r.Transcript, (TLines{{"progress", "심사공종  데이타 -> Excel 파일",
                                     "심사공종 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. 7/7"},
                                    Exit0}));
    // With no user-dirs file, the documents folder is HOME's Documents, and the job writes into
    // its own subfolder there.
    const fs::path file = home / "Documents/심사공종엑셀저장/202301001_1234567890.xls";
    TRows rows = ReviewGroupRows;
    // Group "990" has 1000 against a survey of 1000, so 100 %. Job 94 lists it and job 86 does
    // not.
    rows.push_back({"990", "1000.0", "0.01%", "1000.0", "100.0%", "", ""});
    ExpectReviewGroupSheet(file, rows);

    // An existing file is replaced without a question; one held open is left with the box.
    WriteFile(file, "older");
    const TRunResult replaced = RunMorvane(tree, {.Args = {"102bid.db", "094"}, .Env = env});
    EXPECT_TRUE(replaced.Lines("question").empty());
    // The head plus seven groups: the old file was rewritten.
    EXPECT_EQ(ReadBillSheet(file).Rows, 8);
    // A lock file named after the sheet, in the same folder, marks the sheet as held open.
    WriteFile(file.parent_path() / ".~lock.202301001_1234567890.xls#", "user");
    WriteFile(file, "older");
    const TLines refusal = {
        {"warning", "쓰기방지오류",
         "같은 이름의 파일이 실행 중입니다.\r\r엑셀을 종료하거나, 해당파일을 닫고 다시 시도하십시오."},
        Exit0};
    // The refusal comes before any progress window, and the status is still 0.
    EXPECT_EQ(RunMorvane(tree, {.Args = {"102bid.db", "094"}, .Env = env}).Transcript, refusal);
    EXPECT_EQ(ReadFile(file), "older");

    // The desktop's documents folder, and a construction code that would leave the folder.
    const fs::path other = tree.Root() / "other";
    fs::create_directories(other / ".config");
    // The settings file moves the documents folder to $HOME/문서 for this second home.
    WriteFile(other / ".config/user-dirs.dirs", "# desktop folders\nXDG_DOCUMENTS_DIR=\"$HOME/문서\"\n");
    const std::vector<std::pair<std::string, std::string>> desktop = {{"HOME", other.string()},
                                                                      {"XDG_CONFIG_HOME", ""}};
    EXPECT_EQ(RunMorvane(tree, {.Args = {"102bid.db", "094"}, .Env = desktop}).Status, 0);
    // $HOME in the setting is replaced with the run's HOME.
    EXPECT_TRUE(fs::exists(other / "문서/심사공종엑셀저장/202301001_1234567890.xls"));
    // A code holding ".." or a backslash would lead the file out of the documents folder.
    for (const char* code : {"../x", "a\\b"}) {
        SCOPED_TRACE(code);
        TSampleBid escaping = ReviewGroupBid();
        escaping.RowsOf("Bid_Info").at(0)->Set("BI_ConstCd", std::string(code));
        const fs::path away = tree.Root() / "away";
        const TRunResult refused =
            RunJob(tree, escaping, "094", {}, {{"HOME", away.string()}, {"XDG_CONFIG_HOME", ""}});
        EXPECT_EQ(refused.Status, 0);
        // These codes get the same held-open warning, with no other line.
        EXPECT_EQ(refused.Transcript, refusal);
        // Not even the home folder is created.
        EXPECT_FALSE(fs::exists(away));
        EXPECT_TRUE(ListFiles(tree.Work()).empty());
    }
}

// ---- job 36 ----

TSampleBid ReasonItemBid() {
    TSampleBid bid = EmptyBid(2);
    // Part 2's code becomes "Z9", which its row shows in the part column.
    for (TSampleRow* part : bid.RowsOf("Bid_Part"))
        if (part->Text("BP_Cd") == "2") part->Set("BP_PartCd", std::string("Z9"));
    // Groups "1", "2", "10" and "간접노무비" have group rows; the groups "0" and "7" used below have
    // none.
    for (const char* gj : {"1", "2", "10", "간접노무비"})
        bid.Add("BID_ESTIMATEINFO").Set("BE_EstimateGJ", std::string(gj));
    // Sets the bid and survey prices and the survey total ms + ls + es, then returns the row for
    // further Set calls.
    auto prices = [](TSampleRow& row, double m, double l, double e, double ms, double ls,
                     double es) -> TSampleRow& {
        return row.Set("BD_MPrice", m)
            .Set("BD_LPrice", l)
            .Set("BD_EPrice", e)
            .Set("BD_MsPrice", ms)
            .Set("BD_LsPrice", ls)
            .Set("BD_EsPrice", es)
            .Set("BD_TsPrice", ms + ls + es);
    };
    // A zero quantity takes the survey prices.
    prices(Item(bid, "1", 5, "수량 없음"), 99, 99, 99, 10, 20, 0.5)
        .Set("BD_EstimateGJ", std::string("2"))
        .Set("BD_Qty", 0.0)
        .Set("BD_ORIQty", 4.0);
    // Bid prices: every product cut to its whole part, the unit total and A/B to one decimal.
    prices(Item(bid, "1", 3, "입찰 단가"), 101.7, 55.55, 0.5, 100, 50, 0.5)
        .Set("BD_EstimateGJ", std::string("2"))
        .Set("BD_Qty", 3.0)
        .Set("BD_ORIQty", 3.3)
        .Set("BD_Memo", std::string("비고"));
    // Part 2's item in group "10" with no survey prices: B is 0, and its ratio shows "-".
    prices(Item(bid, "2", 1, "조사 없음"), 5, 0, 0, 0, 0, 0)
        .Set("BD_EstimateGJ", std::string("10"))
        .Set("BD_ORIQty", 1.0);
    // Listed though "B" has no group row of its own. With design quantity 1, A and B are both 7.
    prices(Item(bid, "1", 9, "간접"), 7, 0, 0, 7, 0, 0)
        .Set("BD_EstimateGJ", std::string("B"))
        .Set("BD_ORIQty", 1.0);
    // Group "0" stays out of the sheet.
    prices(Item(bid, "1", 8, "심사 제외"), 7, 0, 0, 7, 0, 0).Set("BD_EstimateGJ", std::string("0"));
    // Group "7" has no group row and stays out.
    prices(Item(bid, "1", 7, "그룹 없음"), 7, 0, 0, 7, 0, 0).Set("BD_EstimateGJ", std::string("7"));
    // A deleted row of group "2" with code 4. It is listed between codes 3 and 5 of that group,
    // and its bid side takes the survey prices.
    bid.Add("BID_DETAIL_DEL")
        .Set("BP_Cd", std::string("1"))
        .Set("BD_DetailCd", std::int64_t{4})
        .Set("BD_Class", std::string("S"))
        .Set("BD_Kind", std::string("0"))
        .Set("BD_Name", std::string("삭제 공종"))
        .Set("BD_Size", std::string("삭제 규격"))
        .Set("BD_Unit", std::string("EA"))
        .Set("BD_EstimateGJ", std::string("2"))
        .Set("BD_Qty", 2.0)
        .Set("BD_ORIQty", 2.0)
        .Set("BD_MsPrice", 10.0)
        .Set("BD_LsPrice", 5.0)
        .Set("BD_EsPrice", 0.0)
        .Set("BD_TsPrice", 15.0);
    return bid;
}

TEST(ReviewExportE2E, Job36WritesTheReasonItemsUnderThreeMergedHeadRows) {
    TRunTree tree;
    const TRunResult r = RunJob(tree, ReasonItemBid(), "036", {"reasons.xls"});
    ASSERT_EQ(r.Status, 0);
    // 5/5 counts the five listed items; the head rows are not counted.
    EXPECT_EQ(r.Transcript, (TLines{{"save", "sdlg_Bid", "심사사유서_" + SampleBidName + ".xls"},
                                    {"answer", "", "reasons.xls"},
                                    {"progress", "심사사유서  데이타 -> Excel 파일",
                                     "심사사유서 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. 5/5"},
                                    Exit0}));
    const fs::path file = tree.Work() / "reasons.xls";
    const TReadSheet sheet = ReadBillSheet(file);
    // Three head rows and five items.
    ASSERT_EQ(sheet.Rows, 8);
    ASSERT_EQ(sheet.Cols, 17);
    using V = std::vector<std::string>;
    // Each title sits at the first cell of its merged range, and the cells the merge covers read
    // empty.
    EXPECT_EQ(Row(sheet, 0), (V{"심사공종", "대공종", "명칭", "규격", "단위", "설계수량", "입찰(A)", "", "",
                                "", "", "설계(B)", "", "", "", "", "A/B*100(%)"}));
    EXPECT_EQ(Row(sheet, 1),
              (V{"", "", "", "", "", "", "단가", "", "", "", "금액", "단가", "", "", "", "금액", ""}));
    EXPECT_EQ(Row(sheet, 2), (V{"", "", "", "", "", "", "재료비", "노무비", "경비", "계", "", "재료비",
                                "노무비", "경비", "계", "", ""}));
    // Head cells: every written one bordered; under the merged titles only where the layout puts them.
    std::set<std::pair<int, int>> heads;
    // Cells holds only the written cells, so collecting those in rows 0 to 2 shows which head
    // cells the job writes.
    for (const auto& [at, cell] : sheet.Cells)
        if (at.first < 3) {
            heads.insert(at);
            EXPECT_EQ(FormatDifferences(cell, Fmt(Text, 2, 1, true)), "") << at.first << "/" << at.second;
        }
    std::set<std::pair<int, int>> expected;
    // Row 0 is written at columns 0 to 6, 11 and 16; row 1 at all 17; row 2 at all but 10 and 15,
    // which the two 금액 cells of row 1 cover down to row 2. Under the vertical merges of columns 0
    // to 5, rows 1 and 2 are still written, empty but bordered.
    for (int c = 0; c < 17; ++c) {
        if (c <= 6 || c == 11 || c == 16) expected.insert({0, c});
        expected.insert({1, c});
        if (c != 10 && c != 15) expected.insert({2, c});
    }
    EXPECT_EQ(heads, expected);
    EXPECT_EQ(MergedRanges(file), (std::set<std::tuple<int, int, int, int>>{{0, 2, 0, 0},
                                                                            {0, 2, 1, 1},
                                                                            {0, 2, 2, 2},
                                                                            {0, 2, 3, 3},
                                                                            {0, 2, 4, 4},
                                                                            {0, 2, 5, 5},
                                                                            {0, 0, 6, 10},
                                                                            {1, 1, 6, 9},
                                                                            {1, 2, 10, 10},
                                                                            {0, 0, 11, 15},
                                                                            {1, 1, 11, 14},
                                                                            {1, 2, 15, 15},
                                                                            {0, 2, 16, 16}}));
    EXPECT_TRUE(sheet.RowHeights.empty());
    // The last record gives columns 7 to 16 one width.
    EXPECT_EQ(ColumnRecords(file), (TColumns{{0, 0, 1200},
                                             {1, 1, 1300},
                                             {2, 2, 6400},
                                             {3, 3, 3072},
                                             {4, 4, 1872},
                                             {5, 5, 2184},
                                             {6, 6, 2184},
                                             {7, 16, 2808}}));

    // The group "B" sorts first (its label is no number); the excluded and unknown groups stay out.
    EXPECT_EQ(Row(sheet, 3), (V{"간접노무비", "토목", "간접", "간접 규격", "M3", "1", "7.0", "0.0", "0.0",
                                "7.0", "7.0", "7.0", "0.0", "0.0", "7.0", "7.0", "100.0"}));
    // A uses the design quantity 3.3: 101.7 × 3.3 = 335.61 → 335, 55.55 × 3.3 = 183.315 → 183, 0.5
    // × 3.3 = 1.65 → 1, so 519. B is 330 + 165 + 1 = 496. A/B × 100 = 104.637… shows 104.6, and
    // the unit total 157.75 shows 157.7, so that decimal is cut, not rounded.
    EXPECT_EQ(Row(sheet, 4), (V{"2", "토목", "입찰 단가", "입찰 단가 규격", "M3", "3.3", "101.7", "55.55",
                                "0.5", "157.7", "519.0", "100.0", "50.0", "0.5", "150.5", "496.0", "104.6"}));
    // The deleted row shows its survey prices on both sides: 2 × 15 = 30, for a ratio of 100.
    EXPECT_EQ(Row(sheet, 5), (V{"2", "토목", "삭제 공종", "삭제 규격", "EA", "2", "10.0", "5.0", "0.0",
                                "15.0", "30.0", "10.0", "5.0", "0.0", "15.0", "30.0", "100"}));
    // Quantity 0 with design quantity 4: A takes the survey prices, 4 × (10 + 20 + 0.5) = 122, the
    // same as B.
    EXPECT_EQ(Row(sheet, 6), (V{"2", "토목", "수량 없음", "수량 없음 규격", "M3", "4", "10.0", "20.0", "0.5",
                                "30.5", "122.0", "10.0", "20.0", "0.5", "30.5", "122.0", "100"}));
    // No survey prices: B is all zeros, and the ratio is the text "-".
    EXPECT_EQ(Row(sheet, 7), (V{"10", "Z9", "조사 없음", "조사 없음 규격", "M3", "1", "5.0", "0.0", "0.0",
                                "5.0", "5.0", "0.0", "0.0", "0.0", "0.0", "0.0", "-"}));
    // Prices and amounts are right-aligned M4; the design quantity and ratio columns use M0.
    const TReadFormat number = Fmt(M4, 3, 1), whole = Fmt(M0, 0, 1);
    const std::vector<TReadFormat> cells = {Fmt(Text, 2, 1),
                                            Fmt(Text, 0, 1),
                                            Fmt(Text, 0, 1),
                                            Fmt(Text, 0, 1),
                                            Fmt(Text, 0, 1),
                                            whole,
                                            number,
                                            number,
                                            number,
                                            number,
                                            number,
                                            number,
                                            number,
                                            number,
                                            number,
                                            number,
                                            whole};
    for (int row = 3; row < sheet.Rows; ++row)
        for (int c = 0; c < 17; ++c)
            EXPECT_EQ(FormatDifferences(sheet.At(row, c), cells[static_cast<std::size_t>(c)]), "")
                << row << "/" << c;
}

// ---- jobs 29 and 88 ----

TEST(ReviewExportE2E, Jobs29And88ListTheMajorMaterials) {
    TSampleBid bid = EmptyBid(5);
    // Kind "2" and subcontract "1": listed by both jobs, with the survey total 1234.567 as its
    // price.
    Item(bid, "1", 1, "철근")
        .Set("ED_ITEMKIND", std::string("2"))
        .Set("BD_SUBCONT", std::string("1"))
        .Set("BD_TsPrice", 1234.567);
    // Kind "2" without subcontract: job 29 lists it and job 88 does not.
    Item(bid, "1", 2, "레미콘").Set("ED_ITEMKIND", std::string("2")).Set("BD_SUBCONT", std::string("0"));
    // Kind "1" is listed by neither job.
    Item(bid, "1", 3, "잡자재").Set("ED_ITEMKIND", std::string("1")).Set("BD_SUBCONT", std::string("1"));
    // A class "G" row is listed by neither job, though its kind is "2".
    Item(bid, "1", 4, "그룹").Set("ED_ITEMKIND", std::string("2")).Set("BD_Class", std::string("G"));
    const std::vector<std::string> heads = {"대 공 종", "상세코드", "공 종 명", "규    격",
                                            "단    위", "수    량", "단    가"};
    const TReadFormat centred = Fmt(Text, 2, 1), plain = Fmt("General", 0, 2), right = Fmt(Text, 3, 2);
    // Job 88's price mask has "0" as its zero section, so a zero price shows 0 rather than an
    // empty cell.
    struct TCase {
        const char* Job;
        int Rows;
        TReadFormat Price;
    } cases[] = {{"029", 3, Fmt(M0, 0, 1)}, {"088", 2, Fmt("#,###.###;-#,###.###;0;@", 0, 1)}};
    TRunTree tree;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Job);
        // Both jobs read the same bid and answer the same name.
        const TRunResult r = RunJob(tree, bid, c.Job, {"주요자재_x.xls"});
        ASSERT_EQ(r.Status, 0);
        EXPECT_EQ(r.Lines("progress").at(0).Caption, "주요자재 데이타 -> Excel 파일");
        const fs::path file = tree.Work() / "주요자재_x.xls";
        const TReadSheet sheet = ReadBillSheet(file);
        ASSERT_EQ(sheet.Rows, c.Rows);
        ExpectSheet(sheet, heads, {Fmt(Text, 2, 1, true)},
                    {centred, centred, plain, plain, centred, right, c.Price});
        EXPECT_EQ(ColumnRecords(file), (TColumns{{0, 0, 2496},
                                                 {1, 1, 2496},
                                                 {2, 2, 8896},
                                                 {3, 3, 7680},
                                                 {4, 4, 3296},
                                                 {5, 5, 3200},
                                                 {6, 6, 5120}}));
        // The rows are compared as a set, so their order is not checked.
        std::set<std::vector<std::string>> rows;
        for (int row = 1; row < sheet.Rows; ++row)
            rows.insert(Row(sheet, row));
        std::set<std::vector<std::string>> expected = {
            {"토목공사", "1", "철근", "철근 규격", "M3", "2.0", "1234.567"}};
        // 레미콘's price reads 0.0 because all its prices are 0.
        if (c.Rows == 3) expected.insert({"토목공사", "2", "레미콘", "레미콘 규격", "M3", "2.0", "0.0"});
        EXPECT_EQ(rows, expected);
        fs::remove(file);
    }

    // The name lacks the underscore; the check on the next lines shows that no file was written.
    const TRunResult wrong = RunJob(tree, bid, "088", {"주요자재.xls"});
    EXPECT_EQ(wrong.Transcript.at(2).Text, "Error : 주요자재 파일 이름은  \"주요자재_\" 으로 "
                                           "시작되어야합니다.\r주요자재 파일 이름을 다시 넣어주십시요.");
    EXPECT_TRUE(ListFiles(tree.Work()).empty());
}

// ---- the check lists: jobs 52, 70, 71, 72 and 73 ----

const std::string M5 = "#,###.#####;-#,###.#####;\"\";@";

// The check lists' bids: EmptyBid without the sample's side tables the lists read.
TSampleBid CheckListBid(int edition) {
    TSampleBid bid = EmptyBid(edition);
    for (const char* table : {"BID_DETAIL_INFO", "BID_REASON", "BID_DETAILADD", "BID_DETAILADDQTY"})
        bid.RemoveTable(table);
    return bid;
}

// Items cut by exactly 1 % (listed), by 1.1 % (not), unchanged (not), 2.98 of 3 (listed), and
// part 2's 9.95 of 10 (listed, after part 1's).
TSampleBid QtyViolationBid(int edition) {
    TSampleBid bid = CheckListBid(edition);
    // Added first but with code 4, so it shows after code 1. (2.98 − 3) / 3 × 100 = −0.6667 % at
    // four decimals.
    Item(bid, "1", 4, "소수 수량").Set("BD_ORIQty", 3.0).Set("BD_Qty", 2.98);
    // (99 − 100) / 100 = −1 %, exactly at the limit, so it is listed.
    Item(bid, "1", 1, "일 퍼센트").Set("BD_ORIQty", 100.0).Set("BD_Qty", 99.0);
    // (98.9 − 100) / 100 = −1.1 %, beyond the limit, so it stays out.
    Item(bid, "1", 2, "초과 감소").Set("BD_ORIQty", 100.0).Set("BD_Qty", 98.9);
    Item(bid, "1", 3, "그대로").Set("BD_ORIQty", 100.0).Set("BD_Qty", 100.0);
    // (9.95 − 10) / 10 = −0.5 %, listed after part 1's items.
    Item(bid, "2", 1, "다른 공종").Set("BD_ORIQty", 10.0).Set("BD_Qty", 9.95);
    return bid;
}

TEST(ReviewExportE2E, Job52ListsQuantitiesCutByAtMostOnePercentInBothVariants) {
    TRunTree tree;
    // Edition 3 computes the change by variant A, editions 1 and 2 by variant B: the same values.
    for (int edition : {3, 2, 1}) {
        SCOPED_TRACE(edition);
        const TRunResult r = RunJob(tree, QtyViolationBid(edition), "052", {"물량위반_목록.xls"});
        ASSERT_EQ(r.Status, 0);
        EXPECT_EQ(r.Transcript, (TLines{{"save", "sdlg_Bid", "물량위반_" + SampleBidName + ".xls"},
                                        {"answer", "", "물량위반_목록.xls"},
                                        {"progress", "물량위반 데이타 -> Excel 파일",
                                         "물량위반 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. 3/3"},
                                        Exit0}));
        const fs::path file = tree.Work() / "물량위반_목록.xls";
        const TReadSheet sheet = ReadBillSheet(file);
        // The head plus three items.
        ASSERT_EQ(sheet.Rows, 4);
        const TReadFormat text = Fmt(Text, 0, 1);
        // The design quantity is text with general alignment, the computed quantity is text
        // aligned right, and the rate uses M4.
        ExpectSheet(sheet, {"대공종", "공종명", "규격", "단위", "설계수량", "산출수량", "변경율(%)"},
                    {Fmt(Text, 2, 1, true)},
                    {Fmt(Text, 2, 1), text, text, text, text, Fmt(Text, 3, 1), Fmt(M4, 0, 1)});
        // The last record spans columns 6 to 11, though the sheet has seven columns.
        EXPECT_EQ(ColumnRecords(file), (TColumns{{0, 0, 3072},
                                                 {1, 1, 8960},
                                                 {2, 2, 6400},
                                                 {3, 3, 3584},
                                                 {4, 4, 4096},
                                                 {5, 5, 4096},
                                                 {6, 11, 4096}}));
        EXPECT_EQ(Row(sheet, 1), (std::vector<std::string>{"토목공사", "일 퍼센트", "일 퍼센트 규격", "M3",
                                                           "100.0", "99.0", "-1.0"}));
        EXPECT_EQ(Row(sheet, 2), (std::vector<std::string>{"토목공사", "소수 수량", "소수 수량 규격", "M3",
                                                           "3.0", "2.98", "-0.6667"}));
        EXPECT_EQ(Row(sheet, 3)[1], "다른 공종");
        EXPECT_EQ(sheet.At(3, 6).Number(), -0.5);
        fs::remove(file);
    }

    // Edition 6 is refused after the name was taken; no file.
    const TRunResult refused = RunJob(tree, QtyViolationBid(6), "052", {"물량위반_목록.xls"});
    EXPECT_EQ(refused.Status, 0);
    EXPECT_EQ(refused.Transcript.at(2).Kind, "progress");
    EXPECT_EQ(refused.Transcript.at(3),
              (TTranscriptLine{"plain", "Morvane", "물량위반 엑셀 내보내기를 할 수 없는 타입입니다."}));
    EXPECT_TRUE(ListFiles(tree.Work()).empty());
}

TEST(ReviewExportE2E, Job70DividesAsRealNumbersAndCutsToTheRatesDecimals) {
    // Design amount B = 100,000 (quantity 1 at a survey material price of 100,000); the bid
    // amount A = 96,118.93 gives A/B = 96.11893 %.
    TSampleBid bid = CheckListBid(2);
    // Each rated item has design quantity 1 and bid amount 96,118.93, plus an info row with its
    // rate kind and value. Of these items, only those of kind "H01" are listed.
    auto rated = [&bid](std::int64_t code, const std::string& name, double design, const std::string& kind,
                        const std::string& rate) {
        Item(bid, "1", code, name).Set("BD_ORIQty", 1.0).Set("BD_MsPrice", design).Set("BD_TCost", 96118.93);
        bid.Add("BID_DETAIL_INFO")
            .Set("BP_Cd", std::string("1"))
            .Set("BD_DetailCd", code)
            .Set("BDI_KIND", kind)
            .Set("BDI_VALUE", rate);
    };
    // "95.55" has two decimals.
    rated(1, "소수 협의율", 100000, "H01", "95.55");
    // "95" has no decimals.
    rated(2, "정수 협의율", 100000, "H01", "95");
    // A design amount of 0, so there is no quotient.
    rated(3, "설계 없음", 0, "H01", "95.5");
    // Kind "H02": left out.
    rated(4, "다른 종류", 100000, "H02", "95.55");
    // No info row at all: left out.
    Item(bid, "1", 5, "협의율 없음").Set("BD_ORIQty", 1.0).Set("BD_MsPrice", 100.0);

    TRunTree tree;
    const TRunResult r = RunJob(tree, bid, "070", {"협의율_목록.xls"});
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript.at(0), (TTranscriptLine{"save", "sdlg_Bid", "협의율_" + SampleBidName + ".xls"}));
    EXPECT_EQ(r.Transcript.at(2),
              (TTranscriptLine{"progress", "협의율 데이타 -> Excel 파일",
                               "협의율 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. 3/3"}));
    const fs::path file = tree.Work() / "협의율_목록.xls";
    const TReadSheet sheet = ReadBillSheet(file);
    // The head plus the three "H01" items.
    ASSERT_EQ(sheet.Rows, 4);
    // Names are left-aligned General; amounts are right-aligned M0; the rate and A/B use five
    // decimals, right-aligned.
    const TReadFormat left = Fmt("General", 1, 1), whole = Fmt(M0, 3, 1), five = Fmt(M5, 3, 1);
    ExpectSheet(sheet, {"공종명", "규격", "단위", "입찰금액(A)", "설계금액(B)", "협의율(%)", "(A/B)(%)"},
                {Fmt("General", 2, 1, true)}, {left, left, left, whole, whole, five, five});
    EXPECT_EQ(ColumnRecords(file), (TColumns{{0, 0, 8960},
                                             {1, 1, 8900},
                                             {2, 2, 3072},
                                             {3, 3, 3584},
                                             {4, 4, 3584},
                                             {5, 5, 3072},
                                             {6, 6, 3072}}));
    // No order is given: the rows by name.
    std::set<std::vector<std::string>> rows;
    for (int row = 1; row < sheet.Rows; ++row) {
        std::vector<std::string> cells = Row(sheet, row);
        // Size and unit, columns 1 and 2, are dropped before the comparison.
        cells.erase(cells.begin() + 1, cells.begin() + 3);
        rows.insert(cells);
    }
    // 96.11893 is cut to the rate's decimals: two for "95.55", giving 96.11 where rounding would
    // give 96.12; none for "95", giving 96.
    EXPECT_EQ(rows,
              (std::set<std::vector<std::string>>{{"소수 협의율", "96118.93", "100000.0", "95.55", "96.11"},
                                                  {"정수 협의율", "96118.93", "100000.0", "95.0", "96.0"},
                                                  // B = 0: no quotient; zeros show empty
                                                  {"설계 없음", "96118.93", "0.0", "95.5", "0.0"}}));

    // Amounts stored as integers in an untyped table: still the whole percent, not 0.
    const fs::path db = tree.AddSampleBid(bid);
    // Cast to integers, 96,118.93 becomes 96,118. In integer arithmetic 96,118 / 100,000 would be
    // 0; as reals it is 96.118 %, cut to 96.11 and 96.
    ExecSql(db,
            "ALTER TABLE Bid_Detail RENAME TO typed;"
            "CREATE TABLE Bid_Detail (BP_Cd, BD_DetailCd, BD_Name, BD_Size, BD_Unit, BD_ORIQty, BD_MsPrice,"
            " BD_LsPrice, BD_EsPrice, BD_TCost);"
            "INSERT INTO Bid_Detail SELECT BP_Cd, BD_DetailCd, BD_Name, BD_Size, BD_Unit,"
            " CAST(BD_ORIQty AS INTEGER), CAST(BD_MsPrice AS INTEGER), CAST(BD_LsPrice AS INTEGER),"
            " CAST(BD_EsPrice AS INTEGER), CAST(BD_TCost AS INTEGER) FROM typed; DROP TABLE typed;");
    ASSERT_EQ(RunMorvane(tree, {.Args = {"102bid.db", "070"}, .Answers = {"협의율_정수.xls"}}).Status, 0);
    const TReadSheet integers = ReadBillSheet(tree.Work() / "협의율_정수.xls");
    std::map<std::string, double> percent;
    for (int row = 1; row < integers.Rows; ++row)
        percent[integers.Text(row, 0)] = integers.At(row, 6).Number();
    EXPECT_EQ(percent,
              (std::map<std::string, double>{{"소수 협의율", 96.11}, {"정수 협의율", 96}, {"설계 없음", 0}}));
}

// Title rows: item 1 twice (the later order wins), 2, 5, and one of order 0 that never counts.
// Papers of groups 10 and 9 (9 first): reasons with a lone CR, a CR LF and a fifth reason.
TSampleBid ReasonPaperBid(int edition) {
    TSampleBid bid = CheckListBid(edition);
    // One title row per call: order, item number and title.
    auto title = [&bid](const char* order, const char* item, const char* text) {
        bid.Add("BID_REASON")
            .Set("BR_ORDER", std::string(order))
            .Set("BR_ITEMID", std::string(item))
            .Set("BR_Title", std::string(text));
    };
    title("3", "1", "산출 근거");
    title("1", "1", "예전 제목");
    title("2", "2", "적용 단가");
    // Order "0": this title is never used, so item 3's row stays empty.
    title("0", "3", "쓰지 않음");
    title("4", "5", "기타");
    // Group "10"'s paper has BR_No 1 yet is listed second: papers sort by group as numbers, 9
    // before 10.
    bid.Add("Bid_ReasonPaper")
        .Set("BR_No", std::string("1"))
        .Set("BR_EstimateGJ", std::string("10"))
        .Set("BR_Reason1", std::string("열째 공종"));
    // Reason 1 holds a lone CR and reason 2 a CR LF; reasons 3 and 4 are left unset.
    bid.Add("Bid_ReasonPaper")
        .Set("BR_No", std::string("2"))
        .Set("BR_EstimateGJ", std::string("9"))
        .Set("BR_Reason1", std::string("첫 줄\r둘째 줄"))
        .Set("BR_Reason2", std::string("가\r\n나"))
        .Set("BR_Reason5", std::string("다섯째"));
    return bid;
}

TEST(ReviewExportE2E, Job71WritesABlockPerPaperMergedByEdition) {
    struct TCase {
        int Edition;
        int Block;   // sheet rows per paper
        bool Merged; // column 0 merged over each block
    } cases[] = {{1, 4, false}, {2, 5, true}, {3, 4, true}};
    TRunTree tree;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edition);
        const TRunResult r = RunJob(tree, ReasonPaperBid(c.Edition), "071", {"사유서_목록.xls"});
        ASSERT_EQ(r.Status, 0);
        EXPECT_EQ(r.Transcript.at(0),
                  (TTranscriptLine{"save", "sdlg_Bid", "사유서_" + SampleBidName + ".xls"}));
        EXPECT_EQ(r.Transcript.at(2),
                  (TTranscriptLine{"progress", "사유서 데이타 -> Excel 파일",
                                   "사유서 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. 2/2"}));
        const fs::path file = tree.Work() / "사유서_목록.xls";
        const TReadSheet sheet = ReadBillSheet(file);
        // One head row plus two blocks.
        ASSERT_EQ(sheet.Rows, 1 + 2 * c.Block);
        ExpectSheet(sheet, {"심사공종", "사유서제목", "사유서"}, {Fmt("General", 2, 1, true, 43)},
                    {Fmt("General", 2, 1), Fmt("General", 1, 1), Fmt("General", 1, 1)});
        EXPECT_EQ(ColumnRecords(file), (TColumns{{0, 0, 3072}, {1, 1, 4984}, {2, 2, 23040}}));
        using V = std::vector<std::string>;
        // Item 1's title is the later order's. The lone CR becomes CR LF. Items 3 and 4 have no
        // title, so their rows read empty. Item 5's row appears only in blocks of five rows.
        const std::vector<V> first = {{"9", "산출 근거", "첫 줄\r\n둘째 줄"},
                                      {"9", "적용 단가", "가\r\n나"},
                                      {"9", "", ""},
                                      {"9", "", ""},
                                      {"9", "기타", "다섯째"}};
        // Each block's rows carry the group label in column 0, whether merged or not.
        for (int i = 0; i < c.Block; ++i) {
            EXPECT_EQ(Row(sheet, 1 + i), first[static_cast<std::size_t>(i)]) << "row " << 1 + i;
            EXPECT_EQ(sheet.Text(1 + c.Block + i, 0), "10");
        }
        // The second block's first row holds group 10's only reason.
        EXPECT_EQ(sheet.Text(1 + c.Block, 2), "열째 공종");
        std::set<std::tuple<int, int, int, int>> merged;
        // In the merging editions, column 0 is merged over each block's rows.
        if (c.Merged) merged = {{1, c.Block, 0, 0}, {1 + c.Block, 2 * c.Block, 0, 0}};
        EXPECT_EQ(MergedRanges(file), merged);
        fs::remove(file);
    }
}

// Added items 2 ("배수관", bought with tax) and 1 ("맨홀"), listed by code.
TSampleBid AddedItemBid(int edition) {
    TSampleBid bid = CheckListBid(edition);
    // Each added item has quantity 2.5 and the same stored amounts. buyTax "1" shows as "매입세" in
    // the last column.
    auto added = [&bid](std::int64_t code, const char* name, double price, const char* buyTax) {
        bid.Add("BID_DETAILADD")
            .Set("BP_Cd", std::string("1"))
            .Set("BDA_DETAILCD", code)
            .Set("BDA_NAME", std::string(name))
            .Set("BDA_SIZE", std::string("D300"))
            .Set("BDA_UNIT", std::string("M"))
            .Set("BDA_QTY", 2.5)
            .Set("BDA_MPRICE", price)
            .Set("BDA_LPRICE", 100.0)
            .Set("BDA_EPRICE", 0.0)
            .Set("BDA_TPRICE", price + 100)
            .Set("BDA_MCost", 3086.4)
            .Set("BDA_LCost", 250.0)
            .Set("BDA_ECost", 0.0)
            .Set("BDA_TCost", 3336.4)
            .Set("BDA_ESTMATEGJ", std::string("7"))
            .Set("BD_BuyTax", std::string(buyTax));
    };
    // Code 2 is added first but listed second.
    added(2, "배수관", 1234.56, "1");
    added(1, "맨홀", 10, "0");
    return bid;
}

TEST(ReviewExportE2E, Job72WritesTheAddedItemsWithTheEditionsPriceFormat) {
    // M4Zero's 0 before the point forces an integer digit, unlike the other masks.
    const std::string M1 = "#,###.#;-#,###.#;\"\";@", M4Zero = "#,##0.####;-#,##0.####;\"\";@";
    // Edition 5 uses another document word. The price mask is M1 for edition 2, M0 for editions 3
    // and 5, and M4Zero for edition 1.
    struct TCase {
        int Edition;
        std::string Document;
        std::string PriceMask;
    } cases[] = {{2, "별도공종내역서", M1},
                 {3, "별도공종내역서", M0},
                 {5, "공종추가내역서", M0},
                 {1, "별도공종내역서", M4Zero}};
    TRunTree tree;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edition);
        const std::string name = c.Document + "_목록.xls";
        const TRunResult r = RunJob(tree, AddedItemBid(c.Edition), "072", {name});
        ASSERT_EQ(r.Status, 0);
        EXPECT_EQ(r.Transcript,
                  (TLines{{"save", "sdlg_Bid", c.Document + "_" + SampleBidName + ".xls"},
                          {"answer", "", name},
                          {"progress", c.Document + " 데이타 -> Excel 파일",
                           c.Document + " 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. 2/2"},
                          Exit0}));
        const fs::path file = tree.Work() / name;
        const TReadSheet sheet = ReadBillSheet(file);
        // The head plus two items.
        ASSERT_EQ(sheet.Rows, 3);
        const TReadFormat left = Fmt("General", 1, 1), whole = Fmt(M0, 3, 1), price = Fmt(c.PriceMask, 3, 1);
        ExpectSheet(sheet,
                    {"구분", "공종명", "규격", "단위", "수량", "재료비단가", "노무비단가", "경비단가",
                     "합계단가", "재료비", "노무비", "경비", "합계", "심사공종", "비고"},
                    {Fmt("General", 2, 1, true, 43)},
                    {left, left, left, left, Fmt(M4Zero, 3, 1), price, price, price, price, whole, whole,
                     whole, whole, Fmt("General", 2, 1), left});
        EXPECT_EQ(ColumnRecords(file), (TColumns{{0, 0, 1536},
                                                 {1, 1, 8900},
                                                 {2, 2, 3072},
                                                 {3, 3, 3328},
                                                 {4, 4, 2560},
                                                 {5, 5, 3328},
                                                 {6, 6, 3328},
                                                 {7, 7, 3072},
                                                 {8, 8, 3072},
                                                 {9, 9, 3328},
                                                 {10, 10, 3328},
                                                 {11, 11, 3328},
                                                 {12, 12, 3328},
                                                 {13, 13, 3072},
                                                 {14, 14, 2560}}));
        // Column 0 reads "신규", column 13 the group "7", and the last column is empty for buyTax
        // "0".
        EXPECT_EQ(Row(sheet, 1),
                  (std::vector<std::string>{"신규", "맨홀", "D300", "M", "2.5", "10.0", "100.0", "0.0",
                                            "110.0", "3086.4", "250.0", "0.0", "3336.4", "7", ""}));
        EXPECT_EQ(sheet.Text(2, 1), "배수관");
        EXPECT_EQ(sheet.At(2, 5).Number(), 1234.56);
        EXPECT_EQ(sheet.Text(2, 14), "매입세");
        fs::remove(file);
    }

    // Edition 5 wants its own prefix: the other one is refused.
    const TRunResult wrong = RunJob(tree, AddedItemBid(5), "072", {"별도공종내역서_목록.xls"});
    EXPECT_EQ(
        wrong.Transcript.at(2).Text,
        "Error : 공종추가내역서 파일 이름은  \"공종추가내역서_\" 으로 시작되어야합니다.\r공종추가내역서 파일 "
        "이름을 다시 넣어주십시요.");
    EXPECT_TRUE(ListFiles(tree.Work()).empty());
}

TEST(ReviewExportE2E, Job73IsJob121WithTheReviewGroupMergedOverEachPair) {
    using morvane::reasons::test::QtyChangeBid;
    TRunTree tree;
    // The bid shared with the reason tests is written as edition 2's file, the "102bid.db" both
    // runs open.
    tree.AddSampleBid(QtyChangeBid());
    const std::string prefix = "물량변경사유서_";
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "073"}, .Answers = {prefix + "심사.xls"}});
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript, (TLines{{"save", "sdlg_Bid", prefix + SampleBidName + ".xls"},
                                    {"answer", "", prefix + "심사.xls"},
                                    {"progress", "물량변경사유서 데이타 -> Excel 파일",
                                     "물량변경사유서 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. 5/5"},
                                    Exit0}));
    // Job 121 runs on the same bid, for comparison.
    ASSERT_EQ(RunMorvane(tree, {.Args = {"102bid.db", "121"}, .Answers = {prefix + "변경.xls"}}).Status, 0);

    const fs::path file = tree.Work() / (prefix + "심사.xls");
    const TReadSheet sheet = ReadBillSheet(file);
    const TReadSheet plain = ReadBillSheet(tree.Work() / (prefix + "변경.xls"));
    // The head plus five pairs.
    ASSERT_EQ(sheet.Rows, 11);
    ASSERT_EQ(sheet.Cols, 7);
    EXPECT_EQ(Row(sheet, 0),
              (std::vector<std::string>{"구분", "심사공종", "공종명", "규격", "단위", "수량", "수정사유"}));
    EXPECT_EQ(ColumnRecords(file), (TColumns{{0, 0, 2048},
                                             {1, 1, 2304},
                                             {2, 2, 7680},
                                             {3, 3, 6400},
                                             {4, 4, 3072},
                                             {5, 5, 3840},
                                             {6, 6, 23040}}));
    // Without column 1 every cell is job 121's, value, kind and format.
    ASSERT_EQ(plain.Rows, sheet.Rows);
    for (int row = 0; row < sheet.Rows; ++row)
        for (int col = 0; col < 6; ++col) {
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(col));
            const auto& want = plain.At(row, col);
            // From column 1 on, job 121's column c lands at c + 1 here, because the review group
            // takes column 1; column 0 stays in place.
            const auto& got = sheet.At(row, col == 0 ? 0 : col + 1);
            EXPECT_EQ(got.Kind, want.Kind);
            EXPECT_EQ(got.Value, want.Value);
            EXPECT_EQ(got.Mask, want.Mask);
            EXPECT_EQ(got.HAlign, want.HAlign);
        }
    // The pairs: lowered ("변경(감)" with its quantity), renamed ("변경", an empty quantity), the
    // raised item with an added quantity outside the review groups ("변경", "심사 제외"), the
    // deleted item and the new item.
    std::vector<std::string> groups, sections;
    for (int row = 1; row < sheet.Rows; ++row) {
        groups.push_back(sheet.Text(row, 1));
        // Each pair's section label is read on the pair's second row: rows 2, 4, 6, 8 and 10.
        if (row % 2 == 0) sections.push_back(sheet.Text(row, 0));
        // Every group cell is centred General.
        EXPECT_EQ(FormatDifferences(sheet.At(row, 1), Fmt("General", 2, 1)), "");
    }
    EXPECT_EQ(sections, (std::vector<std::string>{"변경(감)", "변경", "변경", "변경(삭제)", "신규"}));
    EXPECT_EQ(groups,
              (std::vector<std::string>{"1", "1", "1", "1", "심사 제외", "심사 제외", "2", "2", "3", "3"}));
    // Kind 2 is a number cell in the reader and 1 a text cell, so the lowered item's quantity is a
    // number.
    EXPECT_EQ(sheet.At(2, 5).Kind, 2);
    EXPECT_EQ(sheet.At(6, 5).Kind, 1); // "변경" with an added quantity: an empty text
    EXPECT_EQ(sheet.At(6, 5).Value, "");
    EXPECT_EQ(sheet.At(8, 5).Number(), 0); // deleted: 0, shown empty
    // One merge per pair, over column 1.
    EXPECT_EQ(MergedRanges(file),
              (std::set<std::tuple<int, int, int, int>>{
                  {1, 2, 1, 1}, {3, 4, 1, 1}, {5, 6, 1, 1}, {7, 8, 1, 1}, {9, 10, 1, 1}}));
}

// Every check list ends at once on a wrong name, and shows the no-data message without touching
// an existing file when the bid has nothing to list.
TEST(ReviewExportE2E, CheckListsRefuseWrongNamesAndLeaveAFileAloneWithoutData) {
    const struct {
        const char* Job;
        const char* Document;
    } jobs[] = {{"052", "물량위반"},
                {"070", "협의율"},
                {"071", "사유서"},
                {"072", "별도공종내역서"},
                {"073", "물량변경사유서"}};
    TRunTree tree;
    for (const auto& j : jobs) {
        SCOPED_TRACE(j.Job);
        const std::string doc = j.Document;
        // CheckListBid(2) holds no rows that any of these jobs lists.
        const TRunResult wrong = RunJob(tree, CheckListBid(2), j.Job, {doc + ".xls"});
        EXPECT_EQ(wrong.Status, 0);
        EXPECT_EQ(wrong.Transcript.at(2), (TTranscriptLine{"error", "Error",
                                                           "Error : " + doc + " 파일 이름은  \"" + doc +
                                                               "_\" 으로 시작되어야합니다.\r" + doc +
                                                               " 파일 이름을 다시 넣어주십시요."}));
        EXPECT_EQ(wrong.Transcript.at(3), Exit0);

        const fs::path file = tree.Work() / (doc + "_x.xls");
        // A file with the answered name exists, and the answers include "yes" for the overwrite
        // question.
        WriteFile(file, "older");
        const TRunResult empty = RunJob(tree, CheckListBid(2), j.Job, {doc + "_x.xls", "yes"});
        EXPECT_EQ(empty.Status, 0);
        const auto n = empty.Transcript.size();
        ASSERT_GE(n, 3u);
        // The progress window opens before the no-data message.
        EXPECT_EQ(empty.Transcript[n - 3].Caption, doc + " 데이타 -> Excel 파일");
        EXPECT_EQ(empty.Transcript[n - 2],
                  (TTranscriptLine{"plain", "Morvane", "엑셀 내보내기 할 데이타가 없습니다."}));
        // With no data, the old file is left untouched.
        EXPECT_EQ(ReadFile(file), "older");
        // Removed so that the next job's first run finds no file.
        fs::remove(file);
    }
}

// A list longer than a sheet is never cut: the save error, and the file stays as it was. Job 71
// in edition 2 fits 13,107 papers of five rows under the head row, job 73 32,767 pairs.
TEST(ReviewExportE2E, ListsLongerThanASheetFailWithTheSaveError) {
    TRunTree tree;
    const struct {
        const char* Job;
        std::string File;
        const char* Fill; // the rows, as an INSERT over the numbers n of the CTE below
        int Rows;
        bool Fits;
    } cases[] = {
        {"071", "사유서_x.xls", "INSERT INTO Bid_ReasonPaper (BR_No, BR_EstimateGJ) SELECT n, '1' FROM n",
         13107, true},
        {"071", "사유서_x.xls", "INSERT INTO Bid_ReasonPaper (BR_No, BR_EstimateGJ) SELECT n, '1' FROM n",
         13108, false},
        {"073", "물량변경사유서_x.xls",
         "INSERT INTO BID_DETAILADD (BP_Cd, BDA_DETAILCD, BDA_NAME) SELECT '1', n, 'x' FROM n", 32768, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Job) + "/" + std::to_string(c.Rows));
        // Each case writes a fresh bid over the last, so rows from the previous case do not
        // remain.
        const fs::path db = tree.AddSampleBid(CheckListBid(2));
        // The recursive CTE counts n from 1 to Rows, and Fill inserts one row for each n.
        ExecSql(db, "WITH RECURSIVE n(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM n WHERE n < " +
                        std::to_string(c.Rows) + ") " + c.Fill);
        const fs::path file = tree.Work() / c.File;
        WriteFile(file, "older");
        const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", c.Job}, .Answers = {c.File, "yes"}});
        EXPECT_EQ(r.Status, 0);
        // 1 + 13,107 × 5 = 65,536 rows, indices 0 to 65,535, which are all the rows an xls sheet
        // has; 13,108 papers would need row 65,536. Job 73's 32,768 pairs would fill 1 + 2 ×
        // 32,768 = 65,537 rows.
        if (c.Fits) {
            EXPECT_TRUE(r.Lines("error").empty());
            // The old content has been replaced.
            EXPECT_NE(ReadFile(file), "older");
        } else {
            // The save error comes as a message, and the status stays 0.
            EXPECT_EQ(
                r.Lines("error"),
                (TLines{{"error", "Morvane",
                         "저장도중 오류가 발생하였습니다.Cell outside the sheet (column 0, row 65536)"}}));
            EXPECT_EQ(ReadFile(file), "older");
        }
        fs::remove(file);
    }
}

} // namespace
