// The seams between the report pack and whatever shows and prints its documents: a print
// device (the printer list and the printing of pages) and a front end (the preview loop).
// The Qt program and the batch runner each implement them and install one front end at start.
#pragma once

#include "platform/report/RpDocument.h"

#include <string>
#include <vector>

class TRpReport;
class TRpCompositeReport;
class TRpPrinter;

struct TRpPrintRequest {
    const TRpDocument* Document = nullptr;
    std::vector<int> Pages;  // page numbers from 1, in printing order (copies already repeated
                             // when the device makes no copies itself)
    int Copies = 1;          // copies the device is to make of the whole sequence
    int PrinterIndex = -1;   // into PrinterNames(); -1 the default printer
    std::string ReportClass; // names the print job (and the batch print file)
};

class TRpPrintDevice {
public:
    virtual ~TRpPrintDevice() = default;
    virtual std::vector<std::string> PrinterNames() const = 0;
    // Index of the system's default printer, -1 when no printer is installed.
    virtual int DefaultPrinterIndex() const = 0;
    // The copy count the printer accepts when asked for `copies`: a printer that cannot make
    // copies itself answers 1, and the pack then repeats the pages.
    virtual int AcceptedCopies(int printerIndex, int copies) const = 0;
    // Prints; throws std::runtime_error when the printer refuses.
    virtual void Print(const TRpPrintRequest& request) = 0;
};

class TRpFrontEnd {
public:
    virtual ~TRpFrontEnd() = default;
    // Lets the windowing toolkit handle pending events (before generation starts).
    virtual void ProcessMessages() {}
    // Called by TRpReport::Preview once the document is generated; returns when the preview is
    // closed. `handlerShown` tells whether the report's OnPreview handler ran (it opens the
    // program's own preview window); without one the front end shows its standard preview.
    virtual void RunPreview(TRpReport& report, bool handlerShown) = 0;
    // Generation failed after OnPreview ran: close what it opened; the error goes on to the job.
    virtual void AbortPreview(TRpReport& report) noexcept = 0;
    // The standard preview of a composite report, once its document is generated.
    virtual void RunCompositePreview(TRpCompositeReport& composite) = 0;
    virtual TRpPrintDevice& PrintDevice() = 0;
};

// The installed front end (none at start); returns the previous one.
TRpFrontEnd* RpSetFrontEnd(TRpFrontEnd* frontEnd);
// Throws std::logic_error when none is installed.
TRpFrontEnd& RpFrontEnd();
