/*
 * Lays out and fills a landscape subcontract management plan on the report engine. It has a page
 * header with the bid number and name, an overview of the total and subcontracted amounts, a
 * two-level column head, one detail row per item and a summary with signature lines. The
 * constructor builds every band, label and rule and wires the events. Printing begins with
 * RpReportBeforePrint, which rewinds the tables and fills the overview. On each detail pass
 * RpBand4BeforePrint reads the current row of FRows and DetailBand1AfterPrint advances it, until
 * RpReportNeedData finds the table exhausted.
 */
#include "jobs/subcontract/SubcontractManagementPlanReport.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "reports/bid/u_frm_Preview.h"

namespace {

// Design unit: pixels at 96 per inch; the printable width of A4 landscape within 10 mm margins.
constexpr double kWidth = 1046;
// Height of each detail row before the rich-text name stretches it; the vertical cell rules start
// at this height.
constexpr double kRowHeight = 24;
const TRpFont kTextFont{"굴림", 11};

// Columns: code, name, quantity, three bid prices, three subcontract prices, two amounts.
constexpr double kColumns[] = {60, 250, 70, 80, 80, 80, 80, 80, 80, 113, 73};

// The money cells of a row, from the fourth column on, and what their numbers are.
constexpr struct {
    // Column read from FRows for this cell; it also names the label as "rp" followed by the field.
    const char* Field;
    // Caption passed to FormatAmountFigure, together with the row's name, when the cell is filled.
    const char* What;
} kAmountCells[] = {{"BD_MPRICE", "재료비 입찰단가"},
                    {"BD_LPRICE", "노무비 입찰단가"},
                    {"BD_EPRICE", "경비 입찰단가"},
                    {"BD_SUBMPRICE", "재료비 하도급단가"},
                    {"BD_SUBLPRICE", "노무비 하도급단가"},
                    {"BD_SUBEPRICE", "경비 하도급단가"},
                    {"BD_TCOST", "입찰금액"},
                    {"BD_SUBTCOST", "하도급금액"}};

// Adds a label with the report's text font, optional bold and vertical centring. It returns the
// label so callers can still change its alignment or size.
TRpLabel& Text(TRpBand& band, const std::string& name, double left, double top, double width, double height,
               const std::string& caption = {}, bool bold = false) {
    TRpLabel& label = band.AddLabel(name, left, top, width, height, caption);
    label.Font = kTextFont;
    label.Font.Bold = bold;
    label.VertAlignment = TRpVertAlignment::Center;
    return label;
}

// Left edge of column i as the sum of the widths before it. For example, ColumnLeft(3) = 60 + 250
// + 70 = 380. All eleven widths sum to 1046, which is kWidth, so rules placed from here end at the
// right edge.
double ColumnLeft(std::size_t i) {
    double left = 0;
    for (std::size_t k = 0; k < i; ++k)
        left += kColumns[k];
    return left;
}

// Adds a centred head inset by 2 px on every side of its cell, so the band's rules stay visible.
// Pre-incrementing n gives each head a distinct name, RpHead1 onward, as long as every call shares
// one counter.
TRpLabel& Head(TRpBand& band, int& n, double left, double top, double width, double height,
               const std::string& caption) {
    TRpLabel& label =
        band.AddLabel("RpHead" + std::to_string(++n), left + 2, top + 2, width - 4, height - 4, caption);
    label.Alignment = TRpAlignment::Center;
    label.VertAlignment = TRpVertAlignment::Center;
    return label;
}

} // namespace

