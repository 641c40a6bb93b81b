// The report front end of a batch run (see the README's batch contract for reports). A preview
// writes its document to REPORT_DIR/NNN-<ReportClass>.pdf (no file for a document without
// pages) and a `report` transcript line; while it is open, an answer line that begins with
// "print" (and only such a line) is taken: the preview's print button is pressed, the
// print-option dialog takes the answer ("print", or "print pages=F-T copies=N printer=NAME",
// any of the three optional) and the print goes to NNN-<ReportClass>-print.pdf with a `print`
// line. Then the preview closes. A print without a preview writes a print PDF of its own number.
// With MORVANE_LAYOUT_CHECK=1 each generated document also writes a `layout` line for every
// finding of the report pack's layout check (see RpLayoutCheck.h).
// Rendering and measuring need a Qt GUI application; the offscreen platform serves.
#pragma once

#include "platform/report/RpFrontEnd.h"
#include "platform/report/qt/RpPdfPrintDevice.h"

#include <optional>
#include <string>

class TBatchUi;

// A print answer taken apart; fields not given are empty.
struct TPrintAnswer {
    std::optional<int> FirstPage, LastPage;
    std::optional<int> Copies;
    std::optional<std::string> Printer;
};
bool IsPrintAnswer(const std::string& answer);
// "print pages=2-3 copies=2 printer=Office": pages as F-T or a single page, a printer name to
// the end of the line. Throws std::invalid_argument for a word it does not know.
TPrintAnswer ParsePrintAnswer(const std::string& answer);

class TBatchReportFrontEnd : public TRpFrontEnd {
public:
    explicit TBatchReportFrontEnd(TBatchUi& ui);

    TRpModalResult ShowPrintOptionDialog(TRpPrintOptionForm& dialog) override;
    void RunPrintDialog(TRpPrinter& printer) override;
    void MessageDlg(const std::string& text) override;
    TRpPrintDevice& PrintDevice() override { return FDevice; }

    // The one printer a batch run prints on.
    static constexpr const char* PrinterName = "PDF";

protected:
    std::unique_ptr<TRpFormWindow> CreatePreviewWindow(TRpPreviewForm& form) override;
    void WaitForPreview(TRpPrinter& printer) override;

private:
    std::string ReportPath(int number, const std::string& reportClass, const char* suffix) const;
    // With MORVANE_LAYOUT_CHECK=1, a `layout` line per finding of the layout check.
    void WriteLayoutFindings(const TRpDocument& document, const std::string& reportClass);
    // The next answer when it is a print answer, taken (with its `answer` line); else nothing.
    std::optional<TPrintAnswer> TakePrintAnswer();

    TBatchUi& FUi;
    TRpPdfPrintDevice FDevice;
    int FPreviewNumber = 0; // NNN of the preview open, 0 when none is
};
