// The qualification records (jobs 100-107) run in batch mode on a small classification tree:
// two industries with their groups and work types, the two nation types. Round trips of the
// exports' workbooks, workbooks edited by python3-xlwt, the refusals, a failing insert and the
// road's other ends. A front end of the test records, at every box, whether a transaction was
// open.
#include "jobs/review/QualificationRecords.h"
#include "tests/app/AppFixture.h"
#include "tests/bills/BillReadBack.h"
#include "tests/bills/BillWorkbooks.h"
#include "tests/review/QualificationBid.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using morvane::bills::test::EditBillWorkbook;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TCellEdit;
using morvane::bills::test::TReadSheet;

// The batch front end, noting for every box whether the bid database held a transaction open.
class TRecordingUi : public TBatchUi {
public:
    using TBatchUi::TBatchUi;
    // The bid database whose transaction state is recorded; Run sets it before each job. While it
    // is null, every box is recorded as false.
    TSQLiteDatabase* Db = nullptr;
    std::vector<bool> OpenAtBox;
    // The state is recorded before the box is forwarded, so each entry shows whether a transaction
    // was open when that box appeared. There is one entry per box, in order, and the list is new
    // with each Run's new front end.
    void ShowMessageBox(TMessageKind kind, const std::string& caption, const std::string& text) override {
        OpenAtBox.push_back(Db && Db->InTransaction());
        TBatchUi::ShowMessageBox(kind, caption, text);
    }
};

// Each test writes the qualification bid once into pristine.db. Restore then copies that file over
// DbPath and reopens it, so tests and cases can start again from the same records.
class Qualification : public TJobFormFixture {
protected:
    TRecordingUi* Recording = nullptr;
    fs::path DbPath;

    void SetUp() override {
        TJobFormFixture::SetUp();
        DbPath = DataDir() / "bid.db";
        QualificationBid().Write((Dir.Path() / "pristine.db").string());
        Restore();
    }

    // The bid database as the fixture wrote it, again (a copy: writing the bid anew costs far more).
    void Restore() {
        // The form goes first, then the connection, so nothing holds the database file open while
        // it is overwritten.
        Form.reset();
        Dm.BidDb.reset();
        fs::copy_file(Dir.Path() / "pristine.db", DbPath, fs::copy_options::overwrite_existing);
        Dm.BidDb = std::make_unique<TSQLiteDatabase>(DbPath.string(), false);
    }

    // Runs one job operation with these answers on a new job form, as one process would.
    void Run(void (Tfrm_Excel::*job)(), const std::vector<std::string>& answers) {
        // Each answer becomes one line of answers.txt, read in order by the batch front end in
        // place of the file dialogs; e.g. {path} gives "path\n", and "cancel" closes a dialog
        // without a file.
        std::string text;
        for (const auto& a : answers)
            text += a + "\n";
        WriteFile(Dir.Path() / "answers.txt", text);
        // Cleared, so Transcript() and Boxes() show only this run.
        ClearTranscript();
        TBatchSettings s;
        s.TranscriptPath = (Dir.Path() / "transcript.txt").string();
        s.AnswersPath = (Dir.Path() / "answers.txt").string();
        s.StartDir = Dir.Path().string();
        // The old form is released before its front end is replaced, so no form is left holding a
        // front end that is gone.
        Form.reset();
        auto ui = std::make_unique<TRecordingUi>(s);
        ui->Db = Dm.BidDb.get();
        // Recording points into the front end Ui owns and stays valid until the next Run replaces
        // it.
        Recording = ui.get();
        Ui = std::move(ui);
        Form = std::make_unique<Tfrm_Excel>(*Ui, Dm, Global);
        // The job runs on a form created and given the bid's information, as one process would run
        // it.
        Form->FormCreate();
        Form->LoadBidInfo("테스트");
        (Form.get()->*job)();
    }

    // Runs an export whose only answer is the save path, expects status 0 and the file written,
    // and returns the path for reading or importing.
    fs::path Export(void (Tfrm_Excel::*job)(), const std::string& name) {
        const fs::path file = Dir.Path() / name;
        Run(job, {file.string()});
        EXPECT_EQ(Form->ResultCode, 0);
        EXPECT_TRUE(fs::exists(file)) << name;
        return file;
    }

    // The boxes of the last run (save, open and progress lines left out).
    std::vector<TTranscriptLine> Boxes() const {
        std::vector<TTranscriptLine> out;
        for (const TTranscriptLine& l : Transcript())
            if (l.Kind == "warning" || l.Kind == "error" || l.Kind == "information" || l.Kind == "plain" ||
                l.Kind == "question")
                out.push_back(l);
        return out;
    }

