// Jobs 84, 85 and 93 end to end: the evidence list out and back (unedited, and edited by
// python3-xlwt), the evidence file list of both databases, and the roads' refusals.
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

// One text of a database (NULL as "(null)").
std::string Value(const fs::path& db, const std::string& sql) {
    // Opens the database read-only on every call and reads only the first column of the first row.
    // A query that yields no row returns "(no row)" and a NULL value returns "(null)", so a
    // missing row, a NULL and an empty text can be told apart in the expectations.
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
    std::string out = "(no row)";
    if (sqlite3_step(st) == SQLITE_ROW)
        out = sqlite3_column_type(st, 0) == SQLITE_NULL
                  ? "(null)"
                  : reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

// Each test gets a fresh run tree holding the sample bid with reason papers as 102bid.db and an
// evidence database proof.db built from it, so the edits and triggers of one test never reach
// another.
struct ProofListE2E : ::testing::Test {
    TRunTree Tree;
    TSampleBid Bid = MakeSampleBid({.ReasonPapers = true});
    fs::path BidDb, Proof;
    void SetUp() override {
        BidDb = Tree.AddSampleBid(Bid);
        // The two picture values carry only the leading signature bytes of a JPEG and a GIF; the
        // tests in this file read evidence lists and texts and compare no picture bytes.
        Proof = Tree.AddSampleBid(MakeSampleEvidence(Bid, {"\xFF\xD8\xFF-jpeg", "GIF89a"}), "proof.db");
    }
    // Job 84's list of the bid-amount evidence in 증빙목록_1.xls; an empty path when it failed.
    fs::path ExportList() const {
        // Job 84 with kind 1 exports the bid-amount evidence list, answering the save prompt with
        // this path.
        const fs::path file = Tree.Work() / "증빙목록_1.xls";
        const TRunResult r = RunMorvane(
            Tree, {.Args = {"102bid.db", "084", "1", "-", "proof.db"}, .Answers = {file.string()}});
        // A helper that returns a value cannot use ASSERT, so it records the failure with EXPECT
        // and returns an empty path; every caller follows with ASSERT_FALSE(file.empty()).
        EXPECT_EQ(r.Status, 0) << r.Stderr;
        return r.Status == 0 ? file : fs::path();
    }
    // The sheet row of each evidence number (column 0).
    static std::map<std::string, int> RowsByNumber(const TReadSheet& sheet) {
        // Row 0 is the head row and is skipped. When a number appears twice, the later row wins:
        // with evidence 5 on rows 5 and 6, the map gives 6, and row 6 - 1 holds the other copy.
        std::map<std::string, int> rows;
        for (int r = 1; r < sheet.Rows; ++r)
            rows[sheet.Text(r, 0)] = r;
        return rows;
    }
};

TEST_F(ProofListE2E, Job84WritesTheListAndJob85ReadsItBackUnchanged) {
    // The proposed name is "증빙목록_" followed by the kind's title and the bid name, shown in the
    // first transcript line as the save dialog's suggestion.
    const std::string proposed = "증빙목록_입찰금액사유서증빙서류" + SampleBidName + ".xls";
    TRunResult r =
        RunMorvane(Tree, {.Args = {"102bid.db", "084", "1", "-", "proof.db"}, .Answers = {"증빙목록_1.xls"}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    EXPECT_EQ(r.Transcript.front(), (TTranscriptLine{"save", "sdlg_Bid", proposed}));
    EXPECT_EQ(r.Lines("progress"),
              (std::vector<TTranscriptLine>{
                  {"progress", "증빙목록 데이타 -> Excel 파일",
                   "증빙목록 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. 10/10"}}));
    const fs::path file = Tree.Work() / "증빙목록_1.xls";
    const TReadSheet sheet = ReadBillSheet(file);
    // One head row plus ten evidence rows, matching the 10/10 of the progress line.
    ASSERT_EQ(sheet.Rows, 11);
    const std::vector<std::string> heads = {"증빙서일련번호", "증빙서류명", "증빙서내용", "설계내용",
                                            "변경내용",       "근거(출처)", "비고"};
    const int widths[] = {4160, 4800, 8896, 7680, 7680, 7680, 7680};
    // The head cells and each of the three kinds of body cell have their own expected format;
    // FormatDifferences returning an empty string means the cell matches.
    const TReadFormat head{180, 700, 8, "General", 2, 1, true, 1, 22};
    const TReadFormat number{180, 400, 8, "#,###;-#,###;\"\";@", 3, 1, true, 1, 43};
    const TReadFormat name{180, 400, 8, "General", 1, 1, true, 1, 43};
    const TReadFormat text{180, 400, 8, "General", 1, 1, true, 0, 64};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(sheet.Text(0, c), heads[static_cast<std::size_t>(c)]);
        EXPECT_EQ(FormatDifferences(sheet.At(0, c), head), "");
        EXPECT_EQ(sheet.Width(c), widths[c]);
    }
    const auto rows = RowsByNumber(sheet);
    const int one = rows.at("1");
    // Evidence 1's description holds a line break, which must reach the cell unchanged.
    EXPECT_EQ(
        (std::vector<std::string>{sheet.Text(one, 1), sheet.Text(one, 2), sheet.Text(one, 3),
                                  sheet.Text(one, 4), sheet.Text(one, 5), sheet.Text(one, 6)}),
        (std::vector<std::string>{"전경 사진", "첫 줄\n둘째 줄", "설계 1", "변경 1", "출처 1", "메모 1"}));
    EXPECT_EQ(FormatDifferences(sheet.At(one, 0), number), "");
    EXPECT_EQ(FormatDifferences(sheet.At(one, 1), name), "");
    for (int c = 2; c < 7; ++c)
        EXPECT_EQ(FormatDifferences(sheet.At(one, c), text), "");
    // The evidence without a description row: empty texts.
    EXPECT_EQ(sheet.Text(rows.at("9"), 2), "");

    // Back unedited, from the file as written and as a spreadsheet program saves it again: the
    // line breaks, trailing blanks and the 140-byte memo stay as stored.
    const std::string before = DumpDatabase(Proof);
    const fs::path resaved = Tree.Work() / "증빙목록_2.xls";
    EditBillWorkbook(file, resaved, {});
    // Both the file as written and the resaved copy must leave the evidence database exactly as
    // dumped before, and each run shows only the open dialog, its answer and the exit.
    for (const fs::path& f : {file, resaved}) {
        r = RunMorvane(Tree, {.Args = {"102bid.db", "085", "1", "-", "proof.db"}, .Answers = {f.string()}});
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                    {"open", "odlg_Bid", ""}, {"answer", "", f.string()}, Exit0}));
        EXPECT_EQ(DumpDatabase(Proof), before);
    }
}

