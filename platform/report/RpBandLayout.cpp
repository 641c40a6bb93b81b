#include "platform/report/RpBandLayout.h"

#include "platform/Utf8.h"
#include "platform/report/RpReport.h"
#include "platform/report/RpTextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

void DrawImage(TRpPage& page, const TRpImage& image, const TRpRect& box) {
    if (!image.Picture()) return;
    const TPicture& picture = *image.Picture();
    // Pictures are 96 pixels per inch at their own size.
    double w = picture.Width() * 0.75, h = picture.Height() * 0.75;
    if (image.Stretch && !image.Proportional) {
        w = box.W, h = box.H;
    } else if (image.Stretch || image.Proportional || w > box.W || h > box.H) {
        const double scale = std::min(box.W / w, box.H / h);
        w *= scale, h *= scale;
    }
    TRpRect r{box.X, box.Y, w, h};
    if (image.Center) r.X += (box.W - w) / 2, r.Y += (box.H - h) / 2;
    // A page keeps what it needs to print the picture at its size: the picture as loaded, or one
    // reduced to kRpPictureKeptDpi where it is much larger than that.
    const double pixels = kRpPictureKeptDpi / 72.0;
    page.Ops.push_back(TRpImageOp{r, picture.Source()->ReducedFor(static_cast<int>(std::ceil(w * pixels)),
                                                                  static_cast<int>(std::ceil(h * pixels)))});
}

} // namespace

void TRpBandLayout::AddRule(TRpPage& page, const std::string& label, double x1, double y1, double x2,
                            double y2, const TRpPen& pen) const {
    page.Ops.push_back(TRpLineOp{x1, y1, x2, y2, pen});
    if (FCheck) FCheck->RuleDrawn(label, x1, y1, x2, y2, pen);
}

void TRpBandLayout::DrawShape(TRpPage& page, const TRpShape& shape, const TRpRect& r) const {
    const std::string label = LabelOf(shape);
    switch (shape.Shape) {
    case TRpShapeKind::Rectangle: {
        TRpRectOp op{r, shape.Pen, std::nullopt};
        if (shape.Filled) op.Fill = shape.BrushColor;
        page.Ops.push_back(op);
        if (FCheck) {
            FCheck->RuleDrawn(label, r.X, r.Y, r.Right(), r.Y, shape.Pen);
            FCheck->RuleDrawn(label, r.X, r.Bottom(), r.Right(), r.Bottom(), shape.Pen);
            FCheck->RuleDrawn(label, r.X, r.Y, r.X, r.Bottom(), shape.Pen);
            FCheck->RuleDrawn(label, r.Right(), r.Y, r.Right(), r.Bottom(), shape.Pen);
        }
        break;
    }
    case TRpShapeKind::HorzLine:
        AddRule(page, label, r.X, r.Y + r.H / 2, r.Right(), r.Y + r.H / 2, shape.Pen);
        break;
    case TRpShapeKind::VertLine:
        AddRule(page, label, r.X + r.W / 2, r.Y, r.X + r.W / 2, r.Bottom(), shape.Pen);
        break;
    case TRpShapeKind::TopAndBottom:
        AddRule(page, label, r.X, r.Y, r.Right(), r.Y, shape.Pen);
        AddRule(page, label, r.X, r.Bottom(), r.Right(), r.Bottom(), shape.Pen);
        break;
    case TRpShapeKind::LeftAndRight:
        AddRule(page, label, r.X, r.Y, r.X, r.Bottom(), shape.Pen);
        AddRule(page, label, r.Right(), r.Y, r.Right(), r.Bottom(), shape.Pen);
        break;
    }
}

std::string TRpBandLayout::LabelOf(const TRpControl& control) const {
    if (!control.Name.empty()) return control.Name;
    return FBand.Name + (dynamic_cast<const TRpTextControl*>(&control) ? " text" : " rule");
}


namespace {

// The rules of a shape that run across a column (points, band-relative): horizontal lines, and
// the top and bottom edges of rectangles and top-and-bottom rules.
template <class Fn> void ForEachHorzRule(const TRpShape& shape, double left, double top, double width, double height,
                                         Fn&& fn) {
    switch (shape.Shape) {
    case TRpShapeKind::HorzLine:
        fn(top + height / 2, left, left + width);
        break;
    case TRpShapeKind::Rectangle:
    case TRpShapeKind::TopAndBottom:
        fn(top, left, left + width);
        fn(top + height, left, left + width);
        break;
    default:
        break;
    }
}

} // namespace

