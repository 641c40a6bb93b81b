// Laying out one print of a band: its texts set into lines and fitted, the height it takes once
// the texts that may grow have grown, and the drawing of the band into a page, whole or as
// fragments that split its stretching texts at line boundaries across pages.
//
// The pack alone decides how a text fits, once the row's height is known:
// - A text that fits its box as designed is drawn as designed; one line in a box lower than the
//   line is drawn smaller to the box's height (to its floor), and is measured at that size when
//   it takes the room around it (below): it never prints larger than its box draws it.
// - A memo (WordWrap) wraps at its width at its size, all its lines drawn smaller together (to
//   its floor) where that keeps a run without break opportunity whole; one that may grow
//   (Stretch) makes the row taller, one that may not is drawn smaller, to its floor, until its
//   lines fit the box, or, in a row, the room the row has once it has grown (a unit).
// - A row's text (in a detail band), or a value filled from data anywhere (FromData), that is too
//   wide for its box takes the room around it: down to the first rule or printed text below it
//   (up to the first above, when it is not set at the top of its box), clear of both, within its
//   column and clear of the band's other texts (a division between a row's lines that gives way
//   does not end the room where nothing prints below it in the text's column, and is then left
//   out across that column; the rules of the row's frame bound it too). In that room it wraps
//   (where the room holds two lines at its floor), at its size and then smaller in 5 % steps to
//   its floor, its words whole where a step smaller keeps them so, a run without any break
//   opportunity broken between clusters at the largest size whose lines fit the room. A value
//   outside a row takes at most the lines its field has, or two where the field has one. What
//   still does not fit a text
//   that may grow (Stretch) grows the row at its floor; any other text is drawn at its floor and
//   cut between two glyphs at the room's edge.
// - A caption outside rows (a head, a title) shrinks to its floor and is then cut; a number is
//   drawn as much smaller as it must be, never wrapped or cut.
// - Every line of a text is drawn at one size: where one is still too wide, all take its size.
// Floors: RpShrinkFloor (70 % of the size or 5 pt, whichever is larger).
//
// A text that grows makes the row taller where its room ends. When texts lie below that place
// (a row of two lines whose upper line grows), everything below moves down with it, and what
// reaches down to it from above (the upper line's cells, rules across both lines) grows with it.
// When nothing is below (a memo at the row's bottom), the row grows at its bottom: the rules
// that stretch with the band follow, and with CellsGrow every cell reaching down to that place
// too (keeping the space it has to the row's bottom).
// Either way, centred texts stacked in a cell on one that grows (the unit price over the amount)
// move down by half the growth and stay together in the middle of the cell.
//
// A band that fits a page but not the rest of this one starts on the next. What is still cut or
// split, every number drawn below 5 pt and every rule and line drawn go to the layout check.
// Internal to the pack (used by the generator).
#pragma once

#include "platform/report/RpBand.h"
#include "platform/report/RpDocument.h"
#include "platform/report/RpLayoutCheck.h"
#include "platform/report/RpMeasurer.h"
#include "platform/report/RpTextLayout.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

constexpr double kRpUnlimited = std::numeric_limits<double>::infinity();

// Points a text fitted into the room around it keeps clear of the rules bounding it.
constexpr double kRpRuleClearance = 1.0;

class TRpBandLayout {
public:
    TRpBandLayout(const TRpBand& band, const TRpTextMeasurer& measurer, int pageNumber, double widthPt,
                  TRpLayoutCheck* check = nullptr);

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
    // A control's box as laid out (points, band-relative).
    struct TBox {
        double Left = 0, Top = 0, Width = 0, Height = 0;
        double Right() const { return Left + Width; }
        double Bottom() const { return Top + Height; }
    };
    struct TItem {
        const TRpControl* Control;
        TBox Box;
        int Block = -1; // its text block, for a text
        // The growth at the row's bottom its box already takes: a text fitted into the room of a
        // row that had grown at its bottom reaches down to where the row then ended, and grows
        // only by what the row grows further.
        double Grown = 0;
    };
    struct TTextBlock {
        const TRpTextControl* Control;
        std::size_t Item;
        TRpMeasuredText Text;
        std::vector<TRpMeasuredText::TLine> Lines;
        TRpLineSet Set;  // at the control's size
        double Scale = 1; // of the size, where the lines were made smaller to fit
        double BottomGap; // design space between the control and the band's bottom
        bool Empty;       // prints nothing (no line but blanks)
        std::size_t Next = 0;
        // Of the scaled size, where a line is still too wide for its box: every line is drawn at
        // it, so that a text has one size.
        double Shrink = 1;
        // A row's memo that may not grow and does not fit its box: fitted into the room its row
        // has once the row has grown.
        bool InRoom = false;
        double Extent(std::size_t lines) const { return Set.Extent(lines) * Scale; }
        double Pitch() const { return Set.Pitch * Scale; }
    };
    // Where the room of a text ends.
    struct TRoom {
        double Left, Right, Top, Bottom;
    };

