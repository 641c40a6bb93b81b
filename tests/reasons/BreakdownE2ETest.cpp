// Jobs 3 and 4 end to end: the unit-price breakdown of a reason paper out to a workbook, edited
// by python3-xlwt as a bidder's spreadsheet program saves it, and read back into the bid
// database and the second database; and the ways either job ends early.
#include "tests/bills/BillReadBack.h"
#include "tests/bills/BillWorkbooks.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using morvane::bills::test::EditBillWorkbook;
using morvane::bills::test::FormatDifferences;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TCellEdit;
using morvane::bills::test::TReadFormat;
using morvane::bills::test::TReadSheet;

const std::string NoFormat = "형식에 맞지 않은 엑셀 파일을 불러왔습니다.";

// The breakdown lines of one paper as "code|number|description|m|l|e|t" rows in code order.
std::vector<std::string> Lines(const fs::path& db, const std::string& BR_No) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        h,
        "SELECT BDG_CD, BDG_No, BDG_Detail, BDG_MCost, BDG_LCost, BDG_ECost, BDG_TCost FROM Bid_DanGa "
        "WHERE BR_No = ? ORDER BY BDG_CD",
        -1, &st, nullptr);
    sqlite3_bind_text(st, 1, BR_No.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::string> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < 7; ++c)
            row += (c ? "|" : "") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        out.push_back(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

// Job 4's transcript with a chosen workbook: the dialog and its answer, then the box of a
// workbook that does not fit when it was refused.
std::vector<TTranscriptLine> Job4Transcript(const fs::path& file, bool refused) {
    std::vector<TTranscriptLine> lines = {{"open", "odlg_Bid", ""}, {"answer", "", file.string()}};
    if (refused) lines.push_back({"plain", "Morvane", NoFormat});
    lines.push_back(Exit0);
    return lines;
}

struct BreakdownE2E : ::testing::Test {
    TRunTree Tree;
    fs::path Bid, Second;
    void SetUp() override {
        Bid = Tree.AddSampleBid({.ReasonPapers = true});
        Second = Tree.AddSampleBid({.ReasonPapers = true}, "second.db");
    }
};

TEST_F(BreakdownE2E, Job3WritesThePapersLinesAndJob4ReadsTheEditedWorkbookIntoBothDatabases) {
    TRunResult r = RunMorvane(Tree, {.Args = {"102bid.db", "003", "1"}, .Answers = {"단가.xls"}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    EXPECT_EQ(r.Transcript.front(), (TTranscriptLine{"save", "sdlg_Bid", ""}));
    EXPECT_EQ(r.Lines("progress"), (std::vector<TTranscriptLine>{
                                       {"progress", "단가산출 데이타 -> Excel 파일",
                                        "단가산출 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. 3/3"}}));
    EXPECT_EQ(r.Transcript.back(), Exit0);

    const fs::path file = Tree.Work() / "단가.xls";
    const TReadSheet sheet = ReadBillSheet(file);
    ASSERT_EQ(sheet.Rows, 4);
    ASSERT_EQ(sheet.Cols, 5);
    const std::vector<std::vector<std::string>> cells = {
        {"내    용", "재 료 비", "노 무 비", "경    비", "합    계"},
        {"자재 단가 조사\r\n(3개 업체 평균)", "1234.5", "800", "0", "2034.5"},
        {"운반비 포함", "100.25", "0", "50.125", "150.375"},
        {"할증 적용", "0", "320", "0", "320"},
    };
    const TReadFormat head{180, 700, 8, "General;-General;\"\";@", 2, 1, true, 0, 64};
    const TReadFormat text{180, 400, 8, "General", 1, 1, true, 0, 64};
    const TReadFormat amount{180, 400, 8, "General;-General;\"\";@", 3, 2, true, 0, 64};
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 5; ++c) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(c));
            EXPECT_EQ(sheet.At(row, c).Kind, 1);
            EXPECT_EQ(sheet.Text(row, c), cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)]);
            EXPECT_EQ(FormatDifferences(sheet.At(row, c), row == 0 ? head : c == 0 ? text : amount), "");
        }
    EXPECT_EQ(sheet.Width(0), 17920);
    for (int c = 1; c < 5; ++c)
        EXPECT_EQ(sheet.Width(c), 4096);

    // The bidder's edits: a text amount with separators and many decimals, trailing blanks, a
    // total that is not the sum, a fourth line; the CR LF description is left as it is.
    const fs::path edited = Tree.Work() / "단가_수정.xls";
    EditBillWorkbook(file, edited,
                     {TCellEdit::Text(1, 1, "1,234.56789"), TCellEdit::Text(3, 0, "할증 적용   "),
                      TCellEdit::Number(3, 4, "999"), TCellEdit::Text(4, 0, "추가 항목"),
                      TCellEdit::Number(4, 1, "10.9999"), TCellEdit::Text(4, 3, "abc")});
    const auto paper2 = Lines(Bid, "2");
    r = RunMorvane(Tree, {.Args = {"102bid.db", "004", "1", "second.db"}, .Answers = {edited.string()}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                {"open", "odlg_Bid", ""}, {"answer", "", edited.string()}, Exit0}));
    // The paper's old lines (codes 10-12) went first: the largest code left is 57 in both.
    const std::vector<std::string> bidLines = {
        "58|100|자재 단가 조사\r\n(3개 업체 평균)|1234.567|800.0|0.0|2034.567",
        "59|200|운반비 포함|100.25|0.0|50.125|150.375",
        "60|300|할증 적용|0.0|320.0|0.0|320.0",
        "61|400|추가 항목|10.999|0.0|0.0|10.999",
    };
    EXPECT_EQ(Lines(Bid, "1"), bidLines);
    std::vector<std::string> secondLines = bidLines;
    secondLines[2] = "60|300|할증 적용   |0.0|320.0|0.0|320.0";
    EXPECT_EQ(Lines(Second, "1"), secondLines);
    EXPECT_EQ(Lines(Bid, "2"), paper2);
    EXPECT_EQ(Lines(Second, "2"), paper2);
}

