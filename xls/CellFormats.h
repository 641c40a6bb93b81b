// Cell formats (one per XF record of the file) and the workbook's number-format list.
//
// A TCellFormat is a stored XF image: the fields from XFProtection to XFFillColors are
// exactly bytes 4 to 19 of a BIFF8 XF record body. The property views read and change bits
// of that image; several setters also set the record's used-attribute flags or other
// properties as a side effect (see each setter). Plain stored values are public fields;
// properties with side effects are X() / SetX() pairs.
#pragma once

#include "ItemList.h"
#include "XLSTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace morvane::xls {

class TCellFormats;

// Used-attribute flags in XFIndent.
inline constexpr uint16_t XFUsedNumberFormat = 0x0400;
inline constexpr uint16_t XFUsedFont = 0x0800;
inline constexpr uint16_t XFUsedAlignment = 0x1000;
inline constexpr uint16_t XFUsedBorder = 0x2000;
inline constexpr uint16_t XFUsedFill = 0x4000;
inline constexpr uint16_t XFUsedProtection = 0x8000;

class TCellFormat {
public:
    explicit TCellFormat(TCellFormats* owner, std::string name) : Name(std::move(name)), FOwner(owner) {}

    // Stored image.
    std::string Name;                  // a label only, never written
    int FontIndex = 0;                 // position in the workbook's Fonts; not checked
    int NumberFormatIndex = -1;        // position in the number-format list; -1 = none
    uint16_t XFProtection = 0x0001;    // bit 0 locked, bit 1 hidden, other bits carried
    uint16_t XFAlignment = 0x0020;     // horizontal 0-2, wrap 3, vertical 4-6, rotation 8-15
    uint16_t XFIndent = 0;             // indent 0-3, shrink 4, used-attribute flags 10-15
    uint16_t XFBorderStyles = 0;       // left 0-3, right 4-7, top 8-11, bottom 12-15
    uint16_t XFBorderColors1 = 0x2040; // left 0-6, right 7-13, diagonal lines 14-15
    uint32_t XFBorderColors2 =
        0x00102040; // top 0-6, bottom 7-13, diag colour 14-20, diag style 21-24, pattern 26-31
    uint16_t XFFillColors = 0x20C0;  // foreground 0-6, background 7-13
    uint8_t BackColor = xcAutomatic; // background as last assigned

    TCellProtection Protection() const { return XFProtection & 3; }
    void SetProtection(TCellProtection value);
    TCellHorizAlignment HorizAlignment() const { return static_cast<TCellHorizAlignment>(XFAlignment & 7); }
    void SetHorizAlignment(TCellHorizAlignment value);
    TCellVertAlignment VertAlignment() const {
        return static_cast<TCellVertAlignment>((XFAlignment >> 4) & 7);
    }
    void SetVertAlignment(TCellVertAlignment value);
    TFormatOptions FormatOptions() const;
    void SetFormatOptions(TFormatOptions value);
    uint8_t Indent() const { return XFIndent & 15; }
    void SetIndent(uint8_t value);
    int16_t Rotation() const;
    void SetRotation(int value);

    TCellBorderStyle BorderLeftStyle() const { return BorderStyleAt(0); }
    TCellBorderStyle BorderRightStyle() const { return BorderStyleAt(4); }
    TCellBorderStyle BorderTopStyle() const { return BorderStyleAt(8); }
    TCellBorderStyle BorderBottomStyle() const { return BorderStyleAt(12); }
    TCellBorderStyle BorderDiagStyle() const {
        return static_cast<TCellBorderStyle>((XFBorderColors2 >> 21) & 15);
    }
    void SetBorderLeftStyle(TCellBorderStyle value) { SetBorderStyleAt(0, value); }
    void SetBorderRightStyle(TCellBorderStyle value) { SetBorderStyleAt(4, value); }
    void SetBorderTopStyle(TCellBorderStyle value) { SetBorderStyleAt(8, value); }
    void SetBorderBottomStyle(TCellBorderStyle value) { SetBorderStyleAt(12, value); }
    void SetBorderDiagStyle(TCellBorderStyle value);

