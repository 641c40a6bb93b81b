// The batch contract for reports, in process: preview PDFs and `report` lines, print answers
// taken only while a preview is open, print PDFs with their pages repeated per copy, documents
// without pages, direct printing and the standard preview.
#include "platform/BatchUi.h"
#include "platform/qt/BatchReportFrontEnd.h"
#include "reports/bid/u_frm_Preview.h"
#include "tests/report/PdfTools.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/testkit/TestKit.h"

#include "platform/report/RpComposite.h"

#include <gtest/gtest.h>

namespace {

// The print answer must begin with the exact lowercase word "print" and that word must end the
// text or be followed by a blank, which is why "printer", "Print" and " print" are rejected. Any
// option word that is not pages= or copies= or printer=, or any malformed number, throws
// std::invalid_argument.
TEST(PrintAnswers, Parsing) {
    EXPECT_TRUE(IsPrintAnswer("print"));
    EXPECT_TRUE(IsPrintAnswer("print pages=1-2"));
    for (const char* other : {"printer", "cancel", "Print", " print", "yes", ""})
        EXPECT_FALSE(IsPrintAnswer(other)) << other;

    const TPrintAnswer all = ParsePrintAnswer("print");
    // A bare "print" leaves the page range, the copy count and the printer all unset.
    EXPECT_FALSE(all.FirstPage || all.Copies || all.Printer);
    const TPrintAnswer full = ParsePrintAnswer("print pages=2-3 copies=2 printer=Office Laser 2");
    EXPECT_EQ(full.FirstPage, 2);
    EXPECT_EQ(full.LastPage, 3);
    EXPECT_EQ(full.Copies, 2);
    EXPECT_EQ(full.Printer, "Office Laser 2");
    // The doubled blank and the reversed option order are accepted. A single page number fills
    // both ends of the range, so "pages=4" gives 4-4.
    const TPrintAnswer one = ParsePrintAnswer("print  copies=3 pages=4");
    EXPECT_EQ(one.FirstPage, 4);
    EXPECT_EQ(one.LastPage, 4);
    EXPECT_EQ(one.Copies, 3);
    for (const char* bad :
         {"print pages=a-3", "print pages=2-", "print copies=two", "print pages=1-2 colour"})
        EXPECT_THROW(ParsePrintAnswer(bad), std::invalid_argument) << bad;
}

// Each test gets a fresh temporary directory, which serves as both the start directory and the
// home of the transcript. The batch front end is installed for the test's duration only.
class BatchReports : public ::testing::Test {
protected:
    TTempDir Dir;
    std::unique_ptr<TBatchUi> Ui;
    std::unique_ptr<TBatchReportFrontEnd> FrontEnd;
    TRpFrontEnd* Previous = nullptr;

    void SetUp() override {
        TBatchSettings s;
        s.TranscriptPath = (Dir.Path() / "transcript.txt").string();
        s.StartDir = Dir.Path().string();
        Ui = std::make_unique<TBatchUi>(s);
        FrontEnd = std::make_unique<TBatchReportFrontEnd>(*Ui);
        // RpSetFrontEnd returns the front end it replaces. TearDown puts that one back, so later
        // tests do not report through a destroyed front end.
        Previous = RpSetFrontEnd(FrontEnd.get());
    }
    void TearDown() override { RpSetFrontEnd(Previous); }

