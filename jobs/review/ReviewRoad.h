// The review workbooks' way along the direct export road: the save dialog sdlg_Bid with its texts
// cleared and the proposed name FilePrefix + bid name + NameSuffix + ".xls", the prefix check that
// refuses once (or none), then the direct writer with the job's sheet, statement, no-data check
// and refused edition. Every path leaves ResultCode at 0; an exception of the statement (a table
// the bid lacks, a file-spec version that is no number) leaves the job for the top-level handler.
#pragma once

#include "jobs/bills/DirectExport.h"

#include <memory>
#include <string>
#include <vector>

class Tfrm_Excel;

namespace morvane::review {

struct TReviewRoad {
    std::string FilePrefix{};   // "실적위반_": the proposal's start and the prefix a name needs
    std::string DocumentName{}; // "실적위반": the document as the wrong-name text names it
    bool NameCheck = true;      // false: every name is taken
    std::string NameSuffix{};   // after the bid name in the proposal (made safe like it)
};

void RunReviewExport(Tfrm_Excel& form, std::shared_ptr<const bills::TDirectExport> job,
                     const TReviewRoad& road);

// The road of a workbook the job names itself (job 94): no dialog, no question; an existing file
// held open gets the "쓰기방지오류" box, any other is replaced.
void RunReviewExportTo(Tfrm_Excel& form, std::shared_ptr<const bills::TDirectExport> job,
                       const std::string& path);

// A statement's result as the writer's list of tables.
std::vector<TSQLiteTable> OneTable(TSQLiteTable table);

} // namespace morvane::review
