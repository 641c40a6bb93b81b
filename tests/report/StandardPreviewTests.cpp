// The pack's standard preview (composites and reports without a preview handler) and how the
// front end keeps the preview forms it shows.
#include "platform/report/RpStandardPreview.h"
#include "tests/report/FakeFrontEnd.h"
#include "tests/report/ReportTestSupport.h"

#include <gtest/gtest.h>

namespace {

TRpStandardPreview& OnlyStandardPreview(TFakeFrontEnd& frontEnd, TRpPrinter& printer) {
    // This checks that the front end holds exactly one form for the printer and that it is a
    // standard preview, then hands it back.
    const auto open = frontEnd.OpenPreviewForms(printer);
    EXPECT_EQ(open.size(), 1u);
    auto* form = dynamic_cast<TRpStandardPreview*>(open.at(0));
    EXPECT_NE(form, nullptr);
    return *form;
}

TEST(StandardPreview, CompositePagesZoomPrintAndClose) {
    TFakeFrontEnd frontEnd;
    TPagesReport first(2), second(1);
    TRpCompositeReport composite("Trp_prtVELUN");
    composite.OnAddReports = [&](TRpCompositeReport& c) { c.Reports = {&first.Report, &second.Report}; };
    int printDialogs = 0;
    frontEnd.InPrintDialog = [&](TRpPrinter& printer) {
        EXPECT_EQ(&printer, &composite.Printer());
        // The first dialog prints from page 2 onward. The second throws, and its text must land in
        // frontEnd.Messages while the form stays open.
        if (++printDialogs == 2) throw std::runtime_error("No printer is installed");
        printer.FirstPage = 2;
        printer.Print();
    };
    frontEnd.WhilePreviewOpen = [&](TRpPrinter& printer) {
        TRpStandardPreview& form = OnlyStandardPreview(frontEnd, printer);
        EXPECT_EQ(form.StatusBar[0].Text, "Page 1 of 3");
        form.Click(form.btnLast);
        EXPECT_EQ(form.StatusBar[0].Text, "Page 3 of 3");
        form.Click(form.btnNext); // beyond the last page: ignored
        form.KeyDown(TRpKey::PageUp, {});
        EXPECT_EQ(form.StatusBar[0].Text, "Page 2 of 3");
        form.Click(form.btnFirst);
        // On page 1, btnPrior leaves the page unchanged.
        form.Click(form.btnPrior);
        EXPECT_EQ(form.Viewer.PageNumber(), 1);
        form.Click(form.btnZoomIn);
        // One zoom-in step takes 100 % to 110 %.
        EXPECT_EQ(form.StatusBar[1].Text, "Zoom 110%");
        form.Click(form.btnPrint);
        form.Click(form.btnPrint);
        EXPECT_EQ(frontEnd.Messages, std::vector<std::string>{"No printer is installed"});
        EXPECT_TRUE(form.Showing());
        form.KeyDown(TRpKey::Escape, {});
        EXPECT_FALSE(form.Showing());
    };
    composite.Preview();
    EXPECT_EQ(printDialogs, 2);
    ASSERT_EQ(frontEnd.Device.Requests.size(), 1u);
    // FirstPage 2 with no last page set prints pages 2 and 3 of the composite's three.
    EXPECT_EQ(frontEnd.Device.Requests[0].Pages, (std::vector<int>{2, 3}));
    EXPECT_EQ(frontEnd.Device.Requests[0].ReportClass, "Trp_prtVELUN");
    // Once Preview has returned, the front end keeps no form for this printer.
    EXPECT_TRUE(frontEnd.OpenPreviewForms(composite.Printer()).empty());
}

// A report without a preview handler shows the standard preview; the window shows the form's
// changes, and the closed form is freed when the preview returns.
TEST(StandardPreview, ReportWithoutHandler) {
    TFakeFrontEnd frontEnd;
    TPagesReport report(4);
    TFakeWindow* window = nullptr;
    frontEnd.WhilePreviewOpen = [&](TRpPrinter& printer) {
        TRpStandardPreview& form = OnlyStandardPreview(frontEnd, printer);
        ASSERT_EQ(frontEnd.Windows.size(), 1u);
        window = frontEnd.Windows[0];
        EXPECT_EQ(form.Window(), window);
        // Refreshes are counted before the key press, so a larger count afterwards shows that the
        // form's change reached the window.
        const int before = window->Refreshes;
        form.KeyDown(TRpKey::End, {});
        EXPECT_EQ(form.StatusBar[0].Text, "Page 4 of 4");
        EXPECT_GT(window->Refreshes, before);
    };
    report.Report.Preview();
    // This confirms the callback ran while the preview was open.
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(frontEnd.OpenPreviewForms(report.Report.Printer()).empty());
}

} // namespace
