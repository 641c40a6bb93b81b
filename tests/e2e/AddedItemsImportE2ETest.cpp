// Job 163 run by the real program in batch mode: the template of job 162 filled in by
// python3-xlwt (and the same workbook saved again by LibreOffice) adds exactly its filled rows as
// new items of the part, every column as an added item gets it; refused workbooks, a cancelled
// dialog and a database that refuses an insert leave the database as it was, with status 1.
#include "TestSupport.h"
#include "platform/SQLiteDatabase.h"
#include "tests/bills/BillWorkbooks.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using morvane::bills::test::EditBillWorkbook;
using morvane::bills::test::TCellEdit;

const std::string Reading = "입찰내역 데이타 파일을 읽고 있습니다.";

// Job 162's template of part 1, written into the work folder by the program.
fs::path Template(const TRunTree& tree) {
    const TRunResult r =
        RunMorvane(tree, {.Args = {"102bid.db", "162", "1"}, .Answers = {"입찰내역_양식.xls"}});
    EXPECT_EQ(r.Status, 0);
    const fs::path file = tree.Work() / "입찰내역_양식.xls";
    EXPECT_TRUE(fs::exists(file));
    return file;
}

// The template filled in by python3-xlwt: the template's own unfilled row 1 kept, item A in row
// 2, nothing at all in row 3 (no row record either), item B in row 4. Read by the file's row
// records, row 4 would be lost.
void FillTemplate(const TRunTree& tree, const fs::path& target) {
    EditBillWorkbook(Template(tree), target,
                     {TCellEdit::Text(2, 3, " 추가 배수관 "), TCellEdit::Text(2, 4, "D300"),
                      TCellEdit::Text(2, 5, "m"), TCellEdit::Number(2, 6, "7"),
                      TCellEdit::Number(2, 7, "1.23456"), TCellEdit::Number(2, 8, "1234.56"),
                      TCellEdit::Number(2, 9, "99.99"), TCellEdit::Number(2, 10, "-12.34"),
                      TCellEdit::Text(2, 16, "비고는 읽지 않음"), TCellEdit::Text(4, 3, "맨홀"),
                      TCellEdit::Text(4, 5, "개소"), TCellEdit::Number(4, 7, "2"),
                      TCellEdit::Number(4, 9, "50000"), TCellEdit::Text(4, 10, "0")});
}

// The workbook opened and saved as Excel 97 by LibreOffice.
void ResaveWithLibreOffice(const fs::path& source, const fs::path& target) {
    const morvane::xls::test::TempDir dir;
    const std::string saved =
        morvane::xls::test::LibreOfficeConvert(source.string(), dir, "MS Excel 97", "xls");
    fs::copy_file(saved, target, fs::copy_options::overwrite_existing);
}

// Every column of the rows of a table from a rowid on, as SQLite quotes the stored value (so a
// text '0' and a number 0 differ), by upper-cased column name.
std::vector<std::map<std::string, std::string>> RowsFrom(const fs::path& db, const std::string& table,
                                                         long long rowid) {
    TSQLiteDatabase h(db.string(), false);
    const TSQLiteTable info = h.GetTable("PRAGMA table_info(" + table + ")");
    std::string select = "SELECT ";
    std::vector<std::string> names;
    for (TSQLiteTable c = info; !c.Eof(); c.Next()) {
        std::string name = c.FieldByName("name");
        select += (names.empty() ? "quote(" : ", quote(") + name + ")";
        for (char& ch : name)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        names.push_back(name);
    }
    h.AddParamInt(":rowid", rowid);
    const TSQLiteTable t = h.GetTable(select + " FROM " + table + " WHERE rowid >= :rowid ORDER BY rowid");
    std::vector<std::map<std::string, std::string>> rows;
    for (TSQLiteTable r = t; !r.Eof(); r.Next()) {
        rows.emplace_back();
        for (std::size_t c = 0; c < names.size(); ++c)
            rows.back()[names[c]] = r.FieldAsString(static_cast<int>(c));
    }
    return rows;
}

long long NextRowid(const fs::path& db, const std::string& table) {
    TSQLiteDatabase h(db.string(), false);
    return h.GetTable("SELECT IFNULL(MAX(rowid), 0) + 1 AS n FROM " + table).FieldAsInteger(0);
}

long long MaxCode(const fs::path& db) {
    TSQLiteDatabase h(db.string(), false);
    return h.GetTable("SELECT MAX(BD_DetailCd) FROM Bid_Detail WHERE BP_Cd = '1'").FieldAsInteger(0);
}

