// TRpStandardPreview: the pack's own preview window, shown for a report without a preview
// handler and for composite reports: page buttons (first, prior, next, last), zoom steps of
// ten percent, and printing through the front end's print dialog. The status bar tells the
// page position. Keys: Page Up and Down, Home, End, Esc.
#pragma once

#include "platform/report/RpPreviewForm.h"

class TRpPrinter;

class TRpStandardPreview : public TRpPreviewForm {
public:
    explicit TRpStandardPreview(TRpPrinter& printer);

    TRpButtonPart btnPrint, btnFirst, btnPrior, btnNext, btnLast, btnZoomIn, btnZoomOut, btnClose;
    TRpPreview Viewer;
    TRpPreview& PreviewControl() override { return Viewer; }

private:
    void GoTo(int page);
    void ShowPosition();
    void PrintDocument();
};
