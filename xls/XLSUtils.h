// Small routines every part of the engine shares: the cell key, the marked form of texts
// in records, cell error values, A1 references, hexadecimal decoding, the string hash and
// the list of style records kept from a read file.
//
// Marked strings: a text bound for a record is a byte string whose first byte is a mark:
// 0 = the characters follow as 8-bit (Latin-1) code units, 1 = they follow as UTF-16LE.
// A text with any character outside ASCII is always written in the 16-bit form, so Korean
// names reach every reader intact; ASCII texts stay 8-bit unless the wide switch is on.
#pragma once

#include "XLSTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::xls {

inline constexpr uint32_t CellKey(int col, int row) {
    return (static_cast<uint32_t>(row) << 8) + (static_cast<uint32_t>(col) & 255);
}

// 1-based position of the first occurrence of c in text; -1 when absent.
int CharPos(char c, std::string_view text);

bool IsWideMarked(std::string_view marked);
// The written form of a UTF-8 text: mark 0 and Latin-1 bytes when the text is ASCII and the
// wide switch is off, else mark 1 and UTF-16LE.
std::string MakeMarkedString(std::string_view text, bool wideSwitch);
size_t MarkedStringSize(std::string_view text, bool wideSwitch);
// Number of characters after the mark (16-bit code units for mark 1).
uint32_t MarkedCharCount(std::string_view marked);
// UTF-8 text of a marked string.
std::string MarkedToUtf8(std::string_view marked);

// Reads a string of a record as UTF-8. BIFF8: a first byte 0 means count Latin-1
// characters follow, otherwise count UTF-16LE characters. Older versions carry no mark: a
// first byte 0 is still skipped as a mark; otherwise count 8-bit characters in the given code
// page start at the first byte. Raises when the bytes run out.
std::string ReadRecordString(TExcelVersion version, std::span<const uint8_t> bytes, size_t count,
                             uint16_t codepage = 949);

// Cell error values: number 1..7 <-> file code <-> text.
std::string ErrorCodeText(uint8_t code);
int ErrorCodeToNumber(uint8_t code);
uint8_t ErrorNumberToCode(int number);
std::string ErrorNumberText(int number);

std::string CellRefText(int col, int row, bool colAbsolute, bool rowAbsolute);

// Decodes pairs of upper-case hexadecimal digits; other characters count as 0.
int HexToBytes(std::string_view text, std::vector<uint8_t>& buffer);

uint16_t StringHash(const uint8_t* bytes, size_t length);

// Style record bodies (4 bytes each) kept from a read file and written back unchanged.
class TStyles {
public:
    using Body = std::array<uint8_t, 4>;
    int Add(const Body& body);
    const Body& Items(int index) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<Body> FItems;
};

// The collection index error of every list of the model.
[[noreturn]] void RaiseListIndexError(int index);

} // namespace morvane::xls