TRpBandLayout::TRpBandLayout(const TRpBand& band, const TRpTextMeasurer& measurer, int pageNumber,
                             double widthPt, TRpLayoutCheck* check)
    : FBand(band), FMeasurer(measurer), FCheck(check), FWidth(widthPt) {
    const TRpUnits units = band.Report().Units;
    FDesignHeight = units.ToPoints(band.Height);
    FFullHeight = FDesignHeight;
    const bool row = band.BandType == TRpBandType::Detail || band.BandType == TRpBandType::SubDetail;
    FItems.reserve(band.Controls().size());
    FBlocks.reserve(band.Controls().size());
    for (const TRpControl* control : band.Controls()) {
        if (!control->Shown()) continue;
        TItem item{control,
                   {units.ToPoints(control->Left), units.ToPoints(control->Top), units.ToPoints(control->Width),
                    units.ToPoints(control->Height)}};
        if (const auto* text = dynamic_cast<const TRpTextControl*>(control)) {
            // The text's lines, each broken at its own CR, LF or CR LF; an empty line still takes
            // its height.
            std::vector<std::string> source;
            for (const std::string& line : text->SourceLines(pageNumber)) {
                std::vector<std::string> hard = RpSplitLines(line);
                if (hard.empty()) hard.emplace_back();
                for (std::string& h : hard)
                    source.push_back(std::move(h));
            }
            bool empty = true;
            for (const std::string& line : source)
                empty = empty && RpIsBlankText(line);
            item.Block = static_cast<int>(FBlocks.size());
            FBlocks.push_back({text, FItems.size(), TRpMeasuredText(measurer, text->Font, std::move(source)),
                               {}, RpLineSet(measurer, text->Font), 1,
                               std::max(0.0, FDesignHeight - item.Box.Bottom()), empty});
            TTextBlock& block = FBlocks.back();
            block.Lines = text->WordWrap ? block.Text.WrapMemo(item.Box.Width, RpShrinkFloor(text->Font.Size))
                                         : block.Text.Unwrapped();
        }
        FItems.push_back(item);
    }
    // First the memos, at one size: their own where their lines fit their width, else smaller
    // (a run without opportunity that fits its line at the memo's floor makes the whole memo
    // smaller; a longer one is broken). One that may grow makes the row as tall as its lines; one
    // that may not is drawn smaller, to its floor, until they fit its box, where it is no row's
    // text: a row's takes the room the row has once it has grown (below), at its size where they
    // fit there.
    for (TTextBlock& block : FBlocks) {
        const TRpTextControl& c = *block.Control;
        if (!c.WordWrap) continue;
        const TBox box = BoxOf(block);
        const double floor = RpShrinkFloor(c.Font.Size);
        const bool fitsBox = c.Stretch || block.Extent(block.Lines.size()) <= box.Height + kRpLayoutEps;
        if (block.Text.WidestOf(block.Lines) > box.Width + kRpLayoutEps || !fitsBox) {
            if (!c.Stretch && row) {
                block.InRoom = true;
            } else {
                const TRpFit fit =
                    RpFitText(block.Text, block.Set, box.Width, c.Stretch ? kRpUnlimited : box.Height,
                              {true, floor, true, false});
                block.Lines = fit.Lines;
                block.Scale = fit.Scale;
            }
        }
        const double extent = block.Extent(block.Lines.size());
        if (c.Stretch && extent > box.Height + kRpLayoutEps)
            Grow(block.Item, box.Bottom(), extent - box.Height);
    }
    // Then, with the row as tall as its memos make it, the texts too wide for their boxes: those
    // that may grow first, so that the others have the room the row then has.
    for (const bool growing : {true, false})
        for (TTextBlock& block : FBlocks) {
            const TRpTextControl& c = *block.Control;
            if (c.Stretch != growing || block.Empty) continue;
            if (c.WordWrap) {
                if (block.InRoom) FitIntoRoom(block, row);
                continue;
            }
            if ((row || c.FromData) && (TooWide(block) || (c.FromData && OverPrints(block)))) {
                FitIntoRoom(block, row);
                continue;
            }
            // Lines of a box that does not grow, too many for its height: smaller, to the floor.
            const TBox box = BoxOf(block);
            const double floor = RpShrinkFloor(c.Font.Size);
            if (!c.Stretch && block.Lines.size() > 1 &&
                block.Extent(block.Lines.size()) > box.Height + kRpLayoutEps && floor < 1) {
                const TRpFit fit = RpFitText(block.Text, block.Set, box.Width, box.Height, {false, floor, false, true});
                block.Scale = fit.Scale;
            }
        }
    // A stretching text of more lines than its box holds grows its box down to them.
    for (TTextBlock& block : FBlocks) {
        const TBox& box = BoxOf(block);
        const double extent = block.Extent(block.Lines.size());
        if (block.Control->Stretch && extent > box.Height + kRpLayoutEps)
            Grow(block.Item, box.Bottom(), extent - box.Height);
    }
    // Lines still too wide for their box (a caption, a value in a room of one line, a number) are
    // drawn smaller, all of a text's lines at the size its widest line needs.
    for (TTextBlock& block : FBlocks) {
        const double width = BoxOf(block).Width;
        // The floor is the text's own, whatever share of it its lines were already made smaller
        // by; a number has none.
        const double floor = std::min(1.0, RpShrinkFloor(block.Control->Font.Size) / block.Scale);
        for (const TRpMeasuredText::TLine& line : block.Lines) {
            const double lineWidth = block.Text.Width(line) * block.Scale;
            if (lineWidth <= width + kRpLayoutEps) continue;
            const double needed = width / lineWidth;
            block.Shrink =
                std::min(block.Shrink, block.Text.IsNumber(line) ? needed : std::max(floor, needed));
        }
    }
}

double TRpBandLayout::BoxScale(const TTextBlock& block) const {
    const TRpTextControl& c = *block.Control;
    const double height = BoxOf(block).Height;
    if (c.Stretch || block.Lines.size() != 1 || height + kRpLayoutEps >= block.Set.Height) return 1;
    return std::max(RpShrinkFloor(c.Font.Size), height / block.Set.Height);
}

