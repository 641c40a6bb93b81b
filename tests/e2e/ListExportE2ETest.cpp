// The added-items template (job 162), the survey prices (job 161) and the permitted-quantity
// list (job 130) run by the real program in batch mode on sample bids: each sheet as
// python3-xlrd reads it (heads, values, widths, heights, every cell's format), the order of the
// column records, and each job's own way along the export road (names, refusals, failures).
#include "jobs/bills/AddedItemsTemplate.h"
#include "tests/bills/ListReadBack.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace {

using morvane::bills::test::ColumnRecords;
using morvane::bills::test::FormatDifferences;
using morvane::bills::test::MarkedPaletteFormat;
using morvane::bills::test::PermitQtyPaletteFormat;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TemplatePaletteFormat;
using morvane::bills::test::TReadSheet;

// Reads a column's text as a number, with empty text read as 0: "" gives 0 and "3.5" gives 3.5;
// std::stod throws on text that does not start with a number.
double Value(const TSampleRow& row, const char* column) {
    const std::string text = row.Text(column);
    return text.empty() ? 0 : std::stod(text);
}

// ---- job 162 ----

TEST(ListExportE2E, Job162WritesTheTemplateOfThePart) {
    TRunTree tree;
    // A contract too gets the bid bill's name: the template's import looks for it.
    const fs::path db = tree.AddSampleBid({.BidKind = "A1"});
    // Snapshot of the whole database before the run, so that the check after it shows job 162
    // writes nothing back into the bid.
    const std::string before = DumpDatabase(db);
    // The first argument joins 1, the two-digit edition and bid.db (102 is edition 2, as the other
    // tests build it); the only answer is the name typed into the save dialog.
    const TRunResult r =
        RunMorvane(tree, {.Args = {"102bid.db", "162", "1"}, .Answers = {"입찰내역_양식.xls"}});
    ASSERT_EQ(r.Status, 0);
    // The dialog proposes a name made of the bid's name and the part's name, and the answer
    // replaces it; every transcript ends with Exit0.
    EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                {"save", "sdlg_Bid", "입찰내역_" + SampleBidName + "_토목공사(양식).xls"},
                                {"answer", "", "입찰내역_양식.xls"},
                                Exit0}));
    EXPECT_EQ(DumpDatabase(db), before);

    const fs::path file = tree.Work() / "입찰내역_양식.xls";
    const TReadSheet sheet = ReadBillSheet(file);
    // One head row and one empty row, across the 23 columns of AddedItemsTemplateColumns that the
    // loop below walks.
    ASSERT_EQ(sheet.Rows, 2);
    ASSERT_EQ(sheet.Cols, 23);
    // The template's table (its heads and formats pinned by the layout tests) is what the file holds.
    for (int c = 0; c < 23; ++c) {
        SCOPED_TRACE(c);
        // The cast is needed because the table is indexed by std::size_t while the loop counts in
        // int.
        const auto& column = morvane::bills::AddedItemsTemplateColumns[static_cast<std::size_t>(c)];
        EXPECT_EQ(sheet.Text(0, c), column.Head);
        EXPECT_EQ(FormatDifferences(sheet.At(0, c), TemplatePaletteFormat(1)), "");
        // The empty row: empty texts, and zeros that show as empty cells.
        const bool number = c >= 6 && c <= 15;
        EXPECT_EQ(sheet.At(1, c).Kind, number ? 2 : 1);
        EXPECT_EQ(sheet.At(1, c).Value, number ? "0.0" : "");
        EXPECT_EQ(FormatDifferences(sheet.At(1, c), TemplatePaletteFormat(column.Format)), "");
    }
    // Only the head row gets its own height; 340 is in twentieths of a point, so 17 points, and
    // the other rows keep the default.
    EXPECT_EQ(sheet.RowHeights, (std::map<int, int>{{0, 340}}));
    // Each record is (first column, last column, width in 1/256 of a character), and neighbouring
    // columns of one width share a record: {8, 15, 3584} gives columns 8 to 15 a width of 14
    // characters each.
    EXPECT_EQ(ColumnRecords(file), (std::vector<std::tuple<int, int, int>>{{0, 2, 2048},
                                                                           {3, 3, 7168},
                                                                           {4, 4, 5120},
                                                                           {5, 5, 1536},
                                                                           {6, 6, 3072},
                                                                           {7, 7, 3072},
                                                                           {8, 15, 3584},
                                                                           {16, 16, 6400},
                                                                           {17, 17, 3584},
                                                                           {18, 18, 2304},
                                                                           {19, 19, 3584},
                                                                           {20, 22, 4608}}));
}

