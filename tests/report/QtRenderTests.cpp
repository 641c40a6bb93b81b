// Qt measuring and rendering: the fonts the mapping needs, Qt's font metrics, pages as images,
// PDF files read back with poppler-utils (text, fonts, title, page sizes, images) and printing
// through a QPrinter.
#include "platform/report/RpLineBreak.h"
#include "platform/report/qt/RpPdfPrintDevice.h"
#include "platform/report/qt/RpQtMeasurer.h"
#include "platform/report/qt/RpQtRender.h"
#include "tests/picture/PictureFixtures.h"
#include "tests/report/PdfTools.h"
#include "tests/report/QtFixture.h"
#include "tests/report/ReportTestSupport.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class QtRender : public TQtFixture {};

TEST_F(QtRender, MappedFontsAreInstalled) {
    EXPECT_TRUE(RpMissingFontFamilies().empty());
}

TEST_F(QtRender, QtMetricsScaleWithSizeAndHangulFallsBack) {
    const TRpFontFace arial{"Liberation Sans", false, false};
    const double ten = FMeasurer->Advance(arial, 10, "Morvane 123");
    EXPECT_GT(ten, 20);
    EXPECT_NEAR(FMeasurer->Advance(arial, 20, "Morvane 123"), 2 * ten, 1e-9);
    const TRpFontFace coding{"NanumGothicCoding", false, false};
    EXPECT_NEAR(FMeasurer->Advance(coding, 10, "iiii"), FMeasurer->Advance(coding, 10, "MMMM"), 1e-9);
    // Korean in an Arial label is measured in NanumGothic.
    const TRpFontFace gothic{"NanumGothic", false, false};
    EXPECT_NEAR(RpTextWidth(*FMeasurer, TRpFont{"Arial", 10}, "가나다"),
                FMeasurer->Advance(gothic, 10, "가나다"), 1e-9);
    const TRpLineMetrics metrics = FMeasurer->Metrics(gothic, 10);
    EXPECT_GT(metrics.Ascent, 6);
    EXPECT_GT(metrics.Descent, 1);
    EXPECT_LT(metrics.Height(), 15);
}

// Prefix widths from one pass over the whole text, read at every cluster boundary: the whole
// text's is its Advance but for a hair (the glyphs' kerned advances against the shaped text),
// they never go back, and each is within a kerning pair of the Advance of the prefix alone (the
// prefix's width holds the kerning with the character after it).
TEST_F(QtRender, PrefixAdvancesFollowTheText) {
    const TRpFontFace gothic{"NanumGothic", false, false};
    const TRpFontFace arial{"Liberation Sans", false, false};
    const TRpFontFace myeongjo{"NanumMyeongjo", true, false};
    const struct {
        TRpFontFace Face;
        std::string Text;
    } cases[] = {
        {gothic, "PE다중벽관(이중벽,고강성)D=600mm접합및부설(기초잡석포함,되메우기별도)"},
        {gothic, "Φ300mm×L=6,000mm(KS D 3562,SCH40,아연도금)"},
        {myeongjo, "철근콘크리트 구조물 거푸집 설치 및 해체(합판 3회 사용)"},
        {arial, "AVATAR Wave Type, To Yo fi ffl 6,000mm L=15km"},
        {arial, "  indented   and spaced  "},
        {gothic, "가\U0001F600나 e\u0301 \xff끝"}, // a character above U+FFFF, a combining mark, a bad byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        std::vector<std::uint32_t> ends;
        for (const TRpBreakPoint& p : RpBreakPoints(c.Text))
            ends.push_back(p.Offset);
        ASSERT_EQ(ends.back(), c.Text.size());
        std::vector<double> prefixes(ends.size(), -1);
        FMeasurer->PrefixAdvances(c.Face, 9, c.Text, ends, prefixes);
        const double whole = FMeasurer->Advance(c.Face, 9, c.Text);
        EXPECT_NEAR(prefixes.back(), whole, whole * 1e-3);
        EXPECT_TRUE(std::is_sorted(prefixes.begin(), prefixes.end()));
        EXPECT_GT(prefixes.front(), 0);
        double largest = 0;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            const double alone = FMeasurer->Advance(c.Face, 9, std::string_view(c.Text).substr(0, ends[i]));
            largest = std::max(largest, std::abs(prefixes[i] - alone));
        }
        // Kerning pairs are up to about a seventh of the size ("To", "P,"); a misplaced index
        // would be off by a character (a Hangul syllable is the whole size).
        EXPECT_LT(largest, 0.2 * 9);
    }
    // Lines one font's line spacing apart: at least ascent and descent, scaled like them.
    const TRpLineMetrics ten = FMeasurer->Metrics(gothic, 10), twenty = FMeasurer->Metrics(gothic, 20);
    EXPECT_GE(ten.LineSpacing, ten.Height() - 1e-9);
    EXPECT_NEAR(twenty.LineSpacing, 2 * ten.LineSpacing, 1e-9);
}

