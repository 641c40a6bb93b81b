// The subcontract cost sheets end to end on the hand-worked bid of CostSheetBid.h: the forms of
// jobs 129, 131 and 153 read back with pdftotext, the workbooks of jobs 134 and 138 read back with
// python3-xlrd and a record walk, and job 135 on copies edited with python3-xlwt, the database
// compared before and after.
#include "TestSupport.h"
#include "platform/SQLiteDatabase.h"
#include "tests/bills/BillReadBack.h"
#include "tests/bills/BillWorkbooks.h"
#include "tests/report/PdfTools.h"
#include "tests/subcontract/CostSheetBid.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

using namespace cost_sheet_test;
using morvane::bills::test::ColumnRecords;
using morvane::bills::test::EditBillWorkbook;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TCellEdit;
using morvane::bills::test::TReadSheet;

const std::string Contract = "토공 하도급계약";

std::string DbName(int edition) {
    return edition == 1 ? "basicbiddataVLN.db" : "bid.db";
}
std::string EditionArg(int edition) {
    return "1" + std::string(edition < 10 ? "0" : "") + std::to_string(edition) + DbName(edition);
}

// A run tree with the bid of these options; sql runs on it first.
struct TCostTree {
    TRunTree Tree;
    int Edition;
    explicit TCostTree(const TCostSheetBidOptions& o, const std::string& sql = {}) : Edition(o.EditionNo) {
        WriteCostSheetBid(o, Db());
        if (!sql.empty()) TSQLiteDatabase(Db().string(), false).ExecSQL(sql);
    }
    fs::path Db() const { return Tree.Data() / DbName(Edition); }
    TRunResult Run(const std::string& job, const std::vector<std::string>& answers = {},
                   const std::string& contract = Contract) {
        return RunMorvane(Tree,
                          {.Args = {EditionArg(Edition), job, "1", "4100", contract}, .Answers = answers});
    }
    fs::path Work(const std::string& name) const { return Tree.Work() / name; }
};

// Job 131, edition 5: every line in order with its design (survey), bid and subcontract amounts
// as worked out by hand; each subtotal is the sum of its lines; the quantity-0 item's 777
// enters [계] and [총합계] but no subtotal.
TEST(CostSheetE2E, Job131Edition5) {
    TCostTree t({});
    const TRunResult r = t.Run("131");
    const std::string pdf = t.Work("001-Trp_IndWONGAPRINTDocvlninv.pdf").string();
    ASSERT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"report", "Trp_IndWONGAPRINTDocvlninv", pdf + " 1"}, Exit0}));
    ExpectInOrderIgnoringBlanks(
        PdfText(pdf), {"공사명 (입찰건명) " + SampleBidName, "하도급계약건명 (공사업종) " + Contract,
                       "구 분 설계금액 입찰금액 하도급금액", "직접재료비 4,000 4,503 3,900",
                       "[소 계] 4,000 4,503 3,900", "직접노무비 7,000 7,010 6,000", "간접노무비 850 900 800",
                       "[소 계] 7,850 7,910 6,800", "산출경비 1,500 1,567 1,350", "[소 계] 1,500 1,567 1,350",
                       "[계] 13,350 13,980 12,827", "일반관리비 700 800 600", "[총합계] 14,145 24,879 18,917",
                       "부가가치세 1,450 1,500 1,400", "[하도급금액] 15,595 26,379 19,917"});
}

