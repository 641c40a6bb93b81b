// The bill import road (see BillImportRoad.h).
#include "jobs/bills/BillImportRoad.h"

#include "app/MorvaneRun.h"
#include "app/u_frm_Progress.h"
#include "jobs/bills/BillExportRoad.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillSheetChecks.h"

#include <exception>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>

namespace morvane::bills {

std::string BillImportFilter(const std::string& document) {
    return document + " Excel 파일|" + document + "_*.xls;계약내역_*.xls";
}

namespace {

// Reads the chosen workbook; false when it cannot be read. A workbook refused for an office
// suite's lock file beside it gets that file's name in `held`, so the user sees what holds it
// (a suite that crashed leaves the lock file behind).
bool ReadWorkbook(Tfrm_Excel& form, const std::string& path, std::string& held) {
    try {
        // A workbook open in an office suite is refused as one the system keeps locked.
        if (HasOfficeLockFile(path)) {
            held = OfficeLockFileName(path);
            return false;
        }
        form.xls_ZezaVev->Filename = path;
        form.xls_ZezaVev->Read();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A refused workbook: the check's text, nothing written, result code 1.
void RefuseWorkbook(Tfrm_Excel& form, Tfrm_Progress& progress, const std::string& error) {
    form.Ui.WarningBox("Excel file을 읽는 도중 에러가 발생했습니다.\r\r" + error, "Excel 불러오기 오류");
    progress.Close();
    form.ResultCode = 1;
}

// Ends the import's transaction, if one is open, leaving nothing of it.
void RollBack(TSQLiteDatabase& db) {
    if (db.InTransaction()) {
        try {
            db.Rollback();
        } catch (const std::exception&) {
        }
    }
}

// A database error inside the transaction: nothing of the import stays, the bill is as it was.
void AbandonImport(Tfrm_Excel& form, Tfrm_Progress& progress, const std::exception& e) {
    RollBack(*form.dm_main.BidDb);
    progress.Close();
    form.Ui.WarningBox(e.what(), "실행오류");
    form.ResultCode = 1;
}

// Steps 3 to 5 of an import that checks and writes the sheet itself.
void RunSelfCheckedImport(Tfrm_Excel& form, const TBillImportJob& job) {
    Tfrm_Progress progress(form.Ui);
    const std::string error = job.CheckDirect(progress);
    if (!error.empty()) {
        RefuseWorkbook(form, progress, error);
        return;
    }
    TSQLiteDatabase& db = *form.dm_main.BidDb;
    try {
        db.BeginTransaction();
        job.WriteDirect(progress);
        db.Commit();
    } catch (const std::exception& e) {
        AbandonImport(form, progress, e);
        return;
    }
    progress.Close();
}

// Whether an import with its own stored-rows table reads them with the bill statement (not a
// query of the job's own).
bool ReadsBillStatement(const TBillImportJob& job) {
    return !job.CheckDirect && job.Own && !job.Own->OwnQuery && !job.Own->Query;
}

// A job's work beside the fetch (TOwnStoredRows::WhileFetching), on a thread of its own from the
// start of the fetch; where no thread is to be had, on the caller's when it is waited for.
class TBesideFetch {
public:
    explicit TBesideFetch(const std::function<void()>& work) : FWork(work) {
        try {
            FThread = std::thread([this] {
                try {
                    FWork();
                } catch (...) {
                    FError = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
        }
    }
    ~TBesideFetch() {
        if (FThread.joinable()) FThread.join();
    }
    TBesideFetch(const TBesideFetch&) = delete;
    TBesideFetch& operator=(const TBesideFetch&) = delete;
    // The work done (waited for, or done now), raising what it raised.
    void Wait() {
        if (FDone) return;
        FDone = true;
        if (FThread.joinable())
            FThread.join();
        else if (!FError)
            FWork();
        if (FError) std::rethrow_exception(FError);
    }

private:
    std::function<void()> FWork;
    std::exception_ptr FError;
    bool FDone = false;  // waited for
    std::thread FThread; // last: started once the rest is there
};

// Steps 3 to 5 of an import with its own stored-rows table: the check's refusal (made before the
// workbook was read), else the stored rows from `fetch` (the bill statement started then, and
// `beside` with it) or from the job's own query.
void RunOwnTableImport(Tfrm_Excel& form, const TBillImportJob& job, const std::string& refusal,
                       std::optional<TBillGridFetch>& fetch, std::optional<TBesideFetch>& beside) {
    const TOwnStoredRows& own = *job.Own;
    TSQLiteDatabase& db = *form.dm_main.BidDb;
    if (!refusal.empty()) {
        form.Ui.WarningBox("Excel file을 읽는 도중 에러가 발생했습니다.\r\r" + refusal, "Excel 불러오기 오류");
        form.ResultCode = 1;
        return;
    }

    TColumnGrid table;
    // The bill statement's rows go straight into the table while they are fetched; a job's own
    // query fills it from the whole result.
    const bool billQuery = fetch.has_value();
    TBillRows rows;
    int n = 0;
    if (billQuery) {
        try {
            n = fetch->Fill(table, *own.Table);
        } catch (...) {
            if (beside) beside->Wait(); // what the job's work raised comes first, as before the fill
            throw;
        }
        fetch.reset();
        if (beside) beside->Wait();
    } else {
        for (const auto& [name, value] : job.TextParams)
            db.AddParamText(name, value);
        if (own.OwnQuery) {
            rows = RowsInQueryOrder(own.OwnQuery(db));
        } else {
            db.AddParamText(":BP_CD", form.sParam2);
            rows = own.Query(db, job.StoredRowsSql);
        }
        n = rows.Count();
    }
    Tfrm_Progress progress(form.Ui);
    progress.SetCaption(own.Caption);
    progress.edt_Message.SetText(own.Message);
    progress.gg_Main.SetMaxValue(3 * n);
    if (billQuery) {
        if (n > 0) progress.gg_Main.AddProgress(n); // a step for each row placed in the table
    } else {
        FillBillGrid(table, *own.Table, rows, &progress);
        rows = {};
    }
    table.FixedRows = own.FixedRows;
    for (int c = 0; c < table.ColCount(); ++c) // the heads stay out of the stored-rows table
        table.SetCell(c, 0, std::string());
    progress.edt_Message.SetText(own.Reading);
    progress.gg_Main.AddProgress(1);

    const auto startWriting = [&] {
        db.BeginTransaction();
        if (own.Preliminary) own.Preliminary(db);
    };
    const auto writeRow = [&](int r) {
        if (!own.RowCondition || own.RowCondition(table, r)) own.RowWriter(db, table, r);
    };
    TWriteBehind behind;
    if (job.Validator || job.ValidatorWritingBehind) {
        std::string error;
        if (job.ValidatorWritingBehind) {
            behind.Start = startWriting;
            behind.Write = writeRow;
            job.ValidatorWritingBehind(table, progress, error, behind);
        } else {
            job.Validator(table, progress, error);
        }
        if (!error.empty()) {
            RollBack(db);
            RefuseWorkbook(form, progress, error);
            return;
        }
        if (behind.Failed) {
            try {
                std::rethrow_exception(behind.Failed);
            } catch (const std::exception& e) {
                AbandonImport(form, progress, e);
                return;
            }
        }
        // Rows written on the way count only when they are every row of the table.
        if (behind.AllWritten && table.RowCount() != n + 1) behind.AllWritten = false;
        if (behind.Started && !behind.AllWritten) RollBack(db); // written again below
    }

    try {
        if (!behind.AllWritten) startWriting();
        progress.edt_Message.SetText(own.Writing);
        for (int r = 1; r <= n; ++r) {
            if (!behind.AllWritten) writeRow(r);
            progress.edt_Message.SetText(own.RowText);
            progress.gg_Main.AddProgress(1);
        }
        db.Commit();
    } catch (const std::exception& e) {
        AbandonImport(form, progress, e);
        return;
    }
    progress.Close();
}

} // namespace

void RunBillImport(Tfrm_Excel& form, const TBillImportJob& job) {
    TUiPort& ui = form.Ui;
    TOpenDialog& dialog = *job.Dialog;
    dialog.FileName = job.FileName;
    dialog.Filter = job.Filter;
    if (!dialog.Execute()) {
        form.ResultCode = 1;
        return;
    }
    std::string held;
    // An import reading its stored rows with the bill statement starts it before the workbook is
    // read: the two need nothing of each other. Its check (of the job's arguments alone) comes
    // first, and a refusal runs no statement; what either finds is shown only once the workbook
    // is read, as it would be then. A workbook that cannot be read drops the statement unseen.
    std::string refusal;
    std::optional<TBillGridFetch> fetch;
    std::optional<TBesideFetch> beside;
    if (ReadsBillStatement(job)) {
        if (job.Own->Check) refusal = job.Own->Check();
        if (refusal.empty()) {
            TSQLiteDatabase& db = *form.dm_main.BidDb;
            for (const auto& [name, value] : job.TextParams)
                db.AddParamText(name, value);
            fetch.emplace(db, job.StoredRowsSql, form.sParam2, form.Global.PriceBasisLabel, job.Order);
            if (job.Own->WhileFetching) beside.emplace(job.Own->WhileFetching);
        }
    } else if (job.Own && job.Own->Check && !job.CheckDirect) {
        refusal = job.Own->Check();
    }
    if (!ReadWorkbook(form, dialog.FileName, held)) {
        fetch.reset();
        beside.reset();
        std::string text = "지정된 경로의 파일을 찾을 수 없습니다.\r\r다시 한번 확인하고 시도하여 주십시오.";
        if (!held.empty()) text += "\r" + held;
        ui.WarningBox(text, "실행오류");
        form.ResultCode = 1;
        return;
    }
    if (job.CheckDirect) {
        RunSelfCheckedImport(form, job);
        return;
    }
    if (job.Own) {
        RunOwnTableImport(form, job, refusal, fetch, beside);
        return;
    }

    TSQLiteDatabase& db = *form.dm_main.BidDb;
    TColumnGrid table;
    for (const auto& [name, value] : job.TextParams)
        db.AddParamText(name, value);
    TBillRows rows =
        RunBillQuery(db, job.StoredRowsSql, form.sParam2, form.Global.PriceBasisLabel, job.Order);
    const int n = rows.Count();

    Tfrm_Progress progress(ui);
    progress.SetCaption(job.Document + " 데이타 엑셀 읽어오기.");
    progress.edt_Message.SetText(job.Document + " 데이타를 정리중입니다.");
    progress.gg_Main.SetMaxValue(3 * n);
    form.EditableRowCount +=
        FillStoredRows(table, job.TableWidth, job.Form, rows, db, form.sParam2, &progress);
    rows = {};
    progress.edt_Message.SetText(job.Document + " 데이타 파일을 읽고 있습니다.");
    progress.gg_Main.AddProgress(1);

    std::string error;
    job.Validator(table, progress, error);
    if (!error.empty()) {
        RefuseWorkbook(form, progress, error);
        return;
    }

    try {
        db.BeginTransaction();
        progress.edt_Message.SetText(job.Document + " 데이타를 정리중입니다.");
        form.BidDetails.resize(static_cast<std::size_t>(form.EditableRowCount));
        for (int r = 1; r <= n; ++r) {
            const TRowWrite write = job.WritePlan(table, r);
            if (write.Prices == TPriceWrite::All)
                form.UpdateDetailPrices(r, table);
            else if (write.Prices == TPriceWrite::LabourExpense)
                form.UpdateDetailLEPrices(r, table);
            if (write.Quantity) form.UpdateExImportQty(r, table);
            progress.edt_Message.SetText(job.Document + " 데이타를 읽어들이고 있습니다.");
            progress.gg_Main.AddProgress(1);
        }
        db.Commit();
    } catch (const std::exception& e) {
        AbandonImport(form, progress, e);
        return;
    }
    progress.Close();
}

} // namespace morvane::bills