// A first sheet that is not a list (no cell at all, or one line of other heads) has no row of a
// stored evidence: nothing is written, and the job ends as an import of the unchanged list does,
// also where the evidence database lacks the kind's tables (a list without rows reads none).
TEST_F(ProofListE2E, Job85TakesAForeignFirstSheetAsAListWithoutRows) {
    morvane::bills::test::WriteBlankWorkbook(Tree.Work() / "blank.xls");
    morvane::bills::test::WriteForeignWorkbook(Tree.Work() / "foreign.xls");
    const std::string bid = DumpDatabase(BidDb), proof = DumpDatabase(Proof);
    // Each workbook must leave both the bid database and the evidence database as they were.
    for (const char* name : {"blank.xls", "foreign.xls"}) {
        SCOPED_TRACE(name);
        const fs::path f = Tree.Work() / name;
        const TRunResult r =
            RunMorvane(Tree, {.Args = {"102bid.db", "085", "1", "-", "proof.db"}, .Answers = {f.string()}});
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                    {"open", "odlg_Bid", ""}, {"answer", "", f.string()}, Exit0}));
        EXPECT_EQ(DumpDatabase(BidDb), bid);
        EXPECT_EQ(DumpDatabase(Proof), proof);
    }
    // Drops the quantity-change tables, so that the next run imports with kind 2 against an
    // evidence database without them.
    ExecSql(Proof, "DROP TABLE Bid_QtyProof; DROP TABLE BID_QTYPROOF_INFO");
    const fs::path blank = Tree.Work() / "blank.xls";
    const TRunResult r =
        RunMorvane(Tree, {.Args = {"102bid.db", "085", "2", "-", "proof.db"}, .Answers = {blank.string()}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                {"open", "odlg_Bid", ""}, {"answer", "", blank.string()}, Exit0}));
}

