// Job 71: every reason paper (사유서) with its review group and its five reasons under the
// bid's reason titles, a block of rows per paper. The titles are read first: for each item
// number 1 to 5 the last title row of that number counts, and a number without one stays empty.
#include "app/MorvaneRun.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewPalettes.h"
#include "jobs/review/ReviewQueries.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

void Tfrm_Excel::ExportReasonPaperList() {
    auto titles = std::make_shared<TReasonTitles>();
    auto list = std::make_shared<morvane::bills::TDirectExport>();
    list->Document = "사유서";
    SetReasonPaperListSheet(*list, Global.EditionNo, titles);
    list->Palette = AddReasonPaperListCellFormats;
    list->NoDataCheck = true;
    list->Query = [this, titles] {
        TSQLiteTable rows = dm_main.BidDb->GetTable(ReasonTitleSql());
        for (; !rows.Eof(); rows.Next()) {
            const std::string item = rows.FieldByName("BR_ITEMID");
            if (item.size() == 1 && item[0] >= '1' && item[0] <= '5')
                (*titles)[static_cast<std::size_t>(item[0] - '1')] = rows.FieldByName("BR_TITLE");
        }
        return OneTable(dm_main.BidDb->GetTable(ReasonPaperListSql()));
    };
    RunReviewExport(*this, list, {.FilePrefix = "사유서_", .DocumentName = "사유서"});
}