std::vector<std::size_t> TRpBandLayout::StackedOn(std::vector<bool> grows) const {
    const auto centred = [this](const TItem& item) {
        return item.Block >= 0 &&
               FBlocks[static_cast<std::size_t>(item.Block)].Control->VertAlignment == TRpVertAlignment::Center;
    };
    for (std::size_t i = 0; i < FItems.size(); ++i)
        grows[i] = grows[i] && centred(FItems[i]);
    // Two texts share a cell where no rule runs between them.
    const auto ruled = [this](double y, double left, double right) {
        bool found = false;
        for (const TItem& item : FItems)
            if (const auto* shape = dynamic_cast<const TRpShape*>(item.Control))
                ForEachHorzRule(*shape, item.Box.Left, item.Box.Top, item.Box.Width, item.Box.Height,
                                [&](double at, double x1, double x2) {
                                    found = found || (std::abs(at - y) <= kRpTouchPt &&
                                                      RpOverlap(x1, x2, left, right));
                                });
        return found;
    };
    std::vector<std::size_t> stacked;
    for (bool more = true; more;) {
        more = false;
        for (std::size_t i = 0; i < FItems.size(); ++i) {
            const TBox& box = FItems[i].Box;
            if (grows[i] || !centred(FItems[i])) continue;
            for (std::size_t j = 0; j < FItems.size(); ++j) {
                const TBox& below = FItems[j].Box;
                if (!grows[j] || std::abs(box.Bottom() - below.Top) > kRpTouchPt ||
                    !RpOverlap(box.Left, box.Right(), below.Left, below.Right()) ||
                    ruled(box.Bottom(), std::max(box.Left, below.Left), std::min(box.Right(), below.Right())))
                    continue;
                grows[i] = more = true;
                stacked.push_back(i);
                break;
            }
        }
    }
    return stacked;
}

bool TRpBandLayout::TooWide(const TTextBlock& block) const {
    const double width = BoxOf(block).Width;
    const double scale = block.Scale * BoxScale(block);
    for (const TRpMeasuredText::TLine& line : block.Lines)
        if (!block.Text.IsNumber(line) && block.Text.Width(line) * scale > width + kRpLayoutEps) return true;
    return false;
}

bool TRpBandLayout::OverPrints(const TTextBlock& block) const {
    const TRoom room = RoomOf(block);
    return block.Text.WidestOf(block.Lines) * block.Scale > room.Right - room.Left + kRpLayoutEps;
}

TRpBandLayout::TBox TRpBandLayout::InkOf(const TTextBlock& block) const {
    const TBox& box = BoxOf(block);
    const TRpTextControl& c = *block.Control;
    const double width = std::min(box.Width, block.Text.WidestOf(block.Lines) * block.Scale);
    const double height = block.Extent(block.Lines.size());
    TBox ink{box.Left, box.Top, width, height};
    if (c.Alignment == TRpAlignment::Center) ink.Left += (box.Width - width) / 2;
    if (c.Alignment == TRpAlignment::Right) ink.Left += box.Width - width;
    if (height < box.Height) {
        if (c.VertAlignment == TRpVertAlignment::Center) ink.Top += (box.Height - height) / 2;
        if (c.VertAlignment == TRpVertAlignment::Bottom) ink.Top += box.Height - height;
    }
    return ink;
}

