/*
 * Implements the report front end with Qt: preview forms get Qt main windows, the print-option
 * form gets a modal dialog, and the standard print request gets Qt's print dialog. Errors raised
 * inside form handlers reach the user through the UI port's message dialog. Dialogs are parented
 * to the progress window when one is open, so they stay above it.
 */
#include "platform/qt/QtReportFrontEnd.h"

#include "platform/UiPort.h"
#include "platform/qt/QtApp.h"
#include "platform/qt/QtFormParts.h"
#include "platform/qt/QtPreviewWindow.h"
#include "platform/qt/QtPrintOptionDialog.h"
#include "platform/qt/QtProgressWindow.h"
#include "platform/report/RpPrinter.h"
#include "platform/report/qt/RpQtPrintDevice.h"
#include "platform/report/qt/RpQtRender.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The window a print dialog stands on: the progress window while one is up (it stays above
// everything else), else the active window (the preview).
QWidget* DialogParent() {
    if (QWidget* progress = OpenProgressWindow()) return progress;
    return QApplication::activeWindow();
}

} // namespace

TQtReportFrontEnd::TQtReportFrontEnd(TUiPort& ui, std::unique_ptr<TRpPrintDevice> device)
    : FUi(ui), FDevice(device ? std::move(device) : std::make_unique<TRpQtPrintDevice>()) {
    EnsureQtApplication();
}

TQtReportFrontEnd::~TQtReportFrontEnd() = default;

void TQtReportFrontEnd::ProcessMessages() {
    QCoreApplication::processEvents();
}

std::unique_ptr<TRpFormWindow> TQtReportFrontEnd::CreatePreviewWindow(TRpPreviewForm& form) {
    return std::make_unique<TQtPreviewWindow>(form, [this](const std::string& text) { MessageDlg(text); });
}

void TQtReportFrontEnd::WaitForPreview(TRpPrinter& printer) {
    // Blocks in Qt's event loop, sleeping until events arrive, until no preview form of the
    // printer is open.
    while (!OpenPreviewForms(printer).empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

TRpModalResult TQtReportFrontEnd::ShowPrintOptionDialog(TRpPrintOptionForm& dialog) {
    TQtPrintOptionDialog window(dialog, DialogParent(),
                                [this](const std::string& text) { MessageDlg(text); });
    return window.Execute();
}

void TQtReportFrontEnd::RunPrintDialog(TRpPrinter& printer) {
    QPrinter qprinter(QPrinter::HighResolution);
    QPrintDialog dialog(&qprinter, DialogParent());
    // The upper limit is at least 1, so a document with no pages still gives the dialog a valid
    // range.
    dialog.setMinMax(1, std::max(1, printer.PageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted) return;
    const bool range = qprinter.printRange() == QPrinter::PageRange;
    // Both pages are 0 when the user chose all pages.
    printer.FirstPage = range ? qprinter.fromPage() : 0;
    printer.LastPage = range ? qprinter.toPage() : 0;
    printer.Copies = std::max(1, qprinter.copyCount());
    const bool printerMakesCopies = qprinter.supportsMultipleCopies();
    // When the printer cannot make copies, it is told to print one, and the page sequence is built
    // with that knowledge.
    if (!printerMakesCopies) qprinter.setCopyCount(1);
    qprinter.setDocName(QtText(printer.ReportClassName()));
    RpPrintPages(qprinter, printer.Document(), printer.PageSequence(printerMakesCopies));
}

void TQtReportFrontEnd::MessageDlg(const std::string& text) {
    FUi.MessageDlg(text);
}