// A new item's bill row: the sheet's values where given, and what every added item gets.
std::map<std::string, std::string> AddedItem(long long code, const std::string& name, const std::string& size,
                                             const std::string& unit, const std::string& quantity,
                                             const std::string& m, const std::string& l,
                                             const std::string& e) {
    return {{"BP_CD", "'1'"},           {"BD_DETAILCD", std::to_string(code)},
            {"BD_NAME", name},          {"BD_SIZE", size},
            {"BD_UNIT", unit},          {"BD_QTY", quantity},
            {"BD_MPRICE", m},           {"BD_LPRICE", l},
            {"BD_EPRICE", e},           {"BD_TPRICE", "0.0"},
            {"BD_MCOST", "0.0"},        {"BD_LCOST", "0.0"},
            {"BD_ECOST", "0.0"},        {"BD_TCOST", "0.0"},
            {"BD_ACODE", "''"},         {"BD_PCD", "0"},
            {"BD_CLASS", "'S'"},        {"BD_ESTIMATEGJ", "''"},
            {"BD_KIND", "'0'"},         {"BD_SUNDRYPOS", "''"},
            {"BD_LEVEL", "1"},          {"BD_SUMPQTY", "1.0"},
            {"BD_DRATE", "0.0"},        {"BD_MEMO", "'내역추가'"},
            {"BD_BUYTAX", "'0'"},       {"BD_MSPRICE", "0.0"},
            {"BD_LSPRICE", "0.0"},      {"BD_ESPRICE", "0.0"},
            {"BD_TSPRICE", "0.0"},      {"BD_QTYMODIFIED", "'1'"},
            {"BD_ITEMMODIFIED", "'2'"}, {"BD_ORINAME", "''"},
            {"BD_ORISIZE", "''"},       {"BD_ORIUNIT", "''"},
            {"BD_ORIQTY", "0.0"},       {"ED_NUM", "''"},
            {"ED_ITEMKIND", "'0'"},     {"BD_MNEGATIVE", "'N'"},
            {"BD_LNEGATIVE", "'N'"},    {"BD_ENEGATIVE", "'N'"},
            {"BD_ESTIMATEKIND", "'0'"}, {"BD_NPERMITQTY", "'0'"},
            {"BD_SUBCONT", "'0'"},      {"BD_INSURANCEQTY", "''"},
            {"BD_WORKNAME", "''"},      {"BD_ORICODE", "''"}};
}

// Every column the insert leaves alone is NULL.
std::map<std::string, std::string> WithNulls(std::map<std::string, std::string> expected,
                                             const std::map<std::string, std::string>& stored) {
    for (const auto& [column, value] : stored)
        expected.emplace(column, "NULL");
    return expected;
}

TRunResult Import(const TRunTree& tree, const std::string& answer) {
    return RunMorvane(tree, {.Args = {"102bid.db", "163", "1"}, .Answers = {answer}});
}

class AddedItemsImport : public ::testing::TestWithParam<bool> {};

TEST_P(AddedItemsImport, AddsExactlyTheFilledRowsAboveThePartsCodes) {
    const bool libreOffice = GetParam();
    TRunTree tree;
    const fs::path db = tree.AddSampleBid();
    const std::string name = "입찰내역_추가.xls";
    FillTemplate(tree, tree.Work() / name);
    if (libreOffice) ResaveWithLibreOffice(tree.Work() / name, tree.Work() / name);
    const std::string before = DumpDatabase(db);
    const long long firstItem = NextRowid(db, "Bid_Detail"), firstQty = NextRowid(db, "BID_DETAILADDQTY");
    const long long max = MaxCode(db);

    const TRunResult r = Import(tree, name);
    ASSERT_EQ(r.Status, 0) << (r.Transcript.size() > 2 ? r.Transcript[2].Text : "");
    // Five sheet rows walked, the head row's step first.
    EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{{"open", "odlg_Bid", "입찰내역_"},
                                                          {"answer", "", name},
                                                          {"progress", Reading, Reading + " 5/5"},
                                                          Exit0}));

    const auto items = RowsFrom(db, "Bid_Detail", firstItem);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], WithNulls(AddedItem(max + 100, "' 추가 배수관 '", "'D300'", "'m'", "1.2345", "1234.5",
                                            "99.9", "-12.3"),
                                  items[0]));
    EXPECT_EQ(
        items[1],
        WithNulls(AddedItem(max + 200, "'맨홀'", "''", "'개소'", "2.0", "0.0", "50000.0", "0.0"), items[1]));
    const auto quantities = RowsFrom(db, "BID_DETAILADDQTY", firstQty);
    using TRow = std::map<std::string, std::string>;
    EXPECT_EQ(quantities, (std::vector<TRow>{{{"BP_CD", "'1'"},
                                              {"BD_DETAILCD", std::to_string(max + 100)},
                                              {"BD_ADDQTY", "0.0"},
                                              {"BD_REASON", "NULL"}},
                                             {{"BP_CD", "'1'"},
                                              {"BD_DETAILCD", std::to_string(max + 200)},
                                              {"BD_ADDQTY", "0.0"},
                                              {"BD_REASON", "NULL"}}}));

    // Nothing else changed: without the new rows the database is the one before.
    {
        TSQLiteDatabase h(db.string(), false);
        h.AddParamInt(":rowid", firstItem);
        h.ExecSQL("DELETE FROM Bid_Detail WHERE rowid >= :rowid");
        h.AddParamInt(":rowid", firstQty);
        h.ExecSQL("DELETE FROM BID_DETAILADDQTY WHERE rowid >= :rowid");
    }
    EXPECT_EQ(DumpDatabase(db), before);
}

