// Text measurement behind an interface: the program measures with Qt's font metrics
// (platform/report/qt), layout tests with the fixed-advance measurer below. All results are
// in points for a font size in points.
#pragma once

#include "platform/report/RpFonts.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

struct TRpLineMetrics {
    double Ascent = 0;
    double Descent = 0;
    // The font's recommended distance between the baselines of two lines (ascent, descent and
    // the leading its designer added); Height() leaves the leading out.
    double LineSpacing = 0;
    double Height() const { return Ascent + Descent; }
};

class TRpTextMeasurer {
public:
    virtual ~TRpTextMeasurer() = default;
    // Advance width of a UTF-8 text printed in one face.
    virtual double Advance(const TRpFontFace& face, double sizePt, std::string_view text) const = 0;
    // Widths of the prefixes of a UTF-8 text printed in one face, from one pass over the whole
    // text: out[i] = the advance from the text's start to byte offset ends[i]. `ends` ascends,
    // each at a character (cluster) boundary, the last usually text.size(); out has ends.size()
    // elements. The advance to text.size() is Advance(face, sizePt, text) but for a hair where
    // shaping the whole text differs from its glyphs' kerned advances; a prefix's width may differ
    // a little from the Advance of the prefix alone, the kerning between the prefix's last
    // character and the next one counting in it. Where a whole text is drawn, Advance is its width.
    virtual void PrefixAdvances(const TRpFontFace& face, double sizePt, std::string_view text,
                                std::span<const std::uint32_t> ends, std::span<double> out) const = 0;
    virtual TRpLineMetrics Metrics(const TRpFontFace& face, double sizePt) const = 0;
};

// Every character advances by a fixed share of the font size: half for characters below
// U+1100, the whole size for wider ones (Hangul and the like); ascent 0.8 and descent 0.2 of
// the size, lines a whole size apart (no leading). Makes layouts computable by hand; prefix
// widths are exactly the Advance of the prefix.
class TRpFixedMeasurer : public TRpTextMeasurer {
public:
    double Advance(const TRpFontFace& face, double sizePt, std::string_view text) const override;
    void PrefixAdvances(const TRpFontFace& face, double sizePt, std::string_view text,
                        std::span<const std::uint32_t> ends, std::span<double> out) const override;
    TRpLineMetrics Metrics(const TRpFontFace& face, double sizePt) const override;
};

// Width of a text in a form font: the sum of its runs (Hangul fallback included).
double RpTextWidth(const TRpTextMeasurer& measurer, const TRpFont& font, std::string_view text);
// Line metrics of a form font (its mapped face).
TRpLineMetrics RpLineMetrics(const TRpTextMeasurer& measurer, const TRpFont& font);

// The measurer reports use unless they are given their own; the program installs Qt's.
void RpSetDefaultMeasurer(std::shared_ptr<const TRpTextMeasurer> measurer);
// Throws std::logic_error when none is installed.
std::shared_ptr<const TRpTextMeasurer> RpDefaultMeasurer();
