// Setting texts into lines as a typesetter would, and fitting them to a box, with the fixed
// measurer: at 10 points a Latin character or digit is 5 points wide, a Hangul syllable 10.
#include "platform/report/RpTextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TLines = std::vector<std::string>;

const TRpFixedMeasurer kMeasurer;
const TRpFont kFont{"굴림", 10};

TLines Wrapped(const TRpMeasuredText& text, const std::vector<TRpMeasuredText::TLine>& lines) {
    TLines out;
    for (const auto& line : lines)
        out.push_back(text.Text(line));
    return out;
}

TLines Wrap(const std::string& source, double width, TRpBreaking breaking = TRpBreaking::Words) {
    const TRpMeasuredText text(kMeasurer, kFont, RpSplitLines(source));
    return Wrapped(text, text.Wrap(width, breaking));
}

// Lines end at their last blank; a run without blanks wider than the line breaks only where the
// line-breaking rules allow, never inside a number with its unit, never before closing or after
// opening punctuation; a designation and a number with its unit stay on one line; only a run
// without any opportunity breaks between clusters, only where that is allowed, and there as a
// typesetter would.
TEST(TextSetting, LinesBreakWhereATypesetterWould) {
    struct TCase {
        const char* Name;
        std::string Text;
        double Width;
        TRpBreaking Breaking;
        TLines Lines;
    };
    const std::vector<TCase> cases = {
        {"at blanks", "abcd efgh ij", 45, TRpBreaking::Words, {"abcd efgh", "ij"}},
        // No empty line and no leading blank after a word broken between clusters.
        {"after a broken word", "abcdefghij klmnop", 25, TRpBreaking::Clusters,
         {"abcde", "fghij", "klm", "nop"}},
        {"blanks between words stay out", "ab    cd", 15, TRpBreaking::Words, {"ab", "cd"}},
        // A long word after a short one starts its own line before it is broken.
        {"Korean at its blanks first", "관로 다중벽관접합및부설", 60, TRpBreaking::Words,
         {"관로", "다중벽관접합", "및부설"}},
        // "6,000mm" and "KS D 3562" stay whole, by words too: the run has no other opportunity.
        {"a size with a standards code", "Φ300mm×L=6,000mm(KS D 3562,SCH40)", 50, TRpBreaking::Words,
         {"Φ300mm×L=6,000mm(KS D 3562,SCH40)"}},
        // A designation and a number with its unit move to the next line whole...
        {"a designation whole", "자재 KS D 3503 규격", 50, TRpBreaking::Words, {"자재", "KS D 3503", "규격"}},
        {"a number with its unit whole", "양생 24 hours 이상", 45, TRpBreaking::Blanks,
         {"양생", "24 hours", "이상"}},
        // ...and one wider than a whole line breaks at its own blanks.
        {"a designation wider than a line", "KS K ISO 10319", 40, TRpBreaking::Words, {"KS K ISO", "10319"}},
        // The tab and U+3000 are blanks: a line neither ends nor begins with one.
        {"an ideographic space", "가나다\u3000라마바", 35, TRpBreaking::Words, {"가나다", "라마바"}},
        {"a tab", "가나다\t라마바", 35, TRpBreaking::Words, {"가나다", "라마바"}},
        {"a date and a rate", "공사(2024.03.15기준)(요율0.43%)", 80, TRpBreaking::Words,
         {"공사(2024.03.15", "기준)(요율0.43%)"}},
        // Without any opportunity a run stays whole when words only may break...
        {"CCTV whole", "CCTV(SPPG)", 20, TRpBreaking::Words, {"CCTV(SPPG)"}},
        // ...and breaks between clusters where that is allowed, before "(" and into no line of one
        // or two characters.
        {"CCTV at clusters", "CCTV(SPPG)", 20, TRpBreaking::Clusters, {"CCTV", "(SP", "PG)"}},
        // Broken between clusters, a run keeps its numbers whole where it can.
        {"a run's numbers whole", "W1.2m×L3.0m(KS)", 45, TRpBreaking::Clusters, {"W1.2m×", "L3.0m(KS)"}},
        // After a "," outside a number rather than between letters; never beside "=".
        {"after a comma", "(L=15km,CCTV)", 50, TRpBreaking::Clusters, {"(L=15km,", "CCTV)"}},
        {"after a times sign", "Φ100mm×L=4,000mm", 50, TRpBreaking::Clusters, {"Φ100mm×", "L=4,000mm"}},
        // A code of letters and digits at the last place allowed: no lone letters, no digits split.
        {"a catalogue code", "XKQ7Z93B4T8W2M6R1N5P", 40, TRpBreaking::Clusters,
         {"XKQ7Z93B", "4T8W2M6R", "1N5P"}},
        // No line begins with a closing mark.
        {"a closing mark", "ABCDEFGHI)", 45, TRpBreaking::Clusters, {"ABCDEFG", "HI)"}},
        // A run the rules give no place in stays whole, unless the break is forced: then at the
        // last place that leaves no line of one or two characters.
        {"letters before digits", "AB12345678901234567890", 40, TRpBreaking::Clusters,
         {"AB12345678901234567890"}},
        {"letters before digits, forced", "AB12345678901234567890", 40, TRpBreaking::Forced,
         {"AB123456", "78901234", "567890"}},
        // A number is never wrapped, also as one line of several.
        {"a number line", "abc\n1234567890123", 45, TRpBreaking::Forced, {"abc", "1234567890123"}},
        // An item name keeps its indent on the lines it wraps onto.
        {"indent", "  abcd efgh", 40, TRpBreaking::Words, {"  abcd", "  efgh"}},
        {"empty lines of the text stay", "ab\n\ncd", 40, TRpBreaking::Words, {"ab", "", "cd"}},
        // A word with its letters spaced out breaks only at the wider gap between two such words,
        // its last letter staying with what closes it; a one-letter word alone is no such word.
        {"spaced letters", "가 나 다  라 마 바(사아자차카)", 60, TRpBreaking::Words, {"가 나 다", "라 마 바(사", "아자차카)"}},
        {"a one-letter word", "설치 및 해체 작업", 40, TRpBreaking::Words, {"설치 및", "해체", "작업"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Wrap(c.Text, c.Width, c.Breaking), c.Lines);
    }
}

TEST(TextSetting, MemosBreakAsBefore) {
    struct TCase {
        const char* Text;
        double Width;
        TLines Lines;
    } cases[] = {
        {"aaa bbb ccc", 40, {"aaa bbb", "ccc"}}, // "aaa bbb" is 35 points
        {"aaa bbb ccc", 35, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 34, {"aaa", "bbb", "ccc"}},
        // A run without any break opportunity stays whole where drawn at its floor (70 %) it fits...
        {"abcdefghij", 40, {"abcdefghij"}},
        // ...and breaks between characters at the line's width where even that is too wide (20 /
        // 0.7), leaving no line of one or two characters.
        {"abcdefghij", 20, {"abcd", "efg", "hij"}},
        {"입찰금액 산출내역서", 50, {"입찰금액", "산출내역서"}},
        {"입찰금액산출내역서", 30, {"입찰금", "액산출", "내역서"}},
        {"a\r\nbbbbbb", 20, {"a", "bbb", "bbb"}},
        {"x", 1, {"x"}}, // every line takes at least one character
    };
    for (const auto& c : cases)
        EXPECT_EQ(RpBreakText(kMeasurer, kFont, c.Text, c.Width, true), c.Lines) << c.Text;
    EXPECT_EQ(RpBreakText(kMeasurer, kFont, "aaa bbb ccc", 10, false), TLines{"aaa bbb ccc"});
}

// Fitting: at the size, then smaller in 5 % steps to the floor, words whole where a step or a few
// keep them so; a run without opportunity breaks between clusters at the largest size whose lines
// fit, and at the floor wherever it must. Lines stand 1.15 of their size apart.
TEST(TextSetting, FittingTriesTheTextWholeAtItsFloorBeforeBreakingARun) {
    const TRpLineSet set = RpLineSet(kMeasurer, kFont);
    EXPECT_DOUBLE_EQ(set.Height, 10);
    EXPECT_DOUBLE_EQ(set.Pitch, 11.5);
    EXPECT_DOUBLE_EQ(set.Extent(3), 33);
    EXPECT_EQ(set.LinesIn(21.5), 2u);
    EXPECT_EQ(set.LinesIn(21.4), 1u);
    EXPECT_EQ(set.LinesIn(9), 0u);
    struct TCase {
        const char* Name;
        std::string Text;
        double Width, Height;
        TLines Lines;
        double Scale;
        bool Fits;
    };
    const std::vector<TCase> cases = {
        {"fits at its size", "abcd efgh", 45, 10, {"abcd efgh"}, 1, true},
        {"two lines at its size", "abcd efgh ij", 45, 21.5, {"abcd efgh", "ij"}, 1, true},
        // "abcdefgh" (40) fits 30 whole at 75 %: it is not broken at full size.
        {"whole at 75 %", "abcdefgh ijkl", 30, 20, {"abcdefgh", "ijkl"}, 0.75, true},
        // A short word stays whole a little smaller rather than split where it could be...
        {"a word whole at 95 %", "가나다라", 38, 21.5, {"가나다라"}, 0.95, true},
        // ...and a word too long for a line even at the floor breaks between syllables at its size.
        {"a long word broken at its size", "다중벽관접합및부설", 60, 21.5, {"다중벽관접합", "및부설"}, 1, true},
        // A word kept whole up to 15 % smaller: "가나다라마" (50) in 44 at 85 %...
        {"a word whole at 85 %", "가나다라마", 44, 33, {"가나다라마"}, 0.85, true},
        // ...a run of more than eight characters only 5 % smaller: one that would be whole at 85 %
        // is broken at its size, where the box holds its lines...
        {"a long run broken rather than whole at 85 %", "가나다라마바사아자차", 88, 33,
         {"가나다라마바사아", "자차"}, 1, true},
        // ...and so is one that would fit whole only at the floor (70 of 50): a name beside a tall
        // memo keeps its size.
        {"a run broken rather than whole at its floor", "가나다라마바사", 50, 33, {"가나다라마", "바사"}, 1, true},
        // A label spaced out (50 wide in 48) stays on its line a step smaller rather than split at
        // its blanks, though the box holds three lines.
        {"a spaced label a step smaller", "가      나", 48, 33, {"가      나"}, 0.95, true},
        // A run without opportunity broken between clusters at the largest size whose lines fit:
        // a code in a box of three lines at its size...
        {"a code at its size", "XKQ7Z93B4T8W2M6R1N5P", 40, 33, {"XKQ7Z93B", "4T8W2M6R", "1N5P"}, 1, true},
        // ...in a box of two lines at 75 %...
        {"a run broken smaller", "abcdefghijklmnop", 30, 20, {"abcdefgh", "ijklmnop"}, 0.75, true},
        // ...and too long even at the floor: broken there, no line of one or two characters.
        {"more than the box holds", "abcdefghijklmnopqrstuvwxyz", 30, 20,
         {"abcdefgh", "ijklmnop", "qrstuvw", "xyz"}, 0.7, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRpMeasuredText text(kMeasurer, kFont, RpSplitLines(c.Text));
        const TRpFit fit = RpFitText(text, set, c.Width, c.Height, {true, 0.7, false, false});
        EXPECT_EQ(Wrapped(text, fit.Lines), c.Lines);
        EXPECT_NEAR(fit.Scale, c.Scale, 1e-9);
        EXPECT_EQ(fit.Fits, c.Fits);
    }
}

// What the layout check is told of two consecutive lines: a run broken between clusters though it
// fits a whole line, a kept group split though no wider than one.
TEST(TextSetting, BreaksATypesetterWouldNotMakeAreTold) {
    const TRpMeasuredText text(kMeasurer, kFont, {"abcdefghij KS D 3503"});
    using L = TRpMeasuredText::TLine;
    using F = TRpBreakFault;
    // "abcde" / "fghij": a run 50 wide.
    EXPECT_EQ(text.FaultBetween(L{0, 0, 5}, L{0, 5, 10}, 50), F::RunBroken);
    EXPECT_EQ(text.FaultBetween(L{0, 0, 5}, L{0, 5, 10}, 45), F::None);
    EXPECT_EQ(text.FaultBetween(L{0, 0, 10}, L{0, 11, 20}, 30), F::None); // at a blank
    // "KS D" / "3503": a designation 45 wide.
    EXPECT_EQ(text.FaultBetween(L{0, 11, 15}, L{0, 16, 20}, 45), F::GroupSplit);
    EXPECT_EQ(text.FaultBetween(L{0, 11, 15}, L{0, 16, 20}, 40), F::None);
}

TEST(TextSetting, LinesAreMeasuredOnceAndCutBetweenClusters) {
    const TRpMeasuredText text(kMeasurer, TRpFont{"Arial", 10}, {"ab 가나 cd"});
    const auto lines = text.Unwrapped();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(text.Width(lines[0]), 50); // 6 narrow characters and 2 syllables
    // Runs in their faces (Hangul in the fallback), at a smaller size.
    const auto runs = text.Runs(lines[0], 0.5);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].Text, "가나");
    EXPECT_EQ(runs[1].Face->Family, "NanumGothic");
    EXPECT_DOUBLE_EQ(runs[1].Advance, 10);
    // Cut at 30 points: "ab 가나" is 35, "ab 가" 25.
    EXPECT_EQ(text.Text(text.FittingStart(lines[0], 1, 30)), "ab 가");
    EXPECT_EQ(text.Text(text.FittingStart(lines[0], 1, 4)), "");
    EXPECT_NEAR(RpFittingSize(kMeasurer, TRpFont{"Arial", 10}, "1,234", 12.5), 5, 1e-9);
    EXPECT_EQ(RpFittingSize(kMeasurer, TRpFont{"Arial", 10}, "1,234", 30), 10);
}

} // namespace
