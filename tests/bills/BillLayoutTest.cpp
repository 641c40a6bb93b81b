// Bill layouts and palettes: which grid and sheet each job gets for a bid, that every sheet
// column reads the grid column holding what its head names, the compact and grouped variants,
// and the palettes as the workbook model holds them.
#include "jobs/bills/BillLayout.h"
#include "jobs/bills/BillPalette.h"
#include "tests/bills/BillHeadFields.h"

#include <gtest/gtest.h>
#include <map>

namespace morvane::bills {
namespace {

// Builds a bill context from the edition, bid kind and judge ways. A nonzero flag also switches
// the price-basis label from 실적공사비 to 표준시장단가, which CodeHeadFollowsThePriceBasisFlag depends on.
// The file spec version is always "7.8".
TBillContext Context(int edition, const char* bidKind, int judgeWay, int judgeWayType = 0, int flag = 0) {
    return {edition, bidKind, judgeWay, judgeWayType, flag, flag ? "표준시장단가" : "실적공사비",
            "7.8",   true};
}

// Finds a sheet column by its Col value, not by its position in Columns. It returns nullptr when
// no column has that Col, so tests can assert that a column such as 17 or 100 is absent; callers
// that dereference the result expect the column to exist.
const TBillSheetColumn* ColumnAt(const TBillSheetLayout& layout, int col) {
    for (const TBillSheetColumn& c : layout.Columns)
        if (c.Col == col) return &c;
    return nullptr;
}

// Table-driven: each row gives a job and bid, the grid and sheet names and sizes it must get, and
// whether it gets a sheet at all.
TEST(BillLayout, EachJobChoosesItsGridAndSheetByBidKindJudgeWayAndEdition) {
    struct TCase {
        TBillJob Job;
        int Edition;
        const char* BidKind;
        int JudgeWay;
        const char* Grid;
        int GridColumns;
        const char* Sheet; // nullptr: no sheet (the writer's grid error)
        // The Col of the sheet layout's last column. It may lie beyond the grid, as 100 does for
        // the compact and grouped sheets.
        int LastSheetColumn;
    };
    using J = TBillJob;
    // Rows with a null Sheet are combinations the writer refuses: adequacy judge ways 5 and 6, the
    // compact sheet for bid kind "0", and the grouped sheet for judge way 4.
    const TCase cases[] = {
        {J::BidAdequacy, 5, "1", 1, "C", 20, "C", 19},
        {J::BidAdequacy, 1, "1", 2, "C", 23, "C", 23}, // 평가 in 23 lies beyond the grid
        {J::BidAdequacy, 3, "1", 1, "C", 23, "C", 19}, // edition 3's extras never reach the sheet
        {J::BidAdequacy, 4, "1", 2, "C", 20, "C", 20},
        {J::BidAdequacy, 2, "0", 3, "A", 16, "A", 15}, // bid kind first, whatever the judge way
        {J::BidAdequacy, 1, "A0", 1, "A", 18, "B", 17},
        {J::BidAdequacy, 2, "1", 3, "B", 21, "D", 20},
        {J::BidAdequacy, 1, "1", 4, "B", 24, "D", 24},
        {J::BidAdequacy, 4, "A1", 4, "B", 22, "D", 21},
        {J::BidAdequacy, 3, "1", 3, "B", 21, "D", 20},
        {J::BidAdequacy, 2, "1", 5, "C", 20, nullptr, 0},
        {J::BidAdequacy, 2, "1", 6, "C", 20, nullptr, 0},
        {J::PartnerAdequacy, 2, "0", 1, "A'", 17, "A'", 16},
        {J::PartnerAdequacy, 1, "A0", 3, "A'", 19, "A'", 18},
        {J::PartnerAdequacy, 2, "1", 6, "B'", 21, "D'", 20},
        {J::PartnerAdequacy, 1, "1", 7, "B'", 24, "D'", 23},
        {J::PartnerAdequacy, 3, "1", 7, "B'", 24, "D'", 23},
        {J::PartnerAdequacy, 4, "1", 6, "B'", 21, "D'", 20},
        {J::PartnerAdequacy, 2, "1", 3, "B'", 21, "D", 20},
        {J::PartnerAdequacy, 2, "1", 2, "C'", 20, "C", 19},
        {J::PartnerAdequacy, 2, "1", 5, "C'", 20, nullptr, 0},
        {J::Compact, 2, "1", 6, "compact", 21, "compact", 16},
        {J::Compact, 10, "1", 5, "compact", 21, "compact", 100},
        {J::Compact, 2, "0", 1, "compact", 21, nullptr, 0},
        {J::Grouped, 2, "1", 13, "compact", 21, "grouped", 100},
        {J::Grouped, 2, "1", 4, "compact", 21, nullptr, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Job)) + " ed" + std::to_string(c.Edition) + " kind " +
                     c.BidKind + " jw" + std::to_string(c.JudgeWay));
        const TBillContext context = Context(c.Edition, c.BidKind, c.JudgeWay);
        const TBillGridLayout grid = BillGridLayout(c.Job, context);
        EXPECT_EQ(grid.Name, c.Grid);
        EXPECT_EQ(grid.ColCount, c.GridColumns);
        // An optional: empty when the job has no sheet for this context.
        const auto sheet = BillSheetLayout(c.Job, context);
        // ASSERT rather than EXPECT, so that a missing sheet stops this case before it is
        // dereferenced below.
        ASSERT_EQ(sheet.has_value(), c.Sheet != nullptr);
        if (!sheet) continue;
        EXPECT_EQ(sheet->Name, c.Sheet);
        // Only the back of Columns is checked, so this depends on the columns being listed in
        // rising Col order.
        EXPECT_EQ(sheet->Columns.back().Col, c.LastSheetColumn);
        // Every grid column must fit inside ColCount. Sheet columns are not bound this way; 평가 may
        // sit past the grid.
        for (const TBillGridColumn& g : grid.Columns)
            EXPECT_LT(g.Col, grid.ColCount);
    }
}

