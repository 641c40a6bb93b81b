// The direct roads through small jobs of the tests: the direct import's dialog, its one
// transaction and the order of rollback and box, and the direct export writer's refusal and
// no-data paths (job 130 runs it end to end in the list tests).
#include "jobs/bills/DirectExport.h"
#include "jobs/bills/DirectImport.h"
#include "tests/app/AppFixture.h"

#include <gtest/gtest.h>
#include <tuple>

namespace morvane::bills {
namespace {

// Runs RunDirectImport and WriteDirectExport through a batch UI that reads its answers from a file
// and writes its boxes to a transcript, on a sample bid with an added names table. Answer rebuilds
// the UI and form so the next dialogs take the given answers, and Workbook writes names below a
// head row. RunNamesImport wires the import's Before, Row and Refuse hooks to the names table and
// records whether a transaction was still open when the refusal box showed. Names reads the table
// back in insertion order. The tests cover a committed import, a refusal, a database error, a
// cancelled dialog, and the export's refusal, no-data and merged-range paths.
class DirectRoad : public TJobFormFixture {
protected:
    // The front end again, with these answers.
    void Answer(const std::vector<std::string>& answers) {
        // One answer per line, taken in order. In the database-error test the file path answers
        // the first open dialog and "cancel" answers the second.
        std::string text;
        for (const auto& a : answers)
            text += a + "\n";
        WriteFile(Dir.Path() / "answers.txt", text);
        TBatchSettings s;
        s.TranscriptPath = (Dir.Path() / "transcript.txt").string();
        s.AnswersPath = (Dir.Path() / "answers.txt").string();
        s.StartDir = Dir.Path().string();
        // The new UI and form replace the old ones, so no earlier answers or form state carry
        // over, and FormCreate runs on the fresh form.
        Ui = std::make_unique<TBatchUi>(s);
        Form = std::make_unique<Tfrm_Excel>(*Ui, Dm, Global);
        Form->FormCreate();
    }

    // A workbook of names in column 1 from sheet row 1 on (row 0 the head).
    fs::path Workbook(const std::vector<std::string>& names) {
        auto book = xls::TXLSBook::CreateJobFormComponent();
        // WriteString takes the column before the row: the head goes to column 0, row 0, and name
        // i goes to column 1, row i+1, where the Row hook reads it.
        book->Sheets()[0].WriteString(0, 0, "이름", 0);
        for (std::size_t i = 0; i < names.size(); ++i)
            book->Sheets()[0].WriteString(1, static_cast<int>(i) + 1, names[i], 0);
        const fs::path path = Dir.Path() / "names.xls";
        book->Filename = path.string();
        book->Write();
        return path;
    }

    // The test's job: each sheet row's name into a table of its own; an empty name refuses the
    // workbook, and the box records whether a transaction was still open.
    void RunNamesImport(bool& openWhileBoxShown) {
        TDirectImport job;
        job.Dialog = &Form->OpenDialog1;
        // Before empties the table first, so a committed run leaves only the workbook's names,
        // while a rolled-back run leaves the seeded 'old'.
        job.Before = [this] { Dm.BidDb->ExecSQL("DELETE FROM names"); };
        job.Row = [this](const xls::TSheet& sheet, int row) {
            const std::string name = sheet.ReadString(1, row);
            // Returning text refuses the whole workbook. The message counts rows from 1, so an
            // empty name at sheet row 2 reads "3번째".
            if (name.empty()) return std::to_string(row + 1) + "번째 줄의 이름이 없습니다.";
            Dm.BidDb->AddParamText(":name", name);
            Dm.BidDb->ExecSQL("INSERT INTO names (name) VALUES (:name)");
            // An empty string lets the import go on to the next row.
            return std::string();
        };
        job.Refuse = [this, &openWhileBoxShown](const std::string& text) {
            // Read inside the refusal itself, so the test can tell whether the rollback had
            // already happened when the box appeared.
            openWhileBoxShown = Dm.BidDb->InTransaction();
            Ui->WarningBox(text, "경고");
            Form->ResultCode = 1;
        };
        RunDirectImport(*Form, job);
    }

    std::vector<std::string> Names() {
        std::vector<std::string> out;
        // ORDER BY rowid returns the rows in insertion order, so the expected lists can be
        // compared in order.
        for (TSQLiteTable t = Dm.BidDb->GetTable("SELECT name FROM names ORDER BY rowid"); !t.Eof(); t.Next())
            out.push_back(t.FieldAsString(0));
        return out;
    }

