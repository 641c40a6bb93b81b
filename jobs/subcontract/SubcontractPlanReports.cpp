/*
 * Builds the printed subcontract plan editions on one shared band layout. The base constructor
 * lays out the page header title, the column heads and the ruled detail cells from a column table,
 * and each edition adds its own title, summary labels and totals. Printing starts with the
 * report's BeforePrint, which rewinds all four tables and fills the footer, date and total labels;
 * each edition chains its own BeforePrint after that one. NeedData then asks for rows until the
 * items run out, the detail band's BeforePrint fills the cells from the current row, and its
 * AfterPrint moves to the next row, so each item prints exactly once.
 */
#include "jobs/subcontract/SubcontractPlanReports.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "reports/bid/u_frm_Preview.h"

namespace {

// Band heights in the 96-per-inch pixel unit; edition 3 raises its title band to 140 after
// construction.
constexpr double kTitleHeight = 120;
constexpr double kRowHeight = 24;
constexpr double kSummaryHeight = 260;
constexpr double kFooterHeight = 30;
const TRpFont kTableFont{"굴림", 9};
const TRpFont kTextFont{"굴림", 11};

} // namespace

// References are bound in declaration order, which puts the six bands before the labels placed in
// them; a label declared above its band would be added to a band not yet built.
TSubcontractPlanReport::TSubcontractPlanReport(std::string className, Tfrm_Excel& owner, TSQLiteTable& rows,
                                               TSQLiteTable& partName, TSQLiteTable& totals,
                                               TSQLiteTable& date, std::vector<TColumn> columns,
                                               double headHeight, double headsHeight)
    : TRpReport(std::move(className)), RpBand3(AddBand("RpBand3", TRpBandType::PageHeader, 60)),
      TitleBand1(AddBand("TitleBand1", TRpBandType::Title, kTitleHeight)),
      RpBand1(AddBand("RpBand1", TRpBandType::ColumnHeader, headHeight)),
      RpBand4(AddBand("RpBand4", TRpBandType::Detail, kRowHeight)),
      SummaryBand1(AddBand("SummaryBand1", TRpBandType::Summary, kSummaryHeight)),
      PageFooterBand1(AddBand("PageFooterBand1", TRpBandType::PageFooter, kFooterHeight)),
      rpl_ConstInfo(PageFooterBand1.AddLabel("rpl_ConstInfo", 0, 8, 600, 16)),
      RpLabel53(PageFooterBand1.AddLabel("RpLabel53", 746, 8, 300, 16)),
      rpl_Date(SummaryBand1.AddLabel("rpl_Date", 0, 60, kWidth, 20)), FOwner(owner), FRows(rows),
      FPartName(partName), FTotals(totals), FDate(date), FColumns(std::move(columns)) {
    Orientation = TRpOrientation::Landscape;
    Margins = {10, 10, 10, 10};
    Units = TRpUnits::Pixels96();
    Font = kTableFont;

    // The title sits in the page header, so it repeats on every page, and it spans the full table
    // width.
    TRpLabel& title = AddText(RpBand3, "RpLabel1", 0, 10, kWidth, 40, "하 도 급 계 획 서");
    title.Font = TRpFont{"굴림", 20, true, false, true};
    title.Alignment = TRpAlignment::Center;

    // Heads and cells share the column table; the heads take the top `headsHeight` of the band.
    double left = 0;
    // Each column's left edge is the sum of the widths before it; with edition 2's widths 60, 250,
    // 150 the first lefts are 0, 60 and 310. The widths of every edition add up to kWidth (1046),
    // so the table fills the page.
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
        const TColumn& c = FColumns[i];
        FLefts.push_back(left);
        // Heads are inset 2 on each side and stop 4 short of headsHeight, which leaves the lower
        // part of a taller band free; edition 2 puts its totals line there.
        TRpLabel& head = RpBand1.AddLabel("RpHead" + std::to_string(i + 1), left + 2, 2, c.Width - 4,
                                          headsHeight - 4, c.Head);
        head.Alignment = TRpAlignment::Center;
        head.VertAlignment = TRpVertAlignment::Center;
        TRpLabel& cell = RpBand4.AddLabel("RpCell" + std::to_string(i + 1), left + 3, 5, c.Width - 6, 16);
        cell.Alignment = c.Kind == TCell::Text ? TRpAlignment::Left : TRpAlignment::Right;
        // A long name or size takes more lines, and its row grows with it.
        cell.WordWrap = cell.Stretch = c.Kind == TCell::Text;
        FCells.push_back(&cell);
        // The subject of each head is kept per column so that amount cells and totals under that
        // column can be formatted with it.
        FWhats.push_back(HeadSubject(c.Head));
        left += c.Width;
    }
    // The head band is boxed on all sides, but the detail band has no top edge because the band
    // above already draws that line.
    RpBand1.Frame.SetAll(true);
    AddColumnRules(RpBand1, 0, headHeight, false);
    RpBand4.Frame.DrawLeft = RpBand4.Frame.DrawRight = RpBand4.Frame.DrawBottom = true;
    // Detail rules stretch with the band, so a row grown by a wrapped name stays ruled to its
    // bottom.
    AddColumnRules(RpBand4, 0, kRowHeight, true);

    rpl_Date.Alignment = TRpAlignment::Center;
    rpl_Date.Font = kTextFont;

    PageFooterBand1.AddPageNumber("RpSystemLabel1", 423, 8, 200, 16, "Page : ").Alignment =
        TRpAlignment::Center;
    RpLabel53.Alignment = TRpAlignment::Right;
    // The bid name and the company are values: a long one wraps clear of the page number.
    rpl_ConstInfo.FromData = RpLabel53.FromData = true;

    // The editions replace BeforePrint with a lambda that calls this one first, so this
    // constructor must set it before theirs run, as base construction guarantees.
    OnNeedData = [this](TRpReport& s, bool& m) { RpReportNeedData(s, m); };
    BeforePrint = [this](TRpReport& s, bool& p) { RpReportBeforePrint(s, p); };
    RpBand4.BeforePrint = [this](TRpBand& s, bool& p) { RpBand4BeforePrint(s, p); };
    RpBand4.AfterPrint = [this](TRpBand& s, bool printed) { DetailBand1AfterPrint(s, printed); };
    OnPreview = [this](TRpPrinter& s) { RpReportPreview(s); };
}

