#include "jobs/reasons/ReasonChangeReports.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "reports/bid/u_frm_Preview.h"

#include <vector>

namespace {

// Design unit: millimetres of the form's design; the table spans the 190 mm between the margins.
constexpr double kWidth = 190;
constexpr double kLine = 4.5;      // one line of the detail, as designed
constexpr double kLineGap = 0.8;   // kept clear between wrapped lines and the rules around them
constexpr double kHeadHeight = 10; // the column header

// Columns left to right; the review-group column exists in one form only, and without it the
// name and size columns take its width.
std::vector<double> Columns(bool groupColumn) {
    if (groupColumn) return {20, 14, 62, 48, 16, 30};
    return {20, 69, 55, 16, 30};
}

double LeftOf(const std::vector<double>& columns, std::size_t i) {
    double left = 0;
    for (std::size_t k = 0; k < i; ++k)
        left += columns[k];
    return left;
}

TRpLabel& Cell(TRpBand& band, const char* name, double left, double top, double width, double height,
               const TRpFont& font, TRpAlignment alignment = TRpAlignment::Left) {
    TRpLabel& label = band.AddLabel(name, left + 1, top, width - 2, height);
    label.Font = font;
    label.Alignment = alignment;
    label.VertAlignment = TRpVertAlignment::Center;
    return label;
}

const TRpFont kText{"굴림", 6};
const TRpFont kNumber{"Arial Narrow", 6};

} // namespace