// The initializers add labels to bands created just before them, which relies on the bands being
// declared ahead of the labels in the class.
Tu_rep_BidSubContjongbid3::Tu_rep_BidSubContjongbid3(Tfrm_Excel& AOwner, TSQLiteTable& rows,
                                                     TSQLiteTable& partName, TSQLiteTable& amounts,
                                                     TSQLiteTable& date)
    : TRpReport("Tu_rep_BidSubContjongbid3"), RpBand3(AddBand("RpBand3", TRpBandType::PageHeader, 120)),
      TitleBand1(AddBand("TitleBand1", TRpBandType::Title, 150)),
      RpBand1(AddBand("RpBand1", TRpBandType::ColumnHeader, 60)),
      RpBand4(AddBand("RpBand4", TRpBandType::Detail, kRowHeight)),
      SummaryBand1(AddBand("SummaryBand1", TRpBandType::Summary, 250)),
      PageFooterBand1(AddBand("PageFooterBand1", TRpBandType::PageFooter, 30)),
      Rpbidno(Text(RpBand3, "Rpbidno", 200, 60, 846, 24)),
      Rpbidname(Text(RpBand3, "Rpbidname", 200, 88, 846, 24)),
      RpTotCost(Text(TitleBand1, "RpTotCost", 330, 36, 300, 24)),
      RpSubRatio(Text(TitleBand1, "RpSubRatio", 330, 62, 300, 24)),
      RpSubTotCost(Text(TitleBand1, "RpSubTotCost", 330, 88, 300, 24)),
      biddetailcd(RpBand4.AddLabel("biddetailcd", 3, 5, kColumns[0] - 6, 16)),
      bidbpname(RpBand4.AddRichText("bidbpname", ColumnLeft(1) + 3, 5, kColumns[1] - 6, 16)),
      rpbidqty(RpBand4.AddLabel("rpbidqty", ColumnLeft(2) + 3, 5, kColumns[2] - 6, 16)),
      bidPRINRDATE(Text(SummaryBand1, "bidPRINRDATE", 0, 60, kWidth, 24)), FOwner(AOwner), FRows(rows),
      FPartName(partName), FAmounts(amounts), FDate(date) {
    // Page setup matches the design units of kWidth: pixels at 96 per inch, landscape, margins of
    // 10 on every side.
    Orientation = TRpOrientation::Landscape;
    Margins = {10, 10, 10, 10};
    Units = TRpUnits::Pixels96();
    Font = TRpFont{"굴림", 9};

    TRpLabel& title = Text(RpBand3, "RpLabel1", 0, 8, kWidth, 40, "하도급관리 계획서", true);
    title.Font.Size = 20;
    title.Font.Underline = true;
    title.Alignment = TRpAlignment::Center;
    Rpbidno.FromData = Rpbidname.FromData = true;
    Text(RpBand3, "RpLabel2", 0, 60, 190, 24, "공사관리번호  :");
    Text(RpBand3, "RpLabel3", 0, 88, 190, 24, "공     사      명  :");

    Text(TitleBand1, "RpLabel4", 0, 4, 400, 26, "하도급계획 개요", true);
    Text(TitleBand1, "RpLabel5", 20, 36, 300, 24, "입    찰    금    액     (전체)");
    Text(TitleBand1, "RpLabel6", 20, 62, 300, 24, "하도급비율");
    Text(TitleBand1, "RpLabel7", 20, 88, 300, 24, "입    찰    금    액(하도급)");
    for (TRpLabel* amount : {&RpTotCost, &RpSubRatio, &RpSubTotCost})
        amount->Alignment = TRpAlignment::Right;
    Text(TitleBand1, "RpLabel8", 0, 120, 400, 26, "세부공종별 하도급계획", true);

    // Heads: single heads span the band; the two price groups have a head over three columns.
    int n = 0;
    // Each of these heads fills the full 60-px height of the band over its single column.
    const struct {
        std::size_t Column;
        const char* Caption;
    } spanning[] = {{0, "코드\r번호"},
                    {1, "세부공종명"},
                    {2, "수량"},
                    {9, "세부공종\r입  찰  금  액"},
                    {10, "세부공종\r하도급금액"}};
    for (const auto& h : spanning)
        Head(RpBand1, n, ColumnLeft(h.Column), 0, kColumns[h.Column], 60, h.Caption);
    const char* parts[] = {"재료비", "노무비", "경비"};
    // Group 0 covers columns 3–5 (bid prices) and group 1 columns 6–8 (subcontract prices). The
    // 30-px group head is three times the first column's width, so those three columns must share
    // one width. A horizontal rule at 29 separates the group head from the part heads below it.
    for (int group = 0; group < 2; ++group) {
        const std::size_t first = 3 + 3 * group;
        Head(RpBand1, n, ColumnLeft(first), 0, kColumns[first] * 3, 30,
             group == 0 ? "입찰단가" : "하도급단가");
        RpBand1.AddShape("RpGroupRule" + std::to_string(group + 1), TRpShapeKind::HorzLine, ColumnLeft(first),
                         29, kColumns[first] * 3, 2);
        for (std::size_t k = 0; k < 3; ++k)
            Head(RpBand1, n, ColumnLeft(first + k), 30, kColumns[first + k], 30, parts[k]);
    }
    // The frame draws the outer box of the column head; the inner lines come from the shapes added
    // below.
    RpBand1.Frame.SetAll(true);
    // One vertical rule per column boundary, centred on it by starting 1 px left with a width of
    // 2. Boundaries 4, 5, 7 and 8 lie inside a price group, so their head rules cover only the
    // lower 30 px and leave the group caption unbroken. Boundaries 3 and 6 run the full 60 px.
    for (std::size_t i = 1; i < std::size(kColumns); ++i) {
        const bool inGroup = i == 4 || i == 5 || i == 7 || i == 8;
        RpBand1.AddShape("RpRule" + std::to_string(i), TRpShapeKind::VertLine, ColumnLeft(i) - 1,
                         inGroup ? 30 : 0, 2, inGroup ? 30 : 60);
        // The detail rules stretch with the band, so a row made taller by a wrapped name keeps its
        // cell lines down to the bottom.
        RpBand4
            .AddShape("RpCellRule" + std::to_string(i), TRpShapeKind::VertLine, ColumnLeft(i) - 1, 0, 2,
                      kRowHeight)
            .StretchWithBand = true;
    }
    // No top edge is drawn; the frame of the column head and the bottom line of each earlier row
    // close the row above.
    RpBand4.Frame.DrawLeft = RpBand4.Frame.DrawRight = RpBand4.Frame.DrawBottom = true;
    // The name wraps inside its 244-px box (250 - 6) and grows the row as needed.
    bidbpname.Stretch = true;
    bidbpname.WordWrap = true;
    rpbidqty.Alignment = TRpAlignment::Right;
    // Cell k goes in column 3 + k, so the eight cells fill columns 3 to 10. FAmountCells keeps
    // them in kAmountCells order, and RpBand4BeforePrint relies on that order to pair each cell
    // with its What by index.
    for (std::size_t k = 0; k < std::size(kAmountCells); ++k) {
        TRpLabel& cell = RpBand4.AddLabel(std::string("rp") + kAmountCells[k].Field, ColumnLeft(3 + k) + 3, 5,
                                          kColumns[3 + k] - 6, 16);
        cell.Alignment = TRpAlignment::Right;
        FAmountCells.emplace_back(&cell, kAmountCells[k].Field);
    }

    Text(SummaryBand1, "RpLabel9", 0, 16, kWidth, 24,
         "               종합심사낙찰제 심사세부기준 제    조   제    항에 따라 상기와 같이 하도급계획서를 "
         "제출합니다.");
    bidPRINRDATE.Alignment = TRpAlignment::Center;
    const struct {
        const char* Name;
        double Top;
        const char* Caption;
    } lines[] = {{"RpLabel10", 100, "공동수급체 대표자 상    호 :"},
                 {"RpLabel11", 126, "대표이사 :"},
                 {"RpLabel12", 160, "공동수급체 구성원 상    호 :"},
                 {"RpLabel13", 186, "대표이사 :"}};
    // Signature captions are right-aligned in a 300-px box starting at 400, so they all end at
    // 700.
    for (const auto& l : lines)
        Text(SummaryBand1, l.Name, 400, l.Top, 300, 24, l.Caption).Alignment = TRpAlignment::Right;
    TRpLabel& to = Text(SummaryBand1, "RpLabel14", 0, 220, 400, 28, "벨  루  나  장  귀하", true);
    to.Font.Size = 14;
    // The page number is centred on 423 + 200 / 2 = 523, the middle of the 1046-px width.
    PageFooterBand1.AddPageNumber("RpSystemLabel1", 423, 8, 200, 16, "Page : ").Alignment =
        TRpAlignment::Center;

    // The handlers share the cursor of FRows: NeedData asks whether it is past the end, the detail
    // BeforePrint reads its current row, and the detail AfterPrint moves it on.
    OnNeedData = [this](TRpReport& s, bool& m) { RpReportNeedData(s, m); };
    BeforePrint = [this](TRpReport& s, bool& p) { RpReportBeforePrint(s, p); };
    RpBand4.BeforePrint = [this](TRpBand& s, bool& p) { RpBand4BeforePrint(s, p); };
    RpBand4.AfterPrint = [this](TRpBand& s, bool printed) { DetailBand1AfterPrint(s, printed); };
    RpBand1.BeforePrint = [this](TRpBand& s, bool& p) { RpBand1BeforePrint(s, p); };
    OnPreview = [this](TRpPrinter& s) { RpReportPreview(s); };
}

