// Property views of the stored XF image, the number-format list and the BIFF8 XF form.
#include "CellFormats.h"

#include "LittleEndian.h"
#include "XLSText.h"
#include "XLSUtils.h"

namespace morvane::xls {

void TCellFormat::SetFlag(uint16_t flag, bool on) {
    // XFIndent carries the "used" flags in its upper bits next to the indent, so every flag change
    // goes through this mask.
    XFIndent = on ? (XFIndent | flag) : (XFIndent & ~flag);
}

void TCellFormat::SetProtection(TCellProtection value) {
    // Protection takes the low two bits of XFProtection; other bits stay.
    XFProtection = static_cast<uint16_t>((XFProtection & ~3) | (value & 3));
}

void TCellFormat::SetHorizAlignment(TCellHorizAlignment value) {
    // Horizontal alignment is bits 0-2; the alignment flag stays on while any of bits 0-6
    // (horizontal, wrap, vertical) is non-zero.
    XFAlignment = static_cast<uint16_t>((XFAlignment & ~7) | (value & 7));
    SetFlag(XFUsedAlignment, (XFAlignment & 0x7F) != 0);
}

void TCellFormat::SetVertAlignment(TCellVertAlignment value) {
    // Vertical alignment is bits 4-6 of XFAlignment.
    XFAlignment = static_cast<uint16_t>((XFAlignment & ~0x70) | ((value & 7) << 4));
    SetFlag(XFUsedAlignment, (XFAlignment & 0x7F) != 0);
}

TFormatOptions TCellFormat::FormatOptions() const {
    TFormatOptions options = 0;
    // Wrap is bit 0x08 of XFAlignment, shrink-to-fit bit 0x10 of XFIndent.
    if (XFAlignment & 0x08) options |= foWrapText;
    if (XFIndent & 0x10) options |= foShrinkToFit;
    return options;
}

void TCellFormat::SetFormatOptions(TFormatOptions value) {
    // Clears bit 0x80 along with wrap, so the setter leaves both off unless wrap is asked for.
    XFAlignment = static_cast<uint16_t>(XFAlignment & ~0x88);
    if (value & foWrapText) XFAlignment |= 0x08;
    XFIndent = static_cast<uint16_t>((value & foShrinkToFit) ? (XFIndent | 0x10) : (XFIndent & ~0x10));
    // Only wrap and horizontal alignment count here; the vertical bits are not looked at.
    SetFlag(XFUsedAlignment, (XFAlignment & 0x0F) != 0);
}

void TCellFormat::SetIndent(uint8_t value) {
    // Only the low four bits are kept: an indent of 17 is stored as 1.
    XFIndent = static_cast<uint16_t>((XFIndent & ~15) | (value & 15));
}

int16_t TCellFormat::Rotation() const {
    // The angle is the high byte: 0-90 as is, 255 kept, and 91-180 read back as 90 - r, so a
    // stored 135 gives -45.
    const int r = XFAlignment >> 8;
    if (r <= 90 || r == 255) return static_cast<int16_t>(r);
    return static_cast<int16_t>(90 - r);
}

void TCellFormat::SetRotation(int value) {
    int r;
    // Values of 255 and above become 255, 91-254 clamp to 90, -1..-90 are stored as 90 - value
    // (-45 gives 135), and below -90 as 180, which reads back as -90.
    if (value >= 255)
        r = 255;
    else if (value > 90)
        r = 90;
    else if (value >= 0)
        r = value;
    else if (value >= -90)
        r = 90 - value;
    else
        r = 180;
    // The low byte keeps the alignment and wrap bits.
    XFAlignment = static_cast<uint16_t>((XFAlignment & 0xFF) | (r << 8));
}

void TCellFormat::UpdateBorderFlag() {
    // The border flag is on while any side style or the diagonal style is set.
    SetFlag(XFUsedBorder, XFBorderStyles != 0 || BorderDiagStyle() != cbsNone);
}

void TCellFormat::SetBorderStyleAt(int shift, TCellBorderStyle value) {
    // Each side style is a four-bit field at shift in XFBorderStyles.
    XFBorderStyles = static_cast<uint16_t>((XFBorderStyles & ~(15 << shift)) | ((value & 15) << shift));
    UpdateBorderFlag();
}

void TCellFormat::SetBorderDiagStyle(TCellBorderStyle value) {
    // The diagonal style sits in bits 21-24 of XFBorderColors2.
    XFBorderColors2 = (XFBorderColors2 & ~(15u << 21)) | (static_cast<uint32_t>(value & 15) << 21);
    UpdateBorderFlag();
}

void TCellFormat::SetBorderLeftColor(TExcelColor value) {
    // Colors take seven bits each: left and right in bits 0-6 and 7-13 of XFBorderColors1; top,
    // bottom and diagonal in bits 0-6, 7-13 and 14-20 of XFBorderColors2.
    XFBorderColors1 = static_cast<uint16_t>((XFBorderColors1 & ~0x7F) | (value & 0x7F));
}
void TCellFormat::SetBorderRightColor(TExcelColor value) {
    XFBorderColors1 = static_cast<uint16_t>((XFBorderColors1 & ~(0x7F << 7)) | ((value & 0x7F) << 7));
}
void TCellFormat::SetBorderTopColor(TExcelColor value) {
    XFBorderColors2 = (XFBorderColors2 & ~0x7Fu) | (value & 0x7Fu);
}
void TCellFormat::SetBorderBottomColor(TExcelColor value) {
    XFBorderColors2 = (XFBorderColors2 & ~(0x7Fu << 7)) | (static_cast<uint32_t>(value & 0x7F) << 7);
}
void TCellFormat::SetBorderDiagColor(TExcelColor value) {
    XFBorderColors2 = (XFBorderColors2 & ~(0x7Fu << 14)) | (static_cast<uint32_t>(value & 0x7F) << 14);
}
void TCellFormat::SetBorderDiagLines(TDiagLines value) {
    // The diagonal lines take the top two bits of XFBorderColors1, above the two colors.
    XFBorderColors1 = static_cast<uint16_t>((XFBorderColors1 & 0x3FFF) | ((value & 3) << 14));
}

void TCellFormat::UpdateFillFlag() {
    // The fill flag is off only when the low 14 bits are 0x2040, that is, the foreground and
    // background fields both hold 0x40.
    SetFlag(XFUsedFill, (XFFillColors & 0x3FFF) != 0x2040);
}

void TCellFormat::SetFillPatternPattern(uint8_t value) {
    // The pattern is the top six bits of XFBorderColors2; here the flag follows the pattern alone,
    // not the colors.
    XFBorderColors2 = (XFBorderColors2 & 0x03FFFFFFu) | (static_cast<uint32_t>(value & 0x3F) << 26);
    SetFlag(XFUsedFill, value != 0);
}

void TCellFormat::SetFillPatternForeColor(TExcelColor value) {
    XFFillColors = static_cast<uint16_t>((XFFillColors & ~0x7F) | (value & 0x7F));
    UpdateFillFlag();
    // Any colour other than automatic also sets pattern 1 and a white background, replacing what
    // was set before; a background set after this call wins.
    if (value != xcAutomatic) {
        SetFillPatternPattern(1);
        SetFillPatternBackColor(xcWhite);
    }
}

void TCellFormat::SetFillPatternBackColor(TExcelColor value) {
    // BackColor mirrors the background field for callers; FromBiff8 derives it again from the
    // bytes read.
    BackColor = value;
    XFFillColors = static_cast<uint16_t>((XFFillColors & ~(0x7F << 7)) | ((value & 0x7F) << 7));
    UpdateFillFlag();
}

std::string TCellFormat::NumberFormat() const {
    // No text for a missing index, a format without owner, or an index past the list.
    if (NumberFormatIndex < 0 || !FOwner) return {};
    const auto& list = FOwner->NumberFormats();
    if (NumberFormatIndex >= static_cast<int>(list.size())) return {};
    return list[NumberFormatIndex].Text;
}

void TCellFormat::SetNumberFormat(const std::string& text) {
    if (text.empty()) {
        NumberFormatIndex = -1;
        return;
    }
    // Length is counted in UTF-16 units, so 256 and more are refused; empty text clears the index
    // to -1 and adds no entry.
    if (Utf8ToUtf16(text).size() >= 256) throw EXLSError("Format string more than 255 characthers");
    NumberFormatIndex = FOwner->FindOrAddNumberFormat(text);
}

std::array<uint8_t, 20> TCellFormat::ToBiff8() const {
    std::array<uint8_t, 20> b{};
    auto put16 = [&](int at, uint16_t v) { Put16(&b[at], v); };
    put16(0, static_cast<uint16_t>(FontIndex));
    // A format without number format (-1) is written with index 0.
    put16(2, static_cast<uint16_t>(NumberFormatIndex < 0 ? 0 : NumberFormatIndex));
    put16(4, XFProtection);
    put16(6, XFAlignment);
    put16(8, XFIndent);
    put16(10, XFBorderStyles);
    put16(12, XFBorderColors1);
    // The 32-bit field is split into two little-endian words at offsets 14 and 16; FromBiff8 joins
    // them in the same order.
    put16(14, static_cast<uint16_t>(XFBorderColors2));
    put16(16, static_cast<uint16_t>(XFBorderColors2 >> 16));
    put16(18, XFFillColors);
    return b;
}

void TCellFormat::FromBiff8(const uint8_t* body) {
    FontIndex = Get16(body);
    NumberFormatIndex = Get16(body + 2);
    XFProtection = Get16(body + 4);
    XFAlignment = Get16(body + 6);
    XFIndent = Get16(body + 8);
    XFBorderStyles = Get16(body + 10);
    XFBorderColors1 = Get16(body + 12);
    XFBorderColors2 =
        static_cast<uint32_t>(Get16(body + 14)) | (static_cast<uint32_t>(Get16(body + 16)) << 16);
    XFFillColors = Get16(body + 18);
    // BackColor is rebuilt from bits 7-13 of the fill colours, as SetFillPatternBackColor stores
    // it.
    BackColor = static_cast<uint8_t>((XFFillColors >> 7) & 0x7F);
}

std::array<uint8_t, 16> TCellFormat::ToBiff5() const {
    std::array<uint8_t, 16> b{};
    const int rotation = XFAlignment >> 8;
    // BIFF5 keeps an orientation, not an angle: 255 gives 0x100, other values above 135 0x300,
    // 46-135 0x200, the rest 0; 90 becomes 0x200.
    uint16_t orientation = 0;
    if (rotation == 255)
        orientation = 0x100;
    else if (rotation > 135)
        orientation = 0x300;
    else if (rotation > 45)
        orientation = 0x200;
    // BIFF5 border styles have three bits, so only the low three of each four-bit field are
    // written.
    const auto style = [this](int shift) { return static_cast<uint16_t>((XFBorderStyles >> shift) & 7); };
    Put16(&b[0], static_cast<uint16_t>(FontIndex));
    Put16(&b[2], static_cast<uint16_t>(NumberFormatIndex < 0 ? 0 : NumberFormatIndex));
    Put16(&b[4], XFProtection);
    // Alignment low byte, the orientation in bits 8-9, and the top six bits of XFIndent share one
    // word.
    Put16(&b[6], static_cast<uint16_t>((XFAlignment & 0xFF) | orientation | (XFIndent & 0xFC00)));
    // The low 13 fill bits are kept and bit 14 moves down to bit 13; FromBiff5 moves it back.
    Put16(&b[8], static_cast<uint16_t>((XFFillColors & 0x1FFF) | ((XFFillColors >> 1) & 0x2000)));
    // Word 10 packs the style at shift 12 (bits 6-8), the bottom colour (bits 9-15) and the
    // pattern (bits 0-5).
    Put16(&b[10], static_cast<uint16_t>((style(12) << 6) | ((BorderBottomColor() & 0x7F) << 9) |
                                        (FillPatternPattern() & 0x3F)));
    // Word 12 packs the styles at shifts 0, 4 and 8 into bits 3-5, 6-8 and 0-2, with the top
    // colour in bits 9-15.
    Put16(&b[12], static_cast<uint16_t>((style(0) << 3) | (style(4) << 6) | style(8) |
                                        ((BorderTopColor() & 0x7F) << 9)));
    // Only the two colours are written; the diagonal-line bits are dropped.
    Put16(&b[14], static_cast<uint16_t>(XFBorderColors1 & 0x3FFF));
    return b;
}

void TCellFormat::FromBiff5(const uint8_t* body) {
    const uint16_t w6 = Get16(body + 6), w8 = Get16(body + 8), w10 = Get16(body + 10), w12 = Get16(body + 12);
    FontIndex = Get16(body);
    NumberFormatIndex = Get16(body + 2);
    XFProtection = Get16(body + 4);
    // Maps the orientation bits back to angles, so a round trip through ToBiff5 turns 120 into 90
    // and 150 into 180.
    static const uint8_t rotations[4] = {0, 255, 90, 180};
    XFAlignment = static_cast<uint16_t>((w6 & 0xFF) | (rotations[(w6 >> 8) & 3] << 8));
    // Only the top six bits come from the file; indent and shrink-to-fit start cleared.
    XFIndent = static_cast<uint16_t>(w6 & 0xFC00);
    // Unpacks the style fields exactly where ToBiff5 packed them, restoring each to its four-bit
    // slot.
    XFBorderStyles = static_cast<uint16_t>(((w12 >> 3) & 7) | (((w12 >> 6) & 7) << 4) | ((w12 & 7) << 8) |
                                           (((w10 >> 6) & 7) << 12));
    XFBorderColors1 = static_cast<uint16_t>(Get16(body + 14) & 0x3FFF);
    XFBorderColors2 = static_cast<uint32_t>((w12 >> 9) & 0x7F) |
                      (static_cast<uint32_t>((w10 >> 9) & 0x7F) << 7) |
                      (static_cast<uint32_t>(w10 & 0x3F) << 26);
    XFFillColors = static_cast<uint16_t>((w8 & 0x1FFF) | ((w8 & 0x2000) << 1));
}

void TCellFormat::FromBiff4(const uint8_t* body, size_t numberFormatCount) {
    FontIndex = body[0];
    // The one-byte index is shifted past the built-ins when the list already holds more than them,
    // so read formats land after the built-in entries.
    NumberFormatIndex =
        numberFormatCount <= BuiltInNumberFormatCount ? body[1] : body[1] + BuiltInNumberFormatCount;
    SetProtection(static_cast<TCellProtection>(body[2] & 3));
    const uint8_t align = body[4];
    // A horizontal value of 7 and a vertical value of 3 are skipped, leaving those fields as they
    // were.
    if ((align & 7) <= 6) SetHorizAlignment(static_cast<TCellHorizAlignment>(align & 7));
    // Also clears shrink-to-fit, which BIFF4 does not carry.
    SetFormatOptions((align & 8) ? foWrapText : 0);
    const int vertical = (align >> 4) & 3;
    if (vertical < 3) SetVertAlignment(static_cast<TCellVertAlignment>(vertical));
    // Fill bytes are read only when bit 0x20 of byte 5 is set; foreground and background are five
    // bits each.
    if (body[5] & 0x20) {
        const uint16_t fill = Get16(body + 6);
        SetFillPatternPattern(fill & 0x3F);
        SetFillPatternForeColor(static_cast<TExcelColor>((fill >> 6) & 0x1F));
        // The background comes last, so the file's value replaces the white one
        // SetFillPatternForeColor may set.
        SetFillPatternBackColor(static_cast<TExcelColor>((fill >> 11) & 0x1F));
    }
    // One byte per side, three bits of style each.
    SetBorderTopStyle(static_cast<TCellBorderStyle>(body[8] & 7));
    SetBorderLeftStyle(static_cast<TCellBorderStyle>(body[9] & 7));
    SetBorderBottomStyle(static_cast<TCellBorderStyle>(body[10] & 7));
    SetBorderRightStyle(static_cast<TCellBorderStyle>(body[11] & 7));
}

const std::array<const char*, BuiltInNumberFormatCount>& BuiltInNumberFormats() {
    // Indexed by number-format index; empty strings hold the slots that have no built-in text.
    static const std::array<const char*, BuiltInNumberFormatCount> formats{
        "",
        "0",
        "0.00",
        "#,##0",
        "#,##0.00",
        "_($#,##0_);($#,##0)",
        "_($#,##0_);[Red]($#,##0)",
        "_($#,##0.00_);($#,##0.00)",
        "_($#,##0.00_);[Red]($#,##0.00)",
        "0%",
        "0.00%",
        "0.00E+00",
        "# ?/?",
        "# ?"
        "?/??", // split so the compiler sees no trigraph
        "m/d/yy",
        "d-mmm-y",
        "d-mmm",
        "mmmm-yy",
        "h:mm AM/PM",
        "h:mm:ss AM/PM",
        "h:mm",
        "h:mm:SS",
        "m/d/yy h:mm",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "#,##0_);(#,##0)",
        "#,##0_);[Red](#,##0)",
        "#,##0.00_);(#,##0.00)",
        "#,##0.00_);[Red](#,##0.00)",
        "_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)",
        "_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)",
        "_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)",
        "_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)",
        "mm:ss",
        "[h]:mm:ss",
        "mm:ss.0",
        "# #0.0E+0",
        "@",
    };
    return formats;
}

TCellFormat& TCellFormats::Add() {
    // The name uses the position before insertion, so the first format is "Format 0".
    return Emplace(this, "Format " + std::to_string(FItems.size()));
}

void TCellFormats::ClearAll() {
    FItems.clear();
    FNumberFormats.clear();
    // The list restarts with the built-ins at their own indices, marked not wide.
    for (const char* text : BuiltInNumberFormats())
        FNumberFormats.push_back({false, text});
}

void TCellFormats::Reset() {
    ClearAll();
    // Leaves a single format, "Format 0", over a fresh number-format list.
    Add();
}

int TCellFormats::FindOrAddNumberFormat(const std::string& text) {
    // The whole entry is compared, so a wide entry with the same text does not match and a narrow
    // one is appended.
    const TNumberFormatEntry wanted{false, text};
    for (size_t i = 0; i < FNumberFormats.size(); ++i)
        if (FNumberFormats[i] == wanted) return static_cast<int>(i);
    FNumberFormats.push_back(wanted);
    return static_cast<int>(FNumberFormats.size()) - 1;
}

void TCellFormats::SetMarkedFormatText(int index, bool wide, const std::string& text) {
    if (index < 0) return;
    // Grows the list to reach index, e.g. 60 on a list of 50 adds entries 50-59 as defaults; a
    // negative index is ignored.
    if (static_cast<size_t>(index) >= FNumberFormats.size()) FNumberFormats.resize(index + 1);
    FNumberFormats[index] = {wide, text};
}

void TCellFormats::SetFormatText(int index, const std::string& text) {
    SetMarkedFormatText(index, false, text);
}

void TCellFormats::AddFormatText(const std::string& text) {
    // Appends without looking for an equal entry, unlike FindOrAddNumberFormat.
    FNumberFormats.push_back({false, text});
}

} // namespace morvane::xls
