/*
 * Builds the printable evidence list in two layouts, a portrait one of seven columns and a
 * landscape one of nine. Both go through one constructor that lays out the heads, rules and
 * wrapping row cells from a list of column descriptions. The constructor records each row cell
 * with its field in FColumns. Printing then rewinds Rows and asks for a detail band while rows
 * remain. For each band it fills every recorded cell from the current row and advances, so Rows is
 * the cursor these handlers share.
 */
#include "jobs/reasons/u_proofinfoprint.h"

#include "app/u_SysLib.h"
#include "reports/bid/u_frm_Preview.h"

namespace {

// Title 90, head 48 and row 24 pixels; the head's two halves of 24 hold the shared value head
// above the two value captions.
constexpr double kTitleHeight = 90, kHeadHeight = 48, kRowHeight = 24;
const TRpColor kHeadColour{224, 239, 245};

// The printable widths of A4 within the forms' margins: portrait 10 mm with 23.3 mm on the left,
// landscape 10 mm with 19 mm on the left.
constexpr double kPortraitWidth = 668, kLandscapeWidth = 1013;

} // namespace

// The widths sum to the printable width, 40+110+150+80+80+110+98 = 668, so the last column's right
// edge meets the band frame.
Tfrm_proofinfoprint::Tfrm_proofinfoprint()
    : Tfrm_proofinfoprint("Tfrm_proofinfoprint", TRpOrientation::Portrait, 23.3, kPortraitWidth,
                          {{"Rp_NO", "BP_NO", "순번", 40},
                           {"Rp_PROOFNAME", "BP_PROOFNAME", "목록명", 110},
                           {"Rp_CONTENT", "BP_CONTENT", "증빙서 내용", 150},
                           {"Rp_DESIGNVALUE", "BP_DESIGNVALUE", "조사내용", 80},
                           {"Rp_BIDVALUE", "BP_BIDVALUE", "변경내용", 80},
                           {"Rp_SOURCE", "BP_SOURCE", "근거(출처)", 110},
                           {"Rp_MEMO", "BP_MEMO", "비고", 98}},
                          "증빙서 목록서") {}

// The widths sum to 40+140+200+100+100+130+90+90+123 = 1013; only BP_SIZE is flagged as an amount,
// so it alone is right-aligned and formatted when filled.
Tfrm_proofinfoprintvln::Tfrm_proofinfoprintvln()
    : Tfrm_proofinfoprint("Tfrm_proofinfoprintvln", TRpOrientation::Landscape, 19, kLandscapeWidth,
                          {{"Rp_NO", "BP_NO", "순번", 40},
                           {"Rp_PROOFNAME", "BP_PROOFNAME", "목록명", 140},
                           {"Rp_CONTENT", "BP_CONTENT", "증빙서 내용", 200},
                           {"Rp_DESIGNVALUE", "BP_DESIGNVALUE", "조사내용", 100},
                           {"Rp_BIDVALUE", "BP_BIDVALUE", "변경내용", 100},
                           {"Rp_SOURCE", "BP_SOURCE", "근거(출처)", 130},
                           {"Rp_REGDATE", "BP_REGDATE", "작성일자", 90},
                           {"Rp_SIZE", "BP_SIZE", "용량(byte)", 90, true},
                           {"Rp_MEMO", "BP_MEMO", "비고", 123}},
                          "입찰금액 증빙서류 목록서") {}

