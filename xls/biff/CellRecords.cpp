// Cell records and the RK cache; see CellRecords.h.
#include "CellRecords.h"

#include "RecordBody.h"
#include "RecordIds.h"
#include "platform/Cp949.h"
#include "xls/LittleEndian.h"
#include "xls/XLSBook.h"
#include "xls/XLSUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace morvane::xls::biff {

namespace {

// Tries the two RK forms without the times-100 scaling. The float form keeps the top 30 bits of
// the double, so the low 34 bits must be zero. The integer form takes whole numbers in the signed
// 30-bit range, shifted left 2 with bit 1 set. For example, 1000001 has 20 significant bits, so
// its bit 33 is set and the float form fails. The integer form then gives 1000001 << 2 | 2 =
// 4000006.
bool TryRK(double v, bool times100, uint32_t& rk) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    if ((bits & 0x3FFFFFFFFull) == 0) {
        rk = static_cast<uint32_t>(bits >> 32) | (times100 ? 1u : 0u);
        return true;
    }
    if (v == std::floor(v) && v >= -536870912.0 && v <= 536870911.0) {
        rk = (static_cast<uint32_t>(static_cast<int32_t>(v)) << 2) | 2u | (times100 ? 1u : 0u);
        return true;
    }
    return false;
}

// Pending RK values of one row, written as RK or MULRK when the run ends.
class TRkCache {
public:
    TRkCache(TXLSStream& s, bool single) : FStream(s), FSingle(single) {}

    // Returns false when a value cannot extend the pending run, meaning it is in another row or
    // not in the next column. The caller then flushes the run and writes a NUMBER instead. In
    // single mode the earlier Flush leaves the run empty, so every value is accepted alone.
    bool Accept(uint16_t row, uint16_t col, uint16_t xf, uint32_t rk) {
        // One value at a time: the pending one goes out as its own RK record first.
        if (FSingle) Flush();
        if (FCount > 0 && (row != FRow || col != FLastCol + 1)) return false;
        if (FCount == 256) throw EXLSError("RK Cache overflow");
        if (FCount == 0) FRow = row, FFirstCol = col;
        FLastCol = col;
        FXF[FCount] = xf;
        FRK[FCount] = rk;
        ++FCount;
        return true;
    }

    void Flush() {
        if (FCount == 0) return;
        // A run of one value becomes a 10-byte RK record. Longer runs become MULRK records: row,
        // first column, a 6-byte XF/RK pair per value, then the last column. For example, three
        // values give 4 + 18 + 2 = 24 bytes.
        if (FCount == 1) {
            uint8_t b[10];
            Put16(b, FRow), Put16(b + 2, FFirstCol), Put16(b + 4, FXF[0]), Put32(b + 6, FRK[0]);
            FStream.WriteRecord(rRK, b, 10);
        } else {
            uint8_t b[6 + 6 * 256];
            Put16(b, FRow), Put16(b + 2, FFirstCol);
            for (int i = 0; i < FCount; ++i)
                Put16(b + 4 + 6 * i, FXF[i]), Put32(b + 6 + 6 * i, FRK[i]);
            Put16(b + 4 + 6 * FCount, FLastCol);
            FStream.WriteRecord(rMULRK, b, static_cast<uint16_t>(6 + 6 * FCount));
        }
        FCount = 0;
    }

private:
    TXLSStream& FStream;
    bool FSingle; // one value at a time: RK records only (BIFF4)
    int FCount = 0;
    uint16_t FRow = 0, FFirstCol = 0, FLastCol = 0;
    uint16_t FXF[256];
    uint32_t FRK[256];
};

// The BIFF8 STRING record of a text result. An empty text keeps its option byte: readers
// expect one after the count. A text longer than one record goes on in CONTINUE records,
// each starting with the option byte again and never splitting a 16-bit character.
void WriteStringResult8(TXLSStream& s, const std::string& text, bool wideSwitch) {
    // The first STRING record has room for 8221 character bytes (8224 less the count word and
    // option byte), and each CONTINUE record for 8223. Rounding down to whole characters keeps
    // 16-bit units unsplit: 5000 wide characters (10000 bytes) go out as 8220 bytes, then a
    // CONTINUE record of 1780.
    constexpr size_t maxRecord = 8224;
    const std::string marked = MakeMarkedString(text, wideSwitch);
    const size_t unit = marked[0] == 1 ? 2 : 1;
    // The count is clamped to 0xFFFF so it fits the record's count word, and only that many
    // characters are written.
    const size_t count = std::min<size_t>(MarkedCharCount(marked), 0xFFFF);
    const std::string_view chars = std::string_view(marked).substr(1, count * unit);
    uint16_t id = rSTRING;
    size_t room = maxRecord - 3, at = 0;
    // A do-while loop, so an empty text still writes one STRING record holding a zero count and
    // its option byte.
    do {
        const size_t part = std::min(chars.size() - at, room / unit * unit);
        const size_t head = id == rSTRING ? 3 : 1;
        s.WriteHeader(id, static_cast<uint16_t>(head + part));
        if (id == rSTRING) s.WriteWord(static_cast<uint16_t>(count));
        s.WriteByte(static_cast<uint8_t>(marked[0]));
        s.Write(chars.data() + at, part);
        at += part;
        id = rCONTINUE;
        room = maxRecord - 1;
    } while (at < chars.size());
}

