// The sheet writers of the adequacy bills (jobs 51 and 90) and of the compact bill (job 95):
// one sheet row per grid row, by the layout the bid gets.
#include "app/MorvaneRun.h"
#include "jobs/bills/BillSheetWriter.h"

using namespace morvane::bills;

void Tfrm_Excel::WriteBidBillSheetAdequacy(const TColumnGrid& Grid, Tfrm_Progress* Progress,
                                           std::string& ErrorText) {
    const TBillJob job = JobNo == 90 ? TBillJob::PartnerAdequacy : TBillJob::BidAdequacy;
    WriteBillSheet(*xls_ZezaVev, Grid, Progress, ErrorText,
                   AdequacySheetLayout(job, Grid.ColCount(), BillContextOf(Global)), BillMarksOf(Global),
                   WritePlainBillRows);
}

void Tfrm_Excel::WriteBidBillSheet(const TColumnGrid& Grid, Tfrm_Progress* Progress, std::string& ErrorText) {
    WriteBillSheet(*xls_ZezaVev, Grid, Progress, ErrorText, CompactSheetLayout(BillContextOf(Global)),
                   BillMarksOf(Global), WritePlainBillRows);
}
