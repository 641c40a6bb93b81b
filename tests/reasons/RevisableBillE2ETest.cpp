// Jobs 144 and 145 run by the real program in batch mode: the revisable bill's workbook (read back
// with python3-xlrd) under judge way 10 in editions 3 and 5, argument 2 "1", another judge way;
// round trips for a bid and a bid of kind "2", a workbook edited by python3-xlwt, the refusals and
// a statement failing inside the transaction.
#include "platform/NumberText.h"
#include "tests/bills/BillReadBack.h"
#include "tests/bills/BillWorkbooks.h"
#include "tests/testkit/TestKit.h"
#include "xls/XLSBook.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using morvane::bills::test::ColumnRecords;
using morvane::bills::test::EditBillWorkbook;
using morvane::bills::test::FormatDifferences;
using morvane::bills::test::MarkedPaletteFormat;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TCellEdit;
using morvane::bills::test::TReadSheet;

// One part: two work groups of six items drawn (the first group's items may change their
// quantity, the second's may not; the items of the kinds apart follow in their kinds' groups),
// the cost lines, and two newly registered items, the first with the order number of the third
// stored row.
TSampleBid RevisableBid(int edition, const std::string& bidKind = "1", int judgeWay = 10) {
    TSampleBidOptions o;
    o.EditionNo = edition;
    o.BidKind = bidKind;
    o.JudgeWay = judgeWay;
    o.Parts = {{"토목공사", 1}};
    o.TopGroups = 2;
    o.ItemsPerGroup = 6;
    o.AddedItems = true;
    o.Revisable = true;
    TSampleBid bid = MakeSampleBid(o);
    bid.RowsOf("BID_DETAILNEWREG").at(0)->Set("BD_ORDERNO", std::string("3"));
    return bid;
}

// The item codes of the export in its order: order numbers as numbers, a stored item before a new
// one of the same number, kind 6 left out.
std::vector<std::string> ExportOrder(const TSampleBid& bid) {
    struct TKey {
        double Order;
        int Source;
        long long Code;
    };
    std::vector<TKey> keys;
    for (const TSampleRow* r : bid.DetailRows("1"))
        if (r->Text("BD_Kind") != "6")
            keys.push_back({std::stod(r->Text("BD_ORDERNO")), 0, std::stoll(r->Text("BD_DetailCd"))});
    for (const TSampleRow* r : bid.RowsOf("BID_DETAILNEWREG"))
        keys.push_back({std::stod(r->Text("BD_ORDERNO")), 1, std::stoll(r->Text("BD_DetailCd"))});
    std::stable_sort(keys.begin(), keys.end(), [](const TKey& a, const TKey& b) {
        return std::tie(a.Order, a.Source, a.Code) < std::tie(b.Order, b.Source, b.Code);
    });
    std::vector<std::string> codes;
    for (const TKey& k : keys)
        codes.push_back(std::to_string(k.Code));
    return codes;
}

const TSampleRow* Item(const TSampleBid& bid, const std::string& code) {
    for (const TSampleRow* r : bid.DetailRows("1"))
        if (r->Text("BD_DetailCd") == code) return r;
    return nullptr;
}

// The edition code of the run: "1" and the two-digit edition.
std::string Code(int edition) {
    return std::string(edition < 10 ? "10" : "1") + std::to_string(edition);
}

TRunResult Export(const TRunTree& tree, const std::string& file, const std::string& db = "bid.db",
                  const std::string& argument2 = "", int edition = 3) {
    std::vector<std::string> args = {Code(edition) + db, "144", "1"};
    if (!argument2.empty()) args.push_back(argument2);
    return RunMorvane(tree, {.Args = args, .Answers = {file}});
}

TRunResult Import(const TRunTree& tree, const std::string& file, int edition = 3) {
    return RunMorvane(tree, {.Args = {Code(edition) + "bid.db", "145", "1"}, .Answers = {file}});
}

