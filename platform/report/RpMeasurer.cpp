/*
 * Measures text through an interface: a fixed-advance measurer that sums a share of the font size
 * for each character, helpers that split a form font into face runs or take its mapped face, and
 * one process-wide default measurer guarded by a mutex. RpDefaultMeasurer runs the front end's
 * installer the first time no measurer has been set.
 */
#include "platform/report/RpMeasurer.h"

#include "platform/Utf8.h"
#include "platform/report/RpFrontEnd.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace {
// The fixed advance of one character, in font sizes.
double FixedShare(char32_t cp) {
    // For example, 'A' (U+0041) counts 0.5 and the Hangul syllable U+AC00 counts 1.0, so "A가" at
    // 10 pt is 15 pt wide.
    return cp < 0x1100 ? 0.5 : 1.0;
}
} // namespace

double TRpFixedMeasurer::Advance(const TRpFontFace&, double sizePt, std::string_view text) const {
    double width = 0;
    // There is no increment here; NextUtf8Char moves pos past the character it reads.
    for (std::size_t pos = 0; pos < text.size();)
        width += FixedShare(NextUtf8Char(text, pos));
    return width * sizePt;
}

// The same sum as Advance, read off at each end: the last prefix is Advance to the bit.
void TRpFixedMeasurer::PrefixAdvances(const TRpFontFace&, double sizePt, std::string_view text,
                                      std::span<const std::uint32_t> ends, std::span<double> out) const {
    double width = 0;
    std::size_t pos = 0;
    // Stops at the shorter of the two spans.
    for (std::size_t i = 0; i < ends.size() && i < out.size(); ++i) {
        // Ends past the text are clamped to its size. pos carries over from one end to the next,
        // so the text is read once; this needs ascending ends, and an end below the last one
        // repeats the width already reached.
        const std::size_t end = std::min<std::size_t>(ends[i], text.size());
        while (pos < end)
            width += FixedShare(NextUtf8Char(text, pos));
        out[i] = width * sizePt;
    }
}

TRpLineMetrics TRpFixedMeasurer::Metrics(const TRpFontFace&, double sizePt) const {
    return {0.8 * sizePt, 0.2 * sizePt, 1.0 * sizePt};
}

double RpTextWidth(const TRpTextMeasurer& measurer, const TRpFont& font, std::string_view text) {
    double width = 0;
    // Each run is measured in its own face, a Hangul fallback face for example, at the font's
    // size.
    for (const TRpFontRun& run : RpFontRuns(font, text))
        width += measurer.Advance(run.Face, font.Size, run.Text);
    return width;
}

TRpLineMetrics RpLineMetrics(const TRpTextMeasurer& measurer, const TRpFont& font) {
    return measurer.Metrics(RpMappedFace(font), font.Size);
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
        // The first check holds the lock only for the read.
        if (gDefaultMeasurer) return gDefaultMeasurer;
    }
    // The installer calls RpSetDefaultMeasurer, which takes the same non-recursive mutex, so
    // calling it under the lock would deadlock; the check is then repeated.
    RpRunFrontEndInstaller(); // outside the lock: it installs a measurer
    std::lock_guard lock(gMeasurerLock);
    if (!gDefaultMeasurer) throw std::logic_error("Report pack: no text measurer installed");
    return gDefaultMeasurer;
}