TRpBandLayout::TRoom TRpBandLayout::RoomOf(const TTextBlock& block) const {
    const TBox& box = BoxOf(block);
    const TRpTextControl& c = *block.Control;
    // Across: the box, less what the band's other texts print beside it.
    std::vector<std::pair<double, double>> free{{box.Left, box.Right()}};
    const double gap = kRpRuleClearance;
    // (What a text prints stays within its box across, so a box beside this one is passed by.)
    for (const TTextBlock& other : FBlocks) {
        if (&other == &block || other.Empty) continue;
        if (!RpOverlap(BoxOf(other).Left, BoxOf(other).Right(), box.Left, box.Right())) continue;
        const TBox ink = InkOf(other);
        if (!RpOverlap(ink.Top, ink.Bottom(), box.Top, box.Bottom())) continue;
        std::vector<std::pair<double, double>> next;
        for (const auto& [a, b] : free) {
            if (!RpOverlap(a, b, ink.Left, ink.Right())) {
                next.emplace_back(a, b);
                continue;
            }
            if (ink.Left - gap > a) next.emplace_back(a, ink.Left - gap);
            if (ink.Right() + gap < b) next.emplace_back(ink.Right() + gap, b);
        }
        free = std::move(next);
    }
    const double anchor = c.Alignment == TRpAlignment::Left    ? box.Left
                          : c.Alignment == TRpAlignment::Right ? box.Right()
                                                               : box.Left + box.Width / 2;
    TRoom room{box.Left, box.Left, box.Top, box.Bottom()};
    for (const auto& [a, b] : free)
        if ((anchor >= a - kRpLayoutEps && anchor <= b + kRpLayoutEps) || b - a > room.Right - room.Left)
            room.Left = a, room.Right = b;
    // Down: to the first rule or printed text below, clear of it, within the row. Up likewise,
    // for a text not set at the top of its box.
    // What lies above the middle of the text's first line (or of its box, when it is centred)
    // bounds it from above, what lies below from below; the row's edges too, clear of the rules
    // of its frame there, elsewhere within the space the box keeps from them.
    const double half = std::min(box.Height, block.Set.Height) / 2;
    const double middle = c.VertAlignment == TRpVertAlignment::Top      ? box.Top + half
                          : c.VertAlignment == TRpVertAlignment::Bottom ? box.Bottom() - half
                                                                        : box.Top + box.Height / 2;
    const bool upward = c.VertAlignment != TRpVertAlignment::Top;
    // The rules of a row's frame: its bottom, and its top where the row above drew its bottom.
    const bool row = FBand.BandType == TRpBandType::Detail || FBand.BandType == TRpBandType::SubDetail;
    const bool ruledTop = FBand.Frame.DrawTop || (row && FBand.Frame.DrawBottom);
    room.Top = upward ? (ruledTop ? gap : std::min(box.Top, gap)) : box.Top;
    room.Bottom = FBand.Frame.DrawBottom
                      ? FFullHeight - gap
                      : std::max(box.Bottom(), FFullHeight - std::min(block.BottomGap, gap));
    const auto bound = [&](double top, double bottom, double clearance) {
        if (bottom <= middle + kRpLayoutEps) {
            if (upward) room.Top = std::max(room.Top, bottom + clearance);
        } else if (top >= middle - kRpLayoutEps) {
            room.Bottom = std::min(room.Bottom, top - clearance);
        }
    };
    for (const TItem& item : FItems) {
        if (item.Block >= 0) {
            const TTextBlock& other = FBlocks[static_cast<std::size_t>(item.Block)];
            if (&other == &block || other.Empty ||
                !RpOverlap(item.Box.Left, item.Box.Right(), room.Left, room.Right))
                continue;
            const TBox ink = InkOf(other);
            if (RpOverlap(ink.Left, ink.Right(), room.Left, room.Right))
                bound(ink.Top, ink.Bottom(), gap / 2);
        } else if (const auto* shape = dynamic_cast<const TRpShape*>(item.Control)) {
            ForEachHorzRule(*shape, item.Box.Left, item.Box.Top, item.Box.Width, item.Box.Height,
                            [&](double y, double x1, double x2) {
                                if (!RpOverlap(x1, x2, room.Left, room.Right)) return;
                                // A division below the text with nothing under it in its column.
                                if (shape->GivesWay && y > middle + kRpLayoutEps &&
                                    !PrintsBelow(block, y, room.Left, room.Right))
                                    return;
                                bound(y, y, gap);
                            });
        }
    }
    return room;
}

bool TRpBandLayout::PrintsBelow(const TTextBlock& block, double y, double left, double right) const {
    for (const TTextBlock& other : FBlocks) {
        if (&other == &block || other.Empty) continue;
        const TBox ink = InkOf(other);
        if (ink.Top >= y - kRpLayoutEps && RpOverlap(ink.Left, ink.Right(), left, right)) return true;
    }
    return false;
}

std::vector<std::pair<double, double>> TRpBandLayout::GapsIn(const TItem& rule) const {
    const double y = rule.Box.Top + rule.Box.Height / 2;
    std::vector<std::pair<double, double>> gaps;
    for (const TTextBlock& b : FBlocks) {
        const TBox& box = BoxOf(b);
        if (b.Empty || box.Top > y - kRpLayoutEps || box.Bottom() < y + kRpLayoutEps ||
            !RpOverlap(box.Left, box.Right(), rule.Box.Left, rule.Box.Right()))
            continue;
        // Out to the vertical rules on either side of the text.
        double left = box.Left, right = box.Right();
        double nearLeft = -kRpUnlimited, nearRight = kRpUnlimited;
        for (const TItem& item : FItems) {
            const auto* shape = dynamic_cast<const TRpShape*>(item.Control);
            if (!shape || shape->Shape != TRpShapeKind::VertLine || item.Box.Top > y) continue;
            const double x = item.Box.Left + item.Box.Width / 2;
            if (x <= box.Left + kRpLayoutEps) nearLeft = std::max(nearLeft, x);
            if (x >= box.Right() - kRpLayoutEps) nearRight = std::min(nearRight, x);
        }
        if (std::isfinite(nearLeft)) left = nearLeft;
        if (std::isfinite(nearRight)) right = nearRight;
        gaps.emplace_back(left, right);
    }
    std::sort(gaps.begin(), gaps.end());
    return gaps;
}

double TRpBandLayout::GrownIn(const TRoom& room) const {
    // A room down to the row's bottom (clear of its rule) holds what the row grew there so far;
    // one that ends at a rule or text above it, none: that rule or cell grows with the row.
    return room.Bottom >= FFullHeight - kRpRuleClearance - kRpLayoutEps ? FFullHeight - FDesignHeight : 0;
}

