#include "data/CutProduct.h"

std::string CutProduct(const std::string& value) {
    // printf's %.15g rounds to 15 significant digits (never more than the double holds
    // exactly), the REAL cast reads it back whatever its form, and the INTEGER cast truncates.
    // printf would write NULL as 0, so NULL is passed through first.
    const std::string v = "(" + value + ")";
    return "(CASE WHEN " + v + " IS NULL THEN NULL ELSE CAST(CAST(printf('%.15g', " + v +
           ") AS REAL) AS INTEGER) END)";
}

std::string CutProduct(const std::string& left, const std::string& right) {
    return CutProduct("(" + left + ") * (" + right + ")");
}

std::string Substr16(const std::string& value) {
    const std::string v = "(" + value + ")";
    const std::string text = "CAST(" + v + " AS TEXT)";
    return "(CASE WHEN " + v + " IS NULL THEN NULL WHEN INSTR(" + text +
           ", 'e') > 0 THEN CAST(printf('%.15g', " + v + ") AS REAL) ELSE CAST(SUBSTR(" + text +
           ", 1, 16) AS REAL) END)";
}