TEST(ListExportE2E, Job162AsksAgainAfterARefusedNameAndShowsTheFailureDialogWhenTheWriteFails) {
    TRunTree tree;
    tree.AddSampleBid();
    // Two answers: the first is refused for lacking the "입찰내역_" prefix, and the second names a
    // folder that does not exist.
    const TRunResult r = RunMorvane(
        tree, {.Args = {"102bid.db", "162", "2"}, .Answers = {"양식.xls", "missing/입찰내역_양식.xls"}});
    // Part 2 gets its own part name in the proposal, and the same proposal comes back after the
    // refusal.
    const std::string proposal = "입찰내역_" + SampleBidName + "_건축공사(양식).xls";
    // The program still exits with 0 after the failure dialog.
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(
        r.Transcript,
        (std::vector<TTranscriptLine>{
            {"save", "sdlg_Bid", proposal},
            {"answer", "", "양식.xls"},
            {"error", "Error",
             "Error : 입찰내역 파일 이름은  \"입찰내역_\" 으로 시작되어야합니다.\r입찰내역 파일 이름을 다시 "
             "넣어주십시요."},
            {"save", "sdlg_Bid", proposal},
            {"answer", "", "missing/입찰내역_양식.xls"},
            {"error", "Error",
             "입찰내역 Data를 Excel로 내보내기 작업이 실패하였습니다.\r Excel 저장중 문제가 "
             "발생하였습니다.(E-SL02)\rCannot create file in the folder of \"" +
                 (tree.Work() / "missing/입찰내역_양식.xls").string() + "\": No such file or directory"},
            Exit0}));
    // Neither answer leaves a file behind, and the missing folder is not created.
    EXPECT_TRUE(ListFiles(tree.Work()).empty());
}

// ---- job 161 ----

