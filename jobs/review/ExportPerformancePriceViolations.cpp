// Job 30: the A-coded items priced under 99.7 % of their survey price (performance-cost basis),
// by the edition's variant; editions without one are refused once the name is accepted.
#include "app/MorvaneRun.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewPalettes.h"
#include "jobs/review/ReviewQueries.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

void Tfrm_Excel::ExportPerformancePriceViolations() {
    auto list = std::make_shared<morvane::bills::TDirectExport>();
    list->Document = "실적위반";
    list->Sheet = PriceViolationSheet(TPriceViolationList::Performance);
    list->Palette = AddPriceViolationCellFormats;
    list->NoDataCheck = true;
    if (const auto variant = PerformancePriceFloor(Global.EditionNo))
        list->Query = [this, v = *variant] {
            return OneTable(dm_main.BidDb->GetTable(PriceViolationSql(v)));
        };
    else
        list->Refusal = "실적위반 엑셀 내보내기를 할 수 없는 타입입니다.";
    RunReviewExport(*this, list, {.FilePrefix = "실적위반_", .DocumentName = "실적위반"});
}
