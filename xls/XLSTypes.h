// Basic types of the workbook engine: the exception every engine failure raises, the
// file-format versions, the 65 palette positions and the small enumerations shared by
// fonts, cell formats and sheets. The ordinal of each enumerator is what the records carry.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace morvane::xls {

// Every failure of the engine is one of these, with an English message; callers show
// their own texts.
class EXLSError : public std::runtime_error {
public:
    explicit EXLSError(const std::string& message) : std::runtime_error(message) {}
};

// Ordered: the writer compares versions by this order.
enum class TExcelVersion : uint8_t {
    xvNone,
    xvExcelUnknown,
    xvExcel21,
    xvExcel30,
    xvExcel40,
    xvExcel50,
    xvExcel97
};

// Palette positions; the ordinal is the colour index written into font and format records.
enum TExcelColor : uint8_t {
    xc0,
    xc1,
    xc2,
    xc3,
    xc4,
    xc5,
    xc6,
    xc7,
    xcBlack,
    xcWhite,
    xcRed,
    xcBrightGreen,
    xcBlue,
    xcYellow,
    xcPink,
    xcTurquoise,
    xcDarkRed,
    xcGreen,
    xcDarkBlue,
    xcBrownGreen,
    xcViolet,
    xcBlueGreen,
    xcGrey25,
    xcGrey50,
    xc24,
    xc25,
    xc26,
    xc27,
    xc28,
    xc29,
    xc30,
    xc31,
    xc32,
    xc33,
    xc34,
    xc35,
    xc36,
    xc37,
    xc38,
    xc39,
    xcSky,
    xcPaleTurquois,
    xcPaleGreen,
    xcLightYellow,
    xcPaleSky,
    xcRose,
    xcLilac,
    xcLightBrown,
    xcDarkSky,
    xcDarkTurquois,
    xcGrass,
    xcGold,
    xcLightOrange,
    xcOrange,
    xcDarkBlueGrey,
    xcGrey40,
    xcDarkGreenGrey,
    xcEmerald,
    xcDarkGreen,
    xcOlive,
    xcBrown,
    xcCherry,
    xcIndigo,
    xcGrey80,
    xcAutomatic
};
inline constexpr int ExcelColorCount = 65;

enum TXFontStyleFlag : uint8_t { xfsBold = 1, xfsItalic = 2, xfsStrikeOut = 4 };
using TXFontStyles = uint8_t; // a set of TXFontStyleFlag
enum class TXSubSuperscript : uint8_t { xssNone, xssSuperscript, xssSubscript };
enum class TXUnderline : uint8_t { xulNone, xulSingle, xulDouble, xulSingleAccount, xulDoubleAccount };

enum TCellHorizAlignment : uint8_t {
    chaGeneral,
    chaLeft,
    chaCenter,
    chaRight,
    chaFill,
    chaJustify,
    chaCenterAcross
};
enum TCellVertAlignment : uint8_t { cvaTop, cvaCenter, cvaBottom, cvaJustify };
enum TCellBorderStyle : uint8_t {
    cbsNone,
    cbsThin,
    cbsMedium,
    cbsDashed,
    cbsDotted,
    cbsThick,
    cbsDouble,
    cbsHair,
    cbsMediumDashed,
    cbsDashDot,
    cbsMediumDashDot,
    cbsDashDotDot,
    cbsMediumDashDotDot,
    cbsSlantedDashDot
};
enum TDiagLines : uint8_t { dlNone, dlDown, dlUp, dlBoth };

enum TCellProtectionFlag : uint8_t { cpLocked = 1, cpHidden = 2 };
using TCellProtection = uint8_t; // a set of TCellProtectionFlag
enum TFormatOptionFlag : uint8_t { foWrapText = 1, foShrinkToFit = 2, foAutoFit = 4 };
using TFormatOptions = uint8_t; // a set of TFormatOptionFlag

// Cell addressing limits of BIFF8.
inline constexpr int MaxRows = 65536;
inline constexpr int MaxCols = 256;

} // namespace morvane::xls
