// Job 73: the quantity-change reasons of job 121 (job 45's rows: changed, deleted and new items,
// each a design line and its changed line) with the review group of each item beside them,
// merged over the two lines. An item outside the review groups 1 to 99 shows "심사 제외".
#include "app/MorvaneRun.h"
#include "jobs/reasons/QtyChangeReasonSql.h"
#include "jobs/reasons/QtyChangeReasonWorkbook.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

void Tfrm_Excel::ExportQtyChangeReasonsWithReviewGroup() {
    auto list = std::make_shared<morvane::bills::TDirectExport>(QtyChangeReasonWithReviewGroupSheet());
    list->Query = [this] { return OneTable(morvane::reasons::QtyChangeReasonRows(*dm_main.BidDb, 45)); };
    RunReviewExport(
        *this, list,
        {.FilePrefix = morvane::reasons::QtyChangeReasonFilePrefix, .DocumentName = list->Document});
}
