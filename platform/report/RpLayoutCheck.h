// The layout check: while a document is generated, every place where the printed page does not
// show what the form meant is noted: a text cut at its box (too wide or too tall for it, once the
// shrink rules have done what they may), a rule or dotted line that runs through a printed text,
// and a rule that runs past the frame of rules it belongs to. The band layout reports texts and
// rules as it draws them, so the check sees exactly what is drawn; each closed page is examined
// and its findings go into the document. A document that fits has none.
#pragma once

#include "platform/report/RpDocument.h"
#include "platform/report/RpTypes.h"

#include <string>
#include <string_view>
#include <vector>

class TRpLayoutCheck {
public:
    // Texts cut at their box are always noted (they are found while drawing, at no cost). The
    // crossings and overruns need every text and rule of a page kept and compared, which costs a
    // print about a fifth of its time: only when the check is wanted (`Wanted`).
    explicit TRpLayoutCheck(TRpUnits units) : FUnits(units), FKeepsPages(Wanted()) {}

    // MORVANE_LAYOUT_CHECK=1: tests and batch runs that look at how documents fit.
    static bool Wanted();

    // A text the page does not show whole, or a row split over a page break. `what` is written
    // as it stands. Each is its own finding, however alike.
    void TextCut(std::string_view label, std::string what);
    // A text drawn below kRpLegiblePt.
    void TextSmall(std::string_view label, std::string_view text, double sizePt);
    // A printed line of text: the box its glyphs take (points, page coordinates).
    void TextDrawn(std::string_view label, std::string_view text, const TRpRect& ink);
    // A rule drawn on the page (points, page coordinates).
    void RuleDrawn(std::string_view label, double x1, double y1, double x2, double y2, const TRpPen& pen);

    // Examines the rules of the page just closed against its texts and against each other, and
    // moves the page's findings into the document under that page's number.
    void ClosePage(TRpDocument& doc, int pageNumber);

    // A length in points as the form's unit, for the findings' texts ("133.0").
    std::string Size(double points) const;

private:
    struct TText {
        std::string Label, Text;
        TRpRect Ink;
    };
    struct TRule {
        std::string Label;
        double X1, Y1, X2, Y2;
        bool Dotted;
        bool Horizontal() const;
        bool Vertical() const;
    };
    void CheckCrossings(std::vector<TRpLayoutFinding>& out) const;
    void CheckFrames(std::vector<TRpLayoutFinding>& out) const;

    TRpUnits FUnits;
    bool FKeepsPages;
    std::vector<TRpLayoutFinding> FCuts; // page 0 until the page closes
    std::vector<TText> FTexts;
    std::vector<TRule> FRules;
};

// Points: a rule closer than this to a text's edge only touches it; a rule end this close to
// the frame ends at it. Rules are half a point wide.
constexpr double kRpTouchPt = 0.3;

// The smallest share of its size a text other than a number is drawn at to fit its box...
constexpr double kRpShrinkFloor = 0.7;
// ...and the smallest size in points any text is drawn at and still read on paper: a text
// shrinks to no less than either (a 6 pt field stops at 5 pt). A number is never cut: it is
// drawn as small as it must be, and the check records it when that is below this size.
constexpr double kRpLegiblePt = 5;

// The smallest share of its size a text other than a number of that size may be drawn at.
double RpShrinkFloor(double sizePt);

// "1,146,905", "-12.5", "12.5%": only digits, separators, a sign, a decimal point and an
// optional closing "%", with at least one digit. Such a text is never cut.
bool RpIsNumberText(std::string_view text);
