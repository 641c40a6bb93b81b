// Tfrm_PrintOption: the modal dialog in which the user of the preview window chooses the
// printer, the page range and the number of copies. It probes whether the chosen printer makes
// copies itself and changes the report's printer object only on OK. With no printer installed
// it says so and OK stays disabled: nothing can be printed.
#pragma once

#include "platform/report/RpPrintOptionForm.h"

#include <memory>

class TRpPrinter;

class Tfrm_PrintOption : public TRpPrintOptionForm {
public:
    Tfrm_PrintOption();
    ~Tfrm_PrintOption() override;

    // The report's printer object, set by the preview window before the dialog shows.
    TRpPrinter* ReportPrinter = nullptr;
    // The printer list of the dialog's own, created when it shows.
    std::unique_ptr<TRpPrinterList> SystemPrinter;
    int InitialCopies = 0;

    void FormShow();
    // The copies probe: what the printer chosen in the list accepts when asked for two copies.
    void cbPrintersChange();
    void BitBtn3Click();
    void AllPagesRbClick();
    void FromEdtChange(TRpEditPart& Sender);
    void BitBtn1Click();
    void FormDestroy();
};
