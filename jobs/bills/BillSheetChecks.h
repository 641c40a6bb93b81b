// The pieces every bill validator is made of: the course of a validation (the table check, the
// rows in order, the first failure ends it, an error raised on the way becomes the E-SL02 text),
// the text-in-number test of a sheet cell, the identity comparisons of a sheet row with its stored
// row, the quantity-change check and the quantity-head check, each with its message.
//
// Messages name a row by the number a spreadsheet shows for it: n = table row index + 1.
#pragma once

#include "jobs/bills/BillLayout.h"
#include "jobs/bills/BillPriceRules.h"
#include "platform/ColumnGrid.h"
#include "xls/XLSBook.h"

#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <string>

class Tfrm_Progress;

namespace morvane::bills {

// The failure boxes of the import road and the validators' texts.
inline constexpr const char* BillTableErrorText = "입찰내역을 나타내는 그리드에 문제가 있습니다.";
inline constexpr const char* BillCheckErrorText =
    "내역 데이타를 데이타베이스로 저장중 문제가 발생하였습니다.(E-SL02)\r오류내용 : ";

// The writing of the checked rows by the validation itself, while it still checks the later
// ones (the import road's write step, handed to a validator that takes it). RunBillValidation
// calls Start once, then Write for every row in order, each after the row has passed and its
// hand-over is in the table, on the thread it was called on; Start and Write raise what the
// database raises. Whatever Write has written counts only once every row has passed: the road
// rolls it back otherwise.
struct TWriteBehind {
    std::function<void()> Start;
    std::function<void(int row)> Write;
    // Set by RunBillValidation: whether Start ran (the rows of a refused or failed validation
    // are rolled back then), what Start or Write raised (no row is written after it), and whether
    // every row was written.
    bool Started = false;
    std::exception_ptr Failed;
    bool AllWritten = false;
};

// The verdict on one row of a check that may run on several threads (TBillValidation::RowApart):
// the failure's text, or none and the cells the row hands over to its own table row (at most
// four: a quantity and three prices), which the validation writes there.
struct TBillRowVerdict {
    struct TCell {
        int Col = 0;
        std::string Text;
    };
    std::string Error;
    std::array<TCell, 4> Cells;
    int CellCount = 0;