// Uses the first column whose field matches and places the label with that column's 3-pixel inset.
// The label is recorded so RpReportBeforePrint fills it. A field that no column shows throws
// std::logic_error during construction, so an edition can only total a column it prints.
TRpLabel& TSubcontractPlanReport::AddTotal(TRpBand& band, const std::string& field, double top,
                                           double height) {
    for (std::size_t i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].Field == field) {
            TRpLabel& label =
                band.AddLabel("RpTotal" + field, FLefts[i] + 3, top, FColumns[i].Width - 6, height);
            label.Alignment = TRpAlignment::Right;
            label.VertAlignment = TRpVertAlignment::Center;
            FTotalLabels.push_back({&label, field, FWhats[i]});
            return label;
        }
    // Reached only when no column matched the field.
    throw std::logic_error("no column shows " + field);
}

// Every text label uses the 11-point text font, centred vertically; bold is a per-label choice on
// top of that font.
TRpLabel& TSubcontractPlanReport::AddText(TRpBand& band, const std::string& name, double left, double top,
                                          double width, double height, const std::string& caption,
                                          bool bold) {
    TRpLabel& label = band.AddLabel(name, left, top, width, height, caption);
    label.Font = kTextFont;
    label.Font.Bold = bold;
    label.VertAlignment = TRpVertAlignment::Center;
    return label;
}

// Starts at the second column, so n columns get n-1 rules. Each rule is 2 wide and starts one
// pixel left of the boundary, so it sits centred on the edge between two columns.
void TSubcontractPlanReport::AddColumnRules(TRpBand& band, double top, double height, bool stretch) {
    for (std::size_t i = 1; i < FLefts.size(); ++i)
        band.AddShape("RpRule" + std::to_string(i), TRpShapeKind::VertLine, FLefts[i] - 1, top, 2, height)
            .StretchWithBand = stretch;
}

void TSubcontractPlanReport::RpReportNeedData(TRpReport&, bool& MoreData) {
    // A row at its end means no detail is left to print.
    MoreData = !FRows.Eof();
}