    std::string PathOf(const std::string& name) const { return (Dir.Path() / name).string(); }
    std::vector<TTranscriptLine> Transcript() const {
        return ParseTranscript(ReadFile(Dir.Path() / "transcript.txt"));
    }
    // The text of each page of a PDF, blanks removed.
    static std::vector<std::string> Pages(const std::string& pdf) {
        std::vector<std::string> pages;
        for (int p = 1; p <= PdfPageCount(pdf); ++p)
            pages.push_back(WithoutBlanks(PdfText(pdf, p)));
        return pages;
    }
};

// A ten-page preview printed as pages 2-3, two copies; then a preview whose next answer is no
// print answer: the answer stays for whatever asks next and nothing is printed.
TEST_F(BatchReports, PreviewAndPrintAnswers) {
    TPagesReport pages(10, "Trpt_FirstPageDae");
    pages.Report.OnPreview = [](TRpPrinter& sender) { ShowPreviewWindow(sender); };
    // Answers are consumed in queue order, and only while a preview is open.
    Ui->Answers().Add("print pages=2-3 copies=2");
    Ui->Answers().Add("cancel");
    // The first preview takes "print pages=2-3 copies=2". The second preview finds "cancel", which
    // is not a print answer, so it leaves "cancel" queued and prints nothing.
    pages.Report.Preview();
    pages.Report.Preview();

    // Files are numbered per report. The print PDF shares its preview's number with a -print
    // suffix, and the second preview gets 002.
    const std::string preview = PathOf("001-Trpt_FirstPageDae.pdf"),
                      print = PathOf("001-Trpt_FirstPageDae-print.pdf");
    EXPECT_EQ(ListFiles(Dir.Path()),
              (std::vector<std::string>{"001-Trpt_FirstPageDae-print.pdf", "001-Trpt_FirstPageDae.pdf",
                                        "002-Trpt_FirstPageDae.pdf", "transcript.txt"}));
    EXPECT_EQ(PdfPageCount(preview), 10);
    EXPECT_NE(PdfInfo(preview).find("Title:           Trpt_FirstPageDae"), std::string::npos);
    // Copies repeat the whole range in order: 2,3,2,3 rather than 2,2,3,3.
    EXPECT_EQ(Pages(print), (std::vector<std::string>{"page2", "page3", "page2", "page3"}));
    // The answer line comes between the preview's report line, which holds the path and page
    // count, and the print it caused.
    EXPECT_EQ(Transcript(), (std::vector<TTranscriptLine>{
                                {"report", "Trpt_FirstPageDae", preview + " 10"},
                                {"answer", "", "print pages=2-3 copies=2"},
                                {"print", "Trpt_FirstPageDae", print + " pages=2-3 copies=2"},
                                {"report", "Trpt_FirstPageDae", PathOf("002-Trpt_FirstPageDae.pdf") + " 10"},
                            }));
    EXPECT_EQ(Ui->Answers().Peek(), "cancel");
    EXPECT_TRUE(FrontEnd->OpenPreviewForms(pages.Report.Printer()).empty());
}

TEST_F(BatchReports, NoPagesNoFileAndDirectPrint) {
    // A report with no pages writes a report line with an empty path and page count 0, and creates
    // no file. It still uses number 001, so the direct print below is 002.
    TPagesReport empty(0, "Trpt_FirstPageDae");
    empty.Report.OnPreview = [](TRpPrinter& sender) { ShowPreviewWindow(sender); };
    empty.Report.Preview();
    TPagesReport two(2, "Tfrm_rep_ReasonPaper_Ver5");
    two.Report.PrinterSettings.Copies = 2;
    // Print without a preview takes its copies from PrinterSettings and prints every page, here
    // 1-2.
    two.Report.Print();
    const std::string print = PathOf("002-Tfrm_rep_ReasonPaper_Ver5-print.pdf");
    EXPECT_EQ(Transcript(), (std::vector<TTranscriptLine>{
                                {"report", "Trpt_FirstPageDae", " 0"},
                                {"print", "Tfrm_rep_ReasonPaper_Ver5", print + " pages=1-2 copies=2"},
                            }));
    EXPECT_EQ(Pages(print), (std::vector<std::string>{"page1", "page2", "page1", "page2"}));
    EXPECT_EQ(ListFiles(Dir.Path()),
              (std::vector<std::string>{"002-Tfrm_rep_ReasonPaper_Ver5-print.pdf", "transcript.txt"}));
}

// With MORVANE_LAYOUT_CHECK=1 a document that does not fit writes a `layout` line per finding
// after its `report` or direct `print` line; without it, none.
TEST_F(BatchReports, LayoutLinesWithTheLayoutCheck) {
    TTestReport report("Trpt_FirstPage");
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 20);
    band.AddLabel("rpl_Name", 0, 0, 20, 10, "abcdefghijkl"); // 60 wide at 10 points
    report.OnPreview = [](TRpPrinter& sender) { ShowPreviewWindow(sender); };
    const std::string cut =
        "page 1, rpl_Name: \"abcdefghijkl\" cut after \"abcde\": \"fghijkl\" lost (42.0 wide in a box 20.0 wide)";
    // This preview runs without the variable set, so it writes only its report line. The two runs
    // below each add one layout line: 2 reports + print + 2 layouts = 5.
    report.Preview();
    setenv("MORVANE_LAYOUT_CHECK", "1", 1);
    report.Preview();
    report.Print();
    // The environment is process-wide, so the variable is removed before other tests run.
    unsetenv("MORVANE_LAYOUT_CHECK");
    const std::vector<TTranscriptLine> lines = Transcript();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].Kind, "report");
    EXPECT_EQ(lines[1].Kind, "report");
    EXPECT_EQ(lines[2], (TTranscriptLine{"layout", "Trpt_FirstPage", cut}));
    EXPECT_EQ(lines[3].Kind, "print");
    EXPECT_EQ(lines[4], (TTranscriptLine{"layout", "Trpt_FirstPage", cut}));
}

// The standard preview of a composite prints from a print answer too; an answer naming a
// printer there is not is reported and prints nothing, in either preview.
TEST_F(BatchReports, StandardPreviewAndAnUnknownPrinter) {
    // The composite joins a 2-page and a 1-page report into 3 pages. So "pages=3" prints the
    // second report's only page, whose text is "page1".
    TPagesReport first(2), second(1);
    TRpCompositeReport composite("Trp_prtVELUN");
    composite.OnAddReports = [&](TRpCompositeReport& c) { c.Reports = {&first.Report, &second.Report}; };
    TPagesReport single(1, "Trpt_FirstPage");
    single.Report.OnPreview = [](TRpPrinter& sender) { ShowPreviewWindow(sender); };
    // Each preview consumes one answer in turn: the two composite previews take the first two, and
    // the single report takes "printer=PDF".
    for (const char* answer : {"print pages=3", "print printer=Nowhere", "print printer=PDF"})
        Ui->Answers().Add(answer);
    composite.Preview();
    composite.Preview();
    single.Report.Preview();

    EXPECT_EQ(Pages(PathOf("001-Trp_prtVELUN-print.pdf")), std::vector<std::string>{"page1"});
    const auto lines = Transcript();
    // Each of the three previews writes three lines (report, answer, then print or error), giving
    // 9 lines in total.
    ASSERT_EQ(lines.size(), 9u);
    // A single page 3 is written as 3-3, and copies default to 1.
    EXPECT_EQ(lines[2], (TTranscriptLine{"print", "Trp_prtVELUN",
                                         PathOf("001-Trp_prtVELUN-print.pdf") + " pages=3-3 copies=1"}));
    EXPECT_EQ(lines[5], (TTranscriptLine{"error", "Error", "No printer named Nowhere"}));
    EXPECT_EQ(lines[8], (TTranscriptLine{"print", "Trpt_FirstPage",
                                         PathOf("003-Trpt_FirstPage-print.pdf") + " pages=1-1 copies=1"}));
    // The unknown printer produced an error line and no file. The third preview's print still took
    // number 003.
    EXPECT_FALSE(fs::exists(PathOf("002-Trp_prtVELUN-print.pdf")));
}

} // namespace
