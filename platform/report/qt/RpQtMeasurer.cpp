#include "platform/report/qt/RpQtMeasurer.h"

#include "platform/Utf8.h"
#include "platform/report/qt/RpQtRender.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <QImage>
#include <QTextLayout>

#include <algorithm>

namespace {
// Faces are measured at this size (points, on a 72-dpi device: one point a pixel); Qt keeps
// glyph advances of fonts this small in its cache, and unhinted advances scale linearly.
constexpr double kReferenceSize = 50.0;

// The UTF-16 index of each byte offset in `ends` (ascending), for the text as QString::fromUtf8
// decodes it: a character above U+FFFF takes two units, and a malformed byte one U+FFFD as in
// this program's decoding. False when the decoded text's length says Qt decoded otherwise.
bool Utf16Indexes(std::string_view text, std::span<const std::uint32_t> ends, qsizetype utf16Size,
                  std::vector<int>& indexes) {
    indexes.clear();
    std::size_t pos = 0;
    int units = 0;
    for (std::uint32_t end : ends) {
        const std::size_t stop = std::min<std::size_t>(end, text.size());
        while (pos < stop)
            units += NextUtf8Char(text, pos) > 0xFFFF ? 2 : 1;
        indexes.push_back(units);
    }
    while (pos < text.size())
        units += NextUtf8Char(text, pos) > 0xFFFF ? 2 : 1;
    return units == utf16Size;
}
} // namespace

// A face at the reference size: the font itself, for laying out whole lines, and its metrics.
struct TRpQtMeasurer::TFace {
    TFace(const QFont& font, QPaintDevice* device)
        : Font(font), Metrics(font, device), Glyphs(AtReferenceSize(QRawFont::fromFont(font))),
          Ascent(Metrics.ascent()), Descent(Metrics.descent()), LineSpacing(Metrics.lineSpacing()) {}
    static QRawFont AtReferenceSize(QRawFont raw) {
        raw.setPixelSize(kReferenceSize); // a point a pixel, as the metrics
        return raw;
    }
    QFont Font;
    QFontMetricsF Metrics;
    TRpGlyphFont Glyphs;
    // The line measures at the reference size, asked for by every text a report lays out.
    double Ascent, Descent, LineSpacing;
};

TRpQtMeasurer::TRpQtMeasurer() : FDevice(std::make_unique<QImage>(1, 1, QImage::Format_RGB32)) {
    FDevice->setDotsPerMeterX(2835); // 72 dpi
    FDevice->setDotsPerMeterY(2835);
}

TRpQtMeasurer::~TRpQtMeasurer() = default;

TRpQtMeasurer::TFace& TRpQtMeasurer::FaceOf(const TRpFontFace& face) const {
    auto key = std::make_tuple(face.Family, face.Bold, face.Italic);
    auto it = FCache.find(key);
    if (it == FCache.end())
        it =
            FCache.emplace(key, std::make_unique<TFace>(RpQtFont(face, kReferenceSize), FDevice.get())).first;
    return *it->second;
}

TRpGlyphFont::TRpGlyphFont(QRawFont raw) : FRaw(std::move(raw)), FPages(256) {}

bool TRpGlyphFont::Glyphs(const QString& text, QList<quint32>& glyphs) {
    if (FPages.empty()) return false; // no font
    glyphs.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (QChar::isSurrogate(unit)) return false;
        std::unique_ptr<TPage>& page = FPages[unit >> 8];
        if (!page) {
            page = std::make_unique<TPage>();
            page->fill(kUnknown);
        }
        quint32& glyph = (*page)[unit & 0xFF];
        if (glyph == kUnknown) {
            const QList<quint32> one = FRaw.glyphIndexesForString(QString(QChar(unit)));
            glyph = one.size() == 1 ? one[0] : 0;
        }
        if (glyph == 0) return false;
        glyphs[i] = glyph;
    }
    return true;
}

bool TRpGlyphFont::Advances(const QString& text, QList<quint32>& glyphs, QList<QPointF>& advances) {
    if (!Glyphs(text, glyphs)) return false;
    advances = FRaw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances | QRawFont::UseDesignMetrics);
    return advances.size() == text.size();
}

