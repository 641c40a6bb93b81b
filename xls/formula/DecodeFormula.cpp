// Formula tokens to text; see DecodeFormula.h.
#include "DecodeFormula.h"

#include "ExcelFunctions.h"
#include "xls/LittleEndian.h"
#include "xls/XLSCodepage.h"
#include "xls/XLSText.h"
#include "xls/XLSUtils.h"

#include "platform/NumberText.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace morvane::xls {

namespace {

// The token layouts: BIFF2 and BIFF3 differ from BIFF4 in a few sizes, BIFF5 from BIFF4 in
// names and 3-D references, BIFF8 in most operands.
enum class TLayout { Biff2, Biff3, Biff4, Biff5, Biff8 };

// Any version not listed, the oldest ones included, falls to the BIFF2 layout. Callers compare
// layouts with < and <=, so they rely on the enum's order Biff2 < Biff3 < Biff4 < Biff5 < Biff8.
TLayout LayoutOf(TExcelVersion v) {
    switch (v) {
    case TExcelVersion::xvExcel97:
        return TLayout::Biff8;
    case TExcelVersion::xvExcel50:
        return TLayout::Biff5;
    case TExcelVersion::xvExcel40:
        return TLayout::Biff4;
    case TExcelVersion::xvExcel30:
        return TLayout::Biff3;
    default:
        return TLayout::Biff2;
    }
}

// Operand tokens come in three classes (0x2X, 0x4X, 0x6X) decoded alike.
int BaseId(uint8_t id) {
    // Bytes from 0x80 up give -1, which every switch on the base treats as unknown. Ids below 0x20
    // are their own base; above that the class bits are dropped and 0x20 set, so 0x44 and 0x64
    // both give 0x24, and 0x5A gives 0x3A.
    if (id >= 0x80) return -1;
    return id >= 0x20 ? ((id & 0x1F) | 0x20) : id;
}

// Pushed in place of an operand the stack does not hold, so the text shows where the formula ran
// short.
constexpr const char* ValMissing = "<Val missing>";

// Two upper-case hex digits, e.g. id 0x2E gives "Unknown ptg[2E]". That is 15 characters, so the
// 24-byte buffer is enough.
std::string UnknownText(uint8_t id) {
    char text[24];
    std::snprintf(text, sizeof text, "Unknown ptg[%.2X]", id);
    return text;
}

// Single-byte BIFF8 texts, those whose flag bit 0 is clear, converted to UTF-8.
std::string Latin1Text(std::span<const uint8_t> bytes) {
    return Latin1ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Characters are little-endian byte pairs. The count is halved downwards, so an odd trailing byte
// is never read.
std::string Utf16Text(std::span<const uint8_t> bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return Utf16ToUtf8(text);
}

// 8-bit texts of the BIFF2 to BIFF5 layouts, read in the context's code page.
std::string CodepageText(std::span<const uint8_t> bytes, uint16_t codepage) {
    return CodepageToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                          codepage);
}

// Reads the array constant that starts at extra[pos]; false when it runs past the data.
// text (when given) receives "{a,b;c,d}": columns joined by ",", rows by ";".
bool ReadArrayConstant(TLayout layout, std::span<const uint8_t> extra, size_t& pos, uint16_t codepage,
                       std::string* text) {
    // The header is 3 bytes: a column-count byte, then a row-count word.
    if (pos + 3 > extra.size()) return false;
    size_t cols, rows;
    // BIFF8 stores each count minus one, so bytes 00 00 00 give a 1x1 array. Older layouts store
    // the count itself; there a column byte of 0 means 256 columns, and a row word of 0 gives
    // "{}".
    if (layout == TLayout::Biff8) {
        cols = extra[pos] + 1u;
        rows = Get16(&extra[pos + 1]) + 1u;
    } else {
        cols = extra[pos] == 0 ? 256 : extra[pos];
        rows = Get16(&extra[pos + 1]);
    }
    pos += 3;
    std::string out = "{";
    // Values are stored row by row, each as a type byte followed by its data.
    for (size_t r = 0; r < rows; ++r) {
        for (size_t c = 0; c < cols; ++c) {
            if (pos >= extra.size()) return false;
            const uint8_t type = extra[pos++];
            std::string value;
            switch (type) {
            // Empty, number, boolean and error values each take 8 bytes after the type byte.
            // Booleans and errors read only the first of them, and an empty value leaves the text
            // blank between its separators.
            case 0x00: // empty
            case 0x01:
            case 0x04:
            case 0x10: {
                if (pos + 8 > extra.size()) return false;
                if (type == 0x01) {
                    double number;
                    std::memcpy(&number, &extra[pos], 8);
                    value = FloatToStr(number);
                } else if (type == 0x04) {
                    value = extra[pos] ? "TRUE" : "FALSE";
                } else if (type == 0x10) {
                    value = ErrorCodeText(extra[pos]);
                }
                pos += 8;
                break;
            }
            // BIFF8 strings have a character-count word and a flag byte whose bit 0 selects 16-bit
            // characters. Older layouts have a count byte and code-page bytes.
            case 0x02: {
                if (layout == TLayout::Biff8) {
                    if (pos + 3 > extra.size()) return false;
                    const size_t count = Get16(&extra[pos]);
                    const bool wide = extra[pos + 2] & 1;
                    const size_t bytes = wide ? 2 * count : count;
                    pos += 3;
                    // The length is compared with what remains after pos, so no sum that could
                    // wrap is ever formed.
                    if (bytes > extra.size() - pos) return false;
                    value =
                        wide ? Utf16Text(extra.subspan(pos, bytes)) : Latin1Text(extra.subspan(pos, bytes));
                    pos += bytes;
                } else {
                    if (pos + 1 > extra.size()) return false;
                    const size_t count = extra[pos++];
                    if (count > extra.size() - pos) return false;
                    value = CodepageText(extra.subspan(pos, count), codepage);
                    pos += count;
                }
                // Shown between double quotes, the way a text constant is typed.
                value = '"' + value + '"';
                break;
            }
            default:
                // An unknown type still returns true: the message replaces the array text, and pos
                // moves to the end. Every later array read therefore fails its 3-byte header
                // check.
                if (text) *text = "Bad element ID#" + std::to_string(type) + " in array";
                // The size of an unknown value is unknown: nothing after it can be read.
                pos = extra.size();
                return true;
            }
            // When only measuring (text null), just pos advances.
            if (!text) continue;
            out += value;
            // A value is followed by "," inside a row, by ";" at the end of any row but the last,
            // and by nothing after the very last. A 2x2 array of 1..4 gives "{1,2;3,4}".
            out += c + 1 < cols ? "," : (r + 1 < rows ? ";" : "");
        }
    }
    if (text) *text = out + "}";
    return true;
}

// The column letters of a column; "#REF!" for one outside the sheet.
std::string RefText(int col, int row, bool colRelative, bool rowRelative) {
    // The relative flags are inverted into the absolute flags that CellRefText takes.
    if (col < 0 || col >= MaxCols || row < 0 || row >= MaxRows) return "#REF!";
    return CellRefText(col, row, !colRelative, !rowRelative);
}

// Evaluates the reverse-Polish tokens on a stack of texts. Operands push their text, and operators
// pop their operands and push the joined text, so the final top is the formula. ExtraPos walks the
// extra data in step, taking the next array constant for each array token in token order.
class TDecoder {
public:
    TDecoder(const TDecodeContext& c, std::span<const uint8_t> tokens, std::span<const uint8_t> extra)
        : C(c), Layout(LayoutOf(c.Version)), T(tokens), X(extra) {}

