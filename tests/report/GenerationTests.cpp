// Generation of band reports into pages, laid out with the fixed-advance measurer: band order,
// page headers and footers, page breaks, sub-details, stretching texts split across pages,
// run-time changes and run-time controls.
#include "platform/report/RpBandLayout.h"
#include "platform/report/RpComposite.h"
#include "platform/report/RpLayoutCheck.h"
#include "platform/report/RpTextLayout.h"
#include "tests/picture/PictureFixtures.h"
#include "tests/report/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using TLines = std::vector<std::string>;

// The layout check looks for crossings, overruns, sizes and breaks only where it is wanted
// (MORVANE_LAYOUT_CHECK=1): while a test that looks for them holds one of these.
struct TCheckWanted {
    TCheckWanted() { setenv("MORVANE_LAYOUT_CHECK", "1", 1); }
    ~TCheckWanted() { unsetenv("MORVANE_LAYOUT_CHECK"); }
};

// Page header with the page number, title, column header, 100-point details, summary, and a
// page footer whose label the detail handler sets.
struct TListReport {
    TTestReport Report;
    TRowCounter Rows;
    TRpLabel* Cell;
    TRpLabel* Last;

    explicit TListReport(int rows) {
        Rows.Count = rows;
        Rows.Attach(Report);
        Report.AddBand("ph", TRpBandType::PageHeader, 40).AddPageNumber("pn", 0, 0, 100, 20, "Page : ");
        Report.AddBand("title", TRpBandType::Title, 50).AddLabel("t", 0, 0, 200, 20, "TITLE");
        Report.AddBand("ch", TRpBandType::ColumnHeader, 20).AddLabel("c", 0, 0, 200, 20, "COLUMNS");
        TRpBand& detail = Report.AddBand("det", TRpBandType::Detail, 100);
        Cell = &detail.AddLabel("cell", 0, 0, 200, 20);
        Report.AddBand("sum", TRpBandType::Summary, 60).AddLabel("s", 0, 0, 200, 20, "TOTAL");
        Last = &Report.AddBand("pf", TRpBandType::PageFooter, 30).AddLabel("last", 0, 0, 200, 20);
        detail.BeforePrint = [this](TRpBand&, bool&) {
            Cell->Caption = "row " + std::to_string(Rows.Row + 1);
        };
        detail.AfterPrint = [this](TRpBand&, bool) {
            Last->Caption = "last row " + std::to_string(++Rows.Row);
        };
    }
};

TEST(Generation, BandOrderPagesAndFooters) {
    TListReport list(10);
    list.Report.Generate();
    const TRpDocument& doc = list.Report.Printer().Document();
    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(Texts(doc.Page(1)), (TLines{"Page : 1", "TITLE", "COLUMNS", "row 1", "row 2", "row 3", "row 4",
                                          "row 5", "row 6", "row 7", "last row 7"}));
    EXPECT_EQ(Texts(doc.Page(2)),
              (TLines{"Page : 2", "COLUMNS", "row 8", "row 9", "row 10", "TOTAL", "last row 10"}));
    // Header 0-40, title 40-90, column header 90-110, rows from 110; baselines 8 below tops.
    EXPECT_DOUBLE_EQ(FindText(doc.Page(1), "TITLE")->Y, 48);
    EXPECT_DOUBLE_EQ(FindText(doc.Page(1), "row 1")->Y, 118);
    EXPECT_DOUBLE_EQ(FindText(doc.Page(1), "row 7")->Y, 718);
    EXPECT_DOUBLE_EQ(FindText(doc.Page(2), "row 8")->Y, 68);
    EXPECT_DOUBLE_EQ(FindText(doc.Page(2), "TOTAL")->Y, 368);
    EXPECT_NEAR(FindText(doc.Page(2), "last row 10")->Y, kA4HeightPt - 30 + 8, 1e-9);
    EXPECT_EQ(list.Report.Printer().Status(), TRpPrinterStatus::Finished);
    EXPECT_FALSE(list.Report.Generating());
}

TEST(Generation, HeaderOnFirstAndFooterOnLastPageCanBeLeftOut) {
    TListReport list(10);
    list.Report.PrintPageHeaderOnFirstPage = false;
    list.Report.PrintPageFooterOnLastPage = false;
    list.Report.Generate();
    const TRpDocument& doc = list.Report.Printer().Document();
    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(FindText(doc.Page(1), "Page : 1"), nullptr);
    EXPECT_DOUBLE_EQ(FindText(doc.Page(1), "TITLE")->Y, 8);
    EXPECT_NE(FindText(doc.Page(2), "Page : 2"), nullptr);
    EXPECT_EQ(FindText(doc.Page(2), "last row 10"), nullptr);
}

TEST(Generation, EmptyData) {
    // Fixed bands print on one page without any record.
    TListReport list(0);
    list.Report.Generate();
    ASSERT_EQ(list.Report.Printer().PageCount(), 1);
    EXPECT_EQ(Texts(list.Report.Printer().Document().Page(1)),
              (TLines{"Page : 1", "TITLE", "COLUMNS", "TOTAL"}));

    // A report of detail bands alone (a cover per part) has no page without a record.
    TTestReport covers;
    TRowCounter rows;
    rows.Attach(covers);
    covers.AddBand("d", TRpBandType::Detail, 500).AddLabel("x", 0, 0, 100, 20, "COVER");
    covers.AddBand("pf", TRpBandType::PageFooter, 20).AddPageNumber("p", 0, 0, 100, 20);
    covers.Generate();
    EXPECT_EQ(covers.Printer().PageCount(), 0);
    EXPECT_EQ(covers.Printer().Status(), TRpPrinterStatus::Finished);
}

TEST(Generation, HandlersReadThePageNumberSuppressAndResizeBands) {
    TTestReport report;
    TRowCounter rows{20};
    rows.Attach(report);
    TRpBand& header = report.AddBand("ch", TRpBandType::ColumnHeader, 102);
    header.AddLabel("totals", 0, 80, 100, 20, "TOTALS");
    // Rules designed for the full head: on later pages they end where the shorter band ends.
    header.AddShape("colrule", TRpShapeKind::VertLine, 200, 0, 2, 102);
    header.AddShape("box", TRpShapeKind::Rectangle, 300, 10, 50, 92);
    header.AddShape("underheads", TRpShapeKind::HorzLine, 0, 60, 400, 2);
    header.AddShape("undertotals", TRpShapeKind::HorzLine, 0, 100, 400, 2);
    // The totals line under the column heads shows on the first page only.
    header.BeforePrint = [&](TRpBand& band, bool&) { band.Height = report.PageNumber() == 1 ? 102 : 73; };
    TRpBand& detail = report.AddBand("d", TRpBandType::Detail, 100);
    TRpLabel& cell = detail.AddLabel("c", 0, 0, 100, 20);
    std::vector<std::pair<int, bool>> after;
    detail.BeforePrint = [&](TRpBand&, bool& print) {
        cell.Caption = "row " + std::to_string(rows.Row + 1);
        print = rows.Row % 2 == 0; // odd rows print, even rows are left out
    };
    detail.AfterPrint = [&](TRpBand&, bool printed) { after.emplace_back(++rows.Row, printed); };
    report.Generate();
    const TRpDocument& doc = report.Printer().Document();
    ASSERT_EQ(doc.PageCount(), 2);
    // 102 + 7 x 100 fit on the first page; the second starts at 73 (the totals label is cut off).
    EXPECT_EQ(CountText(doc.Page(1), "TOTALS"), 1);
    EXPECT_EQ(CountText(doc.Page(2), "TOTALS"), 0);
    EXPECT_DOUBLE_EQ(FindText(doc.Page(1), "row 1")->Y, 110);
    EXPECT_DOUBLE_EQ(FindText(doc.Page(2), "row 15")->Y, 81);
    EXPECT_EQ(FindText(doc.Page(1), "row 2"), nullptr);
    for (int p = 1; p <= 2; ++p) {
        const double bottom = p == 1 ? 102 : 73;
        const auto lines = OpsOf<TRpLineOp>(doc.Page(p));
        ASSERT_EQ(lines.size(), p == 1 ? 3u : 2u) << p; // the totals' rule only on page 1
        EXPECT_DOUBLE_EQ(lines[0]->Y2, bottom) << p;
        EXPECT_DOUBLE_EQ(lines[1]->Y1, 61) << p;
        const auto boxes = OpsOf<TRpRectOp>(doc.Page(p));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_DOUBLE_EQ(boxes[0]->Rect.Bottom(), bottom) << p;
    }
    ASSERT_EQ(after.size(), 20u);
    EXPECT_EQ(after[0], std::make_pair(1, true));
    EXPECT_EQ(after[1], std::make_pair(2, false));
}

