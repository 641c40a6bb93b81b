// TRpPreviewForm: a preview window as its window sees it: a tool bar of buttons above a page
// view (the preview control) and a status bar below, shown modeless, usually maximized. The
// program's preview window and the pack's standard preview both derive from it; the front end
// shows either with the same kind of window.
#pragma once

#include "platform/report/RpForm.h"
#include "platform/report/RpPreview.h"

#include <vector>

class TRpPreviewForm : public TRpForm {
public:
    bool Maximized = true;
    TRpFont ToolBarFont;
    // The tool-bar buttons in order (parts of the derived form).
    std::vector<TRpButtonPart*> ToolBar;
    std::vector<TRpStatusPanel> StatusBar;
    // The button a scripted print presses (a batch run's "print" answer); null for none.
    TRpButtonPart* PrintButton = nullptr;

    virtual TRpPreview& PreviewControl() = 0;

protected:
    TRpPreviewForm() = default;
    // Names and captions a button of the derived form and adds it to the tool bar.
    void AddToolButton(TRpButtonPart& button, const char* name, const char* caption, TRpToolImage image);
};
