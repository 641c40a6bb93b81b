// Font mapping, Hangul fallback runs, line splitting, word wrap and the fixed measurer.
#include "platform/report/RpFonts.h"
#include "platform/report/RpTextLayout.h"
#include "tests/report/ReportTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Tests how Windows font names map to the installed families, and how text in a Latin font splits
// into runs that fall back to a Hangul family. Also covers splitting text at CR, LF and CRLF, the
// fixed measurer's advances and metrics, and the width, height and line-break services that
// handlers call on a report and its rich-text items.
TEST(FontMapping, WindowsNamesMapToInstalledFamilies) {
    const std::pair<const char*, const char*> cases[] = {
        {"굴림", "NanumGothic"},
        {"굴림체", "NanumGothicCoding"},
        {"바탕", "NanumMyeongjo"},
        {"한컴바탕", "NanumMyeongjo"},
        {"Arial", "Liberation Sans"},
        {" arial ", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"ARIAL NARROW", "Liberation Sans Narrow"},
        {"Tahoma", "NanumGothic"},
        {"", "NanumGothic"},
    };
    // Matching ignores case and surrounding spaces. Unknown and empty names fall back to the
    // default Korean family.
    for (const auto& [name, family] : cases)
        EXPECT_EQ(RpMapFontName(name), family) << name;
}

TEST(FontMapping, HangulInLatinFontsFallsBackToNanumGothic) {
    const TRpFont arial{"Arial", 9, true};
    const auto runs = RpFontRuns(arial, "Page 3 쪽 (￦ 1,000) Ⅱ");
    // A new run starts wherever the text switches between Latin characters and characters that
    // need the fallback family, here Hangul, "￦" and "Ⅱ". Every run keeps the bold flag.
    ASSERT_EQ(runs.size(), 6u);
    const std::pair<const char*, const char*> expected[] = {
        {"Liberation Sans", "Page 3 "}, {"NanumGothic", "쪽"},           {"Liberation Sans", " ("},
        {"NanumGothic", "￦"},          {"Liberation Sans", " 1,000) "}, {"NanumGothic", "Ⅱ"}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].Face.Family, expected[i].first) << i;
        EXPECT_EQ(runs[i].Text, expected[i].second) << i;
        EXPECT_TRUE(runs[i].Face.Bold);
    }
    // A Korean font keeps everything in one run.
    const auto gulim = RpFontRuns(TRpFont{"굴림체", 9}, "Page 3 쪽");
    ASSERT_EQ(gulim.size(), 1u);
    EXPECT_EQ(gulim[0].Face.Family, "NanumGothicCoding");
    // Empty text gives no runs.
    EXPECT_TRUE(RpFontRuns(TRpFont{"Arial", 9}, "").empty());
}

TEST(TextLayout, LinesBreakAtCrLfAndCrLf) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"\r\n", {""}},
        {"a\n\r\nb", {"a", "", "b"}},
    };
    // CR, LF and CRLF each end one line. A break at the very end adds no empty line, while
    // "\n\r\n" counts as two breaks.
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(RpSplitLines(text), lines) << text;
}

TEST(Measuring, FixedPrefixAdvancesAndLineSpacing) {
    const TRpFixedMeasurer m;
    const TRpFontFace face{"NanumGothic"};
    const std::string text = "가a \xff나b";
    const std::vector<std::uint32_t> ends = {0, 3, 4, 5, 6, 9, 10};
    std::vector<double> prefixes(ends.size(), -1);
    // At size 10, a Hangul character and the lone byte at offset 5 each advance 10, and an ASCII
    // letter or space advances 5. Each prefix must equal Advance over the same leading bytes.
    m.PrefixAdvances(face, 10, text, ends, prefixes);
    EXPECT_EQ(prefixes, (std::vector<double>{0, 10, 15, 20, 30, 40, 45}));
    for (std::size_t i = 0; i < ends.size(); ++i)
        EXPECT_EQ(prefixes[i], m.Advance(face, 10, std::string_view(text).substr(0, ends[i]))) << i;
    const TRpLineMetrics metrics = m.Metrics(face, 10);
    // The ascent and descent split the size 8 to 2, and the line spacing equals the size.
    EXPECT_EQ(metrics.Ascent, 8);
    EXPECT_EQ(metrics.Descent, 2);
    EXPECT_EQ(metrics.LineSpacing, 10);
}

TEST(Measuring, ServicesForHandlers) {
    TTestReport report;
    report.Units = TRpUnits::Millimetres();
    TRpBand& band = report.AddBand("b", TRpBandType::Detail, 20);
    TRpRichText& rich = band.AddRichText("rt", 0, 0, 30 * 25.4 / 72.0, 10); // 30 points wide
    rich.Font = TRpFont{"굴림", 10};
    // Each three-letter word is 15 points wide, and "aaa bbb" would be 35, more than the 30-point
    // box, so every word takes its own line.
    EXPECT_EQ(rich.BreakLines("aaa bbb ccc"), (std::vector<std::string>{"aaa", "bbb", "ccc"}));
    // Three lines of 10 points, 11.5 apart.
    EXPECT_NEAR(rich.TextHeight("aaa bbb ccc"), (10 + 2 * 11.5) * 25.4 / 72.0, 1e-9);
    EXPECT_EQ(rich.TextHeight(""), 0);
    // At 10 points per Hangul character, two of them (20) overflow 15 points, so each character
    // gets its own line and the space is dropped.
    EXPECT_EQ(report.BreakLines("입찰 금액", 15 * 25.4 / 72.0, TRpFont{"굴림", 10}),
              (std::vector<std::string>{"입", "찰", "금", "액"}));
    // 5 + 5 + 10 points, converted to millimetres.
    EXPECT_NEAR(report.TextWidth("ab가", TRpFont{"Arial", 10}), 20 * 25.4 / 72.0, 1e-9);
}

} // namespace
