// Records of the name table among the workbook globals: SUPBOOK, EXTERNNAME, EXTERNCOUNT,
// EXTERNSHEET and NAME. Write functions write the BIFF8 layout of the whole table; Read
// functions fill the table (and the workbook's AreaNames) from one record of a BIFF8 file.
// Every count in front of a text counts characters (16-bit units for 16-bit texts).
#pragma once

#include "ReadContext.h"
#include "xls/XLSStream.h"

#include <span>

namespace morvane::xls {
class TXLSBook;
}

namespace morvane::xls::biff {

// The name table as records, in order, after RECALCID. Adds the internal book and its first
// external-sheet entry when the workbook has area names.
void WriteNameTable(TXLSStream& s, TXLSBook& book, bool wideSwitch);

void ReadSupBook(TContinuedBody& r, TReadContext& c);
void ReadExternName(const TRecordView& r, TReadContext& c);
// EXTERNSHEET: the body with the bodies of its CONTINUE records after it. Every entry is
// added, duplicates included, so the indexes of the file stay.
void ReadExternSheet(std::span<const uint8_t> body, TReadContext& c);
void ReadName(const TRecordView& r, TReadContext& c);
// After the read: each sheet's print titles taken from its built-in print-titles name.
void ApplyPrintTitles(TXLSBook& book);

} // namespace morvane::xls::biff