    // True if any box of the last run appeared while a transaction was open; refusals and the
    // failing insert use it to require that every message comes after the transaction has ended.
    bool AnyBoxWithTransactionOpen() const {
        for (bool open : Recording->OpenAtBox)
            if (open) return true;
        return false;
    }

    // The whole database as text, compared before and after an import to show that nothing
    // changed.
    std::string Dump() const { return DumpDatabase(DbPath); }

    // Rows of a query as "a|b|c" texts.
    std::vector<std::string> Rows(const std::string& sql) const {
        // Joins each row's columns with "|"; queries wrap columns in quote() to tell a text '2'
        // from a number 2.0.
        std::vector<std::string> out;
        for (TSQLiteTable t = Dm.BidDb->GetTable(sql); !t.Eof(); t.Next()) {
            std::string row;
            for (int c = 0; c < t.ColCount(); ++c)
                row += (c ? "|" : "") + t.FieldAsString(c);
            out.push_back(row);
        }
        return out;
    }
    std::multiset<std::string> SalesSet() const {
        // A multiset compares the rows whatever their order and keeps duplicates; a sales import
        // can move its title's rows to the end of the table, so their rowid order is not compared.
        const auto rows = Rows("SELECT quote(BC_TITLE), quote(BC_SEQ), quote(BC_CODE1), quote(BC_CODE2), "
                               "quote(BC_CODE3), quote(BC_CONSTNAME), quote(BC_GUBUN), quote(BC_TCOST), "
                               "quote(BC_RATE), quote(BC_DATE) FROM BID_SALES");
        return {rows.begin(), rows.end()};
    }
};

using TJob = void (Tfrm_Excel::*)();

// Name is the prefix every file of the kind needs: an export refuses a name that does not start
// with it followed by "_", so every file here is named that way.
struct TKind {
    const char* Name;
    TJob Export, Import;
};
const TKind Construction{"시공실적", &Tfrm_Excel::ExportConstructionRecords,
                         &Tfrm_Excel::ImportConstructionRecords};
const TKind Personnel{"시공인력", &Tfrm_Excel::ExportSitePersonnel, &Tfrm_Excel::ImportSitePersonnel};
const TKind SameWork{"동일공종", &Tfrm_Excel::ExportSameWorkSales, &Tfrm_Excel::ImportSameWorkSales};
const TKind Industry{"해당업종", &Tfrm_Excel::ExportIndustrySales, &Tfrm_Excel::ImportIndustrySales};