// Rows remain while FRows has not passed its last record; an empty table prints no detail rows.
void Tu_rep_BidSubContjongbid3::RpReportNeedData(TRpReport&, bool& MoreData) {
    MoreData = !FRows.Eof();
}

// Steps every table back until Bof so a repeated print starts at the first record, then fills the
// header and overview captions.
void Tu_rep_BidSubContjongbid3::RpReportBeforePrint(TRpReport&, bool&) {
    for (TSQLiteTable* table : {&FRows, &FPartName, &FAmounts, &FDate})
        while (!table->Bof())
            table->Previous();
    Rpbidno.Caption = FOwner.Global.Printed(&TGlobal::ConstCd);
    Rpbidname.Caption = FOwner.Global.Printed(&TGlobal::BidName);
    // The title band prints before the first column head, so its amounts are filled here.
    const bool amounts = !FAmounts.Eof();
    auto amount = [&](const char* field, const char* what) {
        return amounts ? FormatAmountFigure(FAmounts.PrintedByName(field), "하도급계획 개요", what)
                       : std::string();
    };
    RpTotCost.Caption = amount("BD_TOTCOST", "입찰금액(전체)");
    RpSubRatio.Caption = amount("SUBBDPERRATIO", "하도급비율");
    RpSubTotCost.Caption = amount("SUB_TOTCOST", "입찰금액(하도급)");
    // The caption is the text built by PrintDateSql, or empty when the date table has no row.
    bidPRINRDATE.Caption = FDate.Eof() ? std::string() : FDate.FieldByName("CURRENTTIME");
}