TEST_F(BreakdownE2E, Job4WritesNeitherDatabaseWhenTheSecondCannotTakeTheLines) {
    const fs::path file = Tree.Work() / "단가.xls";
    ASSERT_EQ(RunMorvane(Tree, {.Args = {"102bid.db", "003", "1"}, .Answers = {file.string()}}).Status, 0);
    ExecSql(Second, "DROP TABLE Bid_DanGa");
    const std::string bid = DumpDatabase(Bid), second = DumpDatabase(Second);
    TRunResult r =
        RunMorvane(Tree, {.Args = {"102bid.db", "004", "1", "second.db"}, .Answers = {file.string()}});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                {"warning", "실행오류", "Error executing SQL: no such table: Bid_DanGa"},
                                {"exit", "", "1"}}));
    EXPECT_EQ(DumpDatabase(Bid), bid);
    EXPECT_EQ(DumpDatabase(Second), second);

    // A second database that fails on its insert: the bid database, already written inside its
    // transaction, is rolled back too.
    ExecSql(
        Second,
        "CREATE TABLE Bid_DanGa (BDG_BPNo TEXT, BDG_CD INTEGER, BDG_Detail TEXT CHECK (BDG_Detail <> '운반비 "
        "포함'), BDG_ECost REAL, BDG_LCost REAL, BDG_MCost REAL, BDG_No INTEGER, BDG_TCost REAL, BR_No "
        "TEXT)");
    const std::string second2 = DumpDatabase(Second);
    r = RunMorvane(Tree, {.Args = {"102bid.db", "004", "1", "second.db"}, .Answers = {file.string()}});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Lines("warning"),
              (std::vector<TTranscriptLine>{
                  {"warning", "실행오류",
                   "Error executing SQL statement: CHECK constraint failed: BDG_Detail <> '운반비 포함'"}}));
    EXPECT_EQ(DumpDatabase(Bid), bid);
    EXPECT_EQ(DumpDatabase(Second), second2);
}

