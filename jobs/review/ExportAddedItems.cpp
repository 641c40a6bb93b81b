// Job 72: the items added to the bill (BID_DETAILADD) with their prices, amounts and review
// group. Edition 5 calls the document 공종추가내역서, the others 별도공종내역서. The unit prices
// show one decimal in edition 2, none in editions 3, 5 and 7, and the bill's four elsewhere.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewPalettes.h"
#include "jobs/review/ReviewQueries.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

void Tfrm_Excel::ExportAddedItems() {
    const int edition = Global.EditionNo;
    const std::string document = edition == 5 ? "공종추가내역서" : "별도공종내역서";
    const int priceFormat = edition == 2 ? 8 : edition == 3 || edition == 5 || edition == 7 ? 4 : 6;
    auto list = std::make_shared<morvane::bills::TDirectExport>();
    list->Document = document;
    list->Sheet = AddedItemSheet(priceFormat);
    list->Palette = AddAddedItemCellFormats;
    list->NoDataCheck = true;
    list->Query = [this] {
        dm_main.BidDb->AddParamText(":PRTDATE", LocalToday());
        return OneTable(dm_main.BidDb->GetTable(AddedItemSql()));
    };
    RunReviewExport(*this, list, {.FilePrefix = document + "_", .DocumentName = document});
}
