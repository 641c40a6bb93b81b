// Job 35: the changed items priced above 110 % of their survey unit total, for a bid reviewed by
// judge way 3 or 4 (any other bid has none).
#include "app/MorvaneRun.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewPalettes.h"
#include "jobs/review/ReviewQueries.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

void Tfrm_Excel::ExportUnitPriceViolations() {
    auto list = std::make_shared<morvane::bills::TDirectExport>();
    list->Document = "단가위반";
    list->Sheet = UnitPriceViolationSheet(Global.EditionNo);
    list->Palette = AddUnitPriceViolationCellFormats;
    list->NoDataCheck = true;
    list->Query = [this] { return OneTable(dm_main.BidDb->GetTable(UnitPriceViolationSql())); };
    RunReviewExport(*this, list, {.FilePrefix = "단가위반_", .DocumentName = "단가위반"});
}