TEST(Generation, HeightZeroAndWidthZeroHide) {
    TTestReport report;
    TRpBand& hidden = report.AddBand("hidden", TRpBandType::Title, 0);
    hidden.AddLabel("h", 0, 0, 100, 20, "HIDDEN");
    int hiddenEvents = 0;
    hidden.AfterPrint = [&](TRpBand&, bool printed) { hiddenEvents += printed; };
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 50);
    band.AddLabel("zero", 0, 0, 0, 20, "ZERO WIDTH");
    band.AddLabel("invisible", 0, 0, 100, 20, "INVISIBLE").Visible = false;
    band.AddLabel("shown", 0, 20, 100, 20, "SHOWN");
    band.AddImage("img", 0, 0, 0, 0).LoadJpeg(MakeJpeg(4, 4, 1, 2, 3));
    band.AddShape("line", TRpShapeKind::HorzLine, 0, 0, 0, 5);
    band.AddShape("rule", TRpShapeKind::HorzLine, 0, 45, 100, 0); // a rule needs only its length
    report.Generate();
    ASSERT_EQ(report.Printer().PageCount(), 1);
    const TRpPage& page = report.Printer().Document().Page(1);
    EXPECT_EQ(Texts(page), TLines{"SHOWN"});
    EXPECT_DOUBLE_EQ(FindText(page, "SHOWN")->Y, 28); // the hidden title took no room
    ASSERT_EQ(page.Ops.size(), 2u);
    EXPECT_DOUBLE_EQ(std::get<TRpLineOp>(page.Ops[1]).Y1, 45);
    EXPECT_EQ(hiddenEvents, 1);
}

TEST(Generation, BandKindsSwitchedBeforeGeneration) {
    TTestReport report;
    TRowCounter rows{12};
    rows.Attach(report);
    TRpBand& box = report.AddBand("gongsa", TRpBandType::Title, 60);
    box.AddLabel("b", 0, 0, 100, 20, "BOXED BLOCK");
    TRpBand& plain = report.AddBand("titlevln", TRpBandType::PageHeader, 40);
    plain.AddLabel("p", 0, 0, 100, 20, "PLAIN TITLE");
    report.AddBand("d", TRpBandType::Detail, 100);
    report.BeforePrint = [&](TRpReport&, bool&) {
        rows.Row = 0;
        box.BandType = TRpBandType::PageHeader;
        plain.BandType = TRpBandType::Title;
        plain.Height = 0;
    };
    report.AddBand("d2", TRpBandType::Detail, 0).AfterPrint = [&](TRpBand&, bool) { ++rows.Row; };
    report.Generate();
    const TRpDocument& doc = report.Printer().Document();
    ASSERT_EQ(doc.PageCount(), 2);
    for (int page = 1; page <= 2; ++page) {
        EXPECT_EQ(CountText(doc.Page(page), "BOXED BLOCK"), 1);
        EXPECT_EQ(CountText(doc.Page(page), "PLAIN TITLE"), 0);
    }
}

TEST(Generation, ForcedAndRequestedNewPages) {
    TTestReport report;
    TRowCounter rows{3};
    rows.Attach(report);
    TRpBand& paper = report.AddBand("paper", TRpBandType::Detail, 50);
    TRpLabel& name = paper.AddLabel("n", 0, 0, 100, 20);
    // Every paper after the first starts on a new page, asked for by its handler.
    paper.BeforePrint = [&](TRpBand&, bool&) {
        if (rows.Row > 0) report.NewPage();
        name.Caption = "paper " + std::to_string(rows.Row + 1);
    };
    paper.AfterPrint = [&](TRpBand&, bool) { ++rows.Row; };
    TRpBand& image = report.AddBand("image", TRpBandType::SubDetail, 50);
    image.ForceNewPage = true;
    image.AddLabel("i", 0, 0, 100, 20, "IMAGE PAGE");
    report.Generate();
    const TRpDocument& doc = report.Printer().Document();
    ASSERT_EQ(doc.PageCount(), 6);
    for (int paperNo = 1; paperNo <= 3; ++paperNo) {
        EXPECT_EQ(Texts(doc.Page(2 * paperNo - 1)), TLines{"paper " + std::to_string(paperNo)});
        EXPECT_EQ(Texts(doc.Page(2 * paperNo)), TLines{"IMAGE PAGE"});
    }
}

TEST(Generation, SubDetailsInOrderWithNeedDataAndFooter) {
    TTestReport report;
    TRowCounter rows{2};
    rows.Attach(report);
    TRpBand& detail = report.AddBand("d", TRpBandType::Detail, 12);
    TRpLabel& d = detail.AddLabel("l", 0, 0, 100, 12);
    int section = 0;
    detail.BeforePrint = [&](TRpBand&, bool&) { d.Caption = "D" + std::to_string(rows.Row + 1); };
    detail.AfterPrint = [&](TRpBand&, bool) { ++rows.Row, section = 0; };
    TRpBand& sections = report.AddBand("s", TRpBandType::SubDetail, 12);
    TRpLabel& s = sections.AddLabel("l", 0, 0, 100, 12);
    sections.OnNeedData = [&](TRpBand&, bool& more) { more = section < rows.Row; }; // record n has n sections
    sections.BeforePrint = [&](TRpBand&, bool&) {
        s.Caption = "S" + std::to_string(rows.Row) + "-" + std::to_string(section + 1);
    };
    sections.AfterPrint = [&](TRpBand&, bool) { ++section; };
    TRpBand& footer = report.AddBand("f", TRpBandType::GroupFooter, 12);
    TRpLabel& f = footer.AddLabel("l", 0, 0, 100, 12);
    footer.BeforePrint = [&](TRpBand&, bool&) { f.Caption = "F" + std::to_string(rows.Row); };
    sections.Footer = &footer;
    TRpBand& once = report.AddBand("o", TRpBandType::SubDetail, 12);
    TRpLabel& o = once.AddLabel("l", 0, 0, 100, 12);
    once.BeforePrint = [&](TRpBand&, bool&) { o.Caption = "X" + std::to_string(rows.Row); };
    report.AddBand("sum", TRpBandType::Summary, 12).AddLabel("l", 0, 0, 100, 12, "SUM");
    report.Generate();
    ASSERT_EQ(report.Printer().PageCount(), 1);
    EXPECT_EQ(Texts(report.Printer().Document().Page(1)),
              (TLines{"D1", "S1-1", "F1", "X1", "D2", "S2-1", "S2-2", "F2", "X2", "SUM"}));
}

