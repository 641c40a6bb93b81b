// Window logic kept as plain classes. A form holds everything its window shows (captions,
// buttons, edits, lists, status texts) and the events the window raises when the user acts;
// the front end makes the window (Qt widgets, or nothing at all in a batch run) and the form
// talks to it only through TRpFormWindow. So the behaviour of a window is tested without a
// windowing toolkit, and a batch run plays the user on the same logic.
#pragma once

#include "platform/report/RpTypes.h"

#include <functional>
#include <string>
#include <vector>

enum class TRpModalResult { None, Ok, Cancel };
enum class TRpCloseAction { None, Hide, Free };

// Keys a form reacts to; every other key arrives as Other.
enum class TRpKey { Other, Escape, Enter, PageUp, PageDown, Home, End, Left, Right, Up, Down };
struct TRpShiftState {
    bool Shift = false, Alt = false, Ctrl = false;
};

// The pictures a tool button can carry (drawn by the window).
enum class TRpToolImage { None, Print, First, Prior, Next, Last, ZoomIn, ZoomOut, Close };

// The parts of a form as its window shows them. Events are set by the form; the window sets
// the value the user changed first, then raises the event.
struct TRpLabelPart {
    std::string Caption;
};

struct TRpButtonPart {
    std::string Name; // the component's name (a window names its widget after it)
    std::string Caption;
    bool Enabled = true;
    TRpToolImage Image = TRpToolImage::None;
    bool Default = false;                              // Enter presses it
    bool Cancel = false;                               // Esc presses it
    TRpModalResult ModalResult = TRpModalResult::None; // closes a modal form with this result
    std::function<void()> OnClick;
};

struct TRpRadioPart {
    std::string Caption;
    bool Checked = false;
    std::function<void()> OnClick;
};

struct TRpEditPart {
    std::string Text;
    bool Enabled = true;
    std::function<void(TRpEditPart& sender)> OnChange;
};

// A drop-down list without free text.
struct TRpComboPart {
    std::vector<std::string> Items;
    int ItemIndex = -1;
    std::function<void()> OnChange;
};

struct TRpSpinPart {
    int Value = 1, MinValue = 1, MaxValue = 99;
};

struct TRpStatusPanel {
    int Width = 50;
    std::string Text;
    bool OwnerDraw = false; // drawn by its owner: the window leaves it empty
};

// What a form asks of the window that shows it.
class TRpFormWindow {
public:
    virtual ~TRpFormWindow() = default;
    // The form's state changed: show it again.
    virtual void Refresh() = 0;
    // Closes the window; the window then tells the form (TRpForm::WindowClosed).
    virtual void Close() = 0;
    // Lets the windowing toolkit handle pending events.
    virtual void ProcessMessages() {}
};

class TRpForm {
public:
    virtual ~TRpForm() = default;
    TRpForm(const TRpForm&) = delete;
    TRpForm& operator=(const TRpForm&) = delete;

    std::string Caption;
    TRpFont Font;
    TRpModalResult ModalResult = TRpModalResult::None;

    std::function<void()> OnShow;
    std::function<void(TRpCloseAction& action)> OnClose;
    std::function<void(TRpKey& key, TRpShiftState shift)> OnKeyDown;

    // The window showing the form (null when none); set by the front end.
    TRpFormWindow* Window() const { return FWindow; }
    void AttachWindow(TRpFormWindow* window);
    bool Showing() const { return FShowing; }

    // Closes the form's window, as its close box does.
    void Close();
    // The window is closing: asks OnClose (the default action hides); false when the form
    // refuses (action None). A modal form closed this way ends with Cancel.
    bool WindowClosed();

    // The user's acts, as a window (or a batch run) performs them: each changes the part and
    // raises its event, then shows the form again.
    void Click(TRpButtonPart& button);
    void Check(TRpRadioPart& radio, std::vector<TRpRadioPart*> group);
    void Type(TRpEditPart& edit, const std::string& text);
    void Select(TRpComboPart& combo, int index);
    void SetValue(TRpSpinPart& spin, int value);
    void KeyDown(TRpKey key, TRpShiftState shift);
    void Show();

protected:
    TRpForm() = default;
    // Shows the form's state again.
    void Changed();
    void ProcessMessages();

private:
    TRpFormWindow* FWindow = nullptr;
    bool FShowing = false;
};
