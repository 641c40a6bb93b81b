// TQtPreviewWindow: a preview form shown as a Qt main window: the form's tool bar (captions
// beside pictures), the page of its preview control drawn at the control's zoom in a scrolled
// view, and its status bar. Button clicks, keys (with Alt, Shift and Ctrl) and the close box
// go to the form; the window shows the form's state again whenever the form says it changed.
#pragma once

#include "platform/report/RpForm.h"

#include <functional>
#include <memory>
#include <string>

class TRpPreviewForm;
class QMainWindow;

class TQtPreviewWindow : public TRpFormWindow {
public:
    // `reportError` shows an error a form handler raised (Qt must not see exceptions).
    TQtPreviewWindow(TRpPreviewForm& form, std::function<void(const std::string&)> reportError);
    ~TQtPreviewWindow() override;

    void Refresh() override;
    void Close() override;
    void ProcessMessages() override;

    QMainWindow* Widget() const;

    class TWidget;
    class TPageView;

private:
    std::unique_ptr<TWidget> FWidget;
};

// Runs a form handler from a Qt event: an error goes to `reportError`, never through Qt.
void RunGuarded(const std::function<void(const std::string&)>& reportError,
                const std::function<void()>& handler);