// A database error, the evidence database read-only or a write it refuses: nothing stays, the
// database's message in "실행오류", status 1.
TEST_F(ProofListE2E, Job85DatabaseFailuresEndWithStatusOne) {
    const fs::path file = ExportList();
    ASSERT_FALSE(file.empty());
    const fs::path edited = Tree.Work() / "증빙목록_수정.xls";
    EditBillWorkbook(file, edited,
                     {TCellEdit::Text(RowsByNumber(ReadBillSheet(file)).at("1"), 6, "새 메모")});
    // The trigger aborts every update of Bid_Proof with its own message, which the first case
    // expects to see in the "실행오류" box.
    ExecSql(Proof,
            "CREATE TRIGGER refuse BEFORE UPDATE ON Bid_Proof BEGIN SELECT RAISE(ABORT, '메모 잠김'); END");
    const struct {
        const char* Name;
        std::string Message;
    } cases[] = {{"a refused write", "Error executing SQL statement: 메모 잠김"},
                 {"read-only", "Error executing SQL statement: attempt to write a readonly database"}};
    // The order of the cases matters: the read-only mark is set in the second case and never
    // lifted, so a read-only case first would hide the trigger's message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Name == std::string("read-only")) MarkDatabaseReadOnly(Proof);
        // Dumped after the read-only mark, so each case compares against the state its own run
        // started from.
        const std::string proof = DumpDatabase(Proof);
        const TRunResult r = RunMorvane(
            Tree, {.Args = {"102bid.db", "085", "1", "-", "proof.db"}, .Answers = {edited.string()}});
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Lines("warning"), (std::vector<TTranscriptLine>{{"warning", "실행오류", c.Message}}));
        // A database failure shows only the warning box and no plain box.
        EXPECT_TRUE(r.Lines("plain").empty());
        EXPECT_EQ(DumpDatabase(Proof), proof);
    }
}