// A stretching memo of 200 ten-point lines in a band of 20 (memo at 5, 10 high, 5 below it):
// 83 lines fit on a page of 841.89 points; the rest continue on the next pages.
TEST(Generation, StretchingMemoSplitsAtLineBoundaries) {
    TTestReport report;
    report.AddBand("title", TRpBandType::Title, 100).AddLabel("t", 0, 0, 100, 20, "BEFORE");
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 20);
    TRpMemo& memo = band.AddMemo("m", 0, 5, 300, 10);
    memo.Stretch = true;
    for (int i = 1; i <= 200; ++i)
        memo.Lines.Add("line " + std::to_string(i));
    band.AddShape("rule", TRpShapeKind::VertLine, 400, 0, 2, 20).StretchWithBand = true;
    band.Frame.DrawLeft = band.Frame.DrawRight = true;
    report.AddBand("after", TRpBandType::Summary, 20).AddLabel("a", 0, 0, 100, 20, "AFTER");
    report.Generate();
    const TRpDocument& doc = report.Printer().Document();
    ASSERT_EQ(doc.PageCount(), 3);
    std::vector<std::string> lines;
    std::vector<int> perPage;
    for (int p = 1; p <= 3; ++p) {
        int count = 0;
        for (const TRpTextOp* t : TextOps(doc.Page(p)))
            if (t->Text.rfind("line ", 0) == 0) {
                lines.push_back(t->Text);
                ++count;
                EXPECT_LE(t->Y + 2, kA4HeightPt) << t->Text; // nothing below the page
            }
        perPage.push_back(count);
    }
    ASSERT_EQ(lines.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(lines[i], "line " + std::to_string(i + 1));
    // Page 1: the band starts at 100, memo lines from 105, 11.5 apart: 1 + floor((736.89 - 10) /
    // 11.5) = 64 lines.
    EXPECT_EQ(perPage, (std::vector<int>{64, 72, 64}));
    EXPECT_DOUBLE_EQ(FindText(doc.Page(2), "line 65")->Y, 13);
    // The band ends 5 below the last line (5 + 10 + 63 x 11.5 + 5); the summary follows.
    EXPECT_DOUBLE_EQ(FindText(doc.Page(3), "AFTER")->Y, 752.5);
    // The rule and the frame stretch over each fragment of the band.
    const auto rules = OpsOf<TRpLineOp>(doc.Page(3));
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_DOUBLE_EQ(rules[0]->Y2 - rules[0]->Y1, 744.5);
    EXPECT_DOUBLE_EQ(rules[0]->X1, 401);
}

TEST(Generation, FramesPerRowAndBandFill) {
    TTestReport report;
    TRowCounter rows{3};
    rows.Attach(report);
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 20);
    band.Transparent = false;
    band.Color = clLightGrey;
    band.Frame.DrawBottom = true;
    band.BeforePrint = [&](TRpBand& b, bool&) { b.Frame.DrawTop = rows.Row == 1; };
    band.AfterPrint = [&](TRpBand&, bool) { ++rows.Row; };
    report.Generate();
    const TRpPage& page = report.Printer().Document().Page(1);
    const auto fills = OpsOf<TRpRectOp>(page);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[1]->Rect, (TRpRect{0, 20, kA4WidthPt, 20}));
    EXPECT_EQ(fills[1]->Fill, clLightGrey);
    const auto lines = OpsOf<TRpLineOp>(page);
    ASSERT_EQ(lines.size(), 4u); // three bottoms and one top
    std::vector<double> ys;
    for (const auto* l : lines)
        ys.push_back(l->Y1);
    EXPECT_EQ(ys, (std::vector<double>{20, 20, 40, 60}));
}

TEST(Generation, RuntimeControlsAreRemovedBeforeTheNextGeneration) {
    TTestReport report;
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 200);
    TRpShape& rule = band.AddShape("RpShape1", TRpShapeKind::TopAndBottom, 7, 0, 165, 5);
    band.AddLabel("design", 0, 100, 100, 20, "DESIGN");
    report.BeforePrint = [&](TRpReport&, bool&) {
        for (int i = 0; i < 3; ++i) {
            TRpLabel& label = band.CreateLabel(10, 10.0 * i, 100, 10, "made " + std::to_string(i));
            band.SendToBack(label);
        }
        TRpShape& copy = band.CopyShape(rule);
        copy.Top = 50;
        band.CreateShape(TRpShapeKind::HorzLine, 0, 60, 100, 2).Pen.Style = TRpPenStyle::Dot;
    };
    report.Generate();
    const std::size_t firstOps = report.Printer().Document().Page(1).Ops.size();
    const auto firstTexts = Texts(report.Printer().Document().Page(1));
    EXPECT_EQ(firstTexts, (TLines{"made 2", "made 1", "made 0", "DESIGN"})); // sent behind
    EXPECT_EQ(band.Controls().size(), 7u);
    report.Generate();
    EXPECT_EQ(report.Printer().Document().Page(1).Ops.size(), firstOps);
    EXPECT_EQ(Texts(report.Printer().Document().Page(1)), firstTexts);
    EXPECT_EQ(band.Controls().size(), 7u);
    const auto lines = OpsOf<TRpLineOp>(report.Printer().Document().Page(1));
    ASSERT_EQ(lines.size(), 5u); // design rule (2), its copy at 50 (2), dotted line
    EXPECT_DOUBLE_EQ(lines[2]->Y1, 50);
    EXPECT_EQ(lines[4]->Pen.Style, TRpPenStyle::Dot);
}

TEST(Generation, HandlerExceptionEndsTheGenerationAndReachesTheCaller) {
    TListReport list(10);
    bool fail = true;
    list.Report.FindBand("det")->BeforePrint = [&](TRpBand&, bool&) {
        if (fail && list.Rows.Row == 8) throw std::runtime_error("Field not found in dataset: X");
        list.Cell->Caption = "row " + std::to_string(list.Rows.Row + 1);
    };
    EXPECT_THROW(list.Report.Generate(), std::runtime_error);
    EXPECT_EQ(list.Report.Printer().Status(), TRpPrinterStatus::Failed);
    EXPECT_FALSE(list.Report.Generating());
    fail = false;
    list.Report.Generate(); // a second generation starts from the first row again
    EXPECT_EQ(list.Report.Printer().PageCount(), 2);
    EXPECT_NE(FindText(list.Report.Printer().Document().Page(1), "row 1"), nullptr);
}

