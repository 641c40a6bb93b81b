// TRpPdfPrintDevice: a print device that writes each print job as a PDF file, for runs
// without a printer (the batch front end): the caller names the file of each job and hears of
// it once written. It makes no copies itself, so the pack repeats the pages once per copy.
#pragma once

#include "platform/report/RpFrontEnd.h"

#include <functional>
#include <string>
#include <vector>

class TRpPdfPrintDevice : public TRpPrintDevice {
public:
    using TPathFor = std::function<std::string(const TRpPrintRequest& request)>;
    using TPrinted = std::function<void(const TRpPrintRequest& request, const std::string& path)>;

    // printerNames: what the print-option dialog lists (the first is the default).
    TRpPdfPrintDevice(std::vector<std::string> printerNames, TPathFor pathFor, TPrinted printed = {});

    std::vector<std::string> PrinterNames() const override { return FNames; }
    int DefaultPrinterIndex() const override { return FNames.empty() ? -1 : 0; }
    int AcceptedCopies(int, int) const override { return 1; }
    void Print(const TRpPrintRequest& request) override;

private:
    std::vector<std::string> FNames;
    TPathFor FPathFor;
    TPrinted FPrinted;
};
