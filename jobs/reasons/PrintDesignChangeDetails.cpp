// Jobs 26, 118, 122, 43 and 53: the design-change detail bills. Jobs 26, 118 and 122 say so and
// end (status 0) when nothing changed; jobs 43 and 53 preview whatever they find.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/reasons/DesignChangeReports.h"
#include "jobs/reasons/DesignChangeSql.h"

namespace {

// Every design-change query runs through here, so :PRTDATE is bound to the local date before each
// GetTable.
TSQLiteTable DesignChangeRows(Tfrm_Excel& form, const std::string& sql) {
    TSQLiteDatabase& db = *form.dm_main.BidDb;
    db.AddParamText(":PRTDATE", LocalToday());
    return db.GetTable(sql);
}

// With emptyCheck, as for jobs 26, 118 and 122, a query without rows shows the no-data message and
// builds no form; without it, the form previews even with no rows.
template <class TForm> void PreviewRows(Tfrm_Excel& form, TSQLiteTable& rows, bool emptyCheck) {
    if (emptyCheck && rows.Count() == 0) {
        form.Ui.ShowMessage("데이터가 없습니다.");
        return;
    }
    TForm report(form, rows);
    report.Preview();
}

} // namespace

void Tfrm_Excel::PrintDesignChangeDetail() {
    TSQLiteTable rows = DesignChangeRows(*this, morvane::reasons::DesignChangeByAddedQtySql());
    PreviewRows<Trp_DetailChange>(*this, rows, true);
}

void Tfrm_Excel::PrintDesignChangeDetailByQty() {
    TSQLiteTable rows = DesignChangeRows(*this, morvane::reasons::DesignChangeByQtySql(false));
    PreviewRows<Trp_DetailChangeVLN6>(*this, rows, true);
}

void Tfrm_Excel::PrintDesignChangeDetailByQtyEdition() {
    TSQLiteTable rows = DesignChangeRows(*this, morvane::reasons::DesignChangeByQtySql(true));
    const int ed = Global.EditionNo;
    // Job 122 takes the ORV form only for editions 14 and 16 judged by way type 1; edition 14 with
    // any other type gets the same VLN6 form as job 118.
    if ((ed == 14 || ed == 16) && Global.JudgeWayType == 1)
        PreviewRows<Trp_DetailChangeORV>(*this, rows, true);
    else
        PreviewRows<Trp_DetailChangeVLN6>(*this, rows, true);
}

void Tfrm_Excel::PrintAddedItems() {
    TSQLiteTable rows = DesignChangeRows(*this, morvane::reasons::AddedItemsSql());
    PreviewRows<Tfrm_torvexDetailChange>(*this, rows, false);
}

void Tfrm_Excel::PrintQtyIncreases() {
    // The edition-5 flag chooses what the rise is measured by: the added quantity, or the rise
    // over the design quantity.
    TSQLiteTable rows = DesignChangeRows(*this, morvane::reasons::QtyIncreasesSql(Global.EditionNo == 5));
    PreviewRows<Tu_frm_DetailincrqtyTORVEX>(*this, rows, false);
}
