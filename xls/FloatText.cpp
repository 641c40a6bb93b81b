// Built on std::to_chars so that the result never depends on the locale.
#include "FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace morvane::xls {

// NaN, both infinities and both signed zeros are handled first, so the digit path below only sees
// finite non-zero magnitudes.
std::string FloatToText(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";

    // d.dddddddddddddde±XX: 15 significant digits, correctly rounded.
    char buffer[64];
    // Precision 14 in scientific form gives one digit before the point and 14 after, so 1234.5
    // yields "1.23450000000000e+03"; the sign is added later from the value.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view text(buffer, result.ptr - buffer);
    const size_t ePos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, ePos))
        if (c != '.') digits += c;
    // The exponent text keeps its sign and leading zero, so "e-07" parses as -7. Trailing zeros
    // are then dropped, leaving "12345" for 1234.5.
    const int exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    // Exponents from -5 to 14 are written fixed: 1234.5 gives "1234.5", 1500 pads "15" to "1500",
    // and 0.00001 gives "0.", four zeros, then "1".
    const bool fixed = exponent < 15 && exponent >= -5;
    if (fixed) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const size_t integerDigits = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= integerDigits) {
                out += digits;
                out.append(integerDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, integerDigits);
                out += '.';
                out += digits.substr(integerDigits);
            }
        }
        return out;
    }
    // Otherwise one digit, the rest after a point, then the exponent: 1e20 gives "1E20" and
    // 0.00000015 gives "1.5E-7".
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += 'E';
    if (exponent < 0) out += '-';
    out += std::to_string(std::abs(exponent));
    return out;
}

} // namespace morvane::xls