void TRpBandLayout::FitIntoRoom(TTextBlock& block, bool row) {
    const TRpTextControl& c = *block.Control;
    TItem& item = FItems[block.Item];
    TBox& box = item.Box;
    TRoom room = RoomOf(block);
    const double floor = RpShrinkFloor(c.Font.Size);
    if (c.WordWrap) {
        // A memo that may not grow, too tall for its box: its lines at one size in the room its
        // row has, its own where they fit, else smaller to its floor, and there cut (recorded).
        const TRpFit fit = RpFitText(block.Text, block.Set, room.Right - room.Left, room.Bottom - room.Top,
                                     {true, floor, true, false});
        block.Lines = fit.Lines;
        block.Scale = fit.Scale;
        box = {room.Left, room.Top, room.Right - room.Left, room.Bottom - room.Top};
        item.Grown = GrownIn(room);
        return;
    }
    // No larger in its room than its box draws it.
    const double most = BoxScale(block);
    if (!row) {
        // A value outside a row: the lines its field has (clear of the rules around it), or two
        // where the field has one.
        if (block.Set.LinesIn(box.Height / floor) >= 2)
            room.Top = std::max(room.Top, box.Top), room.Bottom = std::min(room.Bottom, box.Bottom());
        else
            room.Bottom = std::min(room.Bottom, room.Top + std::max(box.Height, block.Set.Extent(2)));
    }
    const double width = room.Right - room.Left, height = room.Bottom - room.Top;
    const bool wrap = block.Set.LinesIn(height / floor) >= 2;
    TRpFit fit;
    if (wrap) {
        fit = RpFitText(block.Text, block.Set, width / most, height / most, {true, floor / most, false, false});
        fit.Scale *= most;
    }
    if (!wrap || (!fit.Fits && !c.Stretch)) {
        // A room of one line, or no room for the text's lines even at its floor: each line is
        // drawn as much smaller as it must be, to its floor, and what is still too wide is cut at
        // the room's edge (and recorded).
        box.Left = room.Left, box.Width = width;
        if (!c.Stretch || (!wrap && block.Text.WidestOf(block.Lines) * floor <= width + kRpLayoutEps)) return;
        // One that may grow takes the lines it needs at its floor.
        if (!wrap) {
            fit.Lines = block.Text.Wrap(width / floor, TRpBreaking::Clusters);
            fit.Scale = floor;
        }
    }
    block.Lines = std::move(fit.Lines);
    block.Scale = fit.Scale;
    box = {room.Left, room.Top, width, height};
    item.Grown = GrownIn(room);
    block.BottomGap = std::max(0.0, FFullHeight - room.Bottom);
    const double needed = block.Extent(block.Lines.size());
    if (needed > height + kRpLayoutEps) Grow(block.Item, room.Bottom, needed - height);
}

void TRpBandLayout::Grow(std::size_t grower, double at, double grow) {
    TItem& growing = FItems[grower];
    // Texts below the place: the row grows inside, and they move down with what is below.
    bool inside = false;
    for (std::size_t i = 0; i < FItems.size() && !inside; ++i)
        inside = i != grower && FItems[i].Block >= 0 && FItems[i].Box.Top >= at - kRpLayoutEps;
    if (!inside) {
        // At the row's bottom: the grower's box takes its lines, and the row grows below them.
        const double gap = FBlocks[static_cast<std::size_t>(growing.Block)].BottomGap;
        FGrowsFrom = std::min(FGrowsFrom, at);
        growing.Box.Height += grow;
        FFullHeight = std::max(FFullHeight, growing.Box.Bottom() + gap);
        return;
    }
    if (FGrowsFrom >= at - kRpLayoutEps) FGrowsFrom += grow; // a place below this one moves down with it
    std::vector<bool> grew(FItems.size(), false);
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        TItem& item = FItems[i];
        TBox& box = item.Box;
        const auto* shape = dynamic_cast<const TRpShape*>(item.Control);
        // A horizontal line stands where it is drawn, in the middle of its box.
        const double top = shape && shape->Shape == TRpShapeKind::HorzLine ? box.Top + box.Height / 2 : box.Top;
        const double bottom = shape && shape->Shape == TRpShapeKind::HorzLine ? top : box.Bottom();
        if (top >= at - kRpLayoutEps) {
            box.Top += grow;
        } else if (bottom >= at - kRpLayoutEps) {
            box.Height += grow;
            grew[i] = true;
        } else if (item.Block >= 0) {
            FBlocks[static_cast<std::size_t>(item.Block)].BottomGap += grow;
        }
    }
    for (const std::size_t i : StackedOn(grew)) {
        FItems[i].Box.Top += grow / 2;
        FBlocks[static_cast<std::size_t>(FItems[i].Block)].BottomGap -= grow / 2;
    }
    FDesignHeight += grow;
    FFullHeight += grow;
}

