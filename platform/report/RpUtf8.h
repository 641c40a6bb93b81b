// Lenient UTF-8 stepping for layout: a malformed byte counts as one character of its own, so
// measuring and line breaking never fail on bad text.
#pragma once

#include <cstddef>
#include <string_view>

// Decodes the character at text[pos], advances pos past it and returns it (U+FFFD for a
// malformed byte, which advances by one).
char32_t RpNextChar(std::string_view text, std::size_t& pos);