TEST_F(Qualification, ExportsListEveryRecordInTheirLayout) {
    // The save dialog is offered the kind's prefix followed by the bid's name.
    const fs::path records = Export(Construction.Export, "시공실적_a.xls");
    EXPECT_EQ(Transcript().front(),
              (TTranscriptLine{"save", "sdlg_Bid", "시공실적_한빛시 하수관로 정비공사.xls"}));
    EXPECT_EQ(Form->sdlg_Bid.Filter, "모든 Microsoft Office Excel 파일(*.xls)|*.xls");
    bool progressSeen = false;
    for (const TTranscriptLine& l : Transcript())
        if (l.Kind == "progress") {
            progressSeen = true;
            EXPECT_EQ(l.Caption, "수행능력 시공실적 데이타 -> Excel 파일");
            // "3/3" is the last of the three records exported.
            EXPECT_EQ(l.Text, "수행능력 시공실적 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. 3/3");
        }
    EXPECT_TRUE(progressSeen);
    const TReadSheet sheet = ReadBillSheet(records);
    // A head row plus the three records, in ten columns.
    EXPECT_EQ(sheet.Rows, 4);
    EXPECT_EQ(sheet.Cols, 10);
    const std::vector<std::string> heads = {
        "업        종", "공 종  그 룹", "공        종",         "공   사   명", "국내  / 해외",
        "총 공사 금액", "지 분 율 (%)", "준공일자(YYYY/MM/DD)", "시공평가결과", "실적규모(m)"};
    // Names, dates and sizes get twice the width of the other columns.
    const std::vector<int> widths = {4096, 4096, 4096, 8192, 4096, 4096, 4096, 8192, 4096, 8192};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(sheet.Text(0, c), heads[c]);
        EXPECT_EQ(sheet.At(0, c).FontWeight, 700);
        EXPECT_EQ(sheet.Width(c), widths[c]);
    }
    // Row 2 is BC_SEQ 2: codes 1/12/121 turned into names through the code tree, gubun "2" into
    // 해외, and the amount given thousands separators.
    const std::vector<std::string> row2 = {"토목", "하천",        "제방", "한강 제방 보강공사",
                                           "해외", "500,000,000", "33",   "2019/12/01",
                                           "90.5", "350"};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(sheet.At(2, c).Kind, 1) << c; // every cell a text
        EXPECT_EQ(sheet.Text(2, c), row2[c]) << c;
        EXPECT_EQ(sheet.At(2, c).HAlign, 3) << c; // right-aligned, bordered
        EXPECT_EQ(sheet.At(2, c).Borders, "1,1,1,1") << c;
    }
    EXPECT_EQ(sheet.Text(1, 5), "1,234,567");
    EXPECT_EQ(sheet.Text(3, 8), "88");

    // The person's codes as their texts; any other code an empty cell.
    Dm.BidDb->ExecSQL("UPDATE BID_PERSON SET BP_POSITION = '5' WHERE BP_SEQ = 2");
    const TReadSheet persons = ReadBillSheet(Export(Personnel.Export, "시공인력_a.xls"));
    EXPECT_EQ(persons.Cols, 8);
    EXPECT_EQ(persons.Text(0, 6), "경력계수");
    EXPECT_EQ(persons.Text(1, 5) + "/" + persons.Text(1, 6) + "/" + persons.Text(1, 7),
              "3년 이상/고급/5년 이상");
    EXPECT_EQ(persons.Text(2, 5) + "/" + persons.Text(2, 6) + "/" + persons.Text(2, 7), "5년 이상//2년 미만");
    EXPECT_EQ(persons.Text(3, 5) + "/" + persons.Text(3, 6) + "/" + persons.Text(3, 7),
              "10년 이상/초급/2년 이상");

    // Title 2: six columns, the industry alone; a row of an unknown industry keeps its place.
    Dm.BidDb->ExecSQL("UPDATE BID_SALES SET BC_CODE1 = '9' WHERE BC_TITLE = '2' AND BC_SEQ = 2");
    const TReadSheet industry = ReadBillSheet(Export(Industry.Export, "해당업종_a.xls"));
    EXPECT_EQ(industry.Cols, 6);
    EXPECT_EQ(industry.Rows, 3);
    EXPECT_EQ(industry.Text(1, 0) + "/" + industry.Text(1, 1) + "/" + industry.Text(1, 2) + "/" +
                  industry.Text(1, 3) + "/" + industry.Text(1, 4) + "/" + industry.Text(1, 5),
              "건축/업종 실적 가/국내/700,000,000/100/2018/06/30");
    EXPECT_EQ(industry.Text(2, 0), "");
    EXPECT_EQ(industry.Text(2, 1), "업종 실적 나");

    // Without records: the heads alone, no message.
    Dm.BidDb->ExecSQL("DELETE FROM BID_SALES");
    const TReadSheet empty = ReadBillSheet(Export(SameWork.Export, "동일공종_a.xls"));
    EXPECT_EQ(empty.Rows, 1);
    EXPECT_EQ(empty.Text(0, 4), "국내  / 해외");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Qualification, UneditedRoundTripsStoreTheSameRecords) {
    // Each kind's unedited export is imported back; the records must come back unchanged and
    // without any box.
    for (const TKind& kind : {Construction, Personnel, SameWork, Industry}) {
        SCOPED_TRACE(kind.Name);
        const std::string before = Dump();
        const std::multiset<std::string> sales = SalesSet();
        const fs::path file = Export(kind.Export, std::string(kind.Name) + "_round.xls");
        Run(kind.Import, {file.string()});
        EXPECT_EQ(Form->ResultCode, 0);
        EXPECT_TRUE(Boxes().empty());
        // Both titles share BID_SALES, so every import must leave the other title's rows as they
        // were.
        EXPECT_EQ(SalesSet(), sales); // the other title's rows too
        // The whole dump is compared only for construction and personnel: a sales import can
        // append its title's rows at the end of the table, which changes the dump even though the
        // set of rows is the same.
        if (&kind == &Construction || &kind == &Personnel) {
            EXPECT_EQ(Dump(), before);
        }
    }
}