// The heads of the adequacy sheets name what the grid column under them holds: a sheet read by
// its heads (as the import tells the single-quantity and split-quantity sheets apart) finds the
// right values. The quantity heads stand where the split sheet has them.
TEST(BillLayout, AdequacySheetHeadsNameTheGridValuesBelowThem) {
    // Maps each head to the result column it should carry; heads missing from this map make at()
    // throw below.
    const std::map<std::string, std::string>& fieldOfHead = test::FieldOfBillHead();
    // Counts the heads matched against a grid value. The final bound proves the loops really
    // reached many sheets and were not all skipped.
    int checked = 0;
    // 2 jobs × 4 editions × 2 kinds × 4 judge ways gives 64 contexts; those without a sheet are
    // skipped.
    for (TBillJob job : {TBillJob::BidAdequacy, TBillJob::PartnerAdequacy})
        for (int edition : {1, 2, 3, 4})
            for (const char* kind : {"0", "1"})
                for (int judgeWay : {1, 3, 6, 7}) {
                    const TBillContext context = Context(edition, kind, judgeWay);
                    const auto sheet = BillSheetLayout(job, context);
                    if (!sheet) continue;
                    SCOPED_TRACE(sheet->Name + " ed" + std::to_string(edition));
                    const TBillGridLayout gridLayout = BillGridLayout(job, context);
                    // Grid columns keyed by Col, so each sheet column's GridCol can be looked up
                    // directly.
                    std::map<int, const TBillGridColumn*> grid;
                    for (const TBillGridColumn& g : gridLayout.Columns)
                        grid[g.Col] = &g;
                    for (const TBillSheetColumn& c : sheet->Columns) {
                        // Head is dereferenced unchecked, so every adequacy sheet column must have
                        // a head.
                        const std::string head = *c.Head;
                        if (head == "공종코드") {
                            // The work-code column is filled from the "_" value rather than from a
                            // named field.
                            EXPECT_EQ(grid.at(c.GridCol)->Value, "_");
                        } else if (head == "비고" || head == "비  고") {
                            EXPECT_EQ(grid.at(c.GridCol)->Fill, TGridFill::Memo);
                        } else if (head == "평가") {
                            // 평가 has no grid column behind it, so its cells stay empty.
                            EXPECT_EQ(grid.count(c.GridCol), 0u); // always empty
                        } else if (grid.count(c.GridCol)) {
                            // A new head on these sheets needs an entry in FieldOfBillHead, or
                            // at() throws and the test fails.
                            EXPECT_EQ(grid.at(c.GridCol)->Value, fieldOfHead.at(head)) << head;
                            ++checked;
                        } else {
                            ADD_FAILURE() << "a sheet column beyond the grid: " << head;
                        }
                        // Adequacy sheet columns sit at the same index as the grid column they
                        // read.
                        EXPECT_EQ(c.Col, c.GridCol);
                    }
                    // Split-quantity sheets are told apart by a name starting with 'D', which
                    // covers both D and D'.
                    const bool split = sheet->Name[0] == 'D';
                    // At columns 6 and 7, the split sheet puts design quantity and quantity change
                    // where the single sheet puts quantity and material unit price.
                    EXPECT_EQ(*ColumnAt(*sheet, 6)->Head, split ? "설계수량" : "수량");
                    EXPECT_EQ(*ColumnAt(*sheet, 7)->Head, split ? "증감수량" : "재료비단가");
                }
    EXPECT_GT(checked, 500);
}