void WriteFormula(TXLSStream& s, const TSheet& sheet, uint16_t row, uint16_t col, uint16_t xf,
                  const TCell& cell, const TCellWriteOptions& o) {
    // BIFF4 formula records have an 18-byte head before the tokens, and later versions a 22-byte
    // head with a reserved dword. The token length is the head's last word.
    const bool biff4 = o.Version < TExcelVersion::xvExcel50;
    const size_t head = biff4 ? 18 : 22;
    const size_t maxRecord = o.Version == TExcelVersion::xvExcel97 ? 8224 : 2080;
    const TFormulaData& f = sheet.Cells().Formula(cell.FormulaIndex);
    uint8_t result[8] = {};
    // The 8-byte result holds the number itself. For other results, bytes 6 and 7 are 0xFF, which
    // marks a non-number, and byte 0 gives the kind: 0 for text, 1 for boolean, 2 for error, with
    // the boolean or error value in byte 2.
    switch (cell.Type) {
    case TCellType::NumberFormula:
        std::memcpy(result, &f.Number, 8);
        break;
    case TCellType::ArrayFormula:
        std::memcpy(result, f.ArrayResult.data(), 8);
        break;
    case TCellType::StringFormula:
        result[6] = result[7] = 0xFF;
        break;
    case TCellType::BooleanFormula:
        result[0] = 1, result[2] = f.Value, result[6] = result[7] = 0xFF;
        break;
    default: // error formula
        result[0] = 2;
        // Error numbers outside 1 to 7 are written with a fixed code instead of their mapped one.
        result[2] = (f.Value >= 1 && f.Value <= 7) ? ErrorNumberToCode(f.Value) : 0x2A;
        result[6] = result[7] = 0xFF;
        break;
    }
    // Tokens and their extra data must fit in one record after the head; nothing here splits them
    // across records.
    if (f.Tokens.size() + f.Extra.size() > maxRecord - head)
        throw EXLSError("Formula too long for its record");
    // BIFF4 (0x0406) has no reserved dword before the token length.
    std::string body(head, '\0');
    auto* b = reinterpret_cast<uint8_t*>(body.data());
    Put16(b, row), Put16(b + 2, col), Put16(b + 4, xf);
    std::memcpy(b + 6, result, 8);
    // Option bit 0x0002 is set only when the sheet asks for its formulas to be recalculated.
    Put16(b + 14, sheet.RecalcFormulas ? 0x0002 : 0);
    Put16(b + head - 2, static_cast<uint16_t>(f.Tokens.size()));
    body.append(reinterpret_cast<const char*>(f.Tokens.data()), f.Tokens.size());
    body.append(reinterpret_cast<const char*>(f.Extra.data()), f.Extra.size());
    s.WriteRecord(biff4 ? rFORMULA4 : rFORMULA, body.data(), static_cast<uint16_t>(body.size()));

    if (cell.Type == TCellType::ArrayFormula) {
        s.WriteRecord(rARRAY, f.ArrayRecord.data(), static_cast<uint16_t>(f.ArrayRecord.size()));
        // Readers expect a text result's STRING record after the ARRAY record.
        const auto& r = f.ArrayResult;
        // Array results with a non-text result have no STRING record, so writing stops after
        // ARRAY.
        if (r[0] != 0 || r[6] != 0xFF || r[7] != 0xFF) return;
    }
    if (cell.Type == TCellType::StringFormula || cell.Type == TCellType::ArrayFormula) {
        if (o.Version != TExcelVersion::xvExcel97) {
            // Before Excel 97, the result is a count word followed by code-page 949 bytes, trimmed
            // to fit one record.
            const std::string bytes = Cp949Bytes(f.Text, maxRecord - 2);
            TRecordBody()
                .Word(static_cast<uint16_t>(bytes.size()))
                .Bytes(bytes)
                .WriteTo(s, rSTRING, maxRecord);
            return;
        }
        WriteStringResult8(s, f.Text, o.WideSwitch);
    }
}

} // namespace

