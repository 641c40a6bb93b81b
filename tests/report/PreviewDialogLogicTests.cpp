// The preview window and the print-option dialog as plain logic: a recording front end shows
// them, the tests play the user on their parts.
#include "reports/bid/u_frm_Preview.h"
#include "reports/bid/u_frm_PrintOption.h"
#include "tests/report/FakeFrontEnd.h"
#include "tests/report/ReportTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A report whose preview handler opens the program's preview window; `user` plays the user
// while it is open.
struct TPreviewed {
    // Members are built in declaration order, so the recording front end exists before the report
    // whose Preview goes through it, and it outlives the report when the struct is destroyed.
    TFakeFrontEnd FrontEnd;
    TPagesReport Pages;
    // Set by the preview handler once the window is shown and null until then, which is why
    // Preview asserts on it before playing the user.
    Tfrm_Preview* Form = nullptr;

    // The handler keeps the window that ShowPreviewWindow returns, so the band events and the user
    // callback can reach the same form; the lambda captures this, so a TPreviewed must stay where
    // it was built.
    explicit TPreviewed(int pages) : Pages(pages, "Trpt_FirstPageDae") {
        Pages.Report.OnPreview = [this](TRpPrinter& sender) { Form = &ShowPreviewWindow(sender); };
    }
    void Preview(std::function<void(Tfrm_Preview&)> user) {
        // The user callback is copied into the hook, so it outlives the parameter of Preview while
        // the report runs the preview.
        FrontEnd.WhilePreviewOpen = [this, user](TRpPrinter&) {
            // ASSERT_NE in a void lambda returns from the lambda only: without a window the user's
            // steps are skipped, and the test records the failure and goes on.
            ASSERT_NE(Form, nullptr);
            user(*Form);
        };
        // The checks written after a call to Preview see the state once the window has closed.
        Pages.Report.Preview();
    }
};

// at() throws std::out_of_range for a panel past the status bar's last one. The tests read panel 0
// as the generation status and panel 1 as the page position.
std::string Status(const Tfrm_Preview& form, int panel) {
    return form.StatusBar.at(static_cast<std::size_t>(panel)).Text;
}

