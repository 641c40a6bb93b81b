// The print-option dialog as its window sees it: the printer list, the page range (all pages
// or from-to), the number of copies, a reset button, OK and Cancel, and a status line. The
// program's dialog (reports/bid) fills the captions and handles the events; the front end shows
// it modally. TRpPrinterList is the printer list such a dialog offers.
#pragma once

#include "platform/report/RpForm.h"

#include <string>
#include <vector>

class TRpPrintDevice;

class TRpPrintOptionForm : public TRpForm {
public:
    TRpLabelPart Label1; // the printer list's label
    TRpComboPart cbPrinters;
    TRpLabelPart GroupBox1; // the page range's frame
    TRpRadioPart AllPagesRb, RangeRb;
    TRpLabelPart Label2;
    TRpEditPart FromEdt;
    TRpLabelPart Label3;
    TRpEditPart ToEdt;
    TRpLabelPart GroupBox2; // the copies' frame
    TRpLabelPart Label4;
    TRpSpinPart CopiesSe;
    TRpButtonPart BitBtn3, BitBtn1, BitBtn2; // reset, OK, Cancel
    TRpLabelPart StatusLbl;

    std::vector<TRpRadioPart*> RangeGroup() { return {&AllPagesRb, &RangeRb}; }

    // Shows the dialog modally through the front end; returns its modal result.
    TRpModalResult ShowModal();

protected:
    TRpPrintOptionForm() = default;
};

// The system's printers as a dialog lists them: the names, the printer chosen, and the way
// back to the system's default printer (-1 when no printer is installed).
class TRpPrinterList {
public:
    explicit TRpPrinterList(const TRpPrintDevice& device);
    std::vector<std::string> Printers;
    int PrinterIndex = -1;
    void SetToDefaultPrinter() { PrinterIndex = FDefault; }

private:
    int FDefault = -1;
};
