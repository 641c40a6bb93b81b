/*
 * Runs report previews and print dialogs without windows for a batch run, driven by scripted
 * answers from TBatchUi. A preview is written as a numbered PDF in the report folder, and each
 * preview, print and layout finding becomes a transcript line. A queued "print" answer, with
 * optional pages=, copies= and printer= words, either clicks a preview's Print button, fills in
 * the print-option dialog, or sets up a direct print. FPreviewNumber is set only during
 * WaitForPreview, so a print from a preview reuses that preview's number, while any other print
 * gets a new one.
 */
#include "platform/qt/BatchReportFrontEnd.h"

#include "platform/BatchUi.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolders.h"
#include "platform/report/RpLayoutCheck.h"
#include "platform/report/RpPreviewForm.h"
#include "platform/report/RpPrintOptionForm.h"
#include "platform/report/RpPrinter.h"
#include "platform/report/qt/RpQtRender.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// A batch run has no window: closing it closes the form at once.
class TBatchWindow : public TRpFormWindow {
public:
    explicit TBatchWindow(TRpForm& form) : FForm(form) {}
    void Refresh() override {}
    // Closing the window tells the form directly.
    void Close() override { FForm.WindowClosed(); }

private:
    TRpForm& FForm;
};

int PageNumberOf(const std::string& text, const std::string& answer) {
    int value;
    // Both ends of a page range go through here, so any bad number throws with the whole answer.
    if (!TryStrToInt(text, value))
        throw std::invalid_argument("Bad page range in the print answer: " + answer);
    return value;
}

std::string Range(int first, int last) {
    return std::to_string(first) + "-" + std::to_string(last);
}

} // namespace

bool IsPrintAnswer(const std::string& answer) {
    // "print" must be followed by a space or nothing, so "printer" alone is not a print answer.
    return answer == "print" || answer.starts_with("print ");
}

TPrintAnswer ParsePrintAnswer(const std::string& answer) {
    TPrintAnswer parsed;
    // Relies on IsPrintAnswer having matched the "print" prefix.
    std::size_t pos = 5; // after "print"
    while (pos < answer.size()) {
        if (answer[pos] == ' ') {
            ++pos;
            continue;
        }
        // printer= takes the rest of the answer, so a printer name may contain spaces, and it must
        // be the last word.
        if (answer.compare(pos, 8, "printer=") == 0) {
            parsed.Printer = answer.substr(pos + 8);
            break;
        }
        const std::size_t end = std::min(answer.find(' ', pos), answer.size());
        const std::string word = answer.substr(pos, end - pos);
        pos = end;
        // "pages=3-5" gives pages 3 to 5; "pages=7", with no dash, gives 7 to 7.
        if (word.starts_with("pages=")) {
            const std::string range = word.substr(6);
            const std::size_t dash = range.find('-');
            parsed.FirstPage = PageNumberOf(range.substr(0, dash), answer);
            parsed.LastPage =
                dash == std::string::npos ? *parsed.FirstPage : PageNumberOf(range.substr(dash + 1), answer);
        } else if (word.starts_with("copies=")) {
            int copies;
            if (!TryStrToInt(word.substr(7), copies))
                throw std::invalid_argument("Bad copies in the print answer: " + answer);
            parsed.Copies = copies;
        } else {
            // Any word other than pages= or copies= ends the parse with an error.
            throw std::invalid_argument("Unknown word in the print answer: " + word);
        }
    }
    return parsed;
}

TBatchReportFrontEnd::TBatchReportFrontEnd(TBatchUi& ui)
    : FUi(ui), FDevice(
                   {PrinterName},
                   [this](const TRpPrintRequest& request) {
                       // Inside a preview the print shares the preview's number; otherwise it
                       // takes the next number from the UI.
                       const int number = FPreviewNumber ? FPreviewNumber : FUi.NextReportNumber();
                       return ReportPath(number, request.ReportClass, "-print");
                   },
                   [this](const TRpPrintRequest& request, const std::string& path) {
                       FUi.Transcript().Write("print", request.ReportClass,
                                              path + " pages=" + Range(request.FirstPage, request.LastPage) +
                                                  " copies=" + std::to_string(request.RequestedCopies));
                       // A print from a preview: the preview told of its document already.
                       if (!FPreviewNumber && request.Document)
                           WriteLayoutFindings(*request.Document, request.ReportClass);
                   }) {}

std::string TBatchReportFrontEnd::ReportPath(int number, const std::string& reportClass,
                                             const char* suffix) const {
    char prefix[16];
    // Number 7 with class "TSales" and suffix "-print" gives "007-TSales-print.pdf". Numbers above
    // 999 simply use more digits.
    std::snprintf(prefix, sizeof prefix, "%03d-", number);
    return JoinPath(FUi.ReportDir(), prefix + reportClass + suffix + ".pdf");
}

