// The report front end of the Qt program: preview forms as Qt main windows, the print-option
// dialog as a modal Qt dialog, Qt's own print dialog for the standard preview, errors in the UI
// port's message dialog, and the system's printers (or a device of the caller's). While a
// preview is open the Qt event loop runs; the preview call returns once its windows are closed.
#pragma once

#include "platform/report/RpFrontEnd.h"

#include <memory>

class TUiPort;

class TQtReportFrontEnd : public TRpFrontEnd {
public:
    // Without a device the system's printers are used.
    explicit TQtReportFrontEnd(TUiPort& ui, std::unique_ptr<TRpPrintDevice> device = nullptr);
    ~TQtReportFrontEnd() override;

    void ProcessMessages() override;
    TRpModalResult ShowPrintOptionDialog(TRpPrintOptionForm& dialog) override;
    void RunPrintDialog(TRpPrinter& printer) override;
    void MessageDlg(const std::string& text) override;
    TRpPrintDevice& PrintDevice() override { return *FDevice; }

protected:
    std::unique_ptr<TRpFormWindow> CreatePreviewWindow(TRpPreviewForm& form) override;
    void WaitForPreview(TRpPrinter& printer) override;

private:
    TUiPort& FUi;
    std::unique_ptr<TRpPrintDevice> FDevice;
};