TEST(BillLayout, CodeHeadFollowsThePriceBasisFlag) {
    for (int flag : {0, 1}) {
        // Judge way 1 gives the C-style sheet and judge way 3 the D-style one. In the D-style
        // sheet the code head sits one column further right.
        const auto c = BillSheetLayout(TBillJob::BidAdequacy, Context(5, "1", 1, 0, flag));
        const auto d = BillSheetLayout(TBillJob::BidAdequacy, Context(5, "1", 3, 0, flag));
        const char* head = flag ? "표준시장단가코드" : "실적공사비코드";
        EXPECT_EQ(*ColumnAt(*c, 18)->Head, head);
        EXPECT_EQ(*ColumnAt(*d, 19)->Head, head);
        // Unlike ColumnAt, Columns.at(18) indexes the grid layout by position.
        EXPECT_EQ(BillGridLayout(TBillJob::BidAdequacy, Context(5, "1", 1, 0, flag)).Columns.at(18).Head,
                  head);
    }
}

// Expands each width range to single columns, with both ends included: {Col1 5, Col2 7} sets
// columns 5, 6 and 7. If ranges overlap, emplace keeps the first width.
std::map<int, int> Widths(const TBillSheetLayout& layout) {
    std::map<int, int> widths;
    for (const TBillColumnWidth& w : layout.Widths)
        for (int c = w.Col1; c <= w.Col2; ++c)
            widths.emplace(c, w.Width);
    return widths;
}

TEST(BillLayout, CompactSheetVariants) {
    // Judge way 6 shows the quantity change, the others hide it (but still write it).
    for (int judgeWay : {5, 6, 7, 8, 9, 11, 13}) {
        const auto sheet = CompactSheetLayout(Context(2, "1", judgeWay));
        ASSERT_TRUE(sheet);
        // A width of 0 hides column 5 but leaves its cell a Number, so the value is still written.
        EXPECT_EQ(Widths(*sheet).at(5), judgeWay == 6 ? 3072 : 0);
        EXPECT_EQ(ColumnAt(*sheet, 5)->Cell, TSheetCell::Number);
        EXPECT_EQ(*ColumnAt(*sheet, 0)->Head, "순번");
        // Sheet column 0 (순번) reads grid column 1, so in the compact sheet Col and GridCol differ.
        EXPECT_EQ(ColumnAt(*sheet, 0)->GridCol, 1);
        EXPECT_EQ(ColumnAt(*sheet, 17), nullptr);
        EXPECT_EQ(ColumnAt(*sheet, 100), nullptr);
        EXPECT_EQ(sheet->NoticeFormat, 0);
        EXPECT_EQ(sheet->Palette, TBillPalette::Marked);
    }
    // Edition 10: the registration mark under an empty head, the origin tag, the notice row.
    const auto ed10 = CompactSheetLayout(Context(10, "1", 5));
    EXPECT_EQ(*ColumnAt(*ed10, 0)->Head, "");
    EXPECT_EQ(ColumnAt(*ed10, 0)->Cell, TSheetCell::Mark);
    EXPECT_EQ(ColumnAt(*ed10, 100)->Cell, TSheetCell::Tag);
    EXPECT_FALSE(ColumnAt(*ed10, 100)->Head);
    EXPECT_EQ(ColumnAt(*ed10, 100)->Format, 14);
    EXPECT_EQ(Widths(*ed10).at(100), 0);
    EXPECT_EQ(ed10->NoticeFormat, 15);
    // Edition 12: 구분 from grid column 20.
    const auto ed12 = CompactSheetLayout(Context(12, "1", 5));
    // From edition 12, sheet column 17 reads grid column 20.
    EXPECT_EQ(*ColumnAt(*ed12, 17)->Head, "구분");
    EXPECT_EQ(ColumnAt(*ed12, 17)->GridCol, 20);
    // Editions 14 and 16 under judge-way type 1: material and expense priced together.
    for (int edition : {14, 16}) {
        const auto joined = CompactSheetLayout(Context(edition, "1", 5, 1));
        // With judge-way type 1, columns 6 and 10 are written as zeros and given width 0. The
        // joined price is shown under columns 8 and 12; judge-way type 2 keeps the separate heads.
        EXPECT_EQ(ColumnAt(*joined, 6)->Cell, TSheetCell::Zero);
        EXPECT_EQ(ColumnAt(*joined, 10)->Cell, TSheetCell::Zero);
        EXPECT_EQ(*ColumnAt(*joined, 8)->Head, "(재료비+경비)단가");
        EXPECT_EQ(*ColumnAt(*joined, 12)->Head, "(재료비+경비)");
        const std::map<int, int> w = Widths(*joined);
        EXPECT_EQ(
            (std::vector<int>{w.at(6), w.at(7), w.at(8), w.at(9), w.at(10), w.at(11), w.at(12), w.at(13)}),
            (std::vector<int>{0, 3584, 5120, 3584, 0, 3584, 5120, 3584}));
        const auto plain = CompactSheetLayout(Context(edition, "1", 5, 2));
        EXPECT_EQ(*ColumnAt(*plain, 8)->Head, "경비단가");
        EXPECT_EQ(ColumnAt(*plain, 6)->Cell, TSheetCell::Number);
    }
}

