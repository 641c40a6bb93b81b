// The layouts of the coded bills (jobs 113, 132, 133) and of job 1's sheets: which grid and sheet
// a bid gets, the column widths in the order they are set, and that every sheet column carries the
// grid value its head names (one judge-way rule decides grid and sheet alike).
#include "jobs/bills/BillLayout.h"
#include "jobs/bills/CodedBillLayouts.h"
#include "tests/bills/BillHeadFields.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace morvane::bills {
namespace {

// Checks, for each coded bill job and job 1, that BillGridLayout and BillSheetLayout choose the
// same named layout for a bid context, with the expected column count and width records in the
// order they are set. It also checks that every sheet column points at the grid column whose value
// its head names. Context builds the bid context, Front and Plus assemble the expected width lists
// that several cases share, and WidthsOf turns a layout's width records into tuples so whole lists
// compare at once. The first test walks a case table; the second sweeps jobs, editions, kinds,
// judge-ways and price-basis flags, and checks each head against the field table from
// BillHeadFields.
TBillContext Context(int edition, const char* bidKind, int judgeWay, bool fileSpec = false, int flag = 0) {
    // The fourth field is always 0. A nonzero flag picks the 표준시장단가 label and zero picks 실적공사비;
    // the second test shows that this label names the price-basis code column's head. fileSpec
    // chooses "7.9" over "7.7" and is also passed on as the last field.
    return {
        edition, bidKind, judgeWay, 0, flag, flag ? "표준시장단가" : "실적공사비", fileSpec ? "7.9" : "7.7",
        fileSpec};
}

using TWidths = std::vector<std::tuple<int, int, int>>;

// Keeps each record's first column, last column and width in the layout's own order, so the order
// in which the widths are set is part of every comparison.
TWidths WidthsOf(const TBillSheetLayout& layout) {
    TWidths out;
    for (const TBillColumnWidth& w : layout.Widths)
        out.emplace_back(w.Col1, w.Col2, w.Width);
    return out;
}

// The widths every priced sheet starts with, up to the memo: one quantity column or two.
TWidths Front(bool split) {
    // Columns 0-2 share one record, then columns 3 to 6 get one record each.
    TWidths w = {{0, 2, 2048}, {3, 3, 7168}, {4, 4, 5120}, {5, 5, 1536}, {6, 6, 3072}};
    // A split quantity gives column 7 its own 3072 record, and k shifts the later ranges by one.
    // For example, split gives prices 8-15 at 3584 and the memo at 16, while single gives 7-14 and
    // 15.
    if (split) w.emplace_back(7, 7, 3072);
    const int k = split ? 1 : 0;
    w.emplace_back(7 + k, 14 + k, 3584);
    w.emplace_back(15 + k, 15 + k, 6400);
    return w;
}
// w is taken by value, so extending a shared base such as SingleTax or Front(true) gives a new
// list and leaves the base unchanged.
TWidths Plus(TWidths w, const TWidths& more) {
    w.insert(w.end(), more.begin(), more.end());
    return w;
}

// The single-quantity sheet's memo ends at column 15 and four records follow for 16-19. The Ed1
// variant adds 20 and 21, so its last column is 21, matching the 22-column grid; the split lists
// end one column later, at 22, for 23 columns.
const TWidths SingleTax =
    Plus(Front(false), {{16, 16, 3584}, {17, 17, 4608}, {18, 18, 3584}, {19, 19, 4096}});
const TWidths SingleTaxEd1 = Plus(SingleTax, {{20, 20, 4096}, {21, 21, 6300}});
const TWidths SplitTax = Plus(Front(true), {{17, 17, 3584}, {18, 18, 2304}, {19, 19, 3584}, {20, 20, 4608}});
const TWidths SplitTaxEd1 = Plus(SplitTax, {{21, 21, 4608}, {22, 22, 6300}});
// The ed4 no-code sheet has 16 columns and a first record covering only 0-1, with prices 7-14 at
// 2560. It shares no records with Front.
const TWidths NoCode = {{0, 1, 2048}, {2, 2, 1536}, {3, 3, 5120},  {4, 4, 5120},
                        {5, 5, 1536}, {6, 6, 2560}, {7, 14, 2560}, {15, 15, 5120}};

// Each case pairs a job and context with the grid and sheet it must get; a null Sheet means
// BillSheetLayout returns no value, so only the grid is checked. For example, Coded at edition 1,
// kind 2 gets the split layout at judge-way 7, and at 8 only with the file spec, but the single
// one at 8 without it.
TEST(CodedBillLayout, EachJobChoosesGridAndSheetByItsJudgeWayRule) {
    struct TCase {
        TBillJob Job;
        int Edition;
        const char* BidKind;
        int JudgeWay;
        bool FileSpec;
        const char* Grid;
        int GridColumns;
        const char* Sheet; // nullptr: no sheet (the writer's grid error)
        TWidths Widths;
    };
    using J = TBillJob;
    // The CodedEd4 and GroupPermit rows spell out their widths inline because their tails differ
    // from the shared lists. For example, ed4 split ends with column 20 at 3584, where SplitTax
    // has 4608.
    const TCase cases[] = {
        {J::Coded, 1, "2", 7, false, "coded split", 23, "coded split", SplitTaxEd1},
        {J::Coded, 1, "1", 14, false, "coded split", 23, "coded split", SplitTaxEd1},
        {J::Coded, 1, "2", 8, true, "coded split", 23, "coded split", SplitTaxEd1},
        {J::Coded, 1, "2", 8, false, "coded single", 22, "coded single", SingleTaxEd1},
        {J::Coded, 1, "3", 5, false, "coded single", 22, "coded single", SingleTaxEd1},
        {J::Coded, 1, "0", 13, false, "coded single", 22, "coded single", SingleTaxEd1},
        {J::Coded, 6, "2", 6, false, "coded single", 22, "coded single", SingleTax},
        {J::Coded, 6, "2", 7, false, "coded split", 23, "coded split", SplitTax},
        {J::Coded, 1, "2", 3, false, "coded single", 22, nullptr, {}},
        {J::Coded, 1, "2", 1, false, "coded single", 22, nullptr, {}},
        {J::CodedEd6, 6, "2", 7, false, "ed6 split", 23, "ed6 split", SplitTaxEd1},
        {J::CodedEd6, 6, "2", 8, false, "ed6 split", 23, "ed6 split", SplitTaxEd1},
        {J::CodedEd6, 6, "1", 6, true, "ed6 single", 22, "ed6 single", SingleTaxEd1},
        {J::CodedEd6, 6, "1", 11, false, "ed6 single", 22, "ed6 single", SingleTaxEd1},
        {J::CodedEd6, 6, "1", 14, false, "ed6 single", 22, nullptr, {}},
        {J::CodedEd4, 4, "0", 6, false, "ed4 no-code", 16, "ed4 no-code", NoCode},
        {J::CodedEd4, 4, "A0", 7, false, "ed4 no-code", 16, "ed4 no-code", NoCode},
        {J::CodedEd4, 4, "2", 6, false, "ed4 split", 21, "ed4 split",
         Plus(Front(true), {{17, 17, 3584}, {18, 18, 2304}, {19, 19, 3584}, {20, 20, 3584}})},
        {J::CodedEd4, 4, "2", 13, false, "ed4 single", 19, "ed4 single",
         Plus(Front(true), {{17, 17, 3584}, {18, 18, 2304}})},
        {J::CodedEd4, 4, "1", 5, false, "ed4 single", 19, "ed4 single",
         Plus(Front(true), {{17, 17, 3584}, {18, 18, 2304}})},
        {J::CodedEd4, 4, "1", 7, false, "ed4 single", 19, nullptr, {}},
        {J::GroupPermit, 2, "0", 3, false, "permit A", 17, "permit A", Plus(Front(false), {{16, 16, 5400}})},
        {J::GroupPermit, 2, "A0", 4, false, "permit A", 17, "permit A", Plus(Front(false), {{16, 16, 5400}})},
        {J::GroupPermit, 5, "1", 4, false, "permit B", 21, "permit B",
         Plus(Front(true), {{17, 17, 3584}, {18, 18, 2304}, {19, 19, 3584}, {20, 20, 4608}})},
        {J::GroupPermit, 5, "1", 6, false, "permit C", 20, "permit C",
         Plus(Front(false), {{16, 16, 3584}, {17, 17, 2304}, {18, 18, 3584}, {19, 19, 4608}})},
    };
    for (const TCase& c : cases) {
        // The trace names the job's numeric value, the edition, kind and judge-way, plus "fsv"
        // when the file spec is set, so a failing row of the table can be found.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Job)) + " ed" + std::to_string(c.Edition) + " kind " +
                     c.BidKind + " jw" + std::to_string(c.JudgeWay) + (c.FileSpec ? " fsv" : ""));
        // The flag argument is left at 0 here, so every case uses the 실적공사비 label.
        const TBillContext context = Context(c.Edition, c.BidKind, c.JudgeWay, c.FileSpec);
        const TBillGridLayout grid = BillGridLayout(c.Job, context);
        EXPECT_EQ(grid.Name, c.Grid);
        EXPECT_EQ(grid.ColCount, c.GridColumns);
        const auto sheet = BillSheetLayout(c.Job, context);
        // An ASSERT failure returns from the test body, so a mismatch in sheet presence stops the
        // remaining cases as well as this one.
        ASSERT_EQ(sheet.has_value(), c.Sheet != nullptr);
        if (!sheet) continue;
        EXPECT_EQ(sheet->Name, c.Sheet);
        EXPECT_EQ(WidthsOf(*sheet), c.Widths);
        // One sheet column per grid column, in order, with the standard palette's heads format.
        ASSERT_EQ(static_cast<int>(sheet->Columns.size()), c.GridColumns);
        // Column i of the sheet must carry Col == i, which keeps the sheet in grid order with no
        // gaps or repeats.
        for (int i = 0; i < c.GridColumns; ++i)
            EXPECT_EQ(sheet->Columns[static_cast<std::size_t>(i)].Col, i);
        EXPECT_EQ(sheet->Palette, TBillPalette::Standard);
    }
}