// A font's glyphs come from its character map looked up once a character: the same glyphs and
// advances as the map and the font give for the whole text, whichever characters were asked for
// before; none where a character has no glyph of the face's own, takes two UTF-16 units or is
// shaped with its neighbours.
TEST_F(QtRender, GlyphFontsGiveTheFontsOwnGlyphs) {
    const auto rawOf = [](const char* family) {
        QRawFont raw = QRawFont::fromFont(RpQtFont({family, false, false}, 10));
        raw.setPixelSize(10);
        return raw;
    };
    TRpGlyphFont gothic(rawOf("NanumGothic")), arial(rawOf("Liberation Sans")), none;
    const struct {
        TRpGlyphFont& Font;
        const char* Text;
        bool Has;
    } cases[] = {
        {gothic, "PE다중벽관(이중벽,고강성)D=600mm", true},
        {gothic, "다중 다중 600mm (KS D 3562)", true}, // characters asked for before
        {arial, "AVATAR To fi 6,000mm", true},
        {arial, "Arial 한글", false}, // Hangul is another face's
        {gothic, "가😀나", false},
        {gothic, "가\u11A8나", false}, // a jamo that joins the syllable before it is shaped
        {none, "a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const QString text = QString::fromUtf8(c.Text);
        QList<quint32> glyphs;
        QList<QPointF> advances;
        ASSERT_EQ(c.Font.Advances(text, glyphs, advances), c.Has);
        if (!c.Has) continue;
        const QRawFont& raw = c.Font.Raw();
        EXPECT_EQ(glyphs, raw.glyphIndexesForString(text));
        EXPECT_EQ(advances,
                  raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances | QRawFont::UseDesignMetrics));
    }
}

// A landscape cover-like page in every mapped font, a stretching rich text over two pages, and
// a picture.
class TKoreanReport : public TRpReport {
public:
    explicit TKoreanReport(std::shared_ptr<const TRpTextMeasurer> measurer) : TRpReport("Trpt_FirstPage") {
        SetMeasurer(std::move(measurer));
        Orientation = TRpOrientation::Landscape;
        Margins = {15, 10, 10, 10};
        Font = TRpFont{"굴림체", 12};
        TRpBand& band = AddBand("DetailBand1", TRpBandType::Detail, 120);
        TRpLabel& title = band.AddLabel("rpl_Title", 0, 0, 277, 15, "입 찰 금 액  산 출 내 역 서");
        title.Alignment = TRpAlignment::Center;
        title.Font = TRpFont{"굴림체", 24, true, false, true};
        band.AddLabel("RpLabel10", 10, 30, 250, 10, "육백사십오억삼천구백팔십사만칠천원정").Font.Name =
            "굴림";
        band.AddLabel("RpLabel13", 10, 42, 250, 10, "(￦ 64,539,847,000)").Font.Name = "바탕";
        band.AddLabel("arial", 10, 54, 250, 10, "Arial 한글 label").Font.Name = "Arial";
        band.AddLabel("narrow", 10, 66, 250, 10, "Arial Narrow 1,234,567").Font.Name = "Arial Narrow";
        band.AddShape("box", TRpShapeKind::Rectangle, 5, 28, 267, 50).Pen.Width = 1;
        band.AddImage("RpImage1", 200, 80, 40, 30).LoadJpeg(MakeJpeg(64, 48, 200, 30, 30));
        TRpRichText& rich = band.AddRichText("RpRichText1", 10, 112, 200, 6);
        rich.Stretch = true;
        for (int i = 1; i <= 40; ++i)
            rich.Lines.Add("사유 " + std::to_string(i) + "번째 줄입니다.");
        TRpBand& footer = AddBand("pf", TRpBandType::PageFooter, 8);
        footer.AddPageNumber("rps_PageNumber", 240, 0, 37, 8, "Page : ").Alignment = TRpAlignment::Right;
        bool once = true;
        OnNeedData = [once](TRpReport&, bool& more) mutable {
            more = once;
            once = false;
        };
    }
};