TEST(BillLayout, GroupedSheetCarriesTheMarksInEveryEditionAndSumsTheUnitPricesAndAmounts) {
    for (int edition : {2, 10}) {
        const auto sheet = GroupedSheetLayout(Context(edition, "1", 6));
        ASSERT_TRUE(sheet);
        EXPECT_EQ(ColumnAt(*sheet, 0)->Cell, TSheetCell::Mark);
        EXPECT_EQ(ColumnAt(*sheet, 100)->Cell, TSheetCell::Tag);
        EXPECT_EQ(sheet->NoticeFormat, 11);
        EXPECT_EQ(Widths(*sheet).at(5), 3072);
        std::vector<int> summed;
        // Collects the grid columns the total row sums. Grid columns 8 to 15 hold the unit prices
        // and amounts.
        for (const TBillSheetColumn& c : sheet->TotalRow)
            if (c.Cell == TSheetCell::Sum) summed.push_back(c.GridCol);
        EXPECT_EQ(summed, (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15}));
    }
}

TEST(BillPalette, PalettesAppendTheirFormatsEachWithAFontOfItsOwn) {
    struct TCase {
        void (*Add)(xls::TXLSBook&);
        int Formats;
    } cases[] = {{AddBillCellFormats, 12}, {AddMarkedBillCellFormats, 15}, {AddGroupedBillCellFormats, 11}};
    // Each palette appends its formats after one existing format and five existing fonts. Format f
    // gets font 4 + f of its own; for the marked palette that means 16 formats, 20 fonts, and
    // format 15 on font 19.
    for (const TCase& c : cases) {
        auto book = xls::TXLSBook::CreateJobFormComponent();
        c.Add(*book);
        ASSERT_EQ(book->Formats().Count(), 1 + c.Formats);
        EXPECT_EQ(book->Fonts().Count(), 5 + c.Formats);
        for (int f = 1; f <= c.Formats; ++f)
            EXPECT_EQ(book->Formats()[f].FontIndex, 4 + f);
        EXPECT_EQ(book->Formats()[1].NumberFormat(), BillTextMask);
        EXPECT_EQ(book->Fonts()[5].Style, xls::xfsBold);
    }
    auto book = xls::TXLSBook::CreateJobFormComponent();
    AddGroupedBillCellFormats(*book);
    // Format 8 of the grouped palette is checked for its font name and its light-yellow fill in
    // both fill colours.
    const xls::TCellFormat& label = book->Formats()[8];
    EXPECT_EQ(book->Fonts()[label.FontIndex].Name, "굴림체");
    EXPECT_EQ(label.FillPatternForeColor(), xls::xcLightYellow);
    EXPECT_EQ(label.FillPatternBackColor(), xls::xcLightYellow);
    // The mask has four sections (positive, negative, zero, text). The empty third section hides
    // zeros.
    EXPECT_EQ(std::string(BillTextMask), "General;-General;\"\";@");
}

} // namespace
} // namespace morvane::bills
