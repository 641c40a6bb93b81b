// BIFF5 and BIFF4 record forms; see OldRecords.h.
#include "OldRecords.h"

#include "CellRecords.h"
#include "GlobalsRecords.h"
#include "RecordBody.h"
#include "RecordIds.h"

namespace morvane::xls::biff {

namespace {
// The body limit of records in these older versions; it is passed to every WriteTo below.
constexpr size_t OldRecordSize = 2080;
// The BIFF4 FONT id, which differs from the rFONT id the BIFF5 form uses.
constexpr uint16_t rFONT4 = 0x0231;

// A count byte and up to 255 bytes of the text in code page 949.
TRecordBody& ShortText(TRecordBody& body, const std::string& text) {
    // The 255 limit keeps the length inside the count byte.
    const std::string bytes = Cp949Bytes(text, 255);
    return body.Byte(static_cast<uint8_t>(bytes.size())).Bytes(bytes);
}
} // namespace

void WriteBof5(TXLSStream& s, uint16_t type) {
    TRecordBody().Word(0x0500).Word(type).Word(0x0DBB).Word(0x07CE).WriteTo(s, rBOF, OldRecordSize);
}

void WriteBof4(TXLSStream& s) {
    TRecordBody().Word(0).Word(0x0010).Word(0x18AF).WriteTo(s, 0x0409, OldRecordSize);
}

void WriteWriteAccess5(TXLSStream& s, const std::string& userName) {
    TRecordBody body;
    const std::string bytes = Cp949Bytes(userName, 110);
    body.Byte(static_cast<uint8_t>(bytes.size())).Bytes(bytes);
    // With a name of at most 110 bytes plus its count byte, the body is at most 111 bytes, so at
    // least one space pads it to 112.
    body.Fill(0x20, 112 - body.Size());
    body.WriteTo(s, rWRITEACCESS, OldRecordSize);
}

void WriteWriteAccess4(TXLSStream& s, const std::string& userName) {
    TRecordBody body;
    // BIFF4 has no count byte, so the name is cut to 31 bytes and padded to exactly 31.
    body.Bytes(Cp949Bytes(userName, 31));
    body.Fill(0x20, 31 - body.Size());
    body.WriteTo(s, rWRITEACCESS, OldRecordSize);
}

void WriteFont5(TXLSStream& s, const TXFont& font) {
    uint16_t options = 0;
    // Bold is not an option bit here; it goes into the weight word, 700 or 400.
    if (font.Style & xfsItalic) options |= 0x0002;
    if (font.Style & xfsStrikeOut) options |= 0x0008;
    static const uint8_t underline[] = {0x00, 0x01, 0x02, 0x21, 0x22};
    TRecordBody body;
    // Points times 20 give the height in twips; for example, size 10 becomes 200.
    body.Word(static_cast<uint16_t>(font.Size * 20))
        .Word(options)
        .Word(font.Color)
        .Word((font.Style & xfsBold) ? 700 : 400)
        .Word(static_cast<uint16_t>(font.SubSuperScript))
        .Byte(underline[static_cast<int>(font.Underline) % 5])
        .Byte(0)
        .Byte(font.Charset)
        .Byte(0);
    ShortText(body, font.Name).WriteTo(s, rFONT, OldRecordSize);
}

void WriteFont4(TXLSStream& s, const TXFont& font) {
    // Bold is bit 0 of the older option word.
    uint16_t options = 0;
    if (font.Style & xfsBold) options |= 0x0001;
    if (font.Style & xfsItalic) options |= 0x0002;
    // Every underline style becomes the single underline bit of this form.
    if (font.Underline != TXUnderline::xulNone) options |= 0x0004;
    if (font.Style & xfsStrikeOut) options |= 0x0008;
    TRecordBody body;
    body.Word(static_cast<uint16_t>(font.Size * 20)).Word(options).Word(font.Color);
    ShortText(body, font.Name).WriteTo(s, rFONT4, OldRecordSize);
}

void WriteFormat5(TXLSStream& s, uint16_t number, const std::string& text) {
    TRecordBody body;
    body.Word(number);
    ShortText(body, text).WriteTo(s, rFORMAT, OldRecordSize);
}

void WriteXF5(TXLSStream& s, const std::array<uint8_t, 16>& body) {
    s.WriteRecord(rXF, body.data(), 16);
}

void WriteBuiltInXFs5(TXLSStream& s) {
    // Font at byte 0, the protection word at bytes 4 and 5, and fixed bytes after them; the lambda
    // takes its arguments in a different order from ForEachStyleXF, and the wrapper below reorders
    // them.
    auto xf = [&](uint8_t font, uint8_t used, uint16_t protection) {
        std::array<uint8_t, 16> b{};
        b[0] = font;
        b[4] = static_cast<uint8_t>(protection), b[5] = static_cast<uint8_t>(protection >> 8);
        b[6] = 0x20, b[7] = used, b[8] = 0xC0, b[9] = 0x20;
        WriteXF5(s, b);
    };
    ForEachStyleXF([&](uint8_t font, uint16_t protection, uint8_t used) { xf(font, used, protection); });
}

void WriteXF4(TXLSStream& s, const std::array<uint8_t, 12>& body) {
    s.WriteRecord(rXF4, body.data(), 12);
}

void WriteBuiltInXFs4(TXLSStream& s) {
    auto xf = [&](uint8_t font, uint8_t format, uint16_t protection, uint8_t used) {
        const std::array<uint8_t, 12> b{font,
                                        format,
                                        static_cast<uint8_t>(protection),
                                        static_cast<uint8_t>(protection >> 8),
                                        0x20,
                                        used,
                                        0x00,
                                        0xCE,
                                        0,
                                        0,
                                        0,
                                        0};
        WriteXF4(s, b);
    };
    ForEachStyleXF([&](uint8_t font, uint16_t protection, uint8_t used) { xf(font, 0, protection, used); });
    // Five more XFs with number formats follow the 16 style XFs, making the 21 of BIFF4.
    for (uint8_t format : {0x08, 0x06, 0x0C, 0x0A, 0x0D})
        xf(0, format, 0xFFF5, 0xF8);
}

std::array<uint8_t, 12> CellFormatToBiff4(const TCellFormat& f, uint8_t formatNumber) {
    std::array<uint8_t, 12> b{};
    b[0] = static_cast<uint8_t>(f.FontIndex);
    // A negative index means no number format, which is written as 0.
    b[1] = f.NumberFormatIndex < 0 ? 0 : formatNumber;
    const TCellProtection protection = f.Protection();
    // Locked goes into bit 0 and hidden into bit 1.
    b[2] = static_cast<uint8_t>(((protection & cpLocked) ? 1 : 0) + ((protection & cpHidden) ? 2 : 0));
    const int horizontal = f.HorizAlignment();
    const bool wrap = (f.FormatOptions() & foWrapText) != 0;
    // Horizontal values 1 to 6 are kept and others become 0; for example horizontal 2, wrap and
    // bottom alignment give 2 + 8 + 0x20 = 0x2A, and top alignment adds neither vertical bit.
    b[4] = static_cast<uint8_t>((horizontal >= 1 && horizontal <= 6 ? horizontal : 0) + (wrap ? 8 : 0) +
                                (f.VertAlignment() == cvaCenter ? 0x10 : 0) +
                                (f.VertAlignment() == cvaBottom ? 0x20 : 0));
    const auto style = [](TCellBorderStyle st) -> uint8_t {
        const int v = static_cast<int>(st);
        // Styles 1 to 7 are offset by 0xC0; any other style is written as 0.
        return v >= 1 && v <= 7 ? static_cast<uint8_t>(v + 0xC0) : 0;
    };
    b[8] = style(f.BorderTopStyle()), b[9] = style(f.BorderLeftStyle());
    b[10] = style(f.BorderBottomStyle()), b[11] = style(f.BorderRightStyle());
    // Each used bit is set only when its attribute differs from the default: a format or font
    // index above 0, any alignment but general and bottom without wrap, any border, or protection
    // other than locked alone.
    uint8_t used = 0;
    if (f.NumberFormatIndex > 0) used |= 0x04;
    if (f.FontIndex > 0) used |= 0x08;
    if (horizontal != chaGeneral || wrap || f.VertAlignment() != cvaBottom) used |= 0x10;
    if (b[8] || b[9] || b[10] || b[11]) used |= 0x20;
    if (protection != cpLocked) used |= 0x80;
    b[5] = used;
    return b;
}

uint64_t WriteBoundSheet5(TXLSStream& s, uint8_t type, const std::string& name) {
    // The offset DWord is the first body field, after the 4-byte record header of id and size.
    const uint64_t offsetField = s.Position() + 4;
    TRecordBody body;
    body.DWord(0).Byte(0).Byte(type);
    ShortText(body, name).WriteTo(s, rBOUNDSHEET, OldRecordSize);
    return offsetField;
}

void WritePagebreaks5(TXLSStream& s, const THorizPagebreaks& breaks) {
    TRecordBody body;
    body.Word(static_cast<uint16_t>(breaks.Count()));
    for (const THorizPagebreak& b : breaks)
        body.Word(static_cast<uint16_t>(b.Row + 1));
    body.WriteTo(s, rHORIZONTALPAGEBREAKS, OldRecordSize);
}

void WritePagebreaks5(TXLSStream& s, const TVertPagebreaks& breaks) {
    TRecordBody body;
    body.Word(static_cast<uint16_t>(breaks.Count()));
    for (const TVertPagebreak& b : breaks)
        body.Word(static_cast<uint16_t>(b.Col + 1));
    body.WriteTo(s, rVERTICALPAGEBREAKS, OldRecordSize);
}

void WriteHeaderFooter5(TXLSStream& s, uint16_t id, const std::string& text) {
    TRecordBody body;
    // An empty text leaves the body empty, with not even a count byte.
    if (!text.empty()) ShortText(body, text);
    body.WriteTo(s, id, OldRecordSize);
}

void WriteDimensions5(TXLSStream& s, uint16_t firstRow, uint16_t lastRow, uint16_t firstCol,
                      uint16_t lastCol) {
    // The last row and column are written exclusive; for example rows 0 to 9 are written as 0 and
    // 10.
    TRecordBody()
        .Word(firstRow)
        .Word(static_cast<uint16_t>(lastRow + 1))
        .Word(firstCol)
        .Word(static_cast<uint16_t>(lastCol + 1))
        .Word(0)
        .WriteTo(s, rDIMENSIONS, OldRecordSize);
}

void WriteWindow2_5(TXLSStream& s, uint16_t options) {
    TRecordBody().Word(options).Word(0).Word(0).DWord(0).WriteTo(s, rWINDOW2, OldRecordSize);
}

} // namespace morvane::xls::biff
