// Shared engine routines; see XLSUtils.h.
#include "XLSUtils.h"

#include "XLSCodepage.h"
#include "XLSText.h"

#include <array>

namespace morvane::xls {

int CharPos(char c, std::string_view text) {
    const size_t pos = text.find(c);
    // Example: 'b' in "abc" gives 2.
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos) + 1;
}

bool IsWideMarked(std::string_view marked) {
    // Only mark 1 is wide; an empty string and any other mark count as 8-bit.
    return !marked.empty() && marked[0] == 1;
}

std::string MakeMarkedString(std::string_view text, bool wideSwitch) {
    std::string out;
    // ASCII bytes are their own Latin-1 units, so the UTF-8 bytes are copied after mark 0
    // unchanged. Example: "Sheet1" gives 7 bytes.
    if (!wideSwitch && IsAscii(text)) {
        out.reserve(text.size() + 1);
        out += '\0';
        out += text;
        return out;
    }
    // Any non-ASCII text, or any text with the wide switch on, becomes mark 1 and two bytes per
    // unit. Example: a three-byte Hangul syllable gives 1 + 2 = 3 bytes.
    const std::u16string wide = Utf8ToUtf16(text);
    out.reserve(wide.size() * 2 + 1);
    out += '\1';
    AppendUtf16LE(out, wide);
    return out;
}

size_t MarkedStringSize(std::string_view text, bool wideSwitch) {
    // Takes the same branch as MakeMarkedString, so both agree on the size without building the
    // bytes in the ASCII case.
    if (!wideSwitch && IsAscii(text)) return text.size() + 1;
    return Utf8ToUtf16(text).size() * 2 + 1;
}

uint32_t MarkedCharCount(std::string_view marked) {
    if (marked.empty()) return 0;
    const auto size = static_cast<uint32_t>(marked.size() - 1);
    // Example: mark 1 followed by 4 bytes gives 2 characters; an odd trailing byte is dropped by
    // the division.
    return IsWideMarked(marked) ? size / 2 : size;
}

std::string MarkedToUtf8(std::string_view marked) {
    if (marked.empty()) return {};
    if (!IsWideMarked(marked)) return Latin1ToUtf8(marked.substr(1));
    std::u16string wide;
    // i + 1 < size stops before a lone trailing byte, so a wide string of odd length loses its
    // last byte.
    for (size_t i = 1; i + 1 < marked.size(); i += 2)
        wide += static_cast<char16_t>(static_cast<uint8_t>(marked[i]) |
                                      (static_cast<uint8_t>(marked[i + 1]) << 8));
    return Utf16ToUtf8(wide);
}

std::string ReadRecordString(TExcelVersion version, std::span<const uint8_t> bytes, size_t count,
                             uint16_t codepage) {
    auto need = [&](size_t n) {
        if (n > bytes.size()) throw EXLSError("String runs past the end of the record");
    };
    need(1);
    // Mark 0: in BIFF8 the bytes are Latin-1, while older versions decode them in the given code
    // page.
    if (bytes[0] == 0) {
        need(1 + count);
        const std::string_view chars(reinterpret_cast<const char*>(bytes.data()) + 1, count);
        return version == TExcelVersion::xvExcel97 ? Latin1ToUtf8(chars) : CodepageToUtf8(chars, codepage);
    }
    if (version == TExcelVersion::xvExcel97) {
        need(1 + 2 * count);
        std::u16string wide(count, u'\0');
        for (size_t i = 0; i < count; ++i)
            wide[i] = static_cast<char16_t>(bytes[1 + 2 * i] | (bytes[2 + 2 * i] << 8));
        return Utf16ToUtf8(wide);
    }
    // Older versions carry no mark, so the count characters start at bytes[0] and the check needs
    // count bytes, not 1 + count.
    need(count);
    return CodepageToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), count), codepage);
}

namespace {
struct ErrorValue {
    uint8_t Code;
    const char* Text;
};
// Position + 1 in this table is the error number used by the functions below: 0x07 is number 2.
constexpr std::array<ErrorValue, 7> ErrorValues{{{0x00, "#NULL!"},
                                                 {0x07, "#DIV/0!"},
                                                 {0x0F, "#VALUE!"},
                                                 {0x17, "#REF!"},
                                                 {0x1D, "#NAME?"},
                                                 {0x24, "#NUM!"},
                                                 {0x2A, "#N/A"}}};
} // namespace

std::string ErrorCodeText(uint8_t code) {
    for (const auto& e : ErrorValues)
        if (e.Code == code) return e.Text;
    return "#???";
}

int ErrorCodeToNumber(uint8_t code) {
    for (size_t i = 0; i < ErrorValues.size(); ++i)
        if (ErrorValues[i].Code == code) return static_cast<int>(i) + 1;
    // 0 for a code missing from the table, so 1..7 always mean a known value.
    return 0;
}

uint8_t ErrorNumberToCode(int number) {
    // Only the low seven bits count: 0x81 gives 1 and code 0x00. Anything outside 1..6, 7
    // included, gives 0x2A, the table's seventh code.
    const int n = number & 0x7F;
    if (n >= 1 && n <= 6) return ErrorValues[n - 1].Code;
    return 0x2A;
}

std::string ErrorNumberText(int number) {
    // Unlike ErrorNumberToCode, no bits are masked off here.
    if (number >= 1 && number <= 7) return ErrorValues[number - 1].Text;
    return "[int] No error value";
}

std::string CellRefText(int col, int row, bool colAbsolute, bool rowAbsolute) {
    std::string out;
    if (colAbsolute) out += '$';
    // Columns 0..25 take one letter; from 26 on, two: 26 gives "AA", 51 gives "AZ", 52 gives "BA".
    // Rows print 1-based, so column 27, row 4, both absolute, gives "$AB$5".
    if (col < 26) {
        out += static_cast<char>('A' + col);
    } else {
        out += static_cast<char>('A' + col / 26 - 1);
        out += static_cast<char>('A' + col % 26);
    }
    if (rowAbsolute) out += '$';
    out += std::to_string(row + 1);
    return out;
}

int HexToBytes(std::string_view text, std::vector<uint8_t>& buffer) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return 0;
    };
    // Odd lengths drop the last digit, since the size is text.size() / 2.
    buffer.assign(text.size() / 2, 0);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<uint8_t>(digit(text[2 * i]) * 16 + digit(text[2 * i + 1]));
    return static_cast<int>(buffer.size());
}

uint16_t StringHash(const uint8_t* bytes, size_t length) {
    uint16_t hash = 0;
    for (size_t i = 0; i < length; ++i) {
        // A 16-bit rotate left by 5, then XOR. Example: bytes 0x41, 0x42 give 0x41, then 0x820 ^
        // 0x42 = 0x862.
        hash = static_cast<uint16_t>((hash << 5) | (hash >> 11));
        hash = static_cast<uint16_t>(hash ^ bytes[i]);
    }
    return hash;
}

int TStyles::Add(const Body& body) {
    FItems.push_back(body);
    // The index returned is the new body's position, Count() - 1.
    return static_cast<int>(FItems.size()) - 1;
}

const TStyles::Body& TStyles::Items(int index) const {
    // Any index outside 0..Count() - 1 raises an EXLSError with the index in its message.
    if (index < 0 || index >= Count()) RaiseListIndexError(index);
    return FItems[index];
}

void RaiseListIndexError(int index) {
    throw EXLSError("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace morvane::xls
