/*
 * Builds the preview window around a TRpPreview viewer. Tool buttons and keys move between pages,
 * step the zoom by ten, print or close. Each viewer change or newly available page rewrites the
 * two status panes with the page position and zoom. Printing goes through the front end's print
 * dialog, and any exception it throws is shown as a message instead of passing on.
 */
#include "platform/report/RpStandardPreview.h"

#include "platform/report/RpFrontEnd.h"
#include "platform/report/RpPrinter.h"

#include <exception>

TRpStandardPreview::TRpStandardPreview(TRpPrinter& printer) {
    Caption = "Report preview";
    ToolBarFont = Font;
    AddToolButton(btnPrint, "btnPrint", "Print", TRpToolImage::Print);
    AddToolButton(btnFirst, "btnFirst", "First", TRpToolImage::First);
    AddToolButton(btnPrior, "btnPrior", "Prior", TRpToolImage::Prior);
    AddToolButton(btnNext, "btnNext", "Next", TRpToolImage::Next);
    AddToolButton(btnLast, "btnLast", "Last", TRpToolImage::Last);
    AddToolButton(btnZoomIn, "btnZoomIn", "Zoom in", TRpToolImage::ZoomIn);
    AddToolButton(btnZoomOut, "btnZoomOut", "Zoom out", TRpToolImage::ZoomOut);
    AddToolButton(btnClose, "btnClose", "Close", TRpToolImage::Close);
    PrintButton = &btnPrint;
    // Two panes of width 150, page position first and zoom second; ShowPosition writes indexes 0
    // and 1, so both must exist.
    StatusBar = {{150, ""}, {150, ""}};

    btnPrint.OnClick = [this] { PrintDocument(); };
    btnFirst.OnClick = [this] { GoTo(1); };
    // The requested page is not checked here: from page 1, Prior passes 0 to SetPageNumber.
    btnPrior.OnClick = [this] { GoTo(Viewer.PageNumber() - 1); };
    btnNext.OnClick = [this] { GoTo(Viewer.PageNumber() + 1); };
    btnLast.OnClick = [this] { GoTo(Viewer.PageCount()); };
    // Zoom moves by ten percentage points, 100 to 110; any limit is up to SetZoom.
    btnZoomIn.OnClick = [this] { Viewer.SetZoom(Viewer.Zoom() + 10); };
    btnZoomOut.OnClick = [this] { Viewer.SetZoom(Viewer.Zoom() - 10); };
    btnClose.OnClick = [this] { Close(); };
    OnClose = [](TRpCloseAction& action) { action = TRpCloseAction::Free; };
    OnKeyDown = [this](TRpKey& key, TRpShiftState) {
        switch (key) {
        case TRpKey::Escape:
            Close();
            break;
        case TRpKey::PageUp:
            GoTo(Viewer.PageNumber() - 1);
            break;
        case TRpKey::PageDown:
            GoTo(Viewer.PageNumber() + 1);
            break;
        case TRpKey::Home:
            GoTo(1);
            break;
        case TRpKey::End:
            GoTo(Viewer.PageCount());
            break;
        default:
            break;
        }
    };

    Viewer.OnChange = [this](TRpPreview&) { ShowPosition(); };
    Viewer.OnPageAvailable = [this](TRpPreview&, int) { ShowPosition(); };
    // Handlers are attached before the printer is set. ShowPosition then runs once more, so the
    // status bar is filled even if no event fires.
    Viewer.SetRpPrinter(&printer);
    ShowPosition();
}

void TRpStandardPreview::GoTo(int page) {
    Viewer.SetPageNumber(page);
}

void TRpStandardPreview::ShowPosition() {
    StatusBar[0].Text =
        "Page " + std::to_string(Viewer.PageNumber()) + " of " + std::to_string(Viewer.PageCount());
    StatusBar[1].Text = "Zoom " + std::to_string(Viewer.Zoom()) + "%";
    Changed();
}

void TRpStandardPreview::PrintDocument() {
    TRpPrinter* printer = Viewer.RpPrinter();
    if (!printer) return;
    try {
        RpFrontEnd().RunPrintDialog(*printer);
    } catch (const std::exception& e) {
        RpFrontEnd().MessageDlg(e.what());
    }
}
