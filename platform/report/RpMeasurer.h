// Text measurement behind an interface: the program measures with Qt's font metrics
// (platform/report/qt), layout tests with the fixed-advance measurer below. All results are
// in points for a font size in points.
#pragma once

#include "platform/report/RpFonts.h"

#include <memory>
#include <string_view>

struct TRpLineMetrics {
    double Ascent = 0;
    double Descent = 0;
    double Height() const { return Ascent + Descent; }
};

class TRpTextMeasurer {
public:
    virtual ~TRpTextMeasurer() = default;
    // Advance width of a UTF-8 text printed in one face.
    virtual double Advance(const TRpFontFace& face, double sizePt, std::string_view text) const = 0;
    virtual TRpLineMetrics Metrics(const TRpFontFace& face, double sizePt) const = 0;
};

// Every character advances by a fixed share of the font size: half for characters below
// U+1100, the whole size for wider ones (Hangul and the like); ascent 0.8 and descent 0.2 of
// the size. Makes layouts computable by hand.
class TRpFixedMeasurer : public TRpTextMeasurer {
public:
    double Advance(const TRpFontFace& face, double sizePt, std::string_view text) const override;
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