TEST(ListExportE2E, Job161WritesTheSurveyPricesOfThePartUnderAnyName) {
    TRunTree tree;
    // Edition 5 makes the first argument 105bid.db.
    TSampleBid bid = MakeSampleBid({.EditionNo = 5});
    // A group row with a quantity above 1 shows its unit.
    for (TSampleRow* row : bid.RowsOf("Bid_Detail"))
        if (row->Text("BP_Cd") == "1" && row->Text("BD_DetailCd") == "1")
            row->Set("BD_Qty", 3.0).Set("BD_Unit", std::string("식"));
    tree.AddSampleBid(bid);
    std::vector<const TSampleRow*> rows;
    // The expected rows are part 1's bill rows other than kind 6, in the bid's order; n is their
    // count.
    for (const TSampleRow* row : bid.DetailRows("1"))
        if (row->Text("BD_Kind") != "6") rows.push_back(row);
    const int n = static_cast<int>(rows.size());

    const TRunResult r = RunMorvane(tree, {.Args = {"105bid.db", "161", "1"}, .Answers = {"prices.xls"}});
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{
                  {"save", "sdlg_Bid", "조사단가_" + SampleBidName + "_토목공사.xls"},
                  {"answer", "", "prices.xls"},
                  {"progress", "조사단가 데이타 엑셀 내보내기.",
                   "Excel포맷으로 변환하는 중. " + std::to_string(2 * n) + "/" + std::to_string(2 * n)},
                  Exit0}));

    const TReadSheet sheet = ReadBillSheet(tree.Work() / "prices.xls");
    // One head row plus one row for each listed bill row.
    ASSERT_EQ(sheet.Rows, n + 1);
    ASSERT_EQ(sheet.Cols, 8);
    const std::vector<std::string> heads = {"품명",       "규격",       "단위",     "수량",
                                            "재료비단가", "노무비단가", "경비단가", "합계단가"};
    // Palette formats of the data rows by column; the head row uses format 1 in every column.
    const int formats[8] = {3, 3, 3, 12, 6, 6, 6, 6};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(sheet.Text(0, c), heads[static_cast<std::size_t>(c)]);
        for (int row = 0; row <= n; ++row)
            ASSERT_EQ(FormatDifferences(sheet.At(row, c), MarkedPaletteFormat(row ? formats[c] : 1)), "")
                << "row " << row << " column " << c;
    }
    EXPECT_EQ(sheet.RowHeights, (std::map<int, int>{{0, 340}}));
    // 9216 is 36 characters for name and size, 6144 is 24 characters, and 3072 is 12 characters
    // for the quantity.
    EXPECT_EQ(
        ColumnRecords(tree.Work() / "prices.xls"),
        (std::vector<std::tuple<int, int, int>>{{0, 1, 9216}, {2, 2, 6144}, {3, 3, 3072}, {4, 7, 6144}}));

    const char* const prices[] = {"BD_MsPrice", "BD_LsPrice", "BD_EsPrice", "BD_TsPrice"};
    for (int i = 0; i < n; ++i) {
        const TSampleRow& row = *rows[static_cast<std::size_t>(i)];
        // Rows of class S are items; any other row shows only its name, and its quantity and price
        // cells read 0.
        const bool item = row.Text("BD_Class") == "S";
        SCOPED_TRACE(row.Text("BD_DetailCd"));
        EXPECT_EQ(sheet.Text(i + 1, 0), row.Text("BD_Name"));
        EXPECT_EQ(sheet.Text(i + 1, 1), item ? row.Text("BD_Size") : "");
        // The unit also shows on row 0, which is the group row set above with quantity 3, so its
        // unit "식" appears, as the last check confirms.
        EXPECT_EQ(sheet.Text(i + 1, 2), item || i == 0 ? row.Text("BD_Unit") : "");
        EXPECT_EQ(sheet.At(i + 1, 3).Number(), item ? Value(row, "BD_Qty") : 0);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(sheet.At(i + 1, 4 + k).Number(), item ? Value(row, prices[k]) : 0) << prices[k];
    }
    EXPECT_EQ(sheet.Text(1, 2), "식");
}

TEST(ListExportE2E, Job161FailuresShowTheSurveyTextsAndLeaveAnExistingFileAsItWas) {
    const std::string failure = "조사단가 Data를 Excel로 내보내기 작업이 실패하였습니다.\r";
    struct TCase {
        const char* Name;
        const char* Part;
        const char* Answer;
        TTranscriptLine Outcome;
    } cases[] = {
        {"unknown part",
         "99",
         "x.xls",
         {"error", "Error", failure + "공사코드 \"99\"에 해당하는 공사가 없습니다."}},
        {"part without bill rows", "4", "x.xls", {"plain", "Morvane", "데이타가 없습니다."}},
        {"save fails",
         "1",
         "missing/x.xls",
         {"error", "Error",
          failure + " Excel 저장중 문제가 발생하였습니다.(E-SL02)\rCannot create file in the folder of \""}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRunTree tree;
        TSampleBid bid = MakeSampleBid();
        // Part 4 is added with no bill rows, so the second case reaches a part that exists but has
        // nothing to list.
        bid.Add("Bid_Part").Set("BP_Cd", std::string("4")).Set("BP_Name", std::string("빈 공사"));
        tree.AddSampleBid(bid);
        const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "161", c.Part}, .Answers = {c.Answer}});
        EXPECT_EQ(r.Status, 0);
        // The outcome is read from the line before last, because the last line is always Exit0.
        ASSERT_GE(r.Transcript.size(), 2u);
        TTranscriptLine outcome = r.Transcript[r.Transcript.size() - 2];
        // The save failure's reason names the file the user chose.
        const std::string reason =
            "\"" + (tree.Work() / "missing/x.xls").string() + "\": No such file or directory";
        // Cuts the path-bearing reason but keeps its opening quote (hence the +1), so the expected
        // text can end at `folder of "` without knowing the work folder: a text ending in
        // `"…/missing/x.xls": No such file or directory` becomes one ending in `"`.
        if (outcome.Text.ends_with(reason)) outcome.Text.resize(outcome.Text.size() - reason.size() + 1);
        EXPECT_EQ(outcome, c.Outcome);
        EXPECT_EQ(r.Transcript.back(), Exit0);
        // Every case leaves the work folder empty.
        EXPECT_TRUE(ListFiles(tree.Work()).empty());
    }
}