// When the plain forms fail, the value is scaled by 100 and bit 0 is set. The division check makes
// sure decoding (dividing by 100) gives back exactly the original double, and non-finite products
// are rejected.
bool EncodeRK(double x, uint32_t& rk) {
    if (TryRK(x, false, rk)) return true;
    const double v = x * 100;
    return std::isfinite(v) && v / 100 == x && TryRK(v, true, rk);
}

double DecodeRK(uint32_t rk) {
    double value;
    // Bit 1 selects the integer form, decoded with an arithmetic shift that keeps the sign;
    // 4000006 decodes to 1000001. Otherwise the upper 30 bits become the high word of a double
    // whose low bits are zero. Bit 0 then divides the result by 100.
    if (rk & 2) {
        value = static_cast<double>(static_cast<int32_t>(rk) >> 2);
    } else {
        const uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, 8);
    }
    return (rk & 1) ? value / 100 : value;
}

std::string Cp949Bytes(const std::string& text, size_t maxBytes) {
    return Utf8ToCp949(Cp949Prefix(text, maxBytes));
}

void WriteCellRecords(TXLSStream& s, const TSheet& sheet, const TCellWriteOptions& o) {
    const bool biff8 = o.Version == TExcelVersion::xvExcel97;
    // Before Excel 5.0 the cache runs in single mode, so only RK records are written and never
    // MULRK.
    TRkCache cache(s, o.Version < TExcelVersion::xvExcel50);
    // No 16-bit row equals this value, so the first cell's flush finds an empty cache.
    uint32_t previousRow = 0xFFFFFFFF;
    sheet.Cells().ForEach([&](uint32_t key, const TCell& cell) {
        // The cell key packs the row above the low 8 bits and the column in those 8 bits.
        const auto row = static_cast<uint16_t>(key >> 8), col = static_cast<uint16_t>(key & 255);
        // The pending run is written before any record in a new row or of another type, so records
        // stay in cell order.
        if (row != previousRow || cell.Type != TCellType::Float) cache.Flush();
        previousRow = row;
        const uint16_t xf = o.CellXF(cell.FormatIndex);
        uint8_t b[14];
        Put16(b, row), Put16(b + 2, col), Put16(b + 4, xf);
        switch (cell.Type) {
        case TCellType::Blank:
            s.WriteRecord(rBLANK, b, 6);
            break;
        case TCellType::Float: {
            uint32_t rk;
            if (EncodeRK(cell.Number, rk) && cache.Accept(row, col, xf, rk)) break;
            // No RK form, or a gap before it: the run ends and this number is a NUMBER.
            cache.Flush();
            std::memcpy(b + 6, &cell.Number, 8);
            s.WriteRecord(rNUMBER, b, 14);
            break;
        }
        case TCellType::String:
            if (!biff8) {
                // The text inline, in code page 949, as long as a record may hold.
                const std::string bytes = Cp949Bytes(sheet.ReadString(col, row), 2080 - 8);
                TRecordBody()
                    .Bytes(b, 6)
                    .Word(static_cast<uint16_t>(bytes.size()))
                    .Bytes(bytes)
                    .WriteTo(s, rLABEL, 2080);
                break;
            }
            // Excel 97 cells hold only the index into the shared strings written among the
            // globals.
            Put32(b + 6, cell.StringIndex);
            s.WriteRecord(rLABELSST, b, 10);
            break;
        case TCellType::Boolean:
            // A flag byte of 0 marks a boolean and 1 marks an error, the same rule PutBoolErr
            // reads back.
            b[6] = cell.Value, b[7] = 0;
            s.WriteRecord(rBOOLERR, b, 8);
            break;
        case TCellType::Error:
            // Error number 0 has no code, so such a cell stops the write instead of storing an
            // undefined error.
            if (cell.Value == 0)
                throw EXLSError("Invalid error value in cell " + std::to_string(row) + ":" +
                                std::to_string(col));
            b[6] = ErrorNumberToCode(cell.Value), b[7] = 1;
            s.WriteRecord(rBOOLERR, b, 8);
            break;
        default:
            WriteFormula(s, sheet, row, col, xf, cell, o);
            break;
        }
    });
    // The final row's run is still pending after the last cell.
    cache.Flush();
}

