// The workbook's fonts. A cell format names its font by position in TXFonts; a new
// workbook holds five default fonts (positions 0 to 4). Position 4 is never written to a
// file (the file format numbers fonts 0, 1, 2, 3, 5, ...), so fonts added by jobs get 5, 6, ...
#pragma once

#include "ItemList.h"
#include "XLSTypes.h"

#include <string>

namespace morvane::xls {

// Plain data: no property checks its value.
struct TXFont {
    std::string Name = "Arial";
    uint8_t Charset = 0;
    TExcelColor Color = xcBlack;
    int Size = 10; // points
    TXFontStyles Style = 0;
    TXSubSuperscript SubSuperScript = TXSubSuperscript::xssNone;
    TXUnderline Underline = TXUnderline::xulNone;

    void Assign(const TXFont& other) { *this = other; }
};

// Fonts keep their addresses while the list grows.
class TXFonts : public TItemList<TXFont> {
public:
    TXFonts() { Reset(); }

    // Appends a default font; returns its position.
    int Add();
    // Five default fonts, as a new workbook holds.
    void Reset();
};

} // namespace morvane::xls