// Uppercases byte by byte. The cast to unsigned char keeps negative char values, such as the bytes
// of Korean heads, from reaching toupper, where they are undefined; bytes outside ASCII are
// otherwise left as they are.
std::string Upper(std::string text) {
    for (char& ch : text)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// A sheet read by its heads finds the values they name, in every coded sheet and in job 1's:
// the import tells the split sheet from the single one by them, and a bidder prices by them.
TEST(CodedBillLayout, HeadsNameTheGridValuesBelowThem) {
    // Maps each head text to the grid value name it must carry; the match below ignores case.
    const std::map<std::string, std::string>& fieldOfHead = test::FieldOfBillHead();
    int sheets = 0;
    // The sweep runs 4 jobs × 3 editions × 2 kinds × 8 judge-ways × 2 flags = 384 contexts.
    // Contexts with no sheet are skipped and the rest are counted.
    for (TBillJob job : {TBillJob::Coded, TBillJob::CodedEd6, TBillJob::CodedEd4, TBillJob::GroupPermit})
        for (int edition : {1, 4, 6})
            for (const char* kind : {"0", "2"})
                for (int judgeWay : {1, 3, 5, 6, 7, 8, 13, 14})
                    for (int flag : {0, 1}) {
                        // The file spec is set only at judge-way 8, the value where the first test
                        // shows that it turns Coded's single layout into the split one.
                        const TBillContext context = Context(edition, kind, judgeWay, judgeWay == 8, flag);
                        const auto sheet = BillSheetLayout(job, context);
                        if (!sheet) continue;
                        ++sheets;
                        SCOPED_TRACE(sheet->Name + " ed" + std::to_string(edition) + " jw" +
                                     std::to_string(judgeWay));
                        const TBillGridLayout grid = BillGridLayout(job, context);
                        for (const TBillSheetColumn& c : sheet->Columns) {
                            // Asserted before at(), so a sheet column past the grid ends the test
                            // with a message instead of throwing.
                            ASSERT_LT(c.GridCol, grid.ColCount);
                            const TBillGridColumn& g = grid.Columns.at(static_cast<std::size_t>(c.GridCol));
                            EXPECT_EQ(g.Col, c.GridCol);
                            // Head is dereferenced without a check, so every column of these
                            // sheets must have a head.
                            const std::string head = *c.Head;
                            // Three heads are checked in their own way. The work-code column's
                            // value must be "_", a memo head (with either spacing) must use the
                            // memo fill, and ed4 single's 설계수량 must hold BD_Qty. Any other head
                            // must be in the field table (at() throws on an unknown one) with a
                            // value that matches ignoring case.
                            if (head == "공종코드")
                                EXPECT_EQ(g.Value, "_");
                            else if (head == "비고" || head == "비  고")
                                EXPECT_EQ(g.Fill, TGridFill::Memo);
                            else if (sheet->Name == "ed4 single" && head == "설계수량")
                                EXPECT_EQ(g.Value, "BD_Qty"); // job 133's one quantity, headed so
                            else
                                EXPECT_EQ(Upper(g.Value), Upper(fieldOfHead.at(head))) << head;
                            // Any other head containing 코드, apart from the work code and the
                            // original design code, is the price-basis code column, and its text
                            // must follow the flag.
                            if (head.find("코드") != std::string::npos && head != "공종코드" &&
                                head != "원설계코드") {
                                EXPECT_EQ(head, flag ? "표준시장단가코드" : "실적공사비코드");
                            }
                        }
                    }
    // More than 60 of the 384 contexts must give a sheet, so a layout function that returned
    // nothing for most inputs would fail here rather than pass unchecked.
    EXPECT_GT(sheets, 60);
}

} // namespace
} // namespace morvane::bills