// The form and heading each job and edition prints; job 153 outside edition 3 shows nothing.
TEST(CostSheetE2E, FormsByJobAndEdition) {
    struct TCase {
        int Edition;
        const char* Job;
        const char* Report; // "": nothing shown
        std::vector<std::string> Texts;
        std::vector<std::string> Absent;
    };
    const std::string plainName = "공사명:" + SampleBidName, boxedName = "공사명(입찰건명)" + SampleBidName;
    const TCase cases[] = {
        {1,
         "129",
         "Trp_IndWONGAPRINTDoc",
         {"하도급계약 공사비산출서", plainName, "하도급계약 건명 : " + Contract, "구 분 입찰금액 하도급금액",
          "직접재료비 14,502 9,300"},
         {"조사금액", "설계금액", "공사명(입찰건명)"}},
        {7, "129", "Trp_IndWONGAPRINTDoc", {boxedName, "하도급계약건명 (공사업종) " + Contract}, {"공사명:"}},
        {12,
         "129",
         "Trp_IndWONGAPRINTDoc",
         {plainName, "하도급계약 건명 : " + Contract},
         {"공사명(입찰건명)"}},
        {1,
         "131",
         "Trp_IndWONGAPRINTDocvlninv",
         {"하도급계획심사업종 공사비산출서", plainName, "하도급계획심사업종명 : " + Contract, "조사금액"},
         {"설계금액"}},
        {12,
         "131",
         "Trp_IndWONGAPRINTDocvlninv",
         {plainName, "하도급계획심사업종명 : " + Contract, "설계금액"},
         {}},
        {2,
         "131",
         "Trp_IndkongsabiTorvex",
         {boxedName, "구 분 하도급금액", "직접재료비 3,900", "[하도급금액] 19,917"},
         {"입찰금액", "4,503"}},
        {2, "153", "", {}, {}},
        {3,
         "153",
         "Trp_IndkongsabiTorvex",
         {boxedName, "구 분 하도급금액", "직접재료비 9,300", "[계] 18,227", "[하도급금액] 20,317"},
         {"입찰금액", "14,802", "설계금액"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Edition) + " job " + c.Job);
        TCostTree t({.EditionNo = c.Edition});
        const TRunResult r = t.Run(c.Job);
        if (!*c.Report) {
            EXPECT_EQ(r.Transcript, std::vector<TTranscriptLine>{Exit0});
            continue;
        }
        const std::string pdf = t.Work("001-" + std::string(c.Report) + ".pdf").string();
        ASSERT_EQ(r.Transcript, (std::vector<TTranscriptLine>{{"report", c.Report, pdf + " 1"}, Exit0}));
        const std::string text = PdfText(pdf);
        ExpectInOrderIgnoringBlanks(text, c.Texts);
        for (const std::string& absent : c.Absent)
            EXPECT_EQ(WithoutBlanks(text).find(WithoutBlanks(absent)), std::string::npos) << absent;
    }
}

// ---- workbooks ----

const std::string Proposed = "하도급계약공사비산출서_" + SampleBidName + "_" + Contract + ".xls";
constexpr int LightYellow = 43;

std::string Names(const TReadSheet& s, int col) {
    std::string out;
    for (int r = 1; r < s.Rows; ++r)
        out += s.Text(r, col) + "|";
    return out;
}

// Job 134: names and amounts in the query's order, light yellow exactly on the input cells of
// the format table (BI_BuyTax 0: the kind-"H" line's bid and subcontract amounts are no input
// cells; 1: they are), widths, the head row at 600 twips, the proposed name.
TEST(CostSheetE2E, Job134Workbook) {
    for (const char* buyTax : {"0", "1"}) {
        SCOPED_TRACE(std::string("buy tax ") + buyTax);
        TCostTree t({}, std::string("UPDATE Bid_Info SET BI_BuyTax = '") + buyTax + "'");
        const TRunResult r = t.Run("134", {"하도급계약공사비산출서_a.xls"});
        ASSERT_EQ(r.Status, 0) << ::testing::PrintToString(r.Transcript);
        EXPECT_EQ(r.Transcript.front(), (TTranscriptLine{"save", "sdlg_hadodata", Proposed}));
        const TReadSheet s = ReadBillSheet(t.Work("하도급계약공사비산출서_a.xls"));
        EXPECT_EQ(Names(s, 0),
                  "직접재료비|[소 계]|직접노무비|간접노무비|[소 계]|산출경비|[소 계]|[계]|일반관리비|"
                  "[총합계]|부가가치세|[하도급금액]|");
        EXPECT_EQ(s.Text(0, 0) + s.Text(0, 1) + s.Text(0, 2) + s.Text(0, 3),
                  "구분조사금액입찰금액하도급금액");
        EXPECT_EQ(s.At(10, 1).Number(), 14145);
        EXPECT_EQ(s.At(10, 2).Number(), 24879);
        EXPECT_EQ(s.At(10, 3).Number(), 18917);
        // Yellow cells per row: survey, bid, subcontract.
        const char* yellow = buyTax[0] == '1' ? "100|000|100|111|000|100|000|000|111|000|111|000|"
                                              : "100|000|100|111|000|100|000|000|111|000|100|000|";
        std::string seen;
        for (int row = 1; row < s.Rows; ++row) {
            for (int col = 1; col <= 3; ++col) {
                const auto& cell = s.At(row, col);
                seen += cell.Fore == LightYellow && cell.Pattern == 1 ? "1" : "0";
                EXPECT_EQ(cell.Mask, "#,###;-#,###;\"\";@");
            }
            seen += "|";
        }
        EXPECT_EQ(seen, yellow);
        EXPECT_EQ(s.Width(0), 7936);
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(s.Width(col), 3840);
        EXPECT_EQ(s.RowHeights.at(0), 600);
    }
}

