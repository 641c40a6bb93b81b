/*
 * Strict UTF-8 decoding, encoding, validation and repair. DecodeUtf8 is the single decoder:
 * IsValidUtf8 falls back to it after its fast paths, and ReplaceMalformedUtf8 copies each sequence
 * it accepts and turns each byte it refuses into U+FFFD. AppendUtf8 maps any value that is no
 * character to U+FFFD, so its output is always well formed.
 */
#include "platform/Utf8.h"

#include <cstdint>
#include <cstring>

bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) {
        cp = b0;
        ++pos;
        return true;
    }
    int len;
    char32_t min;
    // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5 to FF would exceed
    // U+10FFFF, so both fall to the failure branch.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, min = 0x80, cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, min = 0x800, cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, min = 0x10000, cp = b0 & 0x07;
    } else {
        ++pos;
        return false;
    }
    // A sequence cut off by the end of the text is malformed, and only its lead byte is consumed.
    if (pos + len > text.size()) {
        ++pos;
        return false;
    }
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        // Each continuation byte adds six bits. For C3 A9: cp = (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // A value below min is an overlong form, for example E0 80 80 for U+0000; surrogates and
    // values above U+10FFFF are also refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += len;
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t pos = 0;
    char32_t cp;
    while (pos < n) {
        // Runs of ASCII are the common case; skip them eight bytes at a time.
        if (pos + 8 <= n) {
            std::uint64_t block;
            std::memcpy(&block, p + pos, sizeof block);
            // Every ASCII byte has its top bit clear, so a zero result means all eight bytes are
            // ASCII.
            if ((block & 0x8080808080808080ull) == 0) {
                pos += 8;
                continue;
            }
        }
        const unsigned char b0 = p[pos];
        if (b0 < 0x80) {
            ++pos;
            continue;
        }
        // Three-byte characters (Hangul among them) are checked here, by the table of
        // well-formed sequences: E0 needs A0-BF next, ED 80-9F (no surrogates), the others 80-BF.
        if (b0 >= 0xE0 && b0 <= 0xEF && pos + 3 <= n) {
            const unsigned char b1 = p[pos + 1], b2 = p[pos + 2];
            // E0 with A0-BF rules out overlong forms, and ED with 80-9F rules out the surrogates
            // D800-DFFF.
            const unsigned char lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;
            if (b1 < lo || b1 > hi || (b2 & 0xC0) != 0x80) return false;
            pos += 3;
            continue;
        }
        // Two- and four-byte sequences, invalid lead bytes and three-byte sequences too near the
        // end to take the fast path are left to DecodeUtf8.
        if (!DecodeUtf8(text, pos, cp)) return false;
    }
    return true;
}

std::string ReplaceMalformedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        char32_t cp;
        // Each failed decode advances one byte, so "\xE2\x82" at the end of a text becomes two
        // U+FFFD characters.
        if (DecodeUtf8(text, pos, cp))
            out.append(text.substr(start, pos - start));
        else
            AppendUtf8(out, 0xFFFD);
    }
    return out;
}
