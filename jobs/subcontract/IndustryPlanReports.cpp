/*
 * Builds the subcontract plan report forms. A shared base lays out the title lines, the boxed
 * heading block, a table whose columns each form passes in, the pledge and signature summary, and
 * a page footer. It then prints one detail row per row of the rows table: the detail band reads
 * the current row in BeforePrint and advances in AfterPrint, while NeedData asks for more until
 * the table ends. Each form's report BeforePrint chooses the edition's addressee, pledge and
 * heading through SetEditionTexts, which also rewinds all three tables.
 */
#include "jobs/subcontract/IndustryPlanReports.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/subcontract/BoxedHeader.h"
#include "reports/bid/u_frm_Preview.h"

namespace {

// This is the head band height; a column with a sub-head splits it into two 30-pixel halves.
constexpr double kHeadHeight = 60;
constexpr double kRowHeight = 28;
const TRpFont kTextFont{"굴림", 10};

// The name must belong to a label on that band, because the cast does no check.
TRpLabel& Named(TRpBand& band, const std::string& name) {
    return *static_cast<TRpLabel*>(band.FindControl(name));
}

// Adds a label in the body font, vertically centred; callers set the horizontal alignment
// themselves.
TRpLabel& Text(TRpBand& band, const std::string& name, double left, double top, double width, double height,
               const std::string& caption = {}) {
    TRpLabel& label = band.AddLabel(name, left, top, width, height, caption);
    label.Font = kTextFont;
    label.VertAlignment = TRpVertAlignment::Center;
    return label;
}

// Each pledge holds one memo line per entry. P2a and P2b carry the same words, broken at different
// places.
const std::vector<std::string> P1 = {"  위와 같이 하도급계획서를 제출하며, 위의 하도급계획서에 정한 하도급 "
                                     "조건대로 계약을 체결한 후 성실시공이 이루어지도록",
                                     "최선을 다하겠으며, 만일 이와 같은 내용이 사실과 다르거나 정당한 사유 "
                                     "없이 하도급계획대로 이행치 아니할 경우에는 어떠한",
                                     "불이익을 받더라도 이의를 제기하지 아니할 것임을  확약합니다."};
const std::vector<std::string> P2a = {
    "  위와 같이 하도급계획서를 제출함에 있어 위의 조건대로 계약을 체결한 후 성실시공이 이루어 지도록 최선을 "
    "다하겠으며, 만일",
    "이와같은 내용이 사실과 다르거나 정당한 사유없이 하도급관리 계획대로 이행치 아니할 경우에는 어떠한 "
    "불이익을 받더라도",
    "이의를 제기하지 아니할 것임을 확약하고 하도급관리계획서를 제출합니다."};
const std::vector<std::string> P2b = {
    "  위와 같이 하도급계획서를 제출함에 있어 위의 조건대로 계약을 체결한 후 성실시공이 이루어 지도록 최선을 "
    "다하겠으며,",
    "만일 이와같은 내용이 사실과 다르거나 정당한 사유없이 하도급관리 계획대로 이행치 아니할 경우에는 어떠한 "
    "불이익을 받더라",
    "도 이의를 제기하지 아니할 것임을 확약하고 하도급관리계획서를 제출합니다."};
const std::vector<std::string> P3 = {"  위와 같이 하도급계획서를 제출하며, 정당한 사유없이 하도급계획대로 "
                                     "이행하지 아니할 경우에는 어떤 조치에도 이의를 제기하지",
                                     "아니할 것임을 확약합니다."};

} // namespace