    void SetUp() override {
        TJobFormFixture::SetUp();
        OpenBid(MakeSampleBid());
        // The seeded 'old' row lets each test tell a rollback (only 'old' left) from a commit
        // (only the workbook's names, since Before deletes).
        Dm.BidDb->ExecSQL("CREATE TABLE names (name TEXT)");
        Dm.BidDb->ExecSQL("INSERT INTO names VALUES ('old')");
    }
};

TEST_F(DirectRoad, ImportWritesEveryRowBelowTheFirstInOneTransaction) {
    const fs::path file = Workbook({"가", "나", "다"});
    Answer({file.string()});
    bool open = true;
    RunNamesImport(open);
    // A status of 0 and all three names in sheet order mean that every row below the head was
    // inserted and committed, with no transaction left open.
    EXPECT_EQ(Form->ResultCode, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"가", "나", "다"}));
    EXPECT_EQ(Form->OpenDialog1.Filter, "모든 Microsoft Office Excel 파일(*.xls)|*.xls");
    EXPECT_EQ(Form->OpenDialog1.DefaultExt, "xls");
    EXPECT_FALSE(Dm.BidDb->InTransaction());
}

TEST_F(DirectRoad, ImportRefusalIsRolledBackBeforeItsBoxShows) {
    // The empty second name refuses the workbook even though the first row had already been
    // inserted.
    const fs::path file = Workbook({"가", "", "다"});
    Answer({file.string()});
    bool open = true;
    RunNamesImport(open);
    // open is false, so the rollback ran before Refuse showed its box; the first name is undone
    // and 'old' is back.
    EXPECT_FALSE(open);
    EXPECT_EQ(Form->ResultCode, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"old"}));
    EXPECT_EQ(Transcript().back(), (TTranscriptLine{"warning", "경고", "3번째 줄의 이름이 없습니다."}));
}

TEST_F(DirectRoad, ImportDatabaseErrorRollsBackAndCancelEndsWithStatusZero) {
    const fs::path file = Workbook({"가", "나"});
    // The trigger aborts the insert of '나', which makes this a database error rather than a
    // refusal. The warning shows the error text under 실행오류, and the earlier insert of '가' is
    // rolled back too.
    Dm.BidDb->ExecSQL("CREATE TRIGGER no_na BEFORE INSERT ON names WHEN NEW.name = '나' "
                      "BEGIN SELECT RAISE(ABORT, '거부된 이름'); END");
    Answer({file.string(), "cancel"});
    bool open = false;
    RunNamesImport(open);
    EXPECT_EQ(Form->ResultCode, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"old"}));
    EXPECT_EQ(Transcript().back(),
              (TTranscriptLine{"warning", "실행오류", "Error executing SQL statement: 거부된 이름"}));
    EXPECT_FALSE(Dm.BidDb->InTransaction());

    // Reset so the cancel path can be seen to leave the status at 0; a cancelled dialog also
    // touches no rows.
    Form->ResultCode = 0;
    RunNamesImport(open); // the dialog is cancelled
    EXPECT_EQ(Form->ResultCode, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"old"}));
}

TEST_F(DirectRoad, ExportRefusesAnEditionOrAnEmptyResultWithoutWriting) {
    struct TCase {
        std::string Refusal;
        bool NoDataCheck;
        std::string Box;
    };
    // Two paths that write nothing. A set Refusal text is shown as the box without running Query.
    // An empty Refusal with NoDataCheck runs Query, whose WHERE 0 gives no rows, and shows the
    // no-data box. Neither path sets error.
    for (const TCase& c : {TCase{"실적위반 엑셀 내보내기를 할 수 없는 타입입니다.", false,
                                 "실적위반 엑셀 내보내기를 할 수 없는 타입입니다."},
                           TCase{"", true, "엑셀 내보내기 할 데이타가 없습니다."}}) {
        SCOPED_TRACE(c.Box);
        ClearTranscript();
        TDirectExport job;
        job.Document = "실적위반";
        job.Refusal = c.Refusal;
        job.NoDataCheck = c.NoDataCheck;
        bool queried = false;
        job.Query = [&] {
            queried = true;
            std::vector<TSQLiteTable> tables;
            tables.push_back(Dm.BidDb->GetTable("SELECT name FROM names WHERE 0"));
            return tables;
        };
        const fs::path file = Dir.Path() / "실적위반_a.xls";
        // The export writes to this component's file name; each case checks that the file is never
        // created.
        Form->xls_ZezaVev->Filename = file.string();
        std::string error;
        WriteDirectExport(*Form, job, error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(queried, c.Refusal.empty());
        EXPECT_FALSE(fs::exists(file));
        const auto t = Transcript();
        // Exactly two lines: the progress entry, which is closed before the plain box appears, and
        // then the box itself.
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].Kind, "progress"); // closed before the box shows
        EXPECT_EQ(t[0].Caption, "실적위반 데이타 -> Excel 파일");
        EXPECT_EQ(t[1].Kind, "plain");
        EXPECT_EQ(t[1].Text, c.Box);
    }
}

