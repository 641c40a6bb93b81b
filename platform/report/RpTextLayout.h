// Breaking texts into printed lines: at CR, LF or CR LF, and (word wrap) at blanks so that a
// line fits a width; a word wider than the width is broken between characters.
#pragma once

#include "platform/report/RpMeasurer.h"
#include "platform/report/RpTypes.h"

#include <string>
#include <string_view>
#include <vector>

// The lines of a text broken at CR, LF or CR LF; an empty text gives no line.
std::vector<std::string> RpSplitLines(std::string_view text);

// How a text wraps at a width: not at all (only at its line breaks), at its blanks only (a word
// wider than the width keeps its line), or at its blanks and, within a word wider than the width,
// between two characters.
enum class TRpWrap { None, Words, Anywhere };

// The printed lines of a text at a width in points, or without wrapping when width <= 0.
std::vector<std::string> RpBreakText(const TRpTextMeasurer& measurer, const TRpFont& font,
                                     std::string_view text, double widthPt, TRpWrap wrap);
inline std::vector<std::string> RpBreakText(const TRpTextMeasurer& measurer, const TRpFont& font,
                                            std::string_view text, double widthPt, bool wordWrap) {
    return RpBreakText(measurer, font, text, widthPt, wordWrap ? TRpWrap::Anywhere : TRpWrap::None);
}
