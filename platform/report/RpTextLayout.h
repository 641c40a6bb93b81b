// Setting texts into lines, as a typesetter would, and fitting them to a box.
//
// A text is first broken at its CR, LF or CR LF (its hard lines). A hard line wider than its box
// wraps: a line ends at its last blank where it has one, as Korean text is set; a run without a
// blank that is wider than the whole line breaks where the Unicode line-breaking rules allow
// (between Hangul syllables, never inside a number with its separators and unit, never before
// closing or after opening punctuation); a standards designation ("KS D 3503") and a number with
// its unit ("24 hours") stay on one line unless they are wider than a whole line, and then break
// at their own blanks. Only a run with no break opportunity at all breaks between two grapheme
// clusters, where the caller allows it, and there as a typesetter would:
// never between two digits, beside "=" or after a minus sign, never starting a line with a
// closing mark nor ending one with an opening one, after "×", "/", ")" or "," or before "(" where
// it can, and leaving no line of one or two clusters of it. Wrapping makes no empty line and no
// line that begins or ends with a blank (U+0020, a tab, U+3000); a line that begins with blanks
// (an item name indented by its level) keeps that indent on the lines it wraps onto; a number is
// never wrapped.
//
// Texts are measured once: each hard line's clusters from one shaping call per font run, and the
// lines are broken and fitted in time linear in the text, at any size (advances scale with it).
#pragma once

#include "platform/report/RpFonts.h"
#include "platform/report/RpLineBreak.h"
#include "platform/report/RpMeasurer.h"
#include "platform/report/RpTypes.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The smallest share of its size a text other than a number is drawn at to fit its box...
constexpr double kRpShrinkFloor = 0.7;
// ...and the smallest size in points any text is drawn at and still read on paper: a text
// shrinks to no less than either (a 6 pt field stops at 5 pt). A number is never cut: it is
// drawn as small as it must be, and the layout check records it when that is below this size.
constexpr double kRpLegiblePt = 5;
// A text made smaller to fit takes the largest of these steps that fits: 95 %, 90 %, ...
constexpr double kRpShrinkStep = 0.05;
// Wrapped lines stand at least this share of their size apart, baseline to baseline (or the
// font's own line spacing where that is larger), so that no glyph touches the line below.
constexpr double kRpLinePitch = 1.15;
// A word (a run of up to kRpWordLength characters between blanks, a label such as "변경(삭제)") is
// set up to kRpWholeWordSteps shrinking steps smaller (15 %) rather than broken; a longer run, a
// phrase written without blanks, one step only, so that it keeps its size where its room holds
// its lines.
constexpr int kRpWholeWordSteps = 3;
constexpr std::size_t kRpWordLength = 8;
// The lines an indented hard line wraps onto keep its indent where the indent takes at most this
// share of the line (a deep indent in a narrow box would leave too little room beside it).
constexpr double kRpIndentShare = 0.5;
// A run broken between clusters leaves no line of fewer of its clusters than this...
constexpr std::size_t kRpShortestPiece = 3;
// ...and breaks after "×", "/", ")" or "," or before "(" where the line up to there fills at least
// this share of its width; elsewhere at the last place its rules allow.
constexpr double kRpMarkBreakFill = 0.5;
// Lengths in points closer than this are the same (measuring leaves such differences).
constexpr double kRpLayoutEps = 1e-6;

// The smallest share of its size a text other than a number of that size may be drawn at.
double RpShrinkFloor(double sizePt);

// Whether a text holds nothing but blanks (RpBlankAt), or nothing at all: it prints nothing.
bool RpIsBlankText(std::string_view text);

// "1,146,905", "-12.5", "12.5%": only digits, separators, a sign, a decimal point and an
// optional closing "%", with at least one digit. Such a text is never wrapped or cut.
bool RpIsNumberText(std::string_view text);

// The lines of a text broken at CR, LF or CR LF; an empty text gives no line.
std::vector<std::string> RpSplitLines(std::string_view text);

// The vertical measures of a font's lines at its size, in points: a block of n lines is
// Extent(n) high, its first baseline Ascent below its top.
struct TRpLineSet {
    double Ascent = 0;
    double Height = 0; // ascent and descent of one line
    double Pitch = 0;  // baseline to baseline of wrapped lines
    double Extent(std::size_t lines) const { return lines == 0 ? 0 : Height + static_cast<double>(lines - 1) * Pitch; }
    // How many whole lines a height holds.
    std::size_t LinesIn(double height) const;
};
TRpLineSet RpLineSet(const TRpTextMeasurer& measurer, const TRpFont& font);

