// Laying out one print of a band: its text controls broken into lines, the height it takes
// once its stretching controls have grown, and the drawing of the band into a page, whole or
// as fragments that split its stretching texts at line boundaries across pages.
//
// Texts that do not fit their box first use the room the box has, then shrink where they may:
// a text other than a number that is wider than a box with room for more lines (a name in a row
// two lines high) wraps onto them, keeping its indent; lines that still do not fit the box's
// height are drawn smaller; a line still too wide is drawn smaller; and what is still too wide
// is cut between two glyphs at the box's edge. Nothing but a number shrinks below its floor
// (RpShrinkFloor: 70 % of its size or 5 pt, whichever is larger). A number is drawn as much
// smaller as it must be and never cut. A band that fits a page but not the rest of this one
// starts on the next. What is still cut or split, every number drawn below 5 pt and every
// rule drawn go to the layout check.
// Internal to the pack (used by the generator).
#pragma once

#include "platform/report/RpBand.h"
#include "platform/report/RpDocument.h"
#include "platform/report/RpLayoutCheck.h"
#include "platform/report/RpMeasurer.h"
#include "platform/report/RpTextLayout.h"

#include <limits>
#include <string>
#include <vector>

constexpr double kRpUnlimited = std::numeric_limits<double>::infinity();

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
    // first call of a band that fits). Returns the height used, or a negative value when the
    // band should start on the next page and `force` is false: a band that fits a page
    // (`pageRoom`, the body of an empty page) but not the rest of this one, or not one line of
    // the remaining text fits. With `force`, at least one line of each unfinished text is drawn.
    // A band split over pages is recorded.
    double EmitFragment(TRpPage& page, TRpDocument& doc, double x, double y, double available, bool force,
                        double pageRoom = kRpUnlimited);

private:
    struct TMeasuredRun {
        TRpFontRun Run;
        double Advance;
    };
    struct TTextBlock {
        const TRpTextControl* Control;
        std::vector<std::string> Lines;
        double Left, Top, Width, Height; // points, band-relative
        double Ascent, LineHeight;
        double BottomGap; // design space between the control and the band's bottom
        double Scale = 1; // of the font size, where the lines were made smaller to fit the box
        // The runs of a one-line text at its size, where laying it out measured them already.
        std::vector<TMeasuredRun> Runs;
        double RunsWidth = 0;
        std::size_t Next = 0;
    };

    void DrawText(TRpPage& page, TRpDocument& doc, const TTextBlock& block, double x, double y, double boxTop,
                  double boxHeight, std::size_t from, std::size_t count, bool stretchBox) const;
    void DrawControls(TRpPage& page, TRpDocument& doc, double x, double y, double height, bool first,
                      const std::vector<std::size_t>& counts) const;

    // The lines of a block's source texts in a font, wrapped at its width as `wrap` says.
    std::vector<std::string> BreakLines(const TTextBlock& block, const std::vector<std::string>& source,
                                        const TRpFont& font, TRpWrap wrap) const;
    // Takes the largest size, in 5 % steps down to the text's floor, at which its lines fit
    // `height` (with `whole`, each line its width too); without `whole` the floor is taken when
    // none does. Returns whether they fit.
    bool FitSmaller(TTextBlock& block, const std::vector<std::string>& source, TRpWrap wrap, bool whole,
                    double height) const;
    // Fits a row's text whole: wrapped at its blanks, or past the floor with words broken.
    bool FitWhole(TTextBlock& block, const std::vector<std::string>& source, double height) const;
    // Sets the block's metrics to the size taken, and the band's height to a grown text's lines.
    void TakeScale(TTextBlock& block);
    // The font runs of a text in the control's font at a size, each measured, and their width.
    std::vector<TMeasuredRun> MeasureRuns(const TRpFont& font, const std::string& text, double size,
                                          double& width) const;
    void DrawLine(TRpPage& page, TRpDocument& doc, const TTextBlock& block, const std::string& line,
                  const TRpRect& box, double lineTop, bool oneLineBox, std::size_t lineIndex,
                  std::size_t lineCount) const;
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

