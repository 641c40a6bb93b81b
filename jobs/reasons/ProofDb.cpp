// Opening evidence databases (see ProofDb.h).
#include "jobs/reasons/ProofDb.h"

#include "app/MorvaneRun.h"
#include "platform/ProgramFolders.h"

std::string AbsoluteArgumentPath(const std::string& argument) {
    if (argument.empty() || argument.front() == '/') return argument;
    return JoinPath(CurrentDir(), argument);
}

std::unique_ptr<TSQLiteDatabase> OpenProofDatabase(const std::string& argument, TProofDbAccess access) {
    return std::make_unique<TSQLiteDatabase>(AbsoluteArgumentPath(argument), /*createIfMissing=*/false,
                                             access == TProofDbAccess::ReadOnly);
}

bool Tfrm_Excel::OpenProofDb(const std::string& argument, bool readOnly,
                             std::unique_ptr<TSQLiteDatabase>& handle) {
    try {
        // The handle is replaced only when the open succeeds; an open that throws leaves whatever
        // database the caller's handle already held.
        handle = OpenProofDatabase(argument, readOnly ? TProofDbAccess::ReadOnly : TProofDbAccess::ReadWrite);
        return true;
    } catch (const ESQLiteException& e) {
        // Only the wrapper's open error is caught: its message goes in a warning, status 1 is set,
        // and false tells the caller to return before anything prints or is written.
        Ui.WarningBox(e.what(), "실행오류");
        ResultCode = 1;
        return false;
    }
}