TEST(Generation, LabelTextLinesAlignmentAndClipping) {
    TTestReport report;
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 100);
    TRpLabel& right = band.AddLabel("r", 100, 0, 100, 10, "ab");
    right.Alignment = TRpAlignment::Right;
    TRpLabel& centre = band.AddLabel("c", 100, 10, 100, 40, "ab");
    centre.Alignment = TRpAlignment::Center;
    centre.VertAlignment = TRpVertAlignment::Center;
    band.AddLabel("lines", 300, 0, 100, 35.6, "one\r\ntwo\rthree\nfour");
    band.AddLabel("wide", 0, 60, 20, 10, "0123456789");
    TRpLabel& filled = band.AddLabel("filled", 0, 80, 50, 10, "가");
    filled.Transparent = false;
    filled.Color = clSilver;
    report.Generate();
    const TRpPage& page = report.Printer().Document().Page(1);
    EXPECT_DOUBLE_EQ(FindText(page, "ab")->X, 190);
    const auto abs = TextOps(page);
    EXPECT_DOUBLE_EQ(abs[1]->X, 145);
    EXPECT_DOUBLE_EQ(abs[1]->Y, 10 + 15 + 8);
    // Four lines of 10 points (44.5 high, 11.5 apart) in a box 35.6 high are drawn at 80 % of
    // their size, 9.2 apart.
    EXPECT_NEAR(FindText(page, "two")->Y, 9.2 + 6.4, 1e-9);
    EXPECT_NEAR(FindText(page, "three")->Y, 18.4 + 6.4, 1e-9);
    EXPECT_NEAR(FindText(page, "four")->Y, 27.6 + 6.4, 1e-9);
    EXPECT_NEAR(report.Printer().Document().Font(FindText(page, "four")->Font).Size, 8, 1e-9);
    // A number 50 wide in a box 20 wide is drawn at 4 points, whole and unclipped.
    const TRpTextOp* wide = FindText(page, "0123456789");
    EXPECT_FALSE(wide->Clip);
    EXPECT_NEAR(report.Printer().Document().Font(wide->Font).Size, 4, 1e-9);
    EXPECT_NEAR(wide->Width, 20, 1e-9);
    EXPECT_FALSE(FindText(page, "two")->Clip);
    // ... and recorded, being below the legible size.
    EXPECT_EQ(report.Printer().Document().LayoutFindingTexts(),
              (std::vector<std::string>{"page 1, wide: \"0123456789\" drawn at 4.0 pt"}));
    const auto fills = OpsOf<TRpRectOp>(page);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->Rect, (TRpRect{0, 80, 50, 10}));
    const TRpDocFont& font = report.Printer().Document().Font(FindText(page, "가")->Font);
    EXPECT_EQ(font.Face.Family, "NanumGothic");
    EXPECT_EQ(font.Size, 10);
}

TEST(Generation, LayoutCheckRecordsCutTextsCrossingAndOverrunningRules) {
    // Crossings and overruns are looked for only when the check is wanted; cut texts always.
    const TCheckWanted wanted;
    TTestReport report;
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 100);
    // Fits: nothing recorded for it, nor for rules along its box.
    band.AddLabel("fits", 0, 0, 40, 10, "abc");
    band.AddShape("edge", TRpShapeKind::TopAndBottom, 0, 0, 40, 10);
    // A name 60 wide in a box 20 wide: 70 % of its size leaves it 42 wide, cut after 5 glyphs.
    band.AddLabel("name", 0, 20, 20, 10, "abcdefghijkl");
    // Two lines of a box 10 high between rules, no stretch: 70 % is not enough, the second line is
    // cut in its height.
    TRpLabel& tall = band.AddLabel("tall", 50, 20, 40, 10, "one\ntwo");
    tall.WordWrap = true;
    band.AddShape("under", TRpShapeKind::HorzLine, 50, 30, 40, 2);
    // A dotted rule through a text.
    band.AddLabel("crossed", 0, 40, 40, 10, "ab");
    TRpShape& dots = band.AddShape("dots", TRpShapeKind::HorzLine, 0, 44, 40, 2);
    dots.Pen.Style = TRpPenStyle::Dot;
    // A table 100 wide with a row rule 6 too long on the right.
    band.AddShape("left", TRpShapeKind::VertLine, -1, 60, 2, 20);
    band.AddShape("right", TRpShapeKind::VertLine, 99, 60, 2, 20);
    band.AddShape("row", TRpShapeKind::HorzLine, 0, 69, 106, 2);
    // Two texts over each other.
    band.AddLabel("under", 0, 85, 40, 10, "abc");
    band.AddLabel("over", 10, 85, 40, 10, "xyz");
    report.Generate();
    const TRpDocument& doc = report.Printer().Document();
    const TRpPage& page = doc.Page(1);
    const TRpTextOp* name = FindText(page, "abcde");
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(doc.Font(name->Font).Size, 7, 1e-9);
    EXPECT_EQ(
        doc.LayoutFindingTexts(),
        (std::vector<std::string>{"page 1, name: \"abcdefghijkl\" cut after \"abcde\": \"fghijkl\" lost (42.0 wide "
                                  "in a box 20.0 wide)",
                                  "page 1, tall: \"two\" (line 2 of 2) cut in its height: 2.0 of 7.0 shown",
                                  "page 1, crossed: \"ab\" crossed by the dotted line dots",
                                  "page 1, row: runs 6.0 past the frame on the right",
                                  "page 1, over: \"xyz\" drawn over \"abc\" (under)"}));
}

