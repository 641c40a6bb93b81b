// Job 94: the review-group summary (groups "1" to "999") written without a dialog into the folder
// "심사공종엑셀저장" of the user's documents folder, created when missing, under a name made of the
// construction code and the registration number. An existing file is replaced without a question
// unless another program holds it open; a name that would leave the folder, a folder that cannot
// be made and a held file all get the "쓰기방지오류" box, and nothing is written.
#include "app/MorvaneRun.h"
#include "jobs/review/ReviewGroupSummary.h"
#include "jobs/review/ReviewRoad.h"
#include "platform/UserFolders.h"

#include <filesystem>

using namespace morvane::review;

void Tfrm_Excel::SaveReviewGroupsToFixedFolder() {
    const std::optional<std::string> name = ReviewGroupFileName(Global.ConstCd, Global.CoRegNo);
    const std::string documents = UserDocumentsDir();
    const std::string folder = documents.empty() ? std::string() : documents + "/심사공종엑셀저장";
    std::error_code ec;
    if (!name || folder.empty() || (std::filesystem::create_directories(folder, ec), ec) ||
        !std::filesystem::is_directory(folder, ec)) {
        Ui.WarningBox(
            "같은 이름의 파일이 실행 중입니다.\r\r엑셀을 종료하거나, 해당파일을 닫고 다시 시도하십시오.",
            "쓰기방지오류");
        return;
    }
    RunReviewExportTo(*this, ReviewGroupSummaryExport(*this, "999"), folder + "/" + *name);
}
