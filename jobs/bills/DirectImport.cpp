// The direct import road (see DirectImport.h).
#include "jobs/bills/DirectImport.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/bills/BillExportRoad.h"

#include <stdexcept>

namespace morvane::bills {

namespace {

// Whether the job may read sheet 0 (see TDirectImport::Head).
bool IsJobSheet(const xls::TSheet& sheet, const std::vector<std::string>& head) {
    // An empty head accepts any sheet.
    if (head.empty()) return true;
    if (sheet.FirstRow > sheet.LastRow) return false; // no cell at all
    std::vector<std::string> shown, wanted;
    // The comparison uses only non-empty trimmed texts, in order. For example, a head of "A", "",
    // "B" matches a first row of "A", blank, "B" and also "A", "B" in adjacent cells.
    for (int c = sheet.FirstCol; c <= sheet.LastCol; ++c)
        if (std::string t = TrimText(sheet.ReadString(c, sheet.FirstRow)); !t.empty()) shown.push_back(t);
    for (const std::string& h : head)
        if (std::string t = TrimText(h); !t.empty()) wanted.push_back(t);
    return shown == wanted;
}

// Errors from the rollback are swallowed so that the first failure is the one reported.
void RollbackQuietly(TSQLiteDatabase& db) {
    if (!db.InTransaction()) return;
    try {
        db.Rollback();
    } catch (const std::exception&) {
    }
}

} // namespace

void RunDirectImport(Tfrm_Excel& form, const TDirectImport& job) {
    TOpenDialog& dialog = *job.Dialog;
    dialog.Filter = "모든 Microsoft Office Excel 파일(*.xls)|*.xls";
    dialog.DefaultExt = "xls";
    dialog.FileName = job.FileName;
    // A cancelled dialog ends the job with nothing read.
    if (!dialog.Execute()) return;
    try {
        // A lock file, a read error and a foreign sheet all take the same read-failure path.
        if (HasOfficeLockFile(dialog.FileName))
            throw std::runtime_error("The file is open in another program");
        form.xls_ZezaVev->Filename = dialog.FileName;
        form.xls_ZezaVev->Read();
        if (!IsJobSheet(form.xls_ZezaVev->Sheets().Items(0), job.Head))
            throw std::runtime_error("The first sheet is not the job's");
    } catch (const std::exception&) {
        if (job.ReadFailure) {
            job.ReadFailure();
        } else {
            form.Ui.WarningBox(
                "지정된 경로의 파일을 찾을 수 없습니다.\r\r다시 한번 확인하고 시도하여 주십시오.",
                "실행오류");
            form.ResultCode = 1;
        }
        return;
    }

    const xls::TSheet& sheet = form.xls_ZezaVev->Sheets().Items(0);
    TSQLiteDatabase& db = job.Db ? *job.Db : *form.dm_main.BidDb;
    std::string refusal;
    try {
        // The checks only read, so a refusal found here needs no rollback and no write lock is
        // held while its box waits for the user.
        // A sheet without cells has FirstRow 65535 and LastRow 0: no row.
        if (job.Check)
            for (int r = sheet.FirstRow + 1; r <= sheet.LastRow && refusal.empty(); ++r)
                refusal = job.Check(sheet, r);
        if (refusal.empty()) {
            // Prepare runs before the transaction opens, and Before runs inside it.
            if (job.Prepare) job.Prepare();
            db.BeginTransaction();
            if (job.Before) job.Before();
            // The first refusing row stops the loop, and the whole transaction is rolled back, so
            // no row of a refused sheet is stored.
            for (int r = sheet.FirstRow + 1; r <= sheet.LastRow && refusal.empty(); ++r)
                refusal = job.Row(sheet, r);
            if (refusal.empty()) {
                if (job.BeforeCommit) job.BeforeCommit();
                db.Commit();
            } else {
                RollbackQuietly(db);
            }
        }
    } catch (const std::exception& e) {
        RollbackQuietly(db);
        if (job.Failure) {
            job.Failure(e);
        } else {
            form.Ui.WarningBox(e.what(), "실행오류");
            form.ResultCode = 1;
        }
        return;
    }
    // A refusal leaves ResultCode unchanged; only Refuse, when set, reports it.
    if (!refusal.empty()) {
        if (job.Refuse) job.Refuse(refusal);
        return;
    }
    // Done runs only after a commit.
    if (job.Done) job.Done();
}

} // namespace morvane::bills
