/*
 * Builds the design-change detail bills as banded reports and fills one detail band from each
 * table row. The constructor turns a TLayout into columns: fixed widths for everything but name
 * and size, which split the rest 57 to 43. It then places header labels, vertical rules and
 * per-line cells, recording each cell with the field it prints in FCells, FNumbers, FQty or FMemo.
 * At print time the detail's BeforePrint copies the current row into those labels, and the five
 * form classes differ only in the layout they pass and, for the new-items form, its title.
 */
#include "jobs/reasons/DesignChangeReports.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "reports/bid/BidDetailStatement.h"
#include "reports/bid/u_frm_Preview.h"

namespace {

// Design unit: millimetres; the table spans the 277 mm between the side margins.
constexpr double kWidth = 277;
constexpr double kLine = 7;        // one printed line of an item as designed: unit price over amount
constexpr double kHeadHeight = 12; // the column header
constexpr double kTextGap = 0.8;   // between wrapped lines (memo, name, size) and the row's rules

const TRpFont kText{"굴림", 6};
const TRpFont kNumber{"Arial Narrow", 6};

struct TColumn {
    const char* Head;
    double Width;
};

// Places a vertically centred label inset 0.8 on each side, so its text keeps off the vertical
// rules: a 24-wide cell at left 100 gives a label from 100.8, 22.4 wide.
TRpLabel& Cell(TRpBand& band, const std::string& name, double left, double top, double width, double height,
               const TRpFont& font, TRpAlignment alignment) {
    TRpLabel& label = band.AddLabel(name, left + 0.8, top, width - 1.6, height);
    label.Font = font;
    label.Alignment = alignment;
    label.VertAlignment = TRpVertAlignment::Center;
    return label;
}

} // namespace

