// The quantity-change reason paper as a workbook (jobs 121 and 148): each changed, deleted or new
// item of the reason query (QtyChangeReasonSql.h) becomes two sheet rows, the design line and the
// changed line with the reason beside it. The palette serves the quantity-change export with
// review groups too.
#pragma once

#include "jobs/bills/DirectExport.h"
#include "xls/XLSBook.h"

namespace morvane::reasons {

// The document's file-name prefix, "물량변경사유서_" (15 bytes in code page 949).
inline constexpr const char* QtyChangeReasonFilePrefix = "물량변경사유서_";

// Formats 1-7 after format 0, each with a 9-point font of its own, word wrap, vertically centred,
// thin borders: 1 the head (bold, light yellow, centred), 2 text left, 3 text centred, 4-6
// numbers right-aligned whole, to 5 and to 4 decimals (zero shown empty), 7 text left (the reason).
void AddQtyChangeReasonCellFormats(xls::TXLSBook& book);

// The sheet of the reason rows: the six heads and widths, and the record of two sheet rows per
// result row (the quantity of a changed line "변경" an empty text cell).
bills::TDirectExport QtyChangeReasonSheet();

} // namespace morvane::reasons
