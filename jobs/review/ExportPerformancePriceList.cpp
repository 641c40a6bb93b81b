// Job 31: the standard price table (ACODE) as a list of performance-cost prices; editions 3 and 5
// show the costs without decimals.
#include "app/MorvaneRun.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewPalettes.h"
#include "jobs/review/ReviewQueries.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

void Tfrm_Excel::ExportPerformancePriceList() {
    auto list = std::make_shared<morvane::bills::TDirectExport>();
    list->Document = "실적단가";
    list->Sheet = ReferencePriceSheet(Global.EditionNo == 3 || Global.EditionNo == 5 ? 6 : 5);
    list->Palette = AddPerformancePriceListCellFormats;
    list->Query = [this] { return OneTable(dm_main.BidDb->GetTable(ReferencePriceListSql())); };
    RunReviewExport(*this, list, {.FilePrefix = "실적단가_", .DocumentName = "실적단가"});
}
