#include "platform/report/RpMeasurer.h"

#include "platform/Utf8.h"
#include "platform/report/RpFrontEnd.h"

#include <mutex>
#include <stdexcept>

double TRpFixedMeasurer::Advance(const TRpFontFace&, double sizePt, std::string_view text) const {
    double width = 0;
    for (std::size_t pos = 0; pos < text.size();)
        width += NextUtf8Char(text, pos) < 0x1100 ? 0.5 : 1.0;
    return width * sizePt;
}

TRpLineMetrics TRpFixedMeasurer::Metrics(const TRpFontFace&, double sizePt) const {
    return {0.8 * sizePt, 0.2 * sizePt};
}

double RpTextWidth(const TRpTextMeasurer& measurer, const TRpFont& font, std::string_view text) {
    double width = 0;
    for (const TRpFontRun& run : RpFontRuns(font, text))
        width += measurer.Advance(run.Face, font.Size, run.Text);
    return width;
}

TRpLineMetrics RpLineMetrics(const TRpTextMeasurer& measurer, const TRpFont& font) {
    return measurer.Metrics({RpMapFontName(font.Name), font.Bold, font.Italic}, font.Size);
}

namespace {
std::mutex gMeasurerLock;
std::shared_ptr<const TRpTextMeasurer> gDefaultMeasurer;
} // namespace

void RpSetDefaultMeasurer(std::shared_ptr<const TRpTextMeasurer> measurer) {
    std::lock_guard lock(gMeasurerLock);
    gDefaultMeasurer = std::move(measurer);
}

std::shared_ptr<const TRpTextMeasurer> RpDefaultMeasurer() {
    {
        std::lock_guard lock(gMeasurerLock);
        if (gDefaultMeasurer) return gDefaultMeasurer;
    }
    RpRunFrontEndInstaller(); // outside the lock: it installs a measurer
    std::lock_guard lock(gMeasurerLock);
    if (!gDefaultMeasurer) throw std::logic_error("Report pack: no text measurer installed");
    return gDefaultMeasurer;
}
