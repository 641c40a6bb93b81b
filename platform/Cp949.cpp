/*
 * Converts between the UTF-8 texts the program keeps and code page 949, and measures UTF-8 text in
 * code-page-949 bytes. Two lookup tables are filled from iconv on first use, and std::call_once
 * guards that build, so the first caller from any thread builds them and every later caller reads
 * them. The width helpers only ask FromBmp whether a character has a double-byte form. The two
 * converters produce or read the real bytes and put "?" where nothing maps. ASCII is handled
 * without touching the tables.
 */
#include "platform/Cp949.h"

#include "platform/Utf8.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// Both directions of the double-byte part of code page 949, indexed by 16-bit values.
struct TCp949Tables {
    std::array<char32_t, 65536> ToUnicode{};    // (lead << 8 | trail) -> code point, 0 = none
    std::array<std::uint16_t, 65536> FromBmp{}; // BMP code point -> (lead << 8 | trail), 0 = none
};

// Probes every lead 0x81..0xFE against every trail 0x41..0xFE, one pair per conversion. If
// iconv_open fails it throws, and because the throw leaves std::call_once unfinished, a later call
// tries the build again.
std::unique_ptr<TCp949Tables> BuildTables() {
    auto t = std::make_unique<TCp949Tables>();
    iconv_t cd = iconv_open("UTF-32LE", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("Code page 949 is not available (iconv)");
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x41; trail <= 0xFE; ++trail) {
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char out[8];
            char* inp = in;
            char* outp = out;
            std::size_t inLeft = 2, outLeft = sizeof out;
            // Resets the converter's state so a pair that failed cannot disturb the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // A pair is kept only when both bytes were consumed and exactly one 4-byte UTF-32
            // value came out; otherwise both of its entries stay 0.
            if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
                outLeft != 4)
                continue;
            std::uint32_t cp;
            std::memcpy(&cp, out, 4);
            const unsigned code = lead << 8 | trail;
            t->ToUnicode[code] = cp;
            // ASCII is left out so that encoding keeps it single-byte. When several pairs decode
            // to the same code point, the first one found, which is the lowest lead/trail value,
            // is the one encoding uses.
            if (cp < 0x10000 && cp >= 0x80 && t->FromBmp[cp] == 0)
                t->FromBmp[cp] = static_cast<std::uint16_t>(code);
        }
    }
    iconv_close(cd);
    return t;
}

const TCp949Tables& Tables() {
    static std::once_flag once;
    static std::unique_ptr<TCp949Tables> tables;
    std::call_once(once, [] { tables = BuildTables(); });
    return *tables;
}

} // namespace

int Cp949CharWidth(char32_t cp) {
    // Code points above the BMP have no FromBmp slot, so they take the width 1 of the "?" they
    // become.
    if (cp < 0x80) return 1;
    if (cp >= 0x10000) return 1;
    return Tables().FromBmp[cp] != 0 ? 2 : 1;
}

std::vector<TCp949Char> Cp949Chars(std::string_view utf8) {
    std::vector<TCp949Char> chars;
    // There are never more characters than bytes, so one slot per byte is enough.
    chars.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        char32_t cp;
        const bool ok = DecodeUtf8(utf8, pos, cp);
        // A malformed sequence gets width 1, like the "?" it turns into.
        chars.push_back({start, pos - start, ok ? Cp949CharWidth(cp) : 1});
    }
    return chars;
}

std::size_t Cp949Width(std::string_view utf8) {
    std::size_t width = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // ASCII bytes are counted without decoding and without touching the tables.
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            ++width, ++pos;
            continue;
        }
        char32_t cp;
        width += DecodeUtf8(utf8, pos, cp) ? Cp949CharWidth(cp) : 1;
    }
    return width;
}

std::string Cp949Prefix(std::string_view utf8, std::size_t maxWidth) {
    std::size_t width = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t next = pos;
        char32_t cp;
        // Decodes into next so that pos stays at the end of the last whole character that fits.
        // For example, "a가" with maxWidth 2 takes "a" (width 1), then 가 would make it 3, so the
        // result is "a".
        const int w = DecodeUtf8(utf8, next, cp) ? Cp949CharWidth(cp) : 1;
        if (width + w > maxWidth) break;
        width += w;
        pos = next;
    }
    return std::string(utf8.substr(0, pos));
}

std::string Utf8ToCp949(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp;
        if (!DecodeUtf8(utf8, pos, cp)) {
            out += '?';
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x10000 && Tables().FromBmp[cp] != 0) {
            const std::uint16_t code = Tables().FromBmp[cp];
            // The lead byte is written first, then the trail.
            out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        } else {
            out += '?';
        }
    }
    return out;
}

std::string Cp949ToUtf8(std::string_view bytes) {
    std::string out;
    // Each double-byte character becomes at most three UTF-8 bytes, so 3/2 of the input covers a
    // text made only of double-byte characters.
    out.reserve(bytes.size() * 3 / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            continue;
        }
        // A lead byte at the very end has no trail and becomes "?". A byte 0x80 or 0xFF is never a
        // lead and becomes "?" on its own.
        if (IsCp949LeadByte(b) && i + 1 < bytes.size()) {
            const auto trail = static_cast<unsigned char>(bytes[i + 1]);
            const char32_t cp = Tables().ToUnicode[b << 8 | trail];
            if (cp != 0) {
                AppendUtf8(out, cp);
                ++i;
                continue;
            }
            // An unmapped pair whose second byte is a legal trail byte stands for one character.
            if (trail >= 0x41) ++i;
        }
        // After an unmapped pair whose second byte is below 0x41, only the lead is consumed, and
        // that byte is read again next. For example, 0x81 0x30 gives "?0".
        out += '?';
    }
    return out;
}