    TTextBlock& BlockOf(std::size_t item) { return FBlocks[static_cast<std::size_t>(FItems[item].Block)]; }
    const TBox& BoxOf(const TTextBlock& block) const { return FItems[block.Item].Box; }
    // The share of its size a text of one line is drawn at in a box lower than its line (made
    // smaller to the box's height, to its floor), else 1: the size it is too wide at, and the
    // largest it is drawn at when it takes the room around it.
    double BoxScale(const TTextBlock& block) const;
    bool TooWide(const TTextBlock& block) const;
    // Whether a text as it stands would print over another text of the band.
    bool OverPrints(const TTextBlock& block) const;
    // Fits a text that is too wide for its box into the room around it.
    void FitIntoRoom(TTextBlock& block, bool row);
    TRoom RoomOf(const TTextBlock& block) const;
    // The growth at the row's bottom a box taking `room` already holds (TItem::Grown).
    double GrownIn(const TRoom& room) const;
    // The box a block's lines take, aligned in its box.
    TBox InkOf(const TTextBlock& block) const;
    // Whether a text other than `block` prints below `y` within [left, right].
    bool PrintsBelow(const TTextBlock& block, double y, double left, double right) const;
    // Where a rule that gives way is left out: across the columns of the texts whose boxes it
    // crosses (band-relative, left to right).
    std::vector<std::pair<double, double>> GapsIn(const TItem& rule) const;
    // Makes the row `grow` taller at `at` (band-relative) for `grower`.
    void Grow(std::size_t grower, double at, double grow);
    // The vertically centred texts stacked in a cell on one that grows (of `grows`, those that
    // are centred texts): each ends where a growing one or another of them begins, across the
    // same column and with no rule between them (the unit price over the amount). They move
    // down by half the growth, so that the stack stays together in the middle of its cell.
    std::vector<std::size_t> StackedOn(std::vector<bool> grows) const;

    void DrawText(TRpPage& page, TRpDocument& doc, const TTextBlock& block, double x, double y, double boxTop,
                  double boxHeight, std::size_t from, std::size_t count, bool stretchBox) const;
    void DrawControls(TRpPage& page, TRpDocument& doc, double x, double y, double height, bool first,
                      const std::vector<std::size_t>& counts) const;
    // `number`: the layout check's number of the text's lines printed here.
    void DrawLine(TRpPage& page, TRpDocument& doc, const TTextBlock& block, std::size_t lineIndex, const TRpRect& box,
                  double lineTop, bool oneLineBox, int number) const;
    // Draws a line's measured runs aligned in its box and tells the check where they are.
    void DrawRuns(TRpPage& page, TRpDocument& doc, const TTextBlock& block, const TRpMeasuredText::TLine& line,
                  const TRpRect& box, double top, double baseline, double size, double width,
                  const std::optional<TRpRect>& clip, const std::vector<TRpMeasuredRun>& runs, int number) const;
    void AddRule(TRpPage& page, const std::string& label, double x1, double y1, double x2, double y2,
                 const TRpPen& pen) const;
    void DrawShape(TRpPage& page, const TRpShape& shape, const TRpRect& r) const;
    std::string LabelOf(const TRpControl& control) const;

    const TRpBand& FBand;
    const TRpTextMeasurer& FMeasurer;
    TRpLayoutCheck* FCheck;
    double FWidth;
    // The row's heights, points. FDesignHeight: as designed, taller by what the texts that grew
    // inside it added (what lies below them moved down as much). FFullHeight: that, and taller
    // still where texts grew at its bottom, so FFullHeight - FDesignHeight is the growth at the
    // bottom, which a row drawn whole adds to every cell and rule reaching down to
    // min(FDesignHeight, FGrowsFrom). FGrowsFrom: the highest place where the row grew at its
    // bottom (kRpUnlimited while it has not), moved down with growth inside above it.
    double FDesignHeight = 0;
    double FFullHeight = 0;
    double FGrowsFrom = kRpUnlimited;
    std::vector<TItem> FItems;        // every shown control, in drawing order
    std::vector<TTextBlock> FBlocks;  // the texts among them
    bool FFirst = true;
    bool FFinished = false;
};