TReasonChangeForm::TReasonChangeForm(const char* className, const TLayout& layout, Tfrm_Excel& AOwner,
                                     TSQLiteTable& table)
    : TRpReport(className), RpBand1(AddBand("RpBand1", TRpBandType::PageHeader, 18)),
      RpBand3(AddBand("RpBand3", TRpBandType::ColumnHeader, kHeadHeight)),
      RpBand2(AddBand("RpBand2", TRpBandType::Detail, 2 * kLine)),
      RpSubDetail1(AddBand("RpSubDetail1", TRpBandType::SubDetail, kLine + 0.5 + kLineGap)),
      RpBand5(AddBand("RpBand5", TRpBandType::PageFooter, 8)),
      rpl_ConstName(RpBand1.AddLabel("rpl_ConstName", 0, 12, kWidth - 20, 5)),
      RpLabel15(Cell(RpBand2, "RpLabel15", 0, 0, 20, kLine, kText)),
      RpLabel16(Cell(RpBand2, "RpLabel16", 0, 0, 1, kLine, kText)),
      RpLabel18(Cell(RpBand2, "RpLabel18", 0, 0, 1, kLine, kText)),
      RpLabel19(Cell(RpBand2, "RpLabel19", 0, 0, 1, kLine, kText, TRpAlignment::Center)),
      RpLabel20(Cell(RpBand2, "RpLabel20", 0, 0, 1, kLine, kNumber, TRpAlignment::Right)),
      RpLabel23(Cell(RpBand2, "RpLabel23", 0, kLine, 20, kLine, kText)),
      RpLabel7(Cell(RpBand2, "RpLabel7", 0, kLine, 1, kLine, kText)),
      RpLabel8(Cell(RpBand2, "RpLabel8", 0, kLine, 1, kLine, kText)),
      RpLabel9(Cell(RpBand2, "RpLabel9", 0, kLine, 1, kLine, kText, TRpAlignment::Center)),
      RpLabel10(Cell(RpBand2, "RpLabel10", 0, kLine, 1, kLine, kNumber, TRpAlignment::Right)),
      RpLabel24(nullptr), RpRichText1(RpSubDetail1.AddRichText("RpRichText1", 20, 0.5, kWidth - 22, kLine)),
      RpLabel21(RpBand5.AddLabel("RpLabel21", 0, 2, 120, 5)),
      RpLabel22(RpBand5.AddLabel("RpLabel22", kWidth - 60, 2, 60, 5)), FOwner(AOwner), FTable(table) {
    Orientation = TRpOrientation::Portrait;
    Margins = {10, 10, 10, 10};
    Units = TRpUnits::PerInchOf(25.4 / layout.Scale);
    Font = TRpFont{"굴림", 8};

    // Page header: the title over the table, the construction at the left, the page at the right.
    TRpLabel& title = RpBand1.AddLabel("RpLabel1", 0, 1, kWidth, 9, "물 량 변 경 사 유 서");
    title.Font = TRpFont{"굴림체", 14, true, false, true};
    title.Alignment = TRpAlignment::Center;
    rpl_ConstName.Font.Bold = true;
    // The bid's and the company's names are values: a long one wraps or shrinks in its field,
    // the bid's reaching towards the page number and kept clear of it.
    rpl_ConstName.FromData = RpLabel21.FromData = true;
    RpBand1.AddPageNumber("rps_PageNumber", kWidth - 40, 12, 40, 5, "Page : ").Alignment = TRpAlignment::Right;

    // Column header and the detail's columns.
    const std::vector<double> columns = Columns(layout.GroupColumn);
    const std::size_t first = layout.GroupColumn ? 2 : 1; // the name column
    std::vector<const char*> heads = {"구  분"};
    if (layout.GroupColumn) heads.push_back("심사\r공종");
    for (const char* h : {"공            종            명", "규                     격", "단위", "수   량"})
        heads.push_back(h);
    RpBand3.Frame.SetAll(true);
    RpBand2.Frame.DrawLeft = RpBand2.Frame.DrawRight = RpBand2.Frame.DrawBottom = true;
    RpSubDetail1.Frame.DrawLeft = RpSubDetail1.Frame.DrawRight = RpSubDetail1.Frame.DrawBottom = true;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const double left = LeftOf(columns, i);
        TRpLabel& head =
            RpBand3.AddLabel("RpHead" + std::to_string(i + 1), left + 1, 0.5, columns[i] - 2, kHeadHeight - 1, heads[i]);
        head.Alignment = TRpAlignment::Center;
        head.VertAlignment = TRpVertAlignment::Center;
        if (i == 0) continue;
        RpBand3.AddShape("RpHeadRule" + std::to_string(i), TRpShapeKind::VertLine, left, 0, 0.2, kHeadHeight);
        RpBand2.AddShape("RpRule" + std::to_string(i), TRpShapeKind::VertLine, left, 0, 0.2, 2 * kLine)
            .StretchWithBand = true;
    }
    // The dotted division between the design line and the changed line, across every column but
    // the review group's.
    auto across = [&](double left, double width, const char* name) {
        RpBand2.AddShape(name, TRpShapeKind::HorzLine, left, kLine, width, 0.2).Pen.Style = TRpPenStyle::Dot;
    };
    across(0, columns[0], "RpLineSection");
    across(LeftOf(columns, first), kWidth - LeftOf(columns, first), "RpLineItem");
    for (std::size_t k = 0; k < 4; ++k) {
        const double left = LeftOf(columns, first + k) + 1, width = columns[first + k] - 2;
        TRpLabel* upper[] = {&RpLabel16, &RpLabel18, &RpLabel19, &RpLabel20};
        TRpLabel* lower[] = {&RpLabel7, &RpLabel8, &RpLabel9, &RpLabel10};
        for (TRpLabel* label : {upper[k], lower[k]}) {
            label->Left = left;
            label->Width = width;
        }
        // A long name or size keeps the table's size: it wraps in its column and makes its line
        // of the row taller, the line's cells growing with it. Its box keeps clear of the line's
        // rules.
        if (k >= 2) continue;
        for (TRpLabel* label : {upper[k], lower[k]}) {
            label->Top += kLineGap;
            label->Height -= 2 * kLineGap;
            label->WordWrap = label->Stretch = true;
        }
    }
    RpBand2.CellsGrow = true;
    if (layout.GroupColumn) {
        RpLabel24 = &Cell(RpBand2, "RpLabel24", columns[0], 0, columns[1], 2 * kLine, TRpFont{"Arial", 6},
                          TRpAlignment::Center);
    }

    // The reason under each row.
    TRpLabel& reason = RpSubDetail1.AddLabel("RpLabel25", 1, 0.5, 19, kLine, "수정사유 : ");
    reason.Font = kText;
    RpRichText1.Font = kText;
    RpRichText1.WordWrap = true;
    RpRichText1.Stretch = true;

    RpLabel21.Font = TRpFont{"굴림", 8};
    RpLabel22.Font = TRpFont{"굴림", 8};
    RpLabel22.Alignment = TRpAlignment::Right;

    OnNeedData = [this](TRpReport& s, bool& m) { RpReportNeedData(s, m); };
    BeforePrint = [this](TRpReport& s, bool& p) { RpReportBeforePrint(s, p); };
    RpBand1.BeforePrint = [this](TRpBand& s, bool& p) { RpBand1BeforePrint(s, p); };
    RpBand2.BeforePrint = [this](TRpBand& s, bool& p) { RpBand2BeforePrint(s, p); };
    RpBand2.AfterPrint = [this](TRpBand& s, bool printed) { RpBand2AfterPrint(s, printed); };
    RpBand5.BeforePrint = [this](TRpBand& s, bool& p) { RpBand5BeforePrint(s, p); };
    OnPreview = [this](TRpPrinter& s) { RpReportPreview(s); };
}