void TBatchReportFrontEnd::WriteLayoutFindings(const TRpDocument& document, const std::string& reportClass) {
    // Layout findings are written only when the layout check is wanted.
    if (!TRpLayoutCheck::Wanted()) return;
    for (const std::string& text : document.LayoutFindingTexts())
        FUi.Transcript().Write("layout", reportClass, text);
}

std::optional<TPrintAnswer> TBatchReportFrontEnd::TakePrintAnswer() {
    const std::optional<std::string> next = FUi.Answers().Peek();
    // Peeking first leaves a non-print answer queued for whatever consumes it next.
    if (!next || !IsPrintAnswer(*next)) return std::nullopt;
    return ParsePrintAnswer(*FUi.TakeAnswer());
}

std::unique_ptr<TRpFormWindow> TBatchReportFrontEnd::CreatePreviewWindow(TRpPreviewForm& form) {
    return std::make_unique<TBatchWindow>(form);
}

void TBatchReportFrontEnd::WaitForPreview(TRpPrinter& printer) {
    // Set before anything else so that prints started from the preview forms below use this
    // number.
    FPreviewNumber = FUi.NextReportNumber();
    try {
        const int pages = printer.PageCount();
        std::string path;
        // A report with no pages writes no PDF, and its transcript line has an empty path followed
        // by " 0".
        if (pages > 0) {
            path = ReportPath(FPreviewNumber, printer.ReportClassName(), "");
            // Pages 1 to pages, in order, are all written.
            std::vector<int> all(static_cast<std::size_t>(pages));
            for (int p = 1; p <= pages; ++p)
                all[static_cast<std::size_t>(p - 1)] = p;
            RpWritePdf(printer.Document(), all, path, printer.ReportClassName());
        }
        FUi.Transcript().Write("report", printer.ReportClassName(), path + " " + std::to_string(pages));
        WriteLayoutFindings(printer.Document(), printer.ReportClassName());
        for (TRpPreviewForm* form : OpenPreviewForms(printer)) {
            const std::optional<std::string> next = FUi.Answers().Peek();
            // Each open preview consumes at most one print answer through its Print button, and is
            // closed whether or not it printed.
            if (form->PrintButton && next && IsPrintAnswer(*next)) form->Click(*form->PrintButton);
            form->Close();
        }
    } catch (...) {
        // On any failure the previews are still closed and the number is reset before the
        // exception goes on, so a later print is not tied to this preview.
        for (TRpPreviewForm* form : OpenPreviewForms(printer))
            form->Close();
        FPreviewNumber = 0;
        throw;
    }
    FPreviewNumber = 0;
}

TRpModalResult TBatchReportFrontEnd::ShowPrintOptionDialog(TRpPrintOptionForm& dialog) {
    dialog.Show();
    const std::optional<TPrintAnswer> answer = TakePrintAnswer();
    if (answer) {
        if (answer->Printer) {
            const auto& items = dialog.cbPrinters.Items;
            const auto it = std::find(items.begin(), items.end(), *answer->Printer);
            // A printer named in the answer must be one of the dialog's list entries, or the run
            // stops.
            if (it == items.end()) throw std::runtime_error("No printer named " + *answer->Printer);
            dialog.Select(dialog.cbPrinters, static_cast<int>(it - items.begin()));
        }
        if (answer->FirstPage) {
            dialog.Check(dialog.RangeRb, dialog.RangeGroup());
            dialog.Type(dialog.FromEdt, std::to_string(*answer->FirstPage));
            // The parser always sets LastPage together with FirstPage.
            dialog.Type(dialog.ToEdt, std::to_string(*answer->LastPage));
        }
        if (answer->Copies) dialog.SetValue(dialog.CopiesSe, *answer->Copies);
        dialog.Click(dialog.BitBtn1);
    }
    // With no answer, or when BitBtn1 left no result, BitBtn2 is clicked, so the returned result
    // comes from one of the two buttons.
    if (dialog.ModalResult == TRpModalResult::None) dialog.Click(dialog.BitBtn2);
    return dialog.ModalResult;
}

void TBatchReportFrontEnd::RunPrintDialog(TRpPrinter& printer) {
    const std::optional<TPrintAnswer> answer = TakePrintAnswer();
    // Without a print answer nothing is printed.
    if (!answer) return;
    printer.PrinterIndex = 0;
    // The only printer accepted is PrinterName, at index 0.
    if (answer->Printer && *answer->Printer != PrinterName)
        throw std::runtime_error("No printer named " + *answer->Printer);
    printer.FirstPage = answer->FirstPage.value_or(0);
    printer.LastPage = answer->LastPage.value_or(0);
    // Copies are clamped, so copies=250 gives 99 and copies=0 gives 1.
    printer.Copies = std::clamp(answer->Copies.value_or(1), 1, 99);
    printer.Print();
}

void TBatchReportFrontEnd::MessageDlg(const std::string& text) {
    FUi.MessageDlg(text);
}