// A record of several sheet rows per result row: the job's own cells (a value made from the
// row, a text read before the rows) and the merged ranges of each record, counted from its
// first row. The ranges need their routine.
TEST_F(DirectRoad, ExportWritesRecordsWithTheirOwnCellsAndMergedRanges) {
    // A second name gives two records, so the merges can be seen to follow each record's first
    // row.
    Dm.BidDb->ExecSQL("INSERT INTO names VALUES ('new')");
    TDirectExport job;
    job.Document = "이름";
    job.Sheet.Columns = {{0, "이름", TSheetCell::Text, 0, 0}, {1, "표시", TSheetCell::Text, -1, 0}};
    auto cell = [](int col, TSheetCell kind, int field) {
        TDirectCell c;
        // Builds a record cell with no head, of the given kind and result field.
        c.Cell = {col, std::nullopt, kind, field, 0};
        return c;
    };
    TDirectCell mark = cell(1, TSheetCell::Text, -1);
    // The mark's Write hook makes its text from result field 0, so a record cell can hold a value
    // computed from its row.
    mark.Write = [](xls::TSheet& sheet, int col, int row, const TSQLiteTable& t) {
        sheet.WriteString(col, row, "<" + t.FieldAsString(0) + ">", 0);
    };
    // Each record fills two sheet rows: the name and the mark on its first row and a blank on its
    // second. The merge {0, 0, 1, 0} joins rows 0-1 of column 0, counted from the record's first
    // row.
    job.Record = {{cell(0, TSheetCell::Text, 0), mark}, {cell(1, TSheetCell::Blank, -1)}};
    job.RecordMerges = {{0, 0, 1, 0}};
    job.Query = [this] {
        std::vector<TSQLiteTable> tables;
        tables.push_back(Dm.BidDb->GetTable("SELECT name FROM names ORDER BY rowid"));
        return tables;
    };
    const fs::path file = Dir.Path() / "이름_a.xls";
    Form->xls_ZezaVev->Filename = file.string();
    std::string error;
    WriteDirectExport(*Form, job, error);
    // With merges but no MergeCells routine, the writer reports an error and writes no file.
    EXPECT_NE(error.find("merged ranges without their routine"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(file));

    // The routine adds each range to the first sheet's merged cells, row before column, as the
    // writer passes them.
    job.MergeCells = [](xls::TXLSBook& book, int r1, int c1, int r2, int c2) {
        xls::TMergedCell& m = book.Sheets()[0].MergedCells.Add();
        m.Row1 = r1, m.Col1 = c1, m.Row2 = r2, m.Col2 = c2;
    };
    error.clear();
    WriteDirectExport(*Form, job, error);
    EXPECT_EQ(error, "");
    auto book = xls::TXLSBook::CreateJobFormComponent();
    book->Filename = file.string();
    book->Read();
    const xls::TSheet& sheet = book->Sheets()[0];
    // Row 0 holds the heads and each record takes two rows, so 'old' starts at row 1 and 'new' at
    // row 3.
    EXPECT_EQ(sheet.ReadString(0, 1), "old");
    EXPECT_EQ(sheet.ReadString(1, 1), "<old>");
    EXPECT_EQ(sheet.ReadString(0, 3), "new");
    EXPECT_EQ(sheet.ReadString(1, 3), "<new>");
    std::vector<std::tuple<int, int, int, int>> merged;
    for (int i = 0; i < sheet.MergedCells.Count(); ++i) {
        const xls::TMergedCell& m = sheet.MergedCells[i];
        merged.emplace_back(m.Row1, m.Col1, m.Row2, m.Col2);
    }
    // The record merge {0, 0, 1, 0} moved to each record's first row: rows 1-2 for 'old' and 3-4
    // for 'new'.
    EXPECT_EQ(merged, (std::vector<std::tuple<int, int, int, int>>{{1, 0, 2, 0}, {3, 0, 4, 0}}));
}

} // namespace
} // namespace morvane::bills
