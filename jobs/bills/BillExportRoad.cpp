// The bill export road (see BillExportRoad.h).
#include "jobs/bills/BillExportRoad.h"

#include "app/MorvaneRun.h"
#include "app/u_frm_Progress.h"
#include "jobs/bills/BillGrid.h"
#include "platform/Cp949.h"

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane::bills {

namespace {

// Keeps what follows the last '/': "a/b.xls" gives "b.xls", and a path without a slash is returned
// whole.
std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// True for anything stat can reach, folders included.
bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// An existing file the workbook would replace: a folder is none (nothing to overwrite, nothing
// to probe), and the write fails on it with its reason.
bool ExistingNonFolder(const std::string& path) {
    // A path stat cannot reach counts as no file at all.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// The part's name (or its code), or false when the bid has no part of that code.
bool FindPartName(Tfrm_Excel& form, const std::string& BP_Cd, bool partCode, std::string& name) {
    // The part code is bound before the query that uses it.
    TSQLiteDatabase& db = *form.dm_main.BidDb;
    db.AddParamText(":BP_CD", BP_Cd);
    const TSQLiteTable part = db.GetTable("SELECT BP_PartCd, BP_Name FROM Bid_Part WHERE BP_Cd = :BP_CD");
    // No row means no part of that code, and the caller shows its refusal.
    if (part.Eof()) return false;
    name = part.FieldByName(partCode ? "BP_PartCd" : "BP_Name");
    return true;
}

// With Prefix "입찰" and no FilePrefix, this gives "입찰내역_". The same text starts the proposed name
// and is what the name check expects.
std::string FilePrefixOf(const TBillExportJob& job) {
    return job.FilePrefix.empty() ? job.Prefix + "내역_" : job.FilePrefix;
}

std::string DocumentNameOf(const TBillExportJob& job) {
    return job.DocumentName.empty() ? job.Prefix + "내역" : job.DocumentName;
}

// The job's own box, when it has one, replaces the road's message dialog.
void ShowFailure(TUiPort& ui, const TBillExportJob& job, const std::string& error) {
    if (job.ShowFailure)
        job.ShowFailure(error);
    else
        ui.MessageDlg(DocumentNameOf(job) + " Data를 Excel로 내보내기 작업이 실패하였습니다.\r" + error);
}

} // namespace

// Works byte by byte: '/', '\\', control bytes and DEL become '_', so "A/B" gives "A_B". Bytes
// from 0x80 upward are kept.
std::string SafeNamePart(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) c = '_';
    }
    return out;
}

// An empty bid kind takes the bid's own prefix.
std::string BillDocumentPrefix(const std::string& bidKind, const std::string& bidPrefix) {
    return !bidKind.empty() && bidKind[0] == 'A' ? "계약" : bidPrefix;
}

// "입찰", "X", "Y" gives "입찰내역_X_Y.xls".
std::string ProposedBillFileName(const std::string& prefix, const std::string& bidName,
                                 const std::string& partName) {
    return prefix + "내역_" + SafeNamePart(bidName) + "_" + SafeNamePart(partName) + ".xls";
}

std::string ProposedExportFileName(const TBillExportJob& job, const std::string& bidName,
                                   const std::string& partName) {
    // The parts are joined in order: prefix, bid name, optional item, optional part name, then
    // suffix.
    std::string name = FilePrefixOf(job) + SafeNamePart(bidName);
    if (job.NameItem) name += "_" + SafeNamePart(*job.NameItem);
    if (job.ForPart) name += "_" + SafeNamePart(partName);
    return name + SafeNamePart(job.NameSuffix) + ".xls";
}

// Only as many leading characters of the file name as the prefix's width are compared, so folders
// in the path play no part.
bool HasBillFilePrefix(const std::string& path, const std::string& expected) {
    return Cp949Prefix(FileNameOf(path), Cp949Width(expected)) == expected;
}

// "a/b.xls" gives ".~lock.b.xls#".
std::string OfficeLockFileName(const std::string& path) {
    return ".~lock." + FileNameOf(path) + "#";
}

bool HasOfficeLockFile(const std::string& path) {
    // The folder keeps its trailing '/', so the lock name is simply appended to it. A bare name is
    // looked up relative to the working folder.
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return FileExists(folder + OfficeLockFileName(path));
}

// A lock file beside the file counts as held even when the file itself would open.
bool BillFileIsHeldOpen(const std::string& path) {
    if (HasOfficeLockFile(path)) return true;
    // A device, FIFO or socket is not opened here (opening one can block or act on it): the
    // workbook writer refuses to replace it, through the road's failure box.
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return false;
    // Opened without O_CREAT or O_TRUNC, so the file is neither made nor emptied. O_NONBLOCK keeps
    // the open from waiting.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Any failure to open, permission included, counts as held.
    if (fd < 0) return true;
    ::close(fd);
    return false;
}