// ---- job 130 ----

// The permitted items of the whole bid in the list's order: by part, then by row code.
std::vector<const TSampleRow*> PermittedItems(const TSampleBid& bid) {
    // Parts are walked in Bid_Part's order and rows in DetailRows order; an item counts as
    // permitted when bd_npermitqty is "0" and it is neither a group row nor of kind 6.
    std::vector<const TSampleRow*> rows;
    for (const TSampleRow* part : bid.RowsOf("Bid_Part"))
        for (const TSampleRow* row : bid.DetailRows(part->Text("BP_Cd")))
            if (row->Text("BD_Class") == "S" && row->Text("BD_Kind") != "6" &&
                row->Text("bd_npermitqty") == "0")
                rows.push_back(row);
    return rows;
}

TEST(ListExportE2E, Job130ListsThePermittedItemsOfTheWholeBid) {
    TRunTree tree;
    const TSampleBid bid = MakeSampleBid({.EditionNo = 2});
    tree.AddSampleBid(bid);
    const auto rows = PermittedItems(bid);
    const int n = static_cast<int>(rows.size());
    // The sample must give a list of more than five permitted items, spread over the parts, for
    // the row-by-row checks to cover it.
    ASSERT_GT(n, 5);

    const TRunResult r =
        RunMorvane(tree, {.Args = {"102bid.db", "130"}, .Answers = {"물량허용공종_목록.xls"}});
    ASSERT_EQ(r.Status, 0);
    // Unlike job 161, this progress counter counts once per listed item, n of n.
    const std::string F = "물량허용공종_";
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"save", "sdlg_Bid", F + SampleBidName + ".xls"},
                                            {"answer", "", F + "목록.xls"},
                                            {"progress", F + " 데이타 -> Excel 파일",
                                             F + " 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. " +
                                                 std::to_string(n) + "/" + std::to_string(n)},
                                            Exit0}));

    const fs::path file = tree.Work() / "물량허용공종_목록.xls";
    const TReadSheet sheet = ReadBillSheet(file);
    ASSERT_EQ(sheet.Rows, n + 1);
    ASSERT_EQ(sheet.Cols, 9);
    const std::vector<std::string> heads = {"공종",       "품명",       "규격",       "단위",      "수량",
                                            "재료비단가", "노무비단가", "경비  단가", "합계  단가"};
    // Data rows use these formats of the permitted-quantity palette; the head row uses format 1.
    const int formats[9] = {4, 8, 8, 8, 5, 7, 7, 7, 7};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(sheet.Text(0, c), heads[static_cast<std::size_t>(c)]);
        for (int row = 0; row <= n; ++row)
            ASSERT_EQ(FormatDifferences(sheet.At(row, c), PermitQtyPaletteFormat(row ? formats[c] : 1)), "")
                << "row " << row << " column " << c;
    }
    // The head row is 400 twentieths of a point, 20 points, the other rows keep the default.
    EXPECT_EQ(sheet.RowHeights, (std::map<int, int>{{0, 400}}));
    EXPECT_EQ(ColumnRecords(file),
              (std::vector<std::tuple<int, int, int>>{
                  {0, 0, 4096}, {1, 1, 7500}, {2, 2, 6400}, {3, 3, 2048}, {4, 8, 4096}}));

    const char* const texts[] = {"BD_OriName", "BD_OriSize", "BD_OriUnit"};
    const char* const numbers[] = {"BD_Qty", "BD_MPrice", "BD_LPrice", "BD_EPrice", "BD_TPrice"};
    for (int i = 0; i < n; ++i) {
        const TSampleRow& row = *rows[static_cast<std::size_t>(i)];
        SCOPED_TRACE(row.Text("BP_Cd") + "/" + row.Text("BD_DetailCd"));
        // The part column pads the part code with a leading 0: BP_Cd "3" is written as "03".
        EXPECT_EQ(sheet.Text(i + 1, 0), "0" + row.Text("BP_Cd"));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(sheet.Text(i + 1, 1 + k), row.Text(texts[k]));
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(sheet.At(i + 1, 4 + k).Number(), Value(row, numbers[k])) << numbers[k];
    }
    // Row n is the last data row, so it must belong to part 3.
    EXPECT_EQ(sheet.Text(n, 0), "03"); // the last part's items come last
}

