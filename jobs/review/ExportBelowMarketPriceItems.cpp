// Job 110: the A-coded items priced under their survey price itself; edition 1 only.
#include "app/MorvaneRun.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewPalettes.h"
#include "jobs/review/ReviewQueries.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

void Tfrm_Excel::ExportBelowMarketPriceItems() {
    auto list = std::make_shared<morvane::bills::TDirectExport>();
    list->Document = "표준시장단가위반";
    // BelowSurvey picks this list's variant of the shared price-violation sheet.
    list->Sheet = PriceViolationSheet(TPriceViolationList::BelowSurvey);
    list->Palette = AddPriceViolationCellFormats;
    list->NoDataCheck = true;
    // Only edition 1 gets a query. Any other edition carries the refusal text instead, and the
    // same RunReviewExport call handles both cases.
    if (Global.EditionNo == 1)
        list->Query = [this] { return OneTable(dm_main.BidDb->GetTable(BelowSurveyPriceSql())); };
    else
        list->Refusal = "표준시장단가위반 엑셀 내보내기를 할 수 없는 타입입니다.";
    RunReviewExport(*this, list, {.FilePrefix = "표준시장단가위반_", .DocumentName = "표준시장단가위반"});
}