// Columns are laid left to right with no gap, so their widths must sum to kWidth:
// 50+208+120+120+120+100 and 60+300+200+158 both give 718. Head labels sit 2 pixels in from each
// edge, and cells sit 4 pixels in.
TRpLabel& TIndustryPlanReport::BuildTable(TRpBand& head, TRpBand& detail,
                                          const std::vector<TColumn>& columns) {
    double left = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TColumn& c = columns[i];
        // A head with a sub-head takes the top half (26 pixels tall at top 2), and its sub-head
        // takes the bottom half (top 32).
        const bool split = *c.Sub != '\0';
        TRpLabel& h = head.AddLabel(c.HeadName, left + 2, 2, c.Width - 4,
                                    (split ? kHeadHeight / 2 : kHeadHeight) - 4, c.Head);
        h.Alignment = TRpAlignment::Center;
        h.VertAlignment = TRpVertAlignment::Center;
        if (split) {
            TRpLabel& sub = head.AddLabel(c.SubName, left + 2, kHeadHeight / 2 + 2, c.Width - 4,
                                          kHeadHeight / 2 - 4, c.Sub);
            sub.Alignment = TRpAlignment::Center;
            sub.VertAlignment = TRpVertAlignment::Center;
        }
        if (*c.Cell) {
            TRpLabel& cell = detail.AddLabel(c.Cell, left + 4, 4, c.Width - 8, kRowHeight - 8);
            cell.VertAlignment = TRpVertAlignment::Center;
            const std::string field = c.Field;
            cell.Alignment = field == "BD_INDUSTRYNAME"  ? TRpAlignment::Left
                             : field == "BD_WEIGHTORDER" ? TRpAlignment::Center
                                                         : TRpAlignment::Right;
        }
        // A 2-pixel rule straddles each boundary between columns, with none before the first
        // column. The detail rule stretches so that it spans a row that grows.
        if (i > 0) {
            head.AddShape("RpHeadRule" + std::to_string(i), TRpShapeKind::VertLine, left - 1, 0, 2,
                          kHeadHeight);
            detail
                .AddShape("RpRowRule" + std::to_string(i), TRpShapeKind::VertLine, left - 1, 0, 2, kRowHeight)
                .StretchWithBand = true;
        }
        left += c.Width;
    }
    head.Frame.SetAll(true);
    head.Transparent = false;
    head.Color = clLightGrey;
    // The detail band has no top edge; the head band's full frame or the row above closes each
    // row.
    detail.Frame.DrawLeft = detail.Frame.DrawRight = detail.Frame.DrawBottom = true;
    // RpLabel17 must be a SubName among the columns; both forms give it to the industry column.
    return Named(head, "RpLabel17");
}

