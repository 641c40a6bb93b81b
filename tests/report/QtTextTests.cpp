// Texts drawn as their fonts shape them, through one path: conjoining jamo print as their
// syllables, an underline runs once along a line, the screen draws where the PDF does at every
// zoom (underlined and bold texts too), and a run with a character its face lacks is measured from
// one shaping.
#include "platform/Utf8.h"
#include "platform/report/RpLineBreak.h"
#include "platform/report/RpReport.h"
#include "platform/report/qt/RpQtMeasurer.h"
#include "platform/report/qt/RpQtRender.h"
#include "platform/report/qt/RpQtShaper.h"
#include "tests/report/PdfTools.h"
#include "tests/report/QtFixture.h"
#include "tests/report/ReportTestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace {

// "각나다" written in conjoining jamo, as file names copied from some systems are.
const std::string kJamoName = "\u1100\u1161\u11A8\u1102\u1161\u1103\u1161";

class QtText : public TQtFixture {};

// One page of labels, in points from the page's corner, printed once.
class TLabels : public TRpReport {
public:
    explicit TLabels(std::shared_ptr<const TRpTextMeasurer> measurer) : TRpReport("Trpt_Texts") {
        SetMeasurer(std::move(measurer));
        Units = TRpUnits::Points();
        Margins = {0, 0, 0, 0};
        FBand = &AddBand("DetailBand1", TRpBandType::Detail, 800);
        bool once = true;
        OnNeedData = [once](TRpReport&, bool& more) mutable {
            more = once;
            once = false;
        };
    }
    TRpLabel& Add(const std::string& text, const TRpFont& font, double top, double height = 40) {
        TRpLabel& label = FBand->AddLabel("l" + std::to_string(top), 20, top, 540, height, text);
        label.Font = font;
        return label;
    }
    const TRpDocument& Generated() {
        Generate();
        return Printer().Document();
    }

private:
    TRpBand* FBand;
};

// A word of a PDF as `pdftotext -bbox` gives it, in points.
struct TWord {
    std::string Text;
    double XMin, YMin, XMax, YMax;
};

std::vector<TWord> PdfWords(const std::string& pdf) {
    std::istringstream lines(RunCommand("pdftotext -bbox '" + pdf + "' -").Output);
    std::vector<TWord> words;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<word ") == std::string::npos) continue;
        const auto value = [&](const std::string& name) {
            return std::stod(line.substr(line.find(name + "=\"") + name.size() + 2));
        };
        const std::size_t text = line.find("\">") + 2;
        words.push_back({line.substr(text, line.find("</word>") - text), value("xMin"), value("yMin"),
                         value("xMax"), value("yMax")});
    }
    return words;
}

// The top of a document's first page (as far as its labels go) drawn on white at `dpi`, as the
// preview draws it.
constexpr double kDrawnHeightPt = 240;

QImage TopOfPage(const TRpDocument& doc, double dpi) {
    const double s = dpi / 72;
    QImage image(static_cast<int>(std::lround(doc.Page(1).Width * s)),
                 static_cast<int>(std::lround(kDrawnHeightPt * s)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    TRpPagePainter(painter, doc).Paint(doc.Page(1), s);
    return image;
}

// The same of its PDF, as poppler draws it.
QImage TopOfPdf(const std::string& pdf, double dpi, const std::string& png) {
    const std::string size = " -W " + std::to_string(std::lround(595 * dpi / 72)) + " -H " +
                             std::to_string(std::lround(kDrawnHeightPt * dpi / 72));
    const TCommandResult r = RunCommand("pdftoppm -r " + std::to_string(dpi) + size +
                                        " -f 1 -l 1 -gray -png -singlefile '" + pdf + "' '" + png + "'");
    EXPECT_EQ(r.Status, 0) << r.Output;
    return QImage(QString::fromStdString(png + ".png"));
}

// The ink of a box of an image (pixels): its amount and its middle.
struct TInk {
    double Amount = 0, X = 0, Y = 0;
};

TInk InkIn(const QImage& image, const QRectF& box) {
    TInk ink;
    const int x0 = std::max(0, static_cast<int>(std::floor(box.left()))),
              x1 = std::min(image.width(), static_cast<int>(std::ceil(box.right())));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.top()))),
              y1 = std::min(image.height(), static_cast<int>(std::ceil(box.bottom())));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const double w = (255 - qGray(image.pixel(x, y))) / 255.0;
            ink.Amount += w;
            ink.X += w * (x + 0.5);
            ink.Y += w * (y + 0.5);
        }
    if (ink.Amount > 0) {
        ink.X /= ink.Amount;
        ink.Y /= ink.Amount;
    }
    return ink;
}