// A second database that keeps a write-ahead log cannot commit as one with the bid database: it
// keeps its own connection and commit, and both still take the lines, or neither on a failure.
TEST_F(BreakdownE2E, Job4WithASecondDatabaseInWriteAheadLogMode) {
    const fs::path file = Tree.Work() / "단가.xls";
    ASSERT_EQ(RunMorvane(Tree, {.Args = {"102bid.db", "003", "1"}, .Answers = {file.string()}}).Status, 0);
    ExecSql(Second, "PRAGMA journal_mode = WAL");
    const auto lines = Lines(Bid, "1");
    TRunResult r =
        RunMorvane(Tree, {.Args = {"102bid.db", "004", "1", "second.db"}, .Answers = {file.string()}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Lines("warning"), (std::vector<TTranscriptLine>{}));
    EXPECT_EQ(Lines(Bid, "1").size(), lines.size());
    EXPECT_EQ(Lines(Second, "1"), Lines(Bid, "1"));

    ExecSql(Second,
            "CREATE TRIGGER refuse BEFORE INSERT ON Bid_DanGa BEGIN SELECT RAISE(ABORT, '잠김'); END");
    const std::string bid = DumpDatabase(Bid), second = DumpDatabase(Second);
    r = RunMorvane(Tree, {.Args = {"102bid.db", "004", "1", "second.db"}, .Answers = {file.string()}});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Lines("warning"),
              (std::vector<TTranscriptLine>{{"warning", "실행오류", "Error executing SQL statement: 잠김"}}));
    EXPECT_EQ(DumpDatabase(Bid), bid);
    EXPECT_EQ(DumpDatabase(Second), second);
}

// A database that refuses every write (either of the two): nothing written in either, the
// database's message in "실행오류", status 1.
TEST_F(BreakdownE2E, Job4OnAReadOnlyDatabaseFailsWithStatusOne) {
    const fs::path file = Tree.Work() / "단가.xls";
    ASSERT_EQ(RunMorvane(Tree, {.Args = {"102bid.db", "003", "1"}, .Answers = {file.string()}}).Status, 0);
    for (const bool bidReadOnly : {false, true}) {
        SCOPED_TRACE(bidReadOnly ? "bid database" : "second database");
        MarkDatabaseReadOnly(bidReadOnly ? Bid : Second);
        const std::string bid = DumpDatabase(Bid), second = DumpDatabase(Second);
        const TRunResult r =
            RunMorvane(Tree, {.Args = {"102bid.db", "004", "1", "second.db"}, .Answers = {file.string()}});
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Lines("warning"),
                  (std::vector<TTranscriptLine>{
                      {"warning", "실행오류",
                       "Error executing SQL statement: attempt to write a readonly database"}}));
        EXPECT_TRUE(r.Lines("plain").empty());
        EXPECT_EQ(DumpDatabase(Bid), bid);
        EXPECT_EQ(DumpDatabase(Second), second);
    }
}

// A first sheet that is not a breakdown (no cell at all, or one line of other heads) would
// otherwise delete the paper's lines in both databases: it is refused as a file of another format.
TEST_F(BreakdownE2E, Job4RefusesAForeignFirstSheetAndDeletesNothing) {
    morvane::bills::test::WriteBlankWorkbook(Tree.Work() / "blank.xls");
    morvane::bills::test::WriteForeignWorkbook(Tree.Work() / "foreign.xls");
    const std::string bid = DumpDatabase(Bid), second = DumpDatabase(Second);
    for (const char* name : {"blank.xls", "foreign.xls"}) {
        SCOPED_TRACE(name);
        const fs::path file = Tree.Work() / name;
        const TRunResult r =
            RunMorvane(Tree, {.Args = {"102bid.db", "004", "1", "second.db"}, .Answers = {file.string()}});
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Transcript, Job4Transcript(file, true));
        EXPECT_EQ(DumpDatabase(Bid), bid);
        EXPECT_EQ(DumpDatabase(Second), second);
    }
}

