/*
 * Prints one cover page per row of the job's table, which is shared with the job and only walked
 * here. RpReportBeforePrint rewinds the table. RpReportNeedData asks for another page while the
 * table is not at its end. DetailBand1BeforePrint sets the title and the amount from the current
 * row, and DetailBand1AfterPrint moves to the next row. FOwner supplies the bid kind that picks
 * the title.
 */
#include "reports/bid/rpt_rpt_FirstPage_Dae.h"

#include "app/MorvaneRun.h"
#include "platform/SQLiteTable.h"
#include "reports/bid/CoverLines.h"
#include "reports/bid/rpt_rpt_FirstPage.h"
#include "reports/bid/u_frm_Preview.h"

namespace {

// All margins 10 mm; title 40 px and rows 27 px high as designed.
constexpr TCoverLayout kLayout{.Margins = {10, 10, 10, 10},
                               .BandHeight = 620,
                               .TitleTop = 110,
                               .TitleHeight = 40,
                               .TitleFontSize = 26,
                               .CaptionLeft = 160,
                               .CaptionWidth = 230,
                               .ValueLeft = 400,
                               .ValueWidth = 620,
                               .RowHeight = 27,
                               .FontSize = 16,
                               .NumberTop = 250,
                               .NameTop = 310,
                               .WordsTop = 390,
                               .FiguresTop = 424,
                               .CompanyTop = 490,
                               .ChiefTop = 550};

} // namespace

Trpt_FirstPageDae::Trpt_FirstPageDae(Tfrm_Excel& AOwner, TSQLiteTable& ATable)
    : TCoverReport("Trpt_FirstPageDae", kLayout), FOwner(AOwner), FTable(ATable) {
    OnNeedData = [this](TRpReport& sender, bool& more) { RpReportNeedData(sender, more); };
    BeforePrint = [this](TRpReport& sender, bool& print) { RpReportBeforePrint(sender, print); };
    DetailBand1.BeforePrint = [this](TRpBand& sender, bool& print) { DetailBand1BeforePrint(sender, print); };
    DetailBand1.AfterPrint = [this](TRpBand& sender, bool printed) {
        DetailBand1AfterPrint(sender, printed);
    };
    OnPreview = [this](TRpPrinter& sender) { RpReportPreview(sender); };
}

std::string Trpt_FirstPageDae::AmountToWords(const std::string& digits) {
    // Delegates so that both cover reports spell amounts the same way.
    return Trpt_FirstPage::AmountToWords(digits);
}

void Trpt_FirstPageDae::RpReportNeedData(TRpReport&, bool& MoreData) {
    // After the last row's AfterPrint the table is at its end and printing stops; an empty table
    // yields no page.
    MoreData = !FTable.Eof();
}

void Trpt_FirstPageDae::RpReportBeforePrint(TRpReport&, bool&) {
    // Steps back until Previous reports false, so a second preview or print starts again from the
    // first row and not at the end where the last run left it.
    while (FTable.Previous()) {
    }
}

void Trpt_FirstPageDae::DetailBand1BeforePrint(TRpBand&, bool&) {
    // A bid kind starting with "A" gets the contract-amount title with no part name. Any other
    // kind, an empty one included, gets the bid-amount title with the row's BP_NAME in brackets.
    if (FOwner.Global.BidKind.starts_with("A"))
        rpl_Title.Caption = "도 급 계 약 금 액  산 출 내 역 서";
    else
        rpl_Title.Caption = "입 찰 금 액  산 출 내 역 서(" + FTable.PrintedByName("BP_NAME") + ")";
    SetCoverAmount(*this, CoverTotal(FTable), FTable.PrintedByName("BP_NAME"));
}

void Trpt_FirstPageDae::DetailBand1AfterPrint(TRpBand&, bool) {
    // Advancing after the band and not before keeps on each page the row that BeforePrint read.
    FTable.Next();
}

void Trpt_FirstPageDae::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}
