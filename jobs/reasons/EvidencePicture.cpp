// Evidence pictures on the ratio papers' and evidence documents' pages (see EvidencePicture.h).
#include "jobs/reasons/EvidencePicture.h"

#include "app/Base64.h"
#include "jobs/reasons/StoredPicture.h"

#include <memory>

namespace {

constexpr double kMessageWidth = 664;

void ShowMessageInstead(TRpImage& image, TRpLabel& message, const char* text) {
    image.Clear();
    image.Visible = false;
    image.Width = image.Height = 0;
    message.Caption = text;
    message.Visible = true;
    message.Width = kMessageWidth;
}

} // namespace

TEvidencePictureState ShowEvidencePicture(TSQLiteDatabase& db, const std::string& BP_No,
                                          const std::string& kind, TRpImage& image, TRpLabel& message,
                                          double shownWidth, double shownHeight) {
    TStoredPicture stored;
    try {
        stored = ReadStoredPictureAs(db, BP_No, kind);
    } catch (const EPictureError&) {
        stored.State = TStoredPictureState::Invalid;
    } catch (const EBase64Error&) {
        stored.State = TStoredPictureState::Invalid;
    }
    switch (stored.State) {
    case TStoredPictureState::Picture:
        message.Caption.clear();
        message.Visible = false;
        message.Width = 0;
        image.Visible = true;
        image.Width = shownWidth;
        image.Height = shownHeight;
        image.SetPicture(std::make_shared<const TPicture>(std::move(*stored.Picture)));
        return TEvidencePictureState::Shown;
    case TStoredPictureState::NoRow:
        ShowMessageInstead(image, message, "비어있는 증빙서류 이미지 입니다.");
        return TEvidencePictureState::Empty;
    case TStoredPictureState::Unsupported:
        ShowMessageInstead(image, message, "본 증빙서류는 출력을 지원하지 않습니다.");
        return TEvidencePictureState::Unsupported;
    case TStoredPictureState::Invalid:
    case TStoredPictureState::Empty:
        break;
    }
    ShowMessageInstead(image, message, "출력할 수 없는 올바르지 않은 증빙서류 이미지 입니다.");
    return TEvidencePictureState::Invalid;
}
