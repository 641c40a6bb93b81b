#include "app/u_SysLib.h"

#include "platform/Cp949.h"
#include "platform/NumberText.h"

#include <cmath>
#include <ctime>
#include <limits>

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

namespace {

// The picture of FormatFloatPicture. The host writes 18 significant digits and falls back to the
// general form from 10^18 on; `allDigits` writes there as many digits as the whole part has.
std::string Picture(long double value, int maxDecimals, bool allDigits) {
    if (!std::isfinite(value)) return FloatToStr(value);
    if (value == 0) return "0";
    // The value's decimal digits as an 18-digit extended value writes them: rounding works on
    // these, not on the binary fraction, so 1.0000005 shows as 1.000001.
    std::string digits;
    int exponent = 0;
    DecimalDigits(value, 18, digits, exponent);
    if (exponent >= 18) {
        if (!allDigits) return FloatToStr(value);
        DecimalDigits(value, exponent + 1, digits, exponent);
    }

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

constexpr long double Two63 = 9223372036854775808.0L;
constexpr TAmountUnits UnitsPerWon = 10000;
constexpr TAmountUnits UnitsOf2To63 = static_cast<TAmountUnits>(1) << 63;
// 2^63 won in ten-thousandths: the amounts lie in [-UnitsLimit, UnitsLimit).
constexpr TAmountUnits UnitsLimit = UnitsOf2To63 * UnitsPerWon;

long double Rounded(long double x, THalves halves) {
    return halves == THalves::ToEven ? std::nearbyintl(x) : std::roundl(x);
}

std::string RangeMessage(const std::string& shown, const std::string& subject) {
    return subject + "(" + shown + ")은 표시할 수 있는 범위를 벗어난 값입니다.";
}

} // namespace

std::string FormatFloatPicture(long double value, int maxDecimals) {
    return Picture(value, maxDecimals, false);
}

std::string FormatAmountText(const std::string& text) {
    const std::string s = WithoutCommas(text);
    long double v;
    if (!TryTextToFloat(s, v)) return {};
    return FormatFloatPicture(v, s.find('.') == std::string::npos ? 0 : 6);
}

EAmountRange::EAmountRange(long double value, const std::string& subject)
    : EAmountRange(FloatToStr(value), subject) {}

EAmountRange::EAmountRange(const std::string& shown, const std::string& subject)
    : std::runtime_error(RangeMessage(shown, subject)), Shown(shown) {}

EAmountRange::EAmountRange(const EAmountRange& e, const std::string& subject)
    : EAmountRange(e.Shown, subject) {}

TAmountUnits AmountUnits(long double value, THalves halves) {
    // From 2^64 on the whole part would not even convert; such a value is beyond anyway.
    if (!(std::fabs(value) < 2 * Two63)) throw EAmountRange(value);
    const long double scaled = value * 10000.0L;
    TAmountUnits units;
    if (std::fabs(scaled) < Two63) {
        units = static_cast<TAmountUnits>(Rounded(scaled, halves));
    } else {
        // The product would lose fraction bits; apart, both steps are exact (from 2^49 on a value
        // keeps at most 14 bits after the point).
        const long double whole = std::trunc(value);
        units = static_cast<TAmountUnits>(whole) * UnitsPerWon +
                static_cast<TAmountUnits>(Rounded((value - whole) * 10000.0L, halves));
    }
    if (units < -UnitsLimit || units >= UnitsLimit) throw EAmountRange(value);
    return units;
}

long double AmountOfUnits(TAmountUnits units) {
    if (units > -UnitsOf2To63 && units < UnitsOf2To63)
        return static_cast<long double>(static_cast<long long>(units)) / 10000.0L;
    return static_cast<long double>(units / UnitsPerWon) +
           static_cast<long double>(static_cast<long long>(units % UnitsPerWon)) / 10000.0L;
}

namespace {

// The number a text that is no number stands for when it names one that is not finite: "INF",
// "-INF" and "NAN" as the database wrapper writes them, "Inf" and "-Inf" as SQLite casts them;
// 0 for any other text.
long double NotFiniteOfText(const std::string& text) {
    std::string t = TrimText(text);
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (t == "INF" || t == "+INF") return std::numeric_limits<long double>::infinity();
    if (t == "-INF") return -std::numeric_limits<long double>::infinity();
    if (t == "NAN" || t == "-NAN") return std::numeric_limits<long double>::quiet_NaN();
    return 0;
}

} // namespace

long double AmountOfText(const std::string& text) {
    const long double v = StrToFloatDef0(text);
    if (v != 0) return v;
    const long double notFinite = NotFiniteOfText(text);
    return std::isfinite(notFinite) ? v : notFinite;
}

std::string LineSubject(const std::string& line, std::string_view what) {
    const std::string name = TrimText(line);
    return name.empty() ? std::string(what) : name + "의 " + std::string(what);
}

std::string HeadSubject(std::string head) {
    std::erase_if(head, [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
    return head;
}

std::string FormatAmount(long double value) {
    const bool decimals = AmountUnits(value) % UnitsPerWon != 0;
    return Picture(value, decimals ? 6 : 0, true);
}

std::string FormatAmountOr(const std::string& defaultText, long double value) {
    const std::string s = FormatAmount(value);
    return s == "0" ? defaultText : s;
}

std::string FormatAmountPicture(long double value, int maxDecimals) {
    AmountUnits(value); // the range
    return Picture(value, maxDecimals, true);
}

std::string FormatAmountFigure(const std::string& text, const std::string& line, std::string_view what) {
    const std::string s = WithoutCommas(text);
    long double v;
    if (!TryTextToFloat(s, v)) {
        if (std::isfinite(NotFiniteOfText(s))) return {};
        throw EAmountRange(TrimText(s), LineSubject(line, what));
    }
    try {
        return FormatAmountPicture(v, s.find('.') == std::string::npos ? 0 : 6);
    } catch (const EAmountRange& e) {
        throw EAmountRange(e, LineSubject(line, what));
    }
}

double ExportedNumber(const std::string& text) {
    const double v = static_cast<double>(AmountOfText(text));
    if (!std::isfinite(v)) throw EAmountRange(TrimText(text), "금액");
    return v;
}

std::string ExportedAmountText(const std::string& text) {
    std::string shown = FormatAmountText(text);
    if (shown.empty() && !std::isfinite(NotFiniteOfText(WithoutCommas(text))))
        throw EAmountRange(TrimText(text), "금액");
    return shown;
}

double ExportedNumber(const std::string& text, const std::string& line, std::string_view what) {
    try {
        return ExportedNumber(text);
    } catch (const EAmountRange& e) {
        throw EAmountRange(e, LineSubject(line, what));
    }
}

std::string ExportedAmountText(const std::string& text, const std::string& line, std::string_view what) {
    try {
        return ExportedAmountText(text);
    } catch (const EAmountRange& e) {
        throw EAmountRange(e, LineSubject(line, what));
    }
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
