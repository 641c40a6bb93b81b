// Job 159: one contractor's share of the bid bill, written by job 158, read back: the items whose
// BD_SUBCONT is job argument 2 and the group rows. Only unit prices are stored.
#include "app/MorvaneRun.h"
#include "jobs/bills/BillImportRoad.h"
#include "jobs/bills/PartnerBillQueries.h"
#include "jobs/bills/PartnerBillRules.h"

using namespace morvane::bills;

void Tfrm_Excel::ImportPartnerBidBillWorkbook() {
    const TBillContext context = BillContextOf(Global);
    TBillImportJob road;
    road.Dialog = &OpenDialog1;
    road.FileName = "입찰내역(부계약)_";
    // Every workbook is listed, the contract's "계약내역(부계약)_" too.
    road.Filter = "모든 Microsoft Office Excel 파일(*.xls)|*.xls";
    road.Document = "입찰내역";
    road.TableWidth = 24;
    road.Form = TStoredRowsForm::Compact;
    road.StoredRowsSql = PartnerStoredRowsSql(TBillJob::PartnerBid);
    road.TextParams = {{PartnerShareParam, sParam3}};
    road.Validator = [this](TColumnGrid& table, Tfrm_Progress& progress, std::string& error) {
        ValidatePartnerBidBillSheet(table, progress, error);
    };
    road.WritePlan = [&context](const TColumnGrid& table, int row) {
        return PartnerBidWritePlan(context, StoredRowKindOf(table, row));
    };
    RunBillImport(*this, road);
}