TDetailChangeForm::TDetailChangeForm(const char* className, const TLayout& layout, Tfrm_Excel& AOwner,
                                     TSQLiteTable& table)
    : TRpReport(className), RpBand1(AddBand("RpBand1", TRpBandType::PageHeader, 20)),
      RpBand3(AddBand("RpBand3", TRpBandType::ColumnHeader, kHeadHeight)),
      DetailBand1(AddBand("DetailBand1", TRpBandType::Detail, (layout.TwoLines ? 2 : 1) * kLine)),
      RpBand5(AddBand("RpBand5", TRpBandType::PageFooter, 8)),
      rpl_Title(RpBand1.AddLabel("rpl_Title", 0, 1, kWidth, 9)),
      rpl_ConstName(RpBand1.AddLabel("rpl_ConstName", 0, 13, 180, 5)),
      coName(RpBand5.AddLabel("coName", 0, 2, 150, 5)), prtTime(RpBand5.AddLabel("prtTime", kWidth - 60, 2, 60, 5)),
      FOwner(AOwner), FTable(table), FTitle(layout.Title), FTwoLines(layout.TwoLines) {
    Orientation = TRpOrientation::Landscape;
    Margins = {10, 5, 10, 10};
    Units = TRpUnits::Millimetres();
    Font = TRpFont{"굴림", 8};

    rpl_Title.Font = TRpFont{"굴림체", 14, true, false, true};
    rpl_Title.Alignment = TRpAlignment::Center;
    rpl_ConstName.Font = TRpFont{"굴림체", 8, true};
    // The bid's and the company's names are values: a long one wraps or shrinks in its field.
    rpl_ConstName.FromData = coName.FromData = true;
    RpBand1.AddPageNumber("rps_PageNumber", kWidth - 40, 13, 40, 5, "Page : ").Alignment = TRpAlignment::Right;
    coName.Font = prtTime.Font = TRpFont{"굴림", 8};
    prtTime.Alignment = TRpAlignment::Right;

    // The price columns and which stored prices they show.
    std::vector<std::pair<const char*, const char*>> prices; // head, price letter
    // Each price column shows the stored prices of one letter, and the letter builds the field
    // names below, e.g. M gives BD_MPRICE and BD_ORIMCOST.
    switch (layout.Prices) {
    case TPrices::Four:
        prices = {{"재료비", "M"}, {"직접노무비", "L"}, {"산출경비", "E"}, {"합  계", "T"}};
        break;
    case TPrices::FourPlain:
        prices = {{"재료비", "M"}, {"노무비", "L"}, {"경비", "E"}, {"합  계", "T"}};
        break;
    case TPrices::LabourAndExpense:
        prices = {{"직접노무비", "L"}, {"재료비+경비", "E"}, {"합  계", "T"}};
        break;
    }
    const double priceWidth = 24;
    // The width freed by a missing fourth price column: 0 for the four-price layouts, 24 for
    // LabourAndExpense, whose name and size columns share it.
    const double spare = (4.0 - static_cast<double>(prices.size())) * priceWidth;

    // Columns left to right; the name and size columns take what the others leave.
    std::vector<TColumn> columns;
    columns.push_back({"구분", 16});
    if (layout.TwoLines) columns.push_back({"번호", 12});
    const double memoWidth = layout.TwoLines ? (layout.GroupColumn ? 20 : 30) : 15;
    // Two-line forms count section 16, number 12, unit 10, quantity 18 and code 20; one-line forms
    // count section 16, unit 10 and quantity 20. For Trp_DetailChange this gives 76 + group 10 +
    // memo 20 + 96 = 202, leaving 75 for name (42.75) and size (32.25). For
    // Tfrm_torvexDetailChange it gives 46 + 15 + 15 + 96 = 172, leaving 105.
    const double fixed = (layout.TwoLines ? 16 + 12 + 10 + 18 + 20 : 16 + 10 + 20) +
                         (layout.GroupColumn ? (layout.TwoLines ? 10 : 15) : 0) + memoWidth + 4 * priceWidth - spare;
    const double free = kWidth - fixed;
    const double nameWidth = free * 0.57;
    columns.push_back({"공     종     명", nameWidth});
    columns.push_back({"규           격", free - nameWidth});
    columns.push_back({"단위", 10});
    columns.push_back({"수량", layout.TwoLines ? 18.0 : 20.0});
    const std::size_t firstPrice = columns.size();
    for (const auto& p : prices)
        columns.push_back({p.first, priceWidth});
    if (layout.TwoLines) columns.push_back({"세부공종코드", 20});
    if (layout.GroupColumn) columns.push_back({layout.TwoLines ? "심사\r공종" : "심사공종", layout.TwoLines ? 10.0 : 15.0});
    columns.push_back({"비     고", memoWidth});

    // The detail has no top rule, so stacked rows share one rule between them and the header's
    // bottom closes the first row.
    RpBand3.Frame.SetAll(true);
    DetailBand1.Frame.DrawLeft = DetailBand1.Frame.DrawRight = DetailBand1.Frame.DrawBottom = true;
    // The row is laid out in cells: where a line grows, its cells grow with it and their values
    // stay in the middle, the unit price over the amount together.
    DetailBand1.CellsGrow = true;
    const double height = DetailBand1.Height;
    std::vector<double> lefts;
    double left = 0;
    // A rule goes on every boundary but the first. The detail's rules stretch with the band, so
    // they reach the bottom of a row that wrapped text has made taller.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        lefts.push_back(left);
        TRpLabel& head = RpBand3.AddLabel("RpHead" + std::to_string(i + 1), left + 0.5, 0.5, columns[i].Width - 1,
                                          kHeadHeight - 1, columns[i].Head);
        head.Alignment = TRpAlignment::Center;
        head.VertAlignment = TRpVertAlignment::Center;
        if (i > 0) {
            RpBand3.AddShape("RpHeadRule" + std::to_string(i), TRpShapeKind::VertLine, left, 0, 0.2,
                             kHeadHeight);
            DetailBand1.AddShape("RpRule" + std::to_string(i), TRpShapeKind::VertLine, left, 0, 0.2, height)
                .StretchWithBand = true;
        }
        left += columns[i].Width;
    }
    if (layout.TwoLines) {
        // Between the design line and the changed line of the columns that have two: the review
        // group and the memo span both lines, so the dotted line ends where they begin.
        const double spanLeft = lefts[columns.size() - (layout.GroupColumn ? 2 : 1)];
        DetailBand1.AddShape("RpLineDivide", TRpShapeKind::HorzLine, 0, kLine, spanLeft, 0.2).Pen.Style =
            TRpPenStyle::Dot;
    }

    // The item's lines: the design line (two-line forms) and the changed line.
    const std::size_t lines = layout.TwoLines ? 2 : 1;
    for (std::size_t line = 0; line < lines; ++line) {
        const bool design = layout.TwoLines && line == 0;
        const std::string ori = design ? "ORI" : "";
        const double top = static_cast<double>(line) * kLine;
        const std::string tag = std::to_string(line + 1);
        // c follows the column order pushed above, so each branch must advance it once per column,
        // even where a line leaves the column empty, or later cells shift into the wrong column.
        std::size_t c = 0;
        auto text = [&](const std::string& column, TRpAlignment alignment = TRpAlignment::Left) {
            TRpLabel& label =
                Cell(DetailBand1, "rpl_" + column + tag, lefts[c], top, columns[c].Width, kLine, kText, alignment);
            FCells.emplace_back(&label, column);
            ++c;
            return &label;
        };
        text(design ? "SECTION1" : "SECTION2");
        if (layout.TwoLines) {
            if (design)
                text("ED_NUM", TRpAlignment::Center);
            else
                ++c;
        }
        // A long name or size keeps the table's size: it wraps in its column and makes its line
        // of the row taller. Its box keeps clear of the line's rules.
        for (const char* what : {"NAME", "SIZE"}) {
            TRpLabel* label = text("BD_" + ori + what);
            label->Top += kTextGap;
            label->Height -= 2 * kTextGap;
            label->WordWrap = label->Stretch = true;
        }
        text("BD_" + ori + "UNIT", TRpAlignment::Center);
        // The quantity is formatted with its line's name. On two-line forms it therefore joins
        // FNumbers; on one-line forms it goes to FQty, whose field is chosen at print time.
        TRpLabel& qty = Cell(DetailBand1, "rpl_BD_" + ori + "QTY" + tag, lefts[c], top, columns[c].Width,
                             kLine, kNumber, TRpAlignment::Right);
        const std::string nameColumn = "BD_" + ori + "NAME";
        if (layout.TwoLines)
            FNumbers.push_back({&qty, "BD_" + ori + "QTY", nameColumn, "수량"});
        else
            FQty = &qty;
        ++c;
        // Each price column holds two half-line cells: the unit price on top and the amount 3.5
        // below. What drops spaces from the head, so "합  계" gives "합계 단가" and "합계 금액".
        for (std::size_t k = 0; k < prices.size(); ++k, ++c) {
            const std::string letter = prices[k].second;
            for (const char* what : {"PRICE", "COST"}) {
                const std::string column = "BD_" + ori + letter + what;
                const double offset = std::string(what) == "COST" ? kLine / 2 : 0;
                TRpLabel& label = Cell(DetailBand1, "rpl_" + column + tag, lefts[c], top + offset,
                                       columns[c].Width, kLine / 2, kNumber, TRpAlignment::Right);
                std::string kind = prices[k].first;
                std::erase(kind, ' ');
                FNumbers.push_back(
                    {&label, column, nameColumn, kind + (std::string(what) == "COST" ? " 금액" : " 단가")});
            }
        }
        (void)firstPrice;
        if (layout.TwoLines) {
            if (design)
                text("BD_ACODE", TRpAlignment::Center);
            else
                ++c;
        }
        // Made once, spanning all lines (14 or 7 high): the group label fills the cell and the two
        // marks share it half and half.
        if (layout.GroupColumn && line == 0) {
            const double h = static_cast<double>(lines) * kLine;
            rpl_EstimateGJ = &Cell(DetailBand1, "rpl_EstimateGJ", lefts[c], 0, columns[c].Width, h,
                                   TRpFont{"Arial", 6}, TRpAlignment::Center);
            rpl_Mark1 = &Cell(DetailBand1, "rpl_Mark1", lefts[c], 0, columns[c].Width, h / 2, kText,
                              TRpAlignment::Center);
            rpl_Mark2 = &Cell(DetailBand1, "rpl_Mark2", lefts[c], h / 2, columns[c].Width, h / 2, kText,
                              TRpAlignment::Center);
        }
        if (layout.GroupColumn) ++c;
        if (line == 0) {
            // The memo (the item's own memo can hold several lines) wraps in its column and makes
            // the row taller where it needs more lines than the row has, clear of the row's rules.
            TRpLabel& memo =
                Cell(DetailBand1, "rpl_Memo", lefts[c], kTextGap, columns[c].Width,
                     static_cast<double>(lines) * kLine - 2 * kTextGap, kText, TRpAlignment::Left);
            memo.WordWrap = memo.Stretch = true;
            FMemo = &memo;
        }
    }

    // Only these handlers move the table cursor: BeforePrint rewinds it, the detail's AfterPrint
    // advances it and NeedData reports data until Eof, so each row fills one detail band.
    OnNeedData = [this](TRpReport& s, bool& m) { RpReportNeedData(s, m); };
    BeforePrint = [this](TRpReport& s, bool& p) { RpReportBeforePrint(s, p); };
    RpBand1.BeforePrint = [this](TRpBand& s, bool& p) { RpBand1BeforePrint(s, p); };
    RpBand5.BeforePrint = [this](TRpBand& s, bool& p) { RpBand5BeforePrint(s, p); };
    DetailBand1.BeforePrint = [this](TRpBand& s, bool& p) { DetailBand1BeforePrint(s, p); };
    DetailBand1.AfterPrint = [this](TRpBand& s, bool printed) { DetailBand1AfterPrint(s, printed); };
    OnPreview = [this](TRpPrinter& s) { RpReportPreview(s); };
}

