/*
 * Prints one page per row of the evidence-document table. Before printing, the report rewinds the
 * rows, and it asks for another detail band while rows remain. Each band is filled from the
 * current row: the document name, the bid name, the review-group caption, and the picture read
 * from the owner's evidence database. After the band prints, the picture is freed and the cursor
 * moves on. The cursor on Rows is the only state these handlers share, so it must advance only
 * after the band has printed.
 */
#include "jobs/reasons/Unit2proof.h"

#include "app/MorvaneRun.h"
#include "jobs/reasons/EvidencePicture.h"
#include "reports/bid/u_frm_Preview.h"

namespace {

// Design unit: pixels at 96 per inch; the printable width of A4 within margins of 13 and 10 mm.
constexpr double kWidth = 707;
constexpr double kPictureWidth = 678, kPictureHeight = 873;

} // namespace

// The detail band's height comes from TEvidencePage::BandHeight applied to the picture height, so
// the band holds the name lines above a 678 by 873 picture box.
TRptproof::TRptproof(Tfrm_Excel& AOwner)
    : TRpReport("TRptproof"),
      rpbnd1(AddBand("rpbnd1", TRpBandType::Detail, TEvidencePage::BandHeight(kPictureHeight))),
      PageFooterBand1(AddBand("PageFooterBand1", TRpBandType::PageFooter, 30)),
      EvidencePage(AddEvidencePage(rpbnd1, kWidth, "□ 증빙자료명 :", kPictureWidth, kPictureHeight,
                                   "본 증빙서류는 출력을 지원하지 않습니다.")),
      rpl_proofimgname(EvidencePage.rpl_proofimgname), rpl_Des(EvidencePage.rpl_Des),
      rpl_simsagong(EvidencePage.rpl_simsagong), RpImage1(EvidencePage.RpImage1),
      RpLabel4(EvidencePage.RpLabel4), FOwner(AOwner) {
    Orientation = TRpOrientation::Portrait;
    Margins = {10, 10, 13, 10};
    Units = TRpUnits::Pixels96();
    Font = TRpFont{"Arial", 10};
    rpbnd1.Frame.DrawRight = rpbnd1.Frame.DrawBottom = true;
    PageFooterBand1.AddPageNumber("RpSystemLabel1", 0, 6, kWidth, 20, "Page : ").Alignment =
        TRpAlignment::Center;

    BeforePrint = [this](TRpReport& s, bool& p) { RpReportBeforePrint(s, p); };
    OnNeedData = [this](TRpReport& s, bool& m) { RpReportNeedData(s, m); };
    rpbnd1.BeforePrint = [this](TRpBand& s, bool& p) { rpbnd1BeforePrint(s, p); };
    rpbnd1.AfterPrint = [this](TRpBand& s, bool printed) { rpbnd1AfterPrint(s, printed); };
    OnPreview = [this](TRpPrinter& s) { RpReportPreview(s); };
}

// Rewinds to the first row so a repeated print or preview starts over; with no Rows set, nothing
// moves and NeedData ends the report at once.
void TRptproof::RpReportBeforePrint(TRpReport&, bool&) {
    if (Rows)
        while (!Rows->Bof())
            Rows->Previous();
}

void TRptproof::RpReportNeedData(TRpReport&, bool& MoreData) {
    MoreData = Rows && !Rows->Eof();
}

void TRptproof::rpbnd1BeforePrint(TRpBand&, bool&) {
    FBR_NO = Rows->FieldByName("BR_NO");
    FBD_ESTIMATEGJ = Rows->PrintedByName("BD_ESTIMATEGJ");
    rpl_proofimgname.Caption = Rows->PrintedByName("BP_PROOFNAME");
    rpl_Des.Caption = FOwner.Global.Printed(&TGlobal::BidName);
    rpl_simsagong.Caption = "제 " + FBD_ESTIMATEGJ + "공종";
    // The kind is compared upper-cased where the picture is read.
    ShowEvidencePicture(*FOwner.dm_main.ProofDb, Rows->FieldByName("BP_NO"),
                        Rows->FieldByName("BP_IMAGETYPE"), RpImage1, RpLabel4, kPictureWidth, kPictureHeight);
}

void TRptproof::rpbnd1AfterPrint(TRpBand&, bool) {
    // The picture is on its page now; let it go before the next one is read.
    EvidencePage.Clear();
    // Advancing only after the band printed keeps BeforePrint working on the row NeedData
    // approved; after the last row, the next NeedData sees Eof.
    Rows->Next();
}

void TRptproof::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}
