// The bill-like fixture workbook.
#include "BillFixture.h"

#include <string>

namespace morvane::xls::test {

// Appends the formats in table order, so the table's first row becomes format 1 and its last
// format 12. FillBillSheet passes these numbers to WriteString and WriteNumber, for example 1 for
// the bold grey heads and 3 for plain text.
void AddBillCellFormats(TXLSBook& book) {
    // A four-section mask: positive, negative, zero and text. The empty quoted zero section makes
    // a zero show as a blank cell.
    const std::string text = "General;-General;\"\";@";
    struct Row {
        bool Bold;
        TExcelColor Fill;
        TCellHorizAlignment Horiz;
        TCellVertAlignment Vert;
        std::string Mask;
    };
    const Row rows[] = {
        {true, xcGrey25, chaCenter, cvaCenter, text},
        {false, xcAutomatic, chaCenter, cvaCenter, text},
        {false, xcAutomatic, chaGeneral, cvaCenter, text},
        {false, xcAutomatic, chaGeneral, cvaCenter, "#,##0.###;-#,##0.###;\"\";@"},
        {false, xcAutomatic, chaGeneral, cvaCenter, "#,##0.#;-#,##0.#;\"\";@"},
        {false, xcAutomatic, chaGeneral, cvaCenter, "#,###;-#,###;\"\";@"},
        {false, xcAutomatic, chaGeneral, cvaCenter, "#,##0.####;-#,##0.####;\"\";@"},
        {false, xcAutomatic, chaRight, cvaBottom, ""},
        {false, xcLightYellow, chaGeneral, cvaCenter, "#,###;-#,###;\"\";@"},
        {false, xcLightYellow, chaGeneral, cvaCenter, "#,##0.#;-#,##0.#;\"\";@"},
        {false, xcLightYellow, chaGeneral, cvaCenter, "#,##0.#######;-#,##0.#######;\"\";@"},
        {false, xcAutomatic, chaGeneral, cvaCenter, "#,##0.#######;-#,##0.#######;\"\";@"},
    };
    // Each format gets a fresh font, so changing the size or weight of one format's font never
    // touches another format.
    for (const Row& row : rows) {
        TCellFormat& format = book.Formats().Add();
        const int font = book.Fonts().Add();
        format.FontIndex = font;
        book.Fonts()[font].Size = 9;
        if (row.Bold) book.Fonts()[font].Style = xfsBold;
        // Each setting is applied only when it differs from a new format's default: no fill,
        // bottom vertical and general horizontal alignment. This leaves the plain formats without
        // the used flags that the setters switch on.
        if (row.Fill != xcAutomatic) format.SetFillPatternForeColor(row.Fill);
        if (row.Vert != cvaBottom) format.SetVertAlignment(row.Vert);
        if (row.Horiz != chaGeneral) format.SetHorizAlignment(row.Horiz);
        format.SetBorderTopStyle(cbsThin);
        format.SetBorderLeftStyle(cbsThin);
        format.SetBorderRightStyle(cbsThin);
        format.SetBorderBottomStyle(cbsThin);
        // An empty mask leaves the number format unset instead of storing an empty one.
        if (!row.Mask.empty()) format.SetNumberFormat(row.Mask);
    }
}

void FillBillSheet(TXLSBook& book, int rows) {
    AddBillCellFormats(book);
    TSheet& sheet = book.Sheets()[0];
    // Each entry gives an inclusive column range and one width for all of it. For example, columns
    // 6 to 14 all get 2560.
    const std::pair<std::pair<int, int>, int> widths[] = {{{0, 1}, 2048}, {{2, 2}, 1536},  {{3, 4}, 5120},
                                                          {{5, 5}, 1536}, {{6, 14}, 2560}, {{15, 15}, 5120}};
    for (const auto& [range, width] : widths) {
        TColumnFormat& c = sheet.ColumnFormats.Add();
        c.SetCol1(range.first), c.SetCol2(range.second), c.SetWidth(width);
    }
    // Column 100 gets width 0 and the hidden flag. The "origin" text written at the end of this
    // method lands in this column.
    TColumnFormat& hidden = sheet.ColumnFormats.Add();
    hidden.SetCol1(100), hidden.SetCol2(100), hidden.SetWidth(0);
    hidden.Hidden = true;

    const char* heads[] = {"공종코드", "순번",       "번호",       "공종명",   "규격",     "단위",
                           "수량",     "재료비단가", "노무비단가", "경비단가", "합계단가", "재료비",
                           "노무비",   "경비",       "합 계",      "비고"};
    sheet.SetRowHeight(0, 340);
    // WriteString and WriteNumber take the column first, then the row, so every head goes into row
    // 0.
    for (int c = 0; c < 16; ++c)
        sheet.WriteString(c, 0, heads[c], 1);
    // Rows cycle through these amounts by index modulo 4. Row 1's quantity is amounts[1] =
    // 123456789. Its three unit prices use (1 + c) % 4 for c = 7..9, giving 0.01, 123456789 and
    // 12345678.9. The cycle also covers a negative value.
    const double amounts[] = {0.01, 123456789, 12345678.9, -1};
    for (int r = 1; r <= rows; ++r) {
        sheet.WriteString(0, r, "A" + std::to_string(1000 + r), 3);
        sheet.WriteString(1, r, std::to_string(r), 3);
        sheet.WriteString(2, r, "1." + std::to_string(r), 3);
        // The work names repeat every 50 rows, so larger sheets hold duplicate texts.
        sheet.WriteString(3, r, "철근콘크리트 공사 " + std::to_string(r % 50), 3);
        sheet.WriteString(4, r, "D13, SD400 (\"규격\")", 3);
        sheet.WriteString(5, r, "톤", 3);
        sheet.WriteNumber(6, r, amounts[r % 4], 7);
        for (int c = 7; c <= 9; ++c)
            sheet.WriteNumber(c, r, amounts[(r + c) % 4], 10);
        sheet.WriteNumber(10, r, r * 1.5, 5);
        for (int c = 11; c <= 14; ++c)
            sheet.WriteNumber(c, r, r * 1000.0 + c, 6);
        // Odd rows get an empty remark and even rows get "비고 " followed by the row number.
        sheet.WriteString(15, r, r % 2 ? "" : "비고 " + std::to_string(r), 3);
    }
    // Heights are set only on rows that exist, so a one-row sheet keeps only the head height.
    if (rows >= 2) sheet.SetRowHeight(2, 400);
    if (rows >= 3) sheet.SetRowHeight(3, 600);
    // The merge spans columns 3 to 5 over rows rows+2 and rows+3, leaving row rows+1 empty. With
    // 10 rows it covers rows 12 and 13, and the text goes in its top-left cell.
    TMergedCell& merged = sheet.MergedCells.Add();
    merged.Col1 = 3, merged.Row1 = rows + 2, merged.Col2 = 5, merged.Row2 = rows + 3;
    sheet.WriteString(3, rows + 2, "합계 (병합)", 2);
    sheet.WriteString(100, 1, "origin", 0);
}

} // namespace morvane::xls::test
