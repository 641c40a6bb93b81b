// Cell records of a worksheet (BIFF8): the cell loop that turns a sheet's cell store into
// BLANK, NUMBER, RK, MULRK, LABELSST, BOOLERR and FORMULA records, in key order. Numbers
// in adjacent columns of a row that have an RK form are gathered into one MULRK.
#pragma once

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

} // namespace morvane::xls::biff