TEST_F(Qualification, EditedWorkbookChangesOnlyTheEditedRecord) {
    const auto constructionBefore = Rows(
        "SELECT BC_SEQ, BC_CODE1, BC_CODE2, BC_CODE3, BC_CONSTNAME, quote(BC_GUBUN), quote(BC_TCOST), "
        "quote(BC_RATE), BC_DATE, quote(BC_CONRESULT), quote(BC_LEN) FROM BID_CONSTRUCTION ORDER BY BC_SEQ");
    const fs::path records = Export(Construction.Export, "시공실적_e.xls");
    const fs::path edited = Dir.Path() / "시공실적_edited.xls";
    // The rate 33.7 is typed as a number, the amount as text with blanks and separators, and the
    // size 12.5 as a number. Expected: rate 33.0 (the fraction is not kept), amount 1234567.0 and
    // size as the text '12.5'.
    EditBillWorkbook(records, edited,
                     {TCellEdit::Number(2, 6, "33.7"), TCellEdit::Text(2, 5, " 1,234,567 "),
                      TCellEdit::Number(2, 9, "12.5")});
    Run(Construction.Import, {edited.string()});
    EXPECT_EQ(Form->ResultCode, 0);
    EXPECT_TRUE(Boxes().empty());
    auto expected = constructionBefore;
    expected[1] = "2|1|12|121|한강 제방 보강공사|'2'|1234567.0|33.0|2019/12/01|'90.5'|'12.5'";
    EXPECT_EQ(
        Rows("SELECT BC_SEQ, BC_CODE1, BC_CODE2, BC_CODE3, BC_CONSTNAME, quote(BC_GUBUN), quote(BC_TCOST), "
             "quote(BC_RATE), BC_DATE, quote(BC_CONRESULT), quote(BC_LEN) FROM BID_CONSTRUCTION ORDER BY "
             "BC_SEQ"),
        expected);

    // A person's factors changed by their texts: stored as codes, shown again as the texts.
    const fs::path persons = Export(Personnel.Export, "시공인력_e.xls");
    // The factors are given as their texts and the work type as its name: 10년 이상 is stored as '3',
    // 특급 as '1', 2년 미만 as '1', and 포장 as code 111.
    EditBillWorkbook(persons, Dir.Path() / "시공인력_edited.xls",
                     {TCellEdit::Text(1, 5, "10년 이상"), TCellEdit::Text(1, 6, "특급"),
                      TCellEdit::Text(1, 7, "2년 미만"), TCellEdit::Text(1, 2, "포장")});
    Run(Personnel.Import, {(Dir.Path() / "시공인력_edited.xls").string()});
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(
        Rows("SELECT BP_SEQ, BP_CODE3, quote(BP_GRADE), quote(BP_POSITION), quote(BP_YEAR) FROM BID_PERSON "
             "ORDER BY BP_SEQ"),
        (std::vector<std::string>{"1|111|'3'|'1'|'1'", "2|121|'2'|'1'|'1'", "3|211|'3'|'4'|'2'"}));
    // The codes stored from those texts are shown as the same texts again.
    const TReadSheet again = ReadBillSheet(Export(Personnel.Export, "시공인력_again.xls"));
    EXPECT_EQ(again.Text(1, 2) + "/" + again.Text(1, 5) + "/" + again.Text(1, 6) + "/" + again.Text(1, 7),
              "포장/10년 이상/특급/2년 미만");
}

TEST_F(Qualification, BrokenChainsAreListedAndRefusedAndRepeatedChainsStoreTheLowestCodes) {
    // A work type that is gone: listed with its empty name, refused on import, nothing deleted.
    Dm.BidDb->ExecSQL("UPDATE BID_CONSTRUCTION SET BC_CODE3 = '999' WHERE BC_SEQ = 2");
    const std::string before = Dump();
    const fs::path broken = Export(Construction.Export, "시공실적_b.xls");
    const TReadSheet sheet = ReadBillSheet(broken);
    EXPECT_EQ(sheet.Rows, 4);
    EXPECT_EQ(sheet.Text(2, 0) + "/" + sheet.Text(2, 1) + "/" + sheet.Text(2, 2) + "/" + sheet.Text(2, 3),
              "토목/하천//한강 제방 보강공사");
    Run(Construction.Import, {broken.string()});
    EXPECT_EQ(Form->ResultCode, 0);
    EXPECT_EQ(Boxes(), (std::vector<TTranscriptLine>{
                           {"warning", "경고", "3 번째 줄의 정확한 공종을 입력해 주시기 바랍니다."}}));
    EXPECT_EQ(Dump(), before);

    // The same names under a second group of the same industry, and a second 국내: one row each,
    // with the lowest codes.
    Dm.BidDb->ExecSQL("UPDATE BID_CONSTRUCTION SET BC_CODE3 = '121' WHERE BC_SEQ = 2");
    Dm.BidDb->ExecSQL("INSERT INTO BID_COMCODE (BC_CODEGUBUN, BC_CODE, BC_NAME1, BC_NAME2) VALUES "
                      "('GROUP', '9', '도로', '1'), ('GONGGUBUN', '91', '포장', '9'), "
                      "('NATIONTYPE', '0', '해외', ''), ('NATIONTYPE', '3', '국내', '')");
    const fs::path twice = Export(Construction.Export, "시공실적_t.xls");
    Run(Construction.Import, {twice.string()});
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(
        Rows("SELECT BC_SEQ, BC_CODE1, BC_CODE2, BC_CODE3, BC_GUBUN FROM BID_CONSTRUCTION ORDER BY rowid"),
        (std::vector<std::string>{"1|1|9|91|1", "2|1|12|121|0", "3|2|21|211|1"}));
}