Tfrm_proofinfoprint::Tfrm_proofinfoprint(const std::string& className, TRpOrientation orientation,
                                         double leftMargin, double width, const std::vector<THead>& heads,
                                         const char* title)
    : RpReport1(className), TitleBand1(RpReport1.AddBand("TitleBand1", TRpBandType::Title, kTitleHeight)),
      ColumnHeaderBand1(RpReport1.AddBand("ColumnHeaderBand1", TRpBandType::ColumnHeader, kHeadHeight)),
      RpBand20(RpReport1.AddBand("RpBand20", TRpBandType::Detail, kRowHeight)),
      PageFooterBand1(RpReport1.AddBand("PageFooterBand1", TRpBandType::PageFooter, 30)),
      rpl_Title(TitleBand1.AddLabel("rpl_Title", 0, 6, width, 40, title)),
      Rp_BIDNAME(TitleBand1.AddLabel("Rp_BIDNAME", 0, 50, width, 36)) {
    RpReport1.Orientation = orientation;
    RpReport1.Margins = {10, 10, leftMargin, 10};
    RpReport1.Units = TRpUnits::Pixels96();
    RpReport1.Font = TRpFont{"Arial", 9};

    rpl_Title.Font = TRpFont{"Arial", 20, true, false, true};
    rpl_Title.Alignment = TRpAlignment::Center;
    rpl_Title.VertAlignment = TRpVertAlignment::Center;
    Rp_BIDNAME.Font = TRpFont{"Arial", 11, true};
    Rp_BIDNAME.VertAlignment = TRpVertAlignment::Center;
    // The construction's name: a long one wraps in its field, which has room for two lines
    // about the line of a short one.
    Rp_BIDNAME.FromData = true;

    ColumnHeaderBand1.Transparent = false;
    ColumnHeaderBand1.Color = kHeadColour;
    ColumnHeaderBand1.Frame.SetAll(true);
    RpBand20.Frame.DrawLeft = RpBand20.Frame.DrawRight = RpBand20.Frame.DrawBottom = true;
    const TRpFont rowFont{"Arial Narrow", 9};
    double left = 0;
    int n = 0;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const THead& head = heads[i];
        const bool valueColumn =
            std::string(head.Field) == "BP_DESIGNVALUE" || std::string(head.Field) == "BP_BIDVALUE";
        // Value captions sit in the lower half of the head (top 24, height 48−24−2 = 22); other
        // captions take the full 48 less their 1-pixel insets.
        const double top = valueColumn ? kHeadHeight / 2 : 0;
        TRpLabel& caption = ColumnHeaderBand1.AddLabel("RpHead" + std::to_string(++n), left + 2, top + 1,
                                                       head.Width - 4, kHeadHeight - top - 2, head.Caption);
        caption.Font.Bold = true;
        caption.Alignment = TRpAlignment::Center;
        caption.VertAlignment = TRpVertAlignment::Center;
        // Reads heads[i + 1], which must exist and be BP_BIDVALUE, as in both lists. In portrait
        // the span is 80+80 = 160, giving one 156-wide shared caption and a rule across both
        // columns at mid-height.
        if (std::string(head.Field) == "BP_DESIGNVALUE") {
            // The value heads share one head above them.
            const double span = head.Width + heads[i + 1].Width;
            TRpLabel& over = ColumnHeaderBand1.AddLabel("RpHeadValues", left + 2, 1, span - 4,
                                                        kHeadHeight / 2 - 2, "증빙값(단산)");
            over.Font.Bold = true;
            over.Alignment = TRpAlignment::Center;
            over.VertAlignment = TRpVertAlignment::Center;
            ColumnHeaderBand1.AddShape("RpHeadValuesRule", TRpShapeKind::HorzLine, left, kHeadHeight / 2 - 1,
                                       span, 2);
        }
        // Each column after the first gets a rule on its left edge, centred by the −1 offset,
        // while the band frames draw the outer edges. Under the shared head, the rule starts at
        // mid-height so it does not cut the shared caption.
        if (i > 0) {
            const bool underValues = std::string(head.Field) == "BP_BIDVALUE";
            ColumnHeaderBand1.AddShape("RpHeadRule" + std::to_string(i), TRpShapeKind::VertLine, left - 1,
                                       underValues ? kHeadHeight / 2 : 0, 2,
                                       underValues ? kHeadHeight / 2 : kHeadHeight);
            RpBand20
                .AddShape("RpRowRule" + std::to_string(i), TRpShapeKind::VertLine, left - 1, 0, 2, kRowHeight)
                .StretchWithBand = true;
        }
        // Each cell is inset 3 at the sides and 4 at top and bottom, so it is 16 high in a 24 row.
        // Stretch lets a wrapped value grow the band, and the row rules, set to StretchWithBand,
        // grow with it.
        TRpRichText& text = RpBand20.AddRichText(head.Name, left + 3, 4, head.Width - 6, kRowHeight - 8);
        text.Font = rowFont;
        text.WordWrap = true;
        text.Stretch = true;
        if (head.Amount) text.Alignment = TRpAlignment::Right;
        FColumns.push_back({&text, head.Field, head.Amount});
        left += head.Width;
    }
    PageFooterBand1.AddPageNumber("RpSystemLabel1", 0, 6, width, 20, "Page : ").Alignment =
        TRpAlignment::Center;

    RpReport1.BeforePrint = [this](TRpReport& s, bool& p) { RpReport1BeforePrint(s, p); };
    RpReport1.OnNeedData = [this](TRpReport& s, bool& m) { RpReport1NeedData(s, m); };
    RpBand20.BeforePrint = [this](TRpBand& s, bool& p) { RpBand20BeforePrint(s, p); };
    RpReport1.OnPreview = [this](TRpPrinter& s) { RpReport1Preview(s); };
}

// Rewinds Rows so a repeated print or preview starts from the first row; with none set, NeedData
// ends the report straight away.
void Tfrm_proofinfoprint::RpReport1BeforePrint(TRpReport&, bool&) {
    if (Rows)
        while (!Rows->Bof())
            Rows->Previous();
}

void Tfrm_proofinfoprint::RpReport1NeedData(TRpReport&, bool& MoreData) {
    MoreData = Rows && !Rows->Eof();
}

void Tfrm_proofinfoprint::RpBand20BeforePrint(TRpBand&, bool&) {
    // Each value's own line breaks are kept; the rich text wraps what is wider than its column.
    for (TColumn& column : FColumns) {
        const std::string value = Rows->PrintedByName(column.Field);
        column.Text->Lines.Clear();
        // Only columns flagged Amount (BP_SIZE in the landscape list) go through
        // FormatAmountFigure, given the row's BP_PROOFNAME and the text 용량; the others print as
        // read.
        column.Text->Lines.SetText(
            column.Amount ? FormatAmountFigure(value, Rows->PrintedByName("BP_PROOFNAME"), "용량") : value);
    }
    // Advancing once every cell holds its value means the next NeedData sees Eof right after the
    // last row has been taken.
    Rows->Next();
}

void Tfrm_proofinfoprint::RpReport1Preview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}
