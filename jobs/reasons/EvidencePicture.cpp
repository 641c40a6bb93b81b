// Evidence pictures on the ratio papers' and evidence documents' pages (see EvidencePicture.h).
#include "jobs/reasons/EvidencePicture.h"

#include "app/Base64.h"
#include "jobs/reasons/StoredPicture.h"
#include "platform/report/RpBand.h"

#include <memory>

namespace {

// Width of the message label, used both where AddEvidencePage places it and where
// ShowMessageInstead widens it again; it is also centred with it, as (width - 664) / 2.
constexpr double kMessageWidth = 664;
// The captions sit at tops 4, 32 and 60, each 24 high, so the last ends at 84 and the picture box
// starts just below, at 90; the values start 4 past the 126-wide captions.
constexpr double kPictureTop = 90, kCaptionWidth = 126, kValueLeft = 130;

// Hides the picture box and sets it to zero size so it takes no room, then shows the text at full
// message width.
void ShowMessageInstead(TRpImage& image, TRpLabel& message, const char* text) {
    image.Clear();
    image.Visible = false;
    image.Width = image.Height = 0;
    message.Caption = text;
    message.Visible = true;
    message.Width = kMessageWidth;
}

} // namespace

// Only picture and Base64 errors become the Invalid state, so bad bytes never end the job; any
// other exception, such as a failing query, leaves this function.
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
    // Each stored state maps to one shown state; only Picture shows the image, and the others put
    // their message in its place.
    switch (stored.State) {
    case TStoredPictureState::Picture:
        message.Caption.clear();
        message.Visible = false;
        message.Width = 0;
        image.Visible = true;
        image.Width = shownWidth;
        image.Height = shownHeight;
        // The Picture state is taken to carry a picture: it is moved out of the stored result into
        // a shared const picture that the image holds.
        image.SetPicture(std::make_shared<const TPicture>(std::move(*stored.Picture)));
        return TEvidencePictureState::Shown;
    case TStoredPictureState::NoRow:
        ShowMessageInstead(image, message, "비어있는 증빙서류 이미지 입니다.");
        return TEvidencePictureState::Empty;
    case TStoredPictureState::Unsupported:
        ShowMessageInstead(image, message, "본 증빙서류는 출력을 지원하지 않습니다.");
        return TEvidencePictureState::Unsupported;
    // Invalid and Empty both reach the invalid message below, as does any state that no case
    // names.
    case TStoredPictureState::Invalid:
    case TStoredPictureState::Empty:
        break;
    }
    ShowMessageInstead(image, message, "출력할 수 없는 올바르지 않은 증빙서류 이미지 입니다.");
    return TEvidencePictureState::Invalid;
}

// Sets the font and centres the text vertically on every label it adds, and returns the band's
// label so callers can set more properties on it.
TRpLabel& AddArialLabel(TRpBand& band, const std::string& name, double left, double top, double width,
                        double height, const std::string& caption, bool bold, double size) {
    TRpLabel& label = band.AddLabel(name, left, top, width, height, caption);
    label.Font = TRpFont{"Arial", size, bold};
    label.VertAlignment = TRpVertAlignment::Center;
    return label;
}

// For example, a 900-high picture box takes a band of 90 + 900 + 8 = 998.
double TEvidencePage::BandHeight(double pictureHeight) {
    return kPictureTop + pictureHeight + 8;
}

// Fills the three value labels, then lets ShowEvidencePicture choose between the picture and the
// message, at the box size fixed by AddEvidencePage.
void TEvidencePage::Show(TSQLiteDatabase& db, const std::string& BP_No, const std::string& kind,
                         const std::string& name, const std::string& bidName, const std::string& group) {
    rpl_proofimgname.Caption = name;
    rpl_Des.Caption = bidName;
    rpl_simsagong.Caption = "제 " + group + "공종";
    ShowEvidencePicture(db, BP_No, kind, RpImage1, RpLabel4, PictureWidth, PictureHeight);
}

// The three captions are fixed labels on the band; only the value labels, the image and the
// message are kept in the page, by reference.
TEvidencePage AddEvidencePage(TRpBand& band, double width, const char* nameCaption, double pictureWidth,
                              double pictureHeight, const std::string& message) {
    AddArialLabel(band, "RpCaption1", 0, 4, kCaptionWidth, 24, nameCaption, true);
    AddArialLabel(band, "RpCaption2", 0, 32, kCaptionWidth, 24, "□ 공   사   명 :", true);
    AddArialLabel(band, "RpCaption3", 0, 60, kCaptionWidth, 24, "□ 심 사 공 종 :", true);
    // The values run from 130 to 4 short of the right edge: on a band 718 wide that is 718 - 130 -
    // 4 = 584.
    const double valueWidth = width - kValueLeft - 4;
    // The initialiser follows the member order of TEvidencePage, so reordering either one changes
    // which control each member refers to.
    TEvidencePage page{
        AddArialLabel(band, "rpl_proofimgname", kValueLeft, 4, valueWidth, 24),
        AddArialLabel(band, "rpl_Des", kValueLeft, 32, valueWidth, 24),
        AddArialLabel(band, "rpl_simsagong", kValueLeft, 60, valueWidth, 24),
        band.AddImage("RpImage1", (width - pictureWidth) / 2, kPictureTop, pictureWidth, pictureHeight),
        AddArialLabel(band, "RpLabel4", (width - kMessageWidth) / 2, kPictureTop + 300, kMessageWidth, 60,
                      message, true, 16),
        pictureWidth,
        pictureHeight};
    // The evidence's and the bid's names: a long one wraps in its field.
    page.rpl_proofimgname.FromData = page.rpl_Des.FromData = true;
    // The picture is stretched to the box and centred in it.
    page.RpImage1.Center = true;
    page.RpImage1.Stretch = true;
    page.RpLabel4.Alignment = TRpAlignment::Center;
    page.RpLabel4.WordWrap = true;
    return page;
}
