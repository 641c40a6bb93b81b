// The bill grid: the invisible table of texts a bill export fills from its query (row 0 the
// heads, row r the result row r) and hands to its sheet writer.
#pragma once

#include "jobs/bills/BillLayout.h"
#include "jobs/bills/BillQueries.h"
#include "platform/ColumnGrid.h"

#include <string>

class Tfrm_Progress;

namespace morvane::bills {

// Sizes the grid to the layout's columns and the bill's rows + 1, writes the heads into row 0
// and fills grid row k from the bill's k-th row, stepping the progress gauge once per row when a
// progress window is given.
void FillBillGrid(TColumnGrid& grid, const TBillGridLayout& layout, TBillRows& bill, Tfrm_Progress* progress);

// memo1 + ", " + memo2 when both are there, else the one that is.
std::string BillMemoCell(std::string memo1, std::string memo2);

// Blanks and control characters removed at both ends.
std::string TrimBillText(std::string text);

// FloatToStr (15 significant digits), the short way for whole numbers below 1E15, whose text is
// their digits: most prices and quantities of a bill.
std::string BillFloatText(long double value);

// A number column's cell as the wrapper reads it as text (FieldAsString), the short way for whole
// numbers. A text a host left in a number column is read as text.
std::string BillNumberText(const TSQLiteTable& rows, int col);

// A quantity rounded to 5 decimals as a decimal text without exponent, at least one decimal:
// 0.00001 -> "0.00001", -0.25 -> "-0.25", 0.000004 -> "0.0", 0 -> "0.0", 3 -> "3.0".
std::string BillDecimalText(double value);

} // namespace morvane::bills
