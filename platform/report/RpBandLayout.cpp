#include "platform/report/RpBandLayout.h"

#include "platform/report/RpReport.h"
#include "platform/report/RpTextLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEps = 1e-6;

void AddLine(TRpPage& page, double x1, double y1, double x2, double y2, const TRpPen& pen) {
    page.Ops.push_back(TRpLineOp{x1, y1, x2, y2, pen});
}

void DrawShape(TRpPage& page, const TRpShape& shape, const TRpRect& r) {
    switch (shape.Shape) {
    case TRpShapeKind::Rectangle: {
        TRpRectOp op{r, shape.Pen, std::nullopt};
        if (shape.Filled) op.Fill = shape.BrushColor;
        page.Ops.push_back(op);
        break;
    }
    case TRpShapeKind::HorzLine:
        AddLine(page, r.X, r.Y + r.H / 2, r.Right(), r.Y + r.H / 2, shape.Pen);
        break;
    case TRpShapeKind::VertLine:
        AddLine(page, r.X + r.W / 2, r.Y, r.X + r.W / 2, r.Bottom(), shape.Pen);
        break;
    case TRpShapeKind::TopAndBottom:
        AddLine(page, r.X, r.Y, r.Right(), r.Y, shape.Pen);
        AddLine(page, r.X, r.Bottom(), r.Right(), r.Bottom(), shape.Pen);
        break;
    case TRpShapeKind::LeftAndRight:
        AddLine(page, r.X, r.Y, r.X, r.Bottom(), shape.Pen);
        AddLine(page, r.Right(), r.Y, r.Right(), r.Bottom(), shape.Pen);
        break;
    }
}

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

TRpBandLayout::TRpBandLayout(const TRpBand& band, const TRpTextMeasurer& measurer, int pageNumber,
                             double widthPt)
    : FBand(band), FMeasurer(measurer), FWidth(widthPt) {
    const TRpUnits units = band.Report().Units;
    FDesignHeight = units.ToPoints(band.Height);
    FFullHeight = FDesignHeight;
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
        for (const std::string& source : text->SourceLines(pageNumber)) {
            std::vector<std::string> lines =
                RpBreakText(measurer, text->Font, source, block.Width, text->WordWrap);
            if (lines.empty()) lines.emplace_back(); // an empty line still takes its height
            for (auto& line : lines)
                block.Lines.push_back(std::move(line));
        }
        if (text->Stretch) {
            const double grown = std::max(block.Height, block.Lines.size() * block.LineHeight);
            FFullHeight = std::max(FFullHeight, block.Top + grown + block.BottomGap);
        }
        FBlocks.push_back(std::move(block));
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
    if (!stretchBox && content < boxHeight) {
        if (c.VertAlignment == TRpVertAlignment::Center) offset = (boxHeight - content) / 2;
        if (c.VertAlignment == TRpVertAlignment::Bottom) offset = boxHeight - content;
    }
    for (std::size_t k = 0; k < count; ++k) {
        const std::string& line = b.Lines[from + k];
        const double lineTop = box.Y + offset + k * b.LineHeight;
        if (lineTop >= box.Bottom() - kEps) break;
        if (line.empty()) continue;
        const std::vector<TRpFontRun> runs = RpFontRuns(c.Font, line);
        std::vector<double> advances;
        double width = 0;
        for (const TRpFontRun& run : runs)
            width += advances.emplace_back(FMeasurer.Advance(run.Face, c.Font.Size, run.Text));
        double lx = box.X;
        if (c.Alignment == TRpAlignment::Center) lx += (box.W - width) / 2;
        if (c.Alignment == TRpAlignment::Right) lx += box.W - width;
        std::optional<TRpRect> clip;
        if (width > box.W + kEps || lineTop + b.LineHeight > box.Bottom() + kEps) clip = box;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const TRpDocFont font{runs[r].Face, c.Font.Size, c.Font.Underline, c.Font.StrikeOut,
                                  c.Font.Color};
            page.Ops.push_back(
                TRpTextOp{lx, lineTop + b.Ascent, advances[r], doc.FontIndex(font), runs[r].Text, clip});
            lx += advances[r];
        }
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
                                   bool force) {
    std::vector<std::size_t> counts(FBlocks.size(), 0);
    double height = 0;
    bool finished = true;
    if (FFirst && FFullHeight <= available + kEps) {
        for (std::size_t i = 0; i < FBlocks.size(); ++i)
            counts[i] = FBlocks[i].Lines.size();
        height = FFullHeight;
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
    if (f.DrawTop) AddLine(page, area.X, area.Y, area.Right(), area.Y, f.Pen);
    if (f.DrawBottom) AddLine(page, area.X, area.Bottom(), area.Right(), area.Bottom(), f.Pen);
    if (f.DrawLeft) AddLine(page, area.X, area.Y, area.X, area.Bottom(), f.Pen);
    if (f.DrawRight) AddLine(page, area.Right(), area.Y, area.Right(), area.Bottom(), f.Pen);
    for (std::size_t i = 0; i < FBlocks.size(); ++i)
        FBlocks[i].Next += counts[i];
    FFirst = false;
    FFinished = finished;
    return height;
}