    TExcelColor BorderLeftColor() const { return static_cast<TExcelColor>(XFBorderColors1 & 0x7F); }
    TExcelColor BorderRightColor() const { return static_cast<TExcelColor>((XFBorderColors1 >> 7) & 0x7F); }
    TExcelColor BorderTopColor() const { return static_cast<TExcelColor>(XFBorderColors2 & 0x7F); }
    TExcelColor BorderBottomColor() const { return static_cast<TExcelColor>((XFBorderColors2 >> 7) & 0x7F); }
    TExcelColor BorderDiagColor() const { return static_cast<TExcelColor>((XFBorderColors2 >> 14) & 0x7F); }
    void SetBorderLeftColor(TExcelColor value);
    void SetBorderRightColor(TExcelColor value);
    void SetBorderTopColor(TExcelColor value);
    void SetBorderBottomColor(TExcelColor value);
    void SetBorderDiagColor(TExcelColor value);
    TDiagLines BorderDiagLines() const { return static_cast<TDiagLines>(XFBorderColors1 >> 14); }
    void SetBorderDiagLines(TDiagLines value);

    uint8_t FillPatternPattern() const { return static_cast<uint8_t>(XFBorderColors2 >> 26); }
    void SetFillPatternPattern(uint8_t value);
    TExcelColor FillPatternForeColor() const { return static_cast<TExcelColor>(XFFillColors & 0x7F); }
    // A colour other than automatic also makes the fill solid on a white background.
    void SetFillPatternForeColor(TExcelColor value);
    TExcelColor FillPatternBackColor() const {
        return static_cast<TExcelColor>(BackColor > 64 ? 64 : BackColor);
    }
    void SetFillPatternBackColor(TExcelColor value);

    // The number-format text; stored verbatim in the workbook's list, never interpreted.
    std::string NumberFormat() const;
    void SetNumberFormat(const std::string& text);

    // BIFF8 XF record body (20 bytes) and back.
    std::array<uint8_t, 20> ToBiff8() const;
    void FromBiff8(const uint8_t* body);
    // BIFF5 XF record body (16 bytes) and back; the image is rebuilt from zero, the
    // background as last assigned stays. Border styles above 7 lose their fourth bit.
    std::array<uint8_t, 16> ToBiff5() const;
    void FromBiff5(const uint8_t* body);
    // A BIFF4 XF record body (12 bytes) read into this (new) format through its property
    // views; numberFormatCount is the size of the number-format list before the file's own
    // formats, which follow the 50 built-in ones.
    void FromBiff4(const uint8_t* body, size_t numberFormatCount);

private:
    TCellBorderStyle BorderStyleAt(int shift) const {
        return static_cast<TCellBorderStyle>((XFBorderStyles >> shift) & 15);
    }
    void SetBorderStyleAt(int shift, TCellBorderStyle value);
    void SetFlag(uint16_t flag, bool on);
    void UpdateBorderFlag();
    void UpdateFillFlag();

    TCellFormats* FOwner;
};

// One entry of the number-format list: the mark (8-bit or 16-bit form) and the text.
struct TNumberFormatEntry {
    bool Wide = false;
    std::string Text; // UTF-8; empty = the position has no text of its own
    bool operator==(const TNumberFormatEntry&) const = default;
};

inline constexpr int BuiltInNumberFormatCount = 50;
const std::array<const char*, BuiltInNumberFormatCount>& BuiltInNumberFormats();

// The workbook's cell formats (addresses stay put as the list grows) and number formats.
class TCellFormats : public TItemList<TCellFormat> {
public:
    TCellFormats() { Reset(); }
    TCellFormats(const TCellFormats&) = delete;
    TCellFormats& operator=(const TCellFormats&) = delete;

    TCellFormat& Add();

    // The 50 built-in number formats and one default cell format "Format 0".
    void Reset();
    // The 50 built-in number formats and no cell format (before a read).
    void ClearAll();

    const std::vector<TNumberFormatEntry>& NumberFormats() const { return FNumberFormats; }
    // Finds the 8-bit entry equal to text, or appends it; returns its position.
    int FindOrAddNumberFormat(const std::string& text);
    // Entries of a read file: puts text at index, growing the list with empty entries.
    void SetFormatText(int index, const std::string& text);
    void SetMarkedFormatText(int index, bool wide, const std::string& text);
    void AddFormatText(const std::string& text);

private:
    std::vector<TNumberFormatEntry> FNumberFormats;
};

} // namespace morvane::xls
