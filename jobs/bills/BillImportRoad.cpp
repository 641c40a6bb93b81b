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

// A refused workbook: the check's text (then the progress window, if one is open, closes),
// nothing written, result code 1.
void RefuseWorkbook(Tfrm_Excel& form, Tfrm_Progress* progress, const std::string& error) {
    form.Ui.WarningBox("Excel file을 읽는 도중 에러가 발생했습니다.\r\r" + error, "Excel 불러오기 오류");
    if (progress) progress->Close();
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

// The job's text parameters, queued for its statement of stored rows.
void QueueTextParams(TSQLiteDatabase& db, const TBillImportJob& job) {
    for (const auto& [name, value] : job.TextParams)
        db.AddParamText(name, value);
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

// What a way writes in step 5: First, then Row for table rows 1 .. Rows, each followed by the
// row text and a gauge step.
struct TWriteStep {
    std::function<void()> First{};
    int Rows = 0;
    std::function<void(int row)> Row{};
    std::string RowText{};
    bool Begun = false; // the transaction is open already (begun by the rows written behind the check)
};

// The ways an import takes from step 3 on (TDirectWay, TPlainWay, TOwnTableWay, TFetchedWay),
// each ending in the one write step.
class TImportWay {
protected:
    TImportWay(Tfrm_Excel& form, const TBillImportJob& job) : Form(form), Job(job), Db(*form.dm_main.BidDb) {}

    // Step 5: the writes in one transaction, then the commit; the progress window closes. An
    // error on the way rolls everything back (the bill stays as it was) and shows the database's
    // message in a "실행오류" box, result code 1.
    void Write(Tfrm_Progress& progress, const TWriteStep& step) {
        try {
            if (!step.Begun) Db.BeginTransaction();
            if (step.First) step.First();
            for (int r = 1; r <= step.Rows; ++r) {
                step.Row(r);
                progress.edt_Message.SetText(step.RowText);
                progress.gg_Main.AddProgress(1);
            }
            Db.Commit();
        } catch (const std::exception& e) {
            RollBack(Db);
            progress.Close();
            Form.Ui.WarningBox(e.what(), "실행오류");
            Form.ResultCode = 1;
            return;
        }
        progress.Close();
    }

    Tfrm_Excel& Form;
    const TBillImportJob& Job;
    TSQLiteDatabase& Db;
};

// An import that checks and writes the sheet itself (CheckDirect, WriteDirect).
class TDirectWay : TImportWay {
public:
    TDirectWay(Tfrm_Excel& form, const TBillImportJob& job) : TImportWay(form, job) {}
    void Run() {
        Tfrm_Progress progress(Form.Ui);
        const std::string error = Job.CheckDirect(progress);
        if (!error.empty()) {
            RefuseWorkbook(Form, &progress, error);
            return;
        }
        Write(progress, {.First = [&] { Job.WriteDirect(progress); }});
    }
};

// The bills' own import: the bill statement's rows in the stored-rows table of the job's form,
// the validator, and the row writers by the write plan.
class TPlainWay : TImportWay {
public:
    TPlainWay(Tfrm_Excel& form, const TBillImportJob& job) : TImportWay(form, job) {}
    void Run() {
        TColumnGrid table;
        QueueTextParams(Db, Job);
        TBillRows rows =
            RunBillQuery(Db, Job.StoredRowsSql, Form.sParam2, Form.Global.PriceBasisLabel, Job.Order);
        const int n = rows.Count();

        Tfrm_Progress progress(Form.Ui);
        progress.SetCaption(Job.Document + " 데이타 엑셀 읽어오기.");
        progress.edt_Message.SetText(Job.Document + " 데이타를 정리중입니다.");
        progress.gg_Main.SetMaxValue(3 * n);
        Form.EditableRowCount +=
            FillStoredRows(table, Job.TableWidth, Job.Form, rows, Db, Form.sParam2, &progress);
        rows = {};
        progress.edt_Message.SetText(Job.Document + " 데이타 파일을 읽고 있습니다.");
        progress.gg_Main.AddProgress(1);

        std::string error;
        Job.Validator(table, progress, error);
        if (!error.empty()) {
            RefuseWorkbook(Form, &progress, error);
            return;
        }
        TWriteStep step;
        step.First = [&] {
            progress.edt_Message.SetText(Job.Document + " 데이타를 정리중입니다.");
            Form.BidDetails.resize(static_cast<std::size_t>(Form.EditableRowCount));
        };
        step.Rows = n;
        step.Row = [&](int r) {
            const TRowWrite write = Job.WritePlan(table, r);
            if (write.Prices == TPriceWrite::All)
                Form.UpdateDetailPrices(r, table);
            else if (write.Prices == TPriceWrite::LabourExpense)
                Form.UpdateDetailLEPrices(r, table);
            if (write.Quantity) Form.UpdateExImportQty(r, table);
        };
        step.RowText = Job.Document + " 데이타를 읽어들이고 있습니다.";
        Write(progress, step);
    }
};

// An import with a stored-rows table of its own (TOwnStoredRows), filled from the job's own
// query (Query or OwnQuery) under the progress window.
class TOwnTableWay : protected TImportWay {
public:
    TOwnTableWay(Tfrm_Excel& form, const TBillImportJob& job) : TImportWay(form, job), Own(*job.Own) {}
    void Run() {
        QueueTextParams(Db, Job);
        TBillRows rows;
        if (Own.OwnQuery) {
            rows = RowsInQueryOrder(Own.OwnQuery(Db));
        } else {
            Db.AddParamText(":BP_CD", Form.sParam2);
            rows = Own.Query(Db, Job.StoredRowsSql);
        }
        const int n = rows.Count();
        Tfrm_Progress progress(Form.Ui);
        OpenProgress(progress, n);
        TColumnGrid table;
        FillBillGrid(table, *Own.Table, rows, &progress);
        rows = {};
        CheckAndWrite(table, n, progress);
    }

protected:
    void OpenProgress(Tfrm_Progress& progress, int rows) const {
        progress.SetCaption(Own.Caption);
        progress.edt_Message.SetText(Own.Message);
        progress.gg_Main.SetMaxValue(3 * rows);
    }

    // Steps 4 and 5 once the table holds the n stored rows: the validator (which may write the
    // rows behind its check), then the row writers of the rows it did not write.
    void CheckAndWrite(TColumnGrid& table, int n, Tfrm_Progress& progress) {
        table.FixedRows = Own.FixedRows;
        for (int c = 0; c < table.ColCount(); ++c) // the heads stay out of the stored-rows table
            table.SetCell(c, 0, std::string());
        progress.edt_Message.SetText(Own.Reading);
        progress.gg_Main.AddProgress(1);

        const auto writeRow = [&](int r) {
            if (!Own.RowCondition || Own.RowCondition(table, r)) Own.RowWriter(Db, table, r);
        };
        TWriteBehind behind;
        if (Job.Validator || Job.ValidatorWritingBehind) {
            std::string error;
            if (Job.ValidatorWritingBehind) {
                behind.Start = [&] {
                    Db.BeginTransaction();
                    if (Own.Preliminary) Own.Preliminary(Db);
                };
                behind.Write = writeRow;
                Job.ValidatorWritingBehind(table, progress, error, behind);
            } else {
                Job.Validator(table, progress, error);
            }
            if (!error.empty()) {
                RollBack(Db);
                RefuseWorkbook(Form, &progress, error);
                return;
            }
            if (behind.Failed) {
                // What a write behind the check raised ends the write step as its own would.
                Write(progress, {.First = [&] { std::rethrow_exception(behind.Failed); }, .Begun = true});
                return;
            }
            // Rows written on the way count only when they are every row of the table.
            if (behind.AllWritten && table.RowCount() != n + 1) behind.AllWritten = false;
            if (behind.Started && !behind.AllWritten) RollBack(Db); // written again below
        }

        const bool written = behind.AllWritten;
        TWriteStep step;
        step.First = [&] {
            if (!written && Own.Preliminary) Own.Preliminary(Db);
            progress.edt_Message.SetText(Own.Writing);
        };
        step.Rows = n;
        step.Row = [&](int r) {
            if (!written) writeRow(r);
        };
        step.RowText = Own.RowText;
        step.Begun = written;
        Write(progress, step);
    }

    const TOwnStoredRows& Own;
};

// An own-table import that reads its stored rows with the bill statement (ReadsBillStatement).
// Made before the workbook is read, it starts the statement at once on a thread of its own, the
// connection lent to it (TBillGridFetch), and the job's work beside it (WhileFetching) on
// another; the rows go into the table while they are fetched. Dropped unrun, it ends both.
class TFetchedWay : TOwnTableWay {
public:
    TFetchedWay(Tfrm_Excel& form, const TBillImportJob& job) : TOwnTableWay(form, job) {
        QueueTextParams(Db, Job);
        FFetch.emplace(Db, Job.StoredRowsSql, Form.sParam2, Form.Global.PriceBasisLabel, Job.Order);
        if (Own.WhileFetching) FBeside.emplace(Own.WhileFetching);
    }
    void Run() {
        TColumnGrid table;
        int n = 0;
        try {
            n = FFetch->Fill(table, *Own.Table);
        } catch (...) {
            if (FBeside) FBeside->Wait(); // what the job's work raised comes first, as before the fill
            throw;
        }
        FFetch.reset();
        if (FBeside) FBeside->Wait();
        Tfrm_Progress progress(Form.Ui);
        OpenProgress(progress, n);
        if (n > 0) progress.gg_Main.AddProgress(n); // a step for each row placed in the table
        CheckAndWrite(table, n, progress);
    }

private:
    std::optional<TBesideFetch> FBeside;
    std::optional<TBillGridFetch> FFetch; // dropped before the work beside it
};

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
    // An import reading its stored rows with the bill statement starts it before the workbook is
    // read: the two need nothing of each other. Its check (of the job's arguments alone) comes
    // first, and a refusal runs no statement; what either finds is shown only once the workbook
    // is read, as it would be then. A workbook that cannot be read drops the statement unseen.
    std::string refusal;
    std::optional<TFetchedWay> fetched;
    if (ReadsBillStatement(job)) {
        if (job.Own->Check) refusal = job.Own->Check();
        if (refusal.empty()) fetched.emplace(form, job);
    } else if (job.Own && job.Own->Check && !job.CheckDirect) {
        refusal = job.Own->Check();
    }
    std::string held;
    if (!ReadWorkbook(form, dialog.FileName, held)) {
        fetched.reset();
        std::string text = "지정된 경로의 파일을 찾을 수 없습니다.\r\r다시 한번 확인하고 시도하여 주십시오.";
        if (!held.empty()) text += "\r" + held;
        ui.WarningBox(text, "실행오류");
        form.ResultCode = 1;
        return;
    }
    if (job.CheckDirect)
        TDirectWay(form, job).Run();
    else if (!refusal.empty())
        RefuseWorkbook(form, nullptr, refusal);
    else if (fetched)
        fetched->Run();
    else if (job.Own)
        TOwnTableWay(form, job).Run();
    else
        TPlainWay(form, job).Run();
}

} // namespace morvane::bills
