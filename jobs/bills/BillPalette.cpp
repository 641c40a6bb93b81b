// The bill palettes as tables (see BillPalette.h).
#include "jobs/bills/BillPalette.h"

#include <array>

namespace morvane::bills {

using namespace xls;

namespace {

// Each mask has four sections, positive;negative;zero;text: the empty zero section shows 0 as a
// blank cell and @ shows text as typed. The # digits drop trailing zeros, so 2.50 shows as "2.5"
// under Mask3, and Mask0 rounds 1234.6 to "1,235".
constexpr const char* Mask3 = "#,##0.###;-#,##0.###;\"\";@";
constexpr const char* Mask1 = "#,##0.#;-#,##0.#;\"\";@";
constexpr const char* Mask0 = "#,###;-#,###;\"\";@";
constexpr const char* Mask4 = "#,##0.####;-#,##0.####;\"\";@";
constexpr const char* Mask7 = "#,##0.#######;-#,##0.#######;\"\";@";
// In this accounting layout a zero shows as an aligned "-" instead of a blank cell.
constexpr const char* AccountingMask = "_-* #,###_-;\\-* #,###_-;_-* \"-\"??_-;_-@_-";

using F = TBillCellFormatSpec;

// The order is the palette: StandardBillCellFormat reads format n as entry n - 1, so format 1 is
// the bold grey head, and moving an entry renumbers every format after it.
constexpr std::array<F, 12> Standard{{
    {.Bold = true, .Fill = xcGrey25, .Horiz = chaCenter, .Vert = cvaCenter, .Mask = BillTextMask},
    {.Horiz = chaCenter, .Vert = cvaCenter, .Mask = BillTextMask},
    {.Vert = cvaCenter, .Mask = BillTextMask},
    {.Vert = cvaCenter, .Mask = Mask3},
    {.Vert = cvaCenter, .Mask = Mask1},
    {.Vert = cvaCenter, .Mask = Mask0},
    {.Vert = cvaCenter, .Mask = Mask4},
    {.Horiz = chaRight},
    {.Fill = xcLightYellow, .Vert = cvaCenter, .Mask = Mask0},
    {.Fill = xcLightYellow, .Vert = cvaCenter, .Mask = Mask1},
    {.Fill = xcLightYellow, .Vert = cvaCenter, .Mask = Mask7},
    {.Vert = cvaCenter, .Mask = Mask7},
}};

// These entries are appended after the standard twelve: the yellow mark cell, the 6-point white
// text of the origin tag and the large red notice row.
constexpr std::array<F, 3> OriginMarks{{
    {.Fill = xcLightYellow, .Horiz = chaCenter, .Vert = cvaCenter, .Mask = BillTextMask},
    {.FontSize = 6, .FontColor = xcWhite, .ThinBorders = false},
    {.FontSize = 15, .Bold = true, .FontColor = xcRed, .ThinBorders = false},
}};

// This palette is not appended to Standard, so the same looks have other numbers here: the tag is
// entry 6 and the notice is entry 10.
constexpr std::array<F, 11> Grouped{{
    {.Bold = true, .Fill = xcGrey25, .Horiz = chaCenter, .Vert = cvaCenter, .Mask = BillTextMask},
    {.Horiz = chaCenter, .Vert = cvaCenter, .Mask = BillTextMask},
    {.Vert = cvaCenter, .Mask = BillTextMask},
    {.Vert = cvaCenter, .Mask = Mask0},
    {.Vert = cvaCenter, .Mask = Mask7},
    {.Vert = cvaCenter, .Mask = Mask7},
    {.FontSize = 6, .FontColor = xcWhite, .ThinBorders = false},
    {.FontName = "굴림체",
     .Fill = xcLightYellow,
     .FillBack = xcLightYellow,
     .Horiz = chaCenter,
     .Vert = cvaCenter,
     .Mask = AccountingMask,
     .Options = foAutoFit},
    {.Fill = xcLightYellow, .FillBack = xcLightYellow, .Vert = cvaCenter, .Mask = Mask0},
    {.Fill = xcLightYellow, .FillBack = xcLightYellow, .Vert = cvaCenter, .Mask = Mask7},
    {.FontSize = 15, .Bold = true, .FontColor = xcRed, .ThinBorders = false},
}};

constexpr const char* Mask4Hash = "#,###.####;-#,###.####;\"\";@";
constexpr const char* Mask1Hash = "#,###.#;-#,###.#;\"\";@";

// Entry 1 keeps every default of TBillCellFormatSpec.
constexpr std::array<F, 8> PermitQty{{
    {.Bold = true, .Fill = xcGrey25, .Horiz = chaCenter, .Vert = cvaCenter, .Mask = BillTextMask},
    {},
    {.Horiz = chaRight, .Mask = BillTextMask},
    {.Horiz = chaCenter, .Vert = cvaCenter},
    {.Vert = cvaCenter, .Mask = Mask4Hash},
    {.Vert = cvaCenter, .Mask = Mask0},
    {.Vert = cvaCenter, .Mask = Mask1Hash},
    {.Horiz = chaLeft, .Vert = cvaCenter, .Mask = BillTextMask},
}};

// The standard palette with the text cells of format 3 filled like the price cells.
constexpr std::array<F, 12> TemplatePalette() {
    std::array<F, 12> table = Standard;
    table[2].Fill = xcLightYellow;
    return table;
}

} // namespace

// Each spec adds one format with a font of its own, so no two formats share a font. Fields left at
// their defaults (automatic colour, bottom and general alignment, no mask, no options) are not set
// on the new format, while the font size is always written. Formats follow whatever the book
// already holds, in table order.
void AddCellFormatTable(TXLSBook& book, std::span<const TBillCellFormatSpec> table) {
    for (const TBillCellFormatSpec& spec : table) {
        TCellFormat& format = book.Formats().Add();
        format.FontIndex = book.Fonts().Add();
        TXFont& font = book.Fonts()[format.FontIndex];
        font.Size = spec.FontSize;
        if (spec.Bold) font.Style = xfsBold;
        if (spec.FontColor != xcAutomatic) font.Color = spec.FontColor;
        if (spec.FontName) font.Name = spec.FontName;
        if (spec.Fill != xcAutomatic) format.SetFillPatternForeColor(spec.Fill);
        if (spec.FillBack != xcAutomatic) format.SetFillPatternBackColor(spec.FillBack);
        if (spec.Vert != cvaBottom) format.SetVertAlignment(spec.Vert);
        if (spec.Horiz != chaGeneral) format.SetHorizAlignment(spec.Horiz);
        if (spec.ThinBorders) {
            format.SetBorderTopStyle(cbsThin);
            format.SetBorderLeftStyle(cbsThin);
            format.SetBorderRightStyle(cbsThin);
            format.SetBorderBottomStyle(cbsThin);
        }
        if (spec.Mask) format.SetNumberFormat(spec.Mask);
        if (spec.Options) format.SetFormatOptions(spec.Options);
    }
}

const TBillCellFormatSpec& StandardBillCellFormat(int format) {
    // at() throws std::out_of_range for a format outside 1-12, such as 0 or 13.
    return Standard.at(static_cast<std::size_t>(format - 1));
}

void AddBillCellFormats(TXLSBook& book) {
    AddCellFormatTable(book, Standard);
}

void AddMarkedBillCellFormats(TXLSBook& book) {
    AddCellFormatTable(book, Standard);
    AddCellFormatTable(book, OriginMarks);
}

void AddRevisableBillCellFormats(TXLSBook& book) {
    AddCellFormatTable(book, Standard);
    // Only the mark cell's format follows the twelve standard ones.
    AddCellFormatTable(book, std::span(OriginMarks).first(1));
}

void AddIndustrySubcontractBillCellFormats(TXLSBook& book) {
    AddCellFormatTable(book, Standard);
    // The tag and notice formats follow the twelve standard ones, without the mark cell's format.
    AddCellFormatTable(book, std::span<const F>(OriginMarks).subspan(1));
}

void AddGroupedBillCellFormats(TXLSBook& book) {
    AddCellFormatTable(book, Grouped);
}

void AddBillTemplateCellFormats(TXLSBook& book) {
    // Built once, at compile time, from the standard table.
    static constexpr std::array<F, 12> Template = TemplatePalette();
    AddCellFormatTable(book, Template);
}

void AddPermitQtyCellFormats(TXLSBook& book) {
    AddCellFormatTable(book, PermitQty);
}

} // namespace morvane::bills