    std::string Run();

private:
    bool Biff8() const { return Layout == TLayout::Biff8; }
    // A little-endian word at the given offset of the tokens. Callers rely on FormulaTokenSize
    // having checked that the whole token fits.
    uint16_t W(size_t at) const { return Get16(&T[at]); }
    void Push(std::string text) { Stack.push_back(std::move(text)); }
    // Needs a non-empty stack; Binary and Unary check this before popping.
    std::string Pop() {
        std::string top = std::move(Stack.back());
        Stack.pop_back();
        return top;
    }
    // The count arguments on top of the stack, first argument first, joined by ",".
    std::string PopArguments(size_t count);
    // Without a resolver, every name, sheet and external reference shows "#NAME?". The kinds are
    // the ones TNameResolver lists.
    std::string Resolve(int kind, int index, int nameIndex) const {
        return C.Resolver ? C.Resolver->ReferenceText(kind, index, nameIndex) : "#NAME?";
    }
    void Binary(const char* op);
    void Unary(const std::string& before, const std::string& after);
    // A reference of the token at pos: BIFF8 row and column words, older row word and column
    // byte; relative parts taken from the base cell when offsets is set.
    std::string Reference(size_t rowAt, size_t colAt, bool offsets) const;
    std::string Reference3d5(size_t pos, int base) const;
    bool Token(size_t pos, size_t size);