double TRpQtMeasurer::Advance(const TRpFontFace& face, double sizePt, std::string_view text) const {
    std::lock_guard lock(FLock);
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    TFace& f = FaceOf(face);
    // As a text is drawn (RpQtRender): its glyphs at the font's advances, each character its own
    // glyph; a character the face has no glyph for is shaped with its fallback.
    QList<quint32> glyphs;
    QList<QPointF> advances;
    if (!f.Glyphs.Advances(s, glyphs, advances)) return f.Metrics.horizontalAdvance(s) * sizePt / kReferenceSize;
    double width = 0;
    for (const QPointF& a : advances)
        width += a.x();
    return width * sizePt / f.Glyphs.Raw().pixelSize();
}

void TRpQtMeasurer::PrefixAdvances(const TRpFontFace& face, double sizePt, std::string_view text,
                                   std::span<const std::uint32_t> ends, std::span<double> out) const {
    ends = ends.first(std::min(ends.size(), out.size()));
    std::lock_guard lock(FLock);
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The glyphs' advances from the font's own tables with its kerning, read in one call: the
    // characters of these texts (Hangul, Latin, digits and symbols) take a glyph each, which the
    // font's character map gives. (Shaping the text as a line and asking it for each position
    // costs ten times as much: the line is walked from its start for every position.)
    TFace& f = FaceOf(face);
    QList<quint32> glyphs;
    QList<QPointF> advances;
    if (f.Glyphs.Advances(s, glyphs, advances)) {
        // A glyph a character, each one UTF-16 unit: the advances summed along the characters
        // of the UTF-8 text, up to each end in turn.
        const double pixels = f.Glyphs.Raw().pixelSize();
        double x = 0;
        std::size_t pos = 0, i = 0;
        for (qsizetype k = 0; i < ends.size(); ++k) {
            while (i < ends.size() && ends[i] <= pos)
                out[i++] = x * sizePt / pixels; // as Advance, to the last bit
            if (k >= advances.size()) break;
            NextUtf8Char(text, pos);
            x += advances[k].x();
        }
        for (; i < ends.size(); ++i)
            out[i] = x * sizePt / pixels;
        return;
    }
    std::vector<int> indexes;
    if (!Utf16Indexes(text, ends, s.size(), indexes)) {
        // Malformed text that Qt decoded otherwise than this program (not seen: both replace each
        // bad byte): each prefix decoded alone.
        indexes.clear();
        for (std::uint32_t end : ends) {
            const std::string_view prefix = text.substr(0, end);
            indexes.push_back(static_cast<int>(QString::fromUtf8(prefix.data(), std::ssize(prefix)).size()));
        }
    }
    const double scale = sizePt / kReferenceSize;
    // Otherwise (characters beyond the font's map, pairs of UTF-16 units) the text is shaped as
    // one line, the same font on the same device as the metrics, and each position read off it.
    QTextLayout layout(s, FaceOf(face).Font, FDevice.get());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e6);
    layout.endLayout();
    for (std::size_t i = 0; i < ends.size(); ++i)
        out[i] = (line.isValid() && indexes[i] > 0 ? line.cursorToX(indexes[i]) : 0.0) * scale;
}

TRpLineMetrics TRpQtMeasurer::Metrics(const TRpFontFace& face, double sizePt) const {
    std::lock_guard lock(FLock);
    const TFace& f = FaceOf(face);
    return {f.Ascent * sizePt / kReferenceSize, f.Descent * sizePt / kReferenceSize,
            f.LineSpacing * sizePt / kReferenceSize};
}

void RpInstallQtMeasurer() {
    RpSetDefaultMeasurer(std::make_shared<TRpQtMeasurer>());
}

std::vector<std::string> RpMissingFontFamilies() {
    const QStringList installed = QFontDatabase::families();
    std::vector<std::string> missing;
    for (const char* family :
         {"NanumGothic", "NanumGothicCoding", "NanumMyeongjo", "Liberation Sans", "Liberation Sans Narrow"})
        if (!installed.contains(QString::fromUtf8(family), Qt::CaseInsensitive)) missing.emplace_back(family);
    return missing;
}
