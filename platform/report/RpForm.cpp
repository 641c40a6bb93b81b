/*
 * Applies the user's acts to a form's parts, raises their events, then asks the attached window,
 * if any, to refresh through Changed. Close goes through the window when one is attached, and the
 * window then calls WindowClosed. Without a window, WindowClosed runs at once.
 */
#include "platform/report/RpForm.h"

#include <algorithm>

void TRpForm::AttachWindow(TRpFormWindow* window) {
    FWindow = window;
}

void TRpForm::Show() {
    FShowing = true;
    // Resets the result so one from an earlier showing does not carry over.
    ModalResult = TRpModalResult::None;
    if (OnShow) OnShow();
    Changed();
}

void TRpForm::Close() {
    if (!FShowing) return;
    if (FWindow)
        FWindow->Close();
    else
        WindowClosed();
}

bool TRpForm::WindowClosed() {
    TRpCloseAction action = TRpCloseAction::Hide;
    if (OnClose) OnClose(action);
    if (action == TRpCloseAction::None) return false;
    FShowing = false;
    // A result already set, for example by a button with ModalResult Ok, is kept. Only a close
    // without one ends as Cancel.
    if (ModalResult == TRpModalResult::None) ModalResult = TRpModalResult::Cancel;
    return true;
}

void TRpForm::Click(TRpButtonPart& button) {
    if (!button.Enabled) return;
    if (button.OnClick) button.OnClick();
    if (button.ModalResult != TRpModalResult::None) ModalResult = button.ModalResult;
    Changed();
}

void TRpForm::Check(TRpRadioPart& radio, std::vector<TRpRadioPart*> group) {
    // Unchecks every other member of the group. The clicked radio ends checked even when it is
    // missing from the group.
    for (TRpRadioPart* r : group)
        r->Checked = r == &radio;
    radio.Checked = true;
    if (radio.OnClick) radio.OnClick();
    Changed();
}

void TRpForm::Type(TRpEditPart& edit, const std::string& text) {
    if (!edit.Enabled) return;
    edit.Text = text;
    if (edit.OnChange) edit.OnChange(edit);
    Changed();
}

void TRpForm::Select(TRpComboPart& combo, int index) {
    // -1 is accepted and selects nothing. Any other index outside Items is ignored without raising
    // OnChange.
    if (index < -1 || index >= static_cast<int>(combo.Items.size())) return;
    combo.ItemIndex = index;
    if (combo.OnChange) combo.OnChange();
    Changed();
}

void TRpForm::SetValue(TRpSpinPart& spin, int value) {
    // Out-of-range values are clamped without an event; for example, 150 with MaxValue 99 stores
    // 99.
    spin.Value = std::clamp(value, spin.MinValue, spin.MaxValue);
    Changed();
}

void TRpForm::KeyDown(TRpKey key, TRpShiftState shift) {
    if (OnKeyDown) OnKeyDown(key, shift);
    Changed();
}

void TRpForm::Changed() {
    if (FWindow) FWindow->Refresh();
}

void TRpForm::ProcessMessages() {
    if (FWindow) FWindow->ProcessMessages();
}
