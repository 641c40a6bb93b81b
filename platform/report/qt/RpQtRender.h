// Drawing generated documents with Qt: one page onto any painter (the preview window's view,
// a printer), a page as an image, a page sequence as a PDF file and onto a QPrinter. The
// fonts are the document's installed faces; a PDF embeds them. Every text is drawn through one
// path, as runs of glyphs where the layout measured them, on the screen as in a PDF.
#pragma once

#include "platform/report/RpDocument.h"
#include "platform/report/qt/RpQtMeasurer.h"
#include "platform/report/qt/RpQtShaper.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QPainter;
class QPrinter;

// A Qt font for an installed face at a size in points (no hinting, as measured).
QFont RpQtFont(const TRpFontFace& face, double sizePt);

// Paints pages. Pictures are decoded as they are drawn, reduced to the size they are drawn at
// (no finer than the kRpPictureKeptDpi a page keeps them at); the last few stay decoded, within
// kRpPictureCacheBytes, so that a picture printed on several pages in a row is decoded, and
// handed to the paint device, once, while a document of hundreds of scanned pages never holds
// more than those few.
constexpr std::size_t kRpPictureCacheBytes = 96u << 20;

class TRpPagePainter {
public:
    TRpPagePainter(QPainter& painter, const TRpDocument& document);
    // Paints a page with its top left corner at `origin` (device pixels), `pixelsPerPoint`
    // device pixels to a point.
    void Paint(const TRpPage& page, double pixelsPerPoint, QPointF origin = {});

private:
    struct TDecoded {
        std::shared_ptr<const TPictureSource> Source;
        int MinWidth = 0, MinHeight = 0;
        std::shared_ptr<const TRgbaImage> Pixels; // the buffer Image draws from
        QImage Image;
    };
    const QImage& ImageOf(const std::shared_ptr<const TPictureSource>& source, int minWidth, int minHeight);

    // A document font at the scale painted: its face's glyphs at the size drawn, and the faces its
    // shaped texts fall back to, made when first drawn.
    struct TFont {
        TRpGlyphFont Glyphs;
        const TRpShaper* Shaper = nullptr;
        double Pixels = 0;   // its size in device pixels
        double FakeBold = 0; // where the face is drawn twice (TRpShaper::FakeBold): the second time's shift
        std::vector<QRawFont> Faces; // by the shaper's face index; the face's own is Glyphs'
    };
    void DrawShaped(TFont& font, QPointF origin, const TRpTextOp& text);
    const QRawFont& FaceOf(TFont& font, std::uint16_t index);
    // The underline and strike-out of a printed line (see TRpTextOp::Decoration); false when the
    // text has none.
    bool DrawLines(const TRpTextOp& text, QPointF origin);

    QPainter& FPainter;
    const TRpDocument& FDocument;
    double FScale = 0;
    std::deque<TFont> FFonts; // the document's fonts at FScale (a deque: a font is never copied)
    TRpShapedText FShaped;
    std::vector<std::pair<QList<quint32>, QList<QPointF>>> FRuns; // a shaped text's glyphs by face
    std::deque<TDecoded> FImages; // most recently drawn last
    std::size_t FImageBytes = 0;
};

// A page drawn on white at `dpi` pixels per inch.
QImage RpRenderPageImage(const TRpDocument& document, int pageNumber, double dpi);

// Writes the pages (numbers from 1, in order, repeats allowed) as a PDF whose Title is
// `title`; the file appears complete or not at all. Returns false, writing nothing, when the
// list is empty; throws std::runtime_error when the file cannot be written.
bool RpWritePdf(const TRpDocument& document, const std::vector<int>& pages, const std::string& path,
                const std::string& title);

// Prints the pages on a printer set up by the caller, each page stretched over the paper.
void RpPrintPages(QPrinter& printer, const TRpDocument& document, const std::vector<int>& pages);
