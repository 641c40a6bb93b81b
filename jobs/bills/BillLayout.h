// Bill layouts: which bill grid a bill job fills from its query and which sheet its workbook
// gets, as tables. A grid layout says what each grid column holds; a sheet layout says, column
// by column, the head, where the cell comes from, its cell format and the column widths.
//
// BillSheetLayout is the one place that decides a bill's sheet from the job and the bid header
// (bid kind, judge way, edition): the export that writes a workbook and the import that reads it
// back both ask it, so the two always agree on the positions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TGlobal;

namespace morvane::xls {
class TXLSBook;
}

namespace morvane::bills {

// The bill jobs whose layouts are decided here, by the number of the export job. The imports
// ask for the layout of the export they read (job 2 reads job 1's, 50 reads 51's, 89 reads 90's,
// 96 reads 95's).
enum class TBillJob {
    GroupPermit = 1,      // bid bill with the code columns, the review group and the price-basis code
    BidAdequacy = 51,     // bid bill for the bid amount adequacy review
    PartnerAdequacy = 90, // partner-contract work-type bill
    Compact = 95,         // compact bill
    Coded = 113,          // coded bill of editions 1 and 6, read back by job 114
    CodedEd6 = 132,       // coded bill of edition 6
    CodedEd4 = 133,       // coded bill of edition 4
    Grouped = 160,        // compact bill with group subtotals
    // The partner bills (PartnerBillLayouts.h), read back by jobs 137, 140 and 159.
    Partner = 136,             // partner-contract bill with the review group (심사공종)
    PartnerWithIndustry = 139, // partner-contract bill with the buy tax, insured quantity and industry
    PartnerBid = 158,          // one contractor's share of the bid bill, without code columns
};

// The export whose workbook an import reads: job 2 job 1's, 89 job 90's, 96 job 95's, 114 job
// 113's, 137 job 136's, 140 job 139's, 159 job 158's, and job 50 (and any other) job 51's.
TBillJob ExportJobReadBy(int importJob);

// What of the bid header decides a layout.
struct TBillContext {
    int EditionNo = 0;
    std::string BidKind;
    int JudgeWay = 0;
    int JudgeWayType = 0;
    int PriceBasisFlag = 0;      // 1: the standard market unit price applies
    std::string PriceBasisLabel; // "표준시장단가" or "실적공사비"
    std::string FileSpecVer;     // the bid's file-spec version ("7.7" when it has none)
    bool HasFileSpecVer = false;
};
TBillContext BillContextOf(const TGlobal& global);
// The head of the price-basis code column: the basis the bid's prices follow.
inline std::string PriceBasisCodeHead(const TBillContext& context) {
    return context.PriceBasisFlag == 1 ? "표준시장단가코드" : "실적공사비코드";
}

// ---- the bill grid: row 0 the heads, row r the result row r ----

enum class TGridFill : std::uint8_t {
    Fixed,   // the text Value
    Field,   // the result column named Value, as the query gives it
    Number,  // the same for a column of numbers (or NULL), read on the numbers' fast path
    Trimmed, // the result column, blanks and control characters at both ends removed
    Price,   // a number column on item rows ("S"), "0" on every other row
    Decimal, // the result column's number as a decimal text without exponent (quantity change)
    Memo,    // the memo cell: BD_Memo1 and BD_Memo2 joined by ", " when both are there
    Empty,   // nothing written: the cell reads ""
};

struct TBillGridColumn {
    int Col = 0;
    std::string Head;
    TGridFill Fill = TGridFill::Empty;
    std::string Value;
};

struct TBillGridLayout {
    std::string Name;
    int ColCount = 0;
    // Columns below ColCount; a stored-rows table of an import may keep more of its own after them
    // (rowids, validated values), which RowText and the width check never see.
    std::vector<TBillGridColumn> Columns;
};

// ---- the sheet ----

enum class TSheetCell : std::uint8_t {
    Text,    // the grid cell's text
    Number,  // the grid cell's text as a number (blank or no number: 0)
    Zero,    // the number 0 (a column the variant leaves out but keeps in place)
    Mark,    // the bidder's registration mark
    Tag,     // the origin tag
    Blank,   // an empty text
    Label,   // the label of a subtotal or total row
    Sum,     // the running sum of the grid column, on subtotal and total rows
    Amount,  // the grid cell's text as FormatAmountText writes it, a text cell (the direct exports)
    Lines,   // the grid cell's text with its line breaks as CR LF (Tfrm_Excel::CrToCrLf), a text cell
    LfLines, // the grid cell's text with its line breaks as LF (Tfrm_Excel::CrToLf), a text cell
    Nothing, // the head alone: the rows leave the column empty for the bidder to fill
};

struct TBillSheetColumn {
    int Col = 0;                     // sheet column
    std::optional<std::string> Head; // row 0; none: the head row leaves the column alone
    TSheetCell Cell = TSheetCell::Text;
    int GridCol = -1; // Text, Number and Sum: the grid column read
    int Format = 0;   // the cells' format in the sheet's palette
};

struct TBillColumnWidth {
    int Col1 = 0, Col2 = 0;
    int Width = 0; // 1/256 of a character; 0 hides the columns
};

enum class TBillPalette : std::uint8_t {
    Standard,
    Marked,
    Grouped,
    Template,
    PermitQty,
    PartnerBid,
    Revisable,
    IndustrySubcontract,
};

// The palette of another family's sheet, appended in place of a bill palette.
using TOwnPalette = void (*)(morvane::xls::TXLSBook& book);

struct TBillSheetLayout {
    std::string Name; // "A", "B", "C", "D", "A'", "D'", "compact", "grouped"
    TBillPalette Palette = TBillPalette::Standard;
    std::vector<TBillColumnWidth> Widths;   // column formats, added in this order
    std::vector<TBillSheetColumn> Columns;  // the head row and every bill row
    std::vector<TBillSheetColumn> TotalRow; // the subtotal and total rows of the grouped sheet
    int HeadFormat = 1;
    int HeadHeight = 340; // twips; 0: the head row keeps its default height
    int NoticeFormat = 0; // the origin notice row's format; 0: no notice row
    // The writer's grid error for this sheet; empty: the bill's.
    std::string GridError;
    // A palette of a job's own (another family's), in place of Palette.
    TOwnPalette OwnPalette = nullptr;
};

// The judge ways the compact and grouped bills serve: 5, 6, 7, 8, 9, 11 and 13.
bool ServesCompactBill(int judgeWay);

// The grid a job fills for the bid. Jobs 51, 90 and 1 choose by bid kind, then judge way, and
// jobs 51 and 90 size it by edition; jobs 95 and 160 fill the 21-column compact grid; the coded
// jobs 113, 132 and 133 are in CodedBillLayouts.h.
TBillGridLayout BillGridLayout(TBillJob job, const TBillContext& context);

// The sheet a job writes for the bid, none when the bid gets no sheet (the grid error).
std::optional<TBillSheetLayout> BillSheetLayout(TBillJob job, const TBillContext& context);

// The adequacy sheets of jobs 51 and 90, chosen as their writer chooses: by the grid's column
// count first (16: A, 18: B; job 90's 17 and 19: A'), then by judge way (1, 2: C; 3, 4: D;
// job 90 under 6, 7: D').
std::optional<TBillSheetLayout> AdequacySheetLayout(TBillJob job, int gridColumns,
                                                    const TBillContext& context);

// Job 1's sheets, by its grid's column count: 17 (bid kinds "0" and "A0": one quantity, the
// initial design code after the memo), 20 (one quantity, the codes after the memo) and 21 (judge
// ways 3 and 4: design quantity and quantity change); none for any other count.
std::optional<TBillSheetLayout> GroupPermitSheetLayout(int gridColumns, const TBillContext& context);

// The compact sheet (job 95) and the grouped sheet (job 160); none outside the served judge ways.
std::optional<TBillSheetLayout> CompactSheetLayout(const TBillContext& context);
std::optional<TBillSheetLayout> GroupedSheetLayout(const TBillContext& context);

// Columns 0-15 of the priced sheets with their widths up to the memo column's: the code columns,
// name, size and unit, one quantity column (수량) or the split quantity (설계수량, 증감수량), the
// unit prices and the amounts, grid column c in sheet column c; the memo and what follows it are
// the caller's.
TBillSheetLayout PricedSheetFront(const std::string& name, bool split);

// The sheet column under a head, -1 when the layout has none.
int SheetColumnOf(const TBillSheetLayout& layout, const std::string& head);
// Whether the sheet carries the design quantity and the quantity change side by side (the split
// quantity): its quantity column is 증감수량; otherwise a single quantity column 수량 holds the
// full quantity, which is never a quantity change.
bool HasSplitQuantity(const TBillSheetLayout& layout);

} // namespace morvane::bills
