// Records of the workbook-globals substream: each Write function writes one record with its
// BIFF8 layout, in the order the writer calls them; each Read function fills the workbook
// from one record of a read file, in the layout of the file's version.
#pragma once

#include "ReadContext.h"
#include "xls/CellFormats.h"
#include "xls/Palette.h"
#include "xls/XLSFonts.h"
#include "xls/XLSStream.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace morvane::xls::biff {

// BOF, 16 bytes: version 0x0600, substream type, build 6319, year 1997, history flags
// (0x40C1, or 0x40D1 for a file marked as written on a Macintosh), lowest version 0x0106.
void WriteBof(TXLSStream& s, uint16_t type, bool isMac);
// WRITEACCESS, 112 bytes: the user name in its record form, padded with spaces. 8-bit names
// keep their first 109 characters, 16-bit ones their first 54.
void WriteWriteAccess(TXLSStream& s, const std::string& userName, bool wideSwitch);
// FILESHARING, 6 bytes: read-only recommendation, password hash 0, user-name length 0.
void WriteFileSharing(TXLSStream& s, bool readOnly);
// TABID: one word per sheet, 1..n.
void WriteTabId(TXLSStream& s, int sheetCount);

struct TWindow1 {
    uint16_t Left, Top, Width, Height, Options, SelectedTab;
};
// WINDOW1, 18 bytes: position, size, options, selected tab, first visible tab 0, one selected
// tab, tab-bar width 600.
void WriteWindow1(TXLSStream& s, const TWindow1& w);
// FONT: height (twips), options, colour, weight, escapement, underline, family 0, charset,
// reserved 0, then the name: count byte and marked characters.
void WriteFont(TXLSStream& s, const TXFont& font, bool wideSwitch);
// FORMAT: number word, character-count word, the marked text.
void WriteFormat(TXLSStream& s, int index, const TNumberFormatEntry& entry);
// XF, 20 bytes.
void WriteXF(TXLSStream& s, const std::array<uint8_t, 20>& body);
// The 16 style XFs every version starts with (0 to 14, then the cell XF 15): font,
// protection word, used-attribute flags.
void ForEachStyleXF(const std::function<void(uint8_t font, uint16_t protection, uint8_t used)>& xf);
// The 21 built-in XF records (15 is the cell XF of cells without a format).
void WriteBuiltInXFs(TXLSStream& s);
// STYLE, 4 bytes each: the six built-in styles, or bodies kept from a read file.
void WriteBuiltInStyles(TXLSStream& s);
void WriteStyle(TXLSStream& s, const std::array<uint8_t, 4>& body);
// PALETTE: count 56, then RGB0 for positions 8 to 63.
void WritePalette(TXLSStream& s, const TPalette& palette);
// BOUNDSHEET: stream offset (written as 0, patched when the substream is written),
// visibility, type, name (count byte, marked characters). Returns the offset field's position.
uint64_t WriteBoundSheet(TXLSStream& s, uint8_t type, const std::string& markedName);
// COUNTRY, 4 bytes.
void WriteCountry(TXLSStream& s, uint16_t defaultCountry, uint16_t winIniCountry);
// RECALCID, 8 bytes: record id 0x01C1, 0, build 0x00FFFFFF.
void WriteRecalcId(TXLSStream& s);
void WriteEof(TXLSStream& s);

// FONT: a font appended to the workbook's fonts (a default one after the fourth, which the
// file format never numbers).
void ReadFont(const TRecordView& r, TReadContext& c);
// FORMAT: the text at its number-format position (BIFF5/BIFF8) or appended (BIFF2-4).
void ReadFormat(const TRecordView& r, TReadContext& c);
// XF: one cell format appended per record, so cell format indexes equal file XF indexes.
void ReadXF(const TRecordView& r, TReadContext& c);
// STYLE: built-in styles kept for writing back; user-defined ones ignored.
void ReadStyle(const TRecordView& r, TReadContext& c);
// PALETTE: colours from position 8 on, at most 57.
void ReadPalette(const TRecordView& r, TReadContext& c);
void ReadWriteAccess(const TRecordView& r, TReadContext& c);
void ReadWindow1(const TRecordView& r, TReadContext& c);
// BOUNDSHEET: the sheet name with its mark (byte 0 for 8-bit, 1 for 16-bit), then UTF-8.
std::string ReadBoundSheetName(const TRecordView& r, const TReadContext& c);

} // namespace morvane::xls::biff