namespace {
// A cell text: added to the shared strings in the form the file holds it (8-bit BIFF8 texts
// stay 8-bit Latin-1; code-page texts of older versions are held as UTF-16).
void PutText(TSheet& sheet, const TReadContext& c, uint16_t col, uint16_t row, int xf,
             std::span<const uint8_t> chars, bool wide) {
    TSST2& sst = sheet.Owner().SST();
    uint32_t index;
    if (wide) {
        TUnicodeChars u;
        u.Wide = true;
        u.Bytes = chars;
        // Wide characters go in as UTF-16. Excel 97's 8-bit texts go in as raw bytes. Older texts
        // are first decoded by the read context into UTF-8.
        index = sst.AddWide(u.Utf16());
    } else if (c.Biff8()) {
        index = sst.AddAnsi(std::string_view(reinterpret_cast<const char*>(chars.data()), chars.size()));
    } else {
        index = sst.AddUtf8(c.Text8(chars));
    }
    sheet.WriteStringIndex(col, row, index, xf);
}
// Flag 0: a boolean; otherwise an error code.
void PutBoolErr(TSheet& sheet, int col, int row, int xf, uint8_t value, uint8_t flag) {
    if (flag == 0)
        sheet.WriteBoolean(col, row, value, xf);
    else
        sheet.WriteError(col, row, ErrorCodeToNumber(value), xf);
}
} // namespace

void ReadCellRecord(const TRecordView& r, const TReadContext& c, TSheet& sheet) {
    const uint16_t row = r.Word(0), col = r.Word(2);
    switch (r.Id()) {
    case rMULRK: {
        // A MULRK record is 4 head bytes, 6 bytes per value, and a 2-byte last column, so a
        // 24-byte record holds 3 values. Records shorter than 6 bytes yield none, and values
        // beyond MaxCols are dropped.
        const size_t count = r.Size() >= 6 ? (r.Size() - 6) / 6 : 0;
        for (size_t i = 0; i < count && col + i < MaxCols; ++i)
            sheet.WriteNumber(static_cast<int>(col + i), row, DecodeRK(r.DWord(6 + 6 * i)),
                              r.Word(4 + 6 * i));
        return;
    }
    case rMULBLANK: {
        // MULBLANK holds only 2-byte XF words, so its count is (size - 6) / 2.
        const size_t count = r.Size() >= 6 ? (r.Size() - 6) / 2 : 0;
        for (size_t i = 0; i < count && col + i < MaxCols; ++i)
            sheet.WriteBlank(static_cast<int>(col + i), row, r.Word(4 + 2 * i));
        return;
    }
    case rBLANK2:
    case rINTEGER2:
    case rNUMBER2:
    case rLABEL2:
    case rBOOLERR2: {
        // BIFF2: the column is the low byte of its word; three attribute bytes follow.
        const uint8_t col2 = static_cast<uint8_t>(col);
        if (r.Id() == rBLANK2)
            sheet.WriteBlank(col2, row, -1);
        else if (r.Id() == rINTEGER2)
            sheet.WriteNumber(col2, row, r.Word(7), -1);
        else if (r.Id() == rNUMBER2)
            sheet.WriteNumber(col2, row, r.Double(7), -1);
        else if (r.Id() == rLABEL2)
            PutText(sheet, c, col2, row, -1, r.Bytes(8, r.Byte(7)), false);
        else
            PutBoolErr(sheet, col2, row, -1, r.Byte(7), r.Byte(8));
        return;
    }
    default:
        break;
    }
    const uint16_t xf = r.Word(4);
    // Cells whose column falls outside the sheet are dropped before any value is stored.
    if (!InSheetColumns(col)) return;
    switch (r.Id()) {
    case rBLANK:
        sheet.WriteBlank(col, row, xf);
        break;
    case rNUMBER:
        sheet.WriteNumber(col, row, r.Double(6), xf);
        break;
    case rRK:
    case rRK3:
        sheet.WriteNumber(col, row, DecodeRK(r.DWord(6)), xf);
        break;
    case rLABEL: {
        const uint16_t count = r.Word(6);
        if (c.Biff8()) {
            // A zero count skips reading and stores an empty 8-bit text.
            const TUnicodeChars chars = count ? ReadUnicodeChars(r, 8, count) : TUnicodeChars{};
            PutText(sheet, c, col, row, xf, chars.Bytes, chars.Wide);
        } else {
            PutText(sheet, c, col, row, xf, r.Bytes(8, count), false);
        }
        break;
    }
    case rRSTRING:
        // The formatting runs after the characters are dropped.
        PutText(sheet, c, col, row, xf, r.Bytes(8, r.Word(6)), false);
        break;
    case rLABELSST: {
        const uint32_t index = r.DWord(6);
        // The index is registered with the shared strings before the cell points at it.
        sheet.Owner().SST().Use(index);
        sheet.WriteStringIndex(col, row, index, xf);
        break;
    }
    case rBOOLERR:
        PutBoolErr(sheet, col, row, xf, r.Byte(6), r.Byte(7));
        break;
    default:
        break;
    }
}

} // namespace morvane::xls::biff