std::string Query(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    std::string out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const unsigned char* t = sqlite3_column_text(st, c);
                out += (c ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
            }
            out += "\n";
        }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

// ---- job 144 ----

TEST(RevisableBillE2E, Job144WritesTheItemsInOrderWithPricesInEdition3) {
    TRunTree tree;
    const TSampleBid bid = RevisableBid(3);
    tree.AddSampleBid(bid);
    const std::string file = "입찰내역_수정.xls";
    const TRunResult r = Export(tree, file);
    ASSERT_EQ(r.Status, 0);
    const std::vector<std::string> order = ExportOrder(bid);
    const std::string n = std::to_string(order.size());
    EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                {"save", "sdlg_Bid_Bu", "입찰내역_" + SampleBidName + "_토목공사.xls"},
                                {"answer", "", file},
                                {"progress", "내역 데이타 엑셀 내보내기",
                                 "Excel포맷으로 변환하는 중. " + std::to_string(2 * order.size()) + "/" +
                                     std::to_string(2 * order.size())},
                                Exit0}));

    const TReadSheet sheet = ReadBillSheet(tree.Work() / file);
    ASSERT_EQ(sheet.Rows, static_cast<int>(order.size()) + 1);
    ASSERT_EQ(sheet.Cols, 18);
    const std::vector<std::string> heads = {
        "순번",       "공종명",     "규격",     "단위",         "설계수량",   "적용수량",
        "재료비단가", "노무비단가", "경비단가", "합계단가",     "재료비",     "노무비",
        "경비",       "합 계",      "비  고",   "세부공종구분", "원설계코드", "내역수정공종구분"};
    const int formats[18] = {3, 3, 3, 3, 12, 11, 11, 11, 11, 12, 6, 6, 6, 6, 2, 2, 2, 2};
    for (int c = 0; c < 18; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(sheet.Text(0, c), heads[static_cast<std::size_t>(c)]);
        EXPECT_EQ(FormatDifferences(sheet.At(0, c), MarkedPaletteFormat(1)), "");
        EXPECT_EQ(FormatDifferences(sheet.At(2, c), MarkedPaletteFormat(formats[c])), "");
    }
    EXPECT_EQ(sheet.RowHeights, (std::map<int, int>{{0, 340}}));
    EXPECT_EQ(ColumnRecords(tree.Work() / file), (std::vector<std::tuple<int, int, int>>{{0, 0, 2048},
                                                                                         {1, 1, 7168},
                                                                                         {2, 2, 5120},
                                                                                         {3, 3, 1536},
                                                                                         {4, 5, 3072},
                                                                                         {6, 13, 3584},
                                                                                         {14, 14, 6400},
                                                                                         {15, 15, 3584},
                                                                                         {16, 17, 3840}}));
    // The order: order numbers as numbers (10 after 9), the stored third row before the new item
    // of the same number.
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(sheet.Text(static_cast<int>(i) + 1, 0), order[i]) << i;
    ASSERT_EQ(order[2], "3");
    const TSampleRow& newItem = *bid.RowsOf("BID_DETAILNEWREG").at(0);
    ASSERT_EQ(order[3], newItem.Text("BD_DetailCd"));

    // A stored item whose quantity may change: its prices, change and type.
    const TSampleRow& item = *Item(bid, order[2]);
    EXPECT_DOUBLE_EQ(sheet.At(3, 6).Number(), std::stod(item.Text("BD_MPrice")));
    EXPECT_DOUBLE_EQ(sheet.At(3, 9).Number(), std::stod(item.Text("BD_TPrice")));
    EXPECT_EQ(sheet.Text(3, 14), "물량내역수정 허용 공종");
    EXPECT_EQ(sheet.Text(3, 17), item.Text("BD_NPERMITTYPE") == "1" ? "가설공종" : "주요공종");
    // The stage item (kind 1, in its kind's group) whose quantity may change: its kind's remark.
    const int stage = static_cast<int>(std::find(order.begin(), order.end(), "11") - order.begin()) + 1;
    ASSERT_EQ(Item(bid, "11")->Text("BD_Kind"), "1");
    EXPECT_EQ(sheet.Text(stage, 14), "물량내역수정 허용 공종, 무대(입력)");
    // The new item: its own remark and type, the change its quantity.
    EXPECT_EQ(sheet.Text(4, 1), newItem.Text("BD_Name"));
    EXPECT_DOUBLE_EQ(sheet.At(4, 5).Number(), std::stod(newItem.Text("BD_Qty")));
    EXPECT_DOUBLE_EQ(sheet.At(4, 7).Number(), std::stod(newItem.Text("BD_LPrice")));
    EXPECT_EQ(sheet.Text(4, 14), "물량내역수정 허용공종");
    EXPECT_EQ(sheet.Text(4, 17), "가설공종");
    // A group row: its remark, no size or unit, zero prices.
    EXPECT_EQ(sheet.Text(1, 14), "공종(입력불가)");
    EXPECT_EQ(sheet.Text(1, 3), "");
    EXPECT_DOUBLE_EQ(sheet.At(1, 6).Number(), 0);
    // An item of the second group: its quantity may not change.
    const int second = static_cast<int>(std::find(order.begin(), order.end(), "6") - order.begin()) + 1;
    EXPECT_EQ(sheet.Text(second, 17), "일반공종");
}

