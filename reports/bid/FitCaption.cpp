#include "reports/bid/FitCaption.h"

#include "platform/report/RpBand.h"
#include "platform/report/RpReport.h"
#include "platform/report/RpTextLayout.h"

#include <algorithm>

namespace {

constexpr double kSmallestShare = 0.6;
constexpr double kStepPt = 0.25;

double WidestLine(const TRpReport& report, const TRpLabel& label) {
    double widest = 0;
    for (const std::string& line : RpSplitLines(label.Caption))
        widest = std::max(widest, report.TextWidth(line, label.Font));
    return widest;
}

} // namespace

void FitCentredCaption(TRpLabel& label, const TCaptionDesign& design) {
    const TRpReport& report = label.Band().Report();
    label.Left = design.Left;
    label.Width = design.Width;
    label.Font.Size = design.FontSize;
    double width = WidestLine(report, label);
    if (width <= design.Width) return;
    const double smallest = design.FontSize * kSmallestShare;
    // Text width grows about in proportion to the size: start there, then step down until it fits.
    label.Font.Size = std::max(smallest, design.FontSize * design.Width / width);
    while ((width = WidestLine(report, label)) > design.Width && label.Font.Size > smallest)
        label.Font.Size = std::max(smallest, label.Font.Size - kStepPt);
    if (width <= design.Width) return;
    // A band spans the printable width: the caption takes all of it, centred on the page.
    label.Left = 0;
    label.Width = report.PrintableWidth();
}
