// Number and text helpers of Korean bills: texts to numbers and back with thousands separators,
// truncation (절사) instead of rounding, up to six decimals shown, and byte-limited cuts that
// never split a double-byte character (widths counted as code page 949 bytes on UTF-8 text).
// Pure functions; the arithmetic that must match the host to the last digit is 80-bit
// long double.
#pragma once

#include <initializer_list>
#include <string>

// Whether the value is one of those listed (judge ways, editions, job numbers).
inline bool IsOneOf(int value, std::initializer_list<int> set) {
    for (int v : set)
        if (v == value) return true;
    return false;
}

// Trimmed empty text -> 0; else every "," removed and the rest converted; no number -> 0.
long double StrToFloatDef0(const std::string& text);
// Every "," removed and converted; no number (an empty text too) -> 0.
long double StrToFloatNoCommas(const std::string& text);

// Every "," removed; without "." shown as "###,###,###,###,###,##0", with "." as
// "###,###,###,###,###,##0.######" (the sixth decimal rounded half away from zero on the
// value's decimal digits). A text that is no number gives "".
std::string FormatAmountText(const std::string& text);
// The picture chosen by whether the value as a four-decimal fixed-point amount (halves to even)
// has a "."; "" outside that fixed-point range (about ±9.22E14).
std::string FormatAmount(long double value);
// As FormatAmount; a result "0" gives defaultText, a failure "Error~!!".
std::string FormatAmountOr(const std::string& defaultText, long double value);

// The whole number toward zero, stepping one away from zero when the fraction lies within the
// last of the 15 significant digits (28.999999999999996 gives 29).
long double TruncFloat(long double value);
// The value truncated toward zero to that many decimals.
long double TruncTo(int digits, long double value);

// Characters after the first "."; 0 without one.
int DecimalCount(const std::string& text);

// The text when its width is below N bytes; else its first N bytes, N - 1 when byte N is the
// first byte of a double-byte character.
std::string TruncateMbcs(const std::string& text, int N);
void TruncateMbcs(const std::string& text, int N, std::string& out);

// The text without the blanks and control characters (bytes up to " ") at either end.
std::string TrimText(const std::string& text);

// Shows value with the picture "###,###,###,###,###,##0" (maxDecimals 0) or with up to
// maxDecimals optional decimals, rounding half away from zero on the value's decimal digits.
std::string FormatFloatPicture(long double value, int maxDecimals);

// Today's date in the local time zone as "YYYY-MM-DD" (the text SQLite's date('now') gives,
// but local: that one is UTC, the previous day before 09:00 in Korea). Every printed date
// starts from it.
std::string LocalToday();
