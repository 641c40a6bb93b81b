// Jobs 113, 132 and 133: the coded bills. Job 113 serves editions 1 and 6, job 132 edition 6 and
// job 133 edition 4; a bid of another edition gets "데이타가 없습니다." after the save dialog, as
// for a part without rows. The grid and the sheet follow one variant per job and bid
// (CodedBillLayouts.h): jobs 113 and 132 always fill their grid, so that a judge way without a
// sheet ends in the writer's grid error under the progress window; job 133 fills none then.
#include "app/MorvaneRun.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillSheetWriter.h"
#include "jobs/bills/CodedBillLayouts.h"
#include "jobs/bills/CodedBillQueries.h"

using namespace morvane::bills;

namespace {

bool ServesEdition(TBillJob job, int editionNo) {
    switch (job) {
    case TBillJob::Coded:
        return editionNo == 1 || editionNo == 6;
    case TBillJob::CodedEd6:
        return editionNo == 6;
    default:
        return editionNo == 4;
    }
}

void ExportCodedBill(Tfrm_Excel& form, TBillJob job) {
    const TBillContext context = BillContextOf(form.Global);
    const TBillGridLayout grid = BillGridLayout(job, context);
    const bool gridFilled = job != TBillJob::CodedEd4 || CodedVariant(job, context) != TCodedVariant::None;

    TBillExportJob road;
    road.Prefix = BillDocumentPrefix(form.Global.BidKind, "입찰");
    road.Dialog = &form.sdlg_Bid;
    road.ProgressCaption = road.Prefix + "내역 데이타 엑셀 내보내기.";
    road.ProgressMessage = road.Prefix + "내역 데이타를 정리중입니다.";
    road.Grid = gridFilled ? &grid : nullptr;
    road.Query = [&form, job, &context]() -> TBillRows {
        if (!ServesEdition(job, context.EditionNo)) return {};
        return RunBillQuery(*form.dm_main.BidDb, CodedBillSql(job), form.sParam2, context.PriceBasisLabel);
    };
    road.Writer = [&form, job](const TColumnGrid& g, Tfrm_Progress* progress, std::string& error) {
        if (job == TBillJob::Coded)
            form.WriteCodedBidBillSheet(g, progress, error);
        else if (job == TBillJob::CodedEd6)
            form.WriteCodedBidBillSheetEd6(g, progress, error);
        else
            form.WriteCodedBidBillSheetEd4(g, progress, error);
    };
    RunBillExport(form, road);
}

void WriteCodedBill(Tfrm_Excel& form, TBillJob job, const TColumnGrid& grid, Tfrm_Progress* progress,
                    std::string& errorText) {
    WriteBillSheet(*form.xls_ZezaVev, grid, progress, errorText,
                   BillSheetLayout(job, BillContextOf(form.Global)), BillMarksOf(form.Global),
                   WritePlainBillRows);
}

} // namespace

void Tfrm_Excel::ExportCodedBidBillWorkbook() {
    ExportCodedBill(*this, TBillJob::Coded);
}

void Tfrm_Excel::ExportCodedBidBillWorkbookEd6() {
    ExportCodedBill(*this, TBillJob::CodedEd6);
}

void Tfrm_Excel::ExportCodedBidBillWorkbookEd4() {
    ExportCodedBill(*this, TBillJob::CodedEd4);
}

void Tfrm_Excel::WriteCodedBidBillSheet(const TColumnGrid& Grid, Tfrm_Progress* Progress,
                                        std::string& ErrorText) {
    WriteCodedBill(*this, TBillJob::Coded, Grid, Progress, ErrorText);
}

void Tfrm_Excel::WriteCodedBidBillSheetEd6(const TColumnGrid& Grid, Tfrm_Progress* Progress,
                                           std::string& ErrorText) {
    WriteCodedBill(*this, TBillJob::CodedEd6, Grid, Progress, ErrorText);
}

void Tfrm_Excel::WriteCodedBidBillSheetEd4(const TColumnGrid& Grid, Tfrm_Progress* Progress,
                                           std::string& ErrorText) {
    WriteCodedBill(*this, TBillJob::CodedEd4, Grid, Progress, ErrorText);
}
