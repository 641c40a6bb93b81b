/*
 * Keeps the installed front end in a global, runs the pending installer on first request, and owns
 * shown preview forms together with their windows. Each preview runner waits through
 * WaitForPreview until the forms on a printer object close. FreeClosedForms then frees every form
 * no longer showing.
 */
#include "platform/report/RpFrontEnd.h"

#include "platform/report/RpComposite.h"
#include "platform/report/RpReport.h"
#include "platform/report/RpStandardPreview.h"

#include <mutex>
#include <stdexcept>

namespace {
TRpFrontEnd* gFrontEnd = nullptr;
// Held while an installer runs, so that a second caller waits for what it installs.
std::mutex gInstallerLock;
std::function<void()> gInstaller;
} // namespace

TRpFrontEnd::TRpFrontEnd() = default;

TRpFrontEnd::~TRpFrontEnd() {
    // Windows go before the forms they show.
    for (TShownForm& shown : FForms) {
        // Detaching first leaves the form without a pointer to the window being destroyed.
        shown.Form->AttachWindow(nullptr);
        shown.Window.reset();
    }
}

TRpPreviewForm& TRpFrontEnd::ShowPreviewForm(std::unique_ptr<TRpPreviewForm> form) {
    TShownForm& shown = FForms.emplace_back();
    shown.Form = std::move(form);
    shown.Window = CreatePreviewWindow(*shown.Form);
    // The window is attached before Show, so the refresh that Show triggers reaches it.
    shown.Form->AttachWindow(shown.Window.get());
    shown.Form->Show();
    return *shown.Form;
}

std::vector<TRpPreviewForm*> TRpFrontEnd::OpenPreviewForms(const TRpPrinter& printer) const {
    std::vector<TRpPreviewForm*> open;
    for (const TShownForm& shown : FForms)
        if (shown.Form->Showing() && shown.Form->PreviewControl().RpPrinter() == &printer)
            open.push_back(shown.Form.get());
    return open;
}

void TRpFrontEnd::FreeClosedForms() noexcept {
    std::vector<TShownForm> closed;
    for (auto it = FForms.begin(); it != FForms.end();) {
        if (it->Form->Showing()) {
            ++it;
        } else {
            // Closed entries leave FForms before any is destroyed. Afterwards each window is
            // detached and freed, and the forms go when closed is destroyed, windows before forms.
            closed.push_back(std::move(*it));
            it = FForms.erase(it);
        }
    }
    for (TShownForm& shown : closed) {
        shown.Form->AttachWindow(nullptr);
        shown.Window.reset();
    }
}

void TRpFrontEnd::RunStandardPreview(TRpPrinter& printer) {
    ShowPreviewForm(std::make_unique<TRpStandardPreview>(printer));
    WaitForPreview(printer);
    FreeClosedForms();
}

void TRpFrontEnd::RunPreview(TRpReport& report, bool handlerShown) {
    if (!handlerShown) {
        RunStandardPreview(report.Printer());
        return;
    }
    // The handler already opened the program's own preview on this printer, so only the wait and
    // the cleanup run here.
    WaitForPreview(report.Printer());
    FreeClosedForms();
}

void TRpFrontEnd::AbortPreview(TRpReport& report) noexcept {
    try {
        // Closing may run OnClose handlers. Any exception is swallowed so the noexcept promise
        // holds and the cleanup below still runs.
        for (TRpPreviewForm* form : OpenPreviewForms(report.Printer()))
            form->Close();
    } catch (...) {
        // Closing is best effort: the generation's own error is what reaches the job.
    }
    FreeClosedForms();
}

void TRpFrontEnd::RunCompositePreview(TRpCompositeReport& composite) {
    RunStandardPreview(composite.Printer());
}

TRpFrontEnd* RpSetFrontEnd(TRpFrontEnd* frontEnd) {
    TRpFrontEnd* previous = gFrontEnd;
    gFrontEnd = frontEnd;
    return previous;
}

void RpSetFrontEndInstaller(std::function<void()> install) {
    std::lock_guard lock(gInstallerLock);
    gInstaller = std::move(install);
}

void RpRunFrontEndInstaller() {
    std::lock_guard lock(gInstallerLock);
    if (!gInstaller) return;
    // The installer is taken out before running, so after success later calls find nothing to run.
    // On a throw it is put back and stays pending.
    std::function<void()> install = std::move(gInstaller);
    gInstaller = nullptr;
    try {
        install();
    } catch (...) {
        gInstaller = std::move(install);
        throw;
    }
}

TRpFrontEnd& RpFrontEnd() {
    // With no front end set, the pending installer runs. If gFrontEnd is still null afterwards,
    // logic_error is thrown.
    if (!gFrontEnd) RpRunFrontEndInstaller();
    if (!gFrontEnd) throw std::logic_error("Report pack: no preview or print front end installed");
    return *gFrontEnd;
}
