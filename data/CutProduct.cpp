#include "data/CutProduct.h"

std::string CutProduct(const std::string& value) {
    // printf's %.15g rounds to 15 significant digits (never more than the double holds
    // exactly), the REAL cast reads it back whatever its form, and the INTEGER cast truncates.
    // printf would write NULL as 0, so NULL is passed through first.
    //
    // That text round trip is slow, and for nearly every amount it changes nothing: a number
    // up to 1E11 whose fraction is below 0.99 is at least 0.01 from the next whole number,
    // twenty times the most that rounding to 15 digits can add there (half a unit of the 15th
    // digit, 0.0005 at 1E11), so its integer part is the answer. A text value fails the range
    // test (SQLite orders text after every number) and takes the long way with the rest.
    const std::string v = "(" + value + ")";
    return "(CASE WHEN " + v + " BETWEEN -1e11 AND 1e11 AND abs(" + v + " - CAST(" + v +
           " AS INTEGER)) < 0.99 THEN CAST(" + v + " AS INTEGER) WHEN " + v +
           " IS NULL THEN NULL ELSE CAST(CAST(printf('%.15g', " + v + ") AS REAL) AS INTEGER) END)";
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
