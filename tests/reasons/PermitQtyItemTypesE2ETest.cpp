// Job 149 run by the real program in batch mode: the permitted-quantity items of every part with
// their item types, read back with python3-xlrd, and a bid without such items.
#include "tests/bills/BillReadBack.h"
#include "tests/bills/ListReadBack.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

using morvane::bills::test::ColumnRecords;
using morvane::bills::test::FormatDifferences;
using morvane::bills::test::PermitQtyPaletteFormat;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TReadSheet;

// Shared by the file names typed into the save dialog and by the expected progress title and text.
const std::string F = "물량허용공종_";

TEST(PermitQtyItemTypesE2E, Job149ListsThePermittedItemsOfEveryPartWithTheirTypes) {
    TRunTree tree;
    // Job 149 exports only item rows (class "S", kind not "6") whose bd_npermitqty is "0".
    TSampleBid bid = MakeSampleBid({.JudgeWay = 10, .Revisable = true});
    // Rows that must stay out (a group, a sundry line, each marked permitted), an item of neither
    // type, and a design name that differs from the current one.
    int permitted = 0;
    for (TSampleRow* r : bid.RowsOf("Bid_Detail")) {
        const bool item = r->Text("BD_Class") == "S";
        // The group with detail code "1" and every sundry (kind "6") row are forced to "0" here,
        // so the export has to leave them out on its own rather than because they lack the mark.
        if (!item || r->Text("BD_Kind") == "6") {
            if (r->Text("BD_DetailCd") == "1" || r->Text("BD_Kind") == "6")
                r->Set("bd_npermitqty", std::string("0"));
            continue;
        }
        // Only rows already marked permitted count, so the second and third permitted items in
        // this walk get the odd type and the design name.
        if (r->Text("bd_npermitqty") != "0") continue;
        // Type "2" is neither "1" nor "0", so its type column must come out blank.
        if (permitted == 1) r->Set("BD_NPERMITTYPE", std::string("2"));
        if (permitted == 2) r->Set("BD_OriName", "설계 " + r->Text("BD_Name"));
        ++permitted;
    }
    tree.AddSampleBid(bid);

    struct TWant {
        std::string Part, Type, Name, Size, Unit;
        double Qty, M, L, E, T;
    };
    std::vector<TWant> want;
    for (const char* bp : {"1", "2", "3"})
        for (const TSampleRow* r : bid.DetailRows(bp)) {
            if (r->Text("BD_Class") != "S" || r->Text("BD_Kind") == "6" || r->Text("bd_npermitqty") != "0")
                continue;
            const std::string type = r->Text("BD_NPERMITTYPE");
            // Part "1" is shown as "01"; the name, size and unit come from the design (Ori)
            // fields, while the quantity and the four prices come from the current fields.
            want.push_back({"0" + std::string(bp),
                            type == "1"   ? "가설공종"
                            : type == "0" ? "주요공종"
                                          : "",
                            r->Text("BD_OriName"), r->Text("BD_OriSize"), r->Text("BD_OriUnit"),
                            std::stod(r->Text("BD_Qty")), std::stod(r->Text("BD_MPrice")),
                            std::stod(r->Text("BD_LPrice")), std::stod(r->Text("BD_EPrice")),
                            std::stod(r->Text("BD_TPrice"))});
        }
    // More than three rows, so want[1] and want[2] exist and at least one further item follows the
    // marked ones.
    ASSERT_GT(want.size(), 3u);
    EXPECT_EQ(want[1].Type, "");
    EXPECT_EQ(want[2].Name.rfind("설계 ", 0), 0u); // the design name, not the current one

    // Answers supplies the name chosen in the save dialog, which replaces the proposed name
    // (prefix plus the sample bid name).
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "149"}, .Answers = {F + "유형.xls"}});
    ASSERT_EQ(r.Status, 0);
    const std::string n = std::to_string(want.size());
    // A single progress line is expected, with the count of exported items shown as n/n, e.g.
    // "5/5" for five items.
    EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                {"save", "sdlg_Bid", F + SampleBidName + ".xls"},
                                {"answer", "", F + "유형.xls"},
                                {"progress", F + " 데이타 -> Excel 파일",
                                 F + " 데이타를 엑셀파일(Excel file)로 내보내고 있습니다. " + n + "/" + n},
                                {"exit", "", "0"}}));

    const fs::path file = tree.Work() / (F + "유형.xls");
    const TReadSheet sheet = ReadBillSheet(file);
    // One head row plus one row per permitted item, across ten columns.
    ASSERT_EQ(sheet.Rows, static_cast<int>(want.size()) + 1);
    ASSERT_EQ(sheet.Cols, 10);
    const std::vector<std::string> heads = {
        "공종", "내역수정공종구분", "품명",       "규격",       "단위",
        "수량", "재료비단가",       "노무비단가", "경비  단가", "합계  단가"};
    // Palette format index per data column: text columns share 8, the quantity has 5, the four
    // prices have 6, the part has 4. The head row uses format 1 throughout.
    const int formats[10] = {4, 8, 8, 8, 8, 5, 6, 6, 6, 6};
    for (int c = 0; c < 10; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(sheet.Text(0, c), heads[static_cast<std::size_t>(c)]);
        EXPECT_EQ(FormatDifferences(sheet.At(0, c), PermitQtyPaletteFormat(1)), "");
        for (int row = 1; row < sheet.Rows; ++row)
            EXPECT_EQ(FormatDifferences(sheet.At(row, c), PermitQtyPaletteFormat(formats[c])), "") << row;
    }
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const int row = static_cast<int>(i) + 1;
        const TWant& w = want[i];
        // Kind 1 is the xlrd text cell type, so the part code stays text and keeps its leading
        // zero.
        EXPECT_EQ(sheet.At(row, 0).Kind, 1);
        EXPECT_EQ(sheet.Text(row, 0), w.Part);
        EXPECT_EQ(sheet.Text(row, 1), w.Type);
        EXPECT_EQ(sheet.Text(row, 2), w.Name);
        EXPECT_EQ(sheet.Text(row, 3), w.Size);
        EXPECT_EQ(sheet.Text(row, 4), w.Unit);
        const double numbers[] = {w.Qty, w.M, w.L, w.E, w.T};
        for (int c = 5; c < 10; ++c)
            EXPECT_DOUBLE_EQ(sheet.At(row, c).Number(), numbers[c - 5]);
    }
    // Only the head row has its own height. Each of the ten columns has its own width record, and
    // the two name and size columns are the widest.
    EXPECT_EQ(sheet.RowHeights, (std::map<int, int>{{0, 400}}));
    EXPECT_EQ(ColumnRecords(file), (std::vector<std::tuple<int, int, int>>{{0, 0, 4096},
                                                                           {1, 1, 4800},
                                                                           {2, 2, 6400},
                                                                           {3, 3, 6400},
                                                                           {4, 4, 2048},
                                                                           {5, 5, 2048},
                                                                           {6, 6, 2560},
                                                                           {7, 7, 2560},
                                                                           {8, 8, 2560},
                                                                           {9, 9, 2560}}));
}

// Every row is marked not permitted ("1"), so nothing qualifies for export.
TEST(PermitQtyItemTypesE2E, Job149WritesTheHeadRowAloneForABidWithoutPermittedItems) {
    TRunTree tree;
    TSampleBid bid = MakeSampleBid({.JudgeWay = 10});
    for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
        r->Set("bd_npermitqty", std::string("1"));
    tree.AddSampleBid(bid);
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "149"}, .Answers = {F + "없음.xls"}});
    ASSERT_EQ(r.Status, 0);
    // No message is shown for an empty export; the file is still written with its head row.
    EXPECT_TRUE(r.Lines("plain").empty());
    EXPECT_TRUE(r.Lines("information").empty());
    const TReadSheet sheet = ReadBillSheet(tree.Work() / (F + "없음.xls"));
    EXPECT_EQ(sheet.Rows, 1);
    EXPECT_EQ(sheet.Text(0, 9), "합계  단가");
}

} // namespace
