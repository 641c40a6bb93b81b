// TRpQtMeasurer: text measurement with Qt's font metrics, for the program's layouts. Needs a
// QGuiApplication (the offscreen platform will do). Faces are measured once at a large size
// without hinting and scaled, so widths grow linearly with the font size as on a printer. Texts
// whose characters map one to one onto glyphs are measured by their glyphs' advances; the others
// as HarfBuzz shapes them (RpQtShaper.h), as they are drawn.
#pragma once

#include "platform/report/RpMeasurer.h"

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

class QImage;

class TRpQtMeasurer : public TRpTextMeasurer {
public:
    TRpQtMeasurer();
    ~TRpQtMeasurer() override;
    double Advance(const TRpFontFace& face, double sizePt, std::string_view text) const override;
    // From one pass over the text, as Advance measures it; inside a cluster of several characters
    // (a syllable in conjoining jamo) its width is shared among them.
    void PrefixAdvances(const TRpFontFace& face, double sizePt, std::string_view text,
                        std::span<const std::uint32_t> ends, std::span<double> out) const override;
    TRpLineMetrics Metrics(const TRpFontFace& face, double sizePt) const override;

private:
    struct TFace;
    TFace& FaceOf(const TRpFontFace& face) const; // under FLock

    std::unique_ptr<QImage> FDevice;
    mutable std::mutex FLock;
    mutable std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<TFace>> FCache;
};

// A raw font that looks up the glyph of each character in its character map once: a Korean
// face's map is searched anew for every character otherwise, for each text measured and again
// when it is drawn (about a tenth of what long names add to a statement page).
class TRpGlyphFont {
public:
    TRpGlyphFont() = default;
    explicit TRpGlyphFont(QRawFont raw);
    const QRawFont& Raw() const { return FRaw; }
    // The glyph of each character of a text and their advances with the font's kerning (design
    // metrics, unhinted); false where a character has no glyph of its own (a fallback face would
    // print it), takes more than one UTF-16 unit or is shaped with its neighbours (conjoining jamo,
    // a combining mark, a joiner): such a text is shaped (TRpShaper). How texts are measured and
    // drawn alike.
    bool Advances(const QString& text, QList<quint32>& glyphs, QList<QPointF>& advances);
    // The glyphs alone, as Advances gives them.
    bool Glyphs(const QString& text, QList<quint32>& glyphs);

private:
    static constexpr quint32 kUnknown = 0xFFFFFFFF;
    static constexpr quint32 kShaped = 0xFFFFFFFE; // a character shaped with its neighbours
    using TPage = std::array<quint32, 256>;
    QRawFont FRaw;
    std::vector<std::unique_ptr<TPage>> FPages; // by a unit's high byte, made when first asked
};

// Installs Qt's measurer as the default measurer of reports.
void RpInstallQtMeasurer();

// The families the font mapping needs that the font database does not have (empty when all
// are installed).
std::vector<std::string> RpMissingFontFamilies();
