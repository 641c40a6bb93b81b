/*
 * Wraps the printers that Qt lists. Each printer index is a position in
 * QPrinterInfo::availablePrinterNames(), which is read again on every call. Copies are left to the
 * printer where it supports them.
 */
#include "platform/report/qt/RpQtPrintDevice.h"

#include "platform/report/qt/RpQtRender.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

namespace {

// An index outside the list, such as -1, falls back to the default printer, which is null when
// none is installed.
QPrinterInfo PrinterAt(int index) {
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (index >= 0 && index < names.size()) return QPrinterInfo::printerInfo(names.at(index));
    return QPrinterInfo::defaultPrinter();
}

} // namespace

std::vector<std::string> TRpQtPrintDevice::PrinterNames() const {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    return names;
}

int TRpQtPrintDevice::DefaultPrinterIndex() const {
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty()) return -1;
    const qsizetype index = names.indexOf(QPrinterInfo::defaultPrinterName());
    // If the default printer's name is not in the list, the first printer counts as the default.
    return index < 0 ? 0 : static_cast<int>(index);
}

int TRpQtPrintDevice::AcceptedCopies(int printerIndex, int copies) const {
    const QPrinterInfo info = PrinterAt(printerIndex);
    if (info.isNull()) return 1;
    QPrinter printer(info);
    printer.setCopyCount(copies);
    // A printer that cannot make copies itself is reported as accepting 1.
    return printer.supportsMultipleCopies() ? printer.copyCount() : 1;
}

void TRpQtPrintDevice::Print(const TRpPrintRequest& request) {
    const QPrinterInfo info = PrinterAt(request.PrinterIndex);
    if (info.isNull()) throw std::runtime_error("No printer is installed");
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(request.ReportClass));
    printer.setCopyCount(request.Copies);
    // The copy count is left to the printer, so the pages are sent once.
    RpPrintPages(printer, *request.Document, request.Pages);
}