void RunBillExport(Tfrm_Excel& form, const TBillExportJob& job) {
    TUiPort& ui = form.Ui;
    const std::string expected = FilePrefixOf(job);
    const std::string document = DocumentNameOf(job);

    std::string partName;
    // A reference is safe here because job and form outlive this call.
    const std::string& partCode = job.PartCode ? *job.PartCode : form.sParam2;
    // A PartName callback comes first, then a FindPartName callback, then the road's own query.
    if (job.ForPart && job.PartName) {
        partName = job.PartName();
    } else if (job.ForPart && !(job.FindPartName ? job.FindPartName(partName)
                                                  : FindPartName(form, partCode, job.ProposePartCode, partName))) {
        ShowFailure(ui, job, "공사코드 \"" + partCode + "\"에 해당하는 공사가 없습니다.");
        return;
    }

    // A FixedPath skips the dialog and the name check.
    std::string path = job.FixedPath;
    if (path.empty()) {
        TSaveDialog& dialog = *job.Dialog;
        // The loop ends on a good name, when the check is None, on cancel, or after one error when
        // the check is Refuse.
        for (;;) {
            if (job.ClearDialogTexts) {
                dialog.Title.clear();
                dialog.InitialDir.clear();
            }
            dialog.Filter = "모든 Microsoft Office Excel 파일(*.xls)|*.xls";
            dialog.DefaultExt = "xls";
            // An explicit ProposedName wins over the name built from the prefix and the names.
            if (!job.ProposeName)
                dialog.FileName.clear();
            else if (!job.ProposedName.empty())
                dialog.FileName = job.ProposedName;
            else
                dialog.FileName = ProposedExportFileName(job, form.Global.BidName, partName);
            if (!dialog.Execute()) return;
            if (job.NameCheck == TBillNameCheck::None || HasBillFilePrefix(dialog.FileName, expected)) break;
            ui.MessageDlg(!job.WrongNameText.empty()
                              ? job.WrongNameText
                              : "Error : " + document + " 파일 이름은  \"" + expected + "\" 으로 시작되어야합니다.\r" +
                                    document + " 파일 이름을 다시 넣어주십시요.");
            if (job.NameCheck == TBillNameCheck::Refuse) return;
        }
        path = dialog.FileName;
    }

    // The form's workbook gets the path here, before the existing-file checks and before anything
    // writes it.
    form.xls_ZezaVev->Filename = path;
    // Folders are left out, so the writer itself fails on them with its own reason.
    if (job.CheckExisting && ExistingNonFolder(path)) {
        // With a FixedPath there is no question, but the held-open check below still runs.
        if (job.AskOverwrite && job.FixedPath.empty() &&
            !ui.QuestionBox("같은 이름의 파일이 존재합니다.\r\r덮어쓰시겠습니까?", "Excel 파일 덮어쓰기"))
            return;
        if (BillFileIsHeldOpen(path)) {
            ui.WarningBox(
                "같은 이름의 파일이 실행 중입니다.\r\r엑셀을 종료하거나, 해당파일을 닫고 다시 시도하십시오.",
                "쓰기방지오류");
            return;
        }
    }

    std::string error;
    // WriteDirect replaces Query, Grid and Writer; its error goes to the same failure box.
    if (job.WriteDirect) {
        job.WriteDirect(error);
        if (!error.empty()) ShowFailure(ui, job, error);
        return;
    }

    TColumnGrid grid;
    std::unique_ptr<Tfrm_Progress> progress;
    {
        // The result rows go once the grid holds them, before the workbook is built.
        TBillRows rows = job.Query();
        // An empty bill stops here, before any writer runs, so an existing file stays as it was.
        if (rows.Count() == 0 && !job.EmptyBillToWriter) {
            ui.ShowMessage(job.NoDataText.empty() ? "데이타가 없습니다." : job.NoDataText);
            return;
        }
        if (job.AfterDataCheck) {
            const std::string refusal = job.AfterDataCheck();
            if (!refusal.empty()) {
                ui.ShowMessage(refusal);
                return;
            }
        }
        if (job.Grid) {
            progress = std::make_unique<Tfrm_Progress>(ui);
            progress->SetCaption(job.ProgressCaption);
            progress->edt_Message.SetText(job.ProgressMessage);
            // The gauge's range is twice the row count, and FillBillGrid is given the window.
            progress->gg_Main.SetMaxValue(rows.Count() * 2);
            FillBillGrid(grid, *job.Grid, rows, progress.get());
        }
    }

    // Without a Grid, the writer gets an empty grid and a null progress window.
    job.Writer(grid, progress.get(), error);
    // The progress window closes before any failure box shows.
    progress.reset();
    if (!error.empty()) ShowFailure(ui, job, error);
}

} // namespace morvane::bills
