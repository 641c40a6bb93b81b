// The bound of every number an import stores or computes from a sheet cell. Amounts are whole
// won, exact in a double below 2^53; a value of at most 10^15 in magnitude keeps a bill's sums of
// them finite and exact, and nothing a bid holds comes near it. A cell beyond the bound (or an
// amount the job computes from it) refuses the row before anything is written, instead of
// reaching a table as infinity or ending in the wrapper's refusal of a value it cannot store.
#pragma once

#include "xls/XLSBook.h"

#include <initializer_list>
#include <span>
#include <string>

namespace morvane::bills {

inline constexpr long double ImportNumberBound = 1e15L;

// Finite and at most ImportNumberBound in magnitude.
bool WithinImportBound(long double value);

// n + label + the cell's text + ")는 허용 범위를 벗어난 값입니다." when the cell's number, or any of
// `computed` (what the job takes from the cell itself, such as the number cut to its decimals),
// is beyond the bound; "" otherwise. Labels as the job's other messages give them, such as
// "번째 줄의 하도급단가(".
std::string CheckCellBound(const xls::TSheet& sheet, int col, int row, const char* label,
                           std::initializer_list<long double> computed = {});

// An amount the job computes from cells within the bound (a price times the row's quantity, a
// row's sum): n + the label without its "(" + " 금액(" + the amount (FloatToStr) +
// ")은 허용 범위를 벗어난 값입니다." when it is beyond the bound; "" otherwise. The cells are not to
// blame: the message names what they make together.
std::string CheckAmountBound(int row, const char* label, long double amount);

// One price cell of a row with the price the job takes from it.
struct TBoundedPrice {
    int Col;
    const char* Label;
    long double Price;
};

// A row's price cells and what a job computes from them and the row's quantity: first each cell
// (its number and its price, quoted by the cell), then each amount quantity x price (named as the
// price's amount), the prices' sum ("합계단가") and the amounts' sum ("합계 금액").
std::string CheckPricesBound(const xls::TSheet& sheet, int row, std::span<const TBoundedPrice> prices,
                             long double quantity);

// The amounts of a row's prices with a quantity the job takes, where some or all of the prices
// are not the sheet's (stored prices the row keeps): each amount quantity x price, then their
// sum, named as in CheckPricesBound. Neither the prices nor their sum are refused here: the stored
// ones are not the job's to refuse and the sheet's have had CheckPricesBound; no cell (Col) is
// read.
std::string CheckAmountsBound(int row, std::span<const TBoundedPrice> prices, long double quantity);

} // namespace morvane::bills
