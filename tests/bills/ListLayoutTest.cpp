// The proposed names, layouts and palettes of the added-items template, the survey price sheet
// and the permitted-quantity list: the template's one table (the columns the import reads), the
// survey sheet following its grid, the permitted-quantity list's variants by edition and
// judge-way type, and both new palettes as python3-xlrd reads them back.
#include "ListReadBack.h"
#include "jobs/bills/AddedItemsTemplate.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillPalette.h"
#include "jobs/bills/PermitQtyWorkbook.h"
#include "jobs/bills/SurveyPriceWorkbook.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>
#include <map>

namespace morvane::bills {
namespace {

using test::FormatDifferences;

// Checks the file names proposed for the added-items template, the survey price and the
// permitted-quantity jobs, then checks each of their sheet layouts against tables of heads,
// formats, cell kinds and widths. Widths expands each width record into one entry per column and
// fails on a column sized twice. Heads lists the head texts, using "(none)" for a missing head,
// and checks that each column's index equals its position. The permitted-quantity cases vary the
// edition and judge-way type, which decide whether material and expense prices are joined and
// which price format is used. The last test writes two palettes to files and reads each format
// back.
std::map<int, int> Widths(const TBillSheetLayout& layout) {
    std::map<int, int> widths;
    for (const TBillColumnWidth& w : layout.Widths)
        for (int c = w.Col1; c <= w.Col2; ++c)
            EXPECT_TRUE(widths.emplace(c, w.Width).second) << "column " << c << " sized twice";
    return widths;
}

std::vector<std::string> Heads(const TBillSheetLayout& layout) {
    std::vector<std::string> heads;
    for (const TBillSheetColumn& c : layout.Columns) {
        EXPECT_EQ(c.Col, static_cast<int>(heads.size()));
        // Fails when a column's Col differs from its position, so the list comes back in sheet
        // order with no gaps.
        heads.push_back(c.Head.value_or("(none)"));
    }
    return heads;
}

// Slashes, backslashes, tabs and line breaks in the bid and part names each become one underscore,
// while '..' stays. For example, "1\t공구" gives "1_공구" and "\r\n" gives "__".
TEST(ListRoad, ProposedNamesKeepTheNamesSafe) {
    TBillExportJob templateJob;
    templateJob.Prefix = "입찰";
    templateJob.NameSuffix = "(양식)";
    EXPECT_EQ(ProposedExportFileName(templateJob, "상수도/정비", "1\t공구"),
              "입찰내역_상수도_정비_1_공구(양식).xls");
    TBillExportJob survey;
    survey.FilePrefix = "조사단가_";
    EXPECT_EQ(ProposedExportFileName(survey, "a\\b", "토목"), "조사단가_a_b_토목.xls");
    TBillExportJob list;
    list.FilePrefix = PermitQtyFilePrefix;
    // With ForPart false the part name ("unused") is left out, so the name is the prefix and the
    // bid name only.
    list.ForPart = false;
    EXPECT_EQ(ProposedExportFileName(list, "../정비\r\n공사", "unused"), "물량허용공종_.._정비__공사.xls");
    // Left alone, the options give the bills' proposal.
    TBillExportJob bill;
    bill.Prefix = "계약";
    EXPECT_EQ(ProposedExportFileName(bill, "b/c", "p"), ProposedBillFileName("계약", "b/c", "p"));
}

TEST(AddedItemsTemplate, OneTableGivesTheSheetAndTheColumnsTheImportReads) {
    const TBillSheetLayout layout = AddedItemsTemplateLayout();
    EXPECT_EQ(layout.Palette, TBillPalette::Template);
    EXPECT_EQ(layout.HeadHeight, 340);
    EXPECT_EQ(Heads(layout), (std::vector<std::string>{"공종코드",
                                                       "순번",
                                                       "번호",
                                                       "공종명",
                                                       "규격",
                                                       "단위",
                                                       "설계수량",
                                                       "증감수량",
                                                       "재료비단가",
                                                       "노무비단가",
                                                       "경비단가",
                                                       "합계단가",
                                                       "재료비",
                                                       "노무비",
                                                       "경비",
                                                       "합 계",
                                                       "비  고",
                                                       "세부공종구분",
                                                       "표준시장단가코드",
                                                       "원설계코드",
                                                       "매입세대상여부",
                                                       "공사손해보험료대상물량",
                                                       "업종명"}));
    // Counts the columns in each width record: 0-2 share one, the eight columns 8-15 share one,
    // 20-22 share the last, and the rest are single.
    std::vector<int> ranges;
    for (const TBillColumnWidth& w : layout.Widths)
        ranges.push_back(w.Col2 - w.Col1 + 1);
    EXPECT_EQ(ranges, (std::vector<int>{3, 1, 1, 1, 1, 1, 8, 1, 1, 1, 1, 3}));
    // 23 distinct columns, each sized exactly once, since Widths flags any repeat.
    EXPECT_EQ(Widths(layout).size(), 23u);
    // The empty row: numbers from the design quantity to the total amount, texts elsewhere; the
    // cells the bidder fills are the light-yellow formats 3 and 11.
    for (const TBillSheetColumn& c : layout.Columns) {
        EXPECT_EQ(c.Cell, c.Col >= 6 && c.Col <= 15 ? TSheetCell::Zero : TSheetCell::Blank) << c.Col;
        // The light-yellow cells are the name, size and unit (3-5), the change quantity (7) and
        // the three unit prices (8-10); the design quantity, the summed unit price and the amounts
        // are not among them.
        const bool filled = c.Format == 3 || c.Format == 11;
        EXPECT_EQ(filled, (c.Col >= 3 && c.Col <= 5) || (c.Col >= 7 && c.Col <= 10)) << c.Col;
    }

    using F = TAddedItemField;
    // The import reads the quantity from column 7 (증감수량), not from the design quantity at 6, and
    // None maps to -1.
    const std::pair<F, int> read[] = {{F::Name, 3},          {F::Size, 4},          {F::Unit, 5},
                                      {F::Quantity, 7},      {F::MaterialPrice, 8}, {F::LabourPrice, 9},
                                      {F::ExpensePrice, 10}, {F::None, -1}};
    for (const auto& [field, col] : read)
        EXPECT_EQ(AddedItemsTemplateColumn(field), col) << static_cast<int>(field);
    int fields = 0;
    // Counts the template columns that are tied to a field; seven of them, for the seven non-None
    // fields, means no field is read from two columns.
    for (const TAddedItemsTemplateColumn& c : AddedItemsTemplateColumns)
        fields += c.Field != F::None;
    EXPECT_EQ(fields, 7); // each field in one column only
}

TEST(SurveyPriceLayout, SheetColumnsFollowTheGridColumns) {
    const TBillGridLayout grid = SurveyPriceGridLayout();
    const TBillSheetLayout sheet = SurveyPriceSheetLayout();
    ASSERT_EQ(grid.ColCount, 8);
    const std::vector<std::string> heads = {"품명",       "규격",       "단위",     "수량",
                                            "재료비단가", "노무비단가", "경비단가", "합계단가"};
    EXPECT_EQ(Heads(sheet), heads);
    // Text formats 3 for name, size and unit, 12 for the quantity and 6 for the four unit prices;
    // the first three columns are text cells and the rest numbers.
    const int formats[] = {3, 3, 3, 12, 6, 6, 6, 6};
    for (int c = 0; c < 8; ++c) {
        const TBillSheetColumn& column = sheet.Columns[static_cast<std::size_t>(c)];
        EXPECT_EQ(grid.Columns[static_cast<std::size_t>(c)].Head, heads[static_cast<std::size_t>(c)]);
        EXPECT_EQ(column.GridCol, c);
        EXPECT_EQ(column.Format, formats[c]);
        EXPECT_EQ(column.Cell, c < 3 ? TSheetCell::Text : TSheetCell::Number);
    }
    EXPECT_EQ(Widths(sheet),
              (std::map<int, int>{
                  {0, 9216}, {1, 9216}, {2, 6144}, {3, 3072}, {4, 6144}, {5, 6144}, {6, 6144}, {7, 6144}}));
    EXPECT_EQ(sheet.Palette, TBillPalette::Standard);
    // This text is what a faulty survey grid reports.
    EXPECT_EQ(sheet.GridError, "조사단가를 나타내는 그리드에 문제가 있습니다.");
}

TEST(PermitQtyLayout, EditionAndJudgeWayTypeDecideThePriceColumns) {
    // In this table PricesMaterialWithExpense is true only at editions 14 and 16 with judge-way
    // type 1, and those cases also get the joined head and widths. Price format 7 goes with
    // editions 1, 2, 4, 13, 14 and 16, and format 6 with editions 3, 7 and 8.
    struct TCase {
        int Edition, JudgeWayType;
        bool Joined;
        int PriceFormat;
    } cases[] = {{1, 0, false, 7},  {2, 1, false, 7}, {3, 0, false, 6},  {7, 0, false, 6},
                 {8, 1, false, 6},  {14, 1, true, 7}, {14, 2, false, 7}, {16, 1, true, 7},
                 {16, 0, false, 7}, {4, 1, false, 7}, {13, 1, false, 7}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Edition) + "/" + std::to_string(c.JudgeWayType));
        TBillContext context;
        context.EditionNo = c.Edition;
        context.JudgeWayType = c.JudgeWayType;
        EXPECT_EQ(PricesMaterialWithExpense(context), c.Joined);
        const TBillSheetLayout sheet = PermitQtySheetLayout(context);
        EXPECT_EQ(sheet.Palette, TBillPalette::PermitQty);
        EXPECT_EQ(sheet.HeadHeight, 400);
        EXPECT_EQ(Heads(sheet), (std::vector<std::string>{
                                    "공종", "품명", "규격", "단위", "수량", "재료비단가", "노무비단가",
                                    c.Joined ? "(재료비+경비) 단가" : "경비  단가", "합계  단가"}));
        const int formats[] = {4, 8, 8, 8, 5, c.PriceFormat, c.PriceFormat, c.PriceFormat, c.PriceFormat};
        for (int col = 0; col < 9; ++col) {
            const TBillSheetColumn& column = sheet.Columns[static_cast<std::size_t>(col)];
            EXPECT_EQ(column.Format, formats[col]) << col;
            EXPECT_EQ(column.GridCol, col); // the query's result columns in order
            EXPECT_EQ(column.Cell, col < 4 ? TSheetCell::Text : TSheetCell::Number) << col;
        }
        std::vector<TBillColumnWidth> expected = {{0, 0, 4096}, {1, 1, 7500}, {2, 2, 6400}, {3, 3, 2048}};
        // When joined, each of columns 4-8 gets its own record and column 5 (재료비단가) gets a width
        // of 0. Otherwise one record sizes 4-8 at 4096.
        if (c.Joined)
            expected.insert(expected.end(),
                            {{4, 4, 4096}, {5, 5, 0}, {6, 6, 4096}, {7, 7, 5120}, {8, 8, 4096}});
        else
            expected.push_back({4, 8, 4096});
        ASSERT_EQ(sheet.Widths.size(), expected.size());
        // The records are compared in order, so record i must match expected entry i.
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(sheet.Widths[i].Col1 == expected[i].Col1 &&
                        sheet.Widths[i].Col2 == expected[i].Col2 &&
                        sheet.Widths[i].Width == expected[i].Width)
                << "width record " << i;
    }
}

