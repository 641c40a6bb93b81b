#include "platform/report/qt/RpQtRender.h"

#include "platform/report/qt/RpQtMeasurer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace {

QColor ToQColor(const TRpColor& c) {
    return QColor(c.R, c.G, c.B);
}

// Draws a text without drawing its blanks: each word is placed where the whole text would put
// it. The Nanum fonts share their blank glyph with control characters, and a PDF would map it
// back to U+0001, so text extracted from the file would not hold its blanks; the gaps do.
void DrawWords(QPainter& p, const QFontMetricsF& metrics, QPointF origin, const QString& text) {
    if (!text.contains(QLatin1Char(' '))) {
        p.drawText(origin, text);
        return;
    }
    const QFont font = p.font();
    if (font.underline() || font.strikeOut()) {
        // Underline and strike-out run under the blanks too: drawn once across the text.
        QFont plain = font;
        plain.setUnderline(false);
        plain.setStrikeOut(false);
        p.setFont(plain);
        const double width = metrics.horizontalAdvance(text);
        const QPen pen = p.pen();
        QPen line(pen.color(), metrics.lineWidth());
        line.setCapStyle(Qt::FlatCap);
        p.setPen(line);
        if (font.underline())
            p.drawLine(QPointF(origin.x(), origin.y() + metrics.underlinePos()),
                       QPointF(origin.x() + width, origin.y() + metrics.underlinePos()));
        if (font.strikeOut())
            p.drawLine(QPointF(origin.x(), origin.y() - metrics.strikeOutPos()),
                       QPointF(origin.x() + width, origin.y() - metrics.strikeOutPos()));
        p.setPen(pen);
    }
    // Each word stands where the text before it ends: the pieces from one word's start to the
    // next's are measured one after another, so a line costs one measure a word.
    qsizetype start = 0, placed = 0;
    double x = 0;
    while (start < text.size()) {
        while (start < text.size() && text.at(start) == QLatin1Char(' '))
            ++start;
        qsizetype end = start;
        while (end < text.size() && text.at(end) != QLatin1Char(' '))
            ++end;
        if (end > start) {
            x += metrics.horizontalAdvance(text.mid(placed, start - placed));
            placed = start;
            p.drawText(QPointF(origin.x() + x, origin.y()), text.mid(start, end - start));
        }
        start = end;
    }
    p.setFont(font);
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

// Draws a text as one run of its glyphs, each where the layout measured it (its characters'
// advances, `pixels` device pixels to a point) or else where the font's advances with its kerning
// put it, as the measurer measures, the blanks left out (see DrawWords). False, drawing nothing,
// where a character has no glyph of its own in the font (a fallback face prints it): DrawWords
// shapes such a text.
bool DrawGlyphs(QPainter& p, TRpGlyphFont& font, QPointF origin, const QString& text,
                const std::vector<float>& measured, double pixels) {
    QList<quint32> glyphs;
    QList<QPointF> advances;
    if (measured.size() == static_cast<std::size_t>(text.size())) {
        if (!font.Glyphs(text, glyphs)) return false;
    } else if (!font.Advances(text, glyphs, advances)) {
        return false;
    }
    const bool grid = pixels * kGlyphGridPt >= 1;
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

void TRpPagePainter::Paint(const TRpPage& page, double s, QPointF origin) {
    QPainter& p = FPainter;
    const double dpi = p.device() ? p.device()->logicalDpiY() : 72.0;
    auto pt = [&](double x, double y) { return QPointF(origin.x() + x * s, origin.y() + y * s); };
    auto rect = [&](const TRpRect& r) { return QRectF(pt(r.X, r.Y), QSizeF(r.W * s, r.H * s)); };
    // The document's fonts at this scale, made once for all the pages painted at it: a raw font
    // keeps the advances of the glyphs it has drawn.
    if (s != FScale || dpi != FDpi) FFonts.clear();
    FScale = s, FDpi = dpi;
    for (std::size_t i = FFonts.size(); i < FDocument.Fonts().size(); ++i) {
        const TRpDocFont& f = FDocument.Fonts()[i];
        // A point of the font is s device pixels; Qt sizes fonts by the device's resolution.
        QFont font = RpQtFont(f.Face, f.Size * s * 72.0 / dpi);
        font.setUnderline(f.Underline);
        font.setStrikeOut(f.StrikeOut);
        // Underlined and struck-out texts are drawn word by word with their lines (DrawWords).
        TRpGlyphFont glyphs;
        if (!f.Underline && !f.StrikeOut) {
            QRawFont raw = QRawFont::fromFont(font);
            raw.setPixelSize(f.Size * s);
            glyphs = TRpGlyphFont(raw);
        }
        FFonts.push_back({font, QFontMetricsF(font, p.device()), std::move(glyphs)});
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
                p.setFont(FFonts.at(static_cast<std::size_t>(text->Font)).Font);
                p.setPen(ToQColor(FDocument.Font(text->Font).Color));
            }
            const QString s16 =
                QString::fromUtf8(text->Text.data(), static_cast<qsizetype>(text->Text.size()));
            const auto draw = [&] {
                TFont& f = FFonts.at(static_cast<std::size_t>(text->Font));
                if (f.Glyphs.Raw().isValid() && DrawGlyphs(p, f.Glyphs, pt(text->X, text->Y), s16, text->Advances, s))
                    return;
                DrawWords(p, f.Metrics, pt(text->X, text->Y), s16);
            };
            if (text->Clip) {
                p.save();
                p.setClipRect(rect(*text->Clip), Qt::IntersectClip);
                draw();
                p.restore();
            } else {
                draw();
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
