#include "platform/report/RpBandLayout.h"

#include "platform/Utf8.h"
#include "platform/report/RpReport.h"
#include "platform/report/RpTextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kEps = 1e-6;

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

// The horizontal rules of a band (points, band-relative): a text box one runs across is taller
// than the line between its rules, its lower part another line's.
struct THorzRule {
    double Y, X1, X2;
};

std::vector<THorzRule> HorzRules(const TRpBand& band) {
    std::vector<THorzRule> rules;
    const TRpUnits units = band.Report().Units;
    for (const TRpControl* control : band.Controls()) {
        const auto* shape = dynamic_cast<const TRpShape*>(control);
        if (!shape || !shape->Shown() || shape->Shape == TRpShapeKind::VertLine ||
            shape->Shape == TRpShapeKind::LeftAndRight)
            continue;
        const double x = units.ToPoints(shape->Left), w = units.ToPoints(shape->Width);
        const double y = units.ToPoints(shape->Top), h = units.ToPoints(shape->Height);
        if (shape->Shape == TRpShapeKind::HorzLine) {
            rules.push_back({y + h / 2, x, x + w});
        } else {
            rules.push_back({y, x, x + w});
            rules.push_back({y + h, x, x + w});
        }
    }
    return rules;
}

bool RuleAcross(const std::vector<THorzRule>& rules, double left, double top, double width, double height) {
    for (const THorzRule& r : rules)
        if (std::min(r.X2, left + width) - std::max(r.X1, left) > kRpTouchPt && r.Y > top + kRpTouchPt &&
            r.Y < top + height - kRpTouchPt)
            return true;
    return false;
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

TRpBandLayout::TRpBandLayout(const TRpBand& band, const TRpTextMeasurer& measurer, int pageNumber,
                             double widthPt, TRpLayoutCheck* check)
    : FBand(band), FMeasurer(measurer), FCheck(check), FWidth(widthPt) {
    const TRpUnits units = band.Report().Units;
    FDesignHeight = units.ToPoints(band.Height);
    FFullHeight = FDesignHeight;
    std::optional<std::vector<THorzRule>> rules; // taken when a text needs them
    // Texts that may grow and are fitted once the others have made the row as tall as they need.
    std::vector<std::pair<std::size_t, std::vector<std::string>>> growing;
    for (const TRpControl* control : band.Controls()) {
        const auto* text = dynamic_cast<const TRpTextControl*>(control);
        if (!text || !text->Shown()) continue;
        TTextBlock block{text,
                         {},
                         units.ToPoints(text->Left),
                         units.ToPoints(text->Top),
                         units.ToPoints(text->Width),
                         units.ToPoints(text->Height),
                         0,
                         0,
                         0};
        const TRpLineMetrics metrics = RpLineMetrics(measurer, text->Font);
        block.Ascent = metrics.Ascent;
        block.LineHeight = metrics.Height();
        block.BottomGap = std::max(0.0, FDesignHeight - block.Top - block.Height);
        std::vector<std::string> source = text->SourceLines(pageNumber);
        const TRpWrap designed = text->WordWrap ? TRpWrap::Anywhere : TRpWrap::None;
        block.Lines = BreakLines(block, source, text->Font, designed);
        const double shrinkFloor = RpShrinkFloor(text->Font.Size);
        // A row's text wider than its box, where the box has room for more lines at least at the
        // text's floor (a name in a row of two lines) or may grow, and no rule runs across it,
        // wraps onto them at its blanks before it shrinks; a word still too wide at the floor
        // breaks between two characters. A box that may grow has the room of the row as the
        // other texts make it, and grows past that only at its floor. Numbers stay on their
        // line. The runs measured here are kept for drawing a line that fits.
        bool fitted = false;
        if (!text->WordWrap && (band.BandType == TRpBandType::Detail || band.BandType == TRpBandType::SubDetail) &&
            (text->Stretch || block.Height + kEps >= 2 * block.LineHeight * shrinkFloor)) {
            bool tooWide = false;
            for (const std::string& line : block.Lines) {
                if (RpIsNumberText(line)) continue;
                double width = 0;
                std::vector<TMeasuredRun> runs = MeasureRuns(text->Font, line, text->Font.Size, width);
                tooWide = tooWide || width > block.Width + kEps;
                if (block.Lines.size() == 1) block.Runs = std::move(runs), block.RunsWidth = width;
            }
            if (tooWide) {
                if (!rules) rules = HorzRules(band);
                if (!RuleAcross(*rules, block.Left, block.Top, block.Width, block.Height)) {
                    block.Runs.clear();
                    if (text->Stretch) {
                        growing.emplace_back(FBlocks.size(), std::move(source));
                        FBlocks.push_back(std::move(block));
                        continue;
                    }
                    fitted = FitWhole(block, source, block.Height);
                }
            }
        }
        // A box that does not grow takes its lines smaller, if that makes them fit its height.
        // When none does, they are drawn at the floor, which shows the most of them.
        if (!fitted && !text->Stretch && block.Lines.size() > 1 &&
            block.Lines.size() * block.LineHeight > block.Height + kEps && shrinkFloor < 1)
            FitSmaller(block, source, designed, false, block.Height);
        TakeScale(block);
        FBlocks.push_back(std::move(block));
    }
    for (const auto& [index, source] : growing) {
        TTextBlock& block = FBlocks[index];
        FitWhole(block, source, std::max(block.Height, FFullHeight - block.Top - block.BottomGap));
        TakeScale(block);
    }
}

std::vector<std::string> TRpBandLayout::BreakLines(const TTextBlock& block, const std::vector<std::string>& source,
                                                   const TRpFont& font, TRpWrap wrap) const {
    std::vector<std::string> lines;
    for (const std::string& text : source) {
        std::vector<std::string> broken = RpBreakText(FMeasurer, font, text, block.Width, wrap);
        if (broken.empty()) broken.emplace_back(); // an empty line still takes its height
        for (auto& line : broken)
            lines.push_back(std::move(line));
    }
    return lines;
}

bool TRpBandLayout::FitSmaller(TTextBlock& block, const std::vector<std::string>& source, TRpWrap wrap, bool whole,
                               double height) const {
    const TRpFont& design = block.Control->Font;
    const double floor = RpShrinkFloor(design.Size);
    for (int step = 0;; ++step) {
        double scale = 1 - 0.05 * step;
        if (scale < floor + kEps) scale = floor;
        TRpFont font = design;
        font.Size *= scale;
        std::vector<std::string> lines = BreakLines(block, source, font, wrap);
        bool fits = lines.size() * block.LineHeight * scale <= height + kEps;
        for (std::size_t i = 0; fits && whole && i < lines.size(); ++i)
            fits = RpTextWidth(FMeasurer, font, lines[i]) <= block.Width + kEps;
        if (fits || (!whole && scale == floor)) {
            block.Lines = std::move(lines);
            block.Scale = scale;
            return true;
        }
        if (scale == floor) return false;
    }
}

bool TRpBandLayout::FitWhole(TTextBlock& block, const std::vector<std::string>& source, double height) const {
    return FitSmaller(block, source, TRpWrap::Words, true, height) ||
           FitSmaller(block, source, TRpWrap::Anywhere, false, height);
}

void TRpBandLayout::TakeScale(TTextBlock& block) {
    if (block.Scale < 1) {
        block.Runs.clear();
        block.Ascent *= block.Scale;
        block.LineHeight *= block.Scale;
    }
    if (block.Control->Stretch) {
        const double grown = std::max(block.Height, block.Lines.size() * block.LineHeight);
        FFullHeight = std::max(FFullHeight, block.Top + grown + block.BottomGap);
    }
}

std::vector<TRpBandLayout::TMeasuredRun> TRpBandLayout::MeasureRuns(const TRpFont& font, const std::string& text,
                                                                    double size, double& width) const {
    std::vector<TMeasuredRun> runs;
    width = 0;
    for (TRpFontRun& run : RpFontRuns(font, text)) {
        const double advance = FMeasurer.Advance(run.Face, size, run.Text);
        width += advance;
        runs.push_back({std::move(run), advance});
    }
    return runs;
}

void TRpBandLayout::DrawLine(TRpPage& page, TRpDocument& doc, const TTextBlock& b, const std::string& line,
                             const TRpRect& box, double lineTop, bool oneLineBox, std::size_t lineIndex,
                             std::size_t lineCount) const {
    const TRpTextControl& c = *b.Control;
    const double designSize = c.Font.Size * b.Scale;
    const auto measure = [&](std::string_view text, double size) {
        TRpFont font = c.Font;
        font.Size = size;
        return RpTextWidth(FMeasurer, font, text);
    };
    // The runs of the line as drawn, measured once at the size they are drawn at (or already,
    // while the block was laid out).
    const bool measured = lineIndex == 0 && !b.Runs.empty();
    double width = measured ? b.RunsWidth : 0;
    std::vector<TMeasuredRun> runs;
    if (!measured) runs = MeasureRuns(c.Font, line, designSize, width);
    if (width <= box.W + kEps && lineTop + b.LineHeight <= box.Bottom() + kEps) {
        // Fits as designed: the common case, drawn from the runs just measured.
        DrawRuns(page, doc, b, line, box, lineTop, lineTop + b.Ascent, designSize, width, b.LineHeight,
                 std::nullopt, measured ? b.Runs : runs);
        return;
    }
    // The floor is the text's own (RpShrinkFloor), whatever share of it the box's lines were
    // already made smaller by; a number has none.
    const bool number = RpIsNumberText(line);
    const double floor = number ? 0.01 : std::min(1.0, RpShrinkFloor(c.Font.Size) / b.Scale);
    double scale = 1;
    // Too wide: smaller, to the floor (a number to whatever it takes). Advances scale with the
    // size, but the result is measured again at the size it is drawn.
    for (int round = 0; round < 4 && width > box.W + kEps && scale > floor + kEps; ++round) {
        scale = std::max(floor, scale * box.W / width * (round == 0 ? 1.0 : 0.995));
        width = measure(line, designSize * scale);
    }
    // A one-line box lower than the line: smaller to the same floor, so no text is cut in its height.
    if (oneLineBox && b.LineHeight * scale > box.H + kEps) {
        scale = std::max(floor, std::min(scale, box.H / b.LineHeight));
        width = measure(line, designSize * scale);
    }
    const double size = designSize * scale;
    const double lineHeight = b.LineHeight * scale;
    std::string shown = line;
    if (width > box.W + kEps) {
        // Still too wide: cut between two glyphs at the box's edge.
        std::size_t end = 0;
        for (std::size_t pos = 0; pos < line.size();) {
            std::size_t next = pos;
            NextUtf8Char(line, next);
            if (measure(std::string_view(line).substr(0, next), size) > box.W + kEps) break;
            end = pos = next;
        }
        shown = line.substr(0, end);
        if (FCheck)
            FCheck->TextCut(LabelOf(c), "\"" + line + "\" cut after \"" + shown + "\": \"" + line.substr(end) +
                                            "\" lost (" + FCheck->Size(width) + " wide in a box " +
                                            FCheck->Size(box.W) + " wide)");
        width = measure(shown, size);
    }
    // A text made smaller for its width keeps its baseline; one made smaller for its height
    // fills the box's height.
    double top = lineTop;
    double baseline = lineTop + b.Ascent;
    if (oneLineBox && b.LineHeight > box.H + kEps) {
        top = box.Y;
        if (c.VertAlignment == TRpVertAlignment::Center) top += (box.H - lineHeight) / 2;
        if (c.VertAlignment == TRpVertAlignment::Bottom) top += box.H - lineHeight;
        baseline = top + b.Ascent * scale;
    } else if (scale < 1) {
        top = baseline - b.Ascent * scale;
    }
    const double bottom = std::max(baseline - b.Ascent * scale + lineHeight, top + lineHeight);
    if (FCheck && bottom > box.Bottom() + kEps)
        FCheck->TextCut(LabelOf(c), "\"" + line + "\"" + (lineCount > 1 ? " (line " + std::to_string(lineIndex + 1) +
                                                                               " of " + std::to_string(lineCount) + ")"
                                                                         : std::string()) +
                                        " cut in its height: " + FCheck->Size(std::max(0.0, box.Bottom() - top)) +
                                        " of " + FCheck->Size(lineHeight) + " shown");
    if (shown.empty()) return;
    std::optional<TRpRect> clip;
    if (bottom > box.Bottom() + kEps || top < box.Y - kEps) clip = box;
    runs = MeasureRuns(c.Font, shown, size, width);
    DrawRuns(page, doc, b, shown, box, top, baseline, size, width, lineHeight, clip, runs);
}

void TRpBandLayout::DrawRuns(TRpPage& page, TRpDocument& doc, const TTextBlock& b, const std::string& text,
                             const TRpRect& box, double top, double baseline, double size, double width,
                             double lineHeight, const std::optional<TRpRect>& clip,
                             const std::vector<TMeasuredRun>& runs) const {
    const TRpTextControl& c = *b.Control;
    double lx = box.X;
    if (c.Alignment == TRpAlignment::Center) lx += (box.W - width) / 2;
    if (c.Alignment == TRpAlignment::Right) lx += box.W - width;
    TRpRect ink{lx, top, width, lineHeight};
    if (clip) {
        const double x1 = std::max(ink.X, clip->X), x2 = std::min(ink.Right(), clip->Right());
        const double y1 = std::max(ink.Y, clip->Y), y2 = std::min(ink.Bottom(), clip->Bottom());
        ink = {x1, y1, std::max(0.0, x2 - x1), std::max(0.0, y2 - y1)};
    }
    if (FCheck) {
        FCheck->TextDrawn(LabelOf(c), text, ink);
        if (size < kRpLegiblePt - kEps) FCheck->TextSmall(LabelOf(c), text, size);
    }
    for (const auto& r : runs) {
        const TRpDocFont font{r.Run.Face, size, c.Font.Underline, c.Font.StrikeOut, c.Font.Color};
        page.Ops.push_back(TRpTextOp{lx, baseline, r.Advance, doc.FontIndex(font), r.Run.Text, clip});
        lx += r.Advance;
    }
}

void TRpBandLayout::DrawText(TRpPage& page, TRpDocument& doc, const TTextBlock& b, double x, double y,
                             double boxTop, double boxHeight, std::size_t from, std::size_t count,
                             bool stretchBox) const {
    const TRpTextControl& c = *b.Control;
    const TRpRect box{x + b.Left, y + boxTop, b.Width, boxHeight};
    if (!c.Transparent) page.Ops.push_back(TRpRectOp{box, std::nullopt, c.Color});
    const double content = count * b.LineHeight;
    double offset = 0;
    // A stretching box taller than its text (the band grew for another) keeps the alignment too.
    if (content < boxHeight) {
        if (c.VertAlignment == TRpVertAlignment::Center) offset = (boxHeight - content) / 2;
        if (c.VertAlignment == TRpVertAlignment::Bottom) offset = boxHeight - content;
    }
    const bool oneLineBox = !stretchBox && count == 1;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string& line = b.Lines[from + k];
        const double lineTop = box.Y + offset + k * b.LineHeight;
        if (lineTop >= box.Bottom() - kEps) {
            if (FCheck)
                FCheck->TextCut(LabelOf(c), std::to_string(count - k) + " of " + std::to_string(count) +
                                                " lines not shown in a box " + FCheck->Size(box.H) +
                                                " high, from \"" + line + "\"");
            break;
        }
        if (line.empty()) continue;
        DrawLine(page, doc, b, line, box, lineTop, oneLineBox, from + k, b.Lines.size());
    }
}

