// The printer object (page ranges, copies, printing), the preview and print entry points
// through a recording front end, and the preview control's logic.
#include "platform/report/RpPreview.h"
#include "tests/report/FakeFrontEnd.h"
#include "tests/report/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

TEST(Printer, PageSequences) {
    TPagesReport ten(10);
    ten.Report.Generate();
    TRpPrinter& printer = ten.Report.Printer();
    ASSERT_EQ(printer.PageCount(), 10);
    // First and Last 0 mean open ends; a Last past the count is cut at 10; a First below 1 starts
    // at page 1; 0 copies prints once; a First past the count gives nothing; when the device makes
    // copies itself the range is listed once.
    struct TCase {
        int First, Last, Copies;
        bool DeviceCopies;
        std::vector<int> Pages;
    } cases[] = {
        {0, 0, 1, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {2, 3, 2, false, {2, 3, 2, 3}},
        {2, 3, 2, true, {2, 3}},
        {5, 3, 1, false, {}},
        {9, 0, 1, false, {9, 10}},
        {0, 12, 1, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {-3, 2, 0, false, {1, 2}},
        {11, 12, 1, false, {}},
    };
    for (const TCase& c : cases) {
        // The comma operator sets all three fields in one statement, in order.
        printer.FirstPage = c.First, printer.LastPage = c.Last, printer.Copies = c.Copies;
        EXPECT_EQ(printer.PageSequence(c.DeviceCopies), c.Pages)
            << c.First << "-" << c.Last << " x" << c.Copies;
    }
}

TEST(Printer, PrintsThroughTheDeviceRepeatingCopiesItCannotMake) {
    TFakeFrontEnd frontEnd;
    TPagesReport ten(10, "Trpt_FirstPage");
    ten.Report.Generate();
    TRpPrinter& printer = ten.Report.Printer();
    printer.FirstPage = 2, printer.LastPage = 3, printer.Copies = 2, printer.PrinterIndex = 1;
    // The fake device accepts one copy unless CopiesMade is raised, so Print repeats the range:
    // 2-3 twice sends 4 pages in one request with Copies 1.
    EXPECT_EQ(printer.AcceptedCopies(2), 1);
    EXPECT_EQ(printer.Print(), 4);
    frontEnd.Device.CopiesMade = 99;
    EXPECT_EQ(printer.AcceptedCopies(2), 2);
    // Once the device makes 99 copies, both copies are left to it: 2 pages sent, with Copies 2.
    EXPECT_EQ(printer.Print(), 2);
    printer.FirstPage = 4, printer.LastPage = 3;
    // The empty range also sends no request, which is why there are exactly two below.
    EXPECT_EQ(printer.Print(), 0); // a first page above the last prints nothing
    const auto& requests = frontEnd.Device.Requests;
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Pages, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(requests[0].Copies, 1);
    EXPECT_EQ(requests[0].PrinterIndex, 1);
    EXPECT_EQ(requests[0].ReportClass, "Trpt_FirstPage");
    // The request points at the printer's own document: this compares addresses, not contents.
    EXPECT_EQ(requests[0].Document, &printer.Document());
    EXPECT_EQ(requests[1].Pages, (std::vector<int>{2, 3}));
    EXPECT_EQ(requests[1].Copies, 2);
}

TEST(Preview, HandlerGetsThePrinterBeforeGenerationAndPagesArriveOneByOne) {
    TFakeFrontEnd frontEnd;
    TPagesReport report(3, "Trep_BidTotal_1");
    TRpPreview control;
    std::vector<std::string> events;
    // Each page as it arrives, with the count so far and whether the printer is still generating.
    control.OnPageAvailable = [&](TRpPreview& sender, int page) {
        events.push_back("page " + std::to_string(page) + " of " + std::to_string(sender.PageCount()) +
                         (sender.RpPrinter()->Status() == TRpPrinterStatus::Busy ? " busy" : ""));
    };
    // The handler runs before generation, with 0 pages, and binds the control to the printer so
    // that the page events reach it.
    report.Report.OnPreview = [&](TRpPrinter& printer) {
        events.push_back("handler " + std::to_string(printer.PageCount()));
        EXPECT_EQ(printer.Master(), &report.Report);
        control.SetRpPrinter(&printer);
    };
    // While the preview is open the user prints pages 2-3 twice, then the whole document.
    frontEnd.WhilePreviewOpen = [&](TRpPrinter& printer) {
        EXPECT_EQ(printer.Status(), TRpPrinterStatus::Finished);
        printer.FirstPage = 2, printer.LastPage = 3, printer.Copies = 2;
        report.Report.PrinterSettings = printer.Settings();
        printer.Print();
        // Chained assignment sets both ends to 0, the whole document.
        printer.FirstPage = printer.LastPage = 0;
        printer.Copies = 1;
        printer.Print();
    };
    report.Report.Preview();
    // Each page as it arrives, and the last once more when the document is finished.
    EXPECT_EQ(events, (std::vector<std::string>{"handler 0", "page 1 of 1 busy", "page 2 of 2 busy",
                                                "page 3 of 3 busy", "page 3 of 3"}));
    // The front end first runs its messages, then shows the preview with the handler and the final
    // page count.
    EXPECT_EQ(frontEnd.Calls, (std::vector<std::string>{"messages", "preview Trep_BidTotal_1 handler 3"}));
    ASSERT_EQ(frontEnd.Device.Requests.size(), 2u);
    EXPECT_EQ(frontEnd.Device.Requests[0].Pages, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(frontEnd.Device.Requests[1].Pages, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(report.Report.PrinterSettings.FirstPage, 2);

    // Previewing again starts from the report's settings and the first record.
    frontEnd.WhilePreviewOpen = nullptr;
    events.clear();
    report.Report.Preview();
    // The second preview starts from the report's settings and regenerates from the first record,
    // so page 1 reads "page 1" again.
    EXPECT_EQ(report.Report.Printer().FirstPage, 2);
    EXPECT_EQ(report.Report.Printer().PageCount(), 3);
    EXPECT_EQ(report.Report.Printer().Document().PageText(1), "page 1");
}

TEST(Preview, WithoutHandlerTheFrontEndShowsItsStandardPreview) {
    TFakeFrontEnd frontEnd;
    TPagesReport report(1, "TRpReport2");
    // With no OnPreview handler set, the front end shows its standard preview.
    report.Report.Preview();
    EXPECT_EQ(frontEnd.Calls.back(), "preview TRpReport2 standard 1");
}

TEST(Preview, FailedGenerationClosesThePreviewAndReachesTheCaller) {
    TFakeFrontEnd frontEnd;
    TPagesReport report(5, "Trpt_Broken");
    report.Report.OnPreview = [](TRpPrinter&) {};
    // Throws when the third row prints (rows are counted from 0 here), partway through generation.
    report.Report.FindBand("d")->BeforePrint = [&](TRpBand&, bool&) {
        if (report.Rows.Row == 2) throw std::runtime_error("query failed");
    };
    EXPECT_THROW(report.Report.Preview(), std::runtime_error);
    // The front end is told to abort the preview, and the exception still reaches the caller of
    // Preview.
    EXPECT_EQ(frontEnd.Calls, (std::vector<std::string>{"messages", "abort Trpt_Broken"}));
}

TEST(Preview, NoFrontEndInstalled) {
    TPagesReport report(1);
    // Both Preview and Print throw std::logic_error when no front end is installed.
    EXPECT_THROW(report.Report.Preview(), std::logic_error);
    EXPECT_THROW(report.Report.Print(), std::logic_error);
}

// A batch run installs its front end and measurer only when a report first asks for one.
TEST(Preview, APendingInstallerRunsWhenAReportFirstNeedsAFrontEnd) {
    int runs = 0;
    std::unique_ptr<TFakeFrontEnd> installed;
    RpSetFrontEndInstaller([&] {
        // The first run fails, and the installer stays pending, so a later request can run it
        // again.
        if (++runs == 1) throw std::runtime_error("toolkit missing");
        installed = std::make_unique<TFakeFrontEnd>();
        RpSetDefaultMeasurer(FixedMeasurer());
    });
    TPagesReport report(1, "TRpReport2");
    // Its failure reaches the report and leaves it pending.
    EXPECT_THROW(report.Report.Preview(), std::runtime_error);
    // Asking for the default measurer runs the pending installer a second time, and this time it
    // succeeds.
    EXPECT_NE(RpDefaultMeasurer(), nullptr); // the measurer asks for it too
    EXPECT_EQ(runs, 2);
    report.Report.Preview();
    EXPECT_EQ(installed->Calls.back(), "preview TRpReport2 standard 1");
    report.Report.Print();
    // Once installed, later calls such as Print do not run the installer again.
    EXPECT_EQ(runs, 2);

    installed.reset();
    RpSetDefaultMeasurer(nullptr);
    // With the front end and measurer gone and the installer already used, both calls throw
    // std::logic_error.
    EXPECT_THROW(report.Report.Preview(), std::logic_error); // ran once, forgotten
    EXPECT_THROW(RpDefaultMeasurer(), std::logic_error);
}

TEST(DirectPrint, PrintsTheWholeDocumentWithTheReportSettings) {
    TFakeFrontEnd frontEnd;
    TPagesReport report(4, "Tfrm_rep_ReasonPaper_Ver5");
    // Two copies on a device that makes one: the whole document is sent twice in one request, and
    // no preview call is made.
    report.Report.PrinterSettings.Copies = 2;
    report.Report.Print();
    EXPECT_TRUE(frontEnd.Calls.empty()); // no preview
    ASSERT_EQ(frontEnd.Device.Requests.size(), 1u);
    EXPECT_EQ(frontEnd.Device.Requests[0].Pages, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
    EXPECT_EQ(frontEnd.Device.Requests[0].ReportClass, "Tfrm_rep_ReasonPaper_Ver5");
}

TEST(Composite, PreviewAndPrint) {
    TFakeFrontEnd frontEnd;
    TPagesReport first(2), second(1);
    TRpCompositeReport composite("Trp_prtWDQ");
    // The reports are added only when the composite is previewed or printed; their pages run on in
    // order, 2 plus 1 gives 3.
    composite.OnAddReports = [&](TRpCompositeReport& c) { c.Reports = {&first.Report, &second.Report}; };
    composite.Preview();
    EXPECT_EQ(frontEnd.Calls, (std::vector<std::string>{"messages", "composite Trp_prtWDQ 3"}));
    composite.Print();
    ASSERT_EQ(frontEnd.Device.Requests.size(), 1u);
    // One request prints both reports' pages, under the composite's class name.
    EXPECT_EQ(frontEnd.Device.Requests[0].Pages, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(frontEnd.Device.Requests[0].ReportClass, "Trp_prtWDQ");
}

TEST(PreviewControl, PagesZoomAndScrolling) {
    TPagesReport ten(10);
    ten.Report.Generate();
    TRpPreview control;
    int changes = 0;
    control.OnChange = [&](TRpPreview&) { ++changes; };
    control.SetRpPrinter(&ten.Report.Printer());
    EXPECT_EQ(control.PageNumber(), 1);
    EXPECT_EQ(control.Zoom(), 100);
    control.SetPageNumber(control.PageCount()); // End
    EXPECT_EQ(control.PageNumber(), 10);
    // Pages 11 and 0 lie outside 1 to 10, so both are ignored and the control stays on page 10.
    control.SetPageNumber(11);
    control.SetPageNumber(0);
    EXPECT_EQ(control.PageNumber(), 10);

    for (int i = 0; i < 9; ++i)
        control.SetZoom(control.Zoom() - 10);
    EXPECT_EQ(control.Zoom(), 10);
    control.SetZoom(control.Zoom() - 10); // 0 is outside 2 to 2000
    EXPECT_EQ(control.Zoom(), 10);
    control.SetZoom(2);
    EXPECT_EQ(control.Zoom(), 2);
    control.SetZoom(2001);
    control.SetZoom(1);
    EXPECT_EQ(control.Zoom(), 2);
    control.SetZoom(2000);
    EXPECT_EQ(control.Zoom(), 2000);

    control.SetZoom(100);
    control.SetViewportSize(400, 300);
    // 210 mm is 8.27 inches, and 8.27 times 96 is 793.7, rounded to 794.
    EXPECT_EQ(control.PagePixelWidth(), 794); // 210 mm at 96 per inch
    // The range is the page minus the viewport: 794 - 400 = 394 across and 1123 - 300 = 823 down.
    EXPECT_EQ(control.HorzScrollBar.Range, 394);
    EXPECT_EQ(control.VertScrollBar.Range, 1123 - 300);
    control.HorzScrollBar.SetPosition(control.HorzScrollBar.Position + control.HorzScrollBar.Range / 10);
    control.VertScrollBar.SetPosition(5000);
    // 394 / 10 is 39; the 5000 set above is clamped to the vertical range of 823.
    EXPECT_EQ(control.HorzScrollBar.Position, 39);
    EXPECT_EQ(control.VertScrollBar.Position, 823);
    control.SetPageNumber(3); // a page change scrolls to the top left corner
    EXPECT_EQ(control.HorzScrollBar.Position, 0);
    EXPECT_EQ(control.VertScrollBar.Position, 0);
    ten.Report.Generate(); // a new generation shows its first page
    EXPECT_EQ(control.PageNumber(), 1);
    EXPECT_EQ(control.PageCount(), 10);
    // Each page change, zoom change, scroll and regeneration above notifies OnChange.
    EXPECT_GT(changes, 10);
}

TEST(PreviewControl, OnePageDocumentAndLifetimes) {
    auto one = std::make_unique<TPagesReport>(1);
    one->Report.Generate();
    TRpPreview control;
    control.SetRpPrinter(&one->Report.Printer());
    control.SetPageNumber(2);
    EXPECT_EQ(control.PageNumber(), 1);
    // Destroying the report destroys its printer, and the control then holds no printer and counts
    // 0 pages.
    one.reset(); // the printer goes first: the control forgets it
    EXPECT_EQ(control.RpPrinter(), nullptr);
    EXPECT_EQ(control.PageCount(), 0);

    TPagesReport two(2);
    {
        TRpPreview shortLived;
        shortLived.SetRpPrinter(&two.Report.Printer());
    }
    // The control was destroyed first, so generating sends no page events to it, and the printer
    // still produces its 2 pages.
    two.Report.Generate(); // the control went first: no page event reaches it
    EXPECT_EQ(two.Report.Printer().PageCount(), 2);
}

} // namespace
