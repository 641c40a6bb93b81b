/*
 * Builds the preview window and handles its tool bar, keys and status bar over the preview control
 * RpPreview_Main. Paging by button or key goes through SetPageNumber and then refreshes the "Page
 * N of M" panel; the buttons also refresh which page buttons are enabled. Printing opens the
 * print-option dialog on the control's printer object and copies its choices into the master
 * report's settings before printing. ShowPreviewWindow hands a new window to the front end, and
 * the window is freed when it closes.
 */
#include "reports/bid/u_frm_Preview.h"

#include "platform/report/RpFrontEnd.h"
#include "platform/report/RpReport.h"
#include "reports/bid/u_frm_PrintOption.h"

#include <exception>

Tfrm_Preview::Tfrm_Preview() {
    Caption = "frm_Preview";
    Maximized = true;
    Font = TRpFont{"굴림", 9};
    ToolBarFont = TRpFont{"굴림체", 9};
    AddToolButton(btnPrint, "btnPrint", "프린트", TRpToolImage::Print);
    AddToolButton(btnPrevPage, "btnPrevPage", "전페이지", TRpToolImage::Prior);
    AddToolButton(btnNextPage, "btnNextPage", "다음페이지", TRpToolImage::Next);
    AddToolButton(btnZoomIn, "btnZoomIn", "확대", TRpToolImage::ZoomIn);
    AddToolButton(btnZoomOut, "btnZoomOut", "축소", TRpToolImage::ZoomOut);
    AddToolButton(btnClose, "btnClose", "닫기", TRpToolImage::Close);
    // The previous-page button starts disabled; UpdatePageButtons sets both page buttons once the
    // user pages.
    btnPrevPage.Enabled = false;
    PrintButton = &btnPrint;
    // Panel 0 the printer status, panel 1 the page position; the third is drawn by its owner
    // and nothing draws it.
    StatusBar = {{100, ""}, {100, ""}, {50, "", true}};

    btnPrint.OnClick = [this] { btnPrintClick(); };
    btnPrevPage.OnClick = [this] { btnPrevPageClick(); };
    btnNextPage.OnClick = [this] { btnNextPageClick(); };
    btnZoomIn.OnClick = [this] { btnZoomInClick(); };
    btnZoomOut.OnClick = [this] { btnZoomOutClick(); };
    btnClose.OnClick = [this] { btnCloseClick(); };
    OnClose = [this](TRpCloseAction& action) { FormClose(action); };
    OnKeyDown = [this](TRpKey& key, TRpShiftState shift) { FormKeyDown(key, shift); };
    RpPreview_Main.OnPageAvailable = [this](TRpPreview& sender, int page) {
        RpPreview_MainPageAvailable(sender, page);
    };
    // Any change inside the preview control marks the window itself as changed.
    RpPreview_Main.OnChange = [this](TRpPreview&) { Changed(); };
    FormCreate();
}

void Tfrm_Preview::FormClose(TRpCloseAction& Action) {
    // Free makes closing destroy the window, which fits ShowPreviewWindow handing the window to
    // the front end without keeping it.
    Action = TRpCloseAction::Free;
}

void Tfrm_Preview::UpdatePageStatus() {
    // With page 3 of 12 the panel reads "Page 3 of 12".
    StatusBar[1].Text = "Page " + std::to_string(RpPreview_Main.PageNumber()) + " of " +
                        std::to_string(RpPreview_Main.PageCount());
    Changed();
}

void Tfrm_Preview::btnCloseClick() {
    Close();
}

void Tfrm_Preview::btnZoomInClick() {
    // Each click moves the zoom by 10, for example 100 → 110; SetZoom gets the value exactly as
    // computed.
    RpPreview_Main.SetZoom(RpPreview_Main.Zoom() + 10);
}

void Tfrm_Preview::btnZoomOutClick() {
    RpPreview_Main.SetZoom(RpPreview_Main.Zoom() - 10);
}

void Tfrm_Preview::UpdatePageButtons() {
    // On page 1 of 1 both buttons are disabled; on page 2 of 5 both are enabled.
    btnPrevPage.Enabled = RpPreview_Main.PageNumber() > 1;
    btnNextPage.Enabled = RpPreview_Main.PageNumber() < RpPreview_Main.PageCount();
    Changed();
}

void Tfrm_Preview::btnNextPageClick() {
    RpPreview_Main.SetPageNumber(RpPreview_Main.PageNumber() + 1);
    // Status and buttons are refreshed after SetPageNumber so that they read the new page.
    UpdatePageStatus();
    UpdatePageButtons();
}