void TSubcontractPlanReport::RpReportBeforePrint(TRpReport&, bool&) {
    // Each table is stepped back to its first row, because an earlier run (such as a preview
    // before a print) leaves the item table at its end and NeedData would otherwise find no rows.
    for (TSQLiteTable* table : {&FRows, &FPartName, &FTotals, &FDate})
        while (!table->Bof())
            table->Previous();
    const TGlobal& g = FOwner.Global;
    // The footer reads "bid name( construction code )", built from the job's global values.
    rpl_ConstInfo.Caption = g.Printed(&TGlobal::BidName) + "( " + g.Printed(&TGlobal::ConstCd) + " )";
    RpLabel53.Caption = g.Printed(&TGlobal::CoName);
    // Without a date row the date line prints empty.
    rpl_Date.Caption = FDate.Eof() ? std::string() : FDate.FieldByName("CURRENTTIME");
    // The totals are filled here, once per run, from the single totals row.
    for (const TTotal& t : FTotalLabels)
        t.Label->Caption = Total(t.Field, t.What);
}

std::string TSubcontractPlanReport::Total(const std::string& field, const std::string& what) const {
    // With no totals row every total prints as an empty string.
    return FTotals.Eof() ? std::string() : FormatAmountFigure(FTotals.PrintedByName(field), "계", what);
}

void TSubcontractPlanReport::RpBand4BeforePrint(TRpBand&, bool&) {
    // The item's name is read once per row and passed into the formatting of each amount, together
    // with the column's subject.
    const std::string name = FRows.PrintedByName("BD_NAME");
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
        const std::string value = FRows.PrintedByName(FColumns[i].Field);
        // Text and ratio cells print the query's value as it stands; only amount cells are
        // reformatted.
        FCells[i]->Caption =
            FColumns[i].Kind == TCell::Amount ? FormatAmountFigure(value, name, FWhats[i]) : value;
    }
}

void TSubcontractPlanReport::DetailBand1AfterPrint(TRpBand&, bool) {
    // Advancing only after the band has printed keeps the cells and the row in step; this is the
    // only place the item table moves forward.
    FRows.Next();
}

void TSubcontractPlanReport::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}

// The column head is 102 high: heads in the top 73, the totals line below them. Later pages
// print only the heads.
Tu_rep_BidSubCont::Tu_rep_BidSubCont(Tfrm_Excel& AOwner, TSQLiteTable& rows, TSQLiteTable& partName,
                                     TSQLiteTable& totals, TSQLiteTable& date)
    : TSubcontractPlanReport("Tu_rep_BidSubCont", AOwner, rows, partName, totals, date,
                             {{"세부\r공종\r번호", "BD_DETAILCD", 60, TCell::Text},
                              {"세      부     공     종     명", "BD_NAME", 250, TCell::Text},
                              {"규격", "BD_SIZE", 150, TCell::Text},
                              {"수량", "BD_QTY", 70, TCell::Amount},
                              {"입찰\r단가", "BD_TPRICE", 90, TCell::Amount},
                              {"하도급 할\r단가", "BD_SUBTPRICE", 90, TCell::Amount},
                              {"하도급\r단가 비율(%)", "BD_SUBCONTRATIO", 70, TCell::Ratio},
                              {"입  찰  금  액", "BD_TCOST", 98, TCell::Amount},
                              {"하도급\r계약금액", "BD_SUBTCOST", 98, TCell::Amount},
                              {"하도급\r금액 비율(%)", "BD_SUBCONTCOSTRATIO", 70, TCell::Ratio}},
                             102, 73),
      RpLabel15(AddText(TitleBand1, "RpLabel15", 290, 10, 756, 28, "")),
      RpLabel38(AddText(TitleBand1, "RpLabel38", 290, 44, 756, 28, "")) {
    // Only the bid name is marked as data; the amount line next to it is not.
    RpLabel15.FromData = true;
    AddText(TitleBand1, "RpLabel14", 0, 10, 280, 28, "공  사  명  ( 입  찰  건  명 )");
    AddText(TitleBand1, "RpLabel37", 0, 44, 280, 28, "하  도  급    시  공  금  액   ");
    AddText(TitleBand1, "RpLabel39", 0, 86, 400, 28, "하도급 시공금액 세부내역", true);
    // The rule at 72 closes the 73-high heads, and the totals row sits at 75 to 99 inside the
    // 102-high band.
    RpBand1.AddShape("RpShapeTotals", TRpShapeKind::HorzLine, 0, 72, kWidth, 2);
    // "계" spans 3 to 307, which covers the first two columns (60 + 250 = 310) less their insets.
    TRpLabel& sum = RpBand1.AddLabel("RpLabelSum", 3, 75, 304, 24, "계   ");
    sum.Alignment = TRpAlignment::Right;
    sum.VertAlignment = TRpVertAlignment::Center;
    // Only the four price and amount columns are totalled; quantity and the two ratios are not.
    for (const char* field : {"BD_TPRICE", "BD_SUBTPRICE", "BD_TCOST", "BD_SUBTCOST"})
        AddTotal(RpBand1, field, 75, 24);
    RpBand1.BeforePrint = [this](TRpBand& s, bool& p) { RpBand1BeforePrint(s, p); };
    // The title band prints before the first column head: its labels are filled up front.
    BeforePrint = [this, inherited = BeforePrint](TRpReport& s, bool& p) {
        inherited(s, p);
        RpLabel15.Caption = FOwner.Global.Printed(&TGlobal::BidName);
        // The subcontract total comes from the totals row; with no totals row this line prints
        // only " 원".
        RpLabel38.Caption = Total("BD_SUBTCOST", "하도급시공금액") + " 원";
    };

    // The pledge is centred across the full page width at the top of the summary.
    AddText(SummaryBand1, "RpLabel40", 0, 14, kWidth, 24,
            "종합심사낙찰제심사세부기준 제9조제5항 및 제6항에 의거 상기와 같이 하도급계획서를 제출합니다.")
        .Alignment = TRpAlignment::Center;
    AddText(SummaryBand1, "RpLabel41", 560, 110, 220, 24, "공동수급체 대표 상  호 :");
    AddText(SummaryBand1, "RpLabel42", 790, 110, 250, 24, "");
    AddText(SummaryBand1, "RpLabel43", 560, 144, 220, 24, "대표자 :").Alignment = TRpAlignment::Right;
    AddText(SummaryBand1, "RpLabel44", 790, 144, 250, 24, "");
    AddText(SummaryBand1, "RpLabel45", 0, 200, 400, 28, "가람비엔 사장 귀하", true).Font.Size = 14;
}

