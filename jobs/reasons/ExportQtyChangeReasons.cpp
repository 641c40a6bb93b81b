// Jobs 121 and 148: the quantity-change reason paper written into a workbook instead of printed,
// on the direct export road. Job 121 takes the rows of job 45, job 148 those of job 147 (the
// bid whose new items stand in BID_DETAILNEWREG). The road asks for the file once: a name
// without "물량변경사유서_" is refused and the job ends; a bid without such rows gets the no-data
// message and no file. Every path ends with status 0.
#include "app/MorvaneRun.h"
#include "jobs/reasons/QtyChangeReasonSql.h"
#include "jobs/reasons/QtyChangeReasonWorkbook.h"

using namespace morvane::bills;
using namespace morvane::reasons;

namespace {

void ExportQtyChangeReasonRows(Tfrm_Excel& form, int rowsOfJob) {
    auto job = std::make_shared<TDirectExport>(QtyChangeReasonSheet());
    job->Query = [&form, rowsOfJob] {
        std::vector<TSQLiteTable> tables;
        tables.push_back(QtyChangeReasonRows(*form.dm_main.BidDb, rowsOfJob));
        return tables;
    };
    TBillExportJob road = DirectExportRoad(form, form.sdlg_Bid, QtyChangeReasonFilePrefix, job);
    road.DocumentName = job->Document;
    RunBillExport(form, road);
}

} // namespace

void Tfrm_Excel::ExportQtyChangeReasons() {
    ExportQtyChangeReasonRows(*this, 45);
}

void Tfrm_Excel::ExportRevisableQtyChangeReasons() {
    ExportQtyChangeReasonRows(*this, 147);
}
