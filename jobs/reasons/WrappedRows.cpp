// Rows that grow for long names and sizes (see WrappedRows.h).
#include "jobs/reasons/WrappedRows.h"

#include "platform/report/RpBand.h"
#include "platform/report/RpReport.h"

#include <algorithm>

double WrappedRowHeight(std::initializer_list<const TRpLabel*> labels, double designed, double gap) {
    double height = designed;
    for (const TRpLabel* label : labels) {
        const TRpReport& report = label->Band().Report();
        // Broken as the pack breaks a wrapping label, so that the lines counted are the lines drawn.
        const std::size_t lines =
            std::max<std::size_t>(1, report.BreakLines(label->Caption, label->Width, label->Font).size());
        height = std::max(height, static_cast<double>(lines) * report.LineHeight(label->Font) + 2 * gap);
    }
    return height;
}
