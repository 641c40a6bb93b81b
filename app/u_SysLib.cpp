#include "app/u_SysLib.h"

#include "platform/Cp949.h"
#include "platform/NumberText.h"

#include <cmath>
#include <ctime>

namespace {

std::string WithoutCommas(const std::string& text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ',') s += c;
    return s;
}

std::string GroupThousands(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace

long double StrToFloatDef0(const std::string& text) {
    // Thousands separators are dropped (a copy only when there are some); a blank text has no
    // digits and gives 0.
    std::string stripped;
    std::string_view number = text;
    if (text.find(',') != std::string::npos) number = stripped = WithoutCommas(text);
    long double v;
    return TryTextToFloat(number, v) ? v : 0;
}

long double StrToFloatNoCommas(const std::string& text) {
    long double v;
    return TryTextToFloat(WithoutCommas(text), v) ? v : 0;
}

std::string FormatFloatPicture(long double value, int maxDecimals) {
    if (!std::isfinite(value)) return FloatToStr(value);
    if (value == 0) return "0";
    // The value's decimal digits as an 18-digit extended value writes them: rounding works on
    // these, not on the binary fraction, so 1.0000005 shows as 1.000001.
    std::string digits;
    int exponent = 0;
    DecimalDigits(value, 18, digits, exponent);
    if (exponent >= 18) return FloatToStr(value);

    // Keep the digits up to the last decimal shown; round half away from zero.
    const int keep = exponent + 1 + maxDecimals; // digits kept, counted from the first one
    std::string kept;
    if (keep >= 0) {
        kept =
            digits.substr(0, static_cast<std::size_t>(std::min<int>(keep, static_cast<int>(digits.size()))));
        kept.append(static_cast<std::size_t>(keep) - kept.size(), '0');
        const bool roundUp =
            static_cast<std::size_t>(keep) < digits.size() && digits[static_cast<std::size_t>(keep)] >= '5';
        if (roundUp) {
            int i = static_cast<int>(kept.size()) - 1;
            while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
                kept[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0)
                ++kept[static_cast<std::size_t>(i)];
            else {
                kept.insert(kept.begin(), '1');
                ++exponent;
            }
        }
    }
    // kept now holds the digits from 10^exponent down to 10^-maxDecimals.
    std::string intPart, fracPart;
    const int intLen = exponent + 1;
    if (intLen > 0) {
        intPart = kept.substr(0, static_cast<std::size_t>(intLen));
        fracPart = kept.substr(static_cast<std::size_t>(intLen));
    } else {
        fracPart = std::string(static_cast<std::size_t>(-intLen), '0') + kept;
        fracPart = fracPart.substr(0, static_cast<std::size_t>(maxDecimals));
    }
    const auto firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);
    while (!fracPart.empty() && fracPart.back() == '0')
        fracPart.pop_back();

    std::string out;
    if (value < 0 && !(intPart == "0" && fracPart.empty())) out += '-';
    out += GroupThousands(intPart);
    if (!fracPart.empty()) out += "." + fracPart;
    return out;
}

std::string FormatAmountText(const std::string& text) {
    const std::string s = WithoutCommas(text);
    long double v;
    if (!TryTextToFloat(s, v)) return {};
    return FormatFloatPicture(v, s.find('.') == std::string::npos ? 0 : 6);
}

namespace {

// The value as a four-decimal fixed-point amount (halves to even), written in general form;
// false outside the fixed-point range.
bool FixedPointText(long double value, std::string& text) {
    const long double scaled = value * 10000.0L;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9223372036854775808.0L) return false;
    const long long units = static_cast<long long>(std::nearbyintl(scaled));
    const unsigned long long mag = units < 0 ? 0ULL - static_cast<unsigned long long>(units) : units;
    text = (units < 0 ? "-" : "") + std::to_string(mag / 10000);
    std::string frac = std::to_string(mag % 10000);
    frac.insert(0, 4 - frac.size(), '0');
    while (!frac.empty() && frac.back() == '0')
        frac.pop_back();
    if (!frac.empty()) text += "." + frac;
    return true;
}

} // namespace

std::string FormatAmount(long double value) {
    std::string fixed;
    if (!FixedPointText(value, fixed)) return {};
    return FormatFloatPicture(value, fixed.find('.') == std::string::npos ? 0 : 6);
}

std::string FormatAmountOr(const std::string& defaultText, long double value) {
    std::string fixed;
    if (!FixedPointText(value, fixed)) return "Error~!!";
    const std::string s = FormatAmount(value);
    return s == "0" ? defaultText : s;
}

long double TruncFloat(long double value) {
    if (!std::isfinite(value)) return value;
    const long double whole = std::trunc(value);
    if (whole == value) return value;
    // Below 1E11 the text has at least two decimals (N >= 2 below), so the step needs a fraction
    // of at least 0.99: a smaller one gives the whole part without writing the text, which on a
    // large bill is most of an import's arithmetic.
    if (std::fabs(value) < 1e11L && std::fabs(value - whole) < 0.9L) return whole;
    const std::string text = FloatToStr(value, 15);
    const auto dot = text.find('.');
    const int P = dot == std::string::npos ? static_cast<int>(text.size()) + 1 : static_cast<int>(dot) + 1;
    int N = value >= 0 ? 16 - P : 15 - P;
    if (N < 1) N = 1;
    long double limit = 0;
    TryTextToFloat("0." + std::string(static_cast<std::size_t>(N), '9'), limit);
    if (std::fabs(value - whole) >= limit) return value >= 0 ? whole + 1 : whole - 1;
    return whole;
}

long double TruncTo(int digits, long double value) {
    long double sign = 1;
    if (value < 0) {
        sign = -1;
        value = -value;
    }
    long double F = 1;
    for (int i = 0; i < digits; ++i)
        F *= 10;
    for (int i = 0; i > digits; --i)
        F /= 10;
    return sign * TruncFloat(value * F) / F;
}

int DecimalCount(const std::string& text) {
    const auto dot = text.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}

std::string TruncateMbcs(const std::string& text, int N) {
    if (N <= 0) return {};
    if (Cp949Width(text) < static_cast<std::size_t>(N)) return text;
    return Cp949Prefix(text, static_cast<std::size_t>(N));
}

void TruncateMbcs(const std::string& text, int N, std::string& out) {
    out = TruncateMbcs(text, N);
}

std::string TrimText(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    return text.substr(b, e - b);
}

std::string LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}