TEST_F(Qualification, RefusedRowsStoreNothing) {
    struct TCase {
        const char* What;
        TKind Kind;
        // An empty string means no change, tested with *c.Fixture.
        const char* Fixture; // a change of the stored records before the export
        std::vector<TCellEdit> Edits;
        std::string Line;
    };
    // The lines count the head row as 1, so a sheet's row r is line r + 1.
    const std::vector<TCase> cases = {
        {"grade without its blank",
         Personnel,
         "",
         {TCellEdit::Text(2, 5, "3년이상")},
         "3 번째 줄의 정확한 등급계수를 입력해 주시기 바랍니다."},
        {"position code 5",
         Personnel,
         "UPDATE BID_PERSON SET BP_POSITION = '5' WHERE BP_SEQ = 3",
         {},
         "4 번째 줄의 정확한 경려계수를 입력해 주시기 바랍니다."},
        {"year unknown",
         Personnel,
         "",
         {TCellEdit::Text(1, 7, "3년 이상")},
         "2 번째 줄의 정확한 관리능력계수를 입력해 주시기 바랍니다."},
        {"group of another industry",
         Construction,
         "",
         {TCellEdit::Text(1, 1, "주거")},
         "2 번째 줄의 정확한 공종그룹을 입력해 주시기 바랍니다."},
        {"unknown nation",
         SameWork,
         "",
         {TCellEdit::Text(2, 4, "미국")},
         "3 번째 줄의 정확한 국적을 입력해 주시기 바랍니다."},
        {"blank row among the data",
         Construction,
         "",
         {TCellEdit::Blank(2, 0), TCellEdit::Blank(2, 1), TCellEdit::Blank(2, 2), TCellEdit::Blank(2, 3),
          TCellEdit::Blank(2, 4), TCellEdit::Blank(2, 5), TCellEdit::Blank(2, 6), TCellEdit::Blank(2, 7),
          TCellEdit::Blank(2, 8), TCellEdit::Blank(2, 9)},
         "3 번째 줄의 정확한 업종을 입력해 주시기 바랍니다."},
        {"industry name with a blank",
         Industry,
         "",
         {TCellEdit::Text(2, 0, "토목 ")},
         "3 번째 줄의 정확한 업종을 입력해 주시기 바랍니다."},
        {"text in an amount",
         Industry,
         "",
         {TCellEdit::Text(1, 3, "많음")},
         "2 번째 줄의 정확한 총 공사 금액을 입력해 주시기 바랍니다."},
        {"text in a rate",
         SameWork,
         "",
         {TCellEdit::Text(1, 6, "30%")},
         "2 번째 줄의 정확한 지분율을 입력해 주시기 바랍니다."},
        {"text in a result",
         Construction,
         "",
         {TCellEdit::Text(3, 8, "우수")},
         "4 번째 줄의 정확한 시공평가결과를 입력해 주시기 바랍니다."},
        {"text in a size",
         Construction,
         "",
         {TCellEdit::Text(1, 9, "1.2km")},
         "2 번째 줄의 정확한 실적규모를 입력해 주시기 바랍니다."},
        {"letters after a rate",
         Industry,
         "",
         {TCellEdit::Text(1, 4, "60abc")},
         "2 번째 줄의 정확한 지분율을 입력해 주시기 바랍니다."},
        {"a vertical tab after a rate (no blank of a number)",
         SameWork,
         "",
         {TCellEdit::Text(1, 6, "60\v")},
         "2 번째 줄의 정확한 지분율을 입력해 주시기 바랍니다."},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // n keeps each case's file names distinct.
        const std::string name = std::string(c.Kind.Name) + "_r" + std::to_string(++n);
        if (*c.Fixture) Dm.BidDb->ExecSQL(c.Fixture);
        const fs::path exported = Export(c.Kind.Export, name + ".xls");
        fs::path file = exported;
        if (!c.Edits.empty()) {
            file = Dir.Path() / (name + "_edited.xls");
            EditBillWorkbook(exported, file, c.Edits);
        }
        // Taken after the fixture change and the export, so only the import is compared.
        const std::string before = Dump();
        Run(c.Kind.Import, {file.string()});
        EXPECT_EQ(Form->ResultCode, 0);
        EXPECT_EQ(Boxes(), (std::vector<TTranscriptLine>{{"warning", "경고", c.Line}}));
        EXPECT_FALSE(AnyBoxWithTransactionOpen());
        EXPECT_EQ(Dump(), before);
        // Undoes the case's fixture change so the next case starts from the written bid.
        Restore();
    }
}

