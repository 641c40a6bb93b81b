/*
 * Names and captions a derived form's button and appends its address to the tool bar, which stores
 * pointers to it but does not own it.
 */
#include "platform/report/RpPreviewForm.h"

void TRpPreviewForm::AddToolButton(TRpButtonPart& button, const char* name, const char* caption,
                                   TRpToolImage image) {
    button.Name = name;
    button.Caption = caption;
    button.Image = image;
    ToolBar.push_back(&button);
}
