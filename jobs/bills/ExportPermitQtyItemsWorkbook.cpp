// Job 130: the permitted-quantity list of the whole bid, on the direct export road. The road asks
// for the file once: a name without the prefix is refused and the job ends. The list is written
// straight from the query into the sheet; a bid without permitted items gets the head row alone.
// A failure to build or save the workbook is shown in the road's error box.
#include "app/MorvaneRun.h"
#include "jobs/bills/DirectExport.h"
#include "jobs/bills/PermitQtyWorkbook.h"

using namespace morvane::bills;

void Tfrm_Excel::ExportPermitQtyItemsWorkbook() {
    auto list = std::make_shared<TDirectExport>();
    list->Document = PermitQtyFilePrefix;
    list->Sheet = PermitQtySheetLayout(BillContextOf(Global));
    list->Query = [this] {
        std::vector<TSQLiteTable> tables;
        tables.push_back(dm_main.BidDb->GetTable(PermitQtySql()));
        return tables;
    };
    RunBillExport(*this, DirectExportRoad(*this, sdlg_Bid, PermitQtyFilePrefix, list));
}