// Where wrapping may break a hard line: at blanks alone; at blanks and, within a run without a
// blank that is wider than the line, where the line-breaking rules allow; also between two
// grapheme clusters of a run that has no break opportunity and is wider than the line, where a
// typesetter would (a run that offers no such place stays whole); or, at a text's floor, there and
// failing that wherever it must, every line taking at least one cluster.
enum class TRpBreaking { Blanks, Words, Clusters, Forced };

// Where a wrap broke a text that it should not have (the layout check's concern): a run between
// clusters although it fits a whole line, or a kept group (a designation, a number with its unit)
// although it is no wider than a whole line.
enum class TRpBreakFault { None, RunBroken, GroupSplit };

// A piece of a printed line in one face and its advance at the size it was asked for (a view of
// the measured text, valid while it lives). A piece without a face is the room an indent takes.
struct TRpMeasuredRun {
    const TRpFontFace* Face;
    std::string_view Text;
    double Advance;
    // The widths from the piece's line start to the end of each of its characters, at the font's
    // size, and the width at the piece's start: its characters' advances, scaled, are the
    // differences.
    std::span<const double> CharRights;
    double Left = 0;
};

// A text's hard lines in a form font, measured once at the font's size.
class TRpMeasuredText {
public:
    TRpMeasuredText(const TRpTextMeasurer& measurer, const TRpFont& font, std::vector<std::string> hardLines);

    // One printed line: a piece of a hard line, drawn after an indent (the hard line's leading
    // blanks, on the lines it wraps onto).
    struct TLine {
        std::uint32_t Source = 0; // the hard line
        std::uint32_t Begin = 0, End = 0;
        bool Indented = false;
    };

    const TRpFont& Font() const { return FFont; }
    std::size_t HardLineCount() const { return FLines.size(); }
    // The hard lines as they stand, one printed line each.
    std::vector<TLine> Unwrapped() const;
    // The printed lines when every line must fit `width` (points at the font's size). A line
    // that cannot be broken further (a number, a run without break opportunity when breaking
    // by words) stays wider than the width; by words, such a run wider than `runLimit` is broken
    // between clusters at the width, as at the floor (a memo's run that would fit its line drawn
    // as small as the memo may be stays whole, for the memo to be drawn smaller).
    std::vector<TLine> Wrap(double width, TRpBreaking breaking,
                            double runLimit = std::numeric_limits<double>::infinity()) const;
    // The lines of a memo at `width` whose size may go down to `floor` of it.
    std::vector<TLine> WrapMemo(double width, double floor) const { return Wrap(width, TRpBreaking::Words, width / floor); }
    // What the break between two consecutive printed lines of one hard line did, where the lines
    // may be `width` wide (points at the font's size).
    TRpBreakFault FaultBetween(const TLine& line, const TLine& next, double width) const;

    // The widest run between blanks, and the fewest lines the text can take at `width` with no
    // line wider (its characters but the blanks do not fit fewer), at the font's size: what a
    // wrap at that width cannot do better than.
    double WidestWord() const;
    std::size_t FewestLines(double width) const;
    // A line's width at the font's size.
    double Width(const TLine& line) const;
    double WidestOf(const std::vector<TLine>& lines) const;
    // Its text, indent included.
    std::string Text(const TLine& line) const;
    bool IsNumber(const TLine& line) const;
    // Whether the line prints nothing (no character but blanks).
    bool IsBlank(const TLine& line) const;
    // Its runs at `scale` of the font's size.
    std::vector<TRpMeasuredRun> Runs(const TLine& line, double scale) const;
    // The longest start of the line that fits `width` at `scale`, cut between two clusters.
    TLine FittingStart(const TLine& line, double scale, double width) const;

private:
    struct TCluster {
        double Right;       // advance from the line's start to the cluster's end
        std::uint32_t End;  // byte offset after the cluster
        std::uint8_t Break; // TRpBreakKind at End
        bool Blank;         // the cluster is a blank
        bool Kept;          // End lies inside a kept group
    };
    // A hard line is measured as far as it must be: its runs' widths (one call each, enough for
    // a line that fits), then its clusters (one shaping call a run) where it is broken or cut.
    struct THardLine {
        std::string Text;
        bool Shaped = false;
        bool Number = false;
        std::vector<TRpFontRun> Runs;
        std::vector<std::uint32_t> RunEnds; // byte offset after each run
        std::vector<double> RunAdvances;
        std::vector<std::uint32_t> CharEnds; // byte offset after each character
        std::vector<double> CharRights;      // the line's width to there
        double Width = 0;
        bool Measured = false;
        std::vector<TCluster> Clusters;
        // The kept groups, by their first and last clusters, in order.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> Groups;
        std::uint32_t IndentEnd = 0; // clusters of leading blanks
        double IndentWidth = 0;
        double InkWidth = 0;   // of its clusters but the blanks
        double WidestWord = 0; // its widest run between blanks
    };
    static void KeepSpacedLettersTogether(std::vector<TCluster>& clusters);
    const THardLine& Shaped(std::uint32_t index) const;
    const THardLine& Measured(std::uint32_t index) const;
    bool Whole(const TLine& line) const;
    double Left(const THardLine& line, std::uint32_t offset) const;
    std::size_t ClusterAt(const THardLine& line, std::uint32_t offset) const;
    void WrapLine(std::uint32_t index, double width, TRpBreaking breaking, double runLimit,
                  std::vector<TLine>& out) const;
    // Where a run of the line without break opportunity, from cluster `first` on, breaks when its
    // cluster `past` does not fit: after the returned cluster (or line.Clusters.size() where the
    // typesetter's rules allow no place and `forced` is false).
    std::size_t RunBreak(const THardLine& line, std::size_t first, std::size_t past, double left,
                         double indent, double width, bool forced) const;
    // The width of the kept group the boundary after cluster `c` lies in.
    double GroupWidth(const THardLine& line, std::size_t c) const;
    // Whether a break opportunity (not inside a kept group) follows cluster `c`.
    static bool Opportunity(const TCluster& c) {
        return !c.Kept && static_cast<TRpBreakKind>(c.Break) != TRpBreakKind::Cluster;
    }

