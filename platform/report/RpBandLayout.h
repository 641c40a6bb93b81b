// Laying out one print of a band: its text controls broken into lines, the height it takes
// once its stretching controls have grown, and the drawing of the band into a page, whole or
// as fragments that split its stretching texts at line boundaries across pages.
//
// Texts that do not fit their box shrink where they may: a number (see RpIsNumberText) is drawn
// as much smaller as it must be and is never cut; any other text may be drawn down to
// kRpShrinkFloor of its size, and what is still too wide is cut between two glyphs at the box's
// edge; the lines of a box that does not stretch are drawn smaller (to the same floor) until
// they fit its height. What is still cut, and every rule drawn, goes to the layout check.
// Internal to the pack (used by the generator).
#pragma once

#include "platform/report/RpBand.h"
#include "platform/report/RpDocument.h"
#include "platform/report/RpLayoutCheck.h"
#include "platform/report/RpMeasurer.h"

#include <limits>
#include <string>
#include <vector>

class TRpBandLayout {
public:
    TRpBandLayout(const TRpBand& band, const TRpTextMeasurer& measurer, int pageNumber, double widthPt,
                  TRpLayoutCheck* check = nullptr);

    // Height in points of the band as designed and once its stretching controls have grown.
    double DesignHeight() const { return FDesignHeight; }
    double FullHeight() const { return FFullHeight; }
    bool Started() const { return !FFirst; }
    bool Finished() const { return FFinished; }

    // Draws the next fragment at (x, y) into at most `available` points (unlimited for the
    // first call of a band that fits). Returns the height used, or a negative value when not
    // one line of the remaining text fits and `force` is false (the caller starts a new page).
    // With `force`, at least one line of each unfinished text is drawn.
    double EmitFragment(TRpPage& page, TRpDocument& doc, double x, double y, double available, bool force);

private:
    struct TTextBlock {
        const TRpTextControl* Control;
        std::vector<std::string> Lines;
        double Left, Top, Width, Height; // points, band-relative
        double Ascent, LineHeight;
        double BottomGap; // design space between the control and the band's bottom
        double Scale = 1; // of the font size, where the lines were made smaller to fit the box
        std::size_t Next = 0;
    };

    void DrawText(TRpPage& page, TRpDocument& doc, const TTextBlock& block, double x, double y, double boxTop,
                  double boxHeight, std::size_t from, std::size_t count, bool stretchBox) const;
    void DrawControls(TRpPage& page, TRpDocument& doc, double x, double y, double height, bool first,
                      const std::vector<std::size_t>& counts) const;

    void DrawLine(TRpPage& page, TRpDocument& doc, const TTextBlock& block, const std::string& line,
                  const TRpRect& box, double lineTop, bool oneLineBox) const;
    struct TMeasuredRun {
        TRpFontRun Run;
        double Advance;
    };
    // Draws a line's measured runs aligned in its box and tells the check where they are.
    void DrawRuns(TRpPage& page, TRpDocument& doc, const TTextBlock& block, const std::string& text,
                  const TRpRect& box, double top, double baseline, double size, double width,
                  double lineHeight, const std::optional<TRpRect>& clip,
                  const std::vector<TMeasuredRun>& runs) const;
    void AddRule(TRpPage& page, const std::string& label, double x1, double y1, double x2, double y2,
                 const TRpPen& pen) const;
    void DrawShape(TRpPage& page, const TRpShape& shape, const TRpRect& r) const;
    std::string LabelOf(const TRpControl& control) const;

    const TRpBand& FBand;
    const TRpTextMeasurer& FMeasurer;
    TRpLayoutCheck* FCheck;
    double FWidth;
    double FDesignHeight = 0;
    double FFullHeight = 0;
    std::vector<TTextBlock> FBlocks; // every shown text control, in drawing order
    bool FFirst = true;
    bool FFinished = false;
};

constexpr double kRpUnlimited = std::numeric_limits<double>::infinity();