// Members are initialised in declaration order, so BuildTable runs before the Named lookups of
// INDcodesun, INDustryname and INDsubtcostsum. Those lookups need the columns to name all three
// cells, so reordering the members or dropping one of those cells breaks construction.
TIndustryPlanReport::TIndustryPlanReport(std::string className, Tfrm_Excel& owner, TSQLiteTable& rows,
                                         TSQLiteTable& date, TSQLiteTable& totals,
                                         const std::vector<TColumn>& columns, std::string totalOrder)
    : TRpReport(std::move(className)),
      RpBandtitlevln(AddBand("RpBandtitlevln", TRpBandType::PageHeader, 140)),
      RpBandGONGSA(AddBand("RpBandGONGSA", TRpBandType::Title, 170)),
      RpBand1(AddBand("RpBand1", TRpBandType::ColumnHeader, kHeadHeight)),
      RpBand5(AddBand("RpBand5", TRpBandType::Detail, kRowHeight)),
      SummaryBand1(AddBand("SummaryBand1", TRpBandType::Summary, 330)),
      PageFooterBand1(AddBand("PageFooterBand1", TRpBandType::PageFooter, 30)),
      rpl_Title(Text(RpBandtitlevln, "rpl_Title", 0, 10, kWidth, 40, "하도급 계획서")),
      Rpbidno(Text(RpBandtitlevln, "Rpbidno", 180, 70, 538, 26)),
      Rpbidname(Text(RpBandtitlevln, "Rpbidname", 180, 100, 538, 26)),
      Rpgnametltbdname(Text(RpBandGONGSA, "Rpgnametltbdname", 220, 60, 490, 26)),
      Rpgnametltsubcost(Text(RpBandGONGSA, "Rpgnametltsubcost", 220, 94, 490, 26)),
      RpLabel17(BuildTable(RpBand1, RpBand5, columns)), INDcodesun(Named(RpBand5, "INDcodesun")),
      INDustryname(Named(RpBand5, "INDustryname")), INDsubtcostsum(Named(RpBand5, "INDsubtcostsum")),
      RpsummSicont(SummaryBand1.AddMemo("RpsummSicont", 0, 20, kWidth, 50)),
      bidPRINRDATE(Text(SummaryBand1, "bidPRINRDATE", 0, 90, kWidth, 26)),
      Rpfoottit1(Text(SummaryBand1, "Rpfoottit1", 180, 140, 400, 26, "입찰자(제출자)  대표회사 상     호 :")),
      Rpfoottit2(Text(SummaryBand1, "Rpfoottit2", 180, 172, 400, 26, "대 표 자 :")),
      Rpfoottit3(Text(SummaryBand1, "Rpfoottit3", 180, 204, 400, 26, "구성원(공동이행 구성원 모두 기재)")),
      Rpcompanyown(Text(SummaryBand1, "Rpcompanyown", 0, 290, kWidth, 30)), FOwner(owner), FRows(rows),
      FDate(date), FTotals(totals), FTotalOrder(std::move(totalOrder)) {
    Orientation = TRpOrientation::Portrait;
    Margins = {14, 10, 10, 10};
    Units = TRpUnits::Pixels96();
    Font = TRpFont{"굴림", 9};

    rpl_Title.Font = TRpFont{"굴림", 20, true, false, true};
    rpl_Title.Alignment = TRpAlignment::Center;
    // The construction number and name are values: a long name wraps onto a second line.
    for (TRpLabel* value : {&Rpbidno, &Rpbidname, &Rpgnametltbdname, &Rpgnametltsubcost})
        value->FromData = true;
    Text(RpBandtitlevln, "RpLabel2", 0, 70, 170, 26, "공사관리번호  :");
    Text(RpBandtitlevln, "RpLabel3", 0, 100, 170, 26, "공      사      명  :");

    RpBandGONGSA.AddShape("RpShape1", TRpShapeKind::Rectangle, 0, 0, kWidth, 166);
    TRpLabel& boxTitle = Text(RpBandGONGSA, "RpLabel4", 0, 10, kWidth, 36, "하도급계획서");
    boxTitle.Font = TRpFont{"굴림", 16, true};
    boxTitle.Alignment = TRpAlignment::Center;
    Text(RpBandGONGSA, "RpLabel5", 10, 60, 200, 26, "공사명  (입찰건명)");
    Text(RpBandGONGSA, "RpLabel6", 10, 94, 200, 26, "하도급  시공금액");
    Text(RpBandGONGSA, "RpLabel7", 10, 134, 400, 26, "하도급 시공계획 세부내역").Font.Bold = true;

    // Every cell column other than the order and name columns goes into FAmounts. Its What joins
    // head and sub-head, for example '하수급자와 계약할 금액(C)'.
    for (const TColumn& c : columns)
        if (*c.Cell && std::string(c.Field) != "BD_WEIGHTORDER" && std::string(c.Field) != "BD_INDUSTRYNAME")
            FAmounts.push_back(
                {&Named(RpBand5, c.Cell), c.Field, *c.Sub ? std::string(c.Head) + " " + c.Sub : c.Head});

    RpsummSicont.Font = TRpFont{"굴림", 7};
    bidPRINRDATE.Alignment = TRpAlignment::Center;
    Rpcompanyown.Font = TRpFont{"굴림", 14, true};
    Rpcompanyown.Alignment = TRpAlignment::Center;
    // The page number is centred: 718/2 - 100 = 259 places the 200-pixel label around the middle.
    PageFooterBand1.AddPageNumber("RpSystemLabel1", kWidth / 2 - 100, 8, 200, 16, "Page : ").Alignment =
        TRpAlignment::Center;

    // NeedData continues while FRows has a current row, BeforePrint fills the cells from that row,
    // and AfterPrint moves to the next. The cursor therefore advances only after a row has been
    // drawn.
    OnNeedData = [this](TRpReport& s, bool& m) { RpReportNeedData(s, m); };
    RpBand5.BeforePrint = [this](TRpBand& s, bool& p) { RpBand4BeforePrint(s, p); };
    RpBand5.AfterPrint = [this](TRpBand& s, bool printed) { DetailBand1AfterPrint(s, printed); };
    OnPreview = [this](TRpPrinter& s) { RpReportPreview(s); };
}

// Throws std::logic_error when no amount column shows the field, for example BD_TCOST in
// Trep_BidINDEXtbONLYPlan.
TRpLabel& TIndustryPlanReport::Cell(const std::string& field) {
    for (const TAmount& a : FAmounts)
        if (a.Field == field) return *a.Label;
    throw std::logic_error("no cell shows " + field);
}

