// The breakdown grid's cells by column name (see JobFormMembers.inc).
#include "app/MorvaneRun.h"

// Returns "Error~!" instead of a cell when the column name is unknown or the row lies outside 0 to
// RowCount - 1.
std::string Tfrm_Excel::GetGridCellByField(const TColumnGrid& grid, const std::string& field, int row) {
    const int col = grid.ColumnIndex(field);
    if (col < 0 || row < 0 || row >= grid.RowCount()) return "Error~!";
    return grid.Cell(col, row);
}

void Tfrm_Excel::SetGridCellByField(TColumnGrid& grid, const std::string& field, const std::string& text,
                                    int row) {
    grid.SetCell(grid.ColumnByName(field), row, text);
}
