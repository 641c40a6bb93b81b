// Job 109: the standard price table (ACODE) as a list; its rows for editions 1 and 4 only, the
// other editions get the head row alone.
#include "app/MorvaneRun.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewPalettes.h"
#include "jobs/review/ReviewQueries.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

void Tfrm_Excel::ExportMarketPriceList() {
    auto list = std::make_shared<morvane::bills::TDirectExport>();
    list->Document = "표준시장단가";
    list->Sheet = ReferencePriceSheet(5);
    list->Palette = AddMarketPriceListCellFormats;
    list->Query = [this]() -> std::vector<TSQLiteTable> {
        if (Global.EditionNo != 1 && Global.EditionNo != 4) return {};
        return OneTable(dm_main.BidDb->GetTable(ReferencePriceListSql()));
    };
    RunReviewExport(*this, list, {.FilePrefix = "표준시장단가_", .DocumentName = "표준시장단가"});
}
