/*
 * Lays out and fills the subcontract cost sheet report for the three forms described by
 * TCostSheetForm. The constructor builds the bands, measures the columns from how many amount
 * columns the form has, and wires the event handlers. Printing starts in RpReportBeforePrint,
 * which rewinds FRows and, for the edition, either uses the boxed block or hides it. Each detail
 * band reads the current row in DetailBand1BeforePrint and steps to the next in
 * DetailBand1AfterPrint, and RpReportNeedData ends the run at Eof. FRows and FOwner are held by
 * reference, so both must outlive the report.
 */
#include "jobs/subcontract/CostSheetReports.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/subcontract/BoxedHeader.h"
#include "reports/bid/u_frm_Preview.h"

#include <vector>

namespace {

// Design unit: 1/300 inch. A4 portrait within 10 mm side margins is 2244 units wide.
constexpr double kWidth = 2244;
constexpr double kHeadHeight = 90;
constexpr double kRowHeight = 70;
// A row's texts stand in a box of 32 units from 20 down, lower than a line of their size: they are
// drawn as small as that box makes them.
constexpr double kTextTop = 20, kTextHeight = 32;

// The editions in which the plain form (kDoc) prints the boxed block on every page; every other
// edition hides that block.
bool BoxedDoc(int edition) {
    return edition == 2 || edition == 3 || edition == 7;
}

// The editions in which the survey form (kVlninv) prints the boxed block; this list contains every
// edition in BoxedDoc's list.
bool BoxedVlninv(int edition) {
    switch (edition) {
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 10:
    case 13:
    case 14:
    case 16:
        return true;
    default:
        return false;
    }
}

// The subcontract-only form prints the boxed block in every edition.
bool BoxedAlways(int) {
    return true;
}

// kDoc has no survey column but has a bid column, so it prints two amounts: bid and subcontract.
const TCostSheetForm kDoc{"Trp_IndWONGAPRINTDoc", "하도급계약 공사비산출서", "공      사       명  :",
                          "하도급계약 건명  :",   false,                    true,
                          BoxedDoc};
const TCostSheetForm kVlninv{"Trp_IndWONGAPRINTDocvlninv", "하도급계획심사업종 공사비산출서",
                             "공           사          명 :", "하도급계획심사업종명 :",
                             true,                          true,
                             BoxedVlninv};
const TCostSheetForm kTorvex{"Trp_IndkongsabiTorvex", "하도급계약 공사비산출서", "공      사       명  :",
                             "하도급계약 건명  :",    false,                    false,
                             BoxedAlways};

// The left edges of the columns: the name, then the amounts in equal widths.
std::vector<double> ColumnLefts(int amounts) {
    // The name column narrows as amount columns are added. Example with 2 amounts: the name takes
    // 1100, w = (2244 - 1100) / 2 = 572, and the edges are {0, 1100, 1672, 2244}. With 3 amounts:
    // {0, 900, 1348, 1796, 2244}.
    const double nameWidth = amounts == 3 ? 900 : amounts == 2 ? 1100 : 1300;
    std::vector<double> lefts{0, nameWidth};
    const double w = (kWidth - nameWidth) / amounts;
    for (int i = 1; i < amounts; ++i)
        lefts.push_back(nameWidth + i * w);
    // The closing edge makes the list amounts + 2 long, so column i always spans lefts[i] to
    // lefts[i + 1], including the last one.
    lefts.push_back(kWidth);
    return lefts;
}

} // namespace

