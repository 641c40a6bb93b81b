// Text conversions of the engine. The API speaks UTF-8; records carry Latin-1 ("8-bit",
// mark 0) or UTF-16LE ("16-bit", mark 1) characters. Malformed input never fails: bytes
// that are not UTF-8 and unpaired surrogates become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace morvane::xls {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
std::string Latin1ToUtf8(std::string_view latin1);

bool IsAscii(std::string_view text);

// Upper-casing for comparing sheet names: ASCII, Latin-1, Greek, Cyrillic and full-width
// Latin letters (the letters a Korean system's code page holds); everything else unchanged.
std::string UpperCaseText(std::string_view text);

// Writes the UTF-16 code units of a UTF-8 text as little-endian bytes to out, which has room
// for 2 x text.size() bytes (a UTF-8 text never has more code units than bytes); returns the
// bytes written.
size_t Utf8ToUtf16LE(std::string_view text, char* out);
// Appends the UTF-16 code units of a UTF-8 text as little-endian bytes, without building the
// 16-bit string first.
void AppendUtf8AsUtf16LE(std::string& out, std::string_view text);
// Appends the UTF-16 code units of a text as little-endian bytes.
void AppendUtf16LE(std::string& out, std::u16string_view text);

} // namespace morvane::xls