TEST_F(ProofListE2E, Job85StoresWhatWasEdited) {
    const fs::path file = ExportList();
    ASSERT_FALSE(file.empty());
    const auto rows = RowsByNumber(ReadBillSheet(file));
    // 65 syllables of three UTF-8 bytes each make 195 bytes, more than the stored memo keeps.
    std::string hangul130;
    for (int i = 0; i < 65; ++i)
        hangul130 += "가";
    const fs::path edited = Tree.Work() / "증빙목록_수정.xls";
    // Row 4 gets a name that no evidence has, so its memo edit must be ignored; row 9 is the
    // evidence without a description row, which gets both a content and a memo.
    EditBillWorkbook(
        file, edited,
        {TCellEdit::Text(rows.at("3"), 6, hangul130), TCellEdit::Text(rows.at("1"), 2, "새 내용"),
         TCellEdit::Text(rows.at("4"), 1, "바뀐 이름"), TCellEdit::Text(rows.at("4"), 6, "무시될 메모"),
         TCellEdit::Text(rows.at("9"), 2, "정보 없는 증빙"), TCellEdit::Text(rows.at("9"), 6, "새 메모")});
    const TRunResult r =
        RunMorvane(Tree, {.Args = {"102bid.db", "085", "1", "-", "proof.db"}, .Answers = {edited.string()}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Lines("warning"),
              (std::vector<TTranscriptLine>{{"warning", "경고",
                                             "증빙정보가 없어 증빙서내용, 설계내용, 변경내용, 근거(출처)를 "
                                             "저장하지 못한 증빙서류가 있습니다.\r"
                                             "증빙서일련번호 : 9"}}));
    // Only the first 62 syllables of the memo are stored: 62 × 3 = 186 bytes of the 195 typed.
    EXPECT_EQ(Value(Proof, "SELECT BP_Memo FROM Bid_Proof WHERE BP_No = '3'"), hangul130.substr(0, 62 * 3));
    EXPECT_EQ(Value(Proof, "SELECT BP_CONTENT FROM BID_PROOF_INFO WHERE BP_No = '1'"), "새 내용");
    // The design value was not edited: it stays as stored, with two trailing blanks, although the
    // list shows it as "설계 1".
    EXPECT_EQ(Value(Proof, "SELECT BP_DESIGNVALUE FROM BID_PROOF_INFO WHERE BP_No = '1'"), "설계 1  ");
    EXPECT_EQ(Value(Proof, "SELECT BP_Memo FROM Bid_Proof WHERE BP_No = '4'"), "메모 4");
    // The memo of evidence 9 lives in Bid_Proof and is stored, while its description texts, which
    // need a description row, are reported in the warning instead.
    EXPECT_EQ(Value(Proof, "SELECT BP_Memo FROM Bid_Proof WHERE BP_No = '9'"), "새 메모");
    // The import does not create the missing description row.
    EXPECT_EQ(Value(Proof, "SELECT count(*) FROM BID_PROOF_INFO WHERE BP_No = '9'"), "0");
}

// Copies the host may leave: evidence 5 twice, evidence 6 with two description rows. Each shows
// as two rows of the list; what is typed into the later one reaches every copy.
TEST_F(ProofListE2E, Job85WritesEveryCopyANumberAndNameReach) {
    // The copy of evidence 5 takes no picture columns; the second description row of evidence 6 is
    // an exact duplicate.
    ExecSql(Proof,
            "INSERT INTO Bid_Proof (BP_Cd, BP_No, BP_ProofName, BP_ImageType, BP_Memo) "
            "SELECT BP_Cd, BP_No, BP_ProofName, BP_ImageType, BP_Memo FROM Bid_Proof WHERE BP_No = '5'; "
            "INSERT INTO BID_PROOF_INFO SELECT * FROM BID_PROOF_INFO WHERE BP_No = '6'");
    const fs::path file = ExportList();
    ASSERT_FALSE(file.empty());
    const TReadSheet sheet = ReadBillSheet(file);
    // Two more rows than the eleven of the unedited list, one for each copy.
    ASSERT_EQ(sheet.Rows, 13);
    const auto rows = RowsByNumber(sheet);
    // Both copies of each number sit on adjacent rows, the earlier one just above the row
    // RowsByNumber keeps.
    ASSERT_EQ(sheet.Text(rows.at("5") - 1, 0), "5");
    ASSERT_EQ(sheet.Text(rows.at("6") - 1, 0), "6");
    const fs::path edited = Tree.Work() / "증빙목록_수정.xls";
    // The edits go into the later copy of each number.
    EditBillWorkbook(
        file, edited,
        {TCellEdit::Text(rows.at("5"), 6, "새 메모 5"), TCellEdit::Text(rows.at("6"), 2, "새 내용 6")});
    const fs::path expected = Tree.Work() / "expected.db";
    fs::copy_file(Proof, expected);
    // The expected database updates every row of each number, so the comparison of whole dumps
    // shows that each copy received the edit.
    ExecSql(expected, "UPDATE Bid_Proof SET BP_Memo = '새 메모 5' WHERE BP_No = '5'; "
                      "UPDATE BID_PROOF_INFO SET BP_CONTENT = '새 내용 6' WHERE BP_No = '6'");
    const TRunResult r =
        RunMorvane(Tree, {.Args = {"102bid.db", "085", "1", "-", "proof.db"}, .Answers = {edited.string()}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                {"open", "odlg_Bid", ""}, {"answer", "", edited.string()}, Exit0}));
    EXPECT_EQ(DumpDatabase(Proof), DumpDatabase(expected));
}