void Tfrm_Preview::btnPrevPageClick() {
    RpPreview_Main.SetPageNumber(RpPreview_Main.PageNumber() - 1);
    UpdatePageStatus();
    UpdatePageButtons();
}

void Tfrm_Preview::RpPreview_MainPageAvailable(TRpPreview&, int PageNum) {
    // The caption shows the page count reported so far. The printer status fills panel 0, and any
    // status other than the three named leaves that panel as it was.
    Caption = "미리보기 - " + std::to_string(PageNum) + " pages";
    if (const TRpPrinter* printer = RpPreview_Main.RpPrinter()) {
        switch (printer->Status()) {
        case TRpPrinterStatus::Ready:
            StatusBar[0].Text = "Ready";
            break;
        case TRpPrinterStatus::Busy:
            StatusBar[0].Text = "Busy";
            break;
        case TRpPrinterStatus::Finished:
            StatusBar[0].Text = "Finished";
            break;
        default:
            break;
        }
    }
    UpdatePageStatus();
}

void Tfrm_Preview::FormKeyDown(TRpKey& Key, TRpShiftState Shift) {
    // With Alt held, the arrows scroll by a tenth of the range: with range 2000 and position 500,
    // Right scrolls to 700. The page keys below act with or without Alt.
    if (Shift.Alt) {
        TRpScrollBar& horz = RpPreview_Main.HorzScrollBar;
        TRpScrollBar& vert = RpPreview_Main.VertScrollBar;
        switch (Key) {
        case TRpKey::Left:
            RpPreview_Main.ScrollTo(horz.Position - horz.Range / 10, vert.Position);
            break;
        case TRpKey::Right:
            RpPreview_Main.ScrollTo(horz.Position + horz.Range / 10, vert.Position);
            break;
        case TRpKey::Up:
            RpPreview_Main.ScrollTo(horz.Position, vert.Position - vert.Range / 10);
            break;
        case TRpKey::Down:
            RpPreview_Main.ScrollTo(horz.Position, vert.Position + vert.Range / 10);
            break;
        default:
            break;
        }
    }
    switch (Key) {
    case TRpKey::Escape:
        btnCloseClick();
        break;
    case TRpKey::PageUp:
        btnPrevPageClick();
        break;
    case TRpKey::PageDown:
        btnNextPageClick();
        break;
    case TRpKey::Home:
        RpPreview_Main.SetPageNumber(1);
        // Pending messages run before the status is refreshed, so the control has taken in the new
        // page first.
        ProcessMessages();
        UpdatePageStatus();
        break;
    case TRpKey::End:
        RpPreview_Main.SetPageNumber(RpPreview_Main.PageCount());
        ProcessMessages();
        UpdatePageStatus();
        break;
    default:
        break;
    }
}

// Prints through the print-option dialog. An error while the dialog shows or the document
// prints is reported in a message dialog; the preview stays open.
void Tfrm_Preview::btnPrintClick() {
    TRpPrinter* printer = RpPreview_Main.RpPrinter();
    // Without a printer object there is nothing to print, and no dialog opens.
    if (!printer) return;
    try {
        Tfrm_PrintOption dialog;
        dialog.ReportPrinter = printer;
        // Cancel leaves both the printer object and the report settings unchanged.
        if (dialog.ShowModal() != TRpModalResult::Ok) return;
        // When there is a master report, the dialog's choices are copied into its printer settings
        // as well before printing.
        if (TRpReport* report = printer->Master()) {
            report->PrinterSettings.Copies = printer->Copies;
            report->PrinterSettings.FirstPage = printer->FirstPage;
            report->PrinterSettings.LastPage = printer->LastPage;
            report->PrinterSettings.PrinterIndex = printer->PrinterIndex;
        }
        printer->Print();
    } catch (const std::exception& e) {
        // The message shown is the exception's what() text, and the preview window stays open.
        RpFrontEnd().MessageDlg(e.what());
    }
}

Tfrm_Preview& ShowPreviewWindow(TRpPrinter& Sender) {
    // Ownership moves to the front end; the returned reference is the same window, cast back from
    // the base form type the front end returns.
    auto form = std::make_unique<Tfrm_Preview>();
    form->RpPreview_Main.SetRpPrinter(&Sender);
    return static_cast<Tfrm_Preview&>(RpFrontEnd().ShowPreviewForm(std::move(form)));
}