TEST_F(QtRender, PdfEmbedsFontsAndKoreanTextExtracts) {
    TKoreanReport report(FMeasurer);
    report.Generate();
    const TRpDocument& doc = report.Printer().Document();
    ASSERT_GE(doc.PageCount(), 2); // the rich text runs onto a second page
    std::vector<int> pages;
    for (int p = 1; p <= doc.PageCount(); ++p)
        pages.push_back(p);
    const std::string pdf = PathOf("001-Trpt_FirstPage.pdf");
    ASSERT_TRUE(RpWritePdf(doc, pages, pdf, report.ReportClassName()));

    const TCommandResult info = RunCommand("pdfinfo '" + pdf + "'");
    EXPECT_EQ(info.Status, 0);
    EXPECT_NE(info.Output.find("Title:           Trpt_FirstPage"), std::string::npos) << info.Output;
    EXPECT_NE(info.Output.find("Pages:           " + std::to_string(pages.size())), std::string::npos)
        << info.Output;
    EXPECT_NE(info.Output.find("842 x 595 pts (A4)"), std::string::npos) << info.Output;

    const TCommandResult fonts = RunCommand("pdffonts '" + pdf + "'");
    for (const char* family :
         {"NanumGothic", "NanumGothicCoding", "NanumMyeongjo", "LiberationSans", "LiberationSansNarrow"})
        EXPECT_NE(fonts.Output.find(family), std::string::npos) << family << "\n" << fonts.Output;
    EXPECT_GE(ExpectFontsEmbedded(pdf), 5);

    const std::string text = WithoutBlanks(RunCommand("pdftotext -layout '" + pdf + "' -").Output);
    for (const char* expected : {"입찰금액산출내역서", "육백사십오억삼천구백팔십사만칠천원정",
                                 "(￦64,539,847,000)", "Arial한글label", "ArialNarrow1,234,567",
                                 "사유1번째줄입니다.", "사유40번째줄입니다.", "Page:1", "Page:2"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    const TCommandResult images = RunCommand("pdfimages -list '" + pdf + "'");
    EXPECT_NE(images.Output.find("64    48"), std::string::npos) << images.Output;
}

// A PDF places its glyphs on whole device pixels (1200 to the inch, 0.06 pt): its text is then
// written with whole numbers, a fifth smaller and quicker to write than fractions of a pixel. The
// underlined title's too: it is drawn as every other text is.
TEST_F(QtRender, PdfPlacesGlyphsOnWholeDevicePixels) {
    TKoreanReport report(FMeasurer);
    report.Generate();
    const std::string pdf = PathOf("001-Trpt_FirstPage.pdf");
    ASSERT_TRUE(RpWritePdf(report.Printer().Document(), {1}, pdf, report.ReportClassName()));
    std::istringstream words(RunCommand("pdftotext -bbox '" + pdf + "' -").Output);
    const std::set<std::string> kTitle = {"입", "찰", "금", "액", "산", "출", "내", "역", "서"}; // spaced out
    int placed = 0;
    for (std::string line; std::getline(words, line);) {
        const std::size_t x = line.find("<word xMin=\""), text = line.find("\">") + 2;
        if (x == std::string::npos) continue;
        const std::string word = line.substr(text, line.find("</word>") - text);
        if (!kTitle.contains(word) &&
            !std::set<std::string>{"육백사십오억삼천구백팔십사만칠천원정", "(￦", "64,539,847,000)", "Arial",
                                   "한글", "label", "Narrow", "1,234,567", "사유", "번째", "줄입니다.",
                                   "Page"}
                 .contains(word))
            continue;
        const double pixels = std::stod(line.substr(x + 12)) * 1200 / 72;
        EXPECT_NEAR(pixels, std::round(pixels), 1e-3) << line;
        ++placed;
    }
    EXPECT_GE(placed, 20);
}

TEST_F(QtRender, PageSequencesRepeatPagesAndMixOrientations) {
    TPagesReport portrait(3);
    portrait.Report.SetMeasurer(FMeasurer);
    portrait.Report.Generate();
    TRpDocument doc = portrait.Report.Printer().Document();
    TRpPage wide;
    wide.Width = kA4HeightPt;
    wide.Height = kA4WidthPt;
    doc.AddPage(std::move(wide));

    const std::string pdf = PathOf("print.pdf");
    ASSERT_TRUE(RpWritePdf(doc, {2, 3, 2, 3, 4}, pdf, "Trpt_Pages"));
    const std::string expected[] = {"page2", "page3", "page2", "page3", ""};
    for (int p = 1; p <= 5; ++p) {
        const std::string range = " -f " + std::to_string(p) + " -l " + std::to_string(p) + " ";
        EXPECT_EQ(WithoutBlanks(RunCommand("pdftotext" + range + "'" + pdf + "' -").Output), expected[p - 1])
            << p;
    }
    const TCommandResult info = RunCommand("pdfinfo -f 1 -l 5 '" + pdf + "'");
    EXPECT_NE(info.Output.find("Page    1 size:  595 x 842 pts (A4)"), std::string::npos) << info.Output;
    EXPECT_NE(info.Output.find("Page    5 size:  842 x 595 pts (A4)"), std::string::npos) << info.Output;

    EXPECT_FALSE(RpWritePdf(doc, {}, PathOf("none.pdf"), "x"));
    EXPECT_FALSE(fs::exists(PathOf("none.pdf")));
    EXPECT_THROW(RpWritePdf(doc, {1}, PathOf("missing-folder/x.pdf"), "x"), std::runtime_error);
    EXPECT_THROW(RpWritePdf(doc, {9}, PathOf("bad.pdf"), "x"), std::out_of_range);
    EXPECT_FALSE(fs::exists(PathOf("bad.pdf")));
}

TEST_F(QtRender, PrintsThroughAQPrinter) {
    TKoreanReport report(FMeasurer);
    report.Generate();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = PathOf("printer.pdf");
    printer.setOutputFileName(QString::fromStdString(pdf));
    RpPrintPages(printer, report.Printer().Document(), {2, 1});
    const TCommandResult info = RunCommand("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.Output.find("Pages:           2"), std::string::npos) << info.Output;
    EXPECT_NE(info.Output.find("842 x 595 pts (A4)"), std::string::npos) << info.Output;
    const std::string first = WithoutBlanks(RunCommand("pdftotext -f 1 -l 1 '" + pdf + "' -").Output);
    EXPECT_NE(first.find("Page:2"), std::string::npos) << first;
}

// The batch print: pages 2-3, two copies, on a device that makes no copies itself.
TEST_F(QtRender, PdfPrintDeviceWritesEachJob) {
    TPagesReport pages(10, "Trpt_FirstPage");
    TRpReport& report = pages.Report;
    report.SetMeasurer(FMeasurer);
    report.Generate();
    std::vector<std::string> written;
    TRpPdfPrintDevice device(
        {"PDF"}, [&](const TRpPrintRequest& r) { return PathOf("001-" + r.ReportClass + "-print.pdf"); },
        [&](const TRpPrintRequest&, const std::string& path) { written.push_back(path); });
    TRpPrinter& printer = report.Printer();
    printer.SetDevice(&device);
    EXPECT_EQ(printer.AcceptedCopies(2), 1);
    printer.FirstPage = 2, printer.LastPage = 3, printer.Copies = 2;
    EXPECT_EQ(printer.Print(), 4);
    ASSERT_EQ(written, std::vector<std::string>{PathOf("001-Trpt_FirstPage-print.pdf")});
    const std::string text = RunCommand("pdftotext '" + written[0] + "' -").Output;
    EXPECT_EQ(WithoutBlanks(text), "page2page3page2page3");
    printer.FirstPage = 5, printer.LastPage = 4; // nothing to print: no file
    EXPECT_EQ(printer.Print(), 0);
    EXPECT_EQ(written.size(), 1u);
}

TEST_F(QtRender, PageImageShowsThePage) {
    TRpDocument doc;
    TRpPage page;
    page.Width = kA4WidthPt;
    page.Height = kA4HeightPt;
    TRpRectOp box;
    box.Rect = {72, 72, 72, 36};
    box.Fill = clBlack;
    page.Ops.emplace_back(std::move(box));
    TRpTextOp text;
    text.X = 72, text.Y = 300, text.Width = 200;
    text.Font = doc.FontIndex(TRpDocFont{{"NanumGothic", true, false}, 24});
    text.Text = "미리보기 Preview";
    page.Ops.emplace_back(std::move(text));
    doc.AddPage(std::move(page));
    const QImage image = RpRenderPageImage(doc, 1, 96);
    ASSERT_EQ(image.width(), 794);
    ASSERT_EQ(image.height(), 1123);
    EXPECT_EQ(image.pixelColor(120, 120), QColor(Qt::black)); // inside the box (96..192, 96..144)
    EXPECT_EQ(image.pixelColor(90, 90), QColor(Qt::white));
    int dark = 0;
    for (int y = 370; y < 402; ++y)
        for (int x = 96; x < 360; ++x)
            dark += image.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 200); // the text was drawn
}

} // namespace

namespace {

// The pixel widths of the images `pdfimages -list` finds, in order.
std::vector<int> PdfImageWidths(const std::string& pdf) {
    const TCommandResult r = RunCommand("pdfimages -list '" + pdf + "'");
    std::vector<int> widths;
    std::istringstream lines(r.Output);
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n < 2 || line.empty()) continue; // the heads
        std::istringstream fields(line);
        std::string page, num, type;
        int width = 0;
        fields >> page >> num >> type >> width;
        widths.push_back(width);
    }
    return widths;
}