// Job 3's workbook of paper 1 edited: what does not fit (no heads of the breakdown in its first
// used row, a number that is not finite or beyond 10^15, a line whose total is) changes neither
// database; a description typed as "1e309" is stored as typed, the same text in an amount cell
// reads as 0 as any text does, and amounts up to the bound are taken. No floating-point value
// beyond the bound is left in either database.
TEST_F(BreakdownE2E, Job4RefusesAWorkbookThatDoesNotFitAndStoresTextsAsTyped) {
    const fs::path file = Tree.Work() / "단가.xls";
    ASSERT_EQ(RunMorvane(Tree, {.Args = {"102bid.db", "003", "1"}, .Answers = {file.string()}}).Status, 0);
    // Job 102's workbook of the same bid with a record typed under its heads.
    const fs::path persons = Tree.Work() / "시공인력_x.xls";
    ASSERT_EQ(RunMorvane(Tree, {.Args = {"102bid.db", "102"}, .Answers = {persons.string()}}).Status, 0);
    const fs::path otherJob = Tree.Work() / "시공인력_y.xls";
    EditBillWorkbook(persons, otherJob,
                     {TCellEdit::Text(1, 0, "토목"), TCellEdit::Text(1, 1, "도로"),
                      TCellEdit::Text(1, 3, "국도"), TCellEdit::Text(1, 4, "김현수")});

    const std::vector<std::string> lines = {
        "58|100|자재 단가 조사\r\n(3개 업체 평균)|1234.5|800.0|0.0|2034.5",
        "59|200|운반비 포함|100.25|0.0|50.125|150.375",
        "60|300|할증 적용|0.0|320.0|0.0|320.0",
    };
    const auto with = [&lines](int index, const std::string& line) {
        std::vector<std::string> l = lines;
        l[static_cast<std::size_t>(index)] = line;
        return l;
    };
    std::vector<TCellEdit> noHeads;
    for (int c = 0; c < 5; ++c)
        noHeads.push_back(TCellEdit::Blank(0, c));
    struct TCase {
        const char* What;
        std::vector<TCellEdit> Edits;
        std::vector<std::string> Stored; // none: refused
    };
    const std::vector<TCase> cases = {
        {"the head row cleared", noHeads, {}},
        {"a head of other text", {TCellEdit::Text(0, 2, "노무비")}, {}},
        {"job 102's workbook", {}, {}},
        {"1e308", {TCellEdit::Number(1, 1, "1e308")}, {}},
        {"-1e308", {TCellEdit::Number(2, 3, "-1e308")}, {}},
        {"two 1e308 on one line", {TCellEdit::Number(1, 1, "1e308"), TCellEdit::Number(1, 2, "1e308")}, {}},
        {"1e20 typed as text", {TCellEdit::Text(3, 2, "1e20")}, {}},
        {"infinity", {TCellEdit::Number(2, 1, "inf")}, {}},
        {"not a number", {TCellEdit::Number(2, 2, "nan")}, {}},
        {"a total beyond the bound",
         {TCellEdit::Number(3, 1, "6e14"), TCellEdit::Number(3, 2, "6e14"), TCellEdit::Number(3, 3, "-1")},
         {}},
        {"a description typed as 1e309",
         {TCellEdit::Text(2, 0, "1e309")},
         with(1, "59|200|1e309|100.25|0.0|50.125|150.375")},
        {"1e309 typed into an amount",
         {TCellEdit::Text(1, 1, "1e309")},
         with(0, "58|100|자재 단가 조사\r\n(3개 업체 평균)|0.0|800.0|0.0|800.0")},
        {"amounts at the bound",
         {TCellEdit::Number(3, 1, "1e15"), TCellEdit::Number(3, 2, "0"),
          TCellEdit::Text(2, 1, "-1,000,000,000,000,000"), TCellEdit::Number(2, 3, "0")},
         {lines[0], "59|200|운반비 포함|-1.0e+15|0.0|0.0|-1.0e+15",
          "60|300|할증 적용|1.0e+15|0.0|0.0|1.0e+15"}},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        fs::path edited = otherJob;
        if (!c.Edits.empty()) {
            edited = Tree.Work() / ("단가_" + std::to_string(++n) + ".xls");
            EditBillWorkbook(file, edited, c.Edits);
        }
        const std::string bid = DumpDatabase(Bid), second = DumpDatabase(Second);
        const auto paper2 = Lines(Bid, "2");
        const TRunResult r =
            RunMorvane(Tree, {.Args = {"102bid.db", "004", "1", "second.db"}, .Answers = {edited.string()}});
        EXPECT_EQ(r.Status, 0);
        if (c.Stored.empty()) {
            EXPECT_EQ(r.Transcript, Job4Transcript(edited, true));
            EXPECT_EQ(DumpDatabase(Bid), bid);
            EXPECT_EQ(DumpDatabase(Second), second);
        } else {
            EXPECT_EQ(r.Transcript, Job4Transcript(edited, false));
            EXPECT_EQ(Lines(Bid, "1"), c.Stored);
            EXPECT_EQ(Lines(Second, "1"), c.Stored);
            EXPECT_EQ(Lines(Bid, "2"), paper2);
        }
        EXPECT_EQ(RealsBeyond(Bid), std::vector<std::string>{});
        EXPECT_EQ(RealsBeyond(Second), std::vector<std::string>{});
    }
}

