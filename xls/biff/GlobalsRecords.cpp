// Workbook-globals records; see GlobalsRecords.h.
#include "GlobalsRecords.h"

#include "RecordBody.h"
#include "RecordIds.h"
#include "xls/XLSText.h"
#include "xls/XLSUtils.h"

namespace morvane::xls::biff {

void WriteBof(TXLSStream& s, uint16_t type, bool isMac) {
    TRecordBody()
        .Word(0x0600)
        .Word(type)
        .Word(0x18AF)
        .Word(0x07CD)
        .DWord(isMac ? 0x000040D1 : 0x000040C1)
        .DWord(0x00000106)
        .WriteTo(s, rBOF);
}

void WriteWriteAccess(TXLSStream& s, const std::string& userName, bool wideSwitch) {
    TRecordBody body;
    if (!wideSwitch && IsAscii(userName)) {
        const std::string name = userName.substr(0, 109);
        body.Word(static_cast<uint16_t>(name.size())).Byte(0).Bytes(name);
    } else {
        std::u16string name = Utf8ToUtf16(userName);
        if (name.size() > 54) name.resize(54);
        std::string bytes;
        AppendUtf16LE(bytes, name);
        body.Word(static_cast<uint16_t>(name.size())).Byte(1).Bytes(bytes);
    }
    body.Fill(0x20, 112 - body.Size());
    body.WriteTo(s, rWRITEACCESS);
}

void WriteFileSharing(TXLSStream& s, bool readOnly) {
    TRecordBody().Word(readOnly ? 1 : 0).Word(0).Word(0).WriteTo(s, rFILESHARING);
}

void WriteTabId(TXLSStream& s, int sheetCount) {
    TRecordBody body;
    for (int i = 1; i <= sheetCount; ++i)
        body.Word(static_cast<uint16_t>(i));
    body.WriteTo(s, rTABID);
}

void WriteWindow1(TXLSStream& s, const TWindow1& w) {
    TRecordBody()
        .Word(w.Left)
        .Word(w.Top)
        .Word(w.Width)
        .Word(w.Height)
        .Word(w.Options)
        .Word(w.SelectedTab)
        .Word(0)
        .Word(1)
        .Word(600)
        .WriteTo(s, rWINDOW1);
}

namespace {
uint8_t UnderlineByte(TXUnderline u) {
    switch (u) {
    case TXUnderline::xulSingle:
        return 0x01;
    case TXUnderline::xulDouble:
        return 0x02;
    case TXUnderline::xulSingleAccount:
        return 0x21;
    case TXUnderline::xulDoubleAccount:
        return 0x22;
    default:
        return 0x00;
    }
}
} // namespace

void WriteFont(TXLSStream& s, const TXFont& font, bool wideSwitch) {
    const std::string name = MakeMarkedString(font.Name, wideSwitch);
    const uint32_t count = MarkedCharCount(name);
    if (count > 255) throw EXLSError("Font name longer than 255 characters");
    uint16_t options = 0;
    if (font.Style & xfsItalic) options |= 0x0002;
    if (font.Style & xfsStrikeOut) options |= 0x0008;
    TRecordBody()
        .Word(static_cast<uint16_t>(font.Size * 20))
        .Word(options)
        .Word(font.Color)
        .Word((font.Style & xfsBold) ? 700 : 400)
        .Word(static_cast<uint16_t>(font.SubSuperScript))
        .Byte(UnderlineByte(font.Underline))
        .Byte(0)
        .Byte(font.Charset)
        .Byte(0)
        .Byte(static_cast<uint8_t>(count))
        .Bytes(name)
        .WriteTo(s, rFONT);
}

void WriteFormat(TXLSStream& s, int index, const TNumberFormatEntry& entry) {
    const std::string text = MakeMarkedString(entry.Text, entry.Wide);
    TRecordBody()
        .Word(static_cast<uint16_t>(index))
        .Word(static_cast<uint16_t>(MarkedCharCount(text)))
        .Bytes(text)
        .WriteTo(s, rFORMAT);
}

void WriteXF(TXLSStream& s, const std::array<uint8_t, 20>& body) {
    s.WriteRecord(rXF, body.data(), 20);
}

void WriteBuiltInXFs(TXLSStream& s) {
    // Bytes 4 to 19 of the style XFs; font and number format vary per XF.
    static const uint8_t styleTail[16] = {0xF5, 0xFF, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x20};
    auto xf = [&](uint16_t font, uint16_t format, uint16_t protection, uint8_t usedFlags) {
        std::array<uint8_t, 20> b{};
        std::memcpy(b.data() + 4, styleTail, 16);
        b[0] = static_cast<uint8_t>(font);
        b[2] = static_cast<uint8_t>(format);
        b[4] = static_cast<uint8_t>(protection), b[5] = static_cast<uint8_t>(protection >> 8);
        b[9] = usedFlags;
        WriteXF(s, b);
    };
    xf(0, 0, 0xFFF5, 0x00);
    xf(1, 0, 0xFFF5, 0xF4), xf(1, 0, 0xFFF5, 0xF4);
    xf(2, 0, 0xFFF5, 0xF4), xf(2, 0, 0xFFF5, 0xF4);
    for (int i = 5; i <= 14; ++i)
        xf(0, 0, 0xFFF5, 0xF4);
    xf(0, 0, 0x0001, 0x00);
    xf(0, 0x2A, 0xFFF5, 0x00);
    xf(0, 0x2B, 0xFFF5, 0x00);
    xf(0, 0x2C, 0xFFF5, 0x00);
    xf(0, 0x2D, 0xFFF5, 0x00);
    xf(0, 0x09, 0xFFF5, 0x00);
}

void WriteStyle(TXLSStream& s, const std::array<uint8_t, 4>& body) {
    s.WriteRecord(rSTYLE, body.data(), 4);
}

void WriteBuiltInStyles(TXLSStream& s) {
    static const std::array<std::array<uint8_t, 4>, 6> styles{{{0x10, 0x80, 0x03, 0xFF},
                                                               {0x11, 0x80, 0x06, 0xFF},
                                                               {0x12, 0x80, 0x04, 0xFF},
                                                               {0x13, 0x80, 0x07, 0xFF},
                                                               {0x00, 0x80, 0x00, 0xFF},
                                                               {0x14, 0x80, 0x05, 0xFF}}};
    for (const auto& body : styles)
        WriteStyle(s, body);
}

void WritePalette(TXLSStream& s, const TPalette& palette) {
    TRecordBody body;
    body.Word(56);
    for (int i = 8; i < 64; ++i)
        body.Byte(palette[i].Red).Byte(palette[i].Green).Byte(palette[i].Blue).Byte(0);
    body.WriteTo(s, rPALETTE);
}

uint64_t WriteBoundSheet(TXLSStream& s, uint8_t type, const std::string& markedName) {
    const uint32_t count = MarkedCharCount(markedName);
    if (count > 255) throw EXLSError("Sheet name longer than 255 characters");
    const uint64_t offsetField = s.Position() + 4;
    TRecordBody()
        .DWord(0)
        .Byte(0)
        .Byte(type)
        .Byte(static_cast<uint8_t>(count))
        .Bytes(markedName)
        .WriteTo(s, rBOUNDSHEET);
    return offsetField;
}

void WriteCountry(TXLSStream& s, uint16_t defaultCountry, uint16_t winIniCountry) {
    TRecordBody().Word(defaultCountry).Word(winIniCountry).WriteTo(s, rCOUNTRY);
}

void WriteRecalcId(TXLSStream& s) {
    TRecordBody().Word(0x01C1).Word(0).DWord(0x00FFFFFF).WriteTo(s, rRECALCID);
}

void WriteEof(TXLSStream& s) {
    s.WriteHeader(rEOF, 0);
}

} // namespace morvane::xls::biff
