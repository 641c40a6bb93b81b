/*
 * Reads a written bill workbook back for format tests. A dump of sheet records is parsed into a
 * TReadSheet of cell values, cell formats, column widths and row heights for one sheet. Expected
 * formats for two palettes sit in fixed tables indexed by format number. FormatDifferences
 * compares a read cell with one expected format and names each mismatch. ColumnRecords reads the
 * raw workbook stream for records the dump does not give.
 */
#include "BillReadBack.h"

#include "TestSupport.h"

#include <array>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace morvane::bills::test {

namespace {

// The text mask shared by the text-format entries of both palettes.
const std::string Text = "General;-General;\"\";@";

// xlrd: horizontal 0 general, 2 centre, 3 right; vertical 1 centre, 2 bottom; colour 8 black,
// 9 white, 10 red, 22 grey 25 %, 43 light yellow; the automatic font colour reads 8.
const std::array<TReadFormat, 16> Marked{{
    {},
    {180, 700, 8, Text, 2, 1, true, 1, 22},
    {180, 400, 8, Text, 2, 1, true, 0, 64},
    {180, 400, 8, Text, 0, 1, true, 0, 64},
    {180, 400, 8, "#,##0.###;-#,##0.###;\"\";@", 0, 1, true, 0, 64},
    {180, 400, 8, "#,##0.#;-#,##0.#;\"\";@", 0, 1, true, 0, 64},
    {180, 400, 8, "#,###;-#,###;\"\";@", 0, 1, true, 0, 64},
    {180, 400, 8, "#,##0.####;-#,##0.####;\"\";@", 0, 1, true, 0, 64},
    {180, 400, 8, "General", 3, 2, true, 0, 64},
    {180, 400, 8, "#,###;-#,###;\"\";@", 0, 1, true, 1, 43},
    {180, 400, 8, "#,##0.#;-#,##0.#;\"\";@", 0, 1, true, 1, 43},
    {180, 400, 8, "#,##0.#######;-#,##0.#######;\"\";@", 0, 1, true, 1, 43},
    {180, 400, 8, "#,##0.#######;-#,##0.#######;\"\";@", 0, 1, true, 0, 64},
    {180, 400, 8, Text, 2, 1, true, 1, 43},
    {120, 400, 9, "General", 0, 2, false, 0, 64},
    {300, 700, 10, "General", 0, 2, false, 0, 64},
}};

// Only entry 8 names a font, and every other entry keeps the default name.
const std::array<TReadFormat, 12> Grouped{{
    {},
    {180, 700, 8, Text, 2, 1, true, 1, 22},
    {180, 400, 8, Text, 2, 1, true, 0, 64},
    {180, 400, 8, Text, 0, 1, true, 0, 64},
    {180, 400, 8, "#,###;-#,###;\"\";@", 0, 1, true, 0, 64},
    {180, 400, 8, "#,##0.#######;-#,##0.#######;\"\";@", 0, 1, true, 0, 64},
    {180, 400, 8, "#,##0.#######;-#,##0.#######;\"\";@", 0, 1, true, 0, 64},
    {120, 400, 9, "General", 0, 2, false, 0, 64},
    {180, 400, 8, "_-* #,###_-;\\-* #,###_-;_-* \"-\"??_-;_-@_-", 2, 1, true, 1, 43, "굴림체"},
    {180, 400, 8, "#,###;-#,###;\"\";@", 0, 1, true, 1, 43},
    {180, 400, 8, "#,##0.#######;-#,##0.#######;\"\";@", 0, 1, true, 1, 43},
    {300, 700, 10, "General", 0, 2, false, 0, 64},
}};

} // namespace

const TReadFormat& MarkedPaletteFormat(int format) {
    // at throws std::out_of_range for a number past the table, so a wrong format number fails the
    // test instead of reading past the end.
    return Marked.at(static_cast<std::size_t>(format));
}

const TReadFormat& GroupedPaletteFormat(int format) {
    return Grouped.at(static_cast<std::size_t>(format));
}

