// The seams between the report pack and whatever shows and prints its documents: a print
// device (the printer list and the printing of pages) and a front end (the preview windows,
// the print dialogs and the loop that runs while a preview is open). The Qt program and the
// batch runner each implement them and install one front end at start.
//
// The front end keeps the preview forms it shows: a form handed to ShowPreviewForm lives until
// it is closed and the preview that opened it has returned (a closed preview frees itself).
#pragma once

#include "platform/report/RpDocument.h"
#include "platform/report/RpForm.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TRpReport;
class TRpCompositeReport;
class TRpPrinter;
class TRpPreviewForm;
class TRpPrintOptionForm;

struct TRpPrintRequest {
    const TRpDocument* Document = nullptr;
    std::vector<int> Pages;  // page numbers from 1, in printing order (copies already repeated
                             // when the device makes no copies itself)
    int Copies = 1;          // copies the device is to make of the whole sequence
    int RequestedCopies = 1; // copies the user asked for
    int FirstPage = 0;       // the range printed (FirstPage to LastPage of the document)
    int LastPage = 0;
    int PrinterIndex = -1;   // into PrinterNames(); -1 the default printer
    std::string ReportClass; // names the print job (and the batch print file)
};

class TRpPrintDevice {
public:
    virtual ~TRpPrintDevice() = default;
    virtual std::vector<std::string> PrinterNames() const = 0;
    // Index of the system's default printer, -1 when no printer is installed.
    virtual int DefaultPrinterIndex() const = 0;
    // The copy count the printer accepts when asked for `copies`: a printer that cannot make
    // copies itself answers 1, and the pack then repeats the pages.
    virtual int AcceptedCopies(int printerIndex, int copies) const = 0;
    // Prints; throws std::runtime_error when the printer refuses.
    virtual void Print(const TRpPrintRequest& request) = 0;
};

class TRpFrontEnd {
public:
    TRpFrontEnd();
    virtual ~TRpFrontEnd();
    TRpFrontEnd(const TRpFrontEnd&) = delete;
    TRpFrontEnd& operator=(const TRpFrontEnd&) = delete;

    // Lets the windowing toolkit handle pending events (before generation starts).
    virtual void ProcessMessages() {}

    // Opens a window for a preview form (modeless) and keeps the form while it is open.
    TRpPreviewForm& ShowPreviewForm(std::unique_ptr<TRpPreviewForm> form);
    // Called by TRpReport::Preview once the document is generated; returns when the preview is
    // closed. `handlerShown` tells whether the report's OnPreview handler ran (it opens the
    // program's own preview window); without one the pack's standard preview shows.
    virtual void RunPreview(TRpReport& report, bool handlerShown);
    // Generation failed after OnPreview ran: close what it opened; the error goes on to the job.
    virtual void AbortPreview(TRpReport& report) noexcept;
    // The standard preview of a composite report, once its document is generated.
    virtual void RunCompositePreview(TRpCompositeReport& composite);

    // Shows the print-option dialog modally; returns its modal result.
    virtual TRpModalResult ShowPrintOptionDialog(TRpPrintOptionForm& dialog) = 0;
    // The standard preview's printing: the front end's own print dialog chooses printer,
    // pages and copies, and the document is printed (nothing when cancelled).
    virtual void RunPrintDialog(TRpPrinter& printer) = 0;
    // A message dialog (error type, OK button).
    virtual void MessageDlg(const std::string& text) = 0;
    virtual TRpPrintDevice& PrintDevice() = 0;

    // The preview forms open on a printer object.
    std::vector<TRpPreviewForm*> OpenPreviewForms(const TRpPrinter& printer) const;

protected:
    // Makes the window that shows a preview form (it shows the form's state at once).
    virtual std::unique_ptr<TRpFormWindow> CreatePreviewWindow(TRpPreviewForm& form) = 0;
    // The document is complete and the preview forms on the printer object are open: returns
    // once they are all closed.
    virtual void WaitForPreview(TRpPrinter& printer) = 0;
    // Frees the forms that were closed, and their windows.
    void FreeClosedForms() noexcept;

private:
    struct TShownForm {
        std::unique_ptr<TRpPreviewForm> Form;
        std::unique_ptr<TRpFormWindow> Window;
    };
    void RunStandardPreview(TRpPrinter& printer);

    std::vector<TShownForm> FForms;
};

// The installed front end (none at start); returns the previous one.
TRpFrontEnd* RpSetFrontEnd(TRpFrontEnd* frontEnd);
// Throws std::logic_error when none is installed (after running a pending installer).
TRpFrontEnd& RpFrontEnd();

// What installs the front end and the default measurer the first time a report asks for either
// while none is installed: a batch run loads its drawing toolkit only for a job that makes a
// report. Runs once; when it throws, the error goes to the report that asked and the installer
// stays pending. An empty function removes it.
void RpSetFrontEndInstaller(std::function<void()> install);
// Runs the pending installer, if any (RpFrontEnd and RpDefaultMeasurer call it).
void RpRunFrontEndInstaller();
