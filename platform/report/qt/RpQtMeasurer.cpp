#include "platform/report/qt/RpQtMeasurer.h"

#include "platform/report/qt/RpQtRender.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>

namespace {
// Faces are measured at this size (points, on a 72-dpi device: one point a pixel); Qt keeps
// glyph advances of fonts this small in its cache, and unhinted advances scale linearly.
constexpr double kReferenceSize = 50.0;
} // namespace

TRpQtMeasurer::TRpQtMeasurer() : FDevice(std::make_unique<QImage>(1, 1, QImage::Format_RGB32)) {
    FDevice->setDotsPerMeterX(2835); // 72 dpi
    FDevice->setDotsPerMeterY(2835);
}

TRpQtMeasurer::~TRpQtMeasurer() = default;

const QFontMetricsF& TRpQtMeasurer::MetricsOf(const TRpFontFace& face) const {
    auto key = std::make_tuple(face.Family, face.Bold, face.Italic);
    auto it = FCache.find(key);
    if (it == FCache.end()) {
        QFont font = RpQtFont(face, kReferenceSize);
        it = FCache.emplace(key, std::make_unique<QFontMetricsF>(font, FDevice.get())).first;
    }
    return *it->second;
}

double TRpQtMeasurer::Advance(const TRpFontFace& face, double sizePt, std::string_view text) const {
    std::lock_guard lock(FLock);
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return MetricsOf(face).horizontalAdvance(s) * sizePt / kReferenceSize;
}

TRpLineMetrics TRpQtMeasurer::Metrics(const TRpFontFace& face, double sizePt) const {
    std::lock_guard lock(FLock);
    const QFontMetricsF& m = MetricsOf(face);
    return {m.ascent() * sizePt / kReferenceSize, m.descent() * sizePt / kReferenceSize};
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
