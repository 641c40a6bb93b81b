// Job 36: every current and deleted item of the review groups with its bid (A) and design (B)
// unit prices and amounts and A/B %, under three merged head rows. Any file name.
#include "app/MorvaneRun.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewPalettes.h"
#include "jobs/review/ReviewQueries.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

void Tfrm_Excel::ExportReviewReasonItems() {
    auto list = std::make_shared<morvane::bills::TDirectExport>();
    list->Document = "심사사유서";
    list->Caption = "심사사유서  데이타 -> Excel 파일";
    SetReviewReasonItemSheet(*list);
    list->Palette = AddReviewReasonItemCellFormats;
    list->NoDataCheck = true;
    list->Query = [this] { return OneTable(dm_main.BidDb->GetTable(ReviewReasonItemSql())); };
    RunReviewExport(*this, list, {.FilePrefix = "심사사유서_", .NameCheck = false});
}