void TReasonChangeForm::RpReportBeforePrint(TRpReport&, bool&) {
    while (!FTable.Bof())
        FTable.Previous();
}

void TReasonChangeForm::RpReportNeedData(TRpReport&, bool& MoreData) {
    MoreData = !FTable.Eof();
}

void TReasonChangeForm::RpBand1BeforePrint(TRpBand&, bool&) {
    rpl_ConstName.Caption = FOwner.Global.Printed(&TGlobal::BidName);
}

void TReasonChangeForm::RpBand5BeforePrint(TRpBand&, bool&) {
    RpLabel21.Caption = FOwner.Global.Printed(&TGlobal::CoName);
}

void TReasonChangeForm::RpBand2BeforePrint(TRpBand&, bool&) {
    const auto field = [this](const char* name) { return FTable.PrintedByName(name); };
    RpLabel15.Caption = field("SECTION1");
    RpLabel16.Caption = field("BD_ORINAME");
    RpLabel18.Caption = field("BD_ORISIZE");
    RpLabel19.Caption = field("BD_ORIUNIT");
    RpLabel20.Caption = FormatAmountFigure(field("BD_ORIQTY"), RpLabel16.Caption, "원설계 수량");
    const std::string section2 = field("SECTION2");
    RpLabel23.Caption = section2;
    RpLabel7.Caption = field("BD_NAME");
    RpLabel8.Caption = field("BD_SIZE");
    RpLabel9.Caption = field("BD_UNIT");
    // A plain "변경" changed the description only: its quantity stays unprinted.
    RpLabel10.Caption =
        section2 == "변경" ? std::string() : FormatAmountFigure(field("BD_QTY"), RpLabel7.Caption, "수량");
    if (RpLabel24) RpLabel24->Caption = field("BD_ESTIMATEGJ");
    RpLabel22.Caption = field("PRTDATE");
    const std::string reason = field("BD_REASON");
    RpRichText1.Lines.Clear();
    RpRichText1.Lines.Add(reason != "null" && !reason.empty() ? fn_TextString(reason) : std::string());
}

void TReasonChangeForm::RpBand2AfterPrint(TRpBand&, bool) {
    FTable.Next();
}

void TReasonChangeForm::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}

std::string TReasonChangeForm::fn_TextString(const std::string& text) {
    return Tfrm_Excel::CrToCrLf(text);
}

Trp_ReasonChange::Trp_ReasonChange(Tfrm_Excel& AOwner, TSQLiteTable& table)
    : TReasonChangeForm("Trp_ReasonChange", {true, 1.0}, AOwner, table) {}

Trp_ReasonChangeVLN6::Trp_ReasonChangeVLN6(Tfrm_Excel& AOwner, TSQLiteTable& table)
    : TReasonChangeForm("Trp_ReasonChangeVLN6", {false, 1.0}, AOwner, table) {}

// The same layout drawn at nine tenths: the table ends short of the right margin.
Trp_ReasonChangetbCom::Trp_ReasonChangetbCom(Tfrm_Excel& AOwner, TSQLiteTable& table)
    : TReasonChangeForm("Trp_ReasonChangetbCom", {false, 0.9}, AOwner, table) {}
