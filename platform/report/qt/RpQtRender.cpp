#include "platform/report/qt/RpQtRender.h"

#include "platform/report/qt/RpQtMeasurer.h"

#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace {

QColor ToQColor(const TRpColor& c) {
    return QColor(c.R, c.G, c.B);
}

QPen ToQPen(const TRpPen& pen, double pixelsPerPoint) {
    QPen q(ToQColor(pen.Color));
    q.setWidthF(std::max(0.0, pen.Width) * pixelsPerPoint);
    q.setCapStyle(Qt::FlatCap);
    switch (pen.Style) {
    case TRpPenStyle::Solid:
        q.setStyle(Qt::SolidLine);
        break;
    case TRpPenStyle::Dot:
        q.setStyle(Qt::DotLine);
        break;
    case TRpPenStyle::Dash:
        q.setStyle(Qt::DashLine);
        break;
    }
    return q;
}

// A4 pages keep their standard size (in either orientation); others get their own size.
QPageLayout LayoutOf(const TRpPage& page) {
    const double a4w = 210.0 * 72.0 / 25.4, a4h = 297.0 * 72.0 / 25.4;
    const double shortSide = std::min(page.Width, page.Height), longSide = std::max(page.Width, page.Height);
    const auto orientation = page.Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (std::abs(shortSide - a4w) < 0.5 && std::abs(longSide - a4h) < 0.5)
        return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF());
    return QPageLayout(QPageSize(QSizeF(shortSide, longSide), QPageSize::Point), orientation, QMarginsF());
}

// Where a device pixel is at most this many points (a printer's resolution, a PDF's 1200 dpi),
// glyphs stand on whole pixels: the shift (under 0.03 pt at 1200 dpi) cannot be seen, and whole
// positions make a PDF's text a fifth smaller and quicker to write.
constexpr double kGlyphGridPt = 1.0 / 8;

bool OnGrid(double pixelsPerPoint) {
    return pixelsPerPoint * kGlyphGridPt >= 1;
}

// Draws a text as one run of its glyphs, each where the layout measured it (its characters'
// advances, `pixels` device pixels to a point) or else where the font's advances with its kerning
// put it, as the measurer measures. Blanks are left out: the Nanum fonts share their blank glyph
// with control characters, and a PDF would map it back to U+0001, so text extracted from the file
// would not hold its blanks; the gaps do. False, drawing nothing, where the text is not a glyph a
// character (see TRpGlyphFont): it is shaped.
bool DrawGlyphs(QPainter& p, TRpGlyphFont& font, double fakeBold, QPointF origin, const QString& text,
                const std::vector<float>& measured, double pixels) {
    QList<quint32> glyphs;
    QList<QPointF> advances;
    if (measured.size() == static_cast<std::size_t>(text.size())) {
        if (!font.Glyphs(text, glyphs)) return false;
    } else if (!measured.empty() || !font.Advances(text, glyphs, advances)) {
        return false;
    }
    const bool grid = OnGrid(pixels);
    const auto place = [grid](double x) { return grid ? std::round(x) : x; };
    origin = QPointF(place(origin.x()), place(origin.y()));
    QList<quint32> shown;
    QList<QPointF> positions;
    shown.reserve(glyphs.size());
    positions.reserve(glyphs.size());
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (text.at(i) != QLatin1Char(' ')) {
            shown.push_back(glyphs[i]);
            positions.push_back(QPointF(place(x), 0));
        }
        x += advances.isEmpty() ? measured[static_cast<std::size_t>(i)] * pixels : advances[i].x();
    }
    if (shown.isEmpty()) return true;
    QGlyphRun run;
    run.setRawFont(font.Raw());
    run.setGlyphIndexes(shown);
    run.setPositions(positions);
    p.drawGlyphRun(origin, run);
    if (fakeBold > 0) p.drawGlyphRun(origin - QPointF(fakeBold, 0), run);
    return true;
}

} // namespace

