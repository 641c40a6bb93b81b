/*
 * Runs the print-option dialog for a report's printer object. FormShow fills the printer list,
 * page range and copies from ReportPrinter, which must be set before the dialog shows, and then
 * runs the copies probe for the selected printer. The probe changes the printer object only for a
 * moment and restores it; only BitBtn1Click writes the range, printer and copies into it. The
 * printer list lives from FormShow until FormDestroy, which the destructor calls.
 */
#include "reports/bid/u_frm_PrintOption.h"

#include "platform/NumberText.h"
#include "platform/report/RpFrontEnd.h"
#include "platform/report/RpPrinter.h"

namespace {

// The page number an edit holds; an empty or unconvertible text counts as 1.
int PageOf(const std::string& text) {
    int value;
    // For example, "12" gives 12, and "" gives 1, which is what FromEdtChange leaves after it
    // clears an edit.
    return TryStrToInt(text, value) ? value : 1;
}

} // namespace

Tfrm_PrintOption::Tfrm_PrintOption() {
    Caption = "Select the printer";
    Font = TRpFont{"굴림체", 9};
    Label1.Caption = "프린터";
    GroupBox1.Caption = " 인쇄 범위 ";
    AllPagesRb.Caption = "모든 페이지";
    // All pages is the default, so the range edits start disabled until RangeRb is chosen.
    AllPagesRb.Checked = true;
    RangeRb.Caption = "Pages";
    Label2.Caption = "&from";
    FromEdt.Enabled = false;
    Label3.Caption = "&to";
    ToEdt.Enabled = false;
    GroupBox2.Caption = " Copies ";
    Label4.Caption = "Number of &copies:";
    CopiesSe = {1, 1, 99};
    BitBtn3.Name = "BitBtn3";
    BitBtn3.Caption = "초기화";
    BitBtn1.Name = "BitBtn1";
    BitBtn1.Caption = "확인";
    BitBtn1.Default = true;
    BitBtn1.ModalResult = TRpModalResult::Ok;
    BitBtn2.Name = "BitBtn2";
    BitBtn2.Caption = "취소";
    BitBtn2.Cancel = true;
    BitBtn2.ModalResult = TRpModalResult::Cancel;

    OnShow = [this] { FormShow(); };
    cbPrinters.OnChange = [this] { cbPrintersChange(); };
    BitBtn3.OnClick = [this] { BitBtn3Click(); };
    AllPagesRb.OnClick = [this] { AllPagesRbClick(); };
    // Both radio buttons share one handler, which enables the edits from the state of RangeRb.
    RangeRb.OnClick = [this] { AllPagesRbClick(); };
    FromEdt.OnChange = [this](TRpEditPart& sender) { FromEdtChange(sender); };
    // Both edits share one handler, which clears any text that contains anything but digits.
    ToEdt.OnChange = [this](TRpEditPart& sender) { FromEdtChange(sender); };
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
}

Tfrm_PrintOption::~Tfrm_PrintOption() {
    FormDestroy();
}

void Tfrm_PrintOption::FormShow() {
    StatusLbl.Caption = "Please wait...";
    // Needs ReportPrinter set; the list is built from the device of the report's printer object.
    SystemPrinter = std::make_unique<TRpPrinterList>(ReportPrinter->Device());
    // The default 0, or any value below 1, starts the copies at 1.
    if (InitialCopies < 1) InitialCopies = 1;
    CopiesSe.Value = InitialCopies;
    cbPrinters.Items = SystemPrinter->Printers;
    cbPrinters.ItemIndex = SystemPrinter->PrinterIndex;
    AllPagesRb.Caption = "All " + std::to_string(ReportPrinter->PageCount()) + " pages";
    FromEdt.Text = "1";
    ToEdt.Text = std::to_string(ReportPrinter->PageCount());
    Changed();
    // Lets the "Please wait..." caption and the filled controls show before the probe in
    // cbPrintersChange runs.
    ProcessMessages();
    cbPrintersChange();
}

void Tfrm_PrintOption::cbPrintersChange() {
    // An empty list or no selection disables OK, so nothing can be printed.
    if (cbPrinters.Items.empty() || cbPrinters.ItemIndex < 0) {
        StatusLbl.Caption = "No printer is installed";
        BitBtn1.Enabled = false;
        Changed();
        return;
    }
    // The report's printer index and copies are saved, set for the probe and then put back, so the
    // object stays unchanged until OK.
    const int savedIndex = ReportPrinter->PrinterIndex;
    const int savedCopies = ReportPrinter->Copies;
    ReportPrinter->PrinterIndex = cbPrinters.ItemIndex;
    // AcceptedCopies(2) returning 2 or more counts as the printer making copies itself.
    ReportPrinter->Copies = ReportPrinter->AcceptedCopies(2);
    StatusLbl.Caption = ReportPrinter->Copies >= 2 ? "Printer supports multiple copies"
                                                   : "Printer does not supports multiple copies";
    ReportPrinter->Copies = savedCopies;
    ReportPrinter->PrinterIndex = savedIndex;
    Changed();
}

void Tfrm_PrintOption::BitBtn3Click() {
    // Resets the list to the system's default printer, selects it and probes it again.
    SystemPrinter->SetToDefaultPrinter();
    cbPrinters.ItemIndex = SystemPrinter->PrinterIndex;
    cbPrintersChange();
}

void Tfrm_PrintOption::AllPagesRbClick() {
    FromEdt.Enabled = RangeRb.Checked;
    ToEdt.Enabled = RangeRb.Checked;
    Changed();
}

void Tfrm_PrintOption::FromEdtChange(TRpEditPart& Sender) {
    // Any non-digit clears the whole text: "12a" becomes "", which PageOf reads as 1.
    if (Sender.Text.find_first_not_of("0123456789") != std::string::npos) Sender.Text.clear();
    Changed();
}

void Tfrm_PrintOption::BitBtn1Click() {
    if (cbPrinters.ItemIndex < 0) return; // no printer: nothing to print on
    if (RangeRb.Checked) {
        ReportPrinter->FirstPage = PageOf(FromEdt.Text);
        ReportPrinter->LastPage = PageOf(ToEdt.Text);
    } else {
        // 0 for both the first and the last page marks the all-pages choice.
        ReportPrinter->FirstPage = 0;
        ReportPrinter->LastPage = 0;
    }
    ReportPrinter->PrinterIndex = cbPrinters.ItemIndex;
    ReportPrinter->Copies = CopiesSe.Value;
    ModalResult = TRpModalResult::Ok;
}

void Tfrm_PrintOption::FormDestroy() {
    // Releases the printer list made in FormShow; the destructor calls this too.
    SystemPrinter.reset();
}
