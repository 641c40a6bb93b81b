// Cell records of a worksheet. Writing (BIFF8): the cell loop that turns a sheet's cell
// store into BLANK, NUMBER, RK, MULRK, LABELSST, BOOLERR and FORMULA records, in key order;
// numbers in adjacent columns of a row that have an RK form are gathered into one MULRK.
// Reading: the constant cells of every version (formula records are the reader's, as they
// take the records after them).
#pragma once

#include "ReadContext.h"
#include "xls/SheetData.h"
#include "xls/XLSStream.h"

#include <cstdint>

namespace morvane::xls::biff {

// The RK form of x, tried as plain float, plain integer, x100 float, x100 integer. A x100
// form is used only when dividing by 100 gives x back exactly, so no value changes.
bool EncodeRK(double x, uint32_t& rk);
double DecodeRK(uint32_t rk);

// The XF index of a cell: 15 (the built-in cell XF) for a negative format index, else the
// index shifted past the 21 built-in XFs while they are written.
uint16_t CellXF(int formatIndex, bool addDefaultFormats);

void WriteCellRecords(TXLSStream& s, const TSheet& sheet, bool addDefaultFormats, bool wideSwitch);

// BLANK, NUMBER, RK, MULRK, MULBLANK, LABEL, RSTRING, LABELSST, BOOLERR and the BIFF2
// BLANK, INTEGER, NUMBER, LABEL and BOOLERR into the sheet's cell store. BIFF2 cells carry attributes
// instead of a format and get format -1. Cells beyond column 255 are passed over.
void ReadCellRecord(const TRecordView& r, const TReadContext& c, TSheet& sheet);

// A read column that the sheet can hold.
inline bool InSheetColumns(uint16_t col) {
    return col < MaxCols;
}

} // namespace morvane::xls::biff
