#include "reports/bid/BidTotalReport.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "platform/SQLiteTable.h"
#include "reports/bid/u_frm_Preview.h"

#include <vector>

namespace {

// Geometry in millimetres on a landscape A4 page: 277 mm between the margins of the work-type
// layouts, 262 mm in the grand layouts (25 mm on the left).
constexpr double HeaderHeight = 18, ColumnHeaderHeight = 8, DetailHeight = 5, FooterHeight = 7;

struct TColumnSpec {
    const char* Label; // the detail label
    const char* Title; // the column title as printed, its blanks included
    double Width;
    TRpAlignment Alignment;
    bool Number;
};

std::vector<TColumnSpec> ColumnsOf(const TBidTotalLayout& l) {
    using A = TRpAlignment;
    if (l.WorkType && !l.JoinedCosts)
        return {{"rpl_Num", "번호", 10, A::Right, true},
                {"rpl_Des", "공                  종                  명", 62, A::Left, false},
                {"rpl_Size", "규                       격", 50, A::Left, false},
                {"rpl_Unit", "단 위", 12, A::Center, false},
                {"rpl_Qty", "수  량", 18, A::Right, true},
                {"rpl_MCost", "재료비", 24, A::Right, true},
                {"rpl_LCost", "노무비", 24, A::Right, true},
                {"rpl_ECost", "경  비", 24, A::Right, true},
                {"rpl_TCost", "합  계", 26, A::Right, true},
                {"rpl_Bigo", "비        고", 27, A::Left, false}};
    if (l.WorkType)
        return {{"rpl_Num", "번호", 10, A::Right, true},
                {"rpl_Des", "공                  종                  명", 66, A::Left, false},
                {"rpl_Size", "규                       격", 54, A::Left, false},
                {"rpl_Unit", "단 위", 12, A::Center, false},
                {"rpl_Qty", "수  량", 18, A::Right, true},
                {"rpl_LCost", "노무비", 26, A::Right, true},
                {"rpl_ECost", "재료비+경비", 28, A::Right, true},
                {"rpl_TCost", "합  계", 28, A::Right, true},
                {"rpl_Bigo", "비        고", 35, A::Left, false}};
    if (!l.JoinedCosts)
        return {{"rpl_Des", "공                종                명", 70, A::Left, false},
                {"rpl_Size", "규                       격", 50, A::Left, false},
                {"rpl_Unit", "단  위", 14, A::Center, false},
                {"rpl_Qty", "수  량", 18, A::Right, true},
                {"rpl_MCost", "재료비", 27.5, A::Right, true},
                {"rpl_LCost", "노무비", 27.5, A::Right, true},
                {"rpl_ECost", "경  비", 27.5, A::Right, true},
                {"rpl_TCost", "합  계", 27.5, A::Right, true}};
    return {{"rpl_Des", "공                종                명", 78, A::Left, false},
            {"rpl_Size", "규                       격", 56, A::Left, false},
            {"rpl_Unit", "단  위", 14, A::Center, false},
            {"rpl_Qty", "수  량", 18, A::Right, true},
            {"rpl_LCost", "노무비", 32, A::Right, true},
            {"rpl_ECost", "재료비+경비", 32, A::Right, true},
            {"rpl_TCost", "합  계", 32, A::Right, true}};
}

double PrintableWidthOf(const TBidTotalLayout& l) {
    return l.WorkType ? 277 : 262;
}

// A vertical rule at x across a band, growing with it.
void AddRule(TRpBand& band, const std::string& name, double x) {
    TRpShape& rule = band.AddShape(name, TRpShapeKind::VertLine, x - 0.5, 0, 1, band.Height);
    rule.StretchWithBand = true;
}

// A number of the row as the summary prints it (zero as `zero`); one no format shows stops the
// report, naming the row and what it is ("계의 합계 금액").
std::string Shown(const TSQLiteTable& table, const char* column, const std::string& zero, const char* what) {
    try {
        return FormatAmountOr(zero, AmountOfText(table.PrintedByName(column)));
    } catch (const EAmountRange& e) {
        throw EAmountRange(e, LineSubject(table.PrintedByName("qx_Name"), what));
    }
}

} // namespace

