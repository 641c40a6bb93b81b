/*
 * Prints a bidder cost statement straight from a statement table, one detail band per row. The
 * TBidderCostReport constructor builds the page header, title, detail and footer bands and binds
 * the handlers. Before printing, the table is rewound. NeedData reports more rows while it is not
 * at its end, each detail band fills its four labels from the current row, and AfterPrint advances
 * the cursor. Each subclass overrides RowLines to set the frame lines and dotted line of a row.
 */
#include "costs/u_rp_WONGAPRINT.h"

#include "app/u_SysLib.h"
#include "reports/bid/u_frm_Preview.h"

namespace {

// The forms' design scale for the few measures given in pixels (96 per inch).
constexpr double Px = 25.4 / 96.0;

// Trims spaces, tabs, CR and LF at both ends; an all-blank text gives an empty one.
std::string Trimmed(const std::string& text) {
    const auto b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

} // namespace

TBidderCostReport::TBidderCostReport(std::string className, TSQLiteTable& rows, std::string bidName)
    : TRpReport(std::move(className)), RpBand1(AddBand("RpBand1", TRpBandType::PageHeader, 22)),
      RpLabel1(RpBand1.AddLabel("RpLabel1", 0, 3, 190, 10, "공 사 원 가 계 산 서")),
      rpl_partname(RpBand1.AddLabel("rpl_partname", 140, 15, 50, 5, "[ 입 찰 자 용 ]")),
      TitleBand1(AddBand("TitleBand1", TRpBandType::Title, 8)),
      rpl_constName(TitleBand1.AddLabel("rpl_constName", 33, 1.5, 155, 5)),
      DetailBand1(AddBand("DetailBand1", TRpBandType::Detail, 6.4)),
      RpLabelcont(DetailBand1.AddLabel("RpLabelcont", 2, 1, 67.5, 4.5)),
      RpLabeltaget(DetailBand1.AddLabel("RpLabeltaget", 70.9, 1.2, 52, 4.5)),
      RpLabelRATE(DetailBand1.AddLabel("RpLabelRATE", 123.6, 1.2, 28, 4.5)),
      RpLabelCOST(DetailBand1.AddLabel("RpLabelCOST", 152.2, 1, 36.8, 4.5)),
      RpBand5(AddBand("RpBand5", TRpBandType::PageFooter, 5)), FRows(rows), FBidName(std::move(bidName)),
      FLabelLeft(RpLabelcont.Left) {
    Margins = {10, 5, 10, 10};
    Units = TRpUnits::Millimetres();
    Font = TRpFont{"굴림체", 9};
    RpLabel1.Font = TRpFont{"굴림체", 20, true, false, true};
    RpLabel1.Alignment = TRpAlignment::Center;
    rpl_partname.Font = TRpFont{"굴림체", 10};
    TitleBand1.Frame.SetAll(true);
    TitleBand1.AddLabel("RpLabel2", 3, 1.5, 25, 5, "공사명").Font = TRpFont{"굴림체", 10};
    TitleBand1.AddShape("RpShape2", TRpShapeKind::VertLine, 30, 0, 1, 8).StretchWithBand = true;
    rpl_constName.Font = TRpFont{"굴림체", 10};
    rpl_constName.FromData = true;
    DetailBand1.Frame.DrawLeft = DetailBand1.Frame.DrawRight = true;
    RpLabelcont.Font = TRpFont{"굴림체", 9};
    // The label stands centred in a box one line high at its top (RpReportBeforePrint), so that
    // one too wide for its place takes the row's room above and below its line.
    RpLabelcont.VertAlignment = TRpVertAlignment::Center;
    RpLabeltaget.Font = TRpFont{"굴림체", 8};
    RpLabelRATE.Font = TRpFont{"굴림체", 8};
    RpLabelCOST.Font = TRpFont{"굴림체", 9};
    RpLabelCOST.Alignment = TRpAlignment::Right;

    OnNeedData = [this](TRpReport& s, bool& m) { RpReportNeedData(s, m); };
    BeforePrint = [this](TRpReport& s, bool& p) { RpReportBeforePrint(s, p); };
    DetailBand1.BeforePrint = [this](TRpBand& s, bool& p) { DetailBand1BeforePrint(s, p); };
    DetailBand1.AfterPrint = [this](TRpBand& s, bool printed) { DetailBand1AfterPrint(s, printed); };
    RpBand1.BeforePrint = [this](TRpBand& s, bool& p) { RpBand1BeforePrint(s, p); };
    RpBand5.BeforePrint = [](TRpBand&, bool&) {};
    OnPreview = [this](TRpPrinter& s) { RpReportPreview(s); };
}

void TBidderCostReport::RpReportNeedData(TRpReport&, bool& MoreData) {
    // The detail band keeps printing until the cursor reaches Eof.
    MoreData = !FRows.Eof();
}

void TBidderCostReport::RpReportBeforePrint(TRpReport&, bool&) {
    // The title band may print before the first page header's handler runs.
    rpl_constName.Caption = FBidName;
    RpLabelcont.Height = LineHeight(RpLabelcont.Font);
    // AfterPrint leaves the cursor at the end, so without this rewind a repeated run would find no
    // rows.
    while (!FRows.Bof())
        FRows.Previous();
}

void TBidderCostReport::RpBand1BeforePrint(TRpBand&, bool&) {
    // Sets the title again at each page header.
    rpl_constName.Caption = FBidName;
}

void TBidderCostReport::DetailBand1AfterPrint(TRpBand&, bool) {
    // Advancing after the band prints lets the next NeedData see Eof once the last row is done.
    FRows.Next();
}

void TBidderCostReport::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}

