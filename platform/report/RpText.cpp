/*
 * Gives each text control its lines for a page: a caption, a page number between prefix and
 * suffix, or memo lines. Rich text measures how a string wraps at its width.
 */
#include "platform/report/RpText.h"

#include "platform/report/RpBand.h"
#include "platform/report/RpReport.h"
#include "platform/report/RpTextLayout.h"

TRpTextControl::TRpTextControl(TRpBand& band) : TRpControl(band), Font(band.Report().Font) {}

std::vector<std::string> TRpLabel::SourceLines(int) const {
    return {Caption};
}

std::vector<std::string> TRpSystemLabel::SourceLines(int pageNumber) const {
    return {Prefix + std::to_string(pageNumber) + Suffix};
}

TRpMemo::TRpMemo(TRpBand& band) : TRpTextControl(band) {
    WordWrap = true;
}

std::vector<std::string> TRpMemo::SourceLines(int) const {
    return Lines.Lines();
}

std::vector<std::string> TRpRichText::BreakLines(std::string_view text) const {
    const TRpReport& report = Band().Report();
    // Width is converted from the form's unit to points, and wrapping is always on.
    return RpBreakText(report.Measurer(), Font, text, report.Units.ToPoints(Width), true);
}

double TRpRichText::TextHeight(std::string_view text) const {
    const TRpReport& report = Band().Report();
    return report.LinesHeight(BreakLines(text).size(), Font);
}