void TDetailChangeForm::RpReportBeforePrint(TRpReport&, bool&) {
    // Rewinds rather than assuming the cursor is at the start, so printing again begins with the
    // first row.
    while (!FTable.Bof())
        FTable.Previous();
}

void TDetailChangeForm::RpReportNeedData(TRpReport&, bool& MoreData) {
    MoreData = !FTable.Eof();
}

void TDetailChangeForm::RpBand1BeforePrint(TRpBand&, bool&) {
    if (FTitle) rpl_Title.Caption = FTitle;
    rpl_ConstName.Caption = FOwner.Global.Printed(&TGlobal::BidName);
}

void TDetailChangeForm::RpBand5BeforePrint(TRpBand&, bool&) {
    coName.Caption = FOwner.Global.Printed(&TGlobal::CoName);
}

void TDetailChangeForm::DetailBand1BeforePrint(TRpBand&, bool&) {
    for (auto& [label, column] : FCells)
        label->Caption = FTable.PrintedByName(column);
    for (const TNumber& n : FNumbers)
        n.Label->Caption =
            FormatAmountFigure(FTable.PrintedByName(n.Column), FTable.PrintedByName(n.NameColumn), n.What);
    if (FQty) {
        // The increases of edition 5 are the added quantities themselves.
        const bool added = ReportClassName() == "Tu_frm_DetailincrqtyTORVEX" && FOwner.Global.EditionNo == 5;
        FQty->Caption = FormatAmountFigure(FTable.PrintedByName(added ? "BD_ADDQTY" : "BD_QTY"),
                                           FTable.PrintedByName("BD_NAME"), "수량");
    }
    if (rpl_EstimateGJ) {
        const std::string group = FTable.PrintedByName("BD_ESTIMATEGJ");
        // "심사제외" hides the group and prints "심사" over "제외" in the column's halves. Any other
        // value, empty included, prints as stored and blanks the marks.
        const bool excluded = group == "심사제외";
        rpl_EstimateGJ->Visible = !excluded;
        rpl_EstimateGJ->Caption = excluded ? std::string() : group;
        rpl_Mark1->Visible = rpl_Mark2->Visible = excluded;
        rpl_Mark1->Caption = excluded ? "심사" : "";
        rpl_Mark2->Caption = excluded ? "제외" : "";
    }
    // BD_MEMO2 already starts with ", " when the item has its own memo. One-line forms show the
    // purchase-tax mark here instead.
    FMemo->Caption = FTwoLines ? TBidDetailStatement::JoinChangeMemo(FTable.PrintedByName("BD_MEMO"),
                                                                     FTable.PrintedByName("BD_MEMO2"))
                               : FTable.PrintedByName("BD_BUYTAX");
    // prtTime sits in the footer but is filled here from each row's PRTDATE, which every query
    // takes from the one :PRTDATE parameter.
    prtTime.Caption = FTable.FieldByName("PRTDATE");
}