std::string FormatDifferences(const TReadCell& c, const TReadFormat& f) {
    // Each mismatch is written as name, read value and wanted value, so an empty result means the
    // cell matches on every checked field.
    std::ostringstream out;
    auto check = [&out](const char* what, const auto& got, const auto& want) {
        if (!(got == want)) out << what << " " << got << " (want " << want << ") ";
    };
    check("font", c.FontName, f.FontName);
    check("height", c.FontHeight, f.FontHeight);
    check("weight", c.FontWeight, f.FontWeight);
    check("colour", c.FontColour, f.FontColour);
    check("mask", c.Mask, f.Mask);
    check("halign", c.HAlign, f.HAlign);
    check("valign", c.VAlign, f.VAlign);
    // Borders are read as a four-number text, and the expected flag becomes all ones or all zeros,
    // so mixed borders never match.
    check("borders", c.Borders, std::string(f.Borders ? "1,1,1,1" : "0,0,0,0"));
    check("pattern", c.Pattern, f.Pattern);
    // The fill colour is compared only when a pattern is expected, so an unfilled cell's leftover
    // colour is ignored.
    if (f.Pattern) check("fill", c.Fore, f.Fore);
    return out.str();
}

const TReadCell& TReadSheet::At(int row, int col) const {
    // A missing cell throws instead of being inserted, so a lookup cannot add empty cells to the
    // sheet.
    const auto it = Cells.find({row, col});
    if (it == Cells.end())
        throw std::out_of_range("no cell at row " + std::to_string(row) + " column " + std::to_string(col));
    return it->second;
}

int TReadSheet::Width(int col) const {
    const auto it = Columns.find(col);
    // -1 when the sheet has no record for that column.
    return it == Columns.end() ? -1 : it->second.first;
}

TReadSheet ReadBillSheet(const std::filesystem::path& path, int sheetIndex) {
    TReadSheet sheet;
    const std::string index = std::to_string(sheetIndex);
    // Field 1 of each dump line is the sheet index, so short lines and lines of other sheets are
    // skipped. A cell line and a fmt line for the same position fill one TReadCell through
    // operator[], in either order.
    for (const std::string& line : xls::test::XlrdDump(path.string())) {
        const std::vector<std::string> f = xls::test::DumpFields(line);
        if (f.size() < 2 || f[1] != index) continue;
        if (f[0] == "sheet") {
            sheet.Name = f[2];
            sheet.Rows = std::stoi(f[3]);
            sheet.Cols = std::stoi(f[4]);
        } else if (f[0] == "cell") {
            TReadCell& c = sheet.Cells[{std::stoi(f[2]), std::stoi(f[3])}];
            c.Kind = std::stoi(f[4]);
            c.Value = f[5];
        } else if (f[0] == "fmt") {
            TReadCell& c = sheet.Cells[{std::stoi(f[2]), std::stoi(f[3])}];
            c.FontName = f[4];
            c.FontHeight = std::stoi(f[5]);
            c.FontWeight = std::stoi(f[6]);
            c.FontColour = std::stoi(f[8]);
            c.Mask = f[9];
            c.HAlign = std::stoi(f[10]);
            c.VAlign = std::stoi(f[11]);
            c.Borders = f[13];
            c.Pattern = std::stoi(f[15]);
            c.Fore = std::stoi(f[16]);
            c.Back = std::stoi(f[17]);
        } else if (f[0] == "col") {
            sheet.Columns[std::stoi(f[2])] = {std::stoi(f[3]), f[4] == "1"};
        } else if (f[0] == "row") {
            sheet.RowHeights[std::stoi(f[2])] = std::stoi(f[3]);
        }
    }
    return sheet;
}

std::vector<std::tuple<int, int, int>> ColumnRecords(const std::filesystem::path& path) {
    using namespace morvane::xls::test;
    const std::vector<uint8_t> bytes = ReadFileBytes(path.string());
    bool found = false;
    // A missing Workbook stream is recorded as a test failure, but the function goes on with what
    // it got.
    const std::vector<uint8_t> stream = ExtractStream(bytes, u"Workbook", &found);
    EXPECT_TRUE(found) << path;
    std::vector<std::tuple<int, int, int>> out;
    // Returns the words at 0, 2 and 4 of each record of type 0x7D in sheet 0.
    for (const Record& r : Find(SheetRecords(Records(stream), 0), 0x7D))
        out.emplace_back(r.Word(0), r.Word(2), r.Word(4));
    return out;
}

} // namespace morvane::bills::test
