// The review workbooks' road (see ReviewRoad.h).
#include "jobs/review/ReviewRoad.h"

#include "app/MorvaneRun.h"

namespace morvane::review {

// DirectExportRoad builds the job from sdlg_Bid and the road's prefix; the road then overrides the
// document name and suffix. Only a false NameCheck changes the check, to None; otherwise the check
// DirectExportRoad chose stays.
void RunReviewExport(Tfrm_Excel& form, std::shared_ptr<const bills::TDirectExport> job,
                     const TReviewRoad& road) {
    bills::TBillExportJob export_ =
        bills::DirectExportRoad(form, form.sdlg_Bid, road.FilePrefix, std::move(job));
    export_.DocumentName = road.DocumentName;
    export_.NameSuffix = road.NameSuffix;
    if (!road.NameCheck) export_.NameCheck = bills::TBillNameCheck::None;
    bills::RunBillExport(form, export_);
}

// The prefix passed is empty and FixedPath carries the whole target path; the other name fields
// keep what DirectExportRoad set.
void RunReviewExportTo(Tfrm_Excel& form, std::shared_ptr<const bills::TDirectExport> job,
                       const std::string& path) {
    bills::TBillExportJob export_ =
        bills::DirectExportRoad(form, form.sdlg_Bid, std::string(), std::move(job));
    export_.FixedPath = path;
    bills::RunBillExport(form, export_);
}

// The table is moved into the vector, not copied.
std::vector<TSQLiteTable> OneTable(TSQLiteTable table) {
    std::vector<TSQLiteTable> tables;
    tables.push_back(std::move(table));
    return tables;
}

} // namespace morvane::review