TEST(PreviewWindow, TenPagesPagingZoomAndKeys) {
    TPreviewed previewed(10);
    std::vector<std::string> statusWhileGenerating;
    // Runs once per detail row while the report generates. It dereferences Form, so it relies on
    // the preview handler opening the window before the first detail band prints.
    previewed.Pages.Report.FindBand("d")->AfterPrint = [&](TRpBand&, bool) {
        // Steps the row counter of the test report by hand, so each detail band prints the next
        // row.
        ++previewed.Pages.Rows.Row;
        statusWhileGenerating.push_back(Status(*previewed.Form, 0));
    };
    previewed.Preview([](Tfrm_Preview& form) {
        EXPECT_EQ(form.Caption, "미리보기 - 10 pages");
        EXPECT_EQ(Status(form, 0), "Finished");
        EXPECT_EQ(Status(form, 1), "Page 1 of 10");
        EXPECT_FALSE(form.btnPrevPage.Enabled);
        EXPECT_TRUE(form.btnNextPage.Enabled);

        // Home and End only move the page; the Prev and Next buttons change only when they are
        // clicked or when PageUp and PageDown reach an end.
        form.KeyDown(TRpKey::End, {});
        EXPECT_EQ(form.RpPreview_Main.PageNumber(), 10);
        EXPECT_EQ(Status(form, 1), "Page 10 of 10");
        EXPECT_FALSE(form.btnPrevPage.Enabled); // Home and End leave the buttons as they were
        EXPECT_TRUE(form.btnNextPage.Enabled);
        form.Click(form.btnNextPage); // still enabled: pressing it keeps page 10 and disables it
        EXPECT_EQ(Status(form, 1), "Page 10 of 10");
        EXPECT_FALSE(form.btnNextPage.Enabled);
        EXPECT_TRUE(form.btnPrevPage.Enabled);
        form.Click(form.btnNextPage); // disabled: nothing happens
        form.KeyDown(TRpKey::PageUp, {});
        EXPECT_EQ(Status(form, 1), "Page 9 of 10");
        EXPECT_TRUE(form.btnNextPage.Enabled);
        form.KeyDown(TRpKey::Home, {});
        EXPECT_EQ(Status(form, 1), "Page 1 of 10");
        EXPECT_TRUE(form.btnPrevPage.Enabled);
        form.KeyDown(TRpKey::PageUp, {}); // on page 1: stays, and the button is disabled
        EXPECT_EQ(form.RpPreview_Main.PageNumber(), 1);
        EXPECT_FALSE(form.btnPrevPage.Enabled);
        form.KeyDown(TRpKey::PageDown, {});
        EXPECT_EQ(Status(form, 1), "Page 2 of 10");

        // Zoom starts at 100 and each click takes 10 off, so nine clicks give 10; a tenth click
        // would give 0, below the lower bound of 2, and it is refused.
        for (int i = 0; i < 9; ++i)
            form.Click(form.btnZoomOut);
        EXPECT_EQ(form.RpPreview_Main.Zoom(), 10);
        form.Click(form.btnZoomOut); // zoom 0 is refused
        EXPECT_EQ(form.RpPreview_Main.Zoom(), 10);
        form.Click(form.btnZoomIn);
        EXPECT_EQ(form.RpPreview_Main.Zoom(), 20);
        // 1995 plus 10 is 2005, above the upper bound of 2000, so the zoom stays at 1995.
        form.RpPreview_Main.SetZoom(1995);
        form.Click(form.btnZoomIn); // 2005 is refused
        EXPECT_EQ(form.RpPreview_Main.Zoom(), 1995);

        // Alt with the arrows moves the scroll bars by a tenth of their range.
        form.RpPreview_Main.SetZoom(200);
        // At zoom 200 the page is far wider than a 400 by 300 viewport, so the scroll range is
        // large enough to move in tenths.
        form.RpPreview_Main.SetViewportSize(400, 300);
        const int range = form.RpPreview_Main.HorzScrollBar.Range;
        ASSERT_GT(range, 100);
        // Each step is range / 10 in integer division, so two steps make 2 * (range / 10) and not
        // range / 5: a range of 1188 gives 118 a step and 236 in all, not 237.
        form.KeyDown(TRpKey::Right, {.Alt = true});
        form.KeyDown(TRpKey::Right, {.Alt = true});
        EXPECT_EQ(form.RpPreview_Main.HorzScrollBar.Position, 2 * (range / 10));
        form.KeyDown(TRpKey::Left, {.Alt = true});
        EXPECT_EQ(form.RpPreview_Main.HorzScrollBar.Position, range / 10);
        form.KeyDown(TRpKey::Down, {.Alt = true});
        EXPECT_EQ(form.RpPreview_Main.VertScrollBar.Position, form.RpPreview_Main.VertScrollBar.Range / 10);
        // Arrows without Alt leave the scroll bars where they were.
        form.KeyDown(TRpKey::Right, {}); // without Alt: nothing
        EXPECT_EQ(form.RpPreview_Main.HorzScrollBar.Position, range / 10);

        form.KeyDown(TRpKey::Escape, {});
        EXPECT_FALSE(form.Showing());
    });
    // While the report generates, the pages that arrive find the printer busy.
    ASSERT_EQ(statusWhileGenerating.size(), 10u);
    EXPECT_EQ(statusWhileGenerating[5], "Busy");
    EXPECT_EQ(statusWhileGenerating.back(), "Busy");
    // The closed window freed itself once the preview returned.
    EXPECT_TRUE(previewed.FrontEnd.OpenPreviewForms(previewed.Pages.Report.Printer()).empty());
}

