/*
 * Joins the stored lines into one CR LF–separated string and splits such a string back into lines.
 */
#include "platform/report/RpTypes.h"

#include "platform/report/RpTextLayout.h"

std::string TRpStrings::Text() const {
    std::string text;
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        if (i) text += "\r\n";
        text += FLines[i];
    }
    return text;
}

void TRpStrings::SetText(std::string_view text) {
    // An empty text gives no line, so Count() becomes 0 rather than 1.
    FLines = RpSplitLines(text);
}
