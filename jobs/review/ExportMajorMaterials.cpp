// Jobs 29 and 88: the major-material items (ED_ITEMKIND 2) with their survey unit price, job 88
// only the subcontracted ones. The price shows without decimals in job 29 for editions 3 and 5
// and in job 88 for edition 3, with three decimals otherwise.
#include "app/MorvaneRun.h"
#include "jobs/review/ReviewLayouts.h"
#include "jobs/review/ReviewPalettes.h"
#include "jobs/review/ReviewQueries.h"
#include "jobs/review/ReviewRoad.h"

using namespace morvane::review;

namespace {

void ExportMajorMaterialList(Tfrm_Excel& form, bool subcontractedOnly, bool wholePrices) {
    auto list = std::make_shared<morvane::bills::TDirectExport>();
    list->Document = "주요자재";
    list->Sheet = MajorMaterialSheet(wholePrices ? 6 : 5);
    list->Palette = AddMajorMaterialCellFormats;
    list->NoDataCheck = true;
    list->Query = [&form, subcontractedOnly] {
        return OneTable(form.dm_main.BidDb->GetTable(MajorMaterialSql(subcontractedOnly)));
    };
    RunReviewExport(form, list, {.FilePrefix = "주요자재_", .DocumentName = "주요자재"});
}

} // namespace

void Tfrm_Excel::ExportMajorMaterials() {
    ExportMajorMaterialList(*this, false, Global.EditionNo == 3 || Global.EditionNo == 5);
}

void Tfrm_Excel::ExportSubcontractMajorMaterials() {
    ExportMajorMaterialList(*this, true, Global.EditionNo == 3);
}
