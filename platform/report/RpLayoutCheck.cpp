/*
 * Collects layout findings while a document is drawn and examines them once per page. Text cuts,
 * small texts and bad breaks are always recorded, with page 0. Drawn texts and rules are kept only
 * when KeepsPages() is true. ClosePage gives the cuts the page number and runs the crossing, frame
 * and text checks over the kept texts and rules. It then moves the findings into the document,
 * saying each label and text pair once, and empties the lists for the next page.
 */
#include "platform/report/RpLayoutCheck.h"

#include "platform/report/RpTextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

constexpr double kTouch = kRpTouchPt;
// Points: a rule whose two ends differ by less than this in y (or x) counts as horizontal (or
// vertical). A rule that is neither is skipped by the crossing and frame checks.
constexpr double kStraight = 0.01;
// A rule end further out than this is not a rule running past its frame but one that reaches
// into a space without rules across it (a row whose table head stands apart).
constexpr double kFramePast = 8.5;

// A size in points to a tenth, rounded down ("4.9").
std::string SizeText(double size) {
    // Rounds down, not to nearest: 4.96 gives 49.6, floored to 49, then 4.9.
    char buf[32];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::floor(size * 10) / 10, std::chars_format::fixed, 1);
    return std::string(buf, r.ptr);
}

// Strictly inside with the touch margin: for a box from 10 to 20, v must be above 10.3 and below
// 19.7.
bool Inside(double v, double lo, double hi) {
    return v > lo + kTouch && v < hi - kTouch;
}

} // namespace

bool TRpLayoutCheck::TRule::Horizontal() const {
    return std::abs(Y1 - Y2) < kStraight;
}
bool TRpLayoutCheck::TRule::Vertical() const {
    return std::abs(X1 - X2) < kStraight;
}

std::string TRpLayoutCheck::Size(double points) const {
    char buf[32];
    // Rounds to the nearest tenth in the form's unit. The v == 0 test turns a rounded -0.0 into
    // 0.0, so "-0.0" is never written.
    const double v = std::round(FUnits.FromPoints(points) * 10) / 10;
    const auto r = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v, std::chars_format::fixed, 1);
    return std::string(buf, r.ptr);
}

bool TRpLayoutCheck::Wanted() {
    // Only the exact value "1" turns the check on.
    const char* value = std::getenv("MORVANE_LAYOUT_CHECK");
    return value && std::string_view(value) == "1";
}

void TRpLayoutCheck::TextCut(std::string_view label, std::string what) {
    FCuts.push_back({0, std::string(label), std::move(what)});
}

void TRpLayoutCheck::TextSmall(std::string_view label, std::string_view text, double sizePt) {
    TextCut(label, "\"" + std::string(text) + "\" drawn at " + SizeText(sizePt) + " pt");
}

void TRpLayoutCheck::BadBreak(std::string_view label, std::string_view before, std::string_view after,
                              bool group) {
    TextCut(label, "\"" + std::string(before) + "\" / \"" + std::string(after) + "\": " +
                       (group ? "a designation or a number with its unit split across lines"
                              : "a run broken between letters though it fits a line whole"));
}

void TRpLayoutCheck::TextDrawn(std::string_view label, std::string_view text, const TRpRect& ink, double baseline,
                               double sizePt, int textNumber) {
    if (!FKeepsPages) return;
    FTexts.push_back({std::string(label), std::string(text), ink, baseline, sizePt, textNumber});
}

void TRpLayoutCheck::RuleDrawn(std::string_view label, double x1, double y1, double x2, double y2,
                               const TRpPen& pen) {
    if (!FKeepsPages) return;
    // Ends are ordered so that X1 <= X2 and Y1 <= Y2, which the span tests in the checks rely on.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    FRules.push_back({std::string(label), x1, y1, x2, y2, pen.Style != TRpPenStyle::Solid});
}

void TRpLayoutCheck::CheckCrossings(std::vector<TRpLayoutFinding>& out) const {
    for (const TText& t : FTexts) {
        const TRpRect& r = t.Ink;
        for (const TRule& rule : FRules) {
            bool crosses = false;
            // Example: ink from y 100 to 110 and x 40 to 60, with a horizontal rule at y 105 from
            // x 0 to 50. The y is inside, and the x overlap is 10, above 0.3, so it is a crossing.
            if (rule.Horizontal())
                crosses = Inside(rule.Y1, r.Y, r.Bottom()) && RpOverlap(rule.X1, rule.X2, r.X, r.Right());
            else if (rule.Vertical())
                crosses = Inside(rule.X1, r.X, r.Right()) && RpOverlap(rule.Y1, rule.Y2, r.Y, r.Bottom());
            if (!crosses) continue;
            out.push_back({0, t.Label,
                           "\"" + t.Text + "\" crossed by the " + (rule.Dotted ? "dotted line " : "rule ") +
                               rule.Label});
        }
    }
}

