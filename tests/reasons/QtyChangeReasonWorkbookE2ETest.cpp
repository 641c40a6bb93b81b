// Jobs 121 and 148 run by the real program in batch mode: the reason paper's workbook read back
// with python3-xlrd (two rows per item, heads, widths, every cell's format), the refused name and
// the bid without changes.
#include "QtyChangeBid.h"
#include "tests/bills/BillReadBack.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace morvane::reasons {
namespace {

using bills::test::ColumnRecords;
using bills::test::FormatDifferences;
using bills::test::ReadBillSheet;
using bills::test::TReadFormat;
using bills::test::TReadSheet;
using test::QtyChangeBid;
using test::QtyChangeItems;

const std::string Prefix = "물량변경사유서_";

// The palette as xlrd reads it back (1 head, 2 text left, 3 centred, 4-6 numbers, 7 the reason).
TReadFormat Format(int format) {
    const std::string none = "General";
    switch (format) {
    case 1:
        return {180, 700, 8, none, 2, 1, true, 1, 43};
    case 2:
    case 7:
        return {180, 400, 8, none, 1, 1, true, 0, 64};
    case 3:
        return {180, 400, 8, none, 2, 1, true, 0, 64};
    case 4:
        return {180, 400, 8, "#,###;-#,###;\"\";@", 3, 1, true, 0, 64};
    case 5:
        return {180, 400, 8, "#,###.#####;-#,###.#####;\"\";@", 3, 1, true, 0, 64};
    default:
        return {180, 400, 8, "#,###.####;-#,###.####;\"\";@", 3, 1, true, 0, 64};
    }
}

// One sheet row as expected: its six cells, a number given as a double, a text as a string.
struct TCell {
    bool Number;
    std::string Text;
    double Value;
    int Format;
};
TCell T(const std::string& text, int format = 2) {
    return {false, text, 0, format};
}
TCell N(double value) {
    return {true, "", value, 6};
}

void ExpectRow(const TReadSheet& sheet, int row, const std::vector<TCell>& cells) {
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
        SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(c));
        const TCell& want = cells[static_cast<std::size_t>(c)];
        ASSERT_TRUE(sheet.Has(row, c));
        const auto& got = sheet.At(row, c);
        EXPECT_EQ(got.Kind, want.Number ? 2 : 1);
        if (want.Number)
            EXPECT_DOUBLE_EQ(got.Number(), want.Value);
        else
            EXPECT_EQ(got.Value, want.Text);
        EXPECT_EQ(FormatDifferences(got, Format(want.Format)), "");
    }
}

double Num(const TSampleRow& row, const char* column) {
    return std::stod(row.Text(column));
}