TBidTotalReport::TBidTotalReport(std::string className, const TBidTotalLayout& layout, Tfrm_Excel& AOwner,
                                 const std::string& title, TSQLiteTable& ATable)
    : TRpReport(std::move(className)), RpBand3(AddBand("RpBand3", TRpBandType::PageHeader, HeaderHeight)),
      RpBand1(AddBand("RpBand1", TRpBandType::ColumnHeader, ColumnHeaderHeight)),
      RpBand2(AddBand("RpBand2", TRpBandType::Detail, DetailHeight)),
      RpBand5(AddBand("RpBand5", TRpBandType::PageFooter, FooterHeight)),
      rpl_Title(RpBand3.AddLabel("rpl_Title", 0, 1, PrintableWidthOf(layout), 9, "집 계 표")),
      rpl_ConstName(RpBand3.AddLabel("rpl_ConstName", 0, 12, 180, 5)),
      rps_PageNumber(
          RpBand3.AddPageNumber("rps_PageNumber", PrintableWidthOf(layout) - 50, 12, 50, 5, "Page : ")),
      rpl_CoName(RpBand5.AddLabel("rpl_CoName", 0, 1.5, 150, 5)),
      rpl_PrtDate(RpBand5.AddLabel("rpl_PrtDate", PrintableWidthOf(layout) - 60, 1.5, 60, 5)),
      FLayout(layout), FOwner(AOwner), FTable(ATable) {
    Orientation = TRpOrientation::Landscape;
    Units = TRpUnits::Millimetres();
    Margins = {10, 5, layout.WorkType ? 10.0 : 25.0, 10};
    PrintPageHeaderOnFirstPage = true;
    PrintPageFooterOnLastPage = true;
    Font = TRpFont{"굴림", 7};

    rpl_Title.Caption = title;
    rpl_Title.Font = TRpFont{"굴림체", layout.WorkType ? 12.0 : 17.0, true, false, true};
    rpl_Title.Alignment = TRpAlignment::Center;
    rpl_Title.VertAlignment = TRpVertAlignment::Center;
    rpl_ConstName.Font = TRpFont{"굴림체", 8, true};
    rps_PageNumber.Font = TRpFont{"굴림체", 8};
    rps_PageNumber.Alignment = TRpAlignment::Right;
    rpl_CoName.Font = TRpFont{"굴림", 8};
    rpl_PrtDate.Font = TRpFont{"굴림", 8};
    rpl_PrtDate.Alignment = TRpAlignment::Right;

    RpBand1.Frame.SetAll(true);
    RpBand1.Transparent = false;
    RpBand1.Color = clLightGrey;
    RpBand2.Frame.DrawBottom = RpBand2.Frame.DrawLeft = RpBand2.Frame.DrawRight = true;

    const TRpFont numberFont{layout.WorkType ? "Arial Narrow" : "굴림", 7};
    double x = 0;
    for (const TColumnSpec& c : ColumnsOf(layout)) {
        TRpLabel& caption =
            RpBand1.AddLabel(std::string("cap_") + c.Label, x, 0, c.Width, ColumnHeaderHeight, c.Title);
        caption.Font = TRpFont{"Arial", 9};
        caption.Alignment = TRpAlignment::Center;
        caption.VertAlignment = TRpVertAlignment::Center;
        TRpLabel& label = RpBand2.AddLabel(c.Label, x + 0.8, 0, c.Width - 1.6, DetailHeight);
        label.Font = c.Number ? numberFont : TRpFont{"굴림", 7};
        label.Alignment = c.Alignment;
        label.VertAlignment = TRpVertAlignment::Center;
        if (x > 0) {
            AddRule(RpBand1, std::string("rule1_") + c.Label, x);
            AddRule(RpBand2, std::string("rule2_") + c.Label, x);
        }
        x += c.Width;
    }
    auto find = [this](const char* name) { return static_cast<TRpLabel*>(RpBand2.FindControl(name)); };
    rpl_Num = find("rpl_Num");
    rpl_Des = find("rpl_Des");
    rpl_Size = find("rpl_Size");
    rpl_Unit = find("rpl_Unit");
    rpl_Qty = find("rpl_Qty");
    rpl_MCost = find("rpl_MCost");
    rpl_LCost = find("rpl_LCost");
    rpl_ECost = find("rpl_ECost");
    rpl_TCost = find("rpl_TCost");
    rpl_Bigo = find("rpl_Bigo");
    // A memo of several lines makes its row taller rather than lose its lower lines; it keeps
    // clear of the row's rules.
    if (rpl_Bigo) {
        rpl_Bigo->WordWrap = rpl_Bigo->Stretch = true;
        rpl_Bigo->Top = 0.4;
        rpl_Bigo->Height = DetailHeight - 0.8;
    }
    // So does a name or size too long for the row's room even at its smallest; every cell of the
    // row grows with it, its value staying in the middle.
    rpl_Des->Stretch = rpl_Size->Stretch = true;
    RpBand2.CellsGrow = true;
    // The construction and the company come from the bid: clear of the page number.
    rpl_ConstName.FromData = rpl_CoName.FromData = true;

    BeforePrint = [this](TRpReport& sender, bool& print) { RpReportBeforePrint(sender, print); };
    OnNeedData = [this](TRpReport& sender, bool& more) { RpReportNeedData(sender, more); };
    RpBand3.BeforePrint = [this](TRpBand& sender, bool& print) { RpBand3BeforePrint(sender, print); };
    RpBand2.BeforePrint = [this](TRpBand& sender, bool& print) { RpBand2BeforePrint(sender, print); };
    RpBand2.AfterPrint = [this](TRpBand& sender, bool printed) { RpBand2AfterPrint(sender, printed); };
    RpBand5.BeforePrint = [this](TRpBand& sender, bool& print) { RpBand5BeforePrint(sender, print); };
    OnPreview = [this](TRpPrinter& sender) { RpReportPreview(sender); };
}