// The name and subcontract labels are created with width 0 here; they get their place below, once
// the column edges are known.
TCostSheetReport::TCostSheetReport(const TCostSheetForm& form, Tfrm_Excel& AOwner, TSQLiteTable& rows,
                                   const std::string& contractName)
    : TRpReport(form.ClassName), RpBandtitlevln(AddBand("RpBandtitlevln", TRpBandType::PageHeader, 270)),
      RpBandGONGSA(AddBand("RpBandGONGSA", TRpBandType::Title, 330)),
      RpBand17(AddBand("RpBand17", TRpBandType::ColumnHeader, kHeadHeight)),
      DetailBand1(AddBand("DetailBand1", TRpBandType::Detail, kRowHeight)),
      RpBand5(AddBand("RpBand5", TRpBandType::PageFooter, 40)),
      RpLabelTitle(RpBandtitlevln.AddLabel("RpLabelTitle", 0, 20, kWidth, 100, form.Title)),
      Rpbidnm(RpBandtitlevln.AddLabel("Rpbidnm", 620, 150, kWidth - 620, 50)),
      RpbidINDname(RpBandtitlevln.AddLabel("RpbidINDname", 620, 210, kWidth - 620, 50)),
      Rpgnametltbdname(RpBandGONGSA.AddLabel("Rpgnametltbdname", 820, 140, kWidth - 860, 60)),
      Rpgnametltsubcost(RpBandGONGSA.AddLabel("Rpgnametltsubcost", 820, 230, kWidth - 860, 60)),
      RpLabelcont(DetailBand1.AddLabel("RpLabelcont", 16, kTextTop, 0, kTextHeight)),
      RpsubTCOST(DetailBand1.AddLabel("RpsubTCOST", 0, kTextTop, 0, kTextHeight)), FForm(form),
      FOwner(AOwner), FRows(rows), FContractName(contractName) {
    Orientation = TRpOrientation::Portrait;
    Margins = {15, 3, 10, 10};
    Units = TRpUnits::PerInchOf(300);
    Font = TRpFont{"굴림", 9};

    RpLabelTitle.Font = TRpFont{"굴림", 18, true, false, true};
    RpLabelTitle.Alignment = TRpAlignment::Center;
    RpBandtitlevln.AddLabel("RpLabel24", 0, 150, 600, 50, form.NameCaption).Font = TRpFont{"굴림", 10};
    RpBandtitlevln.AddLabel("RpLabel25", 0, 210, 600, 50, form.IndCaption).Font = TRpFont{"굴림", 10};
    for (TRpLabel* l : {&Rpbidnm, &RpbidINDname, &Rpgnametltbdname, &Rpgnametltsubcost}) {
        l->Font = TRpFont{"굴림", 10};
        l->FromData = true;
    }
    // The contract name's line follows the bid name's closely: a bid name that needs a second
    // line moves it down.
    Rpbidnm.Stretch = true;

    RpBandGONGSA.AddShape("RpShape1", TRpShapeKind::Rectangle, 0, 10, kWidth, 310);
    TRpLabel& boxTitle = RpBandGONGSA.AddLabel("RpLabel30", 0, 30, kWidth, 90, "하도급계약 공사비 산출서");
    boxTitle.Font = TRpFont{"굴림", 16, true};
    boxTitle.Alignment = TRpAlignment::Center;
    RpBandGONGSA.AddLabel("RpLabel31", 40, 140, 760, 60, "공사명  (입찰건명)").Font = TRpFont{"굴림", 10};
    RpBandGONGSA.AddLabel("RpLabel32", 40, 230, 760, 60, "하도급계약건명 (공사업종)").Font = TRpFont{"굴림", 10};

    // Columns: the name, [survey], [bid], subcontract.
    const int amounts = 1 + (form.SurveyColumn ? 1 : 0) + (form.BidColumn ? 1 : 0);
    const std::vector<double> left = ColumnLefts(amounts);
    RpBand17.Transparent = false;
    RpBand17.Color = clLightGrey;
    RpBand17.Frame.SetAll(true);
    DetailBand1.Frame.DrawLeft = DetailBand1.Frame.DrawRight = DetailBand1.Frame.DrawBottom = true;
    std::vector<std::string> heads{"구  분"};
    if (form.SurveyColumn) heads.emplace_back("조사금액");
    if (form.BidColumn) heads.emplace_back("입찰금액");
    heads.emplace_back("하도급금액");
    std::vector<TRpLabel*> headLabels;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        // The survey head is named RpLabel2 and kept in that member, so RpReportBeforePrint can
        // recaption it for the edition; the other heads are numbered by column.
        const std::string name = form.SurveyColumn && i == 1 ? "RpLabel2" : "RpHead" + std::to_string(i);
        TRpLabel& h = RpBand17.AddLabel(name, left[i] + 4, 20, left[i + 1] - left[i] - 8, 50, heads[i]);
        h.Font = TRpFont{"굴림", 9, true};
        h.Alignment = TRpAlignment::Center;
        headLabels.push_back(&h);
        if (i > 0) {
            // Each rule is 4 wide and starts 2 before the column edge, so it is centred on the
            // boundary. The detail band gets the same rule, so the lines run unbroken from the
            // head through the rows.
            RpBand17.AddShape("RpHeadRule" + std::to_string(i), TRpShapeKind::VertLine, left[i] - 2, 0, 4,
                              kHeadHeight);
            DetailBand1.AddShape("RpRowRule" + std::to_string(i), TRpShapeKind::VertLine, left[i] - 2, 0, 4,
                                 kRowHeight);
        }
    }
    if (form.SurveyColumn) RpLabel2 = headLabels[1];

    // The name starts at 16, so this width leaves 16 units clear before the first rule.
    RpLabelcont.Width = left[1] - 32;
    // Centred on the row's middle: a name too wide for its line takes the row's height around it.
    RpLabelcont.VertAlignment = TRpVertAlignment::Center;
    std::size_t col = 1;
    // Each call puts a right-aligned amount into column col and advances col. The survey label, if
    // there is one, takes column 1 and the bid label takes the next. Example for kDoc: the bid
    // label spans 1108 to 1656, 16 short of the rule at 1672.
    auto amount = [&](const char* name) -> TRpLabel& {
        TRpLabel& l =
            DetailBand1.AddLabel(name, left[col] + 8, kTextTop, left[col + 1] - left[col] - 24, kTextHeight);
        l.Alignment = TRpAlignment::Right;
        ++col;
        return l;
    };
    if (form.SurveyColumn) RpbidSURCOST = &amount("RpbidSURCOST");
    if (form.BidColumn) RpbidTCOST = &amount("RpbidTCOST");
    // By now col points at the last column, which is why RpsubTCOST is placed only after the
    // optional labels. Example for kTorvex: col is still 1, so the amount starts at 1308 and is
    // 2244 - 1300 - 24 = 920 wide.
    RpsubTCOST.Left = left[col] + 8;
    RpsubTCOST.Width = left[col + 1] - left[col] - 24;
    RpsubTCOST.Alignment = TRpAlignment::Right;

    OnNeedData = [this](TRpReport& s, bool& m) { RpReportNeedData(s, m); };
    BeforePrint = [this](TRpReport& s, bool& p) { RpReportBeforePrint(s, p); };
    RpBandtitlevln.BeforePrint = [this](TRpBand& s, bool& p) { RpBandtitlevlnBeforePrint(s, p); };
    DetailBand1.BeforePrint = [this](TRpBand& s, bool& p) { DetailBand1BeforePrint(s, p); };
    DetailBand1.AfterPrint = [this](TRpBand& s, bool printed) { DetailBand1AfterPrint(s, printed); };
    OnPreview = [this](TRpPrinter& s) { RpReportPreview(s); };
}

