// Jobs 61 and 62: the evidence information list of the evidence database named by argument 1,
// job 61 the bid-amount evidence, any other the quantity-change evidence. Editions 1 and 4 print
// the landscape list with the date and size columns. The title is argument 3, the line under it
// "○" and argument 2. An evidence database that cannot be opened is reported before anything
// prints (status 1).
#include "app/MorvaneRun.h"
#include "jobs/reasons/RatioPaperQueries.h"
#include "jobs/reasons/u_proofinfoprint.h"

#include <memory>

void Tfrm_Excel::PrintProofInfoList() {
    std::unique_ptr<TSQLiteDatabase> proofs;
    if (!OpenProofDb(sParam2, /*readOnly=*/true, proofs)) return;
    TSQLiteTable rows = proofs->GetTable(morvane::reasons::ProofInfoListSql(JobNo == 61));
    std::unique_ptr<Tfrm_proofinfoprint> form;
    if (Global.EditionNo == 1 || Global.EditionNo == 4)
        form = std::make_unique<Tfrm_proofinfoprintvln>();
    else
        form = std::make_unique<Tfrm_proofinfoprint>();
    form->rpl_Title.Caption = sParam4;
    form->Rp_BIDNAME.Caption = "○" + sParam3;
    form->Rows = &rows;
    form->RpReport1.Preview();
}