void TRpBandLayout::DrawControls(TRpPage& page, TRpDocument& doc, double x, double y, double height,
                                 bool first, const std::vector<std::size_t>& counts) const {
    const TRpUnits units = FBand.Report().Units;
    std::size_t blockIndex = 0;
    for (const TRpControl* control : FBand.Controls()) {
        if (!control->Shown()) continue;
        // A control that starts at or below the band's bottom does not print (a band made
        // shorter at run time leaves its lower controls out).
        const bool below = first && units.ToPoints(control->Top) >= height - kEps;
        if (dynamic_cast<const TRpTextControl*>(control)) {
            const TTextBlock& b = FBlocks[blockIndex];
            const std::size_t count = counts[blockIndex++];
            if (below) continue;
            if (!b.Control->Stretch) {
                if (first) DrawText(page, doc, b, x, y, b.Top, b.Height, 0, b.Lines.size(), false);
                continue;
            }
            if (count == 0 && !first) continue;
            const double extent = count * b.LineHeight;
            const double boxHeight =
                first ? std::min(std::max(b.Height, extent), std::max(height - b.Top, extent)) : extent;
            DrawText(page, doc, b, x, y, b.Top, boxHeight, b.Next, count, true);
            continue;
        }
        if (below) continue;
        TRpRect r{x + units.ToPoints(control->Left), y + units.ToPoints(control->Top),
                  units.ToPoints(control->Width), units.ToPoints(control->Height)};
        if (const auto* shape = dynamic_cast<const TRpShape*>(control)) {
            if (shape->StretchWithBand) {
                if (first)
                    r.H = std::max(0.0, r.H + height - FDesignHeight);
                else
                    r.Y = y, r.H = height;
            } else if (!first) {
                continue;
            } else if (r.Bottom() > y + height + kEps) {
                // A band made shorter at run time (a head band designed taller than it prints on
                // later pages) must not draw its rules into the band below: they end at its
                // printed bottom, and a horizontal rule below that bottom is left out.
                if (shape->Shape == TRpShapeKind::HorzLine) {
                    if (r.Y + r.H / 2 > y + height + kEps) continue;
                    const double mid = r.Y + r.H / 2;
                    r.Y = mid, r.H = 0;
                } else {
                    r.H = y + height - r.Y;
                }
            }
            DrawShape(page, *shape, r);
        } else if (const auto* image = dynamic_cast<const TRpImage*>(control)) {
            if (first) DrawImage(page, *image, r);
        }
    }
}

double TRpBandLayout::EmitFragment(TRpPage& page, TRpDocument& doc, double x, double y, double available,
                                   bool force, double pageRoom) {
    std::vector<std::size_t> counts(FBlocks.size(), 0);
    double height = 0;
    bool finished = true;
    if (FFirst && FFullHeight <= available + kEps) {
        for (std::size_t i = 0; i < FBlocks.size(); ++i)
            counts[i] = FBlocks[i].Lines.size();
        height = FFullHeight;
    } else if (FFirst && !force && (FDesignHeight > available + kEps || FFullHeight <= pageRoom + kEps)) {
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
            if (!b.Control->Stretch) {
                if (FFirst) counts[i] = b.Lines.size();
                continue;
            }
            const std::size_t remaining = b.Lines.size() - b.Next;
            if (remaining == 0) continue;
            splittable = true;
            const double room = std::floor((available - b.Top + kEps) / b.LineHeight);
            std::size_t fit = room <= 0 ? 0 : std::min(remaining, static_cast<std::size_t>(room));
            if (fit == 0 && force) fit = 1;
            counts[i] = fit;
            progress += fit;
            if (fit < remaining)
                finished = false;
            else
                needed = std::max(needed, b.Top + remaining * b.LineHeight + b.BottomGap);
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