void TBidderCostReport::DetailBand1BeforePrint(TRpBand&, bool&) {
    const std::string target = FRows.PrintedByName("QX_TARGETID");
    const std::string amount = FRows.PrintedByName("QX_TCOST");
    const std::string rate = FRows.PrintedByName("QX_RATIO");
    const std::string pos = FRows.FieldByName("QX_POS");
    const std::string label = FRows.PrintedByName("QX_WONNAME");

    RpLabelcont.Caption = label;
    // Restores the designed left (2 mm), since an earlier row may have moved the label.
    RpLabelcont.Left = FLabelLeft;
    if (Trimmed(label) == "하도급대금지급보증서발급수수료보증수수료") {
        RpLabelcont.Caption = Trimmed(label);
        // This one label is printed trimmed and moved to 17 px, about 4.5 mm.
        RpLabelcont.Left = 17 * Px;
    }
    RpLabeltaget.Caption = target;
    RpLabelCOST.Caption = FormatAmountFigure(amount, label, "금액");
    RpLabelRATE.Caption = rate;
    RowLines(pos, label);
}

Trp_WONGAPRINTwdq::Trp_WONGAPRINTwdq(TSQLiteTable& rows, std::string bidName)
    : TBidderCostReport("Trp_WONGAPRINTwdq", rows, std::move(bidName)) {}

void Trp_WONGAPRINTwdq::RowLines(const std::string&, const std::string& label) {
    // Closes the frame under the grand-total line and opens it above the contract-total line.
    DetailBand1.Frame.DrawBottom = label == "[총공사비계]";
    DetailBand1.Frame.DrawTop = label == "[도급비계]";
}

Trp_WONGAPRINTneorb::Trp_WONGAPRINTneorb(TSQLiteTable& rows, std::string bidName)
    : TBidderCostReport("Trp_WONGAPRINTneorb", rows, std::move(bidName)),
      RpShape1(DetailBand1.AddShape("RpShape1", TRpShapeKind::HorzLine, 15 * Px, 5.6, 700 * Px, 0.8)) {
    RpShape1.Pen.Style = TRpPenStyle::Dot;
}

void Trp_WONGAPRINTneorb::RowLines(const std::string& pos, const std::string& label) {
    // Rows a1 to a3 indent the dotted line to 41 px; with a width of 673 px it ends at 714 px,
    // next to the 715 px end of the full line (15 + 700). Rows a7 and a9 get width 0, which hides
    // the line.
    if (pos == "a1" || pos == "a2" || pos == "a3") {
        RpShape1.Left = 41 * Px;
        RpShape1.Width = 673 * Px;
    } else if (pos == "a7" || pos == "a9") {
        RpShape1.Width = 0;
    } else {
        RpShape1.Left = 15 * Px;
        RpShape1.Width = 700 * Px;
    }
    // Closes the frame under either supplied-material line.
    DetailBand1.Frame.DrawBottom = label == "[도급자설치 관급자재대(부가가치세별도)]" ||
                                   label == "[도급자설치 관급자재대(부가가치세포함)]";
    DetailBand1.Frame.DrawTop = label == "[도급비계]";
}
