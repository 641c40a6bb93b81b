// Jobs 37, 38, 39, 41, 42 and 48: the bid-amount reason papers of the review groups with their
// ratios (TRpReport2).
//
//   037  the group of argument 3; evidence database argument 5; evidence heading only; preview
//   038  the same with the evidence list and one page per picture, in groups of 30 evidence
//        numbers of the paper: one report and one preview per group
//   039  every group; evidence database argument 1; heading only; preview
//   041  as 039, printed on the default printer without a preview
//   042  as 039
//   048  every group; no evidence database (the list and pictures print empty); preview
//
// Jobs 37 and 38 need arguments 1 to 4; without them an information box names the arguments and
// the job ends with status 0. An evidence database that cannot be opened is reported before
// anything prints (status 1). A failing query leaves the job to the top-level handler.
#include "app/MorvaneRun.h"
#include "jobs/reasons/RatioPaperQueries.h"
#include "jobs/reasons/Unit2.h"

#include <memory>

namespace {

constexpr std::size_t kProofGroupSize = 30;

} // namespace

void Tfrm_Excel::PrintReasonPapersWithRatios() {
    const bool oneGroup = JobNo == 37 || JobNo == 38;
    if (oneGroup && (sParam2.empty() || sParam3.empty() || sParam4.empty() || sParam5.empty())) {
        Ui.ShowMessage("파라미터를 확인하세요.(sParam1=" + sParam1 + ",sParam2=" + sParam2 +
                       ",sParam3=" + sParam3 + ",sParam4=" + sParam4 + ",sParam5=" + sParam5 + ")");
        return;
    }
    if (JobNo != 48 && !OpenProofDb(oneGroup ? sParam6 : sParam2, /*readOnly=*/true, dm_main.ProofDb)) return;

    TSQLiteDatabase& db = *dm_main.BidDb;
    if (oneGroup) db.AddParamText(":GJ", sParam4);
    TSQLiteTable rows = db.GetTable(morvane::reasons::RatioPaperSql(oneGroup));

    auto makeReport = [&](std::vector<std::string> proofGroup) {
        auto report = std::make_unique<TRpReport2>(*this);
        report->Rows = &rows;
        report->JobParams = {sParam1, sParam2, sParam3, sParam4, sParam5, sParam6};
        report->ShowReasonSections = true;
        report->ShowProofs = JobNo != 37 && JobNo != 39;
        report->ProofNumberGroup = std::move(proofGroup);
        return report;
    };

    if (JobNo != 38) {
        auto report = makeReport({});
        if (JobNo == 41)
            report->Print();
        else
            report->Preview();
        return;
    }

    if (rows.Eof()) return;
    TSQLiteDatabase& proofs = *dm_main.ProofDb;
    proofs.AddParamText(":BR_NO", rows.FieldByName("BR_NO"));
    TSQLiteTable numbers = proofs.GetTable(morvane::reasons::PaperEvidenceNumbersSql());
    std::vector<std::vector<std::string>> groups(1);
    for (; !numbers.Eof(); numbers.Next()) {
        if (groups.back().size() == kProofGroupSize) groups.emplace_back();
        groups.back().push_back(numbers.FieldByName("BP_NO"));
    }
    std::unique_ptr<TRpReport2> report;
    for (std::vector<std::string>& group : groups) {
        report.reset(); // the previous group's report goes before the next is made
        report = makeReport(std::move(group));
        report->Preview();
    }
}
