// The host cuts an amount such as quantity x unit price by writing the product as text and keeping
// the integer part of its first 16 characters. For ordinary values that is the product rounded to
// 15 significant digits and truncated toward zero, which is what this fragment computes in SQL;
// the text cut itself misreads exponent forms (0.5 x 0.0001 is written "5.0e-05" and read as 5,
// a product from 10^15 up loses its digits), so no query cuts text any more.
#pragma once

#include <string>

// An SQL expression: the integer part (toward zero) of `value` rounded to 15 significant
// digits. `value` is any SQL expression; NULL stays NULL.
std::string CutProduct(const std::string& value);
// The same for the product of two SQL expressions.
std::string CutProduct(const std::string& left, const std::string& right);
// An SQL expression: `value` read back from the first 16 characters of its text, the host's cut
// of a difference or quotient to the digits a form shows. A value whose text is in exponent form
// is rounded to 15 significant digits instead, since cutting that text would drop its exponent.
// NULL stays NULL.
std::string Substr16(const std::string& value);
