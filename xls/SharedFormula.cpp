// Shared-formula conversion; see SharedFormula.h.
#include "SharedFormula.h"

#include "LittleEndian.h"
#include "XLSTypes.h"
#include "formula/DecodeFormula.h"

#include <cstdio>
#include <span>

namespace morvane::xls {

namespace {

// The id is printed as two upper-case hex digits, so 0x4C gives "Unknown ptg[4C] in Shared
// Formula", which fits the 48-byte buffer.
[[noreturn]] void RaiseUnknown(uint8_t id) {
    char message[48];
    std::snprintf(message, sizeof message, "Unknown ptg[%.2X] in Shared Formula", id);
    throw EXLSError(message);
}

// Replaces the reference at rowAt/colAt by the absolute position it names from the cell;
// the relative flags stay as they were.
void Absolute(bool biff8, std::vector<uint8_t>& t, size_t rowAt, size_t colAt, uint16_t row, uint16_t col) {
    // BIFF8: the row is a whole 16-bit word, and the column word carries the relative flags in its
    // top two bits. A relative column is the cell's column plus the signed low byte, cut to 8
    // bits; a relative row is the cell's row plus the signed row word, so row 10 with word 0xFFFF
    // gives 9.
    if (biff8) {
        const uint16_t colWord = Get16(&t[colAt]);
        uint16_t r = Get16(&t[rowAt]);
        uint16_t c = colWord & 0x3FFF;
        if (colWord & 0x4000) c = static_cast<uint8_t>(col + static_cast<int8_t>(colWord & 0xFF));
        if (colWord & 0x8000) r = static_cast<uint16_t>(row + static_cast<int16_t>(r));
        Put16(&t[rowAt], r);
        Put16(&t[colAt], static_cast<uint16_t>((colWord & 0xC000) | c));
    } else {
        // BIFF5: the flags sit in the row word above a 14-bit row, and the column is one byte. The
        // xor-and-subtract sign-extends the 14-bit offset (0x3FFF becomes -1, so row 10 gives 9),
        // and the sum is masked back to 14 bits.
        const uint16_t rowWord = Get16(&t[rowAt]);
        uint16_t r = rowWord & 0x3FFF;
        uint8_t c = t[colAt];
        if (rowWord & 0x4000) c = static_cast<uint8_t>(col + static_cast<int8_t>(c));
        if (rowWord & 0x8000) r = static_cast<uint16_t>((row + ((r ^ 0x2000) - 0x2000)) & 0x3FFF);
        Put16(&t[rowAt], static_cast<uint16_t>((rowWord & 0xC000) | r));
        t[colAt] = c;
    }
}

} // namespace

void ConvertSharedFormula(bool biff8, std::vector<uint8_t>& tokens, uint16_t row, uint16_t col) {
    const TExcelVersion version = biff8 ? TExcelVersion::xvExcel97 : TExcelVersion::xvExcel50;
    const std::span<const uint8_t> view(tokens);
    for (size_t pos = 0; pos < tokens.size();) {
        const uint8_t id = tokens[pos];
        const size_t size = FormulaTokenSize(version, view, pos);
        // A size of 0 means FormulaTokenSize could not measure the token; ids 0x02 and 0x0F are
        // refused too.
        if (size == 0 || id == 0x02 || id == 0x0F) RaiseUnknown(id);
        // Class variants fold to one base (0x4C and 0x6C both give 0x2C); ids below 0x20 are kept
        // as they are.
        const uint8_t base = id >= 0x20 ? ((id & 0x1F) | 0x20) : id;
        switch (base) {
        case 0x2C: // ptgRefN -> ptgRef
            // Subtracting 8 keeps the class bits, so 0x4C becomes 0x44.
            tokens[pos] = static_cast<uint8_t>(id - 0x08);
            Absolute(biff8, tokens, pos + 1, pos + 3, row, col);
            break;
        case 0x2D: // ptgAreaN -> ptgArea
            tokens[pos] = static_cast<uint8_t>(id - 0x08);
            Absolute(biff8, tokens, pos + 1, pos + 5, row, col);
            // The second row follows the first at pos+3; the second column is a word at pos+7 in
            // BIFF8 but a byte at pos+6 in BIFF5.
            Absolute(biff8, tokens, pos + 3, biff8 ? pos + 7 : pos + 6, row, col);
            break;
        case 0x26:
        case 0x27:
        case 0x28:
        case 0x29:
        case 0x2E:
        case 0x2F: {
            // Memory tokens are passed over with the sub-expression whose length they give.
            const size_t lengthAt = base <= 0x28 ? pos + 5 : pos + 1;
            const size_t skip = Get16(&tokens[lengthAt]);
            if (skip > tokens.size() - pos - size) RaiseUnknown(id);
            pos += skip;
            break;
        }
        default:
            break;
        }
        pos += size;
    }
}

} // namespace morvane::xls