// Long texts use the lines their box has before they shrink, keep an item name's indent, shrink
// no further than 70 % or 5 pt, and say what they lose; every cut row is its own finding.
TEST(Generation, LongTextsWrapIntoTheirBoxThenShrinkToALegibleFloor) {
    struct TCase {
        const char* Name;
        double Width, Height, Size;
        std::string Text;
        TLines Lines;    // as drawn
        double DrawnSize; // of every line
        TLines Findings;
        bool RuleAcross = false; // a rule through the middle of the box: one line's room
    };
    // The fixed measurer: a Latin character is half the size wide, a line the size high.
    const std::vector<TCase> cases = {
        // 12 characters at 10 pt in a box 45 wide and two lines high (21.5): two lines, no shrinking.
        {"wraps", 45, 22, 10, "abcd efgh ij", {"abcd efgh", "ij"}, 10, {}},
        // The indent stays on the lines it wraps onto (the blanks print nothing: "efgh" stands 10 in).
        {"indent", 40, 22, 10, "  abcd efgh", {"  abcd", "efgh"}, 10, {}},
        // A box with a rule across it has one line's room: the text shrinks instead (40 / 45).
        {"ruled", 40, 20, 10, "abcd efgh", {"abcd efgh"}, 400.0 / 45, {}, true},
        // Three lines' worth in two: smaller until two lines fit (85 %: 9 characters a line).
        {"shrinks", 40, 20, 10, "abcde fghi jklm", {"abcde", "fghi jklm"}, 8.5, {}},
        // A one-line box: 70 % of 10 pt, then cut, saying what is lost.
        {"cut", 20, 10, 10, "abcdefghijkl", {"abcde"}, 7,
         {"page 1, cut: \"abcdefghijkl\" cut after \"abcde\": \"fghijkl\" lost (42.0 wide in a box 20.0 wide)"}},
        // A 6 pt field stops at 5 pt, not at 70 % (4.2 pt).
        {"six", 10, 6, 6, "abcdefgh", {"abcd"}, 5,
         {"page 1, six: \"abcdefgh\" cut after \"abcd\": \"efgh\" lost (20.0 wide in a box 10.0 wide)"}},
        // A number is never cut nor wrapped: drawn as small as it must be, and recorded below 5 pt.
        {"number", 20, 20, 10, "1,234,567,890", {"1,234,567,890"}, 20 / 6.5,
         {"page 1, number: \"1,234,567,890\" drawn at 3.0 pt"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestReport report;
        // A row as tall as the box: its room.
        TRpBand& band = report.AddBand("d", TRpBandType::Detail, c.Height);
        band.AddLabel(c.Name, 0, 0, c.Width, c.Height, c.Text).Font.Size = c.Size;
        if (c.RuleAcross) band.AddShape("rule", TRpShapeKind::HorzLine, 0, c.Height / 2 - 1, c.Width, 2);
        report.Generate();
        const TRpDocument& doc = report.Printer().Document();
        TLines drawn;
        for (const TRpTextOp* op : TextOps(doc.Page(1))) {
            drawn.push_back(op->Text);
            EXPECT_NEAR(doc.Font(op->Font).Size, c.DrawnSize, 1e-9) << op->Text;
            EXPECT_LE(op->Y + 0.2 * doc.Font(op->Font).Size, (c.RuleAcross ? c.Height / 2 : c.Height) + 1e-9)
                << op->Text;
        }
        EXPECT_EQ(drawn, c.Lines);
        EXPECT_EQ(doc.LayoutFindingTexts(), c.Findings);
        if (std::string(c.Name) == "indent") {
            EXPECT_DOUBLE_EQ(FindText(doc.Page(1), "efgh")->X, 10);
        }
    }
}

// A row's name that may grow first uses the room the row has (made taller by a memo beside it) at
// its size; alone, it wraps and shrinks into its box, and grows the row only past its floor.
TEST(Generation, AGrowingNameUsesTheRowsRoomFirstAndGrowsOnlyPastItsFloor) {
    struct TCase {
        const char* Name;
        int MemoLines;
        std::string Text;
        TLines Lines;
        double DrawnSize, BandHeight;
        bool Grows = true;
    };
    const std::vector<TCase> cases = {
        // The memo makes the row 44.5 high: the name wraps at its size into four lines.
        {"beside a memo", 4, "abcd efgh ijkl mnop", {"abcd", "efgh", "ijkl", "mnop"}, 10, 44.5},
        // So does a name that may not grow: its room is the row's height once the memo made it.
        {"not growing, beside a memo", 4, "abcd efgh ijkl mnop", {"abcd", "efgh", "ijkl", "mnop"}, 10, 44.5, false},
        // Alone: two lines fit the box of 20 at 90 %, and the row keeps its height.
        {"alone", 0, "abcd efgh ijkl", {"abcd efgh", "ijkl"}, 9, 20},
        // Past its floor (7 pt, 12 characters a line) it takes the lines it needs.
        {"past the floor", 0, "abcdefghij abcdefghij abcdefghij", {"abcdefghij", "abcdefghij", "abcdefghij"}, 7, 23.1},
        // A code without break opportunity broken at its size where the memo made the row tall.
        {"a code beside a memo", 4, "XKQ7Z93B4T8W2M6R1N5P", {"XKQ7Z93B", "4T8W2M6R", "1N5P"}, 10, 44.5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestReport report;
        TRpBand& band = report.AddBand("d", TRpBandType::Detail, 20);
        TRpLabel& name = band.AddLabel("name", 0, 0, 42, 20, c.Text);
        name.Stretch = c.Grows;
        if (c.MemoLines > 0) {
            TRpMemo& memo = band.AddMemo("memo", 100, 0, 100, 20);
            memo.Stretch = true;
            for (int i = 0; i < c.MemoLines; ++i)
                memo.Lines.Add("m");
        }
        report.AddBand("after", TRpBandType::Summary, 10).AddLabel("a", 0, 0, 100, 10, "AFTER");
        report.Generate();
        const TRpDocument& doc = report.Printer().Document();
        TLines drawn;
        for (const TRpTextOp* op : TextOps(doc.Page(1)))
            if (op->Text != "m" && op->Text != "AFTER") {
                drawn.push_back(op->Text);
                EXPECT_NEAR(doc.Font(op->Font).Size, c.DrawnSize, 1e-9) << op->Text;
            }
        EXPECT_EQ(drawn, c.Lines);
        EXPECT_NEAR(FindText(doc.Page(1), "AFTER")->Y, c.BandHeight + 8, 1e-9);
        EXPECT_TRUE(doc.LayoutFindings().empty());
    }
}

// A row of two lines whose upper line grows for a long name: what lies below moves down with
// it, the cells of the upper line and the rules across both lines grow.
TEST(Generation, ARowGrowsInsideForTheLineThatGrows) {
    TTestReport report;
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 20);
    TRpLabel& name = band.AddLabel("name", 0, 0, 40, 10, "abcd efgh ijkl");
    name.WordWrap = name.Stretch = true;
    TRpLabel& unit = band.AddLabel("unit", 50, 0, 30, 10, "m");
    unit.VertAlignment = TRpVertAlignment::Center;
    band.AddLabel("lower", 0, 10, 40, 10, "zz");
    band.AddShape("divider", TRpShapeKind::HorzLine, 0, 9, 80, 2);
    band.AddShape("rule", TRpShapeKind::VertLine, 44, 0, 2, 20);
    report.AddBand("after", TRpBandType::Summary, 10).AddLabel("a", 0, 0, 100, 10, "AFTER");
    report.Generate();
    const TRpPage& page = report.Printer().Document().Page(1);
    // Three lines of the name: 33 high, the line 23 taller.
    EXPECT_DOUBLE_EQ(FindText(page, "ijkl")->Y, 23 + 8);
    EXPECT_DOUBLE_EQ(FindText(page, "m")->Y, (33 - 10) / 2.0 + 8);
    EXPECT_DOUBLE_EQ(FindText(page, "zz")->Y, 33 + 8);
    EXPECT_DOUBLE_EQ(FindText(page, "AFTER")->Y, 43 + 8);
    const auto rules = OpsOf<TRpLineOp>(page);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_DOUBLE_EQ(rules[0]->Y1, 33); // the division under the grown line
    EXPECT_DOUBLE_EQ(rules[1]->Y2 - rules[1]->Y1, 43);
}

// A text is drawn at one size in all its lines. A memo's run without any break opportunity is
// broken between clusters at the memo's size where a typesetter would ("CCTV" / "(SPPG)"); one the
// rules give no place ("6,000mm") makes the whole memo smaller, down to its floor, on its line.
// The lines of a caption too wide for its box take the size its widest needs.
TEST(Generation, ATextIsDrawnAtOneSize) {
    TTestReport report;
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 20);
    TRpMemo& broken = band.AddMemo("broken", 0, 0, 40, 20);
    broken.Stretch = true;
    broken.Lines.Add("ab CCTV(SPPG)");
    TRpMemo& smaller = band.AddMemo("smaller", 50, 0, 30, 20);
    smaller.Stretch = true;
    smaller.Lines.Add("ab 6,000mm");
    // A caption of two lines outside rows: its longer line (50) is too wide for the box (40).
    report.AddBand("t", TRpBandType::Summary, 30).AddLabel("caption", 0, 0, 40, 30, "ab\nabcdefghij");
    report.Generate();
    const TRpDocument& doc = report.Printer().Document();
    EXPECT_EQ(Texts(doc.Page(1)), (TLines{"ab", "CCTV", "(SPPG)", "ab", "6,000mm", "ab", "abcdefghij"}));
    const std::vector<double> sizes = {10, 10, 10, 8.5, 8.5, 8, 8}; // 35 wide in 30; 50 in 40
    for (std::size_t i = 0; i < sizes.size(); ++i)
        EXPECT_NEAR(doc.Font(TextOps(doc.Page(1)).at(i)->Font).Size, sizes[i], 1e-9) << i;
    EXPECT_TRUE(doc.LayoutFindings().empty());
}

// A unit too wide for its cell, in a row that grew at its bottom for another text: it takes the
// room of the grown row at its size, clear of the row's rules; so does a memo too tall for its box
// that may not grow (the unit of an industry bill), rather than drawn smaller and cut.
TEST(Generation, AUnitTakesTheRoomOfItsGrownRowClearOfItsRules) {
    const TCheckWanted wanted;
    TTestReport report;
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 20);
    band.Frame.DrawBottom = band.Frame.DrawLeft = band.Frame.DrawRight = true;
    band.CellsGrow = true;
    // Four lines at its floor: the row grows to 32.15.
    band.AddLabel("name", 0, 0, 40, 20, "abcdefghij abcdefghij abcdefghij abcdefghij").Stretch = true;
    TRpLabel& unit = band.AddLabel("unit", 50, 0, 20, 20, "abcd efgh");
    unit.Alignment = TRpAlignment::Center;
    unit.VertAlignment = TRpVertAlignment::Center;
    TRpMemo& memo = band.AddMemo("memo", 80, 5, 20, 10);
    memo.VertAlignment = TRpVertAlignment::Center;
    memo.Lines.Add("ab cd");
    for (const double x : {45.0, 75.0})
        band.AddShape("rule", TRpShapeKind::VertLine, x, 0, 0, 20).StretchWithBand = true;
    report.Generate();
    const TRpDocument& doc = report.Printer().Document();
    EXPECT_EQ(doc.LayoutFindingTexts(), std::vector<std::string>{});
    double bottom = 0; // the frame's
    for (const TRpLineOp* rule : OpsOf<TRpLineOp>(doc.Page(1)))
        if (rule->Y1 == rule->Y2) bottom = std::max(bottom, rule->Y1);
    EXPECT_NEAR(bottom, 32.15, 1e-9);
    for (const char* text : {"abcd", "efgh", "ab", "cd"}) {
        const TRpTextOp* op = FindText(doc.Page(1), text);
        ASSERT_NE(op, nullptr) << text;
        EXPECT_DOUBLE_EQ(doc.Font(op->Font).Size, 10) << text;
        EXPECT_GE(op->Y - 8, kRpRuleClearance - 1e-9) << text;
        EXPECT_LE(op->Y + 2, bottom - kRpRuleClearance + 1e-9) << text;
    }
}

