// What the record parsers of a read share: the workbook being filled, the file's version,
// the code page of its 8-bit texts, and the two string forms records carry.
//
// Texts: an 8-bit BIFF8 text is Latin-1 code units; BIFF2 to BIFF5 texts are 8-bit texts
// of the file's code page (its CODEPAGE record when present and known, else 949). A BIFF8
// string starts with an option byte: bit 0 chooses 16-bit characters, bit 3 announces a
// formatting-run count and bit 2 a phonetic-data size, both before the characters.
#pragma once

#include "RecordBody.h"
#include "xls/XLSTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace morvane::xls {
class TXLSBook;
}

namespace morvane::xls::biff {

struct TReadContext {
    TXLSBook& Book;
    TExcelVersion Version = TExcelVersion::xvExcel97;
    uint16_t Codepage = 949;

    bool Biff8() const { return Version == TExcelVersion::xvExcel97; }
    // 8-bit characters of this file as UTF-8.
    std::string Text8(std::span<const uint8_t> chars) const;
};

// The characters of a BIFF8 string whose option byte is at offset at.
struct TUnicodeChars {
    bool Wide = false;
    std::span<const uint8_t> Bytes; // count or 2 x count bytes
    size_t End = 0;                 // offset after the characters, the run and phonetic data included
    std::string Utf8() const;
    std::u16string Utf16() const;
};
TUnicodeChars ReadUnicodeChars(const TRecordView& r, size_t at, size_t count);

// count, or fewer when the body ends first: the characters of a string of this file's
// version at offset at that the body holds (a damaged formatting record is read so far).
size_t CharsHeld(const TReadContext& c, const TRecordView& r, size_t at, size_t count);

// A string of this file's version: BIFF8 with its option byte (UTF-8 result), or count
// 8-bit characters in the code page.
std::string ReadVersionString(const TReadContext& c, const TRecordView& r, size_t at, size_t count,
                              size_t* end = nullptr);

// A record whose body runs on into CONTINUE records, read as one sequence of fields. A
// BIFF8 string's characters may be cut by a CONTINUE record, which then starts with an
// option byte of its own (the characters' width may change there); older versions' 8-bit
// characters are cut anywhere. Fields past the last part raise as a short record would.
class TContinuedBody {
public:
    TContinuedBody(uint16_t id, std::vector<std::span<const uint8_t>> parts) : FId(id), FParts(std::move(parts)) {}
    bool AtEnd();
    uint8_t Byte();
    uint16_t Word();
    // count characters: BIFF8 with the option byte first (its run and phonetic data passed
    // over), else 8-bit characters of the code page.
    std::string String(const TReadContext& c, size_t count);

private:
    void RaiseTooShort() const;
    uint16_t FId;
    std::vector<std::span<const uint8_t>> FParts;
    size_t FPart = 0, FAt = 0;
};

} // namespace morvane::xls::biff
