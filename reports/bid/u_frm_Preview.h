// Tfrm_Preview: the preview window of every report the program previews itself (a report's
// preview handler opens it on the report's printer object). The user pages, zooms and prints
// through the print-option dialog; the window keeps no data of its own: the page and zoom live
// in the preview control, the document in the printer object. Closing it frees it.
#pragma once

#include "platform/report/RpPreviewForm.h"

class TRpPrinter;

class Tfrm_Preview : public TRpPreviewForm {
public:
    Tfrm_Preview();

    // Tool bar (the images: print, previous page, next page, zoom in, zoom out, close).
    TRpButtonPart btnPrint, btnPrevPage, btnNextPage, btnZoomIn, btnZoomOut, btnClose;
    TRpPreview RpPreview_Main;
    TRpPreview& PreviewControl() override { return RpPreview_Main; }

    void FormClose(TRpCloseAction& Action);
    void FormCreate() {}
    void FormKeyDown(TRpKey& Key, TRpShiftState Shift);
    // "Page N of M" into status panel 1.
    void UpdatePageStatus();
    void btnCloseClick();
    void btnZoomInClick();
    void btnZoomOutClick();
    void btnNextPageClick();
    void btnPrevPageClick();
    void btnPrintClick();
    void RpPreview_MainPageAvailable(TRpPreview& Sender, int PageNum);

private:
    void UpdatePageButtons();
};

// What every report's preview handler does: opens a preview window on the report's printer
// object (Sender) and shows it without waiting; the window lives until it is closed.
Tfrm_Preview& ShowPreviewWindow(TRpPrinter& Sender);