TEST_F(Qualification, HeaderOnlyWorkbookDeletesEveryRecordOfItsKind) {
    // With every person deleted, the export holds the head row alone; Restore then brings the
    // three persons back before that workbook is imported.
    Dm.BidDb->ExecSQL("DELETE FROM BID_PERSON");
    const fs::path heads = Export(Personnel.Export, "시공인력_h.xls");
    Restore();
    Run(Personnel.Import, {heads.string()});
    EXPECT_EQ(Form->ResultCode, 0);
    EXPECT_TRUE(Boxes().empty());
    // A head-only workbook empties the kind's table and leaves the other kinds' tables alone.
    EXPECT_TRUE(Rows("SELECT * FROM BID_PERSON").empty());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM BID_CONSTRUCTION"), (std::vector<std::string>{"3"}));
}

// A workbook whose first sheet is not the kind's (no cell at all, or one line of other heads)
// would otherwise delete every record of the kind: it is refused as a file of another format.
TEST_F(Qualification, AForeignFirstSheetIsRefusedAndDeletesNothing) {
    const fs::path blank = Dir.Path() / "blank.xls", foreign = Dir.Path() / "foreign.xls";
    morvane::bills::test::WriteBlankWorkbook(blank);
    morvane::bills::test::WriteForeignWorkbook(foreign);
    const std::string before = Dump();
    // Every kind with both files: eight imports, each with the same warning and nothing changed.
    for (const TKind& kind : {Construction, Personnel, SameWork, Industry})
        for (const fs::path& file : {blank, foreign}) {
            SCOPED_TRACE(std::string(kind.Name) + " " + file.filename().string());
            Run(kind.Import, {file.string()});
            EXPECT_EQ(Form->ResultCode, 0);
            EXPECT_EQ(Boxes(), (std::vector<TTranscriptLine>{
                                   {"warning", "경고", "형식에 맞지 않은 엑셀 파일을 불러왔습니다."}}));
            EXPECT_EQ(Dump(), before);
        }
}

// The kind's heads are looked for in the first used row whatever rows follow: a workbook whose
// head row was cleared would lose its first record, and another kind's workbook would replace the
// records; both are refused as files of another format, and nothing is deleted.
TEST_F(Qualification, AWorkbookWithoutTheKindsHeadsIsRefusedWhateverRowsFollow) {
    struct TCase {
        TKind Kind, Other; // the import, and the kind whose exported workbook it is given
    };
    const TCase cases[] = {
        {Construction, SameWork}, {Personnel, Construction}, {SameWork, Industry}, {Industry, Personnel}};
    std::vector<TCellEdit> noHeads;
    // Ten columns, as many as the widest kind's heads, so every kind's head row is cleared.
    for (int c = 0; c < 10; ++c)
        noHeads.push_back(TCellEdit::Blank(0, c));
    // Each import is given two files: its own export with the head row cleared, and the export of
    // another kind.
    for (const TCase& c : cases) {
        const fs::path own = Export(c.Kind.Export, std::string(c.Kind.Name) + "_own.xls");
        const fs::path headless = Dir.Path() / (std::string(c.Kind.Name) + "_headless.xls");
        EditBillWorkbook(own, headless, noHeads);
        const fs::path other = Export(c.Other.Export, std::string(c.Other.Name) + "_other.xls");
        const std::string before = Dump();
        for (const fs::path& file : {headless, other}) {
            SCOPED_TRACE(std::string(c.Kind.Name) + " " + file.filename().string());
            Run(c.Kind.Import, {file.string()});
            EXPECT_EQ(Form->ResultCode, 0);
            EXPECT_EQ(Boxes(), (std::vector<TTranscriptLine>{
                                   {"warning", "경고", "형식에 맞지 않은 엑셀 파일을 불러왔습니다."}}));
            EXPECT_EQ(Dump(), before);
            // No stored number may lie beyond the bound, as the bound tests below also check.
            EXPECT_EQ(RealsBeyond(DbPath), std::vector<std::string>{});
        }
    }
}

