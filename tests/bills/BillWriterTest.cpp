// The bill sheet writers on grids made by hand: the grouped writer's subtotal and total rows,
// number cells from grid texts, the column count deciding the adequacy layout, and the failures
// (grid error, save error) that leave the target file as it was.
#include "BillReadBack.h"
#include "jobs/bills/BillOriginMarks.h"
#include "jobs/bills/BillSheetWriter.h"
#include "platform/NumberText.h"
#include "tests/app/AppFixture.h"

namespace morvane::bills {
namespace {

using test::ReadBillSheet;
using test::TReadSheet;

class BillWriterTest : public TJobFormFixture {
protected:
    fs::path Target() const { return Dir.Path() / "입찰내역_test.xls"; }
    void SetUp() override {
        TJobFormFixture::SetUp();
        Form->xls_ZezaVev->Filename = Target().string();
    }
};

// One compact-grid row: kind G or S, the name, and for items four unit prices and four amounts.
void AddCompactRow(TColumnGrid& grid, int r, bool group, const std::string& name, double base) {
    grid.SetCell(1, r, std::to_string(r));
    grid.SetCell(3, r, name);
    for (int c = 8; c <= 15; ++c)
        grid.SetCell(c, r, group ? "0" : FloatToStr(base * (c - 7)));
    grid.SetCell(20, r, group ? "공종" : "내역");
}

TEST_F(BillWriterTest, GroupedSheetClosesEachGroupWithASubtotalAndTheBillWithATotal) {
    Global.EditionNo = 10;
    Global.JudgeWay = 5;
    Global.CoRegNo = "1234567890";
    Global.OrderOrg = "한빛시설공단";
    TColumnGrid grid;
    grid.SetColCount(21);
    grid.SetRowCount(6);
    AddCompactRow(grid, 1, true, "G1", 0);
    AddCompactRow(grid, 2, false, "S1", 1.25);
    AddCompactRow(grid, 3, false, "S2", 100);
    AddCompactRow(grid, 4, true, "G2", 0);
    AddCompactRow(grid, 5, false, "S3", 0.5);
    std::string error;
    Form->WriteGroupedBidBillSheet(grid, nullptr, error);
    ASSERT_EQ(error, "");

    const TReadSheet sheet = ReadBillSheet(Target());
    const std::vector<std::string> labels = {"G1", "S1", "S2", "소계", "G2", "S3", "소계", "합계"};
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(sheet.Text(r, 1), labels[static_cast<std::size_t>(r - 1)]) << r;
        EXPECT_EQ(sheet.Text(r, 0), "[123-45-67890]");
        EXPECT_EQ(sheet.Text(r, 100), BillOriginTag("1234567890", "한빛시설공단"));
    }
    EXPECT_EQ(sheet.Text(9, 0), BillOriginNotice("[123-45-67890]"));
    EXPECT_EQ(sheet.Rows, 10);
    // Sheet columns 6-13 hold grid columns 8-15; the sums are of the rows, unit prices too.
    for (int c = 6; c <= 13; ++c) {
        const double k = c - 5;
        EXPECT_DOUBLE_EQ(sheet.At(4, c).Number(), (1.25 + 100) * k) << c;
        EXPECT_DOUBLE_EQ(sheet.At(7, c).Number(), 0.5 * k) << c;
        EXPECT_DOUBLE_EQ(sheet.At(8, c).Number(), (1.25 + 100 + 0.5) * k) << c;
        EXPECT_EQ(test::FormatDifferences(sheet.At(4, c), test::GroupedPaletteFormat(c <= 9 ? 10 : 9)), "");
    }
    for (int c : {0, 1, 2, 5, 14, 17})
        EXPECT_EQ(test::FormatDifferences(sheet.At(8, c), test::GroupedPaletteFormat(8)), "") << c;
    EXPECT_EQ(test::FormatDifferences(sheet.At(8, 100), test::GroupedPaletteFormat(7)), "");
    EXPECT_EQ(test::FormatDifferences(sheet.At(9, 0), test::GroupedPaletteFormat(11)), "");
    EXPECT_EQ(test::FormatDifferences(sheet.At(2, 10), test::GroupedPaletteFormat(4)), "");
}

TEST_F(BillWriterTest, ColumnCountDecidesFirstAndTextsBecomeNumbers) {
    Global.JudgeWay = 3; // a 16-column grid is layout A whatever the judge way
    TColumnGrid grid;
    grid.SetColCount(16);
    grid.SetRowCount(2);
    grid.SetCell(0, 1, "_");
    grid.SetCell(3, 1, "터파기");
    grid.SetCell(6, 1, "1,234.5");
    grid.SetCell(7, 1, "abc");
    grid.SetCell(8, 1, "");
    grid.SetCell(9, 1, "-0.25");
    std::string error;
    Form->WriteBidBillSheetAdequacy(grid, nullptr, error);
    ASSERT_EQ(error, "");
    const TReadSheet sheet = ReadBillSheet(Target());
    EXPECT_EQ(sheet.Text(0, 6), "수량");
    EXPECT_EQ(sheet.Text(0, 15), "비고");
    EXPECT_EQ(sheet.Cols, 16);
    EXPECT_DOUBLE_EQ(sheet.At(1, 6).Number(), 1234.5);
    EXPECT_DOUBLE_EQ(sheet.At(1, 7).Number(), 0);
    EXPECT_DOUBLE_EQ(sheet.At(1, 8).Number(), 0);
    EXPECT_DOUBLE_EQ(sheet.At(1, 9).Number(), -0.25);
    EXPECT_EQ(sheet.Width(3), 5120);
    EXPECT_EQ(sheet.RowHeights.at(0), 340);
    // The model is emptied after the save: the next writer starts from a fresh workbook.
    EXPECT_EQ(Form->xls_ZezaVev->Formats().Count(), 1);
}

TEST_F(BillWriterTest, FailuresLeaveTheTargetAsItWas) {
    WriteFile(Target(), "the user's file");
    struct TCase {
        const char* Name;
        int JudgeWay;
        int Columns;
        int Rows;
        bool FirstRowEmpty;
        const char* Error;
    } cases[] = {
        {"empty first row", 1, 20, 3, true, BillGridErrorText},
        {"no layout for the judge way", 5, 20, 3, false, BillGridErrorText},
        // the save failure, with the engine's reason on a line of its own
        {"more rows than a sheet holds", 1, 20, 65538, false,
         "\rCell outside the sheet (column 0, row 65536)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Form->xls_ZezaVev->Clear();
        Global.JudgeWay = c.JudgeWay;
        TColumnGrid grid;
        grid.SetColCount(c.Columns);
        grid.SetRowCount(c.Rows);
        for (int r = c.FirstRowEmpty ? 2 : 1; r < c.Rows; ++r)
            grid.SetCell(3, r, "항목");
        std::string error;
        Form->WriteBidBillSheetAdequacy(grid, nullptr, error);
        if (c.Error[0] == '\r')
            EXPECT_EQ(error, BillSaveErrorText + std::string(c.Error));
        else
            EXPECT_EQ(error, c.Error);
        EXPECT_EQ(ReadFile(Target()), "the user's file");
    }
    for (const std::string& file : ListFiles(Dir.Path()))
        EXPECT_EQ(file.find(".XLS"), std::string::npos) << file; // no temporary file left behind
}

} // namespace
} // namespace morvane::bills