TEST(RevisableBillE2E, Job144LeavesThePricesToTheBidderOutsideEdition3AndWritesSmallChangesAsTheyAre) {
    TRunTree tree;
    TSampleBid bid = RevisableBid(5);
    // A change of -0.00001: the design quantity a hundred-thousandth above the quantity.
    std::string code;
    for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
        if (r->Text("BD_DetailCd") == "6") {
            r->Set("BD_ORIQty", std::stod(r->Text("BD_Qty")) + 0.00001);
            code = "6";
        }
    bid.RemoveTable("BID_DETAILADDQTY");
    tree.AddSampleBid(bid);
    ASSERT_EQ(Export(tree, "입찰내역_5.xls", "bid.db", "", 5).Status, 0);
    const TReadSheet sheet = ReadBillSheet(tree.Work() / "입찰내역_5.xls");
    const std::vector<std::string> order = ExportOrder(bid);
    const int row = static_cast<int>(std::find(order.begin(), order.end(), code) - order.begin()) + 1;
    EXPECT_DOUBLE_EQ(sheet.At(row, 5).Number(), -0.00001);
    for (int r = 1; r < sheet.Rows; ++r)
        for (int c = 6; c <= 9; ++c)
            EXPECT_FALSE(sheet.Has(r, c)) << r << "," << c;
    EXPECT_EQ(sheet.Text(0, 6), "재료비단가");
    EXPECT_TRUE(sheet.Has(row, 10));
}