    // Raises std::length_error beyond four cells.
    void HandOver(int col, std::string text);
};

// One validation: the table's declared width, what is checked before the rows (the sheet's
// heads), and the steps of one row, which return the first failure's text or hand the row's
// values over to the table and return an empty text.
struct TBillValidation {
    int DeclaredWidth = 0;
    std::function<std::string()> Before{};
    std::function<std::string(int row)> Row{};
    // In place of Row, a row's check that may run for several rows at once on several threads:
    // given the table read-only, it reads the sheet and the table, writes nothing and returns
    // the row's verdict. The validation's own thread alone writes what a row that passed hands
    // over into the table, in row order, and then writes the row behind (Behind). From a few
    // thousand rows on, with a second processor, the later rows are checked on a second thread;
    // the outcome is that of the rows in order.
    std::function<TBillRowVerdict(const TColumnGrid& table, int row)> RowApart{};
    // The table text of step 1; another family's imports name their own document.
    const char* TableError = BillTableErrorText;
    // The start of the step-3 text, before the error's message.
    const char* CheckError = BillCheckErrorText;
    // Above 0: the widest table the validator takes (DeclaredWidth the narrowest).
    int MaxWidth = 0;
    // With RowApart: the rows are written while the later ones are checked (see TWriteBehind).
    // The first quarter of the rows is checked on this thread and the rest beside it; once the
    // first quarter has passed, this thread writes every row as soon as it has passed. Without
    // a second thread, or below the rows worth one, nothing is written (AllWritten stays false).
    TWriteBehind* Behind = nullptr;
};

// The course of every bill validator:
//  1. table row 1 empty (its texts joined, then trimmed) or another declared width (outside
//     DeclaredWidth .. MaxWidth when MaxWidth is set): the table text
//     and result code 1; the comparison still runs (a later failure replaces the text);
//  2. Before, then Row (or RowApart) for every table row 1 .. last in order, one gauge step per
//     row passed; the first failure sets the error text and ends the validation (with RowApart
//     the second half of the rows may be checked beside the first, and its gauge steps come when
//     the first half has passed: the text, the result and the gauge's end are those of the rows
//     in order);
//  3. an error raised on the way: the E-SL02 text with the error's message, and result code 1.
// With Behind, the rows are written on the way (see TBillValidation::Behind); the text, the
// result and the gauge are those of the validation alone.
void RunBillValidation(TColumnGrid& table, Tfrm_Progress& progress, std::string& errorText, int& resultCode,
                       const TBillValidation& validation);

// The text-in-number test: the cell holds text where a number belongs (its text is neither empty
// nor "0", and it has no number), or a number that is not finite (NaN, ±infinity), which is
// refused the same way. Finite number cells, empty cells and a text "0" pass.
bool HoldsTextForNumber(const xls::TSheet& sheet, int col, int row);

// n + label + the cell's text + ")는 문자가 허용되지 않습니다." for a price cell that fails the test;
// labels such as "번째 줄의 재료비(".
std::string CheckPriceCell(const xls::TSheet& sheet, int col, int row, const char* label);

// The quantity change of a row (column col): text in the cell, or a change that would make the
// design quantity (StrToFloatDef0 of its text) negative.
std::string CheckQuantityChange(const xls::TSheet& sheet, int col, int row, long double change,
                                const std::string& designQty);

// 순번 (or the label the sheet gives the code, "코드번호"): the sheet's text and the table's row
// code compared as numbers (StrToFloatDef0).
std::string CheckRowCode(int row, const std::string& sheetText, const std::string& tableText,
                         const char* label = "순번");
// 번호: compared as trimmed texts; the message shows both untrimmed.
std::string CheckItemNumber(int row, const std::string& sheetText, const std::string& tableText);
// 공종명, 규격, 단위 (what): compared and shown trimmed.
std::string CheckSameText(int row, const char* what, const std::string& sheetText,
                          const std::string& tableText);

// 공종명 in column nameCol, and for item rows 규격 and 단위 in the two columns after it, against
// the table's name, size and unit.
std::string CheckNameSizeUnit(const xls::TSheet& sheet, int row, int nameCol, const TColumnGrid& table,
                              bool itemRow);

// The three unit prices of sheet row `row` from column firstCol on, cut toward zero to `decimals`,
// with the table's stored prices, negative-price flags and survey prices of the row.
TRowPrices ReadRowPrices(const xls::TSheet& sheet, int row, int firstCol, int decimals,
                         const TColumnGrid& table);
// The hand-over: the validated quantity and prices into table columns 4-7 as decimal texts.
void HandOverRow(TColumnGrid& table, int row, long double quantity, const TRowPrices& prices);

// Before the rows: sheet 0 of the workbook into `sheet`, and the quantity heads of the layout the
// export writes for the bid (CheckQuantityHeads); a bid the export writes no sheet for has no
// workbook to read (the table text).
std::string CheckBillSheet(const xls::TXLSBook& book, const std::optional<TBillSheetLayout>& layout,
                           const xls::TSheet*& sheet);

// The three price cells from firstCol on (material, labour, expense) with the text-in-number test.
// `joined`: the layout of material and expense priced together, whose material cell is neither
// read nor stored: labour, then the expense cell labelled "(재료비+경비)".
std::string CheckPriceCells(const xls::TSheet& sheet, int firstCol, int row, bool joined = false);

// The quantity change cell (column col) and the change taken from it within the bound of what an
// import stores (NumberBound.h); a cell holding text is left to the text-in-number test
// (CheckQuantityChange).
std::string CheckQuantityChangeBound(const xls::TSheet& sheet, int col, int row, long double change);

// What a row of a bill sheet takes from its cells, checked (CheckTakenCells) in this order:
struct TTakenCells {
    bool Prices = false; // the price cells: text, then (after the change) the bound
    bool Change = false; // the quantity change: the bound, text, the design quantity kept at 0 or above
    bool Joined = false; // material and expense priced together (CheckPriceCells)
    // With Change: how many of the row's prices, from material on, stay as stored while the change
    // is stored (TRowWrite::PricesKeptWithChange): all three on a row whose prices the import
    // leaves (a row with a price-basis code in edition 3), the material price where material and
    // expense are priced together. The prices the row ends with, kept and taken, make their
    // amounts with the changed quantity within the bound, and so does their sum.
    int KeptPrices = 0;
    // With Prices: the cells are checked but not stored (the row keeps its stored prices): the
    // cells and their sum are held within the bound, amounts the row never has are not.
    bool CellsOnly = false;
};
// The price cells from priceCol on and the quantity change in changeCol (`change` as read) as
// `taken` says; then the prices within the bound with the amounts they make with the row's
// quantity and the row's sums, and last the amounts of the prices the row ends with where it
// keeps some of its stored ones. The quantity is the largest in magnitude of the stored one of
// table row `row` (read before the hand-over replaces it) and, where the change is taken, the
// design quantity plus the change and the change itself; the kept prices meet only the changed
// quantity, their amounts with the stored one being the database's own.
std::string CheckTakenCells(const xls::TSheet& sheet, int row, int priceCol, int changeCol,
                            long double change, const TRowPrices& prices, const TColumnGrid& table,
                            TTakenCells taken);

// The identity of a row of the sheets with the code columns in front: 순번 in column 1, 번호 in
// column 2 against the table's ED_NUM, then 공종명 in column 3 and, for item rows, 규격 and 단위.
std::string CheckCodedRowIdentity(const xls::TSheet& sheet, int row, const TColumnGrid& table, bool itemRow);

// The heads of the layout's quantity columns (수량, or 설계수량 and 증감수량 or 적용수량) in row 0 of the
// sheet: a workbook of another layout would put a full quantity where a change belongs, or prices
// one column off.
std::string CheckQuantityHeads(const xls::TSheet& sheet, const TBillSheetLayout& layout);

} // namespace morvane::bills
