// The record forms of the older versions the writer produces: BIFF5 (Excel 5.0, the "Book"
// stream of a compound document) and BIFF4 (Excel 4.0, a plain worksheet file), where they
// differ from BIFF8. Texts are 8-bit characters of code page 949 with an 8-bit or 16-bit
// count and no mark byte.
#pragma once

#include "xls/CellFormats.h"
#include "xls/PrintSettings.h"
#include "xls/XLSFonts.h"
#include "xls/XLSStream.h"

#include <array>
#include <cstdint>
#include <string>

namespace morvane::xls::biff {

// BOF of BIFF5, 8 bytes: version 0x0500, substream type, build 3515, year 1998.
void WriteBof5(TXLSStream& s, uint16_t type);
// BOF of BIFF4 (0x0409), 6 bytes: version 0, worksheet, build 6319.
void WriteBof4(TXLSStream& s);
// WRITEACCESS: BIFF5 a count byte and the name, padded with spaces to 112 bytes; BIFF4 the
// first 31 bytes of the name padded with spaces.
void WriteWriteAccess5(TXLSStream& s, const std::string& userName);
void WriteWriteAccess4(TXLSStream& s, const std::string& userName);
// FONT: BIFF5 the BIFF8 layout with an unmarked name; BIFF4 (0x0231) height, options,
// colour, name.
void WriteFont5(TXLSStream& s, const TXFont& font);
void WriteFont4(TXLSStream& s, const TXFont& font);
// FORMAT with a count byte and an unmarked text (the number word is the index in BIFF5,
// 0 in BIFF4, where the records' order numbers them).
void WriteFormat5(TXLSStream& s, uint16_t number, const std::string& text);
// XF: 16 bytes (BIFF5, id 0x00E0) or 12 bytes (BIFF4, id 0x0443), with their built-in XFs
// (16 in BIFF5, 21 in BIFF4).
void WriteXF5(TXLSStream& s, const std::array<uint8_t, 16>& body);
void WriteBuiltInXFs5(TXLSStream& s);
void WriteXF4(TXLSStream& s, const std::array<uint8_t, 12>& body);
void WriteBuiltInXFs4(TXLSStream& s);
// The BIFF4 XF body of a cell format; formatNumber is its number format's place among the
// FORMAT records written.
std::array<uint8_t, 12> CellFormatToBiff4(const TCellFormat& format, uint8_t formatNumber);
// BOUNDSHEET: offset (patched later), visibility, type, count byte, name. Returns the
// offset field's position.
uint64_t WriteBoundSheet5(TXLSStream& s, uint8_t type, const std::string& name);
// Page breaks: count, then one 1-based word per break.
void WritePagebreaks5(TXLSStream& s, const THorizPagebreaks& breaks);
void WritePagebreaks5(TXLSStream& s, const TVertPagebreaks& breaks);
// HEADER / FOOTER: count byte and the text; empty body for an empty text.
void WriteHeaderFooter5(TXLSStream& s, uint16_t id, const std::string& text);
// DIMENSIONS, 10 bytes: first row, last row + 1, first column, last column + 1, reserved.
void WriteDimensions5(TXLSStream& s, uint16_t firstRow, uint16_t lastRow, uint16_t firstCol,
                      uint16_t lastCol);
// WINDOW2, 10 bytes: options, top row 0, left column 0, header colour 0.
void WriteWindow2_5(TXLSStream& s, uint16_t options);

} // namespace morvane::xls::biff