TEST(RevisableBillE2E, Job144ArgumentOneKeepsThePermittedAndPricedItemsAndAnotherJudgeWayFails) {
    TRunTree tree;
    const TSampleBid bid = RevisableBid(3);
    tree.AddSampleBid(bid);
    ASSERT_EQ(Export(tree, "입찰내역_1.xls", "bid.db", "1").Status, 0);
    // Kept: items whose quantity may change, and items of other kinds than 1 whose quantity may
    // not; gone: the groups and the kind-1 items of the second group; the new items stay.
    std::vector<std::string> kept;
    for (const std::string& code : ExportOrder(bid)) {
        const TSampleRow* r = Item(bid, code);
        if (!r) {
            kept.push_back(code);
            continue;
        }
        const std::string npq = r->Text("bd_npermitqty");
        if (npq == "0" || (r->Text("BD_Class") == "S" && r->Text("BD_Kind") != "1" && npq == "1"))
            kept.push_back(code);
    }
    const TReadSheet sheet = ReadBillSheet(tree.Work() / "입찰내역_1.xls");
    ASSERT_EQ(sheet.Rows, static_cast<int>(kept.size()) + 1);
    ASSERT_LT(kept.size(), ExportOrder(bid).size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(sheet.Text(static_cast<int>(i) + 1, 0), kept[i]);

    // A contract under judge way 6: the kind word in the proposal and the failure; no file.
    tree.AddSampleBid(RevisableBid(3, "A1", 6), "jw6.db");
    const TRunResult r = Export(tree, "계약내역_6.xls", "jw6.db");
    EXPECT_EQ(r.Status, 0);
    ASSERT_GE(r.Transcript.size(), 3u);
    EXPECT_EQ(r.Transcript[0],
              (TTranscriptLine{"save", "sdlg_Bid_Bu", "계약내역_" + SampleBidName + "_토목공사.xls"}));
    EXPECT_EQ(r.Transcript[r.Transcript.size() - 2],
              (TTranscriptLine{
                  "error", "Error",
                  "계약내역 Data를 Excel로 내보내기 작업이 실패하였습니다.\r입찰내역을 나타내는 그리드에 "
                  "문제가 있습니다."}));
    EXPECT_FALSE(fs::exists(tree.Work() / "계약내역_6.xls"));
}

// ---- job 145 ----

TEST(RevisableBillE2E, Job145TakesBackTheUnchangedWorkbook) {
    for (const std::string kind : {"1", "2"}) {
        SCOPED_TRACE(kind);
        TRunTree tree;
        const fs::path db = tree.AddSampleBid(RevisableBid(3, kind));
        ASSERT_EQ(Export(tree, "입찰내역_a.xls").Status, 0);
        const std::string before = DumpDatabase(db);
        const std::string detailBefore = Query(db, "SELECT * FROM Bid_Detail ORDER BY rowid") +
                                         Query(db, "SELECT * FROM BID_DETAILNEWREG ORDER BY rowid");
        const TRunResult r = Import(tree, "입찰내역_a.xls");
        ASSERT_EQ(r.Status, 0);
        EXPECT_TRUE(r.Lines("warning").empty());
        EXPECT_EQ(r.Transcript.back(), Exit0);
        if (kind == "1") {
            EXPECT_EQ(DumpDatabase(db), before);
            continue;
        }
        EXPECT_EQ(Query(db, "SELECT * FROM Bid_Detail ORDER BY rowid") +
                      Query(db, "SELECT * FROM BID_DETAILNEWREG ORDER BY rowid"),
                  detailBefore);
        // Only the quantity rows of the items whose quantity may change: their change, marked 3.
        EXPECT_EQ(
            Query(db,
                  "SELECT COUNT(*) FROM BID_EXIMPORT x JOIN Bid_Detail a ON a.BP_Cd = x.BP_Cd AND "
                  "a.BD_DetailCd = x.BD_DetailCd WHERE x.BD_QTYMODIFIED = '3' AND a.bd_npermitqty <> '0'"),
            "0\n");
        EXPECT_EQ(
            Query(db,
                  "SELECT COUNT(*) FROM BID_EXIMPORT x JOIN Bid_Detail a ON a.BP_Cd = x.BP_Cd AND "
                  "a.BD_DetailCd = x.BD_DetailCd WHERE a.bd_npermitqty = '0' AND a.BD_Class = 'S' AND "
                  "(x.BD_QTYMODIFIED <> '3' OR abs(x.BD_XLSQTY - (a.BD_Qty - a.BD_ORIQty + IFNULL((SELECT "
                  "b.BD_ADDQTY FROM BID_DETAILADDQTY b WHERE b.BP_Cd = a.BP_Cd AND b.BD_DetailCd = "
                  "a.BD_DetailCd), 0))) > 0.001)"),
            "0\n");
        EXPECT_NE(Query(db, "SELECT COUNT(*) FROM BID_EXIMPORT WHERE BD_QTYMODIFIED = '3'"), "0\n");
    }
}

TEST(RevisableBillE2E, Job145StoresAnEditedWorkbook) {
    TRunTree tree;
    const TSampleBid bid = RevisableBid(3, "2");
    const fs::path db = tree.AddSampleBid(bid);
    ASSERT_EQ(Export(tree, "입찰내역_b.xls").Status, 0);
    const std::vector<std::string> order = ExportOrder(bid);
    // Row 3 holds the third stored item (its quantity may change), row 4 the first new item.
    const std::string code = order[2];
    ASSERT_EQ(Item(bid, code)->Text("bd_npermitqty"), "0");
    EditBillWorkbook(tree.Work() / "입찰내역_b.xls", tree.Work() / "입찰내역_c.xls",
                     {TCellEdit::Number(3, 6, "1234.56"), TCellEdit::Number(3, 5, "0.12345"),
                      TCellEdit::Number(4, 7, "777.9")});
    const TRunResult r = Import(tree, "입찰내역_c.xls");
    ASSERT_EQ(r.Status, 0) << r.Transcript.size();
    EXPECT_EQ(Query(db, "SELECT BD_MPrice FROM Bid_Detail WHERE BP_Cd = '1' AND BD_DetailCd = " + code),
              "1234.0\n");
    EXPECT_EQ(
        Query(db, "SELECT BD_XLSQTY, BD_QTYMODIFIED FROM BID_EXIMPORT WHERE BP_Cd = '1' AND BD_DetailCd = " +
                      code),
        "0.123|3\n");
    EXPECT_EQ(Query(db, "SELECT BD_LPrice FROM BID_DETAILNEWREG WHERE BD_DetailCd = " + order[3]), "777.0\n");
}

// Writes a copy of the exported workbook with the engine, with edits: (row, column, text or number).
struct TEdit {
    int Row, Col;
    std::string Text;
    bool Number;
};
void EditWithEngine(const fs::path& source, const fs::path& target, const std::vector<TEdit>& edits) {
    auto book = morvane::xls::TXLSBook::CreateJobFormComponent();
    book->Filename = source.string();
    book->Read();
    auto& sheet = book->Sheets()[0];
    for (const TEdit& e : edits) {
        if (e.Number)
            sheet.WriteNumber(e.Col, e.Row, std::stod(e.Text), 0);
        else
            sheet.WriteString(e.Col, e.Row, e.Text, 0);
    }
    book->Filename = target.string();
    book->Write();
}

TEST(RevisableBillE2E, Job145RefusesAWorkbookThatDiffersOrHoldsBadValuesAndChangesNothing) {
    TRunTree tree;
    TSampleBid bid = RevisableBid(3);
    const std::vector<std::string> order = ExportOrder(bid);
    // Sheet row 2 (the spreadsheet's row 3): a stored item whose quantity may change, design
    // quantity 10, material flag "N". Sheet row 4 (row 5): the first new item.
    for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
        if (r->Text("BD_DetailCd") == order[1])
            r->Set("BD_ORIQty", 10.0).Set("BD_MNEGATIVE", std::string("N"));
    const fs::path db = tree.AddSampleBid(bid);
    ASSERT_EQ(Export(tree, "입찰내역_x.xls").Status, 0);
    const TSampleRow& item = *Item(bid, order[1]);
    ASSERT_EQ(item.Text("bd_npermitqty"), "0");
    const TSampleRow& newItem = *bid.RowsOf("BID_DETAILNEWREG").at(0);
    ASSERT_EQ(order[3], newItem.Text("BD_DetailCd"));
    const std::string before = DumpDatabase(db);

    struct TCase {
        std::vector<TEdit> Edits;
        std::string Message;
    };
    const std::vector<TCase> cases = {
        {{{2, 0, "99", true}}, "3 번째 줄의 순번(99, " + order[1] + ")이 원래 입찰 Data와 다릅니다."},
        {{{2, 1, "다른 이름", false}},
         "3 번째 줄의 공종명(다른 이름, " + item.Text("BD_Name") + ")이 원래 입찰 Data와 다릅니다."},
        {{{2, 2, "다른 규격", false}},
         "3 번째 줄의 규격(다른 규격, " + item.Text("BD_Size") + ")이 원래 입찰 Data와 다릅니다."},
        {{{2, 6, "일천", false}}, "3번째 줄의 재료비(일천)는 문자가 허용되지 않습니다."},
        {{{2, 5, "많이", false}}, "3번째 줄의 증감수량(많이)은 문자가 허용되지 않습니다."},
        {{{2, 5, "-12", true}},
         "3번째 줄의 증감수량(-12)과 설계수량(10)의 합은 음(-)의 값을 가질 수 없습니다."},
        {{{2, 6, "-5", true}},
         "3 번째 줄의 재료비(-5, " + item.Text("BD_MPrice") + ")는 음(-)의 단가가 허용이 되지 않습니다."},
        // Every row's identity before any value: the name in row 5 before the price in row 3.
        {{{2, 6, "일천", false}, {4, 1, "딴 이름", false}},
         "5 번째 줄의 공종명(딴 이름, " + newItem.Text("BD_Name") + ")이 원래 입찰 Data와 다릅니다."},
        {{{0, 5, "증감수량", false}}, "1 번째 줄의 적용수량 제목(증감수량)이 내보낸 내역서 양식과 다릅니다."},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Message);
        const std::string file = "입찰내역_r" + std::to_string(i) + ".xls";
        EditWithEngine(tree.Work() / "입찰내역_x.xls", tree.Work() / file, cases[i].Edits);
        const TRunResult r = Import(tree, file);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Lines("warning"),
                  (std::vector<TTranscriptLine>{
                      {"warning", "Excel 불러오기 오류",
                       "Excel file을 읽는 도중 에러가 발생했습니다.\r\r" + cases[i].Message}}));
        EXPECT_EQ(DumpDatabase(db), before);
    }
    // -10 against a design quantity of 10 passes.
    EditWithEngine(tree.Work() / "입찰내역_x.xls", tree.Work() / "입찰내역_ok.xls", {{2, 5, "-10", true}});
    EXPECT_EQ(Import(tree, "입찰내역_ok.xls").Status, 0);
}

