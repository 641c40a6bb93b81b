// The general text form of a double, as cells read back as text show it: at most 15
// significant digits, "." as the decimal separator, fixed-point while the integer part has
// at most 15 digits and the value is at least 0.00001 in magnitude, otherwise an exponent
// written as "1E20" or "1.5E-7" (capital E, no plus sign, no leading zeros).
#pragma once

#include <string>

namespace morvane::xls {

std::string FloatToText(double value);

} // namespace morvane::xls
