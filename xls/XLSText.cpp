// UTF-16 and Latin-1 conversions and the case folding used for sheet names, on top of the
// program's UTF-8 decoder.
#include "XLSText.h"

#include "platform/Utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace morvane::xls {

namespace {

// Substituted by Utf16ToUtf8 for any surrogate that has no partner, so malformed 16-bit input
// still converts without failing.
constexpr char32_t Replacement = 0xFFFD;

// Maps one code point to its capital by fixed ranges; capitals and every letter outside these
// ranges come back unchanged. Example: 0xE9 gives 0xC9, 0xF7 stays 0xF7, 0xFF gives 0x178.
char32_t UpperCase(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0x80) return c;
    // 0xF7 lies inside the Latin-1 small-letter block but has no capital, so it is kept out of the
    // shift by 0x20.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20; // Latin-1
    if (c == 0xFF) return 0x178;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20; // Greek
    // Final sigma has no capital of its own; it shares capital sigma with 0x3C3, so both fold to
    // the same letter.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20; // Cyrillic
    // These small letters sit 0x50 above their capitals, not 0x20: 0x451 gives 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20; // full-width Latin
    return c;
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // A UTF-8 text never yields more UTF-16 units than it has bytes, so this reserve is enough.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char32_t cp = NextUtf8Char(text, i);
        // Split into a surrogate pair. Example: U+1F600 gives v = 0xF600, high unit 0xD800 + 0x3D
        // = 0xD83D, low unit 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // A single unit needs at most three UTF-8 bytes, and a pair needs four bytes for two units, so
    // three per unit always suffices.
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate combines only with a low one right after it. Example: 0xD83D 0xDE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = Replacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char c : latin1)
        AppendUtf8(out, static_cast<uint8_t>(c));
    return out;
}

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<uint8_t>(c) >= 0x80) return false;
    return true;
}

std::string UpperCaseText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
        AppendUtf8(out, UpperCase(NextUtf8Char(text, i)));
    return out;
}

namespace {
// Eight ASCII bytes as eight little-endian UTF-16 code units: each byte gets a zero byte after it.
inline uint64_t WidenHalf(uint64_t x) {
    // Spreads four bytes to one per 16-bit lane, then one per 16-bit unit. Example: bytes 41 42 43
    // 44 give 0x0000444300004241, then 0x0044004300420041, which is A 0 B 0 C 0 D 0 in memory.
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
}
} // namespace

size_t Utf8ToUtf16LE(std::string_view text, char* out) {
    // The word tricks store native words as output bytes, which are little-endian only on a
    // little-endian machine.
    static_assert(std::endian::native == std::endian::little);
    auto* p = reinterpret_cast<uint8_t*>(out);
    auto put = [&p](char32_t unit) {
        *p++ = static_cast<uint8_t>(unit & 0xFF);
        *p++ = static_cast<uint8_t>(unit >> 8);
    };
    const char* s = text.data();
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const auto b = static_cast<uint8_t>(s[i]);
        if (b < 0x80) {
            // Runs of ASCII (codes, numbers, units) are widened eight bytes at a time.
            uint64_t word;
            // Needs eight bytes left for the copy; the mask tests the top bit of all eight at
            // once, so one non-ASCII byte among them sends this step to the single-byte path.
            if (i + 8 <= n && (std::memcpy(&word, s + i, 8), (word & 0x8080808080808080ull) == 0)) {
                // The low four bytes come first in the text, so their widened form goes to the
                // first eight output bytes.
                const uint64_t low = WidenHalf(word & 0xFFFFFFFFull), high = WidenHalf(word >> 32);
                std::memcpy(p, &low, 8);
                std::memcpy(p + 8, &high, 8);
                p += 16;
                i += 8;
                continue;
            }
            put(b);
            ++i;
            continue;
        }
        // i + 2 < n ensures both continuation bytes exist before they are read.
        if ((b & 0xF0) == 0xE0 && i + 2 < n) {
            // Three-byte sequences (Hangul among them) decoded in place when well formed.
            const uint32_t c1 = static_cast<uint8_t>(s[i + 1]) ^ 0x80u,
                           c2 = static_cast<uint8_t>(s[i + 2]) ^ 0x80u;
            const char32_t cp = ((b & 0x0F) << 12) | (c1 << 6) | c2;
            // Both continuation bytes 10xxxxxx, no overlong form, no surrogate.
            if ((c1 | c2) < 0x40 && cp >= 0x800 && cp - 0xD800 >= 0x800) {
                put(cp);
                i += 3;
                continue;
            }
        }
        // Every other sequence, whether two or four bytes, malformed or cut short, goes through
        // NextUtf8Char, which also advances i.
        const char32_t cp = NextUtf8Char(text, i);
        if (cp >= 0x10000) {
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
    }
    return static_cast<size_t>(reinterpret_cast<char*>(p) - out);
}

void AppendUtf8AsUtf16LE(std::string& out, std::string_view text) {
    const size_t start = out.size();
    // Grows by the most the conversion can write, two bytes per input byte, then trims to the
    // bytes actually written.
    out.resize(start + 2 * text.size());
    out.resize(start + Utf8ToUtf16LE(text, out.data() + start));
}

void AppendUtf16LE(std::string& out, std::u16string_view text) {
    for (char16_t c : text) {
        // Low byte first, as little-endian requires.
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
}

} // namespace morvane::xls
