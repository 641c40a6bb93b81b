/*
 * Maps form font names to installed families and splits text into runs by face. RpFontRuns takes
 * the primary face from RpMappedFace. When that family lacks Hangul, each character is tested with
 * RpNeedsHangulFont. Consecutive characters of the same kind form one run, and those needing
 * Hangul go to the fallback family with the font's weight and slant.
 */
#include "platform/report/RpFonts.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <cctype>

namespace {

// Trims blanks and lowercases ASCII letters only. Bytes of multi-byte UTF-8 characters are left as
// they are, so non-Latin names must match exactly.
std::string Normalised(std::string_view name) {
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front())))
        name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
        name.remove_suffix(1);
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

struct TFontMapping {
    // Entries must already be in normalised form, since only the looked-up key is normalised
    // before comparing.
    const char* WindowsName; // normalised
    const char* Family;
};

constexpr TFontMapping kMappings[] = {
    {"굴림", "NanumGothic"},      {"굴림체", "NanumGothicCoding"},
    {"바탕", "NanumMyeongjo"},    {"한컴바탕", "NanumMyeongjo"},
    {"arial", "Liberation Sans"}, {"arial narrow", "Liberation Sans Narrow"},
};

} // namespace

std::string RpMapFontName(std::string_view windowsName) {
    const std::string key = Normalised(windowsName);
    for (const auto& m : kMappings)
        if (key == m.WindowsName) return m.Family;
    // An unknown or empty name falls back to the Hangul family rather than failing.
    return kRpHangulFallbackFamily;
}

bool RpFamilyHasHangul(std::string_view family) {
    // substr clamps to the string's length, so a family shorter than five characters simply fails
    // the comparison.
    return family.substr(0, 5) == "Nanum";
}

bool RpNeedsHangulFont(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || // Hangul jamo
           (cp >= 0x2150 && cp <= 0x21FF) || // number forms (roman numerals), arrows
           (cp >= 0x2460 && cp <= 0x27BF) || // enclosed numbers, box drawing, shapes, symbols
           (cp >= 0x2E80 && cp <= 0xD7FF) || // CJK symbols, kana, compatibility jamo, ideographs, syllables
           (cp >= 0xF900 && cp <= 0xFAFF) || // CJK compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) || // CJK compatibility forms
           (cp >= 0xFF00 && cp <= 0xFFEF);   // half-width and full-width forms (￦)
}

TRpFontFace RpMappedFace(const TRpFont& font) {
    return {RpMapFontName(font.Name), font.Bold, font.Italic};
}

std::vector<TRpFontRun> RpFontRuns(const TRpFont& font, std::string_view text) {
    const TRpFontFace primary = RpMappedFace(font);
    std::vector<TRpFontRun> runs;
    // A family with Hangul prints the whole text in one run. An empty text gives no runs.
    if (RpFamilyHasHangul(primary.Family)) {
        if (!text.empty()) runs.push_back({primary, std::string(text)});
        return runs;
    }
    const TRpFontFace fallback{kRpHangulFallbackFamily, font.Bold, font.Italic};
    std::size_t pos = 0, start = 0;
    bool startFallback = false;
    while (pos < text.size()) {
        // at keeps the start offset of the character NextUtf8Char reads, so a run can be cut
        // exactly there.
        const std::size_t at = pos;
        const bool wantFallback = RpNeedsHangulFont(NextUtf8Char(text, pos));
        if (at == 0) {
            startFallback = wantFallback;
        } else if (wantFallback != startFallback) {
            runs.push_back({startFallback ? fallback : primary, std::string(text.substr(start, at - start))});
            start = at;
            startFallback = wantFallback;
        }
    }
    // The last open run is added after the loop. pos > start is false only for an empty text,
    // which then yields no runs.
    if (pos > start) runs.push_back({startFallback ? fallback : primary, std::string(text.substr(start))});
    return runs;
}
