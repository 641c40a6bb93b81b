// Job 108: the A-coded items priced under 99.7 % of their survey price (standard-market-price
// basis). Edition 8 chooses its variant by the bid's file-spec version, read once the progress
// window shows: a version that is no number leaves the job with the conversion's message.
#include "app/MorvaneRun.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewPalettes.h"
#include "jobs/review/ReviewQueries.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

void Tfrm_Excel::ExportMarketPriceViolations() {
    auto list = std::make_shared<morvane::bills::TDirectExport>();
    list->Document = "표준시장단가위반";
    list->Sheet = PriceViolationSheet(TPriceViolationList::MarketPrice);
    list->Palette = AddMarketPriceViolationCellFormats;
    list->NoDataCheck = true;
    if (ServesMarketPriceViolations(Global.EditionNo))
        list->Query = [this] {
            const TPriceFloorVariant v = *MarketPriceFloor(Global.EditionNo, Global.FileSpecVer);
            return OneTable(dm_main.BidDb->GetTable(PriceViolationSql(v)));
        };
    else
        list->Refusal = "표준시장단가위반 엑셀 내보내기를 할 수 없는 타입입니다.";
    RunReviewExport(*this, list, {.FilePrefix = "표준시장단가위반_", .DocumentName = "표준시장단가위반"});
}