// Edition 10's line of bill kind 8 has nowhere to be stored: plain numbers, no input cell.
TEST(CostSheetE2E, Job134KindLineIsNoInput) {
    TCostTree t({.EditionNo = 10, .KindEightItem = true});
    ASSERT_EQ(t.Run("134", {"하도급계약공사비산출서_a.xls"}).Status, 0);
    const TReadSheet s = ReadBillSheet(t.Work("하도급계약공사비산출서_a.xls"));
    ASSERT_EQ(s.Text(10, 0), "TAB");
    EXPECT_EQ(s.At(10, 2).Number(), 4500);
    for (int col = 1; col <= 3; ++col)
        EXPECT_NE(s.At(10, col).Fore, LightYellow) << col;
}

// Job 138: column records 0-0 at 512 and 1-3 at 7936 only, the default row height 512 with its
// flag, the names and subcontract amounts in columns 1 and 2.
TEST(CostSheetE2E, Job138Workbook) {
    TCostTree t({});
    const TRunResult r = t.Run("138", {"하도급계약공사비산출서_b.xls"});
    ASSERT_EQ(r.Status, 0) << ::testing::PrintToString(r.Transcript);
    const fs::path book = t.Work("하도급계약공사비산출서_b.xls");
    EXPECT_EQ(ColumnRecords(book), (std::vector<std::tuple<int, int, int>>{{0, 0, 512}, {1, 3, 7936}}));
    using namespace morvane::xls::test;
    const std::vector<Record> defaults =
        Find(SheetRecords(Records(ExtractStream(ReadFileBytes(book.string()), u"Workbook")), 0), 0x225);
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].Word(0) & 1, 1);
    EXPECT_EQ(defaults[0].Word(2), 512);
    const TReadSheet s = ReadBillSheet(book);
    EXPECT_EQ(s.Text(0, 0) + "|" + s.Text(0, 1) + "|" + s.Text(0, 2), "|구분|하도급금액");
    EXPECT_EQ(Names(s, 1),
              "직접재료비|[소 계]|직접노무비|간접노무비|[소 계]|산출경비|[소 계]|[계]|일반관리비|"
              "[총합계]|부가가치세|[하도급금액]|");
    EXPECT_EQ(s.At(12, 2).Number(), 19917);
    EXPECT_EQ(s.At(4, 2).Mask, "#,###;-#,###;\"\";@");
}

// ---- job 135 ----

const std::string ReadError = "Excel file을 읽는 도중 에러가 발생했습니다.\r\r";

// The database as it should be: a copy of `before` with sql applied.
std::string Expected(const fs::path& before, const std::string& sql) {
    TTempDir dir;
    const fs::path copy = dir.Path() / "expected.db";
    fs::copy_file(before, copy);
    TSQLiteDatabase(copy.string(), false).ExecSQL(sql);
    return DumpDatabase(copy);
}

// Item 22 renamed, so that no line merges two cost items: a workbook imported unchanged then
// changes nothing.
const char* kDistinctNames = "UPDATE Bid_Detail SET BD_Name = '환경보전비' WHERE BD_DetailCd = 22";