void Tu_rep_BidSubCont::RpBand1BeforePrint(TRpBand& Sender, bool&) {
    // The first page shows heads and totals (102 high); later pages cut the band back to the
    // 73-high heads.
    Sender.Height = PageNumber() == 1 ? 102 : 73;
}

Tu_rep_BidSub_Z::Tu_rep_BidSub_Z(Tfrm_Excel& AOwner, TSQLiteTable& rows, TSQLiteTable& partName,
                                 TSQLiteTable& totals, TSQLiteTable& date)
    : TSubcontractPlanReport("Tu_rep_BidSub_Z", AOwner, rows, partName, totals, date,
                             {{"세부공종번호", "BD_DETAILCD", 110, TCell::Text},
                              {"세      부     공     종     명", "BD_NAME", 356, TCell::Text},
                              {"설계단가(A)", "BD_TSPRICE", 120, TCell::Amount},
                              {"입찰단가(B)", "BD_TPRICE", 120, TCell::Amount},
                              {"하도급 단가(C)", "BD_SUBTPRICE", 120, TCell::Amount},
                              {"설계단가 대비\r(C/A)%", "BD_SUBTPRICERATIO", 110, TCell::Ratio},
                              {"입찰단가 대비\r(C/B)%", "BD_SUBCONTRATIO", 110, TCell::Ratio}},
                             50, 50),
      rpl_BidName(AddText(TitleBand1, "rpl_BidName", 200, 4, 846, 24, "")),
      rpl_CoName(AddText(TitleBand1, "rpl_CoName", 300, 30, 746, 24, "")),
      rpl_CoChiefName(AddText(TitleBand1, "rpl_CoChiefName", 300, 56, 746, 24, "")),
      rpl_CoAddress(AddText(TitleBand1, "rpl_CoAddress", 300, 82, 746, 24, "")) {
    // The height of 140 fits the four value lines and the section heading at 112 to 136.
    TitleBand1.Height = 140;
    for (TRpLabel* value : {&rpl_BidName, &rpl_CoName, &rpl_CoChiefName, &rpl_CoAddress})
        value->FromData = true;
    AddText(TitleBand1, "RpLabel2", 0, 4, 190, 24, "공사명");
    AddText(TitleBand1, "RpLabel3", 0, 30, 190, 24, "입찰자 (대표회사)");
    AddText(TitleBand1, "RpLabel4", 200, 30, 90, 24, "상호");
    AddText(TitleBand1, "RpLabel5", 200, 56, 90, 24, "대표자");
    AddText(TitleBand1, "RpLabel6", 200, 82, 90, 24, "소재지");
    AddText(TitleBand1, "RpLabel7", 0, 112, 400, 24, "하도급 시공금액 세부내역", true);
    // The sum caption spans 3 to 463, which covers the code and name columns (110 + 356 = 466).
    TRpLabel& sum = AddText(SummaryBand1, "RpLabel8", 3, 0, 460, 24, "        계");
    // The sum caption is switched back to the table's 9-point font so it matches the totals beside
    // it.
    sum.Font = TRpFont{"굴림", 9};
    // The totals line is boxed and ruled like a table row, 24 high, with non-stretching rules.
    SummaryBand1.AddShape("RpShape1", TRpShapeKind::Rectangle, 0, 0, kWidth, 24);
    AddColumnRules(SummaryBand1, 0, 24, false);
    // Only the three unit prices are totalled; the two ratio columns stay empty.
    for (const char* field : {"BD_TSPRICE", "BD_TPRICE", "BD_SUBTPRICE"})
        AddTotal(SummaryBand1, field, 2, 20);
    AddText(SummaryBand1, "RpLabel9", 0, 34, kWidth, 24,
            "종합심사낙찰제 특례 운용기준 제11조제4항에 의거 상기와 같이 하도급계획서를 제출합니다.")
        .Alignment = TRpAlignment::Center;
    AddText(SummaryBand1, "RpLabel10", 300, 110, 420, 24,
            "제  출  자(공동수급체 대표사)            주  소 :");
    AddText(SummaryBand1, "RpLabel11", 730, 110, 310, 24, "");
    AddText(SummaryBand1, "RpLabel12", 300, 144, 420, 24, "회사명 :").Alignment = TRpAlignment::Right;
    AddText(SummaryBand1, "RpLabel13", 730, 144, 310, 24, "");
    AddText(SummaryBand1, "RpLabel14", 300, 178, 420, 24, "대표자 :").Alignment = TRpAlignment::Right;
    AddText(SummaryBand1, "RpLabel15", 730, 178, 310, 24, "(인)").Alignment = TRpAlignment::Right;
    // Bidder particulars come from the job's global values, after the base handler has rewound the
    // tables.
    BeforePrint = [this, inherited = BeforePrint](TRpReport& s, bool& p) {
        inherited(s, p);
        const TGlobal& g = FOwner.Global;
        rpl_BidName.Caption = g.Printed(&TGlobal::BidName);
        rpl_CoName.Caption = g.Printed(&TGlobal::CoName);
        rpl_CoChiefName.Caption = g.Printed(&TGlobal::CoChiefName);
        rpl_CoAddress.Caption = g.Printed(&TGlobal::CoAddress);
    };
}