// The layout check records what a typesetter would not do: a kept group split across lines (here
// by a break forced at the floor, the only size at which the room holds two lines, where the run
// offers no other place) and a text drawn in more than one size (which the layout never does:
// told to the check directly).
TEST(Generation, LayoutCheckRecordsBreaksAndSizesATypesetterWouldNotMake) {
    const TCheckWanted wanted;
    TTestReport report;
    report.AddBand("d", TRpBandType::Detail, 16).AddLabel("code", 0, 0, 35, 16, "(KS D 3503)");
    report.Generate();
    EXPECT_EQ(report.Printer().Document().LayoutFindingTexts(),
              (std::vector<std::string>{"page 1, code: \"(KS D 35\" / \"03)\": a designation or a number "
                                        "with its unit split across lines"}));

    TRpLayoutCheck check(TRpUnits::Points());
    const int text = check.NextText();
    check.TextDrawn("name", "abc", {0, 0, 15, 10}, 8, 10, text);
    check.TextDrawn("name", "def", {0, 12, 10, 7}, 20, 7, text);
    TRpDocument doc;
    check.ClosePage(doc, 1);
    EXPECT_EQ(doc.LayoutFindingTexts(),
              std::vector<std::string>{"page 1, name: \"abc\" drawn in more than one size (7.0 to 10.0 pt)"});
}

// A division between the lines of a row that gives way: a long text of the upper line takes the
// room of the line below where nothing prints under it in its column, and the division is left out
// across that column; where the lower line has a text there, the upper line grows instead.
TEST(Generation, ADivisionGivesWayToTheLineAboveWhereTheLineBelowIsEmpty) {
    const TCheckWanted wanted;
    for (const bool lowerEmpty : {true, false}) {
        SCOPED_TRACE(lowerEmpty);
        TTestReport report;
        TRpBand& band = report.AddBand("d", TRpBandType::Detail, 40);
        // 145 wide in a cell 46 wide: three lines at its size, or at its floor.
        TRpLabel& name = band.AddLabel("name", 2, 0, 46, 20, "abcd efgh ijkl mnop qrst uvwx");
        name.VertAlignment = TRpVertAlignment::Center;
        name.Stretch = true;
        band.AddLabel("lower", 2, 20, 46, 20, lowerEmpty ? "" : "zz").VertAlignment = TRpVertAlignment::Center;
        band.AddLabel("unit", 52, 0, 46, 20, "m").VertAlignment = TRpVertAlignment::Center;
        for (const double x : {0.0, 50.0, 100.0})
            band.AddShape("rule" + std::to_string(static_cast<int>(x)), TRpShapeKind::VertLine, x - 1, 0, 2, 40)
                .StretchWithBand = true;
        TRpShape& division = band.AddShape("division", TRpShapeKind::HorzLine, 0, 19, 100, 2);
        division.Pen.Style = TRpPenStyle::Dot;
        division.GivesWay = true;
        report.AddBand("after", TRpBandType::Summary, 10).AddLabel("a", 0, 0, 100, 10, "AFTER");
        report.Generate();
        const TRpDocument& doc = report.Printer().Document();
        const TRpPage& page = doc.Page(1);
        EXPECT_TRUE(doc.LayoutFindings().empty());
        std::vector<std::pair<double, double>> divisions;
        for (const TRpLineOp* op : OpsOf<TRpLineOp>(page))
            if (op->Y1 == op->Y2) divisions.emplace_back(op->X1, op->X2);
        if (lowerEmpty) {
            // At its size across both lines (33 high, centred in 0 to 39); the row keeps its height.
            EXPECT_DOUBLE_EQ(doc.Font(FindText(page, "abcd efgh")->Font).Size, 10);
            EXPECT_DOUBLE_EQ(FindText(page, "abcd efgh")->Y, 3 + 8);
            EXPECT_NE(FindText(page, "qrst uvwx"), nullptr);
            EXPECT_DOUBLE_EQ(FindText(page, "AFTER")->Y, 40 + 8);
            EXPECT_EQ(divisions, (std::vector<std::pair<double, double>>{{50, 100}}));
        } else {
            // Three lines at its floor (23.1 high) in its line of 19: the line grows 4.1 and the
            // lower line moves down with the division.
            EXPECT_DOUBLE_EQ(doc.Font(FindText(page, "abcd efgh")->Font).Size, 7);
            EXPECT_NEAR(FindText(page, "zz")->Y, 24.1 + 5 + 8, 1e-9);
            EXPECT_NEAR(FindText(page, "AFTER")->Y, 44.1 + 8, 1e-9);
            ASSERT_EQ(divisions.size(), 1u);
            EXPECT_EQ(divisions[0], (std::pair<double, double>{0, 100}));
        }
    }
}

// A row laid out in cells grows every cell with the text that makes it taller at its bottom;
// otherwise only the rules that stretch with it follow.
TEST(Generation, CellsGrowWithTheRowWhereTheFormSaysSo) {
    for (const bool cells : {false, true}) {
        SCOPED_TRACE(cells);
        TTestReport report;
        TRpBand& band = report.AddBand("d", TRpBandType::Detail, 20);
        band.CellsGrow = cells;
        TRpMemo& memo = band.AddMemo("memo", 0, 0, 40, 20);
        memo.Stretch = true;
        memo.Lines.SetText("a\nb\nc");
        TRpLabel& value = band.AddLabel("value", 50, 0, 30, 20, "m");
        value.VertAlignment = TRpVertAlignment::Center;
        band.AddShape("cell", TRpShapeKind::Rectangle, 50, 0, 30, 20);
        report.Generate();
        const TRpPage& page = report.Printer().Document().Page(1);
        // Three lines: 33 high.
        EXPECT_DOUBLE_EQ(FindText(page, "m")->Y, (cells ? (33 - 10) / 2.0 : 5.0) + 8);
        const auto boxes = OpsOf<TRpRectOp>(page);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_DOUBLE_EQ(boxes[0]->Rect.H, cells ? 33 : 20);
    }
}

