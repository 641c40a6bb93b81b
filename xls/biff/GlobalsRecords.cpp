// Workbook-globals records; see GlobalsRecords.h.
#include "GlobalsRecords.h"

#include "RecordBody.h"
#include "RecordIds.h"
#include "xls/XLSBook.h"
#include "xls/XLSText.h"
#include "xls/XLSUtils.h"

#include <algorithm>

#include <functional>

namespace morvane::xls::biff {

// isMac changes only the first dword (0x40D1 instead of 0x40C1); all other fields are fixed.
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

// The body is always padded with spaces to 112 bytes. Plain ASCII is cut to 109 bytes, so the
// 3-byte header plus 109 fills the record exactly. The wide form keeps 54 UTF-16 units: 3 + 108 =
// 111 bytes plus one space. wideSwitch forces the wide form even for ASCII.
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

// Tab ids run 1 to sheetCount. A count of zero or less gives an empty body.
void WriteTabId(TXLSStream& s, int sheetCount) {
    TRecordBody body;
    for (int i = 1; i <= sheetCount; ++i)
        body.Word(static_cast<uint16_t>(i));
    body.WriteTo(s, rTABID);
}

// Only the first six words come from w; the last three are fixed.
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
// Any underline not listed is written as 0x00.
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

// The height word is font.Size times 20, so 10 is written as 200. Bold goes only into the weight
// word (700, else 400); italic and strike-out go into the option bits. A name of more than 255
// characters throws before anything is written.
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

// The 20 bytes are written as they are, as one XF record.
void WriteXF(TXLSStream& s, const std::array<uint8_t, 20>& body) {
    s.WriteRecord(rXF, body.data(), 20);
}

// Calls xf 16 times, on fonts 0, 1, 1, 2, 2 and then 0. The sixteenth call, XF 15, has protection
// 0x0001 and no used flags; it is the cell XF that CellXF gives to a negative format index.
void ForEachStyleXF(const std::function<void(uint8_t font, uint16_t protection, uint8_t used)>& xf) {
    xf(0, 0xFFF5, 0x00);
    xf(1, 0xFFF5, 0xF4), xf(1, 0xFFF5, 0xF4);
    xf(2, 0xFFF5, 0xF4), xf(2, 0xFFF5, 0xF4);
    for (int i = 5; i <= 14; ++i)
        xf(0, 0xFFF5, 0xF4);
    xf(0, 0x0001, 0x00);
}

// Writes the 16 style XFs with number format 0, then five more with formats 0x2A to 0x2D and 0x09.
// That makes 21 XFs, the shift CellXF adds to a format index while built-in formats are written.
void WriteBuiltInXFs(TXLSStream& s) {
    // Bytes 4 to 19 of the style XFs; font and number format vary per XF.
    static const uint8_t styleTail[16] = {0xF5, 0xFF, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x20};
    auto xf = [&](uint16_t font, uint16_t format, uint16_t protection, uint8_t usedFlags) {
        std::array<uint8_t, 20> b{};
        std::memcpy(b.data() + 4, styleTail, 16);
        b[0] = static_cast<uint8_t>(font);
        // Only the low bytes of font and format are stored; bytes 1 and 3 stay zero. Protection
        // then overwrites the first two tail bytes.
        b[2] = static_cast<uint8_t>(format);
        b[4] = static_cast<uint8_t>(protection), b[5] = static_cast<uint8_t>(protection >> 8);
        b[9] = usedFlags;
        WriteXF(s, b);
    };
    ForEachStyleXF([&](uint8_t font, uint16_t protection, uint8_t used) { xf(font, 0, protection, used); });
    xf(0, 0x2A, 0xFFF5, 0x00);
    xf(0, 0x2B, 0xFFF5, 0x00);
    xf(0, 0x2C, 0xFFF5, 0x00);
    xf(0, 0x2D, 0xFFF5, 0x00);
    xf(0, 0x09, 0xFFF5, 0x00);
}

void WriteStyle(TXLSStream& s, const std::array<uint8_t, 4>& body) {
    s.WriteRecord(rSTYLE, body.data(), 4);
}

// Six built-in STYLE records. The second byte 0x80 sets bit 0x8000 of the first word, which
// ReadStyle requires before it takes a style.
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

// Only colours 8 to 63 are written, 56 entries of red, green and blue, each followed by a zero
// byte. The body is 2 + 224 bytes.
void WritePalette(TXLSStream& s, const TPalette& palette) {
    TRecordBody body;
    body.Word(56);
    for (int i = 8; i < 64; ++i)
        body.Byte(palette[i].Red).Byte(palette[i].Green).Byte(palette[i].Blue).Byte(0);
    body.WriteTo(s, rPALETTE);
}

// Returns the stream position of the offset dword, just past the 4-byte header, which is written
// as 0 for the caller to overwrite. A name of more than 255 characters throws before the record is
// written.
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

namespace {
// Any byte not listed reads as no underline.
TXUnderline UnderlineFromByte(uint8_t b) {
    switch (b) {
    case 0x01:
        return TXUnderline::xulSingle;
    case 0x02:
        return TXUnderline::xulDouble;
    case 0x21:
        return TXUnderline::xulSingleAccount;
    case 0x22:
        return TXUnderline::xulDoubleAccount;
    default:
        return TXUnderline::xulNone;
    }
}

// Option bits of the older FONT layouts: bold, italic, underline, strike-out.
void OldFontOptions(TXFont& font, uint16_t options) {
    // The older layouts have only a single underline bit.
    if (options & 0x01) font.Style |= xfsBold;
    if (options & 0x02) font.Style |= xfsItalic;
    if (options & 0x08) font.Style |= xfsStrikeOut;
    if (options & 0x04) font.Underline = TXUnderline::xulSingle;
}

} // namespace

namespace {
// The size is the height in twentieths, divided as an integer, so 230 gives 11. BIFF2 has no
// colour field and its name starts at byte 5. BIFF3 and BIFF4 keep the colour at byte 4 and the
// name at byte 7, and a colour of 65 or above becomes black. Later versions take a colour below
// 256, bold from a weight above 699, escapement 0 to 2 (anything else is none), the charset at
// byte 12 and the name at byte 15.
TXFont FontOfRecord(const TRecordView& r, const TReadContext& c) {
    TXFont font;
    font.Size = r.Word(0) / 20;
    const uint16_t options = r.Word(2);
    switch (c.Version) {
    case TExcelVersion::xvExcel21:
        OldFontOptions(font, options);
        font.Name = c.Text8(r.Bytes(5, CharsHeld(c, r, 5, r.Byte(4))));
        break;
    case TExcelVersion::xvExcel30:
    case TExcelVersion::xvExcel40: {
        const uint16_t color = r.Word(4);
        font.Color = static_cast<TExcelColor>(color < 65 ? color : uint16_t{xcBlack});
        OldFontOptions(font, options);
        font.Name = c.Text8(r.Bytes(7, CharsHeld(c, r, 7, r.Byte(6))));
        break;
    }
    default: {
        const uint16_t color = r.Word(4);
        font.Color = static_cast<TExcelColor>(color < 256 ? color : uint16_t{xcBlack});
        if (r.Word(6) > 699) font.Style |= xfsBold;
        if (options & 0x02) font.Style |= xfsItalic;
        if (options & 0x08) font.Style |= xfsStrikeOut;
        const uint16_t escapement = r.Word(8);
        font.SubSuperScript =
            escapement <= 2 ? static_cast<TXSubSuperscript>(escapement) : TXSubSuperscript::xssNone;
        font.Underline = UnderlineFromByte(r.Byte(10));
        font.Charset = r.Byte(12);
        font.Name = ReadVersionString(c, r, 15, CharsHeld(c, r, 15, r.Byte(14)));
        break;
    }
    }
    return font;
}
} // namespace

void ReadFont(const TRecordView& r, TReadContext& c) {
    TXFonts& fonts = c.Book.Fonts();
    TXFont font;
    try {
        font = FontOfRecord(r, c);
    } catch (const EXLSError&) {
        // A record too short for its fields costs that font only: the first font stands in,
        // so the fonts after it keep their indexes.
        if (fonts.Count() > 0) font = fonts.Items(0);
    }
    // When there is no first font to stand in, a default TXFont is added. The fifth font record of
    // a file is thus stored at index 5.
    fonts.Items(fonts.Add()) = font;
    // The file never numbers font 4: a default font takes its place.
    if (fonts.Count() == 4) fonts.Add();
}

// BIFF8 has a count word at byte 2 and the text at byte 4. BIFF5 has a count byte at 2 and the
// text at 3. Older versions carry no index and append their formats in record order.
void ReadFormat(const TRecordView& r, TReadContext& c) {
    TCellFormats& formats = c.Book.Formats();
    // A text cut short by the body is taken as far as it goes; a record without its text's
    // count leaves the format General.
    if (c.Version >= TExcelVersion::xvExcel50 && r.Has(0, 2) && !r.Has(0, c.Biff8() ? 4 : 3)) {
        formats.SetFormatText(r.Word(0), "General");
    } else if (c.Biff8()) {
        const TUnicodeChars chars = ReadUnicodeChars(r, 4, CharsHeld(c, r, 4, r.Word(2)));
        formats.SetMarkedFormatText(r.Word(0), chars.Wide, chars.Utf8());
    } else if (c.Version == TExcelVersion::xvExcel50) {
        formats.SetFormatText(r.Word(0), c.Text8(r.Bytes(3, CharsHeld(c, r, 3, r.Byte(2)))));
    } else {
        formats.AddFormatText(c.Text8(r.Bytes(3, CharsHeld(c, r, 3, r.Byte(2)))));
    }
}

// Each version hands its fixed-length body to the converter: 20, 16 or 12 bytes. BIFF4 also passes
// the number of number formats read so far. BIFF2 reaches the default branch as well.
void ReadXF(const TRecordView& r, TReadContext& c) {
    TCellFormats& formats = c.Book.Formats();
    switch (c.Version) {
    case TExcelVersion::xvExcel97: {
        const uint8_t* body = r.Bytes(0, 20).data();
        formats.Add().FromBiff8(body);
        break;
    }
    case TExcelVersion::xvExcel50: {
        const uint8_t* body = r.Bytes(0, 16).data();
        formats.Add().FromBiff5(body);
        break;
    }
    case TExcelVersion::xvExcel40: {
        const uint8_t* body = r.Bytes(0, 12).data();
        const size_t numberFormats = formats.NumberFormats().size();
        formats.Add().FromBiff4(body, numberFormats);
        break;
    }
    default:
        // BIFF3 cell formats are not converted: each keeps its place with the defaults.
        formats.Add();
        break;
    }
}

void ReadStyle(const TRecordView& r, TReadContext& c) {
    // A built-in style is its four bytes; a damaged record without them is passed over.
    if (!r.Has(0, 4) || !(r.Word(0) & 0x8000)) return;
    TStyles::Body body;
    const auto bytes = r.Bytes(0, 4);
    std::copy(bytes.begin(), bytes.end(), body.begin());
    c.Book.Styles.Add(body);
}

void ReadPalette(const TRecordView& r, TReadContext& c) {
    // The count is bounded by the stated number and by the entries the body holds. A 226-byte body
    // holds (226 - 2) / 4 = 56. Entries land at palette index 8 onward, and each entry's fourth
    // byte is ignored.
    const size_t count = std::min<size_t>({r.Word(0), 57, (r.Size() - 2) / 4});
    for (size_t i = 0; i < count; ++i) {
        const auto rgb = r.Bytes(2 + 4 * i, 3);
        c.Book.Palette[8 + i] = TRGB{rgb[0], rgb[1], rgb[2]};
    }
}

void ReadWriteAccess(const TRecordView& r, TReadContext& c) {
    // Two leading blanks mean no user name was stored.
    if (r.Has(0, 2) && r.Byte(0) == ' ' && r.Byte(1) == ' ') {
        c.Book.UserName.clear();
        return;
    }
    if (c.Biff8() && r.Has(0, 3)) {
        // Some writers put the older padded form into BIFF8 files: taken when the string
        // does not fit.
        const size_t count = r.Word(0);
        // Bit 1 of the flag byte means two-byte characters. The BIFF8 form is taken only when
        // every character is present; otherwise the record falls through to the 31-byte form,
        // because the BIFF5 branch does not apply.
        if (r.Has(3, (r.Byte(2) & 1) ? 2 * count : count)) {
            c.Book.UserName = ReadUnicodeChars(r, 2, count).Utf8();
            return;
        }
    }
    if (c.Version == TExcelVersion::xvExcel50 && r.Has(1, r.Byte(0))) {
        c.Book.UserName = c.Text8(r.Bytes(1, r.Byte(0)));
        return;
    }
    // BIFF2-4: a field of 31 bytes padded with blanks.
    auto bytes = r.Bytes(0, std::min<size_t>(31, r.Size()));
    // Bytes up to and including the space are trimmed from both ends of the field.
    while (!bytes.empty() && bytes.front() <= ' ')
        bytes = bytes.subspan(1);
    while (!bytes.empty() && bytes.back() <= ' ')
        bytes = bytes.first(bytes.size() - 1);
    c.Book.UserName = c.Text8(bytes);
}

void ReadWindow1(const TRecordView& r, TReadContext& c) {
    // Older versions hold fewer fields; those present are taken.
    TWorkbookData& w = c.Book.Workbook;
    const std::pair<size_t, uint16_t*> words[] = {
        {0, &w.Left}, {2, &w.Top}, {4, &w.Width}, {6, &w.Height}, {10, &w.SelectedTab}};
    for (const auto& [at, field] : words)
        if (r.Has(at, 2)) *field = r.Word(at);
    // Only the five listed option flags are kept, and the words from byte 12 on are not read.
    if (r.Has(8, 2)) w.Options = r.Word(8) & (woHidden | woIconized | woHScroll | woVScroll | woTabs);
}

// Returns a marked name: a first byte of '\1' for wide BIFF8 text and '\0' otherwise, followed by
// UTF-8, the same form WriteBoundSheet takes. The count byte is at 6 and the name starts at 7.
std::string ReadBoundSheetName(const TRecordView& r, const TReadContext& c) {
    const uint8_t count = r.Byte(6);
    if (c.Biff8()) {
        const TUnicodeChars chars = ReadUnicodeChars(r, 7, count);
        return std::string(1, chars.Wide ? '\1' : '\0') + chars.Utf8();
    }
    return std::string(1, '\0') + c.Text8(r.Bytes(7, count));
}

} // namespace morvane::xls::biff
