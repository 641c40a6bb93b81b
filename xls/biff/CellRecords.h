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

// How the cells of a sheet are written: the version's record forms and the XF numbering.
struct TCellWriteOptions {
    TExcelVersion Version = TExcelVersion::xvExcel97; // BIFF8, BIFF5 or BIFF4 forms
    bool AddDefaultFormats = true;                    // built-in XFs are written first
    int FormatCount = 0;                              // cell formats of the workbook
    bool WideSwitch = false;
    // The XF index of a cell: 15 (the built-in cell XF) for a negative format index, else the
    // index shifted past the built-in XFs (21; 16 in BIFF5) while they are written. A format
    // index that names no cell format of a read workbook gets XF 15 (XF 0 when the file has
    // no 16 XFs), so no cell points past the XF records.
    uint16_t CellXF(int formatIndex) const {
        if (formatIndex < 0) return 15;
        if (AddDefaultFormats)
            return static_cast<uint16_t>(formatIndex + (Version == TExcelVersion::xvExcel50 ? 16 : 21));
        if (formatIndex < FormatCount) return static_cast<uint16_t>(formatIndex);
        return FormatCount > 15 ? 15 : 0;
    }
};

// BIFF8: texts as LABELSST. BIFF5 and BIFF4: texts in LABEL records in code page 949, and
// FORMULA and STRING in their older forms; BIFF4 has no MULRK, so every number is an RK or a
// NUMBER record of its own.
void WriteCellRecords(TXLSStream& s, const TSheet& sheet, const TCellWriteOptions& options);

// Code-page-949 bytes of a UTF-8 text, cut on a character boundary to at most maxBytes.
std::string Cp949Bytes(const std::string& text, size_t maxBytes);

// BLANK, NUMBER, RK, MULRK, MULBLANK, LABEL, RSTRING, LABELSST, BOOLERR and the BIFF2
// BLANK, INTEGER, NUMBER, LABEL and BOOLERR into the sheet's cell store. BIFF2 cells carry attributes
// instead of a format and get format -1. Cells beyond column 255 are passed over.
void ReadCellRecord(const TRecordView& r, const TReadContext& c, TSheet& sheet);

// A read column that the sheet can hold.
inline bool InSheetColumns(uint16_t col) {
    return col < MaxCols;
}

} // namespace morvane::xls::biff
