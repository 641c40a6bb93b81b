/*
 * Shows the print-option dialog through the front end, and builds a printer list from the device
 * with its default index kept within the list.
 */
#include "platform/report/RpPrintOptionForm.h"

#include "platform/report/RpFrontEnd.h"

TRpModalResult TRpPrintOptionForm::ShowModal() {
    return RpFrontEnd().ShowPrintOptionDialog(*this);
}

TRpPrinterList::TRpPrinterList(const TRpPrintDevice& device)
    : Printers(device.PrinterNames()), FDefault(device.DefaultPrinterIndex()) {
    // An out-of-range default falls back to the first printer, or to -1 when the list is empty.
    if (FDefault < 0 || FDefault >= static_cast<int>(Printers.size())) FDefault = Printers.empty() ? -1 : 0;
    PrinterIndex = FDefault;
}
