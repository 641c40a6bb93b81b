// Windows font names mapped to the installed fonts, and the Hangul fallback: a font without
// Hangul (Arial and its kin) prints Korean in NanumGothic, the same in measuring and drawing,
// so layout never depends on what else a machine has installed.
#pragma once

#include "platform/report/RpTypes.h"

#include <string>
#include <string_view>
#include <vector>

// One installed face: family name as the font files give it, with weight and slant.
struct TRpFontFace {
    std::string Family;
    bool Bold = false;
    bool Italic = false;
    friend bool operator==(const TRpFontFace&, const TRpFontFace&) = default;
};

// 굴림 -> NanumGothic, 굴림체 -> NanumGothicCoding, 바탕 and 한컴바탕 -> NanumMyeongjo,
// Arial -> Liberation Sans, Arial Narrow -> Liberation Sans Narrow; the comparison ignores
// case and surrounding blanks. Any other name maps to NanumGothic.
std::string RpMapFontName(std::string_view windowsName);

// Whether an installed family carries Hangul (the Nanum families do, Liberation does not).
bool RpFamilyHasHangul(std::string_view family);

// Characters that a font without Hangul hands to the fallback: Hangul, CJK symbols and
// ideographs, full-width forms, and the Korean code page's symbol blocks (roman numerals,
// circled numbers, box drawing, geometric shapes, arrows).
bool RpNeedsHangulFont(char32_t cp);

constexpr const char* kRpHangulFallbackFamily = "NanumGothic";

// The face a form font maps to (its text's own face, whatever its Hangul prints in).
TRpFontFace RpMappedFace(const TRpFont& font);

// A piece of a text printed in one face.
struct TRpFontRun {
    TRpFontFace Face;
    std::string Text;
};

// Splits a text into runs of the face its characters print in.
std::vector<TRpFontRun> RpFontRuns(const TRpFont& font, std::string_view text);
