#include "jobs/reasons/Unit2proof.h"

#include "app/MorvaneRun.h"
#include "jobs/reasons/EvidencePicture.h"
#include "reports/bid/u_frm_Preview.h"

namespace {

// Design unit: pixels at 96 per inch; the printable width of A4 within margins of 13 and 10 mm.
constexpr double kWidth = 707;
constexpr double kPictureWidth = 678, kPictureHeight = 873;
constexpr double kPictureTop = 90;

const TRpFont kArial{"Arial", 10};

TRpLabel& Label(TRpBand& band, const std::string& name, double left, double top, double width, double height,
                const std::string& caption = {}, bool bold = false) {
    TRpLabel& label = band.AddLabel(name, left, top, width, height, caption);
    label.Font = kArial;
    label.Font.Bold = bold;
    label.VertAlignment = TRpVertAlignment::Center;
    return label;
}

} // namespace

TRptproof::TRptproof(Tfrm_Excel& AOwner)
    : TRpReport("TRptproof"),
      rpbnd1(AddBand("rpbnd1", TRpBandType::Detail, kPictureTop + kPictureHeight + 8)),
      PageFooterBand1(AddBand("PageFooterBand1", TRpBandType::PageFooter, 30)),
      rpl_proofimgname(Label(rpbnd1, "rpl_proofimgname", 130, 4, kWidth - 134, 24)),
      rpl_Des(Label(rpbnd1, "rpl_Des", 130, 32, kWidth - 134, 24)),
      rpl_simsagong(Label(rpbnd1, "rpl_simsagong", 130, 60, kWidth - 134, 24)),
      RpImage1(rpbnd1.AddImage("RpImage1", (kWidth - kPictureWidth) / 2, kPictureTop, kPictureWidth,
                               kPictureHeight)),
      RpLabel4(Label(rpbnd1, "RpLabel4", (kWidth - 664) / 2, kPictureTop + 300, 664, 60,
                     "본 증빙서류는 출력을 지원하지 않습니다.", true)),
      FOwner(AOwner) {
    Orientation = TRpOrientation::Portrait;
    Margins = {10, 10, 13, 10};
    Units = TRpUnits::Pixels96();
    Font = kArial;

    Label(rpbnd1, "RpLabel1", 0, 4, 126, 24, "□ 증빙자료명 :", true);
    Label(rpbnd1, "RpLabel2", 0, 32, 126, 24, "□ 공   사   명 :", true);
    Label(rpbnd1, "RpLabel3", 0, 60, 126, 24, "□ 심 사 공 종 :", true);
    RpImage1.Center = true;
    RpImage1.Stretch = true;
    RpLabel4.Font.Size = 16;
    RpLabel4.Alignment = TRpAlignment::Center;
    RpLabel4.WordWrap = true;
    rpbnd1.Frame.DrawRight = rpbnd1.Frame.DrawBottom = true;
    PageFooterBand1.AddPageNumber("RpSystemLabel1", 0, 6, kWidth, 20, "Page : ").Alignment =
        TRpAlignment::Center;

    BeforePrint = [this](TRpReport& s, bool& p) { RpReportBeforePrint(s, p); };
    OnNeedData = [this](TRpReport& s, bool& m) { RpReportNeedData(s, m); };
    rpbnd1.BeforePrint = [this](TRpBand& s, bool& p) { rpbnd1BeforePrint(s, p); };
    rpbnd1.AfterPrint = [this](TRpBand& s, bool printed) { rpbnd1AfterPrint(s, printed); };
    OnPreview = [this](TRpPrinter& s) { RpReportPreview(s); };
}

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
    FBD_ESTIMATEGJ = Rows->FieldByName("BD_ESTIMATEGJ");
    rpl_proofimgname.Caption = Rows->FieldByName("BP_PROOFNAME");
    rpl_Des.Caption = FOwner.Global.BidName;
    rpl_simsagong.Caption = "제 " + FBD_ESTIMATEGJ + "공종";
    // The kind is compared upper-cased where the picture is read.
    ShowEvidencePicture(*FOwner.dm_main.ProofDb, Rows->FieldByName("BP_NO"),
                        Rows->FieldByName("BP_IMAGETYPE"), RpImage1, RpLabel4, kPictureWidth, kPictureHeight);
}

void TRptproof::rpbnd1AfterPrint(TRpBand&, bool) {
    // The picture is on its page now; let it go before the next one is read.
    RpImage1.Clear();
    Rows->Next();
}

void TRptproof::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}