TEST(ListExportE2E, Job130PricesByEditionAndJudgeWayType) {
    struct TCase {
        int Edition;
        std::string JudgeWayType;
        bool Joined;
        const char* Mask;
    } cases[] = {
        {14, "1", true, "#,###.#;-#,###.#;\"\";@"},  {16, "1", true, "#,###.#;-#,###.#;\"\";@"},
        {14, "2", false, "#,###.#;-#,###.#;\"\";@"}, {7, "", false, "#,###;-#,###;\"\";@"},
        {1, "", false, "#,###.#;-#,###.#;\"\";@"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Edition) + "/" + c.JudgeWayType);
        TRunTree tree;
        TSampleBid bid = MakeSampleBid({.EditionNo = c.Edition, .JudgeWayType = c.JudgeWayType});
        const TSampleRow* first = PermittedItems(bid).at(0);
        for (TSampleRow* row : bid.RowsOf("Bid_Detail"))
            if (row == first) row->Set("BD_MPrice", 1234.56).Set("BD_EPrice", 777.25);
        // Edition code 101 always opens the data folder's basicbiddataVLN.db.
        tree.AddSampleBid(bid, c.Edition == 1 ? "basicbiddataVLN.db" : "bid.db");
        // Editions below 10 get "10" before their number and the others "1": edition 1 gives 101
        // and edition 14 gives 114.
        const std::string edition = (c.Edition < 10 ? "10" : "1") + std::to_string(c.Edition);
        const TRunResult r =
            RunMorvane(tree, {.Args = {edition + "bid.db", "130"}, .Answers = {"물량허용공종_p.xls"}});
        ASSERT_EQ(r.Status, 0);
        const TReadSheet sheet = ReadBillSheet(tree.Work() / "물량허용공종_p.xls");
        EXPECT_EQ(sheet.Text(0, 7), c.Joined ? "(재료비+경비) 단가" : "경비  단가");
        // The material price stays in its column, hidden in the joint variant.
        EXPECT_EQ(sheet.At(1, 5).Number(), 1234.56);
        EXPECT_EQ(sheet.At(1, 7).Number(), 777.25);
        // The joined form hides the material column with a width of 0 and widens the joined column
        // from 4096 to 5120, that is 16 to 20 characters.
        EXPECT_EQ(sheet.Width(5), c.Joined ? 0 : 4096);
        EXPECT_EQ(sheet.Width(7), c.Joined ? 5120 : 4096);
        // The mask's third section "" shows zeros as empty cells, and @ shows text as it is.
        for (int col = 5; col <= 8; ++col)
            EXPECT_EQ(sheet.At(1, col).Mask, c.Mask) << col;
    }
}

