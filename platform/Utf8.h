// UTF-8 decoding and validation shared by the code-page helpers, the SQLite wrapper and the
// report pack's measuring.
// Every text inside the program is UTF-8; these routines are strict (no overlong forms,
// no surrogates, nothing above U+10FFFF) so that a malformed database value can be told apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Decodes the character starting at text[pos]. On success stores it in cp, advances pos and
// returns true; on a malformed sequence returns false and advances pos by one byte.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& cp);

// The lenient form for measuring and line breaking, which must never fail on bad text:
// decodes the character at text[pos] and advances past it; a malformed byte is U+FFFD and
// advances by one.
inline char32_t NextUtf8Char(std::string_view text, std::size_t& pos) {
    char32_t cp;
    return DecodeUtf8(text, pos, cp) ? cp : char32_t{0xFFFD};
}

// Appends the UTF-8 form of cp (U+FFFD for a value that is no character).
void AppendUtf8(std::string& out, char32_t cp);

bool IsValidUtf8(std::string_view text);

// The text with every character kept and each byte that begins none (as DecodeUtf8 reads it)
// replaced by U+FFFD: how a stored text that is not valid UTF-8 prints.
std::string ReplaceMalformedUtf8(std::string_view text);
