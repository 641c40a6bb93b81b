#include "platform/report/qt/RpQtMeasurer.h"

#include "platform/Utf8.h"
#include "platform/report/qt/RpQtRender.h"
#include "platform/report/qt/RpQtShaper.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>

#include <algorithm>

namespace {

// Characters shaped with their neighbours: conjoining jamo (composed into their syllable), the
// joiners, and combining marks (placed on their base).
bool JoinsNeighbours(char16_t unit) {
    if ((unit >= 0x1100 && unit <= 0x11FF) || (unit >= 0xA960 && unit <= 0xA97F) ||
        (unit >= 0xD7B0 && unit <= 0xD7FF))
        return true;
    if (unit == 0x200C || unit == 0x200D) return true;
    switch (QChar::category(char32_t{unit})) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

} // namespace

// A face at the reference size: its glyphs, its shaper and its metrics.
struct TRpQtMeasurer::TFace {
    TFace(const TRpFontFace& face, QPaintDevice* device)
        : Shaper(RpShaper(face)), Metrics(RpQtFont(face, kRpReferencePixels), device), Glyphs(Shaper.Raw()),
          Ascent(Metrics.ascent()), Descent(Metrics.descent()), LineSpacing(Metrics.lineSpacing()) {}
    const TRpShaper& Shaper;
    QFontMetricsF Metrics;
    TRpGlyphFont Glyphs;
    // The line measures at the reference size, asked for by every text a report lays out.
    double Ascent, Descent, LineSpacing;
    TRpShapedText Shaped; // the last text shaped
};

TRpQtMeasurer::TRpQtMeasurer() : FDevice(std::make_unique<QImage>(1, 1, QImage::Format_RGB32)) {
    FDevice->setDotsPerMeterX(2835); // 72 dpi
    FDevice->setDotsPerMeterY(2835);
}

TRpQtMeasurer::~TRpQtMeasurer() = default;

TRpQtMeasurer::TFace& TRpQtMeasurer::FaceOf(const TRpFontFace& face) const {
    auto key = std::make_tuple(face.Family, face.Bold, face.Italic);
    auto it = FCache.find(key);
    if (it == FCache.end()) it = FCache.emplace(key, std::make_unique<TFace>(face, FDevice.get())).first;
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
            if (JoinsNeighbours(unit)) {
                glyph = kShaped;
            } else {
                const QList<quint32> one = FRaw.glyphIndexesForString(QString(QChar(unit)));
                glyph = one.size() == 1 ? one[0] : 0;
            }
        }
        if (glyph == 0 || glyph == kShaped) return false;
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
    // glyph, or else as the face shapes it.
    QList<quint32> glyphs;
    QList<QPointF> advances;
    if (!f.Glyphs.Advances(s, glyphs, advances)) {
        f.Shaper.Shape(text, f.Shaped);
        return f.Shaped.Width() * sizePt;
    }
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
    // Otherwise the text as the face shapes it, each end read off its characters in turn.
    f.Shaper.Shape(text, f.Shaped);
    const std::vector<std::uint32_t>& charEnds = f.Shaped.Ends;
    std::size_t k = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        while (k < charEnds.size() && charEnds[k] <= ends[i])
            ++k;
        out[i] = (k == 0 ? 0.0 : f.Shaped.Rights[k - 1]) * sizePt;
    }
}

TRpLineMetrics TRpQtMeasurer::Metrics(const TRpFontFace& face, double sizePt) const {
    std::lock_guard lock(FLock);
    const TFace& f = FaceOf(face);
    return {f.Ascent * sizePt / kRpReferencePixels, f.Descent * sizePt / kRpReferencePixels,
            f.LineSpacing * sizePt / kRpReferencePixels};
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
