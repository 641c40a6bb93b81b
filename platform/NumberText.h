// Locale-independent conversions between numbers and their texts.
//
// Float to text is the general form with at most 15 significant digits: "." always, and
// the exponent written as 1E20 or 1.5E-7 (capital E, no plus sign, no leading zeros); the
// fixed form is used while the value has at most 15 digits before the point and is at least
// 0.00001. Text to number follows one small grammar: optional blanks, an optional sign,
// digits with an optional fraction, an optional exponent and optional trailing blanks.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A text that is no number where a number was required.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The decimal digits of |value| rounded to `significant` digits: value = 0.d1d2... x 10^(exponent+1),
// that is d1.d2d3... x 10^exponent. Trailing zeros are kept. value must be finite and not 0.
void DecimalDigits(long double value, int significant, std::string& digits, int& exponent);

// General form with `precision` significant digits (15 unless told).
std::string FloatToStr(long double value, int precision = 15);

// Parses the whole text by the grammar above; false for anything else (an empty text too).
bool TryTextToFloat(std::string_view text, long double& value);

// Leading blanks, an optional sign and decimal digits, nothing after them; 32-bit range.
bool TryStrToInt(std::string_view text, int& value);

// As TryStrToInt; raises EConvertError "'TEXT' is not a valid integer value".
int StrToInt(std::string_view text);

// As TryTextToFloat; raises EConvertError "'TEXT' is not a valid floating point value".
long double StrToFloat(std::string_view text);