// The run of a page that a PDF's word belongs to (its baseline within the word's box, the word
// within its width) and where the layout put the word in it: the run's start and its characters'
// advances before it (the nearest place where the run holds the word's text, whose letters may
// stand a blank apart: "사 유 서" is one word to pdftotext).
struct TPlaced {
    const TRpTextOp* Op = nullptr;
    double X = 0;
};

TPlaced PlaceOf(const TRpDocument& doc, const TWord& word) {
    TPlaced best;
    for (const TRpTextOp* op : TextOps(doc.Page(1))) {
        if (op->Y < word.YMin || op->Y > word.YMax || word.XMin < op->X - 1 || word.XMin > op->X + op->Width)
            continue;
        double x = op->X;
        std::size_t k = 0;
        for (std::size_t pos = 0; pos < op->Text.size(); ++k) {
            if (WithoutBlanks(op->Text.substr(pos)).starts_with(word.Text) && op->Text[pos] != ' ' &&
                (!best.Op || std::abs(x - word.XMin) < std::abs(best.X - word.XMin)))
                best = {op, x};
            NextUtf8Char(op->Text, pos);
            x += op->Advances.at(k);
        }
    }
    return best;
}

// A name in conjoining jamo prints as its syllables in every mapped font: the glyphs drawn are
// the syllables' (measured so), and the PDF's text is "각나다".
TEST_F(QtText, ConjoiningJamoPrintAsTheirSyllables) {
    for (const char* family : {"NanumGothic", "NanumMyeongjo", "NanumGothicCoding"}) {
        SCOPED_TRACE(family);
        const TRpFontFace face{family, false, false};
        EXPECT_NEAR(FMeasurer->Advance(face, 10, kJamoName), FMeasurer->Advance(face, 10, "각나다"), 0.01);
        TRpShapedText shaped;
        RpShaper(face).Shape(kJamoName, shaped);
        QList<quint32> glyphs;
        for (const TRpShapedText::TGlyph& g : shaped.Glyphs) {
            EXPECT_EQ(g.Face, 0);
            glyphs.push_back(g.Index);
        }
        EXPECT_EQ(glyphs, RpShaper(face).Raw().glyphIndexesForString(QString::fromUtf8("각나다")));
    }
    TLabels report(FMeasurer);
    double top = 20;
    for (const char* font : {"굴림", "바탕", "굴림체", "Arial"})
        report.Add("공사명 " + kJamoName + " e\u0301", TRpFont{font, 12}, top += 30);
    const std::string pdf = PathOf("jamo.pdf");
    ASSERT_TRUE(RpWritePdf(report.Generated(), {1}, pdf, "Trpt_Texts"));
    const std::string text = WithoutBlanks(PdfText(pdf));
    std::size_t names = 0;
    for (std::size_t at = text.find("공사명각나다é"); at != std::string::npos;
         at = text.find("공사명각나다é", at + 1))
        ++names;
    EXPECT_EQ(names, 4u) << text;
}

// The image of a page at `dpi` and its ink that an underline adds: for each column of pixels, the
// rows where the underlined page differs from the plain one.
struct TLineRows {
    int Top = -1, Bottom = -1;
};

std::vector<TLineRows> UnderlineRows(const TRpDocument& underlined, const TRpDocument& plain, double dpi) {
    const QImage a = TopOfPage(underlined, dpi), b = TopOfPage(plain, dpi);
    std::vector<TLineRows> columns(static_cast<std::size_t>(a.width()));
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 32) {
                TLineRows& c = columns[static_cast<std::size_t>(x)];
                if (c.Top < 0) c.Top = y;
                c.Bottom = y;
            }
    return columns;
}

