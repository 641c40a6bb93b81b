// The bound of the numbers an import takes from a sheet (see NumberBound.h).
#include "jobs/bills/NumberBound.h"

#include <cmath>

namespace morvane::bills {

bool WithinImportBound(long double value) {
    return std::isfinite(value) && std::fabs(value) <= ImportNumberBound;
}

std::string CheckCellBound(const xls::TSheet& sheet, int col, int row, const char* label,
                           std::initializer_list<long double> computed) {
    bool within = WithinImportBound(sheet.ReadFloat(col, row));
    for (long double v : computed)
        within = within && WithinImportBound(v);
    if (within) return {};
    return std::to_string(row + 1) + label + sheet.ReadString(col, row) + ")는 허용 범위를 벗어난 값입니다.";
}

std::string CheckPricesBound(const xls::TSheet& sheet, int row, std::span<const TBoundedPrice> prices,
                             long double quantity) {
    long double priceSum = 0, amountSum = 0;
    const TBoundedPrice* largest = nullptr;
    for (const TBoundedPrice& p : prices) {
        const long double amount = quantity * p.Price;
        std::string e = CheckCellBound(sheet, p.Col, row, p.Label, {p.Price, amount});
        if (!e.empty()) return e;
        priceSum += p.Price;
        amountSum += amount;
        if (!largest || std::fabs(p.Price) > std::fabs(largest->Price)) largest = &p;
    }
    if (!largest) return {};
    return CheckCellBound(sheet, largest->Col, row, largest->Label, {priceSum, amountSum});
}

} // namespace morvane::bills
