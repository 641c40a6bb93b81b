// Job 163: the added-items template of job 162, filled in by the bidder, read back into the part
// as new item rows. It takes the bill import road's dialog, read and transaction, but compares
// nothing with the stored bill: every filled sheet row becomes a new item with a code above the
// part's codes (100 apart, in the order of the sheet) and an added-quantity row. Rows that hold
// nothing are passed over; a sheet with text where a quantity or price belongs is refused whole.
#include "app/MorvaneRun.h"
#include "app/u_frm_Progress.h"
#include "jobs/bills/AddedItemsImport.h"
#include "jobs/bills/BillImportRoad.h"

using namespace morvane::bills;

void Tfrm_Excel::ImportAddedItemsTemplate() {
    std::vector<TAddedItemRow> rows;
    TBillImportJob road;
    road.Dialog = &odlg_Bid;
    road.FileName = "입찰내역_";
    road.Filter = BillImportFilter("입찰내역");
    road.CheckDirect = [this, &rows](Tfrm_Progress& progress) {
        const std::string reading = "입찰내역 데이타 파일을 읽고 있습니다.";
        progress.SetCaption(reading);
        progress.edt_Message.SetText(reading);
        const morvane::xls::TSheet& sheet = xls_ZezaVev->Sheets().Items(0);
        // The gauge counts the rows the import walks, the head row's step first.
        progress.gg_Main.SetMaxValue(AddedItemsRowCount(sheet));
        progress.gg_Main.AddProgress(1);
        return ReadAddedItemRows(sheet, rows);
    };
    road.WriteDirect = [this, &rows](Tfrm_Progress& progress) {
        TSQLiteDatabase& db = *dm_main.BidDb;
        // Read inside the transaction, so that the codes stay above the part's whatever was
        // written before it began.
        const TAddedItemCodes codes = AddedItemCodes(db, sParam2);
        long long code = codes.First;
        for (const TAddedItemRow& row : rows) {
            if (!row.Empty) {
                InsertAddedItem(db, sParam2, codes.Form, code, row);
                code += 100;
            }
            progress.gg_Main.AddProgress(1);
        }
    };
    RunBillImport(*this, road);
}