void TRpBandLayout::DrawLine(TRpPage& page, TRpDocument& doc, const TTextBlock& b, std::size_t lineIndex,
                             const TRpRect& box, double lineTop, bool oneLineBox, int number) const {
    const TRpTextControl& c = *b.Control;
    const TRpMeasuredText::TLine& line = b.Lines[lineIndex];
    const double designSize = c.Font.Size * b.Scale;
    const double ascent = b.Set.Ascent * b.Scale, lineHeight = b.Set.Height * b.Scale;
    double width = b.Text.Width(line) * b.Scale;
    if (b.Shrink == 1 && width <= box.W + kRpLayoutEps &&
        lineTop + lineHeight <= box.Bottom() + kRpLayoutEps) {
        // Fits as laid out: the common case.
        DrawRuns(page, doc, b, line, box, lineTop, lineTop + ascent, designSize, width, std::nullopt,
                 b.Text.Runs(line, b.Scale), number);
        return;
    }
    const std::string text = b.Text.Text(line);
    // The floor is the text's own (RpShrinkFloor), whatever share of it the box's lines were
    // already made smaller by; a number has none.
    const double floor = b.Text.IsNumber(line) ? 0.01 : std::min(1.0, RpShrinkFloor(c.Font.Size) / b.Scale);
    // Too wide: all the text's lines smaller, as its widest needs; advances scale with the size.
    double scale = b.Shrink;
    // A one-line box lower than the line: smaller to the same floor, so no text is cut in its height.
    if (oneLineBox && lineHeight * scale > box.H + kRpLayoutEps)
        scale = std::max(floor, std::min(scale, box.H / lineHeight));
    const double size = designSize * scale;
    const double scaledHeight = lineHeight * scale;
    width *= scale;
    TRpMeasuredText::TLine shown = line;
    std::string shownText = text;
    if (width > box.W + kRpLayoutEps) {
        // Still too wide: cut between two glyphs at the box's edge.
        shown = b.Text.FittingStart(line, b.Scale * scale, box.W);
        shownText = b.Text.Text(shown);
        if (FCheck)
            FCheck->TextCut(LabelOf(c), "\"" + text + "\" cut after \"" + shownText + "\": \"" +
                                            text.substr(shownText.size()) + "\" lost (" + FCheck->Size(width) +
                                            " wide in a box " + FCheck->Size(box.W) + " wide)");
        width = b.Text.Width(shown) * b.Scale * scale;
    }
    // A text made smaller for its width keeps its baseline; one made smaller for its height
    // fills the box's height.
    double top = lineTop;
    double baseline = lineTop + ascent;
    if (oneLineBox && lineHeight > box.H + kRpLayoutEps) {
        top = box.Y;
        if (c.VertAlignment == TRpVertAlignment::Center) top += (box.H - scaledHeight) / 2;
        if (c.VertAlignment == TRpVertAlignment::Bottom) top += box.H - scaledHeight;
        baseline = top + ascent * scale;
    } else if (scale < 1) {
        top = baseline - ascent * scale;
    }
    const double bottom = top + scaledHeight;
    if (FCheck && bottom > box.Bottom() + kRpLayoutEps)
        FCheck->TextCut(LabelOf(c), "\"" + text + "\"" +
                                        (b.Lines.size() > 1 ? " (line " + std::to_string(lineIndex + 1) + " of " +
                                                                  std::to_string(b.Lines.size()) + ")"
                                                            : std::string()) +
                                        " cut in its height: " + FCheck->Size(std::max(0.0, box.Bottom() - top)) +
                                        " of " + FCheck->Size(scaledHeight) + " shown");
    if (shownText.empty()) return;
    std::optional<TRpRect> clip;
    if (bottom > box.Bottom() + kRpLayoutEps || top < box.Y - kRpLayoutEps) clip = box;
    DrawRuns(page, doc, b, shown, box, top, baseline, size, width, clip, b.Text.Runs(shown, b.Scale * scale), number);
}

void TRpBandLayout::DrawRuns(TRpPage& page, TRpDocument& doc, const TTextBlock& b,
                             const TRpMeasuredText::TLine& line, const TRpRect& box, double top, double baseline,
                             double size, double width, const std::optional<TRpRect>& clip,
                             const std::vector<TRpMeasuredRun>& runs, int number) const {
    const TRpTextControl& c = *b.Control;
    double lx = box.X;
    if (c.Alignment == TRpAlignment::Center) lx += (box.W - width) / 2;
    if (c.Alignment == TRpAlignment::Right) lx += box.W - width;
    TRpRect ink{lx, top, width, b.Set.Height * size / c.Font.Size};
    if (clip) {
        const double x1 = std::max(ink.X, clip->X), x2 = std::min(ink.Right(), clip->Right());
        const double y1 = std::max(ink.Y, clip->Y), y2 = std::min(ink.Bottom(), clip->Bottom());
        ink = {x1, y1, std::max(0.0, x2 - x1), std::max(0.0, y2 - y1)};
    }
    if (FCheck) {
        const std::string text = b.Text.Text(line);
        FCheck->TextDrawn(LabelOf(c), text, ink, baseline, size, number);
        if (size < kRpLegiblePt - kRpLayoutEps) FCheck->TextSmall(LabelOf(c), text, size);
    }
    // The underline and strike-out run once along the line, drawn with its first run (the runs are
    // drawn plain), in the text's own face: the face its Korean prints in (a form font without
    // Hangul hands it to the Hangul face, whose underline stands below the syllables where the
    // Latin face's would cross them), else its form font's.
    int decoration = -1;
    if (c.Font.Underline || c.Font.StrikeOut) {
        const TRpFontFace mapped = RpMappedFace(c.Font);
        const TRpFontFace* own = &mapped;
        for (const auto& r : runs)
            if (r.Face && !(*r.Face == mapped)) own = r.Face;
        decoration = doc.FontIndex({*own, size, c.Font.Underline, c.Font.StrikeOut, c.Font.Color});
    }
    const double lineEnd = lx + width;
    for (const auto& r : runs) {
        if (r.Face) {
            const TRpDocFont font{*r.Face, size, false, false, c.Font.Color};
            TRpTextOp op{lx, baseline, r.Advance, doc.FontIndex(font), std::string(r.Text), clip, {}, {}};
            if (decoration >= 0) {
                op.Decoration = TRpTextDecoration{decoration, static_cast<float>(lineEnd - lx)};
                decoration = -1;
            }
            // Its characters' advances at the size drawn.
            const double scale = size / c.Font.Size;
            op.Advances.reserve(r.CharRights.size());
            double left = r.Left;
            for (const double right : r.CharRights) {
                op.Advances.push_back(static_cast<float>((right - left) * scale));
                left = right;
            }
            page.Ops.emplace_back(std::in_place_type<TRpTextOp>, std::move(op));
        }
        lx += r.Advance;
    }
}