TEST(RevisableBillE2E, Job145RollsBackWhenAStatementFailsInsideTheTransaction) {
    TRunTree tree;
    const TSampleBid bid = RevisableBid(3, "2");
    const fs::path db = tree.AddSampleBid(bid);
    ASSERT_EQ(Export(tree, "입찰내역_t.xls").Status, 0);
    // The first price rows pass; the new item's row fails.
    ExecSql(db, "CREATE TRIGGER refuse BEFORE UPDATE ON BID_DETAILNEWREG BEGIN SELECT RAISE(ABORT, '갱신 "
                "거부'); END");
    const std::string before = DumpDatabase(db);
    const TRunResult r = Import(tree, "입찰내역_t.xls");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Lines("warning"), (std::vector<TTranscriptLine>{
                                      {"warning", "실행오류", "Error executing SQL statement: 갱신 거부"}}));
    EXPECT_EQ(DumpDatabase(db), before);
}

} // namespace

namespace {

// ---- numbers beyond the bound of what an import stores ----

// One cell of sheet row 2 (a stored item whose quantity may change) and the values typed into
// it: each refuses the workbook with its message and leaves the database as it was, without an
// infinite value anywhere.
struct TRevisableBoundCase {
    const char* Name;
    int Col;
    const char* Label;
    const char* TextEnding;
};
void PrintTo(const TRevisableBoundCase& c, std::ostream* os) {
    *os << c.Name;
}

class RevisableBillBound : public ::testing::TestWithParam<TRevisableBoundCase> {};

TEST_P(RevisableBillBound, RefusesTheRowAndWritesNothing) {
    const TRevisableBoundCase& c = GetParam();
    TRunTree tree;
    const fs::path db = tree.AddSampleBid(RevisableBid(3, "2"));
    ASSERT_EQ(Export(tree, "입찰내역_x.xls").Status, 0);
    const std::string before = DumpDatabase(db);
    for (const auto& v : morvane::bills::test::OutOfBoundEdits(2, c.Col, c.TextEnding)) {
        SCOPED_TRACE(v.Edit.Value);
        EditWithEngine(tree.Work() / "입찰내역_x.xls", tree.Work() / "입찰내역_b.xls",
                       {{2, c.Col, v.Edit.Value, v.Edit.Kind == TCellEdit::TKind::Number}});
        const TRunResult r = Import(tree, "입찰내역_b.xls");
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Lines("warning"),
                  (std::vector<TTranscriptLine>{{"warning", "Excel 불러오기 오류",
                                                 "Excel file을 읽는 도중 에러가 발생했습니다.\r\r3" +
                                                     std::string(c.Label) + v.Message}}));
        EXPECT_EQ(DumpDatabase(db), before);
        EXPECT_EQ(InfiniteReals(db), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Revisable, RevisableBillBound,
    ::testing::Values(
        TRevisableBoundCase{"Change", 5, "번째 줄의 증감수량(", ")은 문자가 허용되지 않습니다."},
        TRevisableBoundCase{"Material", 6, "번째 줄의 재료비(", ")는 문자가 허용되지 않습니다."},
        TRevisableBoundCase{"Labour", 7, "번째 줄의 노무비(", ")는 문자가 허용되지 않습니다."},
        TRevisableBoundCase{"Expense", 8, "번째 줄의 경비(", ")는 문자가 허용되지 않습니다."}),
    [](const ::testing::TestParamInfo<TRevisableBoundCase>& info) { return std::string(info.param.Name); });

// The unit prices job 145 stores make their amounts with the quantity the row then has: the stored
// one, or for an item whose quantity may change the design quantity plus the change or the change
// alone, whichever is the largest; each amount and the row's sum within 10^15. An item with a
// price-basis code whose quantity may not change keeps its stored prices: its cells are held to the
// bound, what they would make with its quantity is not the job's.
TEST(RevisableBillE2E, Job145HoldsTheAmountsOfTheWrittenPricesWithinTheBound) {
    TRunTree tree;
    TSampleBid bid = RevisableBid(3, "2");
    const std::vector<std::string> order = ExportOrder(bid);
    // Sheet row 2: a stored item whose quantity may change, quantity and design quantity 10.
    for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
        if (r->Text("BD_DetailCd") == order[1]) r->Set("BD_Qty", 10.0).Set("BD_ORIQty", 10.0);
    ASSERT_EQ(Item(bid, order[1])->Text("bd_npermitqty"), "0");
    // Sheet row 4: the first new item, its change the whole quantity.
    const TSampleRow& newItem = *bid.RowsOf("BID_DETAILNEWREG").at(0);
    ASSERT_EQ(order[3], newItem.Text("BD_DetailCd"));
    // A priced item with a price-basis code whose quantity may not change, of more than 2 units.
    int kept = -1;
    for (std::size_t i = 0; i < order.size() && kept < 0; ++i) {
        const TSampleRow* r = Item(bid, order[i]);
        const std::string kind = r ? r->Text("BD_Kind") : "";
        if (r && r->Text("BD_Class") == "S" && (kind == "0" || kind == "5" || kind == "8") &&
            !r->Text("BD_Acode").empty() && r->Text("bd_npermitqty") == "1" &&
            std::stod(r->Text("BD_Qty")) > 2)
            kept = static_cast<int>(i) + 1;
    }
    ASSERT_GT(kept, 0);
    const fs::path db = tree.AddSampleBid(bid);
    ASSERT_EQ(Export(tree, "입찰내역_x.xls").Status, 0);
    const std::string keptPrices = "SELECT BD_MPrice, BD_LPrice, BD_EPrice FROM Bid_Detail "
                                   "WHERE BP_Cd = '1' AND BD_DetailCd = " +
                                   order[static_cast<std::size_t>(kept) - 1];
    const std::string keptBefore = Query(db, keptPrices);

    const std::string beyond = ")은 허용 범위를 벗어난 값입니다.";
    struct TCase {
        const char* Name;
        std::vector<TEdit> Edits;
        std::string Message; // empty: taken
    };
    const std::vector<TCase> cases = {
        {"a price of 1E9 with a change of 1E9",
         {{2, 5, "1e9", true}, {2, 6, "1e9", true}},
         "3번째 줄의 재료비 금액(" + FloatToStr(1000000010.0L * 1e9L) + beyond},
        {"amounts within, their sum beyond",
         {{2, 5, "999999990", true}, {2, 6, "6e5", true}, {2, 7, "6e5", true}, {2, 8, "0", true}},
         "3번째 줄의 합계 금액(1.2E15" + beyond},
        {"the stored quantity",
         {{2, 5, "0", true}, {2, 7, "2e14", true}},
         "3번째 줄의 노무비 금액(2E15" + beyond},
        {"a new item's change",
         {{4, 5, "2e9", true}, {4, 8, "1e6", true}},
         "5번째 줄의 경비 금액(2E15" + beyond},
        {"a price the row does not take",
         {{kept, 6, "5e14", true}, {kept, 7, "0", true}, {kept, 8, "0", true}},
         ""},
        {"at the bound",
         {{2, 5, "999999990", true}, {2, 6, "1e6", true}, {2, 7, "0", true}, {2, 8, "0", true}},
         ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        const std::string before = DumpDatabase(db);
        const std::string file = "입찰내역_a" + std::to_string(i) + ".xls";
        EditWithEngine(tree.Work() / "입찰내역_x.xls", tree.Work() / file, cases[i].Edits);
        const TRunResult r = Import(tree, file);
        if (cases[i].Message.empty()) {
            EXPECT_EQ(r.Status, 0);
            EXPECT_TRUE(r.Lines("warning").empty());
            continue;
        }
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Lines("warning"),
                  (std::vector<TTranscriptLine>{
                      {"warning", "Excel 불러오기 오류",
                       "Excel file을 읽는 도중 에러가 발생했습니다.\r\r" + cases[i].Message}}));
        EXPECT_TRUE(DumpDatabase(db) == before) << "the database as it was";
    }
    EXPECT_EQ(Query(db, "SELECT BD_MPrice FROM Bid_Detail WHERE BP_Cd = '1' AND BD_DetailCd = " + order[1]),
              "1000000.0\n");
    EXPECT_EQ(Query(db, "SELECT BD_XLSQTY FROM BID_EXIMPORT WHERE BP_Cd = '1' AND BD_DetailCd = " + order[1]),
              "999999990.0\n");
    EXPECT_EQ(Query(db, keptPrices), keptBefore) << "the prices the row does not take stay";
}

} // namespace

namespace {

// A first sheet that is not the bill's (no cell at all, or one line of other heads): refused
// by the bill's own checks, the database as it was.
TEST(RevisableBillE2E, Job145RefusesAForeignFirstSheet) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid(RevisableBid(3, "2"));
    morvane::bills::test::WriteBlankWorkbook(tree.Work() / "입찰내역_blank.xls");
    morvane::bills::test::WriteForeignWorkbook(tree.Work() / "입찰내역_foreign.xls");
    const std::string before = DumpDatabase(db);
    for (const char* name : {"입찰내역_blank.xls", "입찰내역_foreign.xls"}) {
        SCOPED_TRACE(name);
        const TRunResult r = Import(tree, name);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Lines("warning"),
                  (std::vector<TTranscriptLine>{
                      {"warning", "Excel 불러오기 오류",
                       "Excel file을 읽는 도중 에러가 발생했습니다.\r\r1 번째 줄의 설계수량 "
                       "제목()이 내보낸 내역서 양식과 다릅니다."}}));
        EXPECT_EQ(DumpDatabase(db), before);
    }
}

} // namespace
