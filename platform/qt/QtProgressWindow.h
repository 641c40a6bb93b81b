// The Qt progress window: a small tool window on top of everything, centred on the screen,
// with the gauge gg_Main (a silver bar and its percentage) above the one-line message
// edt_Message. It disables its owner (the job form) while it is open. Every message change
// and every gauge step that changes what is drawn repaints at once, because the job keeps the
// thread busy and never returns to the event loop meanwhile; each such change also lets the
// window system's pending events through (the window's exposure, above all), never the
// user's input.
#pragma once

#include "platform/UiPort.h"

#include <memory>

class QWidget;
class QLineEdit;
class TQtGauge;

class TQtProgressWindow : public TProgressView {
public:
    explicit TQtProgressWindow(QWidget* owner);
    ~TQtProgressWindow() override;

    void SetCaption(const std::string& caption) override;
    void SetMessage(const std::string& message) override;
    void SetGauge(int position, int maximum) override;
    void Close() override;

    QWidget* Window() const { return FWindow.get(); }

private:
    QWidget* FOwner;
    std::unique_ptr<QWidget> FWindow;
    TQtGauge* FGauge = nullptr;
    QLineEdit* FMessage = nullptr;
};

// The progress window open now (the last one opened), or none. A message box or dialog shown
// while one is up is made its child, so that it stands above the always-on-top window and
// takes the mouse.
QWidget* OpenProgressWindow();

// Percentage shown for a position and maximum; 0 when the maximum is 0 or below.
int GaugePercent(int position, int maximum);