// The workbook of job 134, edited, imported by job 135: the amounts as typed, cut to whole
// numbers, and nothing else; each refusal with its message leaves the database as it was.
TEST(CostSheetE2E, Job135Imports) {
    TCostTree t({}, kDistinctNames);
    ASSERT_EQ(t.Run("134", {"하도급계약공사비산출서_a.xls"}).Status, 0);
    const fs::path exported = t.Work("하도급계약공사비산출서_a.xls");
    TTempDir keep;
    const fs::path original = keep.Path() / "original.db";
    fs::copy_file(t.Db(), original);
    // Sheet rows: 1 직접재료비, 2 [소 계], 3 직접노무비, 4 간접노무비, ... 9 일반관리비 (21), 10
    // 환경보전비 (22, no rate basis), 11 [총합계]; messages count from 1.
    struct TCase {
        const char* What;
        std::vector<TCellEdit> Edits;
        std::string Refusal; // empty: accepted
        std::string Change;  // what the import should store
    };
    const TCase cases[] = {
        {"a bid amount with a fraction",
         {TCellEdit::Number(4, 2, "3000.7")},
         "",
         "UPDATE BID_COSTACOUNT SET BC_TCOST = 3000 WHERE BD_DetailCd = 20 AND BD_INDUSTRYCODE = '4100'"},
        {"a surveyed direct cost",
         {TCellEdit::Number(1, 1, "1234.56")},
         "",
         "UPDATE BID_INDUSTRYINVERST SET BD_INVMCOST = 1234, BD_INVESTCOST = 9734 WHERE BD_INDUSTRYCODE = "
         "'4100'"},
        {"a renamed line",
         {TCellEdit::Text(2, 0, "소계")},
         "3 번째 줄의 구분명(소계, [소 계])가 원래 입찰 Data와 다릅니다.",
         ""},
        {"a negative amount",
         {TCellEdit::Number(4, 3, "-5")},
         "5 번째 줄의 금액(-5)는 음(-)의 금액이  허용이 되지 않습니다.",
         ""},
        {"a thousands separator in a cost line without rate basis",
         {TCellEdit::Text(10, 2, "1,500")},
         "11번째 줄의 입찰금액(1,500)는 문자가 허용되지 않습니다.",
         ""},
        {"text in a direct line's survey cell",
         {TCellEdit::Text(3, 1, "칠천")},
         "4번째 줄의 조사금액(칠천)는 문자가 허용되지 않습니다.",
         ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        fs::copy_file(original, t.Db(), fs::copy_options::overwrite_existing);
        const fs::path edited = t.Work("하도급계약공사비산출서_e.xls");
        EditBillWorkbook(exported, edited, c.Edits);
        const std::string before = DumpDatabase(t.Db());
        const TRunResult r = t.Run("135", {edited.string()});
        if (c.Refusal.empty()) {
            EXPECT_EQ(r.Status, 0) << ::testing::PrintToString(r.Transcript);
            EXPECT_EQ(DumpDatabase(t.Db()), Expected(original, c.Change));
            // A second import of the same workbook stores the same amounts.
            const std::string once = DumpDatabase(t.Db());
            EXPECT_EQ(t.Run("135", {edited.string()}).Status, 0);
            EXPECT_EQ(DumpDatabase(t.Db()), once);
        } else {
            EXPECT_EQ(r.Status, 1);
            EXPECT_EQ(r.Lines("warning"), (std::vector<TTranscriptLine>{
                                              {"warning", "Excel 불러오기 오류", ReadError + c.Refusal}}));
            EXPECT_EQ(DumpDatabase(t.Db()), before);
        }
    }
}

// A database error inside the transaction (here after the surveyed costs were stored): nothing
// of the import stays, the error is shown, status 1.
TEST(CostSheetE2E, Job135RollsBackOnDatabaseError) {
    TCostTree t(
        {}, "CREATE TRIGGER refuse BEFORE UPDATE ON BID_COSTACOUNT BEGIN SELECT RAISE(ABORT, '잠김'); END");
    ASSERT_EQ(t.Run("134", {"하도급계약공사비산출서_a.xls"}).Status, 0);
    EditBillWorkbook(t.Work("하도급계약공사비산출서_a.xls"), t.Work("하도급계약공사비산출서_e.xls"),
                     {TCellEdit::Number(1, 1, "99")});
    const std::string before = DumpDatabase(t.Db());
    const TRunResult r = t.Run("135", {"하도급계약공사비산출서_e.xls"});
    EXPECT_EQ(r.Status, 1);
    ASSERT_EQ(r.Lines("warning").size(), 1u);
    EXPECT_EQ(r.Lines("warning")[0].Caption, "실행오류");
    EXPECT_NE(r.Lines("warning")[0].Text.find("잠김"), std::string::npos);
    EXPECT_EQ(DumpDatabase(t.Db()), before);
}

// A workbook of job 138 (names in column 1) is refused on its first line by the letter check.
TEST(CostSheetE2E, Job135RefusesSubcontractOnlyWorkbook) {
    TCostTree t({});
    ASSERT_EQ(t.Run("138", {"하도급계약공사비산출서_b.xls"}).Status, 0);
    const std::string before = DumpDatabase(t.Db());
    const TRunResult r = t.Run("135", {"하도급계약공사비산출서_b.xls"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Lines("warning"),
              (std::vector<TTranscriptLine>{{"warning", "Excel 불러오기 오류",
                                             ReadError + "2번째 줄의 조사금액(직접재료비)는 "
                                                         "문자가 허용되지 않습니다."}}));
    EXPECT_EQ(DumpDatabase(t.Db()), before);
}

// Two position-4 cost items of one name print as one line: the import stores the line into the
// item it names and 0 into the other, and the next export shows the same amounts again.
TEST(CostSheetE2E, Job135MergedLineRoundTrip) {
    TCostTree t({});
    ASSERT_EQ(t.Run("134", {"하도급계약공사비산출서_a.xls"}).Status, 0);
    const TReadSheet first = ReadBillSheet(t.Work("하도급계약공사비산출서_a.xls"));
    ASSERT_EQ(t.Run("135", {"하도급계약공사비산출서_a.xls"}).Status, 0);
    ASSERT_EQ(t.Run("134", {"하도급계약공사비산출서_c.xls"}).Status, 0);
    const TReadSheet second = ReadBillSheet(t.Work("하도급계약공사비산출서_c.xls"));
    ASSERT_EQ(first.Rows, second.Rows);
    for (int row = 1; row < first.Rows; ++row)
        for (int col = 0; col <= 3; ++col)
            EXPECT_EQ(first.Text(row, col), second.Text(row, col)) << row << "," << col;
    EXPECT_EQ(first.At(9, 2).Number(), 800);
    TSQLiteDatabase db(t.Db().string(), false);
    TSQLiteTable rows =
        db.GetTable("SELECT BD_DetailCd, BC_TCOST, BC_SUBTCOST, BC_SURCOST FROM BID_COSTACOUNT "
                    "WHERE BD_INDUSTRYCODE = '4100' AND BD_DetailCd IN (21, 22) ORDER BY BD_DetailCd");
    std::string stored;
    for (; !rows.Eof(); rows.Next())
        stored += rows.FieldByName("BD_DetailCd") + ":" + rows.FieldByName("BC_TCOST") + "/" +
                  rows.FieldByName("BC_SUBTCOST") + "/" + rows.FieldByName("BC_SURCOST") + " ";
    EXPECT_EQ(stored, "21:0/0/0 22:800/600/700 ");
}

} // namespace

namespace {

// ---- numbers beyond the bound of what an import stores ----

// One amount cell of job 135's sheet (rows as in Job135Imports: 1 직접재료비, 4 간접노무비) and
// the values typed into it: each refuses the workbook with its message and leaves the database
// as it was, without an infinite value anywhere.
struct TCostBoundCase {
    const char* Name;
    int Row, Col;
    const char* Label;
};
void PrintTo(const TCostBoundCase& c, std::ostream* os) {
    *os << c.Name;
}

class CostSheetBound : public ::testing::TestWithParam<TCostBoundCase> {};

TEST_P(CostSheetBound, RefusesTheRowAndWritesNothing) {
    const TCostBoundCase& c = GetParam();
    TCostTree t({}, kDistinctNames);
    ASSERT_EQ(t.Run("134", {"하도급계약공사비산출서_a.xls"}).Status, 0);
    const std::string before = DumpDatabase(t.Db());
    for (const auto& v :
         morvane::bills::test::OutOfBoundEdits(c.Row, c.Col, ")는 문자가 허용되지 않습니다.")) {
        SCOPED_TRACE(v.Edit.Value);
        const fs::path edited = t.Work("하도급계약공사비산출서_e.xls");
        fs::remove(edited);
        EditBillWorkbook(t.Work("하도급계약공사비산출서_a.xls"), edited, {v.Edit});
        const TRunResult r = t.Run("135", {edited.string()});
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Lines("warning"), (std::vector<TTranscriptLine>{
                                          {"warning", "Excel 불러오기 오류",
                                           ReadError + std::to_string(c.Row + 1) + c.Label + v.Message}}));
        EXPECT_EQ(DumpDatabase(t.Db()), before);
        EXPECT_EQ(InfiniteReals(t.Db()), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    CostSheet, CostSheetBound,
    ::testing::Values(TCostBoundCase{"DirectLineSurvey", 1, 1, "번째 줄의 조사금액("},
                      TCostBoundCase{"CostLineSurvey", 4, 1, "번째 줄의 조사금액("},
                      TCostBoundCase{"CostLineBid", 4, 2, "번째 줄의 입찰금액("},
                      TCostBoundCase{"CostLineSubcontract", 4, 3, "번째 줄의 하도급금액("}),
    [](const ::testing::TestParamInfo<TCostBoundCase>& info) { return std::string(info.param.Name); });

// A first sheet that is not the cost sheet (no cell at all, or one line of other heads): refused
// by the sheet's own checks, the database as it was.
TEST(CostSheetE2E, Job135RefusesAForeignFirstSheet) {
    TCostTree t({});
    morvane::bills::test::WriteBlankWorkbook(t.Work("하도급계약공사비산출서_blank.xls"));
    morvane::bills::test::WriteForeignWorkbook(t.Work("하도급계약공사비산출서_foreign.xls"));
    const std::string before = DumpDatabase(t.Db());
    for (const char* name : {"하도급계약공사비산출서_blank.xls", "하도급계약공사비산출서_foreign.xls"}) {
        SCOPED_TRACE(name);
        const TRunResult r = t.Run("135", {t.Work(name).string()});
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Lines("warning"), (std::vector<TTranscriptLine>{
                                          {"warning", "Excel 불러오기 오류",
                                           ReadError + "2 번째 줄의 구분명(, 직접재료비)가 원래 입찰 Data와 "
                                                       "다릅니다."}}));
        EXPECT_EQ(DumpDatabase(t.Db()), before);
    }
}

// The industry's direct costs, each within the bound, whose sum the database would store beyond
// it: the line that takes the sum over is refused; a sum within it is stored.
TEST(CostSheetE2E, Job135BoundsTheSumOfTheDirectCosts) {
    TCostTree t({}, kDistinctNames);
    ASSERT_EQ(t.Run("134", {"하도급계약공사비산출서_a.xls"}).Status, 0);
    const fs::path edited = t.Work("하도급계약공사비산출서_e.xls");
    const std::string before = DumpDatabase(t.Db());
    EditBillWorkbook(
        t.Work("하도급계약공사비산출서_a.xls"), edited,
        {TCellEdit::Number(1, 1, "600000000000000"), TCellEdit::Number(3, 1, "400000000000001")});
    TRunResult r = t.Run("135", {edited.string()});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Lines("warning"),
              (std::vector<TTranscriptLine>{{"warning", "Excel 불러오기 오류",
                                             ReadError + "4번째 줄의 조사금액(400000000000001)는 허용 범위를 "
                                                         "벗어난 값입니다."}}));
    EXPECT_EQ(DumpDatabase(t.Db()), before);

    fs::remove(edited);
    EditBillWorkbook(
        t.Work("하도급계약공사비산출서_a.xls"), edited,
        {TCellEdit::Number(1, 1, "600000000000000"), TCellEdit::Number(3, 1, "399999999900000")});
    r = t.Run("135", {edited.string()});
    EXPECT_EQ(r.Status, 0);
    TSQLiteDatabase db(t.Db().string(), false);
    const TSQLiteTable sum = db.GetTable("SELECT BD_INVESTCOST - BD_INVECOST - 999999999900000 "
                                         "FROM BID_INDUSTRYINVERST WHERE BD_INDUSTRYCODE = '4100'");
    EXPECT_EQ(sum.FieldAsString(0), "0");
}

} // namespace
