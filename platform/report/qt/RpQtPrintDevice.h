// TRpQtPrintDevice: the system's printers through Qt (CUPS on Linux): their names, the default
// printer, whether one makes copies itself, and printing pages to one of them.
#pragma once

#include "platform/report/RpFrontEnd.h"

class TRpQtPrintDevice : public TRpPrintDevice {
public:
    std::vector<std::string> PrinterNames() const override;
    int DefaultPrinterIndex() const override;
    int AcceptedCopies(int printerIndex, int copies) const override;
    void Print(const TRpPrintRequest& request) override;
};
