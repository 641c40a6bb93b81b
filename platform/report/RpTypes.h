// Value types of the band report pack: colours, pens, fonts, alignment, page setup, the
// geometry unit of a form, and the string list of memos and rich texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TRpColor {
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const TRpColor&, const TRpColor&) = default;
};

constexpr TRpColor clBlack{0, 0, 0};
constexpr TRpColor clWhite{255, 255, 255};
constexpr TRpColor clSilver{192, 192, 192};
// The light grey of heading cells and filled bands (red, green and blue 242).
constexpr TRpColor clLightGrey{242, 242, 242};

enum class TRpPenStyle { Solid, Dot, Dash };

// Pen widths are in points, whatever the form's unit.
struct TRpPen {
    TRpColor Color = clBlack;
    double Width = 0.5;
    TRpPenStyle Style = TRpPenStyle::Solid;
    friend bool operator==(const TRpPen&, const TRpPen&) = default;
};

// A font as a form names it: the Windows font name ("굴림체", "Arial Narrow"), size in points.
struct TRpFont {
    std::string Name = "굴림";
    double Size = 9;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TRpColor Color = clBlack;
    friend bool operator==(const TRpFont&, const TRpFont&) = default;
};

enum class TRpAlignment { Left, Center, Right };
enum class TRpVertAlignment { Top, Center, Bottom };
enum class TRpOrientation { Portrait, Landscape };

// Page margins in millimetres.
struct TRpMargins {
    double Top = 10, Bottom = 10, Left = 10, Right = 10;
};

// The geometry unit of one form: every position, size and band height of the form is given
// in it. A form states its scale once: millimetres, pixels at 96 per inch, or its own design
// units per inch.
struct TRpUnits {
    double PerInch = 25.4;

    static constexpr TRpUnits Millimetres() { return {25.4}; }
    static constexpr TRpUnits Pixels96() { return {96.0}; }
    static constexpr TRpUnits Points() { return {72.0}; }
    static constexpr TRpUnits PerInchOf(double units) { return {units}; }

    double ToPoints(double v) const { return v * 72.0 / PerInch; }
    double FromPoints(double pt) const { return pt * PerInch / 72.0; }
};

constexpr double RpMmToPoints(double mm) {
    return mm * 72.0 / 25.4;
}

// The lines of a memo or rich text. Text() joins them with CR LF; SetText breaks at CR, LF
// or CR LF.
class TRpStrings {
public:
    void Clear() { FLines.clear(); }
    void Add(std::string line) { FLines.push_back(std::move(line)); }
    int Count() const { return static_cast<int>(FLines.size()); }
    const std::string& operator[](int i) const { return FLines.at(static_cast<std::size_t>(i)); }
    const std::vector<std::string>& Lines() const { return FLines; }
    std::string Text() const;
    void SetText(std::string_view text);

private:
    std::vector<std::string> FLines;
};