// An underlined title with a blank and a Latin word in a font without Hangul (three faces' runs)
// is underlined by one line from its first glyph to its last, at one height and thickness: the
// face its Korean prints in, below the syllables; the glyphs stand where they stand unlined.
TEST_F(QtText, UnderlineRunsOnceAlongEachLine) {
    const auto page = [&](bool underline) {
        auto report = std::make_unique<TLabels>(FMeasurer);
        report->Add("입찰금액 사유서 (Unit Price)", TRpFont{"Arial", 20, true, false, underline}, 40);
        report->Generate();
        return report;
    };
    const auto underlined = page(true), plain = page(false);
    const TRpDocument& doc = underlined->Printer().Document();
    const std::vector<const TRpTextOp*> ops = TextOps(doc.Page(1));
    ASSERT_GE(ops.size(), 3u);
    const double dpi = 300, s = dpi / 72;
    const int left = static_cast<int>(std::round(ops.front()->X * s));
    const int right = static_cast<int>(std::round((ops.back()->X + ops.back()->Width) * s));
    const std::vector<TLineRows> columns = UnderlineRows(doc, plain->Printer().Document(), dpi);
    const TLineRows middle = columns[static_cast<std::size_t>((left + right) / 2)];
    ASSERT_GE(middle.Top, 0);
    EXPECT_GE(middle.Bottom - middle.Top + 1, 3); // 0.058 of 20 pt at 300 dpi is about 5 pixels
    EXPECT_LE(middle.Bottom - middle.Top + 1, 7);
    for (int x = 0; x < static_cast<int>(columns.size()); ++x) {
        const TLineRows& c = columns[static_cast<std::size_t>(x)];
        if (x < left - 1 || x > right + 1) {
            EXPECT_LT(c.Top, 0) << "column " << x;
        } else if (x > left + 1 && x < right - 1) {
            EXPECT_EQ(c.Top, middle.Top) << "column " << x;
            EXPECT_EQ(c.Bottom, middle.Bottom) << "column " << x;
        }
    }
    // Below the ink of the text itself (the Hangul syllables reach below the baseline).
    const QImage text = TopOfPage(plain->Printer().Document(), dpi);
    for (int y = middle.Top - 1; y < text.height(); ++y)
        for (int x = left; x < right; ++x)
            EXPECT_GT(qGray(text.pixel(x, y)), 200) << x << "," << y;
}

// Screen and PDF draw the same glyphs at the same places: at zooms from 50 to 400 % each word of
// a page (plain, underlined, bold, the bold serif title of a cover) stands within a pixel of the
// PDF's, the cover's title drawn as heavy against the PDF's as plain text is (Qt's PDF draws that
// face twice, a regular one made bold to Qt); the PDF puts each word where the layout measured it.
TEST_F(QtText, ScreenDrawsWhereThePdfDoes) {
    TLabels report(FMeasurer);
    report.Add("입 찰 금 액 산 출 내 역 서 (Reason Paper)", TRpFont{"굴림체", 14, true, false, true}, 20);
    report.Add("사 유 서", TRpFont{"한컴바탕", 36, true}, 60, 60);
    report.Add("PE다중벽관(이중벽,고강성) D=600mm 접합 및 부설", TRpFont{"굴림", 10}, 130);
    report.Add("Unit Price 단가 산출서 L=15km", TRpFont{"Arial", 12, false, false, true}, 160);
    const TRpDocument& doc = report.Generated();
    const std::string pdf = PathOf("page.pdf");
    ASSERT_TRUE(RpWritePdf(doc, {1}, pdf, "Trpt_Texts"));
    const std::vector<TWord> words = PdfWords(pdf);
    ASSERT_GE(words.size(), 20u);

    // The PDF puts each word where the layout measured it.
    std::vector<TPlaced> placed;
    for (const TWord& word : words) {
        placed.push_back(PlaceOf(doc, word));
        ASSERT_NE(placed.back().Op, nullptr) << word.Text;
        EXPECT_NEAR(word.XMin, placed.back().X, 0.05) << word.Text;
    }

    std::set<double> underlined; // the baselines of underlined lines
    for (const TRpTextOp* op : TextOps(doc.Page(1)))
        if (op->Decoration) underlined.insert(op->Y);
    for (const int zoom : {50, 90, 130, 140, 250, 400}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        const double dpi = 96.0 * zoom / 100, s = dpi / 72;
        const QImage screen = TopOfPage(doc, dpi);
        const QImage printed = TopOfPdf(pdf, dpi, PathOf("page-" + std::to_string(zoom)));
        ASSERT_FALSE(printed.isNull());
        std::map<const TRpTextOp*, double> inkRatio; // screen against PDF, by the word's run
        for (std::size_t w = 0; w < words.size(); ++w) {
            const TWord& word = words[w];
            const TRpTextOp& op = *placed[w].Op;
            // Where: the word's glyphs down to the baseline, above any underline. Both rasterisers
            // put a baseline on a whole pixel (Qt the nearest, poppler the one above), so heights
            // may differ by that pixel.
            const QRectF glyphs(word.XMin * s - 2, word.YMin * s - 2, (word.XMax - word.XMin) * s + 4,
                                (op.Y - word.YMin) * s + 2);
            const TInk a = InkIn(screen, glyphs), b = InkIn(printed, glyphs);
            ASSERT_GT(b.Amount, 0) << word.Text;
            EXPECT_NEAR(a.X, b.X, 1.0) << word.Text;
            EXPECT_NEAR(a.Y, b.Y, 1.05) << word.Text;
            // How much ink: the whole word, where it is not underlined.
            if (underlined.contains(op.Y)) continue;
            const QRectF whole(word.XMin * s - 2, word.YMin * s - 2, (word.XMax - word.XMin) * s + 4,
                               (word.YMax - word.YMin) * s + 4);
            inkRatio[&op] = InkIn(screen, whole).Amount / InkIn(printed, whole).Amount;
        }
        ASSERT_EQ(inkRatio.size(), 2u);
        EXPECT_NEAR(inkRatio.begin()->second / std::next(inkRatio.begin())->second, 1.0, 0.1);
    }
}