void TCostSheetReport::RpReportNeedData(TRpReport&, bool& MoreData) {
    // The detail band keeps printing until the rows reach Eof; an empty table gives no detail
    // rows.
    MoreData = !FRows.Eof();
}

void TCostSheetReport::RpReportBeforePrint(TRpReport&, bool&) {
    // Each printed row advances FRows, so a later run of the report would otherwise start past the
    // end; this steps back to the beginning first.
    while (!FRows.Bof())
        FRows.Previous();
    const TGlobal& g = FOwner.Global;
    // Only the survey form has RpLabel2. The heading chosen here is the same one
    // DetailBand1BeforePrint passes with the survey amounts.
    if (RpLabel2) RpLabel2->Caption = g.EditionNo == 1 ? "조사금액" : "설계금액";
    RpbidINDname.Caption = FContractName;
    // Boxed editions move the block into the page header through SwitchToBoxedHeader; the other
    // editions hide the title band. In both cases the plain contract label was filled above.
    if (FForm.BoxedHeading(g.EditionNo)) {
        SwitchToBoxedHeader(RpBandtitlevln, RpBandGONGSA);
        Rpgnametltbdname.Caption = g.Printed(&TGlobal::BidName);
        Rpgnametltsubcost.Caption = FContractName;
    } else {
        HideBoxedHeader(RpBandGONGSA);
    }
}

void TCostSheetReport::RpBandtitlevlnBeforePrint(TRpBand&, bool&) {
    // Refilled each time the page header prints.
    Rpbidnm.Caption = FOwner.Global.Printed(&TGlobal::BidName);
}

void TCostSheetReport::DetailBand1BeforePrint(TRpBand&, bool&) {
    const std::string name = FRows.PrintedByName("BC_ITEMNAME");
    RpLabelcont.Caption = name;
    if (RpbidSURCOST)
        RpbidSURCOST->Caption = FormatAmountFigure(FRows.PrintedByName("BC_SURCOST"), name,
                                                   FOwner.Global.EditionNo == 1 ? "조사금액" : "설계금액");
    if (RpbidTCOST) RpbidTCOST->Caption = FormatAmountFigure(FRows.PrintedByName("BC_TCOST"), name, "입찰금액");
    RpsubTCOST.Caption = FormatAmountFigure(FRows.PrintedByName("BC_SUBTCOST"), name, "하도급금액");
    // This is set on every row because one frame serves all rows: a top rule turned on for [도급비계]
    // would otherwise stay on for every row after it.
    DetailBand1.Frame.DrawTop = name == "[도급비계]";
}

void TCostSheetReport::DetailBand1AfterPrint(TRpBand&, bool) {
    // Advancing only after the band has printed keeps DetailBand1BeforePrint and RpReportNeedData
    // on the row that is about to print.
    FRows.Next();
}

void TCostSheetReport::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}

// Each form class differs only in the TCostSheetForm it passes to the shared constructor.
Trp_IndWONGAPRINTDoc::Trp_IndWONGAPRINTDoc(Tfrm_Excel& AOwner, TSQLiteTable& rows, const std::string& contractName)
    : TCostSheetReport(kDoc, AOwner, rows, contractName) {}

Trp_IndWONGAPRINTDocvlninv::Trp_IndWONGAPRINTDocvlninv(Tfrm_Excel& AOwner, TSQLiteTable& rows,
                                                       const std::string& contractName)
    : TCostSheetReport(kVlninv, AOwner, rows, contractName) {}

Trp_IndkongsabiTorvex::Trp_IndkongsabiTorvex(Tfrm_Excel& AOwner, TSQLiteTable& rows,
                                             const std::string& contractName)
    : TCostSheetReport(kTorvex, AOwner, rows, contractName) {}