    const TDecodeContext& C;
    const TLayout Layout;
    std::span<const uint8_t> T, X;
    size_t ExtraPos = 0;
    // Only changes the placeholder that BIFF2 to BIFF4 name tokens show.
    bool ExternalSheet = false; // between BIFF2-4 ptgSheet and ptgEndSheet
    std::vector<std::string> Stack;
};

// Throws through RaiseListIndexError when fewer than count texts are stacked, passing the negative
// shortfall: 1 text with count 3 gives -2. Otherwise the lowest of the top count texts comes
// first, so [A,B,C] with count 2 gives "B,C" and leaves [A]. A count of 0 gives "".
std::string TDecoder::PopArguments(size_t count) {
    if (count > Stack.size()) RaiseListIndexError(static_cast<int>(Stack.size()) - static_cast<int>(count));
    std::string out;
    for (size_t i = Stack.size() - count; i < Stack.size(); ++i) {
        // A comma goes before every argument but the first.
        if (i > Stack.size() - count) out += ',';
        out += Stack[i];
    }
    Stack.resize(Stack.size() - count);
    return out;
}

// With fewer than two operands, the whole stack is dropped and only "<Val missing>" remains.
// Otherwise the right operand is popped and appended to the left one in place: [A,B] with "+"
// becomes [A+B]. No parentheses are added here; they come only from the parenthesis token.
void TDecoder::Binary(const char* op) {
    if (Stack.size() < 2) {
        Stack.clear();
        Push(ValMissing);
        return;
    }
    std::string right = Pop();
    Stack.back() += op;
    Stack.back() += right;
}

// On an empty stack the placeholder is pushed unwrapped. Otherwise the top text is wrapped in
// place.
void TDecoder::Unary(const std::string& before, const std::string& after) {
    if (Stack.empty()) {
        Push(ValMissing);
        return;
    }
    Stack.back() = before + Stack.back() + after;
}

// In BIFF8 the relative flags are bits 15 (row) and 14 (column) of the column word, and the column
// is its low 14 bits. Older layouts carry the flags in the row word and store the column as a
// byte.
std::string TDecoder::Reference(size_t rowAt, size_t colAt, bool offsets) const {
    int row, col;
    bool colRelative, rowRelative;
    if (Biff8()) {
        const uint16_t colWord = W(colAt);
        colRelative = colWord & 0x4000, rowRelative = colWord & 0x8000;
        row = W(rowAt);
        col = colWord & 0x3FFF;
        // With offsets, a relative column's low byte is a signed offset from BaseCol, wrapped to
        // 0..255. Base column 3 with byte 0xFE (-2) gives column 1.
        if (offsets && colRelative) col = (C.BaseCol + static_cast<int8_t>(colWord & 0xFF)) & 0xFF;
        // A relative row word is a signed 16-bit offset from BaseRow, wrapped to 0..65535. Base
        // row 10 with word 0xFFFF gives row 9.
        if (offsets && rowRelative) row = (C.BaseRow + static_cast<int16_t>(W(rowAt))) & 0xFFFF;
    } else {
        const uint16_t rowWord = W(rowAt);
        colRelative = rowWord & 0x4000, rowRelative = rowWord & 0x8000;
        // The row keeps the low 14 bits, and for a relative row with offsets bit 13 is its sign.
        // Row bits 0x3FFE with base row 5 give an offset of -2, so row 3.
        row = rowWord & 0x3FFF;
        col = T[colAt];
        // The column byte is read as a signed offset the same way as in BIFF8.
        if (offsets && colRelative) col = (C.BaseCol + static_cast<int8_t>(T[colAt])) & 0xFF;
        // A relative row is a signed 14-bit offset.
        if (offsets && rowRelative) row = (C.BaseRow + ((row ^ 0x2000) - 0x2000)) & 0x3FFF;
    }
    return RefText(col, row, colRelative, rowRelative);
}

std::string TDecoder::Reference3d5(size_t pos, int base) const {
    // BIFF5: external book (signed) at 1, first and last sheet at 11 and 13, the reference
    // from 15 on.
    const auto book = static_cast<int16_t>(W(pos + 1));
    const uint16_t first = W(pos + 11), last = W(pos + 13);
    std::string text;
    // A negative book word adds no prefix. A non-negative one adds, for the single-cell tokens
    // 0x3A and 0x3C, the resolver's external-sheet text; for the area tokens it adds a fixed
    // placeholder.
    if (book >= 0) text = base == 0x3A || base == 0x3C ? Resolve(2, book, -1) : "[EXTERN ???]:";
    // A sheet word of 0xFFFF marks a deleted sheet. Equal words name one sheet, and different
    // words give "First:Last".
    if (first == 0xFFFF || last == 0xFFFF)
        text += "[DELETED]";
    else if (first == last)
        text += Resolve(3, first, -1);
    else
        text += Resolve(3, first, -1) + ":" + Resolve(3, last, -1);
    text += '!';
    // The error variants show "#REF!" after the "!" instead of a cell.
    if (base == 0x3C || base == 0x3D) return text + "#REF!";
    // A single cell has its row word at 15 and column byte at 17. An area has its row words at 15
    // and 17 and its column bytes at 19 and 20.
    if (base == 0x3A) return text + Reference(pos + 15, pos + 17, false);
    return text + Reference(pos + 15, pos + 19, false) + ":" + Reference(pos + 17, pos + 20, false);
}

// Decodes the token at pos of the given size; false ends the decoding.
bool TDecoder::Token(size_t pos, size_t size) {
    // Every case reads its operands at fixed offsets from pos, within the size that
    // FormulaTokenSize checked.
    const uint8_t id = T[pos];
    const int base = BaseId(id);
    switch (base) {
    case 0x01: // ptgExp: the shared or array formula it names is not part of the text
        return true;
    // The binary operators each join the two top texts with their operator characters, "," and ":"
    // included.
    case 0x03:
        Binary("+");
        return true;
    case 0x04:
        Binary("-");
        return true;
    case 0x05:
        Binary("*");
        return true;
    case 0x06:
        Binary("/");
        return true;
    case 0x07:
        Binary("^");
        return true;
    case 0x08:
        Binary("&");
        return true;
    case 0x09:
        Binary("<");
        return true;
    case 0x0A:
        Binary("<=");
        return true;
    case 0x0B:
        Binary("=");
        return true;
    case 0x0C:
        Binary(">=");
        return true;
    case 0x0D:
        Binary(">");
        return true;
    case 0x0E:
        Binary("<>");
        return true;
    case 0x10:
        Binary(",");
        return true;
    case 0x11:
        Binary(":");
        return true;
    case 0x12:
        // Unary plus shows nothing, so "+1" decodes as "1".
        Unary("", "");
        return true;
    case 0x13:
        Unary("-", "");
        return true;
    case 0x14:
        Unary("", "%");
        return true;
    // The only token that puts parentheses into the text.
    case 0x15:
        Unary("(", ")");
        return true;
    case 0x16:
        // A missing argument pushes empty text, so IF(A1,,2) keeps its empty slot.
        Push("");
        return true;
    // BIFF8 characters begin after the count and flag bytes, at pos + 3. Older layouts begin after
    // the count byte, at pos + 2. The checked size bounds both spans.
    case 0x17: {
        std::string text;
        if (Biff8())
            text = (T[pos + 2] & 1) ? Utf16Text(T.subspan(pos + 3, size - 3))
                                    : Latin1Text(T.subspan(pos + 3, size - 3));
        else
            text = CodepageText(T.subspan(pos + 2, size - 2), C.Codepage);
        Push('"' + text + '"');
        return true;
    }
    case 0x19:
        // Only bit 0x10 of the attribute byte changes the text, wrapping the top in SUM(...). The
        // other attribute forms leave the stack alone.
        if (T[pos + 1] & 0x10) Unary("SUM(", ")");
        return true;
    case 0x1A:
        ExternalSheet = true;
        return true;
    case 0x1B:
        ExternalSheet = false;
        return true;
    case 0x1C:
        Push(ErrorCodeText(T[pos + 1]));
        return true;
    case 0x1D:
        Push(T[pos + 1] ? "TRUE" : "FALSE");
        return true;
    case 0x1E:
        // An unsigned word, so values 0..65535 are shown in decimal.
        Push(std::to_string(W(pos + 1)));
        return true;
    case 0x1F: {
        double value;
        // The 8 bytes after the id are copied as a double and shown through FloatToStr.
        std::memcpy(&value, &T[pos + 1], 8);
        Push(FloatToStr(value));
        return true;
    }
    case 0x20: {
        std::string text;
        // The token itself holds no values; they come from the next array constant in the extra
        // data. If that constant runs past the end of the data, the unknown text is added and
        // decoding stops.
        if (!ReadArrayConstant(Layout, X, ExtraPos, C.Codepage, &text)) {
            Push(UnknownText(id));
            return false;
        }
        Push(std::move(text));
        return true;
    }
    case 0x21: {
        // The function number is a byte in BIFF2 and BIFF3 and a word after that. The argument
        // count is taken from the table's minimum.
        const int number = Layout <= TLayout::Biff3 ? T[pos + 1] : W(pos + 1);
        // A number past the table takes one argument and shows as "?<n>?(...)".
        if (number >= ExcelFunctionCount) {
            const std::string argument = PopArguments(1);
            Push("?<" + std::to_string(number) + ">?(" + argument + ")");
            return true;
        }
        const TExcelFunction& f = ExcelFunction(number);
        const std::string arguments = PopArguments(f.MinArgs);
        Push(std::string(f.Name) + "(" + arguments + ")");
        return true;
    }
    case 0x22: {
        // Only the low 7 bits of the count byte count, and bit 15 of the number word is dropped.
        size_t count = T[pos + 1] & 0x7F;
        const int number = Layout <= TLayout::Biff3 ? T[pos + 2] : (W(pos + 2) & 0x7FFF);
        // A number past the table is given the name "1", so it takes the branch below with the
        // table names that start with a digit.
        std::string name = number < ExcelFunctionCount ? std::string(ExcelFunction(number).Name) : "1";
        std::string arguments;
        // The first of the count arguments is then the function's name text, and it is taken out
        // of the stack. With count 3 and stack [N,1,2] this gives "N(1,2)".
        if (name[0] >= '0' && name[0] <= '9' && count > 0) {
            // A user-defined function: its name is the first argument.
            if (count > Stack.size())
                RaiseListIndexError(static_cast<int>(Stack.size()) - static_cast<int>(count));
            name = Stack[Stack.size() - count];
            Stack.erase(Stack.end() - static_cast<std::ptrdiff_t>(count));
            --count;
        }
        arguments = PopArguments(count);
        Push(name + "(" + arguments + ")");
        return true;
    }
    case 0x23:
        // BIFF2 to BIFF4 show a placeholder, marked external between ptgSheet and ptgEndSheet.
        // Later layouts resolve the name word at pos + 1 as kind 0.
        if (Layout <= TLayout::Biff4)
            Push(ExternalSheet ? "[EXTERNNAME]" : "[NAME]");
        else
            Push(Resolve(0, -1, W(pos + 1)));
        return true;
    case 0x24:
        // The row is at offset 1 and the column at 3, read as absolute positions. 0x2C reads the
        // same fields as offsets from the base cell.
        Push(Reference(pos + 1, pos + 3, false));
        return true;
    case 0x2C:
        Push(Reference(pos + 1, pos + 3, true));
        return true;
    case 0x25:
    case 0x2D: {
        const bool offsets = base == 0x2D;
        // BIFF8 has its first and last row words at 1 and 3 and its column words at 5 and 7. Older
        // layouts have column bytes at 5 and 6.
        if (Biff8())
            Push(Reference(pos + 1, pos + 5, offsets) + ":" + Reference(pos + 3, pos + 7, offsets));
        else
            Push(Reference(pos + 1, pos + 5, offsets) + ":" + Reference(pos + 3, pos + 6, offsets));
        return true;
    }
    case 0x29: // ptgMemFunc: the sub-expression that follows is decoded in line
        return true;
    case 0x2A:
    case 0x2B:
        // These error references show "#REF!", whatever cell they store.
        Push("#REF!");
        return true;
    case 0x39:
        // BIFF8 resolves kind 2 from the sheet-reference word at 1 and the name word at 3. BIFF5
        // resolves kind 1 from the signed book word at 1 and the name word at 11.
        if (Biff8())
            Push(Resolve(2, W(pos + 1), W(pos + 3)));
        else
            Push(Resolve(1, static_cast<int16_t>(W(pos + 1)), W(pos + 11)));
        return true;
    case 0x3A:
    case 0x3B:
    case 0x3C:
    case 0x3D: {
        // The BIFF5 3-D layout differs throughout, so Reference3d5 reads it.
        if (!Biff8()) {
            Push(Reference3d5(pos, base));
            return true;
        }
        // In BIFF8 the reference word at 1 resolves to the sheet prefix, "!" included. The cell
        // follows at 3 and 5; an area has its rows at 3 and 5 and its columns at 7 and 9.
        std::string text = Resolve(2, W(pos + 1), -1);
        if (base == 0x3C || base == 0x3D)
            text += "#REF!";
        else if (base == 0x3A)
            text += Reference(pos + 3, pos + 5, false);
        else
            text += Reference(pos + 3, pos + 7, false) + ":" + Reference(pos + 5, pos + 9, false);
        Push(std::move(text));
        return true;
    }
    default:
        Push(UnknownText(id));
        return false;
    }
}

// Stops at a 0x00 byte, at a token it cannot size, or when Token returns false.
std::string TDecoder::Run() {
    size_t pos = 0;
    while (pos < T.size()) {
        const uint8_t id = T[pos];
        if (id == 0x00) break;
        const int base = BaseId(id);
        // Tokens the text has no form for end the decoding, as do tokens cut short.
        const bool known = base >= 0 && base != 0x02 && base != 0x0F && base != 0x26 && base != 0x27 &&
                           base != 0x28 && base != 0x2E && base != 0x2F;
        const size_t size = known ? FormulaTokenSize(C.Version, T, pos) : 0;
        if (size == 0) {
            Push(UnknownText(id));
            break;
        }
        if (!Token(pos, size)) break;
        pos += size;
    }
    // Only the top text is returned, so leftover operands below it are not shown. Empty tokens, or
    // a first byte of 0, give "[ERROR]".
    return Stack.empty() ? "[ERROR]" : Stack.back();
}

} // namespace

