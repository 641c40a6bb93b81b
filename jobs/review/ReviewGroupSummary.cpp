// The review-group summary (see ReviewGroupSummary.h).
#include "jobs/review/ReviewGroupSummary.h"

#include "app/MorvaneRun.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewPalettes.h"
#include "jobs/review/ReviewQueries.h"
#include "jobs/review/ReviewRoad.h"

namespace morvane::review {

// Builds the direct export for the review groups "1" to lastGroup; NoDataCheck is set, and the
// statement's single table is what the export writes.
std::shared_ptr<bills::TDirectExport> ReviewGroupSummaryExport(Tfrm_Excel& form,
                                                               const std::string& lastGroup) {
    auto list = std::make_shared<bills::TDirectExport>();
    list->Document = "심사공종";
    list->Caption = "심사공종  데이타 -> Excel 파일";
    list->Sheet = ReviewGroupSheet();
    list->Palette = AddReviewGroupCellFormats;
    list->NoDataCheck = true;
    // The form is captured by reference, so it must outlive the returned export; lastGroup is
    // captured by value.
    list->Query = [&form, lastGroup] {
        return OneTable(form.dm_main.BidDb->GetTable(ReviewGroupSummarySql(lastGroup)));
    };
    return list;
}

std::optional<std::string> ReviewGroupFileName(const std::string& constCd, const std::string& coRegNo) {
    for (const std::string* value : {&constCd, &coRegNo})
        for (const char c : *value) {
            const auto u = static_cast<unsigned char>(c);
            // A slash, a backslash, a byte below 0x20 or DEL in either value gives no name, so the
            // result stays one file name within the folder.
            if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return std::nullopt;
        }
    std::string code;
    // Only the construction code loses its dashes, and only after the check: "12-34" and "567"
    // give "1234_567.xls".
    for (const char c : constCd)
        if (c != '-') code += c;
    return code + "_" + coRegNo + ".xls";
}

} // namespace morvane::review