    const TRpTextMeasurer& FMeasurer;
    TRpFont FFont;
    mutable std::vector<THardLine> FLines;
};

// What a text may do to fit its box: wrap onto more lines (where the box or its room holds
// them), and be drawn smaller down to a share of its size.
struct TRpFitRules {
    bool Wrap = true;
    double Floor = 1;
    // A memo's lines (WrapMemo, then with its runs broken between clusters) at every scale; any
    // other text has its words tried whole, then broken where the rules allow, then a run without
    // any opportunity broken between clusters.
    bool Memo = false;
    // Only the lines' height must fit (a memo's lines fit its width as they are broken; lines
    // that are not wrapped are made smaller for their width when drawn).
    bool HeightOnly = false;
};

// A text fitted to a box: its lines and the share of its size they are drawn at. Fits is false
// when even the floor did not fit; the lines are then the floor's (wrapped as far as allowed).
struct TRpFit {
    std::vector<TRpMeasuredText::TLine> Lines;
    double Scale = 1;
    bool Fits = true;
    double Height(const TRpLineSet& set) const { return set.Extent(Lines.size()) * Scale; }
};

// The largest scale, 1 and then down in kRpShrinkStep steps to the floor, at which the text's
// lines (wrapped, where the rules allow, at the width the scale gives) fit `width` and `height`
// (points). At each scale the text is tried with its words whole, then with a word broken where
// the line-breaking rules allow, then with a run without any opportunity broken between clusters
// where a typesetter would; kRpWholeWordSteps steps smaller are taken where that keeps a word of up
// to kRpWordLength characters whole, one step for a longer run (a short word stays whole a little
// smaller rather than split, a long run without a blank is broken at its size rather than set
// whole smaller), and one step where it saves a line. Where nothing fits even at the floor, a run
// is broken there wherever it must (Forced). A memo (rules.Memo) is tried at each scale broken
// where the line-breaking rules allow, then with a run too wide for its line broken between
// clusters where a typesetter would (one too wide even at its floor, wherever it must); a run
// that offers no such place (a number with its unit) makes it smaller. Each try breaks the text
// anew in linear time.
TRpFit RpFitText(const TRpMeasuredText& text, const TRpLineSet& set, double width, double height,
                 const TRpFitRules& rules);

// The printed lines of a text at a width in points, wrapped as a memo wraps (words, then
// clusters) when `wrap`, or only at its hard breaks (also when width <= 0).
std::vector<std::string> RpBreakText(const TRpTextMeasurer& measurer, const TRpFont& font, std::string_view text,
                                     double widthPt, bool wrap);

// The size in points at which a one-line text fits `widthPt`: the font's size when it fits at
// that, else the size its measured width gives (a size a column of numbers shares).
double RpFittingSize(const TRpTextMeasurer& measurer, const TRpFont& font, std::string_view text, double widthPt);
