// Job 52: the items whose quantity was cut below the design quantity by at most 1 % of it, with
// the change in percent. Edition 3 and editions 1, 2, 4 and 5 compute the change each their own
// way; any other edition is refused once the progress window shows.
#include "app/MorvaneRun.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewPalettes.h"
#include "jobs/review/ReviewQueries.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

void Tfrm_Excel::ExportQtyViolations() {
    auto list = std::make_shared<morvane::bills::TDirectExport>();
    list->Document = "물량위반";
    list->Sheet = QtyViolationSheet();
    list->Palette = AddQtyViolationCellFormats;
    list->NoDataCheck = true;
    if (const auto variant = QtyViolationVariant(Global.EditionNo))
        list->Query = [this, v = *variant] { return OneTable(dm_main.BidDb->GetTable(QtyViolationSql(v))); };
    else
        list->Refusal = "물량위반 엑셀 내보내기를 할 수 없는 타입입니다.";
    RunReviewExport(*this, list, {.FilePrefix = "물량위반_", .DocumentName = "물량위반"});
}
