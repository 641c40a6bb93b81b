// Tfrm_Progress, the progress window of long jobs: a caption, the gauge gg_Main and the one-line
// message edt_Message. It is visible from its creation and keeps input away from the job form
// until it is closed (explicitly or when the object goes). A message change and every gauge step
// are shown at once, since the job never returns to the event loop in between.
#pragma once

#include "platform/UiPort.h"

#include <memory>
#include <string>

class Tfrm_Progress;

// The gauge: position 0 .. MaxValue; the shown percentage is position / maximum (0 % for a
// maximum of 0). AddProgress clips at the maximum.
class TGauge {
public:
    int MaxValue() const { return FMaxValue; }
    int Progress() const { return FProgress; }
    void SetMaxValue(int value);
    void SetProgress(int value);
    void AddProgress(int value);
    int PercentDone() const;

private:
    friend class Tfrm_Progress;
    void Show();
    TProgressView* FView = nullptr;
    int FMaxValue = 100;
    int FProgress = 0;
};

// The message line; changing its text repaints the window at once.
class TProgressMessage {
public:
    const std::string& Text() const { return FText; }
    void SetText(const std::string& text);

private:
    friend class Tfrm_Progress;
    TProgressView* FView = nullptr;
    std::string FText;
};

class Tfrm_Progress {
public:
    explicit Tfrm_Progress(TUiPort& ui);
    ~Tfrm_Progress();
    Tfrm_Progress(const Tfrm_Progress&) = delete;
    Tfrm_Progress& operator=(const Tfrm_Progress&) = delete;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    void Show() {} // visible from its creation
    void Close();
    bool Visible() const { return FView != nullptr; }

    TGauge gg_Main;
    TProgressMessage edt_Message;

private:
    std::unique_ptr<TProgressView> FView;
    std::string FCaption;
};
