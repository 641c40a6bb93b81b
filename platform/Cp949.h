// Code page 949 (Korean, the host's code page) on top of UTF-8 text.
//
// The program keeps every text in UTF-8. Where a length, a position or a prefix is counted in
// bytes of code page 949 (a Hangul syllable is two bytes), these helpers count those widths on
// the UTF-8 text: a character that code page 949 holds as a double-byte character counts 2,
// ASCII counts 1, and a character code page 949 cannot hold counts 1 (the host would see "?").
// Real code-page-949 bytes are produced or read only where a file format needs them; bytes that
// do not convert become "?" in either direction, never a failure. The mapping is taken from
// glibc's iconv once, on first use.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// 1 or 2: the bytes cp takes in code page 949.
int Cp949CharWidth(char32_t cp);

// Code-page-949 byte length of a UTF-8 text (a malformed UTF-8 byte counts 1).
std::size_t Cp949Width(std::string_view utf8);

// One character of a UTF-8 text with its place in the UTF-8 bytes and its code-page-949 width.
struct TCp949Char {
    std::size_t Offset; // first UTF-8 byte
    std::size_t Length; // UTF-8 bytes
    int Width;          // code-page-949 bytes: 1 or 2
};

// The characters of a UTF-8 text in order; a byte sequence run through the lead/trail scan.
std::vector<TCp949Char> Cp949Chars(std::string_view utf8);

// The longest prefix of whole characters whose code-page-949 width is at most maxWidth.
std::string Cp949Prefix(std::string_view utf8, std::size_t maxWidth);

// UTF-8 -> code page 949 bytes; characters it cannot hold and malformed UTF-8 become "?".
std::string Utf8ToCp949(std::string_view utf8);

// Code page 949 bytes -> UTF-8; byte sequences without a character become "?".
std::string Cp949ToUtf8(std::string_view bytes);

// True for a byte that starts a double-byte character (0x81 to 0xFE).
inline bool IsCp949LeadByte(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}