TEST_F(BreakdownE2E, EarlyEnds) {
    const std::string bid = DumpDatabase(Bid);
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        std::vector<TTranscriptLine> Transcript;
        int Status = 0;
    };
    const std::string missing = (Tree.Data() / "없는.db").string();
    const std::vector<TCase> cases = {
        {"job 3, a paper without lines",
         {"102bid.db", "003", "3"},
         {{"save", "sdlg_Bid", ""},
          {"answer", "", "빈.xls"},
          {"progress", "단가산출 데이타 -> Excel 파일", " 0/100"},
          {"plain", "Morvane", "엑셀 내보내기 할 데이타가 없습니다."},
          Exit0}},
        {"job 4, no reason number",
         {"102bid.db", "004", " "},
         {{"plain", "Morvane", "선택된 사유서명을 확인하세요!!"}, Exit0}},
        {"job 4, no second database",
         {"102bid.db", "004", "1", " "},
         {{"plain", "Morvane", "파라미터(sParam3= )를 확인하세요!!!"}, Exit0}},
        {"job 4, a second database that is not there",
         {"102bid.db", "004", "1", "없는.db"},
         {{"warning", "실행오류",
           "Failed to open database \"" + missing + "\" : unable to open database file"},
          {"exit", "", "1"}},
         1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRunResult r = RunMorvane(Tree, {.Args = c.Args, .Answers = {"빈.xls", "빈.xls"}});
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_EQ(r.Transcript, c.Transcript);
    }
    EXPECT_FALSE(fs::exists(Tree.Work() / "빈.xls"));
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(DumpDatabase(Bid), bid);
}

TEST_F(BreakdownE2E, Job3AsksNothingOfAnExistingFileButRefusesOneAnOfficeSuiteHolds) {
    const fs::path file = Tree.Work() / "단가.xls";
    WriteFile(file, "old");
    TRunResult r = RunMorvane(Tree, {.Args = {"102bid.db", "003", "2"}, .Answers = {file.string()}});
    ASSERT_EQ(r.Status, 0);
    EXPECT_TRUE(r.Lines("question").empty());
    EXPECT_EQ(ReadBillSheet(file).Rows, 3);
    WriteFile(Tree.Work() / ".~lock.단가.xls#", "x");
    const std::string before = ReadFile(file);
    r = RunMorvane(Tree, {.Args = {"102bid.db", "003", "1"}, .Answers = {file.string()}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Lines("error"), (std::vector<TTranscriptLine>{
                                    {"error", "Morvane",
                                     "저장도중 오류가 발생하였습니다.The file is open in another program"}}));
    EXPECT_EQ(ReadFile(file), before);
}

} // namespace