void TRpBandLayout::DrawText(TRpPage& page, TRpDocument& doc, const TTextBlock& b, double x, double y,
                             double boxTop, double boxHeight, std::size_t from, std::size_t count,
                             bool stretchBox) const {
    const TRpTextControl& c = *b.Control;
    const TBox& design = BoxOf(b);
    const TRpRect box{x + design.Left, y + boxTop, design.Width, boxHeight};
    if (!c.Transparent) page.Ops.push_back(TRpRectOp{box, std::nullopt, c.Color});
    const double content = b.Extent(count);
    double offset = 0;
    // A stretching box taller than its text (the band grew for another) keeps the alignment too.
    if (content < boxHeight) {
        if (c.VertAlignment == TRpVertAlignment::Center) offset = (boxHeight - content) / 2;
        if (c.VertAlignment == TRpVertAlignment::Bottom) offset = boxHeight - content;
    }
    const bool oneLineBox = !stretchBox && count == 1;
    const int number = FCheck ? FCheck->NextText() : 0;
    for (std::size_t k = 0; k < count; ++k) {
        const double lineTop = box.Y + offset + static_cast<double>(k) * b.Pitch();
        if (lineTop >= box.Bottom() - kRpLayoutEps) {
            if (FCheck)
                FCheck->TextCut(LabelOf(c), std::to_string(count - k) + " of " + std::to_string(count) +
                                                " lines not shown in a box " + FCheck->Size(box.H) +
                                                " high, from \"" + b.Text.Text(b.Lines[from + k]) + "\"");
            break;
        }
        if (FCheck && FCheck->KeepsPages() && from + k > 0) {
            // A line broken where a typesetter would not, in the room a line had.
            const TRpMeasuredText::TLine &line = b.Lines[from + k - 1], &next = b.Lines[from + k];
            const TRpBreakFault fault = b.Text.FaultBetween(line, next, design.Width / (b.Scale * b.Shrink));
            if (fault != TRpBreakFault::None)
                FCheck->BadBreak(LabelOf(c), b.Text.Text(line), b.Text.Text(next),
                                 fault == TRpBreakFault::GroupSplit);
        }
        if (b.Text.IsBlank(b.Lines[from + k])) continue;
        DrawLine(page, doc, b, from + k, box, lineTop, oneLineBox, number);
    }
}

void TRpBandLayout::DrawControls(TRpPage& page, TRpDocument& doc, double x, double y, double height,
                                 bool first, const std::vector<std::size_t>& counts) const {
    // Where the row's cells grow together, what reaches down to where the row grew at its
    // bottom stretches with it, and what is stacked on a value that does moves down with the
    // middle of their cell.
    const double grown = height - FDesignHeight;
    const bool cellsGrow = first && FBand.CellsGrow && grown > kRpLayoutEps;
    // A text reaches it also where it ends clear of the rule there (fitted into its cell's room).
    const auto reachesBottom = [&](const TBox& box, bool text = false) {
        return cellsGrow && box.Bottom() >= std::min(FDesignHeight, FGrowsFrom) -
                                                (text ? kRpRuleClearance : 0) - kRpLayoutEps;
    };
    std::vector<bool> lowered(FItems.size(), false);
    if (cellsGrow) {
        std::vector<bool> grows(FItems.size(), false);
        for (std::size_t i = 0; i < FItems.size(); ++i)
            grows[i] = FItems[i].Block >= 0 && reachesBottom(FItems[i].Box, true);
        for (const std::size_t i : StackedOn(grows))
            lowered[i] = true;
    }
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        const TItem& item = FItems[i];
        const TBox& box = item.Box;
        // A control that starts at or below the band's bottom does not print (a band made
        // shorter at run time leaves its lower controls out).
        const bool below = first && box.Top >= height - kRpLayoutEps;
        if (item.Block >= 0) {
            const TTextBlock& b = FBlocks[static_cast<std::size_t>(item.Block)];
            const std::size_t count = counts[static_cast<std::size_t>(item.Block)];
            if (below) continue;
            if (!b.Control->Stretch) {
                const double boxHeight = box.Height + (reachesBottom(box, true) ? grown - item.Grown : 0);
                const double top = box.Top + (lowered[i] ? grown / 2 : 0);
                if (first) DrawText(page, doc, b, x, y, top, boxHeight, 0, b.Lines.size(), false);
                continue;
            }
            if (count == 0 && !first) continue;
            const double extent = b.Extent(count);
            double boxHeight =
                first ? std::min(std::max(box.Height, extent), std::max(height - box.Top, extent)) : extent;
            if (reachesBottom(box, true)) boxHeight = std::max(extent, height - b.BottomGap - box.Top);
            DrawText(page, doc, b, x, y, box.Top, boxHeight, b.Next, count, true);
            continue;
        }
        if (below) continue;
        TRpRect r{x + box.Left, y + box.Top, box.Width, box.Height};
        if (const auto* shape = dynamic_cast<const TRpShape*>(item.Control)) {
            if (shape->StretchWithBand) {
                if (first)
                    r.H = std::max(0.0, r.H + grown);
                else
                    r.Y = y, r.H = height;
            } else if (!first) {
                continue;
            } else if (reachesBottom(box)) {
                r.H += grown;
            } else if (r.Bottom() > y + height + kRpLayoutEps) {
                // A band made shorter at run time (a head band designed taller than it prints on
                // later pages) must not draw its rules into the band below: they end at its
                // printed bottom, and a horizontal rule below that bottom is left out.
                if (shape->Shape == TRpShapeKind::HorzLine) {
                    if (r.Y + r.H / 2 > y + height + kRpLayoutEps) continue;
                    const double mid = r.Y + r.H / 2;
                    r.Y = mid, r.H = 0;
                } else {
                    r.H = y + height - r.Y;
                }
            }
            if (shape->GivesWay && shape->Shape == TRpShapeKind::HorzLine) {
                // Left out where a text took the room across it.
                const double mid = r.Y + r.H / 2;
                double from = r.X;
                for (const auto& [a, b] : GapsIn(item)) {
                    if (x + a > from) AddRule(page, LabelOf(*shape), from, mid, x + a, mid, shape->Pen);
                    from = std::max(from, x + b);
                }
                if (r.Right() > from) AddRule(page, LabelOf(*shape), from, mid, r.Right(), mid, shape->Pen);
                continue;
            }
            DrawShape(page, *shape, r);
        } else if (const auto* image = dynamic_cast<const TRpImage*>(item.Control)) {
            if (first) DrawImage(page, *image, r);
        }
    }
}

