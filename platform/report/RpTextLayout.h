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

// The printed lines of a text at a width in points (word wrap), or without wrapping when
// width <= 0 or wordWrap is false.
std::vector<std::string> RpBreakText(const TRpTextMeasurer& measurer, const TRpFont& font,
                                     std::string_view text, double widthPt, bool wordWrap);
