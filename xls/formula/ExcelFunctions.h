// The table of built-in functions that formula tokens call by number (0 to 367): each
// function's name and its argument counts as the file format publishes them. The encoder
// looks names up here and writes a fixed call (ptgFunc) when the minimum and maximum are
// equal, a variable one (ptgFuncVar) otherwise; the decoder takes a fixed call's argument
// count from here. Numbers that name no function carry their own number as the name.
#pragma once

#include <cstdint>
#include <string_view>

namespace morvane::xls {

struct TExcelFunction {
    std::string_view Name; // upper case
    uint8_t MinArgs;
    uint8_t MaxArgs; // 30 at most: no call in these files takes more
    bool Fixed() const { return MinArgs == MaxArgs; }
};

inline constexpr int ExcelFunctionCount = 368;
// The number of the user-defined function call: its first argument names the function.
inline constexpr int UserFunctionNumber = 255;

// The function of a number 0..367.
const TExcelFunction& ExcelFunction(int number);
// The number of an upper-case function name; -1 when the table has none.
int FindExcelFunction(std::string_view upperName);

} // namespace morvane::xls
