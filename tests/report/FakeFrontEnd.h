// A front end and print device that record what the report pack asks of them, and windows
// that show nothing: a test plays the user on the forms directly.
#pragma once

#include "platform/report/RpComposite.h"
#include "platform/report/RpFrontEnd.h"
#include "platform/report/RpPreviewForm.h"
#include "platform/report/RpPrintOptionForm.h"
#include "platform/report/RpReport.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class TFakePrintDevice : public TRpPrintDevice {
public:
    std::vector<std::string> Names = {"Office", "Archive"};
    int Default = 0;
    int CopiesMade = 1; // what the printer accepts at most
    std::vector<TRpPrintRequest> Requests;
    std::string Refusal; // when set, printing throws it

    std::vector<std::string> PrinterNames() const override { return Names; }
    int DefaultPrinterIndex() const override { return Names.empty() ? -1 : Default; }
    int AcceptedCopies(int, int copies) const override { return std::min(copies, CopiesMade); }
    void Print(const TRpPrintRequest& request) override {
        if (!Refusal.empty()) throw std::runtime_error(Refusal);
        Requests.push_back(request);
    }
};

// Counts how often its form asked to be shown again; closing tells the form at once.
class TFakeWindow : public TRpFormWindow {
public:
    explicit TFakeWindow(TRpForm& form) : FForm(form) {}
    int Refreshes = 0;
    int MessageRuns = 0;
    void Refresh() override { ++Refreshes; }
    void Close() override { FForm.WindowClosed(); }
    void ProcessMessages() override { ++MessageRuns; }

private:
    TRpForm& FForm;
};

// What a preview showed when it was open.
struct TPreviewSeen {
    std::string ReportClass;
    std::vector<std::string> PageTexts;
    std::vector<std::vector<std::string>> PageRuns; // the text runs of each page
    std::vector<bool> Landscape;
};

class TFakeFrontEnd : public TRpFrontEnd {
public:
    TFakePrintDevice Device;
    std::vector<std::string> Calls;
    std::vector<std::string> Messages;
    std::vector<TPreviewSeen> Previews;
    // Plays the user while a preview is open; the preview's forms are closed afterwards.
    std::function<void(TRpPrinter&)> WhilePreviewOpen;
    // Plays the user in the print-option dialog once it shows; a dialog left without a result
    // is closed (cancelled).
    std::function<void(TRpPrintOptionForm&)> InPrintOptionDialog;
    std::function<void(TRpPrinter&)> InPrintDialog;

    TFakeFrontEnd() : FPrevious(RpSetFrontEnd(this)) {}
    ~TFakeFrontEnd() override { RpSetFrontEnd(FPrevious); }

    void ProcessMessages() override { Calls.push_back("messages"); }
    void RunPreview(TRpReport& report, bool handlerShown) override {
        Calls.push_back(std::string("preview ") + report.ReportClassName() +
                        (handlerShown ? " handler" : " standard") + " " +
                        std::to_string(report.Printer().PageCount()));
        TRpFrontEnd::RunPreview(report, handlerShown);
    }
    void AbortPreview(TRpReport& report) noexcept override {
        Calls.push_back("abort " + report.ReportClassName());
        TRpFrontEnd::AbortPreview(report);
    }
    void RunCompositePreview(TRpCompositeReport& composite) override {
        Calls.push_back("composite " + composite.ReportClassName() + " " +
                        std::to_string(composite.Printer().PageCount()));
        TRpFrontEnd::RunCompositePreview(composite);
    }
    TRpModalResult ShowPrintOptionDialog(TRpPrintOptionForm& dialog) override {
        Calls.push_back("print options");
        TFakeWindow window(dialog);
        dialog.AttachWindow(&window);
        dialog.Show();
        if (InPrintOptionDialog) InPrintOptionDialog(dialog);
        if (dialog.ModalResult == TRpModalResult::None) dialog.Close();
        dialog.AttachWindow(nullptr);
        return dialog.ModalResult;
    }
    void RunPrintDialog(TRpPrinter& printer) override {
        Calls.push_back("print dialog");
        if (InPrintDialog) InPrintDialog(printer);
    }
    void MessageDlg(const std::string& text) override { Messages.push_back(text); }
    TRpPrintDevice& PrintDevice() override { return Device; }

    // The windows of the open previews, for looking at what they were asked to show.
    std::vector<TFakeWindow*> Windows;

protected:
    std::unique_ptr<TRpFormWindow> CreatePreviewWindow(TRpPreviewForm& form) override {
        auto window = std::make_unique<TFakeWindow>(form);
        Windows.push_back(window.get());
        return window;
    }
    void WaitForPreview(TRpPrinter& printer) override {
        TPreviewSeen& seen = Previews.emplace_back();
        seen.ReportClass = printer.ReportClassName();
        for (int p = 1; p <= printer.PageCount(); ++p) {
            seen.PageTexts.push_back(printer.Document().PageText(p));
            std::vector<std::string>& runs = seen.PageRuns.emplace_back();
            for (const TRpDrawOp& op : printer.Document().Page(p).Ops)
                if (const auto* text = std::get_if<TRpTextOp>(&op)) runs.push_back(text->Text);
            seen.Landscape.push_back(printer.Document().Page(p).Landscape());
        }
        if (WhilePreviewOpen) WhilePreviewOpen(printer);
        for (TRpPreviewForm* form : OpenPreviewForms(printer))
            form->Close();
        Windows.clear();
    }

private:
    TRpFrontEnd* FPrevious;
};
