/*
 * Converts between long double and text without the locale. DecimalDigits rounds through to_chars
 * in scientific form and splits the result into a digit string and an exponent, which FloatToStr
 * lays out in fixed or E form. TryTextToFloat checks the grammar while rebuilding the text. It
 * answers a short plain decimal with one exact division and hands any other text to from_chars.
 * The integer parser and both throwing wrappers are thin layers over these.
 */
#include "platform/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

void DecimalDigits(long double value, int significant, std::string& digits, int& exponent) {
    char buf[80];
    // A value a double holds exactly (every cell value) is written through the double
    // conversion: the same correctly rounded digits, at a fraction of the cost.
    const long double magnitude = std::fabs(value);
    const auto narrow = static_cast<double>(magnitude);
    const auto res =
        static_cast<long double>(narrow) == magnitude
            ? std::to_chars(buf, buf + sizeof buf, narrow, std::chars_format::scientific, significant - 1)
            : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
    // For example, 1234.5 with 3 significant digits is written "1.23e+03", giving the digits "123"
    // and the exponent 3.
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = sci.find('e');
    digits.clear();
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    std::string_view exp = sci.substr(e + 1);
    // The scientific exponent always carries a sign, so one character is dropped either way;
    // from_chars would not take a leading '+'.
    const bool negative = exp.front() == '-';
    exp.remove_prefix(1);
    exponent = 0;
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    if (negative) exponent = -exponent;
}

std::string FloatToStr(long double value, int precision) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // DecimalDigits needs a nonzero value; -0 compares equal to 0 and also gives "0".
    if (value == 0) return "0";

    std::string out;
    if (value < 0) out += '-';
    std::string digits;
    int exponent = 0;
    DecimalDigits(value, precision, digits, exponent);
    // 2.50 becomes "25" and prints as 2.5; at least one digit is always left.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // The fixed form covers exponents from -5 to precision-1. For example, 123.45 gives the digits
    // "12345" and the exponent 2, so intLen is 3 and the output is "123.45". 0.00012 gives "12"
    // and -4, so the output is "0." plus 3 zeros plus "12".
    if (exponent < precision && exponent >= -5) {
        if (exponent >= 0) {
            const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
            // Too few digits are padded: 1.5e10 gives "15" and exponent 10, so 9 zeros follow.
            if (digits.size() <= intLen) {
                out += digits;
                out.append(intLen - digits.size(), '0');
            } else {
                out += digits.substr(0, intLen);
                out += '.';
                out += digits.substr(intLen);
            }
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    // For example, 1.5e-7 gives "15" and -7, written as "1.5E-7".
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
    return out;
}

namespace {

// 10^0 .. 10^27, each exact in an extended value (5^27 < 2^64).
constexpr int ExactPowersOfTen = 28;
constexpr auto PowersOfTen = [] {
    std::array<long double, ExactPowersOfTen> p{};
    p[0] = 1;
    for (int i = 1; i < ExactPowersOfTen; ++i)
        p[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i - 1)] * 10;
    return p;
}();

} // namespace

bool TryTextToFloat(std::string_view text, long double& value) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Only spaces count as blanks; a tab makes the text fail.
    while (i < n && text[i] == ' ')
        ++i;
    std::string norm;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        // norm is the text from_chars will read, and that takes no '+' and no blanks, so a '+' is
        // dropped.
        if (negative) norm += '-';
        ++i;
    }
    // The digits are also gathered as a whole number while they fit (19 significant digits).
    std::uint64_t mantissa = 0;
    int significant = 0;
    auto digit = [&](char c) {
        norm += c;
        // Leading zeros are not counted: "0.05" counts one significant digit, and its mantissa is
        // 5. Digits past the 19th are not added, and the exact path is then skipped.
        if (mantissa != 0 || c != '0') ++significant;
        if (significant <= 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    };
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9')
        digit(text[i++]), ++intDigits;
    if (i < n && text[i] == '.') {
        norm += text[i++];
        while (i < n && text[i] >= '0' && text[i] <= '9')
            digit(text[i++]), ++fracDigits;
    }
    // A lone sign or "." fails, while "5." and ".5" pass.
    if (intDigits + fracDigits == 0) return false;
    bool hasExponent = false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        hasExponent = true;
        norm += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            if (text[i] == '-') norm += '-';
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            norm += text[i++], ++expDigits;
        // "1e" and "1e+" fail.
        if (expDigits == 0) return false;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n) return false;
    // A plain decimal whose digits make an exact whole number, over an exact power of ten: one
    // correctly rounded division gives the value the full conversion would.
    if (!hasExponent && significant <= 19 && fracDigits < static_cast<std::size_t>(ExactPowersOfTen)) {
        // "12.345" gives mantissa 12345 and fracDigits 3, so 12345 / 1000 is one rounding.
        const long double v = static_cast<long double>(mantissa) / PowersOfTen[fracDigits];
        value = negative ? -v : v;
        return true;
    }
    long double v = 0;
    // This path takes exponents, more than 19 significant digits and 28 or more fraction digits;
    // an out-of-range value sets ec and fails.
    const auto res = std::from_chars(norm.data(), norm.data() + norm.size(), v);
    if (res.ec != std::errc() || res.ptr != norm.data() + norm.size()) return false;
    value = v;
    return true;
}

bool TryStrToInt(std::string_view text, int& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // An empty text, only blanks or a lone sign fails here.
    if (i == text.size()) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
        // Stopping just past INT_MAX keeps v far from long long overflow while still letting
        // "-2147483648" through; "+2147483648" is refused below.
        if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(std::string_view text) {
    int v;
    if (!TryStrToInt(text, v))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

long double StrToFloat(std::string_view text) {
    long double v;
    if (!TryTextToFloat(text, v))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return v;
}
