// Base64Decode: turns the Base64 text of a stored picture back into its bytes.
//
// The alphabet is the standard one with "=" padding, but the routine is lenient where the
// pictures the host stored rely on it: any character outside letters, digits and "+" counts
// as "/" (63), a "=" inside the text included, and nothing is skipped, line breaks neither.
// Only the length is checked: it must be a multiple of 4.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class EBase64Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The decoded bytes. The last group yields one byte when its third character is "=", two when
// its fourth is, else three. Raises EBase64Error "Base64: Incorrect string format" when the
// length is not a multiple of 4; an empty text gives an empty result.
std::string Base64Decode(std::string_view text);
