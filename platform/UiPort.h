// The UI port: the one interface through which jobs talk to the user.
//
// Two front ends implement it: the Qt front end (real dialogs and windows, platform/qt) and
// the batch front end (scripted answers and a transcript, platform/BatchUi.h). Jobs use the
// named forms below; a front end implements the four primitives.
#pragma once

#include <memory>
#include <string>

class TFileDialog;

enum class TMessageKind { Error, Warning, Information, Question, Plain };

// The drawn side of a progress window (app/u_frm_Progress.h keeps the state). Each change
// is shown at once: the job keeps the thread busy and never returns to an event loop.
class TProgressView {
public:
    virtual ~TProgressView() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetMessage(const std::string& message) = 0;
    virtual void SetGauge(int position, int maximum) = 0;
    // Closes the window and gives the job form its input back; later calls do nothing.
    virtual void Close() = 0;
};

class TUiPort {
public:
    virtual ~TUiPort() = default;

    // --- primitives ---
    // A message box with one OK button (kind: error, warning, information or plain).
    virtual void ShowMessageBox(TMessageKind kind, const std::string& caption, const std::string& text) = 0;
    // A question box with Yes and No; true for Yes.
    virtual bool AskQuestion(const std::string& caption, const std::string& text) = 0;
    // Shows a save or open dialog set up by its component; false when cancelled.
    virtual bool ExecuteFileDialog(TFileDialog& dialog) = 0;
    // Opens a progress window on top of the job form, which takes no input while it is open.
    virtual std::unique_ptr<TProgressView> OpenProgress() = 0;
    // The end of the run with its exit status (the batch transcript's last line).
    virtual void NoteExit(int status) {}
    virtual bool IsBatch() const = 0;

    // --- the forms jobs use ---
    // Message dialog: error type, one OK button, caption "Error".
    void MessageDlg(const std::string& text) { ShowMessageBox(TMessageKind::Error, "Error", text); }
    // Plain box captioned with the program's name ("Morvane"), OK button, no icon.
    void ShowMessage(const std::string& text);
    void ErrorBox(const std::string& text, const std::string& caption) {
        ShowMessageBox(TMessageKind::Error, caption, text);
    }
    void WarningBox(const std::string& text, const std::string& caption) {
        ShowMessageBox(TMessageKind::Warning, caption, text);
    }
    void InformationBox(const std::string& text, const std::string& caption) {
        ShowMessageBox(TMessageKind::Information, caption, text);
    }
    void PlainBox(const std::string& text, const std::string& caption) {
        ShowMessageBox(TMessageKind::Plain, caption, text);
    }
    bool QuestionBox(const std::string& text, const std::string& caption) {
        return AskQuestion(caption, text);
    }
};