Tu_rep_BidSub_TB::Tu_rep_BidSub_TB(Tfrm_Excel& AOwner, TSQLiteTable& rows, TSQLiteTable& partName,
                                   TSQLiteTable& totals, TSQLiteTable& date)
    : TSubcontractPlanReport("Tu_rep_BidSub_TB", AOwner, rows, partName, totals, date,
                             {{"코드\r번호", "BD_DETAILCD", 56, TCell::Text},
                              {"세      부     공     종     명", "BD_NAME", 230, TCell::Text},
                              {"규격", "BD_SIZE", 140, TCell::Text},
                              {"수량", "BD_QTY", 70, TCell::Amount},
                              {"설계\r단가", "BD_TSPRICE", 90, TCell::Amount},
                              {"입찰\r단가", "BD_TPRICE", 90, TCell::Amount},
                              {"하도급\r단가", "BD_SUBTPRICE", 90, TCell::Amount},
                              {"설계단가 대비\r하도급단가 비율(%)", "BD_SUBTPRICERATIO", 90, TCell::Ratio},
                              {"입찰단가 대비\r하도급단가 비율(%)", "BD_SUBCONTRATIO", 90, TCell::Ratio},
                              {"하도급\r금  액", "BD_SUBTCOST", 100, TCell::Amount}},
                             70, 70),
      rpl_BidName(AddText(TitleBand1, "rpl_BidName", 290, 10, 756, 28, "")),
      rpl_TCost(AddText(TitleBand1, "rpl_TCost", 290, 44, 756, 28, "")) {
    rpl_BidName.FromData = true;
    AddText(TitleBand1, "RpLabel14", 0, 10, 280, 28, "공  사  명  ( 입  찰  건  명 )");
    AddText(TitleBand1, "RpLabel37", 0, 44, 280, 28, "입    찰    금    액");
    AddText(TitleBand1, "RpLabel39", 0, 86, 400, 28, "하도급 시공금액 세부내역", true);
    // "계" spans 3 to 493, which covers code, name, size and quantity (56 + 230 + 140 + 70 = 496).
    TRpLabel& sum = SummaryBand1.AddLabel("RpLabelSum", 3, 2, 490, 20, "계   ");
    sum.Alignment = TRpAlignment::Right;
    SummaryBand1.AddShape("RpShape1", TRpShapeKind::Rectangle, 0, 0, kWidth, 24);
    AddColumnRules(SummaryBand1, 0, 24, false);
    // AddTotal throws if a field is not a column; all four fields here are columns of this
    // edition.
    for (const char* field : {"BD_TSPRICE", "BD_TPRICE", "BD_SUBTPRICE", "BD_SUBTCOST"})
        AddTotal(SummaryBand1, field, 2, 20);
    AddText(
        SummaryBand1, "RpLabel40", 0, 34, kWidth, 24,
        " 토벨린 종합심사낙찰제 특례 운용기준 제5조제1항제5호에 따라, 하도급계획서를 위와 같이 제출합니다.")
        .Alignment = TRpAlignment::Center;
    // The date moves to 64 so it clears the pledge line at 34 to 58.
    rpl_Date.Top = 64;
    // Each signing line is a right-aligned caption at 360 and a value label at 750, named after
    // the caption with "V" appended.
    const struct {
        const char* Name;
        double Top;
        const char* Caption;
        const char* Value;
    } lines[] = {{"RpLabel41", 100, "공동수급체     대표사     상  호 :", ""},
                 {"RpLabel42", 126, "대표자 :", "(인)"},
                 {"RpLabel43", 160, "공동수급체     구성원     상  호 :", ""},
                 {"RpLabel44", 186, "대표자 :", "(인)"}};
    for (const auto& l : lines) {
        AddText(SummaryBand1, l.Name, 360, l.Top, 380, 24, l.Caption).Alignment = TRpAlignment::Right;
        AddText(SummaryBand1, std::string(l.Name) + "V", 750, l.Top, 290, 24, l.Value).Alignment =
            TRpAlignment::Right;
    }
    // The 63 leading spaces push the centred addressee toward the right-hand side.
    TRpLabel& to = AddText(SummaryBand1, "RpLabel45", 0, 224, kWidth, 28,
                           std::string(63, ' ') + "토벨린 이사장 귀하", true);
    to.Font.Size = 14;
    to.Alignment = TRpAlignment::Center;
    // The footer values are refilled before each footer prints, not only once at the start.
    PageFooterBand1.BeforePrint = [this](TRpBand& s, bool& p) { PageFooterBand1BeforePrint(s, p); };
    BeforePrint = [this, inherited = BeforePrint](TRpReport& s, bool& p) {
        inherited(s, p);
        rpl_BidName.Caption = FOwner.Global.Printed(&TGlobal::BidName);
        // The bid amount is the BD_TCOST total; this edition prints no BD_TCOST column.
        rpl_TCost.Caption = Total("BD_TCOST", "입찰금액") + " 원";
    };
}

void Tu_rep_BidSub_TB::PageFooterBand1BeforePrint(TRpBand&, bool&) {
    const TGlobal& g = FOwner.Global;
    rpl_ConstInfo.Caption = g.Printed(&TGlobal::BidName) + "( " + g.Printed(&TGlobal::ConstCd) + " )";
    RpLabel53.Caption = g.Printed(&TGlobal::CoName);
}