// An evidence number that is not finite, beyond 10^15 or typed as a number with a fraction makes
// the list a file of another format before anything is written (a fraction matches no number, so
// the row would otherwise be passed over without a word); a whole number typed as a number is the
// number. Texts typed as "1e309" where texts belong are stored as typed (a name that matches
// nothing passes its row over).
TEST_F(ProofListE2E, Job85RefusesNumbersThatAreNoEvidenceNumbersAndStoresTextsAsTyped) {
    const fs::path file = ExportList();
    ASSERT_FALSE(file.empty());
    const auto rows = RowsByNumber(ReadBillSheet(file));
    const int one = rows.at("1"), two = rows.at("2");
    struct TCase {
        const char* What;
        std::vector<TCellEdit> Edits;
        bool Refused;
    };
    // Row 11 is the first row after the ten evidence rows, a row that the exported list did not
    // have.
    const std::vector<TCase> cases = {
        {"1e309 typed as a number", {TCellEdit::Text(one, 0, "1e309")}, true},
        {"1e20 typed as a number", {TCellEdit::Text(two, 0, "1e20")}, true},
        {"1e308", {TCellEdit::Number(one, 0, "1e308")}, true},
        {"-1e308 on a row of its own",
         {TCellEdit::Number(11, 0, "-1e308"), TCellEdit::Text(11, 1, "없는 증빙")},
         true},
        {"infinity", {TCellEdit::Number(one, 0, "inf")}, true},
        {"not a number", {TCellEdit::Number(one, 0, "nan")}, true},
        {"1.5 typed as a number", {TCellEdit::Number(one, 0, "1.5"), TCellEdit::Text(one, 6, "1e309")}, true},
        {"1.5 typed as a number on a row of its own",
         {TCellEdit::Number(11, 0, "1.5"), TCellEdit::Text(11, 1, "없는 증빙")},
         true},
        {"texts typed as 1e309",
         {TCellEdit::Text(one, 6, "1e309"), TCellEdit::Text(one, 2, "1e309"),
          TCellEdit::Text(two, 1, "1e309")},
         false},
        {"texts typed as 1e309, the number 1 typed as a number",
         {TCellEdit::Number(one, 0, "1"), TCellEdit::Text(one, 6, "1e309"), TCellEdit::Text(one, 2, "1e309")},
         false},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case writes its own edited workbook, numbered e1 to e10.
        const fs::path edited = Tree.Work() / ("증빙목록_e" + std::to_string(++n) + ".xls");
        EditBillWorkbook(file, edited, c.Edits);
        const std::string proof = DumpDatabase(Proof);
        // What the accepted case should leave: the memo and the content of evidence 1 as typed.
        const fs::path expected = Tree.Work() / "expected.db";
        // The expected database is copied fresh for every case and built from the current evidence
        // database, so an accepted case that follows another one expects the same texts already
        // stored.
        fs::copy_file(Proof, expected, fs::copy_options::overwrite_existing);
        // Evidence 2 is left out of the expectation: the last accepted case but one renames it to
        // "1e309", which matches no name, so its row is passed over.
        ExecSql(expected, "UPDATE Bid_Proof SET BP_Memo = '1e309' WHERE BP_No = '1'; "
                          "UPDATE BID_PROOF_INFO SET BP_CONTENT = '1e309' WHERE BP_No = '1'");
        const TRunResult r = RunMorvane(
            Tree, {.Args = {"102bid.db", "085", "1", "-", "proof.db"}, .Answers = {edited.string()}});
        // Every case ends with status 0; a refused case differs only by the plain box and a
        // database left unchanged.
        EXPECT_EQ(r.Status, 0);
        if (c.Refused) {
            EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                        {"open", "odlg_Bid", ""},
                                        {"answer", "", edited.string()},
                                        {"plain", "Morvane", "형식에 맞지 않은 엑셀 파일을 불러왔습니다."},
                                        Exit0}));
            EXPECT_EQ(DumpDatabase(Proof), proof);
        } else {
            EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                        {"open", "odlg_Bid", ""}, {"answer", "", edited.string()}, Exit0}));
            EXPECT_EQ(DumpDatabase(Proof), DumpDatabase(expected));
        }
        EXPECT_EQ(RealsBeyond(Proof), std::vector<std::string>{});
    }
}