void TDetailChangeForm::DetailBand1AfterPrint(TRpBand&, bool) {
    FTable.Next();
}

void TDetailChangeForm::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}

Trp_DetailChange::Trp_DetailChange(Tfrm_Excel& AOwner, TSQLiteTable& table)
    : TDetailChangeForm("Trp_DetailChange", {true, true, TPrices::Four, "제30조 제4호에 따른 별도공종 내역서"},
                        AOwner, table) {}

Trp_DetailChangeVLN6::Trp_DetailChangeVLN6(Tfrm_Excel& AOwner, TSQLiteTable& table)
    : TDetailChangeForm("Trp_DetailChangeVLN6", {true, false, TPrices::Four, "물량증감내역서"}, AOwner, table) {}

Trp_DetailChangeORV::Trp_DetailChangeORV(Tfrm_Excel& AOwner, TSQLiteTable& table)
    : TDetailChangeForm("Trp_DetailChangeORV", {true, false, TPrices::LabourAndExpense, "물량증감내역서"}, AOwner,
                        table) {}

Tfrm_torvexDetailChange::Tfrm_torvexDetailChange(Tfrm_Excel& AOwner, TSQLiteTable& table)
    : TDetailChangeForm("Tfrm_torvexDetailChange", {false, true, TPrices::FourPlain, nullptr}, AOwner, table) {
    // The designed positions are in units of a 2245-unit-wide page.
    constexpr double kDesignUnit = kWidth / 2245;
    const bool edition5 = AOwner.Global.EditionNo == 5;
    rpl_Title.Caption = edition5 ? "공종추가 내역서" : "제30조 제4호에 따른 별도공종 내역서";
    rpl_Title.Alignment = TRpAlignment::Left;
    // At 277/2245, about 0.1234 mm a unit, the edition-5 title starts near 112.3 mm and the other
    // near 79.0 mm; both run to the right margin.
    rpl_Title.Left = (edition5 ? 910 : 640) * kDesignUnit;
    rpl_Title.Width = kWidth - rpl_Title.Left;
}

Tu_frm_DetailincrqtyTORVEX::Tu_frm_DetailincrqtyTORVEX(Tfrm_Excel& AOwner, TSQLiteTable& table)
    : TDetailChangeForm("Tu_frm_DetailincrqtyTORVEX",
                        {false, true, TPrices::Four, "증가되는 물량에 따른 내역서"}, AOwner, table) {}