size_t FormulaTokenSize(TExcelVersion version, std::span<const uint8_t> t, size_t pos) {
    if (pos >= t.size()) return 0;
    const TLayout layout = LayoutOf(version);
    const bool b8 = layout == TLayout::Biff8;
    // has(n) is true when n bytes remain from pos, the id included. It subtracts rather than adds,
    // which is valid because pos < t.size() was checked.
    const auto has = [&](size_t n) { return n <= t.size() - pos; };
    size_t size = 0;
    switch (BaseId(t[pos])) {
    case 0x00:
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x06:
    case 0x07:
    case 0x08:
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x0E:
    case 0x10:
    case 0x11:
    case 0x12:
    case 0x13:
    case 0x14:
    case 0x15:
    case 0x16:
        // Operators and other one-byte tokens.
        size = 1;
        break;
    case 0x01:
        // 4 bytes in BIFF2, 5 in later layouts.
        size = layout == TLayout::Biff2 ? 4 : 5;
        break;
    // In BIFF8 the size is 3 plus the character count, doubled when flag bit 0 is set: count 4
    // wide gives 11. Older layouts use 2 plus the count.
    case 0x17:
        if (b8) {
            if (!has(3)) return 0;
            size = 3 + static_cast<size_t>(t[pos + 1]) * ((t[pos + 2] & 1) ? 2 : 1);
        } else {
            if (!has(2)) return 0;
            size = 2 + static_cast<size_t>(t[pos + 1]);
        }
        break;
    // Bit 0x04 adds a jump table after the head. In BIFF3 and later, a count word of 2 gives 3
    // two-byte entries, so 4 + 6 = 10 bytes.
    case 0x19: {
        const size_t head = layout == TLayout::Biff2 ? 3 : 4;
        if (!has(head)) return 0;
        size = head;
        if (t[pos + 1] & 0x04) {
            // choose: a jump table of data + 1 entries follows
            const size_t entries = (layout == TLayout::Biff2 ? t[pos + 2] : Get16(&t[pos + 2])) + size_t{1};
            size += entries * (layout == TLayout::Biff2 ? 1 : 2);
        }
        break;
    }
    case 0x1A:
        // These two tokens exist only up to BIFF4; a size of 0 makes them unknown in later
        // layouts.
        size = layout <= TLayout::Biff4 ? 11 : 0;
        break;
    case 0x1B:
        size = layout <= TLayout::Biff4 ? 5 : 0;
        break;
    case 0x1C:
    case 0x1D:
        size = 2;
        break;
    case 0x1E:
        size = 3;
        break;
    case 0x1F:
        size = 9;
        break;
    case 0x20:
        // Only the fixed part; the values live in the extra data.
        size = layout == TLayout::Biff2 ? 7 : 8;
        break;
    case 0x21:
        size = layout <= TLayout::Biff3 ? 2 : 3;
        break;
    case 0x22:
        size = layout <= TLayout::Biff3 ? 3 : 4;
        break;
    case 0x23:
        // 5 bytes in BIFF8, 15 in BIFF5, 11 in older layouts.
        size = b8 ? 5 : (layout == TLayout::Biff5 ? 15 : 11);
        break;
    case 0x24:
    case 0x2A:
    case 0x2C:
        size = b8 ? 5 : 4;
        break;
    case 0x25:
    case 0x2B:
    case 0x2D:
        size = b8 ? 9 : 7;
        break;
    case 0x26:
    case 0x27:
    case 0x28:
        size = layout == TLayout::Biff2 ? 6 : 7;
        break;
    case 0x29:
    case 0x2E:
    case 0x2F:
        size = layout == TLayout::Biff2 ? 2 : 3;
        break;
    case 0x39:
        size = b8 ? 7 : 25;
        break;
    case 0x3A:
    case 0x3C:
        size = b8 ? 7 : 18;
        break;
    case 0x3B:
    case 0x3D:
        size = b8 ? 11 : 21;
        break;
    default:
        return 0;
    }
    // A token cut short by the end of the tokens gives 0, just like an unknown one.
    return size > 0 && has(size) ? size : 0;
}

