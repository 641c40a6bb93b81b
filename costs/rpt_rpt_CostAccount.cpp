#include "costs/rpt_rpt_CostAccount.h"
#include "app/u_SysLib.h"

#include "platform/NumberText.h"
#include "reports/bid/u_frm_Preview.h"

namespace {

constexpr double StatementLine = 6.5; // one statement line, mm
constexpr double LabelHeight = 5;
// The gutter between an item's name and the column after it, mm.
constexpr double ColumnGap = 1;

// A rate text "0" prints empty.
std::string Rate(const std::string& text) {
    return text == "0" ? std::string() : text;
}

} // namespace

TCostAccountReport::TCostAccountReport(std::string className, bool biren)
    : TRpReport(std::move(className)),
      PageHeaderBand1(AddBand("PageHeaderBand1", TRpBandType::PageHeader, 24)),
      RpLabel1(PageHeaderBand1.AddLabel("RpLabel1", 0, 3, 185, 10, "공 사 원 가 계 산 서")),
      rpl_partname(PageHeaderBand1.AddLabel("rpl_partname", 0, 15, 185, 6)),
      TitleBand1(AddBand("TitleBand1", TRpBandType::Title, 12)),
      rpl_constName(TitleBand1.AddLabel("rpl_constName", 40, 3, 132, 6)),
      DetailBand1(AddBand("DetailBand1", TRpBandType::Detail, 235.8)),
      RpShape1(DetailBand1.AddShape("RpShape1", TRpShapeKind::TopAndBottom, 7.0, 0, 165, 0.8)),
      FBiren(biren) {
    Margins = {15, 10, 10, 15};
    Units = TRpUnits::Millimetres();
    Font = TRpFont{"굴림체", 9};
    RpLabel1.Font = TRpFont{"굴림체", 20, true, false, true};
    RpLabel1.Alignment = TRpAlignment::Center;
    rpl_partname.Font = TRpFont{"굴림체", 10};
    rpl_partname.Alignment = TRpAlignment::Center;
    TitleBand1.AddLabel("RpLabel2", 10, 3, 25, 6, "공사명").Font = TRpFont{"굴림체", 10};
    TitleBand1.AddShape("RpShape2", TRpShapeKind::VertLine, 36, 1, 1, 10);
    rpl_constName.Font = TRpFont{"굴림체", 10};
    // The bid name and the bidder's name in the part label are values: a long one wraps.
    rpl_constName.FromData = rpl_partname.FromData = true;
    RpShape1.Pen.Width = 0.5;

    BeforePrint = [this](TRpReport& s, bool& p) { RpReportBeforePrint(s, p); };
    OnNeedData = [this](TRpReport& s, bool& m) { RpReportNeedData(s, m); };
    DetailBand1.BeforePrint = [this](TRpBand& s, bool& p) { DetailBand1BeforePrint(s, p); };
    OnPreview = [this](TRpPrinter& s) { RpReportPreview(s); };
}

void TCostAccountReport::RpReportNeedData(TRpReport&, bool& MoreData) {
    MoreData = FCount <= 0;
}

void TCostAccountReport::DetailBand1BeforePrint(TRpBand&, bool&) {
    ++FCount;
}

void TCostAccountReport::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}

void TCostAccountReport::RpReportBeforePrint(TRpReport&, bool&) {
    FCount = 0;
    rpl_constName.Caption = BidName;
    LayOut();
}

std::string TCostAccountReport::Cell(const char* column, int row) const {
    return CostGrid->Cell(CostGrid->ColumnByName(column), row);
}

TRpLabel& TCostAccountReport::Text(double left, double top, double width, const std::string& text,
                                   double size, bool bold) {
    TRpLabel& l = DetailBand1.CreateLabel(left, top, width, LabelHeight, text);
    l.Font = TRpFont{"굴림체", size, bold};
    DetailBand1.SendToBack(l);
    return l;
}

void TCostAccountReport::Amount(double top, const std::string& text, bool bold) {
    TRpLabel& l = Text(130, top, 40, text, 8, bold);
    l.Alignment = TRpAlignment::Right;
}

// A line's name stands centred in a box one line high at its line's top: a name too wide for its
// place then takes the room between the rules above and below its line, not only the part of it
// below the line's top.
TRpLabel& TCostAccountReport::Name(double left, double top, double width, const std::string& text,
                                   double size, bool bold) {
    TRpLabel& l = Text(left, top, width, text, size, bold);
    l.Height = LineHeight(l.Font);
    l.VertAlignment = TRpVertAlignment::Center;
    return l;
}

// A rate is a value of the line: where it is wide, it keeps clear of the amount beside it.
void TCostAccountReport::RateText(double left, double width, double top, const std::string& text) {
    Text(left, top, width, text, 7).FromData = true;
}

// An item line: its name, the formula text at 78 and the rate texts at 123 and 133. The name's
// box runs on over the columns to its right that print nothing on this line, up to a gutter
// before the first that does (at the latest the amount's column), so a long name such as edition
// 13's "직접공사경비(건설공사안전관리비, 품질관리비제외)" keeps its size where the line has room.
void TCostAccountReport::ItemTexts(double left, double top, const std::string& name, double size, bool bold,
                                   const std::string& formula, const TRates& rates) {
    const bool at133 = rates.At133 && !rates.At133->empty();
    double right = 130;
    if (at133) right = 133;
    if (rates.At123 && !rates.At123->empty()) right = 123;
    if (!formula.empty()) right = 78;
    Name(left, top, right - ColumnGap - left, name, size, bold);
    Text(78, top, 45, formula, 6);
    // The rate at 123 likewise runs on over the column at 133 where that prints nothing.
    if (rates.At123) RateText(123, at133 ? 10 : 25, top, *rates.At123);
    if (rates.At133) RateText(133, 15, top, *rates.At133);
}