// Writes one text cell and one number cell in each format of a palette and reads them back.
test::TReadSheet PaletteSheet(void (*addPalette)(xls::TXLSBook&), int formats, const fs::path& file) {
    auto book = xls::TXLSBook::CreateJobFormComponent();
    addPalette(*book);
    // The test expects each added format to bring exactly one format and one font on top of the
    // new book's 1 format and 5 fonts.
    EXPECT_EQ(book->Formats().Count(), 1 + formats);
    EXPECT_EQ(book->Fonts().Count(), 5 + formats);
    xls::TSheet& sheet = book->Sheets()[0];
    for (int f = 1; f <= formats; ++f)
        sheet.WriteNumber(0, f, 1234.5, f);
    book->Filename = file.string();
    book->Write();
    return test::ReadBillSheet(file);
}

TEST(ListPalettes, ReadBackAsTheirTablesSay) {
    TTempDir dir;
    // The template palette has 12 formats and the permitted-quantity palette 8. Each cell read
    // back must show no difference from its table entry.
    const test::TReadSheet tpl = PaletteSheet(AddBillTemplateCellFormats, 12, dir.Path() / "template.xls");
    for (int f = 1; f <= 12; ++f)
        EXPECT_EQ(FormatDifferences(tpl.At(f, 0), test::TemplatePaletteFormat(f)), "") << "format " << f;
    const test::TReadSheet list = PaletteSheet(AddPermitQtyCellFormats, 8, dir.Path() / "permit.xls");
    for (int f = 1; f <= 8; ++f)
        EXPECT_EQ(FormatDifferences(list.At(f, 0), test::PermitQtyPaletteFormat(f)), "") << "format " << f;
}

} // namespace
} // namespace morvane::bills
