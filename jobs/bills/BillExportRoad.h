// The bill export road: every bill export takes it, described by a small TBillExportJob.
//
//  1. the part's name from Bid_Part (job argument 1); a part code without a row: a message,
//     nothing written;
//  2. the save dialog proposes P + "내역_" + bid name + "_" + part name + ".xls"; a chosen name
//     that does not begin with P + "내역_" gets the error dialog and the dialog again, until a
//     good name or cancel;
//  3. an existing file: the overwrite question, then the check that no other program holds it
//     open (nothing is written to it);
//  4. the bill query; no rows: "데이타가 없습니다." (or the job's own text);
//  5. the grid under the progress window, and the sheet writer, which saves the workbook;
//  6. the failure dialog when the writer reports an error.
// An existing file is replaced only by a complete workbook: refusals, an empty bill and a
// failing writer leave it exactly as it was. The road never sets ResultCode.
//
// The other workbooks of the bill family take the same road with a few steps set otherwise:
// another file-name prefix and proposal, a name check that refuses once or none at all, no part
// (a list of the whole bid), a workbook written without the bill query and grid, their own
// failure box, a check once the bill has rows. Those are the options at the end of TBillExportJob; left alone
// they give the bills' road.
#pragma once

#include "jobs/bills/BillLayout.h"
#include "jobs/bills/BillQueries.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class Tfrm_Excel;
class Tfrm_Progress;
class TColumnGrid;
class TSaveDialog;

namespace morvane::bills {

// What the road does with a chosen file name that does not begin with the expected prefix.
enum class TBillNameCheck : std::uint8_t {
    AskAgain, // the error dialog, then the save dialog again, until a good name or cancel
    Refuse,   // the error dialog, and the job ends
    None,     // every name is taken
};

struct TBillExportJob {
    std::string Prefix;            // the document prefix P: "입찰", "계약", "부계약공종", ...
    TSaveDialog* Dialog = nullptr; // one of the job form's save dialogs
    std::string ProgressCaption;
    std::string ProgressMessage;
    // The grid the query fills; none: the grid stays empty and no progress window opens (the
    // writer then reports its grid error).
    const TBillGridLayout* Grid = nullptr;
    std::function<TBillRows()> Query;
    // Writes the grid and saves the workbook; leaves the error text empty on success.
    std::function<void(const TColumnGrid&, Tfrm_Progress*, std::string&)> Writer;

    // ---- where a job's road differs from the bills' ----
    // The start of the proposed file name and the prefix the chosen name must begin with;
    // empty: P + "내역_".
    std::string FilePrefix;
    // Added to the proposed name before ".xls" (the added-items template's "(양식)").
    std::string NameSuffix;
    TBillNameCheck NameCheck = TBillNameCheck::AskAgain;
    // Job argument 1 names a part, looked up first, whose name follows the bid's in the proposed
    // name. false: a list of the whole bid, proposed as FilePrefix + bid name + NameSuffix + ".xls".
    bool ForPart = true;
    // The document as the refusal and failure texts name it; empty: P + "내역".
    std::string DocumentName;
    // The message of a bill without rows; empty: "데이타가 없습니다.".
    std::string NoDataText;
    // A workbook built without the bill query and grid: runs in place of Query, Grid and Writer
    // once the file is chosen, and leaves the error text empty on success.
    std::function<void(std::string&)> WriteDirect;
    // Shows a writer's error text; none: the failure dialog, DocumentName + " Data를 Excel로
    // 내보내기 작업이 실패하였습니다." + CR + the text.
    std::function<void(const std::string&)> ShowFailure;
    // The proposed name carries the part's code (BP_PartCd) in place of its name.
    bool ProposePartCode = false;
    // The part's name as the job finds it, in place of the lookup of job argument 1 (a job of
    // a part whose part is named otherwise); never refuses.
    std::function<std::string()> PartName;
    // A bill without rows is no message of its own: the grid goes to the writer with its heads
    // alone, and the writer's grid error is shown.
    bool EmptyBillToWriter = false;
    // A check once the query has rows and before the grid is filled: a text ends the job with
    // that text in an information box (a document some editions do not serve). Empty: go on.
    std::function<std::string()> AfterDataCheck;
    // Looks the part's name up in place of the road's own query (the job's data module
    // operation); false: the bid has no such part.
    std::function<bool(std::string&)> FindPartName;
    // The direct exports: every text of the dialog is cleared before Filter, DefaultExt and
    // FileName are set; ProposeName false leaves FileName empty; AskOverwrite false takes an
    // existing file without the question (it is still checked for being held open).
    bool ClearDialogTexts = false;
    bool ProposeName = true;
    bool AskOverwrite = true;
    // The whole proposed name, in place of the one built from FilePrefix and the names (a
    // document whose name puts more between its prefix and the bid's name).
    std::string ProposedName;
    // false: an existing file is neither asked about nor checked here; the writer refuses a file
    // an office suite holds with its own save error.
    bool CheckExisting = true;
    // A name the proposed file name carries between the bid's and the part's, after a "_", made
    // safe the same way (the industry of the industry subcontract bill); none: nothing.
    std::optional<std::string> NameItem;
    // The part code looked up for the proposed name; none: job argument 1.
    std::optional<std::string> PartCode;
    // The text of a chosen name without the prefix; empty: "Error : " + DocumentName + " 파일
    // 이름은  \"" + prefix + "\" 으로 시작되어야합니다." + CR + DocumentName + " 파일 이름을 다시
    // 넣어주십시요." (a document whose prefix word differs from its name words it itself).
    std::string WrongNameText;
    // A file the job names itself (a fixed folder): no dialog, no name check and no question; an
    // existing file is only checked for being held open, then replaced. Its folder must exist.
    std::string FixedPath;
};

void RunBillExport(Tfrm_Excel& form, const TBillExportJob& job);

// The document prefix of the bid and contract bills: "계약" for a contract (bid kind "A..."),
// else the bid's own prefix.
std::string BillDocumentPrefix(const std::string& bidKind, const std::string& bidPrefix);

// A bid or part name as part of a proposed file name: path separators and control characters
// replaced by "_".
std::string SafeNamePart(const std::string& name);

// P + "내역_" + bid name + "_" + part name + ".xls", path separators and control characters of
// the two names replaced by "_".
std::string ProposedBillFileName(const std::string& prefix, const std::string& bidName,
                                 const std::string& partName);
// The name a job's save dialog proposes: FilePrefix + bid name (+ "_" + part name for a job of
// a part) + NameSuffix + ".xls", the names and the suffix (it may hold database values too) made
// safe as above.
std::string ProposedExportFileName(const TBillExportJob& job, const std::string& bidName,
                                   const std::string& partName);

// Whether the file name of a path (folder removed) begins with the expected prefix, compared
// over the prefix's code-page-949 width.
bool HasBillFilePrefix(const std::string& path, const std::string& expected);

// Whether another program holds the existing file open: it cannot be opened for writing (it is
// opened without truncating, never written), or an office suite's lock file ".~lock.NAME#"
// stands beside it. A device, FIFO or socket is never opened and counts as not held: the
// writer refuses it.
bool BillFileIsHeldOpen(const std::string& path);
// Whether an office suite's lock file ".~lock.NAME#" stands beside the file.
bool HasOfficeLockFile(const std::string& path);
// The name of that lock file (without its folder).
std::string OfficeLockFileName(const std::string& path);

} // namespace morvane::bills