void TIndustryPlanReport::SetEditionTexts(const std::string& addressee,
                                          const std::vector<std::string>& pledge, THeading heading) {
    // Steps each table back with Previous until Bof, so a repeated print or preview starts again
    // from the first row.
    for (TSQLiteTable* table : {&FRows, &FDate, &FTotals})
        while (!table->Bof())
            table->Previous();
    const TGlobal& g = FOwner.Global;
    Rpcompanyown.Caption = addressee;
    // Clearing first keeps a second run from appending the pledge twice, and an empty pledge
    // leaves the memo empty.
    RpsummSicont.Lines.Clear();
    for (const std::string& line : pledge)
        RpsummSicont.Lines.Add(line);
    switch (heading) {
    case THeading::Plain:
        HideBoxedHeader(RpBandGONGSA);
        Rpbidno.Caption = g.Printed(&TGlobal::ConstCd);
        Rpbidname.Caption = g.Printed(&TGlobal::BidName);
        break;
    case THeading::NoBlock:
        HideBoxedHeader(RpBandGONGSA);
        break;
    case THeading::Boxed:
        SwitchToBoxedHeader(RpBandtitlevln, RpBandGONGSA);
        // The boxed heading hides the three signature titles by giving them zero width, leaving
        // their captions in place.
        for (TRpLabel* l : {&Rpfoottit1, &Rpfoottit2, &Rpfoottit3})
            l->Width = 0;
        Rpgnametltbdname.Caption = g.Printed(&TGlobal::BidName);
        // Shows the total subcontract amount from the first FTotals row, or nothing when the
        // totals query returned no row.
        Rpgnametltsubcost.Caption =
            FTotals.Eof() ? std::string()
                          : FormatAmountFigure(FTotals.PrintedByName("BD_SUBTCOST"), "합계", "하도급 시공금액");
        break;
    // Design leaves the heading and title lines as they were constructed.
    case THeading::Design:
        break;
    }
    // Takes CURRENTTIME from the date table's first row, or nothing when the table has no row.
    bidPRINRDATE.Caption = FDate.Eof() ? std::string() : FDate.FieldByName("CURRENTTIME");
}

void TIndustryPlanReport::RpReportNeedData(TRpReport&, bool& MoreData) {
    MoreData = !FRows.Eof();
}

void TIndustryPlanReport::RpBand4BeforePrint(TRpBand&, bool&) {
    const std::string order = FRows.FieldByName("BD_WEIGHTORDER");
    const std::string name = FRows.PrintedByName("BD_INDUSTRYNAME");
    INDustryname.Caption = name;
    // The order number is blanked on the total row, which either test recognises.
    // IndustryPlanSql's total has weight order '' and name '합계', so the name test catches it.
    INDcodesun.Caption = order == FTotalOrder || name == "합계" ? std::string() : order;
    for (const TAmount& a : FAmounts)
        a.Label->Caption = FormatAmountFigure(FRows.PrintedByName(a.Field), name, a.What);
}

void TIndustryPlanReport::DetailBand1AfterPrint(TRpBand&, bool) {
    FRows.Next();
}

void TIndustryPlanReport::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}

// The columns are the order, the industry with its sub-head, the three amounts A, B and C, and an
// empty remarks column; the total order is "999".
Tu_rep_BidINDPlanfrm::Tu_rep_BidINDPlanfrm(Tfrm_Excel& AOwner, TSQLiteTable& rows, TSQLiteTable& date,
                                           TSQLiteTable& totals)
    : TIndustryPlanReport(
          "Tu_rep_BidINDPlanfrm", AOwner, rows, date, totals,
          {{"순번", "RpLabel15", "", "", 50, "INDcodesun", "BD_WEIGHTORDER"},
           {"하도급할 공사", "RpLabel16", "하도급계약", "RpLabel17", 208, "INDustryname", "BD_INDUSTRYNAME"},
           {"설계금액(A)", "RpLblheadvln", "", "", 120, "MSTtcostsum", "BD_INVESTCOST"},
           {"입찰금액( B )", "RpLabel18", "", "", 120, "INDtcostsum", "BD_TCOST"},
           {"하수급자와", "RpLabel19", "계약할 금액(C)", "RpLabel20", 120, "INDsubtcostsum", "BD_SUBTCOST"},
           {"비 고", "RpLabel21", "", "", 100, "", ""}},
          "999"),
      RpLblheadvln(Named(RpBand1, "RpLblheadvln")) {
    BeforePrint = [this](TRpReport& s, bool& p) { RpReportBeforePrint(s, p); };
    RpBand1.BeforePrint = [this](TRpBand& s, bool& p) { RpBand1BeforePrint(s, p); };
}

