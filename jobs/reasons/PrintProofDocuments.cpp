// Job 40: every evidence document of the evidence database named by argument 1, one page each
// with its picture (TRptproof), by review group, reason paper and evidence number. An evidence
// database that cannot be opened is reported before anything prints (status 1).
#include "app/MorvaneRun.h"
#include "jobs/reasons/RatioPaperQueries.h"
#include "jobs/reasons/Unit2proof.h"

void Tfrm_Excel::PrintProofDocuments() {
    if (!OpenProofDb(sParam2, /*readOnly=*/true, dm_main.ProofDb)) return;
    TSQLiteTable rows = dm_main.ProofDb->GetTable(morvane::reasons::ProofDocumentsSql());
    TRptproof report(*this);
    report.Rows = &rows;
    report.JobParams = {sParam1, sParam2, sParam3, sParam4, sParam5, sParam6};
    report.Preview();
}
