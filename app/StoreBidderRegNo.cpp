// Job 142: the bidder's business registration number, kept by the host in the user's
// settings, copied into the bid database. It runs without the bid header.
#include "app/MorvaneRun.h"
#include "platform/SettingsStore.h"

void Tfrm_Excel::StoreBidderRegNo() {
    const TSettingsStore settings;
    // The host expects the settings to exist once the job has looked; a failure to create
    // them only means there is no number.
    settings.EnsureSection("Settings");
    const std::string regNo = settings.ReadString("Settings", "CompanyReg");
    if (regNo.empty()) {
        ResultCode = 1;
        return;
    }

    ResultCode = 0;
    TSQLiteDatabase& db = *dm_main.BidDb;
    try {
        db.BeginTransaction();
        db.ExecSQL("DELETE FROM BID_CORPORATENUM");
        db.AddParamInt(":BI_commitID", 1);
        db.AddParamText(":BI_commitCoRegNo", regNo);
        db.ExecSQL("INSERT INTO BID_CORPORATENUM (BI_commitID, BI_commitCoRegNo) "
                   "VALUES (:BI_commitID, :BI_commitCoRegNo)");
        db.Commit();
    } catch (const std::exception& e) {
        dm_main.RollbackOpenTransactions();
        Ui.WarningBox(e.what(), "실행오류");
        ResultCode = 1;
    }
}