// A row laid out in cells whose texts keep a margin from its rules: a name that keeps its size
// grows the row at its bottom, and every cell reaching down to where it grew grows with it,
// though it ends short of the row's bottom (the other name, the unit); a value stacked on one
// that grows (a unit price over its amount) moves down with it, half the growth, so the two stay
// together in the middle of their cell; one with a rule between them does not.
TEST(Generation, CellsReachingWhereTheRowGrowsGrowWithItAndStacksStayTogether) {
    for (const bool cells : {false, true}) {
        SCOPED_TRACE(cells);
        TTestReport report;
        TRpBand& band = report.AddBand("d", TRpBandType::Detail, 20);
        band.CellsGrow = cells;
        TRpLabel& name = band.AddLabel("name", 0, 2, 40, 16, "abcd efgh ijkl");
        name.WordWrap = name.Stretch = true;
        const auto centred = [&](const char* caption, double left, double top, double height) {
            band.AddLabel(caption, left, top, 40, height, caption).VertAlignment = TRpVertAlignment::Center;
        };
        centred("unit", 50, 2, 16);
        centred("price", 100, 0, 10);
        centred("amount", 100, 10, 10);
        centred("upper", 150, 0, 10);
        centred("lower", 150, 10, 10);
        band.AddShape("between", TRpShapeKind::HorzLine, 150, 9.5, 40, 1);
        report.Generate();
        const TRpPage& page = report.Printer().Document().Page(1);
        // Three lines of the name, 33 high: the row grows 17 below it.
        EXPECT_DOUBLE_EQ(FindText(page, "ijkl")->Y, 2 + 23 + 8);
        const double grown = cells ? 17 : 0;
        EXPECT_DOUBLE_EQ(FindText(page, "unit")->Y, 2 + (16 + grown - 10) / 2 + 8);
        EXPECT_DOUBLE_EQ(FindText(page, "amount")->Y, 10 + (10 + grown - 10) / 2 + 8);
        EXPECT_DOUBLE_EQ(FindText(page, "price")->Y - FindText(page, "amount")->Y, -10);
        EXPECT_DOUBLE_EQ(FindText(page, "lower")->Y, 10 + (10 + grown - 10) / 2 + 8);
        EXPECT_DOUBLE_EQ(FindText(page, "upper")->Y, 8);
    }
}

// The same inside a row: the upper line of two grows for its name, and the unit price over its
// amount in that line stays together in the middle of the grown line.
TEST(Generation, AStackInALineThatGrowsInsideStaysTogether) {
    TTestReport report;
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 40);
    TRpLabel& name = band.AddLabel("name", 0, 2, 40, 16, "abcd efgh ijkl");
    name.WordWrap = name.Stretch = true;
    for (const auto& [caption, top] : {std::pair{"price", 0.0}, {"amount", 10.0}})
        band.AddLabel(caption, 100, top, 40, 10, caption).VertAlignment = TRpVertAlignment::Center;
    band.AddLabel("lower", 0, 20, 40, 20, "zz");
    report.Generate();
    const TRpPage& page = report.Printer().Document().Page(1);
    // The line grows 17 at 18: the amount's cell to 27 high, the price 8.5 down with its middle.
    EXPECT_DOUBLE_EQ(FindText(page, "amount")->Y, 10 + 8.5 + 8);
    EXPECT_DOUBLE_EQ(FindText(page, "price")->Y, 8.5 + 8);
    EXPECT_DOUBLE_EQ(FindText(page, "zz")->Y, 20 + 17 + 8);
}

// In a row whose cells grow, a caption fitted into the room of its cell (clear of its rules) and a
// value that may grow but did not stay in the middle of their grown cells.
TEST(Generation, TextsFittedIntoTheirCellsGrowWithThem) {
    TTestReport report;
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 20);
    band.CellsGrow = true;
    TRpMemo& memo = band.AddMemo("memo", 0, 0, 40, 20);
    memo.Stretch = true;
    memo.Lines.SetText("a\nb\nc");
    // 35 wide in 30: at 85 % in the room of its cell, 1 to 19.
    band.AddShape("cell", TRpShapeKind::Rectangle, 50, 0, 30, 20);
    band.AddLabel("caption", 50, 0, 30, 20, "abcdefg").VertAlignment = TRpVertAlignment::Center;
    TRpLabel& value = band.AddLabel("value", 90, 0, 30, 20, "v");
    value.VertAlignment = TRpVertAlignment::Center;
    value.Stretch = true;
    report.Generate();
    const TRpPage& page = report.Printer().Document().Page(1);
    // The row is 33 high: the caption in the middle of 1 to 32, the value of 0 to 33.
    EXPECT_NEAR(FindText(page, "abcdefg")->Y, 1 + (31 - 8.5) / 2 + 6.8, 1e-9);
    EXPECT_DOUBLE_EQ(FindText(page, "v")->Y, (33 - 10) / 2.0 + 8);
}

// A value filled from data keeps clear of the band's other texts and wraps onto the lines its
// field has (two where it has one and room below); a caption keeps its line and shrinks.
TEST(Generation, ValuesOutsideRowsWrapIntoTheirFieldClearOfOtherTexts) {
    const TCheckWanted wanted;
    // Twelve words of 4 characters: 295 wide.
    const std::string bidName = "abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd";
    for (const bool fromData : {true, false}) {
        SCOPED_TRACE(fromData);
        TTestReport report;
        TRpBand& head = report.AddBand("ph", TRpBandType::PageHeader, 40);
        head.AddLabel("value", 0, 0, 100, 12, "abcd efgh ijkl mnop qrst").FromData = fromData;
        head.AddLabel("caption", 0, 25, 100, 12, "abcd efgh ijkl mnop qrst");
        report.AddBand("d", TRpBandType::Detail, 20).AddLabel("row", 0, 0, 100, 10, "row");
        TRpBand& foot = report.AddBand("pf", TRpBandType::PageFooter, 30);
        foot.AddLabel("bidName", 0, 0, 400, 12, bidName).FromData = fromData;
        foot.AddPageNumber("pageNo", 0, 0, 400, 12, "Page : ").Alignment = TRpAlignment::Center;
        report.Generate();
        const TRpDocument& doc = report.Printer().Document();
        const TRpPage& page = doc.Page(1);
        if (!fromData) {
            EXPECT_EQ(doc.LayoutFindingTexts(),
                      (TLines{"page 1, pageNo: \"Page : 1\" drawn over \"" + bidName + "\" (bidName)"}));
            continue;
        }
        EXPECT_TRUE(doc.LayoutFindings().empty());
        // The value on two lines at its size; the caption on one, smaller (100 / 120).
        EXPECT_NE(FindText(page, "abcd efgh ijkl mnop"), nullptr);
        EXPECT_DOUBLE_EQ(FindText(page, "qrst")->Y, 11.5 + 8);
        EXPECT_NEAR(doc.Font(FindText(page, "abcd efgh ijkl mnop qrst")->Font).Size, 100.0 / 12, 1e-9);
        // The bid name on two lines left of the page number ("Page : 1" from 180 to 220).
        const std::string first = "abcd abcd abcd abcd abcd abcd abcd";
        ASSERT_NE(FindText(page, first), nullptr);
        EXPECT_LE(FindText(page, first)->Width, 179);
        EXPECT_NE(FindText(page, "abcd abcd abcd abcd abcd"), nullptr);
    }
}