size_t FormulaExtraSize(TExcelVersion version, std::span<const uint8_t> tokens,
                        std::span<const uint8_t> extra) {
    // Walks the tokens in the same order as the decoder, measuring each array constant with
    // ReadArrayConstant in measuring mode. The code page only matters for text, which is never
    // produced here.
    const TLayout layout = LayoutOf(version);
    size_t used = 0;
    for (size_t pos = 0; pos < tokens.size();) {
        const size_t size = FormulaTokenSize(version, tokens, pos);
        // A token that cannot be walked, or extra data that ends early, answers all of extra.
        if (size == 0) return extra.size();
        const int base = BaseId(tokens[pos]);
        if (base == 0x20) {
            if (!ReadArrayConstant(layout, extra, used, 949, nullptr)) return extra.size();
        } else if (base == 0x26) {
            // A memory area lists the areas it covers: a count, then 8 bytes (6 before
            // BIFF8) per area.
            if (used + 2 > extra.size()) return extra.size();
            // A BIFF8 count of 2 uses 2 + 16 = 18 bytes.
            used += 2 + size_t{Get16(&extra[used])} * (layout == TLayout::Biff8 ? 8 : 6);
            if (used > extra.size()) return extra.size();
        }
        pos += size;
    }
    return used;
}

std::string DecodeFormulaText(const TDecodeContext& context, std::span<const uint8_t> tokens,
                              std::span<const uint8_t> extra) {
    // Each call builds a fresh decoder, so nothing carries over between formulas.
    return TDecoder(context, tokens, extra).Run();
}

} // namespace morvane::xls
