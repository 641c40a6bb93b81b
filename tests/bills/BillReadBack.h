// Reading a bill workbook back with python3-xlrd (formatting_info=True) for the bill tests:
// cells with their formatting, column widths and row heights of sheet 0, and the formats of the
// bill palettes as an outside reader sees them.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace morvane::bills::test {

struct TReadCell {
    int Kind = 0; // xlrd's cell type: 1 text, 2 number
    std::string Value;
    // The cell's format as xlrd reports it.
    std::string FontName;
    int FontHeight = 0; // twips
    int FontWeight = 0; // 400 normal, 700 bold
    int FontColour = 0;
    std::string Mask;
    int HAlign = 0, VAlign = 0;
    std::string Borders; // left,right,top,bottom line styles
    int Pattern = 0, Fore = 0, Back = 0;

    double Number() const { return std::stod(Value); }
};

// How a palette format reads back (only what the bill palettes set).
struct TReadFormat {
    int FontHeight;
    int FontWeight;
    int FontColour;
    std::string Mask;
    int HAlign, VAlign;
    bool Borders;
    int Pattern, Fore;
    std::string FontName = "Arial";
};
// Formats 1-15 of the standard and marked palettes (index = format number; 0 unused).
const TReadFormat& MarkedPaletteFormat(int format);
// Formats 1-11 of the grouped palette.
const TReadFormat& GroupedPaletteFormat(int format);
// The differences between a cell's format and the expected one, empty when none.
std::string FormatDifferences(const TReadCell& cell, const TReadFormat& expected);

struct TReadSheet {
    std::string Name;
    int Rows = 0, Cols = 0;
    std::map<std::pair<int, int>, TReadCell> Cells; // (row, column)
    std::map<int, std::pair<int, bool>> Columns;    // column -> width, hidden
    std::map<int, int> RowHeights;                  // rows with a height of their own

    bool Has(int row, int col) const { return Cells.count({row, col}) != 0; }
    const TReadCell& At(int row, int col) const; // raises when the cell is empty
    std::string Text(int row, int col) const { return Has(row, col) ? At(row, col).Value : std::string(); }
    int Width(int col) const; // -1 without a column record
};

// One sheet of a workbook (sheet 0 unless told); a test failure when xlrd is missing or cannot
// read the file.
TReadSheet ReadBillSheet(const std::filesystem::path& path, int sheetIndex = 0);

// The column records of sheet 0 in file order, read from the workbook's records: first column,
// last column, width. The order is the order the writer set the widths in.
std::vector<std::tuple<int, int, int>> ColumnRecords(const std::filesystem::path& path);

} // namespace morvane::bills::test