// A run with a character its face lacks (an emoji, a malformed byte) or that must be shaped
// (conjoining jamo) is measured from one shaping of the whole run, however many of its boundaries
// are asked: its width grows with its length, not with the length times the boundaries. The
// emoji comes from a face that has it, the malformed byte as U+FFFD from a face that has it or
// as "?".
TEST_F(QtText, ShapedRunIsMeasuredInOnePass) {
    const TRpFontFace gothic{"NanumGothic", false, false};
    const TRpShaper& shaper = RpShaper(gothic);
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += i == 250 ? "관로 \U0001F600 " + kJamoName + " \xff " : "하수관로 터파기 ";
    std::vector<std::uint32_t> ends;
    for (const TRpBreakPoint& p : RpBreakPoints(text))
        ends.push_back(p.Offset);
    ASSERT_GT(ends.size(), 1000u);
    std::vector<double> prefixes(ends.size());
    const std::size_t before = shaper.ShapedTexts();
    FMeasurer->PrefixAdvances(gothic, 9, text, ends, prefixes);
    EXPECT_EQ(shaper.ShapedTexts() - before, 1u);
    EXPECT_TRUE(std::is_sorted(prefixes.begin(), prefixes.end()));
    EXPECT_DOUBLE_EQ(prefixes.back(), FMeasurer->Advance(gothic, 9, text));
    // Each boundary where the same text measured alone up to there ends (kerning aside).
    const std::size_t emoji = text.find("\U0001F600");
    const auto at = std::find(ends.begin(), ends.end(), emoji + 4);
    ASSERT_NE(at, ends.end());
    EXPECT_NEAR(prefixes[static_cast<std::size_t>(at - ends.begin())],
                FMeasurer->Advance(gothic, 9, std::string_view(text).substr(0, emoji + 4)), 0.05);

    // Where the emoji and the malformed byte come from.
    TRpShapedText shaped;
    shaper.Shape("가\U0001F600나\xff", shaped);
    ASSERT_EQ(shaped.Rights.size(), 4u);
    for (const auto& [index, cp] : {std::pair{1u, U'\U0001F600'}, std::pair{3u, U'\uFFFD'}}) {
        const auto glyph = std::find_if(shaped.Glyphs.begin(), shaped.Glyphs.end(),
                                        [&](const TRpShapedText::TGlyph& g) { return g.Char == index; });
        ASSERT_NE(glyph, shaped.Glyphs.end());
        const QRawFont face = shaper.Face(glyph->Face);
        const QString character = QString::fromUcs4(&cp, 1);
        if (glyph->Face > 0) {
            EXPECT_TRUE(face.supportsCharacter(cp));
            EXPECT_EQ(glyph->Index, face.glyphIndexesForString(character).value(0));
        } else if (cp == U'\uFFFD') {
            EXPECT_EQ(glyph->Index, face.glyphIndexesForString(QStringLiteral("?")).value(0));
        }
        EXPECT_GT(shaped.Rights[index] - shaped.Rights[index - 1], 0.2) << "no glyph of its own";
    }
}

} // namespace
