// A bill-like workbook for the tests that read files back with outside programs: the
// twelve-format bill palette, Korean heads and texts, column widths with a hidden column,
// row heights 340/400/600, merged ranges and typical amounts.
#pragma once

#include "xls/XLSBook.h"

namespace morvane::xls::test {

// Appends the twelve bill formats (formats 1 to 12), each with a 9-point font of its own.
void AddBillCellFormats(TXLSBook& book);
// Fills sheet 0 with the heads and `rows` data rows.
void FillBillSheet(TXLSBook& book, int rows);

} // namespace morvane::xls::test