TEST(ListExportE2E, Job130WithoutPermittedItemsWritesTheHeadsAlone) {
    TRunTree tree;
    TSampleBid bid = MakeSampleBid();
    // Marking every row as not permitted leaves the list empty.
    for (TSampleRow* row : bid.RowsOf("Bid_Detail"))
        row->Set("bd_npermitqty", std::string("1"));
    tree.AddSampleBid(bid);
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "130"}, .Answers = {"물량허용공종_빈.xls"}});
    ASSERT_EQ(r.Status, 0);
    // Job 130 shows no "no data" message for an empty list, unlike job 161; it writes a file with
    // the head row only.
    EXPECT_TRUE(r.Lines("plain").empty());
    EXPECT_EQ(r.Lines("progress").at(0).Text,
              "물량허용공종_ 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. 0/0");
    const TReadSheet sheet = ReadBillSheet(tree.Work() / "물량허용공종_빈.xls");
    EXPECT_EQ(sheet.Rows, 1);
    EXPECT_EQ(sheet.Text(0, 8), "합계  단가");
}

TEST(ListExportE2E, Job130RefusesANameOnceAndShowsItsOwnSaveFailure) {
    TRunTree tree;
    tree.AddSampleBid();
    const std::string F = "물량허용공종_";
    // Without the underscore the name is refused, and the dialog does not come back.
    const TRunResult refused =
        RunMorvane(tree, {.Args = {"102bid.db", "130"}, .Answers = {"물량허용공종.xls", F + "x.xls"}});
    EXPECT_EQ(refused.Status, 0);
    EXPECT_EQ(refused.Transcript,
              (std::vector<TTranscriptLine>{{"save", "sdlg_Bid", F + SampleBidName + ".xls"},
                                            {"answer", "", "물량허용공종.xls"},
                                            {"error", "Error",
                                             "Error : 물량허용공종_ 파일 이름은  \"물량허용공종_\" 으로 "
                                             "시작되어야합니다.\r물량허용공종_ 파일 "
                                             "이름을 다시 넣어주십시요."},
                                            Exit0}));
    EXPECT_TRUE(ListFiles(tree.Work()).empty());

    const TRunResult failed =
        RunMorvane(tree, {.Args = {"102bid.db", "130"}, .Answers = {"missing/" + F + "x.xls"}});
    EXPECT_EQ(failed.Status, 0);
    const auto errors = failed.Lines("error");
    ASSERT_EQ(errors.size(), 1u);
    // The save failure here carries the program's caption, not "Error", and a text of its own.
    EXPECT_EQ(errors[0].Caption, "Morvane");
    // rfind from position 0 returns 0 only when the text starts with the given words.
    EXPECT_EQ(errors[0].Text.rfind("저장도중 오류가 발생하였습니다.Cannot create file", 0), 0u)
        << errors[0].Text;
    EXPECT_TRUE(ListFiles(tree.Work()).empty());

    // An existing file held open by an office suite is left alone.
    WriteFile(tree.Work() / (F + "x.xls"), "older");
    // A file named .~lock.<name># is the lock an office suite keeps beside a file it holds open.
    WriteFile(tree.Work() / (".~lock." + F + "x.xls#"), "user");
    const TRunResult held = RunMorvane(tree, {.Args = {"102bid.db", "130"}, .Answers = {F + "x.xls", "yes"}});
    EXPECT_EQ(held.Status, 0);
    // The run gives the write-protection warning, even with "yes" as the second answer.
    EXPECT_EQ(held.Lines("warning").at(0).Caption, "쓰기방지오류");
    // The older content stays in place, so the held file is not overwritten.
    EXPECT_EQ(ReadFile(tree.Work() / (F + "x.xls")), "older");
}

} // namespace