TEST(QtyChangeReasonWorkbookE2E, Job121WritesTwoRowsPerChangedDeletedAndNewItem) {
    TRunTree tree;
    const TSampleBid bid = QtyChangeBid({.RaisedItem = false});
    const fs::path db = tree.AddSampleBid(bid);
    const std::string before = DumpDatabase(db);
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "121"}, .Answers = {Prefix + "변경.xls"}});
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                {"save", "sdlg_Bid", Prefix + SampleBidName + ".xls"},
                                {"answer", "", Prefix + "변경.xls"},
                                {"progress", "물량변경사유서 데이타 -> Excel 파일",
                                 "물량변경사유서 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. 4/4"},
                                Exit0}));
    EXPECT_EQ(DumpDatabase(db), before);

    const fs::path file = tree.Work() / (Prefix + "변경.xls");
    const TReadSheet sheet = ReadBillSheet(file);
    ASSERT_EQ(sheet.Rows, 9);
    ASSERT_EQ(sheet.Cols, 6);
    ExpectRow(sheet, 0,
              {T("구분", 1), T("공종명", 1), T("규격", 1), T("단위", 1), T("수량", 1), T("수정사유", 1)});
    EXPECT_TRUE(sheet.RowHeights.empty());
    EXPECT_EQ(ColumnRecords(file),
              (std::vector<std::tuple<int, int, int>>{
                  {0, 0, 2048}, {1, 1, 7680}, {2, 2, 6400}, {3, 3, 3072}, {4, 4, 3840}, {5, 5, 23040}}));

    const auto items = QtyChangeItems(bid);
    const TSampleRow& lo = *items.Lowered;
    const TSampleRow& re = *items.Renamed;
    const TSampleRow& del = *bid.RowsOf("BID_DETAIL_DEL").at(0);
    auto design = [](const TSampleRow& row) {
        return std::vector<TCell>{T("원설계"),
                                  T(row.Text("BD_OriName")),
                                  T(row.Text("BD_OriSize")),
                                  T(row.Text("BD_OriUnit")),
                                  N(Num(row, "BD_ORIQty")),
                                  T("", 7)};
    };
    // The lowered item: only its new quantity on the changed line; the stored CR LF stays one break.
    ExpectRow(sheet, 1, design(lo));
    ExpectRow(
        sheet, 2,
        {T("변경(감)"), T(""), T(""), T(""), N(Num(lo, "BD_Qty")), T("현장 여건 변경\r\n물량 감소", 7)});
    // The renamed item: the new name, and an empty text where the quantity stands.
    ExpectRow(sheet, 3, design(re));
    ExpectRow(sheet, 4, {T("변경"), T(re.Text("BD_Name")), T(""), T(""), T(""), T("명칭 정정", 7)});
    // The deleted item: a quantity of 0, which its format shows empty.
    ExpectRow(sheet, 5, design(del));
    ExpectRow(sheet, 6, {T("변경(삭제)"), T(""), T(""), T(""), N(0), T("공종 삭제", 7)});
    // The new item last, under an empty design line; a lone CR of its reason becomes CR LF.
    ExpectRow(sheet, 7, {T("원설계"), T(""), T(""), T(""), N(0), T("", 7)});
    ExpectRow(sheet, 8,
              {T("신규"), T("추가 배수로"), T("D600"), T("M"), N(12.5), T("신설 필요\r\n배수 불량", 7)});
}

TEST(QtyChangeReasonWorkbookE2E, Job148TakesItsNewItemsFromTheRegisteredItems) {
    TRunTree tree;
    tree.AddSampleBid(QtyChangeBid({.RaisedItem = false}));
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "148"}, .Answers = {Prefix + "a.xls"}});
    ASSERT_EQ(r.Status, 0);
    const TReadSheet sheet = ReadBillSheet(tree.Work() / (Prefix + "a.xls"));
    ASSERT_EQ(sheet.Rows, 9);
    // Built like a changed item: its added quantity makes the changed line a plain "변경".
    ExpectRow(sheet, 7, {T("원설계"), T(""), T(""), T(""), N(0), T("", 7)});
    ExpectRow(sheet, 8, {T("변경"), T("신규 집수정"), T("1.0x1.0"), T("개소"), T(""), T("신규 등록", 7)});
}

TEST(QtyChangeReasonWorkbookE2E, ARefusedNameOrABidWithoutChangesWritesNothing) {
    TRunTree tree;
    TSampleBid bid = QtyChangeBid();
    tree.AddSampleBid(bid);
    for (const char* table : {"BID_DETAILADDQTY", "BID_DETAIL_DEL", "BID_DETAILADD", "BID_DETAILNEWREG"})
        bid.RemoveTable(table);
    tree.AddSampleBid(bid, "plain.db");

    // The name lacks the underscore: refused once, the job ends.
    TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "121"}, .Answers = {"물량변경사유서.xls"}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{
                  {"save", "sdlg_Bid", Prefix + SampleBidName + ".xls"},
                  {"answer", "", "물량변경사유서.xls"},
                  {"error", "Error",
                   "Error : 물량변경사유서 파일 이름은  \"물량변경사유서_\" 으로 시작되어야합니다.\r"
                   "물량변경사유서 파일 이름을 다시 넣어주십시요."},
                  Exit0}));

    r = RunMorvane(tree, {.Args = {"102plain.db", "148"}, .Answers = {Prefix + "b.xls"}});
    EXPECT_EQ(r.Status, 0);
    ASSERT_GE(r.Transcript.size(), 2u);
    EXPECT_EQ(r.Transcript[r.Transcript.size() - 2],
              (TTranscriptLine{"plain", "Morvane", "엑셀 내보내기 할 데이타가 없습니다."}));
    EXPECT_TRUE(ListFiles(tree.Work()).empty());
}

} // namespace
} // namespace morvane::reasons