// A page keeps a picture as it was loaded, not its pixels, or, where it is more than twice the
// size its box takes at 150 pixels per inch, the picture reduced by halvings to no less than
// that. Whoever draws the page decodes it at the size it draws it (no finer than 150 per inch).
// An 800-pixel JPEG in a one-inch box is kept at 200 pixels; a 100-pixel one as loaded.
TEST_F(QtRender, PagesKeepPicturesAsLoadedOrReducedToTheirBox) {
    TRpReport report("TRpReport2");
    report.SetMeasurer(FMeasurer);
    report.Units = TRpUnits::Points();
    TRpBand& band = report.AddBand("d", TRpBandType::Detail, 200);
    const auto large = MakeJpeg(800, 800, 30, 60, 220), small = MakeJpeg(100, 100, 30, 60, 220);
    TRpImage& image = band.AddImage("RpImage1", 0, 0, 72, 72);
    image.LoadJpeg(large);
    image.Stretch = true;
    TRpImage& kept = band.AddImage("RpImage2", 100, 0, 72, 72);
    kept.LoadJpeg(small);
    kept.Stretch = true;
    bool once = true;
    report.OnNeedData = [&once](TRpReport&, bool& more) {
        more = once;
        once = false;
    };
    report.Generate();
    const TRpDocument& doc = report.Printer().Document();
    ASSERT_EQ(doc.PageCount(), 1);
    std::vector<const TRpImageOp*> ops;
    for (const TRpDrawOp& op : doc.Page(1).Ops)
        if (const auto* i = std::get_if<TRpImageOp>(&op)) ops.push_back(i);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0]->Image->Width, 200);
    EXPECT_EQ(ops[0]->Image->Height, 200);
    EXPECT_LT(ops[0]->Image->Bytes().size(), large.size());
    EXPECT_EQ(ops[1]->Image, kept.Picture()->Source()); // as loaded, shared
    EXPECT_EQ(ops[1]->Image->Bytes(), small);

    const std::string pdf = PathOf("001-TRpReport2.pdf");
    ASSERT_TRUE(RpWritePdf(doc, {1, 1}, pdf, "TRpReport2"));
    // Drawn twice in a row: decoded, and stored in the file, once each.
    EXPECT_EQ(PdfImageWidths(pdf), (std::vector<int>{200, 100, 200, 100}));
    EXPECT_EQ(RunCommand("pdfimages -list '" + pdf + "' | awk 'NR>2{print $11}' | sort -u | wc -l").Output,
              "2\n");

    const QImage page = RpRenderPageImage(doc, 1, 96);
    const QPoint middle(static_cast<int>(RpMmToPoints(report.Margins.Left) * 96 / 72) + 48,
                        static_cast<int>(RpMmToPoints(report.Margins.Top) * 96 / 72) + 48);
    const QColor colour = page.pixelColor(middle);
    EXPECT_NEAR(colour.red(), 30, 4);
    EXPECT_NEAR(colour.green(), 60, 4);
    EXPECT_NEAR(colour.blue(), 220, 4);
}

} // namespace