void TBidTotalReport::RpReportBeforePrint(TRpReport&, bool&) {
    while (FTable.Previous()) {
    }
    // Before the first row, so that the footer of a table without rows shows it too.
    rpl_PrtDate.Caption = LocalToday();
}

void TBidTotalReport::RpReportNeedData(TRpReport&, bool& MoreData) {
    MoreData = !FTable.Eof();
}

void TBidTotalReport::RpBand3BeforePrint(TRpBand&, bool&) {
    rpl_ConstName.Caption = FOwner.Global.Printed(&TGlobal::BidName);
}

void TBidTotalReport::RpBand2BeforePrint(TRpBand&, bool&) {
    const TSQLiteTable& t = FTable;
    if (rpl_Num) rpl_Num->Caption = t.PrintedByName("ED_NUM");
    rpl_Des->Caption = t.PrintedByName("qx_Name");
    rpl_Size->Caption = t.PrintedByName("qx_Size");
    rpl_Unit->Caption = t.PrintedByName("qx_Unit");
    rpl_Qty->Caption = Shown(t, "qx_Qty", "", "수량");

    // The work-type layouts print a zero amount blank; the grand layouts print "0", and nothing
    // at all on their spacer rows.
    const bool spacer = !FLayout.WorkType && t.FieldByName("qx_Order") == "3";
    const std::string zero = FLayout.WorkType ? "" : "0";
    const struct {
        TRpLabel* Label;
        const char* Column;
        const char* What;
    } amounts[] = {{rpl_MCost, "qx_MCost", "재료비 금액"},
                   {rpl_LCost, "qx_LCost", "노무비 금액"},
                   {rpl_ECost, "qx_ECost", FLayout.JoinedCosts ? "재료비+경비 금액" : "경비 금액"},
                   {rpl_TCost, "qx_TCost", "합계 금액"}};
    for (const auto& a : amounts)
        if (a.Label) a.Label->Caption = spacer ? "" : Shown(t, a.Column, zero, a.What);

    if (rpl_Bigo) {
        // A statement without the remarks column prints the column empty.
        try {
            rpl_Bigo->Caption = t.PrintedByName("qx_Memo");
        } catch (const std::exception&) {
            rpl_Bigo->Caption.clear();
        }
    }
}

void TBidTotalReport::RpBand2AfterPrint(TRpBand&, bool) {
    FTable.Next();
}

void TBidTotalReport::RpBand5BeforePrint(TRpBand&, bool&) {
    rpl_CoName.Caption = FOwner.Global.Printed(&TGlobal::CoName);
}

void TBidTotalReport::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}