double TRpBandLayout::EmitFragment(TRpPage& page, TRpDocument& doc, double x, double y, double available,
                                   bool force, double pageRoom) {
    std::vector<std::size_t> counts(FBlocks.size(), 0);
    double height = 0;
    bool finished = true;
    if (FFirst && FFullHeight <= available + kRpLayoutEps) {
        for (std::size_t i = 0; i < FBlocks.size(); ++i)
            counts[i] = FBlocks[i].Lines.size();
        height = FFullHeight;
    } else if (FFirst && !force &&
               (FDesignHeight > available + kRpLayoutEps || FFullHeight <= pageRoom + kRpLayoutEps)) {
        // A row keeps to its page: one that would fit a page starts on the next, and so does one
        // whose fixed controls do not fit here, rather than split with its fixed texts crossing
        // the page's end.
        return -1;
    } else {
        bool splittable = false;
        std::size_t progress = 0;
        double needed = FFirst ? FDesignHeight : 0;
        for (std::size_t i = 0; i < FBlocks.size(); ++i) {
            const TTextBlock& b = FBlocks[i];
            const TBox& box = BoxOf(b);
            if (!b.Control->Stretch) {
                if (FFirst) counts[i] = b.Lines.size();
                continue;
            }
            const std::size_t remaining = b.Lines.size() - b.Next;
            if (remaining == 0) continue;
            splittable = true;
            const std::size_t room = b.Set.LinesIn((available - box.Top) / b.Scale);
            std::size_t fit = std::min(remaining, room);
            if (fit == 0 && force) fit = 1;
            counts[i] = fit;
            progress += fit;
            if (fit < remaining)
                finished = false;
            else
                needed = std::max(needed, box.Top + b.Extent(remaining) + b.BottomGap);
        }
        const bool wholeOnly = !splittable || (FFirst && finished);
        if (wholeOnly || progress == 0) {
            if (!force) return -1;
            // Nothing can be split off: the band goes down whole, past the page's end if it must.
            for (std::size_t i = 0; i < FBlocks.size(); ++i)
                counts[i] = FBlocks[i].Lines.size() - FBlocks[i].Next;
            finished = true;
            height = FFirst ? FFullHeight : needed;
        } else {
            height = finished ? std::min(needed, available) : available;
            if (force && finished) height = needed;
        }
    }
    const TRpRect area{x, y, FWidth, height};
    if (!FBand.Transparent) page.Ops.push_back(TRpRectOp{area, std::nullopt, FBand.Color});
    DrawControls(page, doc, x, y, height, FFirst, counts);
    const TRpFrame& f = FBand.Frame;
    const std::string frame = FBand.Name + " frame";
    const double frameRight = f.Width > 0 ? area.X + FBand.Report().Units.ToPoints(f.Width) : area.Right();
    if (f.DrawTop) AddRule(page, frame, area.X, area.Y, frameRight, area.Y, f.Pen);
    if (f.DrawBottom) AddRule(page, frame, area.X, area.Bottom(), frameRight, area.Bottom(), f.Pen);
    if (f.DrawLeft) AddRule(page, frame, area.X, area.Y, area.X, area.Bottom(), f.Pen);
    if (f.DrawRight) AddRule(page, frame, frameRight, area.Y, frameRight, area.Bottom(), f.Pen);
    if (FFirst && !finished && FCheck)
        FCheck->TextCut(FBand.Name, "split over a page break: " + FCheck->Size(FFullHeight) + " high where a page holds " +
                                        FCheck->Size(std::isfinite(pageRoom) ? pageRoom : available));
    for (std::size_t i = 0; i < FBlocks.size(); ++i)
        FBlocks[i].Next += counts[i];
    FFirst = false;
    FFinished = finished;
    return height;
}
