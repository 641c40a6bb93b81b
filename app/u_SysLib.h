// Number and text helpers of Korean bills: texts to numbers and back with thousands separators,
// truncation (절사) instead of rounding, up to six decimals shown, and byte-limited cuts that
// never split a double-byte character (widths counted as code page 949 bytes on UTF-8 text).
// Pure functions; the arithmetic that must match the host to the last digit is 80-bit
// long double.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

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

// A number that no amount can be: not finite, or beyond the whole won of a signed 64-bit integer
// once rounded to ten-thousandths. Its text names what could not be shown:
// subject + "(" + the number + ")은 표시할 수 있는 범위를 벗어난 값입니다.".
class EAmountRange : public std::runtime_error {
public:
    explicit EAmountRange(long double value, const std::string& subject = "금액");
    // The number as its text was read (a text that is no number, such as "INF").
    EAmountRange(const std::string& shown, const std::string& subject);
    EAmountRange(const EAmountRange& e, const std::string& subject);

    std::string Shown;
};

// An amount in ten-thousandths of a won, the fixed-point step of the host's currency, wide
// enough for every whole won of the signed 64-bit range with its four decimals.
using TAmountUnits = __int128;

enum class THalves { ToEven, AwayFromZero };

// The value rounded to ten-thousandths, halves as told. Where value x 10^4 stays below 2^63 (the
// host's own currency range) the product is rounded in extended precision as the host does;
// beyond, whole won and fraction are scaled apart, both exactly. Raises EAmountRange for a value
// that is not finite or whose rounded amount lies outside [-2^63, 2^63) won.
TAmountUnits AmountUnits(long double value, THalves halves = THalves::ToEven);
// The amount the units stand for; whole won come back exactly.
long double AmountOfUnits(TAmountUnits units);

// The number of an amount column's text: StrToFloatDef0, except that the texts written for a
// number that is not finite (the database wrapper's "INF", "-INF", "NAN", SQLite's own "Inf" and
// "-Inf") give that number, which the amount formats then refuse, instead of 0.
long double AmountOfText(const std::string& text);

// The subject of a refusal that names a document's line and what its number is: "x의 합계 금액"
// (the line's name without blanks at either end; `what` alone for a line without a name).
std::string LineSubject(const std::string& line, std::string_view what);
// What a column's numbers are, as a refusal names them: its head without its blanks and line
// breaks ("입찰\r단가" is "입찰단가").
std::string HeadSubject(std::string head);

// The picture chosen by whether the value as a four-decimal fixed-point amount (halves to even)
// has a "."; the whole part shows all its digits, also from 10^18 on, where the host's pictures
// fall back to the general form. Raises EAmountRange for a value no amount can be (AmountUnits).
std::string FormatAmount(long double value);
// As FormatAmount; a result "0" gives defaultText.
std::string FormatAmountOr(const std::string& defaultText, long double value);
// FormatFloatPicture for an amount: the whole part shows all its digits. Raises EAmountRange for
// a value no amount can be (AmountUnits).
std::string FormatAmountPicture(long double value, int maxDecimals);

// FormatAmountText for a number a document prints (an amount, a unit price, a quantity, a rate):
// the same pictures, with all the digits of every whole won of the 64-bit range where
// FormatAmountText falls back to the general form from 10^18 on. A text that is no number prints
// empty, as in FormatAmountText; a number no amount can be (not finite, or beyond the range)
// raises EAmountRange naming the line, LineSubject(line, what), so that the job stops rather than
// print a figure it cannot show.
std::string FormatAmountFigure(const std::string& text, const std::string& line, std::string_view what);

// What an export writes for a cell's text, as ever (StrToFloatDef0 as a double: a text that is no
// number writes 0; FormatAmountText for an amount written as text), except that a number that is
// not finite raises EAmountRange instead of writing 0, an empty text or an infinite number.
double ExportedNumber(const std::string& text);
std::string ExportedAmountText(const std::string& text);
// The same, the refusal naming the line, LineSubject(line, what).
double ExportedNumber(const std::string& text, const std::string& line, std::string_view what);
std::string ExportedAmountText(const std::string& text, const std::string& line, std::string_view what);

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