void TCostAccountReport::Dotted(double top, double left, double width) {
    TRpShape& s = DetailBand1.CreateShape(TRpShapeKind::HorzLine, left, top, width, 1);
    s.Pen.Style = TRpPenStyle::Dot;
    DetailBand1.SendToBack(s);
}

// One line per grid row. The counters b, n and c are the lines of the expense, labour and
// material items; the grid's order puts every group title one line above its items.
void TCostAccountReport::LayOut() {
    if (!CostGrid) return;
    const int last = CostGrid->RowCount() - 1;
    const double X0 = RpShape1.Left, W0 = RpShape1.Width;
    const int e = EditionNo;
    const bool ed1416 = IsOneOf(e, {14, 16}), ed141617 = IsOneOf(e, {14, 16, 17});

    bool material = !FBiren;
    for (int i = 1; FBiren && i <= last; ++i)
        if (Cell("qx_Pos", i) == "1") material = true;
    // The direct-cost layout has no material block of its own; when the statement holds one,
    // its title takes line 1 and its items the lines below, as in the standard layout.
    int b = material ? 4 : 3, n = material ? 3 : 2, c = material ? 2 : 1;
    bool expenseTitle = false;

    const char* titles[] = {"재 료 비", "노 무 비", "경 비", "순 공 사 원 가"};
    const char* birenTitles[] = {"직 접 재 료 비", "직 접 공 사 비", "간 접 공 사 비",
                                 "[직접공사비+간접공사비]"};
    const char* const* t = FBiren ? birenTitles : titles;
    const int indented = FBiren ? 10 : 9;

    for (int i = 1; i <= last; ++i) {
        int d = 0;
        if (!TryStrToInt(Cell("qx_Pos", i), d))
            throw EConvertError("'" + Cell("qx_Pos", i) + "' is not a valid integer value");
        const double E = StatementLine * b + 10, F = StatementLine * n + 10, H = StatementLine * c + 10;
        const std::string amount = Cell("qx_TCost", i);
        const bool titleAmount = e != 10;

        if (Cell("qx_DetailCd", i) == "s" && d >= 1 && d <= 3) {
            if (d == 1) {
                Text(15, 16.5, 60, t[0], 8);
                Dotted(20.3, X0 + 7, W0 - 7);
                if (titleAmount) Amount(16.5, amount);
            } else if (d == 2) {
                Text(15, H, 60, t[1], 8);
                Dotted(H + 3.8, X0 + 7, W0 - 7);
                if (titleAmount) Amount(H, amount);
            } else if (!expenseTitle) {
                Text(15, F, 60, t[2], 8);
                Dotted(F + 3.8, X0 + 7, W0 - 7);
                if (titleAmount) Amount(F, amount);
                TRpShape& rule = DetailBand1.CopyShape(RpShape1);
                rule.Top = E - 2;
                expenseTitle = true;
            } else {
                Text(10, 10, 68, t[3], 8);
                if (titleAmount) Amount(10, amount);
            }
            continue;
        }

        ++b;
        const std::string name = Cell("qx_Name", i), formula = Cell("qx_TargetID2", i);
        const std::string ratio2 = Rate(Cell("qx_Ratio2", i)), drate = Rate(Cell("qx_DRate", i)),
                          jrate = Rate(Cell("qx_JRate", i));
        if (d == 1) {
            Name(20, H, 58, name, 7);
            Amount(H, amount);
            Dotted(H + 3.8, X0 + 13, W0 - 13);
            ++n, ++c;
        } else if (d == 2) {
            TRates r;
            if (FBiren) {
                r.At133 = ratio2;
            } else {
                if (ed1416) r.At123 = ratio2;
                r.At133 = ed1416 ? std::string() : ratio2;
            }
            ItemTexts(20, F, name, 7, false, formula, r);
            Amount(F, amount);
            Dotted(F + 3.8, X0 + 13, W0 - 13);
            ++n;
        } else if (d == 3) {
            TRates r;
            if (FBiren) {
                if (ed1416) r.At123 = ratio2;
                if (e == 13) r.At123 = jrate;
                r.At133 = ed141617 ? drate : ratio2;
            } else {
                if (ed1416) r.At123 = ratio2;
                r.At133 = ed1416 ? (Cell("qx_TargetID", i) == "10" ? drate : std::string()) : ratio2;
            }
            ItemTexts(20, E, name, 7, false, formula, r);
            Amount(E, amount);
            Dotted(E + 3.8, X0 + 13, W0 - 13);
        } else if (d == indented) {
            Name(20, E, 58, name, 8);
            Amount(E, amount);
            Dotted(E + 3.8, X0 + 13, W0 - 13);
        } else {
            const bool bold = i == last;
            TRates r;
            if (FBiren) {
                if (ed141617) r.At123 = ratio2;
                if (e == 13) r.At123 = jrate;
                r.At133 = ed141617 ? drate : ratio2;
            } else {
                if (ed1416) r.At123 = ratio2;
                r.At133 = ed1416 ? std::string() : ratio2;
            }
            ItemTexts(10, E, name, 8, bold, formula, r);
            Amount(E, amount, bold);
            // The statement closes with the solid double rule: under the last two lines in the
            // standard layout, under the last line alone in the direct-cost layout.
            if (i == last || (!FBiren && i == last - 1)) {
                TRpShape& rule = DetailBand1.CopyShape(RpShape1);
                rule.Top = E + 5.3;
            } else {
                Dotted(E + 3.8, X0, W0);
            }
        }
    }
}