INSTANTIATE_TEST_SUITE_P(Bills, AddedItemsImport, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "SavedAgainByLibreOffice" : "WrittenByXlwt");
                         });

// ---- refusals: the database as it was, status 1 ----

TTranscriptLine Refused(const std::string& text) {
    return {"warning", "Excel 불러오기 오류", "Excel file을 읽는 도중 에러가 발생했습니다.\r\r" + text};
}

TEST(AddedItemsImportE2E, RefusedWorkbooksChangeNothing) {
    struct TCase {
        const char* Name;
        // Prepares the workbook "입찰내역_x.xls" in the work folder.
        std::function<void(const TRunTree&)> Prepare;
        std::string Answer;
        std::vector<TTranscriptLine> Shown;
    } cases[] = {
        {"text in a price",
         [](const TRunTree& tree) {
             EditBillWorkbook(Template(tree), tree.Work() / "입찰내역_x.xls",
                              {TCellEdit::Text(1, 3, "흄관"), TCellEdit::Number(1, 8, "1000"),
                               TCellEdit::Text(2, 3, "맨홀"), TCellEdit::Text(2, 9, "일천")});
         },
         "입찰내역_x.xls",
         {Refused("3번째 줄의 노무비(일천)는 문자가 허용되지 않습니다.")}},
        {"text in the quantity",
         [](const TRunTree& tree) {
             EditBillWorkbook(Template(tree), tree.Work() / "입찰내역_x.xls",
                              {TCellEdit::Text(1, 3, "흄관"), TCellEdit::Text(1, 7, "두 개")});
         },
         "입찰내역_x.xls",
         {Refused("2번째 줄의 증감수량(두 개)은 문자가 허용되지 않습니다.")}},
        // The compact bill of the part, also named 입찰내역_: its rows are no new items.
        {"a bill instead of the template",
         [](const TRunTree& tree) {
             const TRunResult r =
                 RunMorvane(tree, {.Args = {"102bid.db", "095", "1"}, .Answers = {"입찰내역_x.xls"}});
             ASSERT_EQ(r.Status, 0);
         },
         "입찰내역_x.xls",
         {Refused("1 번째 줄의 설계수량 제목(재료비단가)이 내보낸 내역서 양식과 다릅니다.")}},
        {"not a workbook",
         [](const TRunTree& tree) { WriteFile(tree.Work() / "입찰내역_x.xls", "공종명,규격\n맨홀,\n"); },
         "입찰내역_x.xls",
         {{"warning", "실행오류",
           "지정된 경로의 파일을 찾을 수 없습니다.\r\r다시 한번 확인하고 시도하여 주십시오."}}},
        {"cancel", [](const TRunTree&) {}, "cancel", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRunTree tree;
        const fs::path db = tree.AddSampleBid({.JudgeWay = 6});
        c.Prepare(tree);
        const std::string before = DumpDatabase(db);
        const TRunResult r = Import(tree, c.Answer);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Lines("warning"), c.Shown);
        EXPECT_EQ(r.Transcript.back(), Exit1);
        EXPECT_EQ(DumpDatabase(db), before);
    }
}

// The second item's added-quantity row is refused by the database: the first item goes too.
TEST(AddedItemsImportE2E, FailingInsertRollsEveryNewItemBack) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid();
    FillTemplate(tree, tree.Work() / "입찰내역_추가.xls");
    {
        TSQLiteDatabase h(db.string(), false);
        h.ExecSQL("CREATE TRIGGER no_second BEFORE INSERT ON BID_DETAILADDQTY WHEN NEW.BD_DetailCd = " +
                  std::to_string(MaxCode(db) + 200) +
                  " BEGIN SELECT RAISE(ABORT, '추가할 수 없는 내역입니다'); END");
    }
    const std::string before = DumpDatabase(db);
    const TRunResult r = Import(tree, "입찰내역_추가.xls");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Lines("warning"),
              (std::vector<TTranscriptLine>{
                  {"warning", "실행오류", "Error executing SQL statement: 추가할 수 없는 내역입니다"}}));
    EXPECT_EQ(r.Transcript.back(), Exit1);
    EXPECT_EQ(DumpDatabase(db), before);
}

} // namespace
