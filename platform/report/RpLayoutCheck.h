// The layout check: while a document is generated, every place where the printed page does not
// show what the form meant is noted: a text cut at its box (too wide or too tall for it, once the
// fitting rules have done what they may), a number drawn below the legible size, a rule or dotted
// line that runs through a printed text, a rule that runs past the frame of rules it belongs to,
// two texts drawn over each other, lines of text set closer than kRpLinePitch of their size, a
// text drawn in more than one size, and lines broken where a typesetter would not break them.
// The band layout reports texts and rules as it draws them, so the check sees exactly what is
// drawn; each closed page is examined and its findings go into the document. A document that
// fits has none.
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
    // A text drawn below the legible size.
    void TextSmall(std::string_view label, std::string_view text, double sizePt);
    // A printed line of text: the box its line takes (points, page coordinates, ascent to
    // descent), its baseline and its size. The lines of one text as printed in one place share
    // a number from NextText(); those are the lines kept kRpLinePitch apart.
    int NextText() { return ++FTextCount; }
    void TextDrawn(std::string_view label, std::string_view text, const TRpRect& ink, double baseline, double sizePt,
                   int textNumber);
    // Two consecutive lines of one text broken where a typesetter would not: `group`, inside a
    // kept group (a designation, a number with its unit) no wider than a whole line; else a run
    // without break opportunity between two clusters, though the run fits a whole line.
    void BadBreak(std::string_view label, std::string_view before, std::string_view after, bool group);
    // Whether the findings that need every text of a page kept are looked for (Wanted).
    bool KeepsPages() const { return FKeepsPages; }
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
        double Baseline, Size;
        int Number;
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
    void CheckTexts(std::vector<TRpLayoutFinding>& out) const;

    TRpUnits FUnits;
    bool FKeepsPages;
    std::vector<TRpLayoutFinding> FCuts; // page 0 until the page closes
    std::vector<TText> FTexts;
    std::vector<TRule> FRules;
    int FTextCount = 0;
};

// Points: a rule closer than this to a text's edge only touches it; a rule end this close to
// the frame ends at it. Rules are half a point wide.
constexpr double kRpTouchPt = 0.3;

// Whether [a1, a2] and [b1, b2] share more than a touch.
inline bool RpOverlap(double a1, double a2, double b1, double b2) {
    return (a2 < b2 ? a2 : b2) - (a1 > b1 ? a1 : b1) > kRpTouchPt;
}
