// The bound of the numbers an import takes from a sheet (see NumberBound.h).
#include "jobs/bills/NumberBound.h"

#include "platform/NumberText.h"

#include <cmath>
#include <string_view>

namespace morvane::bills {

namespace {

// Tail of every refusal message here; each message starts with the 1-based row number (row + 1)
// and a label.
constexpr const char* Beyond = "허용 범위를 벗어난 값입니다.";

// Each amount quantity x price, then (withPriceSum) the prices' sum, then the amounts' sum.
std::string CheckRowAmounts(int row, std::span<const TBoundedPrice> prices, long double quantity,
                            bool withPriceSum) {
    long double priceSum = 0, amountSum = 0;
    for (const TBoundedPrice& p : prices) {
        const long double amount = quantity * p.Price;
        // The first amount beyond the bound returns at once, so later prices and both sums go
        // unchecked and a row gets one message at most.
        std::string e = CheckAmountBound(row, p.Label, amount);
        if (!e.empty()) return e;
        priceSum += p.Price;
        amountSum += amount;
    }
    // Example: prices 6e14 and 5e14 each pass, but their sum 1.1e15 exceeds the bound and is
    // refused as 합계단가.
    if (withPriceSum && !WithinImportBound(priceSum))
        return std::to_string(row + 1) + "번째 줄의 합계단가(" + FloatToStr(priceSum) + ")는 " + Beyond;
    // With no prices the amount sum stays 0 and passes.
    return CheckAmountBound(row, "번째 줄의 합계(", amountSum);
}

} // namespace

bool WithinImportBound(long double value) {
    return std::isfinite(value) && std::fabs(value) <= ImportNumberBound;
}

std::string CheckCellBound(const xls::TSheet& sheet, int col, int row, const char* label,
                           std::initializer_list<long double> computed) {
    // With computed empty only the cell's own number is checked.
    bool within = WithinImportBound(sheet.ReadFloat(col, row));
    for (long double v : computed)
        within = within && WithinImportBound(v);
    if (within) return {};
    // The message quotes the cell's text, not the number read from it.
    return std::to_string(row + 1) + label + sheet.ReadString(col, row) + ")는 " + Beyond;
}

std::string CheckAmountBound(int row, const char* label, long double amount) {
    if (WithinImportBound(amount)) return {};
    std::string_view name = label;
    // Only one trailing '(' is dropped, so the word 금액 follows the name; a label without one
    // stands as it is.
    if (name.ends_with('(')) name.remove_suffix(1);
    return std::to_string(row + 1) + std::string(name) + " 금액(" + FloatToStr(amount) + ")은 " + Beyond;
}

std::string CheckPricesBound(const xls::TSheet& sheet, int row, std::span<const TBoundedPrice> prices,
                             long double quantity) {
    for (const TBoundedPrice& p : prices) {
        std::string e = CheckCellBound(sheet, p.Col, row, p.Label, {p.Price});
        if (!e.empty()) return e;
    }
    if (prices.empty()) return {};
    // Reached only when every cell and its taken price passed, so an amount refusal names the
    // product, not a cell.
    return CheckRowAmounts(row, prices, quantity, true);
}

std::string CheckAmountsBound(int row, std::span<const TBoundedPrice> prices, long double quantity) {
    return CheckRowAmounts(row, prices, quantity, false);
}

} // namespace morvane::bills
