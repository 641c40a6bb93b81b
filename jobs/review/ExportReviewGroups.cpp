// Job 86: the review-group summary (groups "1" to "99"): bid sum, share of the direct cost,
// survey sum and ratio, and whether a reason paper is needed and registered. Any file name.
#include "app/MorvaneRun.h"
#include "jobs/review/ReviewGroupSummary.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

void Tfrm_Excel::ExportReviewGroups() {
    RunReviewExport(
        *this, ReviewGroupSummaryExport(*this, "99"),
        {.FilePrefix = "심사공종_", .NameCheck = false, .NameSuffix = "(" + Global.CoRegNo + ")"});
}