QFont RpQtFont(const TRpFontFace& face, double sizePt) {
    QFont font(QString::fromStdString(face.Family));
    font.setBold(face.Bold);
    font.setItalic(face.Italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(sizePt);
    return font;
}

TRpPagePainter::TRpPagePainter(QPainter& painter, const TRpDocument& document)
    : FPainter(painter), FDocument(document) {}

const QImage& TRpPagePainter::ImageOf(const std::shared_ptr<const TPictureSource>& source, int minWidth,
                                      int minHeight) {
    for (auto it = FImages.begin(); it != FImages.end(); ++it)
        if (it->Source == source && it->MinWidth == minWidth && it->MinHeight == minHeight) {
            if (std::next(it) != FImages.end()) {
                TDecoded found = std::move(*it);
                FImages.erase(it);
                FImages.push_back(std::move(found));
            }
            return FImages.back().Image;
        }
    auto pixels = std::make_shared<const TRgbaImage>(source->Decode(minWidth, minHeight));
    // An opaque picture says so, so that a PDF stores it as a photograph rather than losslessly.
    QImage image(pixels->Pixels.data(), pixels->Width, pixels->Height, pixels->Width * 4,
                 source->Opaque() ? QImage::Format_RGBX8888 : QImage::Format_RGBA8888);
    FImageBytes += pixels->Pixels.size();
    FImages.push_back({source, minWidth, minHeight, std::move(pixels), std::move(image)});
    while (FImages.size() > 1 && FImageBytes > kRpPictureCacheBytes) {
        FImageBytes -= FImages.front().Pixels->Pixels.size();
        FImages.pop_front();
    }
    return FImages.back().Image;
}

const QRawFont& TRpPagePainter::FaceOf(TFont& font, std::uint16_t index) {
    if (index == 0) return font.Glyphs.Raw();
    if (font.Faces.size() <= index) font.Faces.resize(index + 1u);
    QRawFont& face = font.Faces[index];
    if (!face.isValid()) {
        face = font.Shaper->Face(index);
        face.setPixelSize(font.Pixels);
    }
    return face;
}

// A text as its face shapes it (RpQtShaper.h): each cluster where the layout measured its first
// character, its glyphs where the face places them from there, a run of glyphs a face.
void TRpPagePainter::DrawShaped(TFont& font, QPointF origin, const TRpTextOp& text) {
    font.Shaper->Shape(text.Text, FShaped);
    const std::vector<double>& rights = FShaped.Rights;
    const bool measured = text.Advances.size() == rights.size();
    const double pixels = font.Pixels, s = FScale;
    const bool grid = OnGrid(s);
    const auto place = [grid](double x) { return grid ? std::round(x) : x; };
    origin = QPointF(place(origin.x()), place(origin.y()));
    for (auto& [glyphs, positions] : FRuns) {
        glyphs.clear();
        positions.clear();
    }
    double x = 0; // where character `next` starts
    std::uint32_t next = 0;
    for (const TRpShapedText::TGlyph& g : FShaped.Glyphs) {
        for (; next < g.Char; ++next)
            x += measured ? text.Advances[next] * s : (rights[next] - (next ? rights[next - 1] : 0)) * pixels;
        if (g.Blank) continue;
        if (FRuns.size() <= g.Face) FRuns.resize(g.Face + 1u);
        FRuns[g.Face].first.push_back(g.Index);
        FRuns[g.Face].second.push_back(QPointF(place(x + g.X * pixels), place(g.Y * pixels)));
    }
    for (std::size_t face = 0; face < FRuns.size(); ++face) {
        if (FRuns[face].first.isEmpty()) continue;
        QGlyphRun run;
        run.setRawFont(FaceOf(font, static_cast<std::uint16_t>(face)));
        run.setGlyphIndexes(FRuns[face].first);
        run.setPositions(FRuns[face].second);
        FPainter.drawGlyphRun(origin, run);
        if (face == 0 && font.FakeBold > 0) FPainter.drawGlyphRun(origin - QPointF(font.FakeBold, 0), run);
    }
}

bool TRpPagePainter::DrawLines(const TRpTextOp& text, QPointF origin) {
    const int index = text.Decoration ? text.Decoration->Font : text.Font;
    const TRpDocFont& doc = FDocument.Font(index);
    if (!doc.Underline && !doc.StrikeOut) return false;
    const TFont& font = FFonts.at(static_cast<std::size_t>(index));
    const TRpTextLines& lines = font.Shaper->Lines();
    const double width = (text.Decoration ? text.Decoration->Width : text.Width) * FScale;
    QPen pen(ToQColor(doc.Color));
    pen.setCapStyle(Qt::FlatCap);
    const auto draw = [&](double pos, double thickness) {
        const double y = origin.y() + pos * font.Pixels;
        pen.setWidthF(std::max(1.0, thickness * font.Pixels)); // a pixel at least, on a screen
        FPainter.setPen(pen);
        FPainter.drawLine(QPointF(origin.x(), y), QPointF(origin.x() + width, y));
    };
    if (doc.Underline) draw(lines.UnderlinePos, lines.UnderlineWidth);
    if (doc.StrikeOut) draw(lines.StrikeOutPos, lines.StrikeOutWidth);
    return true;
}

void TRpPagePainter::Paint(const TRpPage& page, double s, QPointF origin) {
    QPainter& p = FPainter;
    auto pt = [&](double x, double y) { return QPointF(origin.x() + x * s, origin.y() + y * s); };
    auto rect = [&](const TRpRect& r) { return QRectF(pt(r.X, r.Y), QSizeF(r.W * s, r.H * s)); };
    // The document's fonts at this scale, made once for all the pages painted at it: a raw font
    // keeps the advances of the glyphs it has drawn. Each is its face's one raw font scaled to the
    // size, never a font Qt makes for the device: below 64 pixels Qt thickens a face asked for bold
    // whose file does not say it is, so a preview drew NanumMyeongjo's bold heavier than the PDF at
    // some zooms and not at others.
    if (s != FScale) FFonts.clear();
    FScale = s;
    // Qt's PDF draws such a face twice (TRpShaper::FakeBold); so do the other devices.
    const bool pdf = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf;
    for (std::size_t i = FFonts.size(); i < FDocument.Fonts().size(); ++i) {
        const TRpDocFont& f = FDocument.Fonts()[i];
        const TRpShaper& shaper = RpShaper(f.Face);
        QRawFont raw = shaper.Raw();
        raw.setPixelSize(f.Size * s); // a point of the font is s device pixels
        const double fakeBold = shaper.FakeBold() && !pdf ? raw.lineThickness() / 2 : 0;
        FFonts.push_back({TRpGlyphFont(std::move(raw)), &shaper, f.Size * s, fakeBold, {}});
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    int currentFont = -1;
    for (const TRpDrawOp& op : page.Ops) {
        if (const auto* text = std::get_if<TRpTextOp>(&op)) {
            if (text->Font != currentFont) {
                currentFont = text->Font;
                p.setPen(ToQColor(FDocument.Font(text->Font).Color));
            }
            const auto draw = [&] {
                TFont& f = FFonts.at(static_cast<std::size_t>(text->Font));
                const QPointF at = pt(text->X, text->Y);
                if (!f.Glyphs.Raw().isValid() ||
                    !DrawGlyphs(
                        p, f.Glyphs, f.FakeBold, at,
                        QString::fromUtf8(text->Text.data(), static_cast<qsizetype>(text->Text.size())),
                        text->Advances, s))
                    DrawShaped(f, at, *text);
                return DrawLines(*text, at);
            };
            if (text->Clip) {
                p.save();
                p.setClipRect(rect(*text->Clip), Qt::IntersectClip);
                draw();
                p.restore();
            } else if (draw()) {
                currentFont = -1; // the pen changed
            }
        } else if (const auto* line = std::get_if<TRpLineOp>(&op)) {
            p.setPen(ToQPen(line->Pen, s));
            p.drawLine(pt(line->X1, line->Y1), pt(line->X2, line->Y2));
            currentFont = -1; // the pen changed
        } else if (const auto* box = std::get_if<TRpRectOp>(&op)) {
            p.setPen(box->Pen ? ToQPen(*box->Pen, s) : QPen(Qt::NoPen));
            p.setBrush(box->Fill ? QBrush(ToQColor(*box->Fill)) : QBrush(Qt::NoBrush));
            p.drawRect(rect(box->Rect));
            p.setBrush(Qt::NoBrush);
            currentFont = -1;
        } else if (const auto* image = std::get_if<TRpImageOp>(&op)) {
            if (image->Image && image->Image->Width > 0 && image->Image->Height > 0) {
                const QRectF box = rect(image->Rect);
                const double reduce = std::min(1.0, kRpPictureKeptDpi / 72.0 / s);
                try {
                    p.drawImage(box, ImageOf(image->Image, static_cast<int>(std::ceil(box.width() * reduce)),
                                             static_cast<int>(std::ceil(box.height() * reduce))));
                } catch (const EPictureError&) {
                    // The bytes decoded when the picture was loaded; a page is drawn inside the
                    // windowing toolkit's events, where nothing may be thrown: the box stays empty.
                }
            }
        }
    }
    p.restore();
}

QImage RpRenderPageImage(const TRpDocument& document, int pageNumber, double dpi) {
    const TRpPage& page = document.Page(pageNumber);
    const double s = dpi / 72.0;
    QImage image(static_cast<int>(std::lround(page.Width * s)),
                 static_cast<int>(std::lround(page.Height * s)), QImage::Format_ARGB32_Premultiplied);
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    TRpPagePainter(painter, document).Paint(page, s);
    painter.end();
    return image;
}

bool RpWritePdf(const TRpDocument& document, const std::vector<int>& pages, const std::string& path,
                const std::string& title) {
    if (pages.empty()) return false;
    for (int number : pages)
        if (number < 1 || number > document.PageCount())
            throw std::out_of_range("PDF: no page " + std::to_string(number));
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("Cannot write the PDF file " + path);
    {
        QPdfWriter writer(&file);
        writer.setTitle(QString::fromStdString(title));
        writer.setCreator(QStringLiteral("Morvane"));
        writer.setResolution(1200);
        writer.setPageLayout(LayoutOf(document.Page(pages.front())));
        QPainter painter;
        if (!painter.begin(&writer)) throw std::runtime_error("Cannot write the PDF file " + path);
        TRpPagePainter pagePainter(painter, document);
        const double s = writer.resolution() / 72.0;
        bool first = true;
        for (int number : pages) {
            const TRpPage& page = document.Page(number);
            if (!first) {
                writer.setPageLayout(LayoutOf(page));
                writer.newPage();
            }
            first = false;
            pagePainter.Paint(page, s);
        }
        painter.end();
    }
    if (!file.commit()) throw std::runtime_error("Cannot write the PDF file " + path);
    return true;
}

void RpPrintPages(QPrinter& printer, const TRpDocument& document, const std::vector<int>& pages) {
    if (pages.empty()) return;
    printer.setFullPage(true);
    printer.setPageLayout(LayoutOf(document.Page(pages.front())));
    QPainter painter;
    if (!painter.begin(&printer)) throw std::runtime_error("The printer cannot print");
    TRpPagePainter pagePainter(painter, document);
    bool first = true;
    for (int number : pages) {
        const TRpPage& page = document.Page(number);
        if (!first) {
            printer.setPageLayout(LayoutOf(page));
            printer.newPage();
        }
        first = false;
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const double s = std::min(paper.width() / page.Width, paper.height() / page.Height);
        pagePainter.Paint(page, s);
    }
    painter.end();
}