// Sets the bid number and name captions again before each column head prints.
void Tu_rep_BidSubContjongbid3::RpBand1BeforePrint(TRpBand&, bool&) {
    Rpbidno.Caption = FOwner.Global.Printed(&TGlobal::ConstCd);
    Rpbidname.Caption = FOwner.Global.Printed(&TGlobal::BidName);
}

void Tu_rep_BidSubContjongbid3::RpBand4BeforePrint(TRpBand&, bool&) {
    const std::string code = FRows.FieldByName("BD_DETAILCD");
    const std::string name = FRows.PrintedByName("BD_NAME");
    // Code "0" with the name "            계" is the total row of SubcontractManagementRowsSql, so
    // that row prints no code. Code 9999999 is also blanked.
    biddetailcd.Caption = code == "0" || code == "9999999" || name == "            계" ? std::string() : code;
    bidbpname.Lines.SetText(name);
    // Quantity is blank only on the total row, code "0"; every other row formats SUBBD_QTY.
    rpbidqty.Caption =
        code == "0" ? std::string() : FormatAmountFigure(FRows.PrintedByName("SUBBD_QTY"), name, "수량");
    // Each amount cell reads the column named by its stored field and is formatted with the What
    // at the same index.
    for (std::size_t k = 0; k < FAmountCells.size(); ++k)
        FAmountCells[k].first->Caption =
            FormatAmountFigure(FRows.PrintedByName(FAmountCells[k].second), name, kAmountCells[k].What);
}

// Advances only after the row has printed, so the next NeedData and BeforePrint both see the
// following record.
void Tu_rep_BidSubContjongbid3::DetailBand1AfterPrint(TRpBand&, bool) {
    FRows.Next();
}

void Tu_rep_BidSubContjongbid3::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}
