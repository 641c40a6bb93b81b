// Job 149: the permitted-quantity items of the whole bid with their item types, on the direct
// export road beside job 130's list: the name is asked for once (a name without "물량허용공종_" is
// refused and the job ends), the rows go straight from the query into the sheet, and a bid without
// such items gets the head row alone.
#include "app/MorvaneRun.h"
#include "jobs/bills/DirectExport.h"
#include "jobs/bills/PermitQtyWorkbook.h"

using namespace morvane::bills;

void Tfrm_Excel::ExportPermitQtyItemTypesWorkbook() {
    auto list = std::make_shared<TDirectExport>();
    list->Document = PermitQtyFilePrefix;
    list->Sheet = PermitQtyItemTypesSheetLayout();
    list->Query = [this] {
        std::vector<TSQLiteTable> tables;
        tables.push_back(dm_main.BidDb->GetTable(PermitQtyItemTypesSql()));
        return tables;
    };
    RunBillExport(*this, DirectExportRoad(*this, sdlg_Bid, PermitQtyFilePrefix, list));
}
