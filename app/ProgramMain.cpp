#include "app/ProgramMain.h"

#include "app/MorvaneRun.h"
#include "platform/FrontEndChoice.h"
#include "platform/InstanceGuard.h"
#include "platform/ProgramFolders.h"
#include "platform/qt/FrontEnd.h"

#include "xls/XLSBook.h"

#include <cstdio>
#include <exception>

namespace {
// A job that fails leaves its workbook as it was: the temporary picture files a read made
// are removed before the program ends, as a finished job's Clear would.
void ClearWorkbook(Tfrm_Excel& form) noexcept {
    try {
        if (form.xls_ZezaVev) form.xls_ZezaVev->Clear();
    } catch (...) {
        // The warning about the job's own failure matters more.
    }
}
} // namespace

int ProgramMain(int argc, const char* const* argv) {
    CaptureStartDir();
    std::unique_ptr<TUiPort> ui;
    try {
        ui = CreateFrontEnd();
    } catch (const std::exception& e) { // the Qt front end's module missing or broken
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (!ui) { // Qt asked for, no display: nothing is opened, no one to tell but standard error
        std::fprintf(stderr, "%s\n", NoDisplayMessage().c_str());
        return 1;
    }
    // Workbook pictures asked for as images are decoded by Qt's image reader.
    morvane::xls::SetPictureDecoder(DecodePictureWithQt);

    TInstanceGuard guard;
    switch (guard.Acquire()) {
    case TInstanceGuard::TResult::Acquired:
        break;
    case TInstanceGuard::TResult::HeldElsewhere:
        ui->ErrorBox("인쇄화면 또는 엑셀불러오기 화면을 닫고 다시실행하십시요.", "인쇄 및 엑셀기능 에러");
        ui->NoteExit(SecondInstanceStatus);
        return SecondInstanceStatus;
    case TInstanceGuard::TResult::Unavailable:
        // Running unguarded would let two runs write the same bid at once.
        ui->WarningBox("중복 실행을 막는 잠금 파일을 만들 수 없습니다.\r" + guard.Problem(), "실행오류");
        ui->NoteExit(1);
        return 1;
    }

    // Previews and printing of reports, and text measuring, for the front end chosen above.
    const TReportFrontEndInstall reports(*ui);
    Tdm_main dm_main;
    TGlobal Global;
    Tfrm_Excel frm_Excel(*ui, dm_main, Global);
    int status;
    try {
        frm_Excel.FormCreate();
        frm_Excel.FormShow(CommandLineArguments(argc, argv));
        status = frm_Excel.ResultCode;
    } catch (const std::exception& e) {
        dm_main.RollbackOpenTransactions();
        ClearWorkbook(frm_Excel);
        ui->WarningBox(e.what(), "실행오류");
        status = 1;
    } catch (...) {
        dm_main.RollbackOpenTransactions();
        ClearWorkbook(frm_Excel);
        ui->WarningBox("Unknown error", "실행오류");
        status = 1;
    }
    ui->NoteExit(status);
    return status;
}