// Job 93 takes the evidence database as its only extra argument and lists the evidence files of
// both databases.
TEST_F(ProofListE2E, Job93ListsTheFourSourcesInOrder) {
    TRunResult r =
        RunMorvane(Tree, {.Args = {"102bid.db", "093", "proof.db"}, .Answers = {"증빙목록_파일.xls"}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    EXPECT_EQ(r.Transcript.front(),
              (TTranscriptLine{"save", "sdlg_Bid", "증빙목록_설정해주세요!!" + SampleBidName + ".xls"}));
    TReadSheet sheet = ReadBillSheet(Tree.Work() / "증빙목록_파일.xls");
    // Head row, ten reason-paper evidence and two quantity-change evidence of the evidence
    // database, then two reason-paper evidence and one quantity-change evidence of the bid
    // database: 1 + 10 + 2 + 2 + 1 = 16 rows.
    ASSERT_EQ(sheet.Rows, 1 + 10 + 2 + 2 + 1);
    std::vector<std::string> labels;
    for (int row = 1; row < sheet.Rows; ++row)
        labels.push_back(sheet.Text(row, 0));
    std::vector<std::string> expected(10, "현재-QEB-사유서");
    expected.insert(expected.end(),
                    {"현재-QEB-물량변경", "현재-QEB-물량변경", "BID-사유서", "BID-사유서", "BID-물량변경"});
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(sheet.Text(0, 5), "용량");
    // Row 13 = 1 + 10 + 2 is the first row from the bid database, the first one with a size and
    // date to check.
    EXPECT_EQ(sheet.Text(13, 5), "123,456");
    EXPECT_EQ(sheet.Text(13, 4), "2024-02-01");
    EXPECT_EQ(FormatDifferences(sheet.At(0, 0), TReadFormat{180, 700, 8, "General", 2, 1, true, 1, 43}), "");

    // Evidence only in the bid database, edition 5: only its rows, and the plain proposed name.
    ExecSql(Proof, "DELETE FROM Bid_Proof; DELETE FROM Bid_QtyProof");
    Tree.AddSampleBid({.EditionNo = 5, .ReasonPapers = true});
    r = RunMorvane(Tree, {.Args = {"105bid.db", "093", "proof.db"}, .Answers = {"증빙목록_파일.xls", "yes"}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    EXPECT_EQ(r.Transcript.front(),
              (TTranscriptLine{"save", "sdlg_Bid", "증빙목록_" + SampleBidName + ".xls"}));
    sheet = ReadBillSheet(Tree.Work() / "증빙목록_파일.xls");
    // Head row, two reason-paper rows and one quantity-change row.
    ASSERT_EQ(sheet.Rows, 4);
    EXPECT_EQ(sheet.Text(1, 0), "BID-사유서");
    EXPECT_EQ(sheet.Text(3, 0), "BID-물량변경");
}

TEST_F(ProofListE2E, RefusalsAndMissingDatabases) {
    const std::string missing = (Tree.Data() / "없는.db").string();
    // Every case of a database that cannot be opened expects the same "실행오류" box, which names the
    // full path of the file that is missing.
    const TTranscriptLine openError{
        "warning", "실행오류", "Failed to open database \"" + missing + "\" : unable to open database file"};
    struct TCase {
        const char* Name;
        std::vector<std::string> Args, Answers;
        TTranscriptLine Line;
        int Status;
    };
    const std::vector<TCase> cases = {
        {"job 84, a name without the prefix",
         {"102bid.db", "084", "2", "-", "proof.db"},
         {"목록_x.xls"},
         {"error", "Error",
          "Error : 증빙목록 파일 이름은  \"증빙목록_\" 으로 시작되어야합니다.\r증빙목록 파일 이름을 다시 "
          "넣어주십시요."},
         0},
        {"job 84, no evidence database",
         {"102bid.db", "084", "1", "-", "없는.db"},
         {"증빙목록_x.xls"},
         openError,
         1},
        {"job 85, no evidence database",
         {"102bid.db", "085", "1", "-", "없는.db"},
         {"증빙목록_x.xls"},
         openError,
         1},
        {"job 93, no evidence database", {"102bid.db", "093", "없는.db"}, {"증빙목록_x.xls"}, openError, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRunResult r = RunMorvane(Tree, {.Args = c.Args, .Answers = c.Answers});
        EXPECT_EQ(r.Status, c.Status);
        // The checked line is the one just before the last line of the transcript.
        EXPECT_EQ(r.Transcript.at(r.Transcript.size() - 2), c.Line);
    }
    // A failed open never creates the missing database, and none of the runs writes a list.
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(Tree.Work() / "목록_x.xls"));
    EXPECT_FALSE(fs::exists(Tree.Work() / "증빙목록_x.xls"));

    // The quantity-change list: the evidence without a description row has empty texts.
    const TRunResult r = RunMorvane(
        Tree, {.Args = {"102bid.db", "084", "2", "-", "proof.db"}, .Answers = {"증빙목록_물량.xls"}});
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript.front().Text, "증빙목록_물량변경증빙서류" + SampleBidName + ".xls");
    const TReadSheet sheet = ReadBillSheet(Tree.Work() / "증빙목록_물량.xls");
    // The quantity-change list has a head row and two evidence rows.
    ASSERT_EQ(sheet.Rows, 3);
    EXPECT_EQ(sheet.Text(1, 2), "물량 내용");
    EXPECT_EQ(sheet.Text(2, 1), "수량 확인서");
    // The second evidence has no description row, so its content is empty while its memo, stored
    // in the evidence row itself, still shows.
    EXPECT_EQ(sheet.Text(2, 2), "");
    EXPECT_EQ(sheet.Text(2, 6), "물량 메모 2");
}

} // namespace