// A name typed as "1e309" is a text like any other, stored as typed; spaces, tabs and line breaks
// around a number are passed over as the check passes them over.
TEST_F(Qualification, TextsAreStoredAsTypedAndBlanksAroundNumbersIgnored) {
    struct TCase {
        TKind Kind;
        std::vector<TCellEdit> Edits;
        std::string Sql;
        std::vector<std::string> Rows;
    };
    // Each blank-wrapped rate becomes 60.0, the amount " \r\n1,234,567\t" becomes 1234567.0, the
    // size "12.5\r\n" is stored as '12.5', and "1e309" is stored as the text it is.
    const std::vector<TCase> cases = {
        {Construction,
         {TCellEdit::Text(1, 3, "1e309"), TCellEdit::Text(1, 6, "60\n"), TCellEdit::Text(2, 6, "\t60"),
          TCellEdit::Text(3, 5, " \r\n1,234,567\t"), TCellEdit::Text(3, 9, "12.5\r\n")},
         "SELECT BC_SEQ, BC_CONSTNAME, quote(BC_TCOST), quote(BC_RATE), quote(BC_LEN) FROM BID_CONSTRUCTION "
         "ORDER BY BC_SEQ",
         {"1|1e309|1234567.0|60.0|'1200'", "2|한강 제방 보강공사|500000000.0|60.0|'350'",
          "3|행복 아파트 신축공사|1234567.0|50.0|'12.5'"}},
        {Personnel,
         {TCellEdit::Text(2, 4, "1e309"), TCellEdit::Text(3, 3, "1e309")},
         "SELECT BP_SEQ, BP_CONSTNAME, BP_Name FROM BID_PERSON ORDER BY BP_SEQ",
         {"1|교량 가설공사|김현수", "2|한강 제방 보강공사|1e309", "3|1e309|박지훈"}},
        {SameWork,
         {TCellEdit::Text(1, 3, "1e309"), TCellEdit::Text(2, 6, "\t60 ")},
         "SELECT BC_SEQ, BC_CONSTNAME, quote(BC_RATE) FROM BID_SALES WHERE BC_TITLE = 1 ORDER BY BC_SEQ",
         {"1|1e309|60.0", "2|동일 실적 나|60.0"}},
        {Industry,
         {TCellEdit::Text(2, 1, "1e309"), TCellEdit::Text(1, 4, "60\r\n")},
         "SELECT BC_SEQ, BC_CONSTNAME, quote(BC_RATE) FROM BID_SALES WHERE BC_TITLE = 2 ORDER BY BC_SEQ",
         {"1|업종 실적 가|60.0", "2|1e309|25.0"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind.Name);
        const fs::path exported = Export(c.Kind.Export, std::string(c.Kind.Name) + "_typed.xls");
        const fs::path edited = Dir.Path() / (std::string(c.Kind.Name) + "_typed_edited.xls");
        EditBillWorkbook(exported, edited, c.Edits);
        Run(c.Kind.Import, {edited.string()});
        EXPECT_EQ(Form->ResultCode, 0);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(Rows(c.Sql), c.Rows);
        EXPECT_EQ(RealsBeyond(DbPath), std::vector<std::string>{});
    }
}

TEST_F(Qualification, FailingInsertRollsBackWithStatusOne) {
    const fs::path file = Export(SameWork.Export, "동일공종_f.xls");
    // The trigger aborts the insert of the second row, so the import fails halfway through its
    // rows.
    Dm.BidDb->ExecSQL("CREATE TRIGGER no_second AFTER INSERT ON BID_SALES WHEN NEW.BC_SEQ = 2 "
                      "BEGIN SELECT RAISE(ABORT, '두 번째 행 거부'); END");
    const std::string before = Dump();
    Run(SameWork.Import, {file.string()});
    // A failing insert gives status 1 and a 실행오류 box with the SQL error. Rolled back, the database
    // matches its dump and no box appeared while a transaction was open.
    EXPECT_EQ(Form->ResultCode, 1);
    EXPECT_EQ(Boxes(), (std::vector<TTranscriptLine>{
                           {"warning", "실행오류", "Error executing SQL statement: 두 번째 행 거부"}}));
    EXPECT_FALSE(AnyBoxWithTransactionOpen());
    EXPECT_FALSE(Dm.BidDb->InTransaction());
    EXPECT_EQ(Dump(), before);
}

TEST_F(Qualification, UnreadableFilesAndCancelEndWithStatusZero) {
    const std::string before = Dump();
    const fs::path text = Dir.Path() / "시공실적_text.xls";
    WriteFile(text, "이것은 엑셀 파일이 아닙니다.\n");
    const fs::path locked = Export(Construction.Export, "시공실적_l.xls");
    // A lock file named ".~lock.<name>#" beside the workbook makes the import treat it as
    // unreadable.
    WriteFile(Dir.Path() / (".~lock." + locked.filename().string() + "#"), "someone\n");
    // A text file, a locked workbook and a missing file each get the same format warning, with
    // status 0.
    for (const fs::path& file : {text, locked, Dir.Path() / "없는 파일.xls"}) {
        SCOPED_TRACE(file.filename().string());
        Run(Construction.Import, {file.string()});
        EXPECT_EQ(Form->ResultCode, 0);
        EXPECT_EQ(Boxes(), (std::vector<TTranscriptLine>{
                               {"warning", "경고", "형식에 맞지 않은 엑셀 파일을 불러왔습니다."}}));
    }
    // Cancelling the open dialog shows no box, gives status 0 and leaves the database alone.
    Run(Construction.Import, {"cancel"});
    EXPECT_EQ(Form->ResultCode, 0);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Transcript().front(), (TTranscriptLine{"open", "odlg_Bid", ""}));
    EXPECT_EQ(Form->odlg_Bid.Filter, "모든 Microsoft Office Excel 파일(*.xls)|*.xls");
    EXPECT_EQ(Form->odlg_Bid.DefaultExt, "xls");
    EXPECT_EQ(Dump(), before);

    // An export refuses a name without its prefix once, and writes nothing.
    Run(SameWork.Export, {(Dir.Path() / "동일공종.xls").string()});
    EXPECT_EQ(Form->ResultCode, 0);
    EXPECT_EQ(Boxes(),
              (std::vector<TTranscriptLine>{
                  {"error", "Error",
                   "Error : 동일공종 파일 이름은  \"동일공종_\" 으로 시작되어야합니다.\r동일공종 파일 이름을 "
                   "다시 넣어주십시요."}}));
    EXPECT_FALSE(fs::exists(Dir.Path() / "동일공종.xls"));
}

} // namespace

