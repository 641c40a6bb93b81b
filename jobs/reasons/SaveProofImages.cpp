// Job 25: every evidence picture linked to a reason paper, out of an evidence database (job
// argument 1) into a folder tree under job argument 2: a folder per review group and item, a
// sub-folder per reason title, a file per evidence (".JPG" or ".GIF").
//
// Nothing is written outside argument 2's folder: every name taken from the databases (group
// title, reason title, evidence name) passes through SanitizeFileName, a name then empty or only
// dots becomes "_", and one longer than a file name may be is cut at a character boundary before
// its extension. The rows are read without their pictures and each picture is then read (by the
// row the join found) and decoded alone, so memory holds one picture at a time. A JPEG file is the stored
// picture without its junk bytes, a GIF file the bytes its Base64 text encodes; each is written through a
// temporary file and a rename, never half-written and never through a temporary picture file. A missing
// evidence database is reported before anything is written (status 1); any failure after that ends the job
// with the warning " 파일저장중 오류가 발생하였습니다." (status 0), the pictures written before staying.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "app/u_frm_Progress.h"
#include "jobs/reasons/ProofDb.h"
#include "jobs/reasons/StoredPicture.h"
#include "xls/SafeFile.h"

#include <filesystem>
#include <stdexcept>

namespace {

// Longest file name the file systems take, in bytes.
constexpr std::size_t MaxNameBytes = 255;

// The longest start of a UTF-8 text of at most n bytes that ends on a character boundary.
std::string CutUtf8(const std::string& text, std::size_t n) {
    if (text.size() <= n) return text;
    std::size_t end = n;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// A name from the database as one component of a path: sanitized, "_" when nothing but dots
// (or nothing) is left, cut so that with its extension it fits a file name.
std::string ProofPathComponent(const std::string& name, const std::string& extension) {
    std::string part = Tfrm_Excel::SanitizeFileName(name);
    if (part.find_first_not_of('.') == std::string::npos) part = "_";
    return CutUtf8(part, MaxNameBytes - extension.size()) + extension;
}

} // namespace

void Tfrm_Excel::SaveProofImages() {
    Tfrm_Progress progress(Ui);
    progress.SetCaption("증빙자료 저장");
    progress.edt_Message.SetText("증빙자료 저장중입니다.");
    if (TrimText(sParam2).empty() || TrimText(sParam3).empty()) {
        Ui.ShowMessage("파라미터(sParam2=" + sParam2 + ", sParam3=" + sParam3 + ")를 확인하세요!!!");
        return;
    }
    if (!OpenProofDb(sParam2, true, dm_main.ProofImageDb)) return;
    TSQLiteDatabase& db = *dm_main.ProofImageDb;
    const std::filesystem::path root = AbsoluteArgumentPath(sParam3);

    try {
        // Without the pictures: each is read alone below, by the row the join found.
        TSQLiteTable rows =
            db.GetTable("SELECT A.BP_CD, A.BR_NO, A.BR_TITLE, A.BD_DetailCd, C.BP_No, C.BP_ProofName, "
                        "C.BP_ImageType, C.BP_Memo, C.rowid AS PROOF_ROWID "
                        "FROM BID_REASONPAPER A, BID_PROOFCON B, BID_PROOF C "
                        "WHERE A.BR_NO = B.BR_NO AND B.BP_NO = C.BP_NO");
        progress.gg_Main.SetMaxValue(rows.Count());
        for (; !rows.Eof(); rows.Next()) {
            std::string group;
            dm_main.GetReviewGroupTitle(rows.FieldByName("BD_DetailCd"), rows.FieldByName("BP_CD"), group);
            const std::filesystem::path folder =
                root / ProofPathComponent(group, "") / ProofPathComponent(rows.FieldByName("BR_TITLE"), "");
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            if (ec || !std::filesystem::is_directory(folder))
                throw std::runtime_error("Cannot create " + folder.string());

            const TStoredPicture picture =
                ReadStoredPictureOfRow(db, rows.FieldAsInteger(rows.FieldIndex("PROOF_ROWID")));
            if (picture.State == TStoredPictureState::Invalid)
                continue; // no gauge step, as for any skipped row
            if (picture.Picture) {
                const std::string extension = picture.Picture->Kind() == TPictureKind::Jpeg ? ".JPG" : ".GIF";
                const std::vector<std::uint8_t>& bytes = picture.Picture->Bytes();
                morvane::xls::ReplaceFile(
                    (folder / ProofPathComponent(rows.FieldByName("BP_ProofName"), extension)).string(),
                    [&bytes](morvane::xls::TByteSink& sink) { sink.Write(bytes.data(), bytes.size()); });
            }
            progress.gg_Main.AddProgress(1);
        }
    } catch (const std::exception&) {
        progress.Close();
        Ui.WarningBox(" 파일저장중 오류가 발생하였습니다.", "알림");
        return;
    }
    progress.Close();
}
