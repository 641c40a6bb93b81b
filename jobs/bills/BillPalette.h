// The cell-format palettes of the bill workbooks. Every bill sheet refers to its formats by
// position, so each palette is a table appended in order after the workbook's format 0: the
// standard palette (formats 1-12) that every bill sheet uses, the marked palette of the compact
// sheets (the standard twelve, then 13-15 for the origin marks), the palette of the grouped
// sheet with its subtotal formats (1-11), the added-items template's and the permitted-quantity
// list's. Later bill exports add their palettes as tables too.
#pragma once

#include "xls/XLSBook.h"

#include <span>

namespace morvane::bills {

// The text mask of every bill palette: numbers in General form, zero shown as an empty cell,
// text as entered.
inline constexpr const char* BillTextMask = "General;-General;\"\";@";

// One cell format of a palette. Every format gets a new default font of its own (Arial 10),
// changed where the entry says so; settings left at their defaults are not touched, so the
// format keeps the component's bottom alignment and automatic colours.
struct TBillCellFormatSpec {
    int FontSize = 9;
    bool Bold = false;
    xls::TExcelColor FontColor = xls::xcAutomatic; // automatic: the font's default colour
    const char* FontName = nullptr;                // nullptr: the default font's name
    xls::TExcelColor Fill = xls::xcAutomatic;      // solid fill of that colour
    xls::TExcelColor FillBack = xls::xcAutomatic;  // fill background, set after the fill colour
    xls::TCellHorizAlignment Horiz = xls::chaGeneral;
    xls::TCellVertAlignment Vert = xls::cvaBottom;
    bool ThinBorders = true;
    const char* Mask = nullptr; // number format; nullptr: none (General)
    xls::TFormatOptions Options = 0;
};

// Appends the formats in table order, each with its new font.
void AddCellFormatTable(xls::TXLSBook& book, std::span<const TBillCellFormatSpec> table);

// Format 1-12 of the standard palette below, for palettes made of some of them.
const TBillCellFormatSpec& StandardBillCellFormat(int format);

// Formats 1-12: the header, text cells, number cells of several precisions and the
// light-yellow unit-price cells the bidder fills in.
void AddBillCellFormats(xls::TXLSBook& book);
// Formats 1-12 as above, then 13 (a light-yellow text cell), 14 (the hidden origin tag: white
// 6 pt) and 15 (the origin notice: red 15 pt bold).
void AddMarkedBillCellFormats(xls::TXLSBook& book);
// Formats 1-12 as above, then 13 (the hidden origin tag) and 14 (the origin notice): the marked
// palette without its light-yellow text cell (the industry subcontract bill).
void AddIndustrySubcontractBillCellFormats(xls::TXLSBook& book);
// Formats 1-11 of the grouped sheet: header, text and number cells, the origin tag (7), the
// labels of subtotal rows (8), their sums (9, 10) and the origin notice (11).
void AddGroupedBillCellFormats(xls::TXLSBook& book);
// Formats 1-12 of the added-items template: the standard twelve, with the text cells of
// format 3 light yellow too, so that every cell the bidder fills in is marked.
void AddBillTemplateCellFormats(xls::TXLSBook& book);
// Formats 1-12 of the standard palette, then 13 of the marked one (a light-yellow text cell): the
// revisable bill's palette.
void AddRevisableBillCellFormats(xls::TXLSBook& book);
// Formats 1-8 of the permitted-quantity list: header (1), plain (2), right-aligned text (3),
// centred (4), the quantity (5), whole-number (6) and one-decimal prices (7), left-aligned text (8).
void AddPermitQtyCellFormats(xls::TXLSBook& book);

} // namespace morvane::bills