// A row's texts in boxes lower than their line are drawn smaller, to the boxes' height: a name
// too wide for such a box is measured at that size, and where it takes the row's room it is drawn
// no larger than its neighbours.
TEST(Generation, ATextInABoxLowerThanItsLineTakesItsRoomNoLargerThanTheBoxDrawsIt) {
    struct TCase {
        const char* Name;
        std::string Text;
        TLines Lines;
        double Baseline; // of the first line
    };
    // Boxes 8 high from 11 in a row 30 high: a line of 10 pt is drawn at 8 pt, 4 points a character.
    const std::vector<TCase> cases = {
        {"short", "ab", {"ab"}, 11 + 0.8 * 8},
        // 45 wide at its size, 36 at the box's: it stays in its box.
        {"wide at its size only", "abcdefghi", {"abcdefghi"}, 11 + 0.8 * 8},
        // Too wide at the box's size too: two lines at 8 pt, centred in the row's room (1 to 29).
        {"long", "abcd efgh ijkl mnop", {"abcd efgh", "ijkl mnop"}, 1 + (28 - 1.72 * 10) / 2 + 0.8 * 8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestReport report;
        TRpLabel& text = report.AddBand("d", TRpBandType::Detail, 30).AddLabel("text", 0, 11, 40, 8, c.Text);
        text.VertAlignment = TRpVertAlignment::Center;
        report.Generate();
        const TRpDocument& doc = report.Printer().Document();
        TLines drawn;
        for (const TRpTextOp* op : TextOps(doc.Page(1))) {
            drawn.push_back(op->Text);
            EXPECT_NEAR(doc.Font(op->Font).Size, 8, 1e-9) << op->Text;
        }
        EXPECT_EQ(drawn, c.Lines);
        EXPECT_NEAR(TextOps(doc.Page(1)).at(0)->Y, c.Baseline, 1e-9);
        EXPECT_TRUE(doc.LayoutFindings().empty());
    }
}

// A value in a field of two lines between rules wraps onto them clear of the rules.
TEST(Generation, AValueKeepsClearOfTheRulesOfItsField) {
    TTestReport report;
    TRpBand& head = report.AddBand("ph", TRpBandType::PageHeader, 40);
    head.AddShape("cell", TRpShapeKind::Rectangle, 0, 0, 100, 21.5);
    TRpLabel& value = head.AddLabel("value", 0, 0, 100, 21.5, "abcd efgh ijkl mnop qrst");
    value.VertAlignment = TRpVertAlignment::Center;
    value.FromData = true;
    report.AddBand("d", TRpBandType::Detail, 20).AddLabel("row", 0, 0, 100, 10, "row");
    report.Generate();
    const TRpDocument& doc = report.Printer().Document();
    const TRpPage& page = doc.Page(1);
    // Two lines at 90 % (19.35 high) in 1 to 20.5, not at its size from rule to rule.
    const TRpTextOp* first = FindText(page, "abcd efgh ijkl mnop");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(doc.Font(first->Font).Size, 9, 1e-9);
    EXPECT_NEAR(first->Y, 1 + (19.5 - 19.35) / 2 + 7.2, 1e-9);
    EXPECT_NE(FindText(page, "qrst"), nullptr);
}

TEST(Generation, EveryCutRowIsItsOwnFinding) {
    TTestReport report;
    TRowCounter rows{2};
    rows.Attach(report);
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 10);
    band.AddLabel("name", 0, 0, 20, 10, "abcdefghijkl");
    band.AfterPrint = [&](TRpBand&, bool) { ++rows.Row; };
    report.Generate();
    EXPECT_EQ(report.Printer().Document().LayoutFindings().size(), 2u);
}

// A row that does not fit the rest of the page starts on the next one whole; a row taller than a
// page still splits, and the split is recorded.
TEST(Generation, RowsKeepToTheirPage) {
    for (const int lines : {30, 100}) {
        SCOPED_TRACE(lines);
        TTestReport report;
        report.AddBand("title", TRpBandType::Title, 700).AddLabel("t", 0, 0, 100, 20, "BEFORE");
        TRpBand& band = report.AddBand("row", TRpBandType::Detail, 20);
        TRpMemo& memo = band.AddMemo("m", 0, 5, 300, 10);
        memo.Stretch = true;
        for (int i = 1; i <= lines; ++i)
            memo.Lines.Add("line " + std::to_string(i));
        report.Generate();
        const TRpDocument& doc = report.Printer().Document();
        ASSERT_EQ(doc.PageCount(), lines == 30 ? 2 : 3);
        if (lines == 30) {
            EXPECT_EQ(FindText(doc.Page(1), "line 1"), nullptr);
            EXPECT_DOUBLE_EQ(FindText(doc.Page(2), "line 1")->Y, 13);
            EXPECT_NE(FindText(doc.Page(2), "line 30"), nullptr);
            EXPECT_TRUE(doc.LayoutFindings().empty());
        } else {
            // Taller than a page: it starts where it is, after the title.
            EXPECT_NE(FindText(doc.Page(1), "line 1"), nullptr);
            EXPECT_EQ(doc.LayoutFindingTexts(),
                      (TLines{"page 1, row: split over a page break: 1158.5 high where a page holds 841.9"}));
        }
    }
}

TEST(Generation, NumbersShrinkWithoutFloorAndAreNeverCut) {
    for (const char* text : {"1,146,905", "-12.5", "99.5%", "+3"})
        EXPECT_TRUE(RpIsNumberText(text)) << text;
    for (const char* text : {"", "%", "1-2", "12원", "A0101", "1,000 M3"})
        EXPECT_FALSE(RpIsNumberText(text)) << text;
}

TEST(Generation, ImagesCentredStretchedAndProportional) {
    TTestReport report;
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 300);
    const auto jpeg = MakeJpeg(40, 20, 9, 9, 9); // 30 x 15 points at 96 per inch
    band.AddImage("natural", 0, 0, 60, 60).LoadJpeg(jpeg);
    TRpImage& stretched = band.AddImage("stretched", 100, 0, 60, 60);
    stretched.LoadFromBytes(jpeg);
    stretched.Stretch = true;
    TRpImage& proportional = band.AddImage("proportional", 200, 0, 60, 60);
    proportional.LoadFromBytes(jpeg);
    proportional.Stretch = proportional.Proportional = true;
    band.AddImage("empty", 0, 100, 60, 60);
    report.Generate();
    const auto images = OpsOf<TRpImageOp>(report.Printer().Document().Page(1));
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0]->Rect, (TRpRect{15, 22.5, 30, 15}));
    EXPECT_EQ(images[1]->Rect, (TRpRect{100, 0, 60, 60}));
    EXPECT_EQ(images[2]->Rect, (TRpRect{200, 15, 60, 30}));
    EXPECT_EQ(images[0]->Image->Width, 40);
    EXPECT_THROW(stretched.LoadJpeg(MakeGif(3, 3)), EPictureError);
    EXPECT_NE(stretched.Picture(), nullptr); // a failed load keeps the picture
}

TEST(Composite, MembersFormOnePageSequenceAndPageNumbersCountOn) {
    TListReport first(10), second(3);
    first.Report.SetReportClassName("Trp_prt2");
    std::vector<int> ownPages;
    second.Report.FindBand("det")->BeforePrint = [&](TRpBand&, bool&) {
        ownPages.push_back(second.Report.ReportPageNumber());
    };
    TRpCompositeReport composite("Trp_prtVELUN");
    composite.OnAddReports = [&](TRpCompositeReport& c) {
        c.Reports.push_back(&first.Report);
        c.Reports.push_back(&second.Report);
    };
    composite.Generate();
    const TRpDocument& doc = composite.Printer().Document();
    ASSERT_EQ(doc.PageCount(), 3);
    for (int p = 1; p <= 3; ++p)
        EXPECT_NE(FindText(doc.Page(p), "Page : " + std::to_string(p)), nullptr) << p;
    EXPECT_NE(FindText(doc.Page(3), "TITLE"), nullptr); // the second member starts on its own page
    EXPECT_EQ(ownPages, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(composite.Printer().ReportClassName(), "Trp_prtVELUN");
    EXPECT_EQ(composite.Printer().Status(), TRpPrinterStatus::Finished);
    EXPECT_EQ(first.Report.Printer().PageCount(), 0); // members' own printers are untouched
    composite.Generate();                             // the list is rebuilt, not doubled
    EXPECT_EQ(composite.Printer().PageCount(), 3);
}

} // namespace
