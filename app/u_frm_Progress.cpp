/*
 * Keeps the gauge position and message text and shows each change at once in the progress view
 * opened by the form's constructor. The gauge and message hold raw pointers into the view owned by
 * Tfrm_Progress. Close clears those pointers before releasing the view, so later changes only
 * update the stored values.
 */
#include "app/u_frm_Progress.h"

void TGauge::SetMaxValue(int value) {
    FMaxValue = value < 0 ? 0 : value;
    // Lowering the maximum pulls the position down: maximum 50 with progress 80 leaves 50.
    if (FProgress > FMaxValue) FProgress = FMaxValue;
    Show();
}

void TGauge::SetProgress(int value) {
    FProgress = value < 0 ? 0 : (value > FMaxValue ? FMaxValue : value);
    Show();
}

void TGauge::AddProgress(int value) {
    // Summing in long long keeps INT_MAX plus one from overflowing before the clip.
    const long long next = static_cast<long long>(FProgress) + value;
    SetProgress(next > FMaxValue ? FMaxValue : static_cast<int>(next < 0 ? 0 : next));
}

int TGauge::PercentDone() const {
    // Widened because a position of 30,000,000 times 100 exceeds int.
    return FMaxValue <= 0 ? 0 : static_cast<int>(static_cast<long long>(FProgress) * 100 / FMaxValue);
}

void TGauge::Show() {
    if (FView) FView->SetGauge(FProgress, FMaxValue);
}

void TProgressMessage::SetText(const std::string& text) {
    if (text == FText) return;
    FText = text;
    if (FView) FView->SetMessage(FText);
}

Tfrm_Progress::Tfrm_Progress(TUiPort& ui) : FView(ui.OpenProgress()) {
    gg_Main.FView = FView.get();
    edt_Message.FView = FView.get();
    gg_Main.SetProgress(0);
}

Tfrm_Progress::~Tfrm_Progress() {
    Close();
}

void Tfrm_Progress::SetCaption(const std::string& caption) {
    FCaption = caption;
    if (FView) FView->SetCaption(caption);
}

void Tfrm_Progress::Close() {
    if (!FView) return;
    FView->Close();
    // Cleared before the reset so gauge or message changes after Close never reach the destroyed
    // view.
    gg_Main.FView = nullptr;
    edt_Message.FView = nullptr;
    FView.reset();
}
