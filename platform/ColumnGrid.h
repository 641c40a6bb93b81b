// TColumnGrid: an invisible grid used as an in-memory table of texts.
//
// Cells are addressed by column and row, both from 0; a cell outside ColCount x RowCount can
// still be written and read (reading a cell never written gives ""). Columns carry a name,
// found case-sensitively, and a header text. FixedRows and FixedCols only describe the layout
// (the header rows and columns a job keeps); the grid does not treat those cells apart.
//
// A row holds only the columns some row of the grid has written (a bill table of thirty-odd
// columns, a dozen of them never filled, takes sixty thousand rows): each column gets its place
// in the rows when it is first written.
#pragma once

#include <string>
#include <vector>

struct TGridColumn {
    std::string Name;
    std::string Header;
};

class TColumnGrid {
public:
    int ColCount() const { return static_cast<int>(FColumns.size()); }
    int RowCount() const { return FRowCount; }
    void SetColCount(int count);
    void SetRowCount(int count);

    int FixedRows = 0;
    int FixedCols = 0;

    TGridColumn& Column(int col) { return FColumns.at(static_cast<std::size_t>(col)); }
    const TGridColumn& Column(int col) const { return FColumns.at(static_cast<std::size_t>(col)); }

    // Column number of the column with that name (case-sensitive); -1 when none has it.
    int ColumnIndex(const std::string& name) const;
    // As ColumnIndex, but raises std::out_of_range "Column not found: NAME".
    int ColumnByName(const std::string& name) const;

    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string text);
    // Gives the columns, in this order, their places in the rows before their first write
    // (a column that has one keeps it). A job that then writes each row's last column first
    // sizes every row at once.
    void PlaceColumns(const std::vector<int>& cols);
    // Makes room for the cells of every row up to RowCount (none of them changes). After it,
    // threads may write cells of different rows below RowCount and columns below ColCount at
    // once, and read any cell of their own rows, as long as nothing else changes the grid
    // meanwhile.
    void HoldRows();

    // Moves the rows first .. first + place.size() - 1 so that row first + i becomes row
    // first + place[i]; place holds each of 0 .. place.size() - 1 once (anything else raises
    // std::out_of_range and moves nothing). Rows never written count as empty rows.
    void PlaceRows(int first, const std::vector<int>& place);

    // The cells 0 .. ColCount-1 of a row joined with CR LF.
    std::string RowText(int row) const;

    // Empties every cell (the columns keep their names and headers).
    void Clear();

private:
    // The place of column col in the rows, given it when first written; -1 for none yet.
    int Place(int col) const {
        return static_cast<std::size_t>(col) < FPlaces.size() ? FPlaces[static_cast<std::size_t>(col)] : -1;
    }
    int TakePlace(int col);

    std::vector<TGridColumn> FColumns;
    std::vector<int> FPlaces;                     // by column
    int FPlaceCount = 0;                          // places given
    std::vector<std::vector<std::string>> FCells; // by row, by place, each as far as written
    int FRowCount = 0;
};