void TRpLayoutCheck::CheckFrames(std::vector<TRpLayoutFinding>& out) const {
    // A rule belongs to the frame of the rules across it: its ends should not pass the
    // outermost of them.
    for (const TRule& rule : FRules) {
        const bool horizontal = rule.Horizontal();
        // Only straight rules have a frame; diagonals are left out.
        if (!horizontal && !rule.Vertical()) continue;
        double lo = 0, hi = 0;
        bool any = false;
        for (const TRule& across : FRules) {
            if (&across == &rule) continue;
            double at, from, to;
            if (horizontal && across.Vertical()) {
                at = across.X1, from = across.Y1, to = across.Y2;
                // The vertical rule must span the rule's y, within touch, and stand within its x
                // range, within touch, to count as part of its frame.
                if (rule.Y1 < from - kTouch || rule.Y1 > to + kTouch) continue;
                if (at < rule.X1 - kTouch || at > rule.X2 + kTouch) continue;
            } else if (!horizontal && across.Horizontal()) {
                at = across.Y1, from = across.X1, to = across.X2;
                if (rule.X1 < from - kTouch || rule.X1 > to + kTouch) continue;
                if (at < rule.Y1 - kTouch || at > rule.Y2 + kTouch) continue;
            } else {
                continue;
            }
            lo = any ? std::min(lo, at) : at;
            hi = any ? std::max(hi, at) : at;
            any = true;
        }
        // A frame needs at least two across rules more than a touch apart; with one or none there
        // is nothing to run past.
        if (!any || hi - lo < kTouch) continue;
        const double start = horizontal ? rule.X1 : rule.Y1;
        const double end = horizontal ? rule.X2 : rule.Y2;
        const char* before = horizontal ? "left" : "top";
        const char* after = horizontal ? "right" : "bottom";
        // Example: across rules at 50 and 200 and a rule starting at 47 give 3 points, reported as
        // "runs 3.0 past the frame on the left" in the form's unit. At 8.5 points or more nothing
        // is reported.
        if (lo - start > kTouch && lo - start < kFramePast)
            out.push_back({0, rule.Label, "runs " + Size(lo - start) + " past the frame on the " + before});
        if (end - hi > kTouch && end - hi < kFramePast)
            out.push_back({0, rule.Label, "runs " + Size(end - hi) + " past the frame on the " + after});
    }
}

void TRpLayoutCheck::CheckTexts(std::vector<TRpLayoutFinding>& out) const {
    // Sorted by their tops, each line meets only the lines that start before it ends.
    std::vector<const TText*> lines;
    for (const TText& t : FTexts)
        if (t.Ink.W > kTouch && t.Ink.H > kTouch) lines.push_back(&t);
    std::stable_sort(lines.begin(), lines.end(), [](const TText* a, const TText* b) { return a->Ink.Y < b->Ink.Y; });
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TText& a = *lines[i];
        // The lines are sorted by top, so the first line whose top is not above a's bottom less
        // the touch ends the search. Every line after it starts lower still.
        for (std::size_t j = i + 1; j < lines.size() && lines[j]->Ink.Y < a.Ink.Bottom() - kTouch; ++j) {
            const TText& b = *lines[j];
            if (RpOverlap(a.Ink.X, a.Ink.Right(), b.Ink.X, b.Ink.Right()))
                out.push_back({0, b.Label, "\"" + b.Text + "\" drawn over \"" + a.Text + "\" (" + a.Label + ")"});
        }
    }
    // The lines of one text: one size...
    for (std::size_t i = 0; i < FTexts.size();) {
        std::size_t j = i + 1;
        double least = FTexts[i].Size, most = least;
        // Groups runs of consecutive lines with the same number, which assumes the lines of one
        // text are reported together.
        for (; j < FTexts.size() && FTexts[j].Number == FTexts[i].Number; ++j)
            least = std::min(least, FTexts[j].Size), most = std::max(most, FTexts[j].Size);
        if (most - least > 0.01)
            out.push_back({0, FTexts[i].Label,
                           "\"" + FTexts[i].Text + "\" drawn in more than one size (" + SizeText(least) +
                               " to " + SizeText(most) + " pt)"});
        i = j;
    }
    // ...their baselines at least kRpLinePitch of their size apart.
    for (std::size_t i = 1; i < FTexts.size(); ++i) {
        const TText& a = FTexts[i - 1];
        const TText& b = FTexts[i];
        if (a.Number != b.Number) continue;
        // A baseline at or above the previous one (apart <= 0) is not judged. Example: size 10 and
        // apart 9 give floor(90) / 100, reported as "0.90 em" when 9 is under kRpLinePitch * 10 -
        // 0.01.
        const double apart = b.Baseline - a.Baseline, size = std::max(a.Size, b.Size);
        if (apart > 0 && apart < kRpLinePitch * size - 0.01) {
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, std::floor(apart / size * 100) / 100,
                                         std::chars_format::fixed, 2);
            out.push_back({0, b.Label, "\"" + b.Text + "\" set " + std::string(buf, r.ptr) + " em below \"" + a.Text +
                                           "\""});
        }
    }
}

void TRpLayoutCheck::ClosePage(TRpDocument& doc, int pageNumber) {
    // Cuts are moved without de-duplication, so each stays its own finding.
    for (TRpLayoutFinding& f : FCuts) {
        f.Page = pageNumber;
        doc.AddLayoutFinding(std::move(f));
    }
    std::vector<TRpLayoutFinding> found;
    CheckCrossings(found);
    CheckFrames(found);
    CheckTexts(found);
    // One line per place: a rule drawn twice (a band's frame over a cell's) says it once.
    std::set<std::pair<std::string, std::string>> seen;
    for (TRpLayoutFinding& f : found) {
        if (!seen.insert({f.Label, f.What}).second) continue;
        f.Page = pageNumber;
        doc.AddLayoutFinding(std::move(f));
    }
    // FTextCount is not reset, so text numbers keep rising across pages.
    FCuts.clear();
    FTexts.clear();
    FRules.clear();
}
