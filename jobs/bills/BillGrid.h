// The bill grid: the invisible table of texts a bill export fills from its query (row 0 the
// heads, row r the result row r) and hands to its sheet writer.
#pragma once

#include "jobs/bills/BillLayout.h"
#include "platform/ColumnGrid.h"
#include "platform/SQLiteTable.h"

#include <string>

class Tfrm_Progress;

namespace morvane::bills {

// Sizes the grid to the layout's columns and the result rows + 1, writes the heads into row 0
// and fills row r from result row r (from the table's current row on), stepping the progress
// gauge once per row when a progress window is given.
void FillBillGrid(TColumnGrid& grid, const TBillGridLayout& layout, TSQLiteTable& rows,
                  Tfrm_Progress* progress);

// memo1 + ", " + memo2 when both are there, else the one that is.
std::string BillMemoCell(const std::string& memo1, const std::string& memo2);

// Blanks and control characters removed at both ends.
std::string TrimBillText(const std::string& text);

// A quantity as a decimal text without exponent, up to 5 decimals and at least one:
// 0.00001 -> "0.00001", -0.25 -> "-0.25", 0 -> "0.0", 3 -> "3.0".
std::string BillDecimalText(double value);

} // namespace morvane::bills
