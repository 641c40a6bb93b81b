// Job 28: the survey amounts (or unit prices) of the review groups, laid out by judge way, with
// the total row last; the document word W ("조사단가", "설계금액", ...) names the file and the
// progress texts.
#include "app/MorvaneRun.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewPalettes.h"
#include "jobs/review/ReviewQueries.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

void Tfrm_Excel::ExportReviewGroupAmounts() {
    const std::string word = ReviewGroupAmountWord(Global.EditionNo, Global.JudgeWay);
    auto list = std::make_shared<morvane::bills::TDirectExport>();
    list->Document = word + "_";
    list->Sheet = ReviewGroupAmountSheet(Global.JudgeWay);
    list->Palette = AddReviewGroupAmountCellFormats;
    list->Query = [this] { return OneTable(dm_main.BidDb->GetTable(ReviewGroupAmountSql(Global.JudgeWay))); };
    RunReviewExport(*this, list, {.FilePrefix = word + "_", .DocumentName = word});
}