void Tu_rep_BidINDPlanfrm::RpReportBeforePrint(TRpReport&, bool&) {
    // Editions not listed print with no addressee, no pledge lines and the designed heading.
    switch (FOwner.Global.EditionNo) {
    case 1:
        SetEditionTexts("벨  루  나  장  귀하", P1, THeading::Plain);
        break;
    case 5:
        SetEditionTexts("키로디안 사장 귀하", P3, THeading::Plain);
        break;
    case 7:
        SetEditionTexts("토벨린 이사장 귀하", P2b, THeading::Boxed);
        break;
    case 13:
    case 14:
    case 16:
        SetEditionTexts("", P1, THeading::Plain);
        break;
    case 11:
    case 12:
    case 15:
    case 17:
        // The construction number and name are filled as for edition 1.
        SetEditionTexts("", P1, THeading::Plain);
        break;
    default:
        SetEditionTexts("", {}, THeading::Design);
        break;
    }
}

void Tu_rep_BidINDPlanfrm::RpBand1BeforePrint(TRpBand&, bool&) {
    // Edition 1 renames the A head and the industry sub-head. Every other edition writes the
    // standard texts back.
    const bool ed1 = FOwner.Global.EditionNo == 1;
    RpLblheadvln.Caption = ed1 ? "조사금액(A)" : "설계금액(A)";
    RpLabel17.Caption = ed1 ? "하도급계획심사업종" : "하도급계약";
}

Trep_BidINDEXtbONLYPlan::Trep_BidINDEXtbONLYPlan(Tfrm_Excel& AOwner, TSQLiteTable& rows, TSQLiteTable& date,
                                                 TSQLiteTable& totals)
    : TIndustryPlanReport(
          "Trep_BidINDEXtbONLYPlan", AOwner, rows, date, totals,
          {{"순번", "RpLabel15", "", "", 60, "INDcodesun", "BD_WEIGHTORDER"},
           {"하도급할 공사", "RpLabel16", "하도급계약", "RpLabel17", 300, "INDustryname", "BD_INDUSTRYNAME"},
           {"하수급자와", "RpLabel19", "계약할 금액(C)", "RpLabel20", 200, "INDsubtcostsum", "BD_SUBTCOST"},
           {"비 고", "RpLabel21", "", "", 158, "", ""}},
          "1000") {
    BeforePrint = [this](TRpReport& s, bool& p) { RpReportBeforePrint(s, p); };
}

void Trep_BidINDEXtbONLYPlan::RpReportBeforePrint(TRpReport&, bool&) {
    switch (FOwner.Global.EditionNo) {
    case 2:
        SetEditionTexts("가람비엔 사장 귀하", P2a, THeading::Boxed);
        break;
    case 3:
        SetEditionTexts("소렌티 사장 귀하", P2b, THeading::Boxed);
        break;
    case 4:
        SetEditionTexts("마루엘 사장 귀하", P2b, THeading::Boxed);
        break;
    case 6:
        SetEditionTexts("네오라빈 이사장 귀하", P2b, THeading::Boxed);
        break;
    case 8:
        SetEditionTexts("파로엔 사장 귀하", P2b, THeading::Boxed);
        break;
    case 9:
        SetEditionTexts("세도린 소장 귀하", P2b, THeading::Boxed);
        break;
    case 10:
        // Edition 10 keeps the plain heading but prints no addressee, no pledge, and signature
        // lines with empty captions.
        SetEditionTexts("", {}, THeading::Plain);
        for (TRpLabel* l : {&Rpfoottit1, &Rpfoottit2, &Rpfoottit3})
            l->Caption.clear();
        break;
    default:
        SetEditionTexts("", {}, THeading::Design);
        break;
    }
}
