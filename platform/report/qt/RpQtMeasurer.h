// TRpQtMeasurer: text measurement with Qt's font metrics, for the program's layouts. Needs a
// QGuiApplication (the offscreen platform will do). Faces are measured once at a large size
// without hinting and scaled, so widths grow linearly with the font size as on a printer.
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
    // Shapes the text once as one line (as Advance does) and reads the pen position at each end;
    // inside a ligature ("fi") Qt shares the glyph's width among its characters.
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
    // print it) or takes more than one UTF-16 unit. How texts are measured and drawn alike.
    bool Advances(const QString& text, QList<quint32>& glyphs, QList<QPointF>& advances);
    // The glyphs alone, as Advances gives them.
    bool Glyphs(const QString& text, QList<quint32>& glyphs);

private:
    static constexpr quint32 kUnknown = 0xFFFFFFFF;
    using TPage = std::array<quint32, 256>;
    QRawFont FRaw;
    std::vector<std::unique_ptr<TPage>> FPages; // by a unit's high byte, made when first asked
};

// Installs Qt's measurer as the default measurer of reports.
void RpInstallQtMeasurer();

// The families the font mapping needs that the font database does not have (empty when all
// are installed).
std::vector<std::string> RpMissingFontFamilies();