// With a single page, Next starts enabled. Clicking it keeps page 1 and disables it, and Prev
// stays disabled because there is no earlier page.
TEST(PreviewWindow, OnePageDocument) {
    TPreviewed previewed(1);
    previewed.Preview([](Tfrm_Preview& form) {
        EXPECT_EQ(form.Caption, "미리보기 - 1 pages");
        EXPECT_EQ(Status(form, 1), "Page 1 of 1");
        EXPECT_TRUE(form.btnNextPage.Enabled);
        form.Click(form.btnNextPage);
        EXPECT_EQ(form.RpPreview_Main.PageNumber(), 1);
        EXPECT_FALSE(form.btnNextPage.Enabled);
        EXPECT_FALSE(form.btnPrevPage.Enabled);
        // The Close button hides the window just as Escape does.
        form.Click(form.btnClose);
        EXPECT_FALSE(form.Showing());
    });
}

TEST(PreviewWindow, PrintingThroughTheDialog) {
    TPreviewed previewed(10);
    TFakeFrontEnd& frontEnd = previewed.FrontEnd;
    int dialogs = 0;
    // The hook stands in for the user in each print-option dialog. The counter picks a different
    // answer for each of the three clicks on Print.
    frontEnd.InPrintOptionDialog = [&](TRpPrintOptionForm& dialog) {
        ++dialogs;
        // Returning without clicking OK leaves the dialog cancelled.
        if (dialogs == 1) return; // cancelled
        if (dialogs == 2) {
            // Choosing the range radio button is what enables the From and To edits.
            dialog.Check(dialog.RangeRb, dialog.RangeGroup());
            dialog.Type(dialog.FromEdt, "2");
            dialog.Type(dialog.ToEdt, "3");
            dialog.SetValue(dialog.CopiesSe, 2);
            dialog.Select(dialog.cbPrinters, 1);
        }
        // The dialog opens on all pages each time, so OK on the third run prints every page,
        // although the second run left 2-3 in the settings.
        dialog.Click(dialog.BitBtn1); // the third time: all pages, as the dialog starts
    };
    previewed.Preview([&](Tfrm_Preview& form) {
        TRpReport& report = previewed.Pages.Report;
        form.Click(form.btnPrint);
        EXPECT_TRUE(frontEnd.Device.Requests.empty());
        // A cancelled dialog neither prints nor writes back to the report's settings.
        EXPECT_EQ(report.PrinterSettings.FirstPage, 0); // cancel leaves the settings unchanged
        form.Click(form.btnPrint);
        ASSERT_EQ(frontEnd.Device.Requests.size(), 1u);
        // The fake device accepts one copy, so the printer repeats the range itself: pages 2-3
        // times two copies gives 2, 3, 2, 3.
        EXPECT_EQ(frontEnd.Device.Requests[0].Pages, (std::vector<int>{2, 3, 2, 3}));
        EXPECT_EQ(frontEnd.Device.Requests[0].PrinterIndex, 1);
        // OK copies the dialog's range, copies and printer into the report's PrinterSettings, so
        // later dialogs and previews start from them.
        EXPECT_EQ(report.PrinterSettings.FirstPage, 2);
        EXPECT_EQ(report.PrinterSettings.LastPage, 3);
        EXPECT_EQ(report.PrinterSettings.Copies, 2);
        EXPECT_EQ(report.PrinterSettings.PrinterIndex, 1);
        form.Click(form.btnPrint);
        ASSERT_EQ(frontEnd.Device.Requests.size(), 2u);
        EXPECT_EQ(frontEnd.Device.Requests[1].Pages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        // Printing from the preview leaves the window open.
        EXPECT_TRUE(form.Showing());
    });
    EXPECT_EQ(dialogs, 3);
}

// A printing error shows in a message dialog; the preview stays open.
TEST(PreviewWindow, APrintingErrorIsShownAndThePreviewStaysOpen) {
    TPreviewed previewed(2);
    // A refusal from the device makes the print fail with this text, which the test expects to
    // find as the only message shown.
    previewed.FrontEnd.Device.Refusal = "The printer is out of paper";
    previewed.FrontEnd.InPrintOptionDialog = [](TRpPrintOptionForm& dialog) { dialog.Click(dialog.BitBtn1); };
    previewed.Preview([&](Tfrm_Preview& form) {
        form.Click(form.btnPrint);
        EXPECT_TRUE(form.Showing());
        EXPECT_EQ(previewed.FrontEnd.Messages, std::vector<std::string>{"The printer is out of paper"});
    });
}

// The print-option dialog on its own, over the printer object of a seven-page report.
class PrintOptionDialog : public ::testing::Test {
protected:
    // Window wraps Dialog and is declared after it, so it is destroyed first and never outlives
    // the dialog it holds.
    TFakeFrontEnd FrontEnd;
    TPagesReport Pages{7};
    Tfrm_PrintOption Dialog;
    TFakeWindow Window{Dialog};

    // The report is generated before the dialog reads its printer, so the dialog sees seven pages.
    // The printer is set before the window is attached and shown.
    void SetUp() override {
        Pages.Report.Generate();
        Dialog.ReportPrinter = &Pages.Report.Printer();
        Dialog.AttachWindow(&Window);
    }
    TRpPrinter& Printer() { return Pages.Report.Printer(); }
};

TEST_F(PrintOptionDialog, StartsWithAllPagesOnTheDefaultPrinter) {
    FrontEnd.Device.Names = {"Office", "Archive", "Plotter"};
    FrontEnd.Device.Default = 2;
    EXPECT_EQ(Dialog.Caption, "Select the printer");
    // Before Show the radio button keeps its design-time caption; Show replaces it with the page
    // count of the attached printer.
    EXPECT_EQ(Dialog.AllPagesRb.Caption, "모든 페이지");
    Dialog.Show();
    EXPECT_EQ(Dialog.AllPagesRb.Caption, "All 7 pages");
    EXPECT_TRUE(Dialog.AllPagesRb.Checked);
    EXPECT_EQ(Dialog.FromEdt.Text, "1");
    EXPECT_EQ(Dialog.ToEdt.Text, "7");
    EXPECT_FALSE(Dialog.FromEdt.Enabled);
    EXPECT_FALSE(Dialog.ToEdt.Enabled);
    EXPECT_EQ(Dialog.CopiesSe.Value, 1);
    EXPECT_EQ(Dialog.cbPrinters.Items, (std::vector<std::string>{"Office", "Archive", "Plotter"}));
    EXPECT_EQ(Dialog.cbPrinters.ItemIndex, 2);
    // The fake device makes one copy unless told otherwise, so the probe finds no multiple copies
    // on the default printer.
    EXPECT_EQ(Dialog.StatusLbl.Caption, "Printer does not supports multiple copies");
    // Show runs the window's messages at least once.
    EXPECT_GT(Window.MessageRuns, 0);

    // The range buttons form one group, so checking one unchecks the other and switches the edits
    // on or off with it.
    Dialog.Check(Dialog.RangeRb, Dialog.RangeGroup());
    EXPECT_TRUE(Dialog.FromEdt.Enabled);
    EXPECT_FALSE(Dialog.AllPagesRb.Checked);
    Dialog.Check(Dialog.AllPagesRb, Dialog.RangeGroup());
    EXPECT_FALSE(Dialog.ToEdt.Enabled);
}

TEST_F(PrintOptionDialog, PageEditsTakeDigitsOnly) {
    Dialog.Show();
    Dialog.Check(Dialog.RangeRb, Dialog.RangeGroup());
    const struct {
        const char* Typed;
        const char* Kept;
    } cases[] = {{"1a", ""}, {"12", "12"}, {"-3", ""}, {" 4", ""}, {"", ""}, {"007", "007"}};
    for (const auto& c : cases) {
        Dialog.Type(Dialog.FromEdt, c.Typed);
        EXPECT_EQ(Dialog.FromEdt.Text, c.Kept) << c.Typed;
        Dialog.Type(Dialog.ToEdt, c.Typed);
        EXPECT_EQ(Dialog.ToEdt.Text, c.Kept) << c.Typed;
    }
    // An empty edit counts as page 1 at OK.
    Dialog.Type(Dialog.FromEdt, "");
    Dialog.Type(Dialog.ToEdt, "5");
    Dialog.Click(Dialog.BitBtn1);
    EXPECT_EQ(Dialog.ModalResult, TRpModalResult::Ok);
    EXPECT_EQ(Printer().FirstPage, 1);
    EXPECT_EQ(Printer().LastPage, 5);
}

// The probe reports on the printer just chosen; the report's printer object keeps its own
// printer and copies until OK.
TEST_F(PrintOptionDialog, CopiesProbeAndReset) {
    // With 99 copies made, the probe reports that the printer supports multiple copies.
    FrontEnd.Device.CopiesMade = 99;
    Printer().PrinterIndex = 0;
    Printer().Copies = 3;
    Dialog.Show();
    EXPECT_EQ(Dialog.StatusLbl.Caption, "Printer supports multiple copies");
    FrontEnd.Device.CopiesMade = 1;
    // Choosing another printer probes it at once but writes nothing to the printer object: its
    // index and copies stay 0 and 3 until OK.
    Dialog.Select(Dialog.cbPrinters, 1);
    EXPECT_EQ(Dialog.StatusLbl.Caption, "Printer does not supports multiple copies");
    EXPECT_EQ(Printer().PrinterIndex, 0);
    EXPECT_EQ(Printer().Copies, 3);

    FrontEnd.Device.CopiesMade = 99;
    // BitBtn3 selects the device's default printer, here index 0, and probes it again.
    Dialog.Click(Dialog.BitBtn3); // the default printer again, probed again
    EXPECT_EQ(Dialog.cbPrinters.ItemIndex, 0);
    EXPECT_EQ(Dialog.StatusLbl.Caption, "Printer supports multiple copies");

    // 150 is clamped to 99, and OK writes 99 to the printer object.
    Dialog.SetValue(Dialog.CopiesSe, 150); // the spin edit stops at 99
    Dialog.Select(Dialog.cbPrinters, 1);
    Dialog.Click(Dialog.BitBtn1);
    EXPECT_EQ(Printer().Copies, 99);
    EXPECT_EQ(Printer().PrinterIndex, 1);
    // All pages stays checked, so OK writes 0 and 0 as the page range.
    EXPECT_EQ(Printer().FirstPage, 0);
    EXPECT_EQ(Printer().LastPage, 0);
}

TEST_F(PrintOptionDialog, WithoutAPrinterItSaysSoAndPrintsNothing) {
    FrontEnd.Device.Names.clear();
    Dialog.Show();
    EXPECT_TRUE(Dialog.cbPrinters.Items.empty());
    EXPECT_EQ(Dialog.StatusLbl.Caption, "No printer is installed");
    // Without printers OK is disabled and a click on it sets no result; Cancel still closes with
    // Cancel.
    EXPECT_FALSE(Dialog.BitBtn1.Enabled);
    Dialog.Click(Dialog.BitBtn1);
    EXPECT_EQ(Dialog.ModalResult, TRpModalResult::None);
    Dialog.Click(Dialog.BitBtn2);
    EXPECT_EQ(Dialog.ModalResult, TRpModalResult::Cancel);

    // From the preview: nothing reaches the device.
    TPreviewed previewed(3);
    previewed.FrontEnd.Device.Names.clear();
    previewed.FrontEnd.InPrintOptionDialog = [](TRpPrintOptionForm& dialog) { dialog.Click(dialog.BitBtn1); };
    // Through the preview the disabled OK leaves the dialog unaccepted, so no request reaches the
    // device and no error message is shown.
    previewed.Preview([&](Tfrm_Preview& form) { form.Click(form.btnPrint); });
    EXPECT_TRUE(previewed.FrontEnd.Device.Requests.empty());
    EXPECT_TRUE(previewed.FrontEnd.Messages.empty());
}

TEST_F(PrintOptionDialog, AFirstPageAboveTheLastPrintsNothing) {
    Dialog.Show();
    Dialog.Check(Dialog.RangeRb, Dialog.RangeGroup());
    Dialog.Type(Dialog.FromEdt, "5");
    Dialog.Type(Dialog.ToEdt, "3");
    Dialog.Click(Dialog.BitBtn1);
    // From 5 to 3 is an empty range: Print sends nothing and returns 0 pages.
    EXPECT_EQ(Printer().Print(), 0);
    EXPECT_TRUE(FrontEnd.Device.Requests.empty());
}

} // namespace