namespace {

// ---- numbers beyond the bound of what an import stores ----

// A number cell of one kind (row 1, the first record) and the row's refusal: 1e308 and -1e308
// typed as numbers and "1e309" as text (a double could not hold it) are each refused with the
// row's text, status 0 as every refusal of these jobs, the database as it was, and no infinite
// value anywhere.
using namespace morvane::review;

// Col is the number's column in the kind's sheet; Line is the refusal text, which follows the line
// number in the warning.
struct TNumberCell {
    const char* Name;
    TKind Kind;
    int Col;
    const char* Line;
};
// Names each parameter by its Name in gtest's output.
void PrintTo(const TNumberCell& c, std::ostream* os) {
    *os << c.Name;
}

class QualificationBound : public Qualification, public ::testing::WithParamInterface<TNumberCell> {};

TEST_P(QualificationBound, RefusesTheRowAndStoresNothing) {
    const TNumberCell& c = GetParam();
    const fs::path exported = Export(c.Kind.Export, std::string(c.Kind.Name) + "_b.xls");
    const std::string before = Dump();
    // Each out-of-bound edit is applied alone to the first record, on a fresh copy of the same
    // export; the old edited file is removed first.
    for (const auto& [edit, ending] : morvane::bills::test::OutOfBoundEdits(1, c.Col, "")) {
        SCOPED_TRACE(edit.Value);
        const fs::path file = Dir.Path() / (std::string(c.Kind.Name) + "_b_edited.xls");
        fs::remove(file);
        EditBillWorkbook(exported, file, {edit});
        Run(c.Kind.Import, {file.string()});
        EXPECT_EQ(Form->ResultCode, 0);
        EXPECT_EQ(Boxes(), (std::vector<TTranscriptLine>{{"warning", "경고", std::string("2") + c.Line}}));
        EXPECT_EQ(Dump(), before);
        EXPECT_EQ(RealsBeyond(DbPath), std::vector<std::string>{});
    }
}

// The number columns of each kind: construction amount 5, rate 6, result 8, size 9; same-work
// amount 5, rate 6; industry amount 3, rate 4. Personnel has no number column.
INSTANTIATE_TEST_SUITE_P(Qualification, QualificationBound,
                         ::testing::Values(TNumberCell{"ConstructionAmount", Construction, 5, AmountRefusal},
                                           TNumberCell{"ConstructionRate", Construction, 6, RateRefusal},
                                           TNumberCell{"ConstructionResult", Construction, 8, ResultRefusal},
                                           TNumberCell{"ConstructionSize", Construction, 9, SizeRefusal},
                                           TNumberCell{"SameWorkAmount", SameWork, 5, AmountRefusal},
                                           TNumberCell{"SameWorkRate", SameWork, 6, RateRefusal},
                                           TNumberCell{"IndustryAmount", Industry, 3, AmountRefusal},
                                           TNumberCell{"IndustryRate", Industry, 4, RateRefusal}),
                         [](const ::testing::TestParamInfo<TNumberCell>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
