// The evidence picture pages (see ProofImageForms.h).
#include "jobs/reasons/ProofImageForms.h"

namespace {

// Each box is centred on the page by left = (W - width) / 2, so it stays centred whatever its
// designed pixel size.
constexpr double W = TProofImageForm::kWidth;
constexpr double kRowsTop = 20, kRowHeight = 30, kCaptionWidth = 170;
// The picture box and the message labels, as designed in pixels.
constexpr double kImageWidth = TReasonForm::Px(640), kImageHeight = TReasonForm::Px(823);
constexpr double kInvalidWidth = TReasonForm::Px(417), kInvalidHeight = TReasonForm::Px(200);
constexpr double kMessageWidth = TReasonForm::Px(664), kMessageHeight = 30;

// The picture area starts 10 below the last caption row: with the seven rows of
// Tfrm_Rep_Image_Ver5, 20 + 7 × 30 + 10 = 240; with the extra row of Tfrm_contraImagever79, 270.
double ImageTop(int rows) {
    return kRowsTop + rows * kRowHeight + 10;
}

} // namespace

// extraRows reserves caption rows that a subclass adds after the seven made here, so the picture
// and both messages are placed below them; the messages sit 100 and 60 into the picture area and
// overlap it.
TProofImageForm::TProofImageForm(const char* className, int extraRows)
    : TReasonForm(className, "증빙자료인쇄", TRpMargins{10, 10, 15, 10}),
      TitleBand(RpReport1.AddBand("TitleBand", TRpBandType::Title, 1300)),
      rpl_Des(AddRow(0, "□ 공   사   명 :", "rpl_Des")), RpLabel2(AddRow(1, "□ 심 사 공 종 :", "RpLabel2")),
      RpLabel3(AddRow(2, "□ 세부공종명 :", "RpLabel3")), RpLabel8(AddRow(3, "□ 규         격 :", "RpLabel8")),
      RpLabel10(AddRow(4, "□ 단         위 :", "RpLabel10")),
      RpLabel12(AddRow(5, "□ 사 유 서 명 :", "RpLabel12")),
      RpLabel14(AddRow(6, "□ 증빙자료명 :", "RpLabel14")),
      RpImage1(TitleBand.AddImage("RpImage1", (W - kImageWidth) / 2, ImageTop(7 + extraRows), kImageWidth,
                                  kImageHeight)),
      rplbl1(TitleBand.AddLabel("rplbl1", (W - kInvalidWidth) / 2, ImageTop(7 + extraRows) + 100, kInvalidWidth,
                                kInvalidHeight, "올바르지 않은 이미지 파일입니다.")),
      RpLabel6(TitleBand.AddLabel("RpLabel6", (W - kMessageWidth) / 2, ImageTop(7 + extraRows) + 60,
                                  kMessageWidth, kMessageHeight, "본 증빙서류는 출력을 지원하지 않습니다.")) {
    TitleBand.Frame.SetAll(true);
    RpImage1.Stretch = true;
    RpImage1.Center = true;
    for (TRpLabel* message : {&rplbl1, &RpLabel6}) {
        message->Alignment = TRpAlignment::Center;
        message->VertAlignment = TRpVertAlignment::Center;
        message->Font.Size = 14;
        message->Font.Bold = true;
    }
    // Hidden until a picture's state calls for them: an evidence number without a row shows
    // its own message alone.
    rplbl1.SetBounds(rplbl1.Left, rplbl1.Top, 0, 0);
    RpLabel6.SetBounds(RpLabel6.Left, RpLabel6.Top, 0, 0);
    RpReport1.OnNeedData = [this](TRpReport& s, bool& more) { RpReport1NeedData(s, more); };
}

// Row n's caption starts at 20 + 30n; its value label is 6 taller and raised by the spare 3, so
// both centre on one line. For row 6: caption 200 to 224, value 197 to 227, from x 190 and 874 -
// 40 - 170 = 664 wide.
TRpLabel& TProofImageForm::AddRow(int row, const char* caption, const char* valueName) {
    const double top = kRowsTop + row * kRowHeight;
    TRpLabel& head = TitleBand.AddLabel(std::string(valueName) + "_Caption", 20, top, kCaptionWidth, 24, caption);
    head.Font.Bold = true;
    head.VertAlignment = TRpVertAlignment::Center;
    // The bid's, the item's, the paper's and the evidence's names: a long one wraps in its field,
    // which takes the whole row, centred on the caption's line.
    const double spare = (kRowHeight - 24) / 2;
    TRpLabel& value =
        TitleBand.AddLabel(valueName, 20 + kCaptionWidth, top - spare, W - 40 - kCaptionWidth, kRowHeight);
    value.VertAlignment = TRpVertAlignment::Center;
    value.FromData = true;
    return value;
}

void TProofImageForm::RpReport1NeedData(TRpReport&, bool& MoreData) {
    MoreData = false; // the page is its title band alone
}

// Each call first hides RpLabel6 and clears the image, so a form reused for the next picture keeps
// neither the last message nor the last picture.
void TProofImageForm::ShowStoredPicture(TStoredPicture picture) {
    const double imageLeft = (W - kImageWidth) / 2;
    RpLabel6.SetBounds(RpLabel6.Left, RpLabel6.Top, 0, 0);
    RpImage1.Clear();
    // A missing row collapses the image and reuses RpLabel6 for its own text; the early return
    // means the NoRow case of the switch below is never reached.
    if (picture.State == TStoredPictureState::NoRow) {
        RpImage1.SetBounds(imageLeft, RpImage1.Top, 0, 0);
        RpLabel6.Caption = "비어있는 증빙서류 이미지 입니다.";
        RpLabel6.SetBounds(RpLabel6.Left, RpLabel6.Top, kMessageWidth, kMessageHeight);
        return;
    }
    // Every other state restores the full picture box before the switch; Invalid collapses it
    // again and shows rplbl1 in its place.
    RpImage1.SetBounds(imageLeft, RpImage1.Top, kImageWidth, kImageHeight);
    rplbl1.SetBounds(rplbl1.Left, rplbl1.Top, 0, 0);
    switch (picture.State) {
    case TStoredPictureState::Picture:
        // The stored picture is dereferenced and moved out, so a Picture state must carry one.
        RpImage1.SetPicture(std::make_shared<const TPicture>(std::move(*picture.Picture)));
        break;
    case TStoredPictureState::Invalid:
        RpImage1.SetBounds(imageLeft, RpImage1.Top, 0, 0);
        rplbl1.SetBounds(rplbl1.Left, rplbl1.Top, kInvalidWidth, kInvalidHeight);
        break;
    case TStoredPictureState::Unsupported:
        // The caption is set again because an earlier NoRow call may have replaced it.
        RpLabel6.Caption = "본 증빙서류는 출력을 지원하지 않습니다.";
        RpLabel6.SetBounds(RpLabel6.Left, RpLabel6.Top, kMessageWidth, kMessageHeight);
        break;
    case TStoredPictureState::Empty:
    case TStoredPictureState::NoRow:
        break; // the picture area stays empty
    }
}

Tfrm_Rep_Image_Ver5::Tfrm_Rep_Image_Ver5() : TProofImageForm("Tfrm_Rep_Image_Ver5", 0) {}

// The plan's caption takes row 7, so this form's picture area starts one row (30) lower than
// Ver5's.
Tfrm_contraImagever79::Tfrm_contraImagever79()
    : TProofImageForm("Tfrm_contraImagever79", 1), RpBCD_NONAME(AddRow(7, "□ 시공계획서 :", "RpBCD_NONAME")) {}
