// Job 70: the items with an agreed rate (협의율) beside their bid amount A, their design amount B
// and A/B in percent, cut to as many decimals as the rate has.
#include "app/MorvaneRun.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewPalettes.h"
#include "jobs/review/ReviewQueries.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

void Tfrm_Excel::ExportNegotiationRates() {
    auto list = std::make_shared<morvane::bills::TDirectExport>();
    list->Document = "협의율";
    SetNegotiationRateSheet(*list);
    list->Palette = AddNegotiationRateCellFormats;
    list->NoDataCheck = true;
    list->Query = [this] { return OneTable(dm_main.BidDb->GetTable(NegotiationRateSql())); };
    RunReviewExport(*this, list, {.FilePrefix = "협의율_", .DocumentName = "협의율"});
}
