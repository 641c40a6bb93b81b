// Break points of texts as bills write them: numbers, sizes and codes stay whole, no line begins
// with a closing bracket or a comma, Korean may break between syllables (Allowed, which the
// layout takes only when no blank helps), and grapheme clusters and malformed bytes stay whole.
#include "platform/Utf8.h"
#include "platform/report/RpLineBreak.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The text with "|" after each Allowed point, "_" after each Blank one (the end included) and "~"
// after a Blank one inside a kept group; with `groups`, each kept group in brackets.
std::string Marked(std::string_view text, const std::vector<TRpBreakPoint>& points, bool groups = false) {
    std::string out;
    std::size_t from = 0;
    bool open = false;
    for (const TRpBreakPoint& p : points) {
        if (groups && p.Kept && !open) out += '[';
        out.append(text.substr(from, p.Offset - from));
        if (groups && !p.Kept && open) out += ']';
        open = p.Kept;
        if (p.Kind == TRpBreakKind::Allowed) out += '|';
        if (p.Kind == TRpBreakKind::Blank) out += p.Kept ? '~' : '_';
        from = p.Offset;
    }
    return out;
}

std::vector<std::uint32_t> Offsets(const std::vector<TRpBreakPoint>& points) {
    std::vector<std::uint32_t> offsets;
    for (const TRpBreakPoint& p : points)
        offsets.push_back(p.Offset);
    return offsets;
}

// Where each character of a valid text ends.
std::vector<std::uint32_t> CharacterEnds(std::string_view text) {
    std::vector<std::uint32_t> ends;
    for (std::size_t pos = 0; pos < text.size();) {
        NextUtf8Char(text, pos);
        ends.push_back(static_cast<std::uint32_t>(pos));
    }
    return ends;
}

struct TBreakCase {
    const char* Text;
    const char* Marked;
};

// Texts without combining marks: every character is a cluster, so every character boundary is a
// point, and only the marked ones allow a break.
const TBreakCase kBreakCases[] = {
    // Numbers, sizes and codes keep together.
    {"6,000mm", "6,000mm|"},
    {"2024.03.15", "2024.03.15|"},
    {"0.43%", "0.43%|"},
    {"L=15km", "L=15km|"},
    {"CCTV", "CCTV|"},
    {"SPPG", "SPPG|"},
    {"D=600mm", "D=600mm|"},
    {"Φ300mm×L=6,000mm", "Φ300mm×L=6,000mm|"},
    {"25-24-150", "25-24-150|"},
    {"300x300x60", "300x300x60|"},
    // A standards designation keeps its blanks as no-break spaces.
    {"KS D 3562", "KS ~D ~3562|"},
    // Nothing before ")", "," or ".", nothing after "(".
    {"(L=15km)", "(L=15km)|"},
    {"(S PPG)", "(S _PPG)|"},
    {"a, b. c", "a, _b. _c|"},
    {"(주)한결", "(주)|한|결|"},
    // Between Hangul syllables, and between a syllable and a number, a break is allowed (the
    // layout's second resort); the number itself stays whole.
    {"(2024.03.15기준)", "(2024.03.15|기|준)|"},
    {"(요율0.43%)", "(요|율|0.43%)|"},
    {"되메우기 및 다짐", "되|메|우|기 _및 _다|짐|"},
    {"토사, 기계", "토|사, _기|계|"},
    {"PE다중벽관(이중벽,고강성)D=600mm접합및부설",
     "PE|다|중|벽|관|(이|중|벽,|고|강|성)D=600mm|접|합|및|부|설|"},
    {"Φ300mm×L=6,000mm(KS D 3562,SCH40,아연도금)", "Φ300mm×L=6,000mm(KS ~D ~3562,SCH40,|아|연|도|금)|"},
    // After a hyphen between words; a run of blanks breaks after its last blank; a trailing
    // blank makes the end a Blank point.
    {"철근-콘크리트", "철|근-|콘|크|리|트|"},
    {"a-b", "a-|b|"},
    {"a  b", "a  _b|"},
    {"ab ", "ab _"},
};

TEST(LineBreak, BreaksFollowTheUnicodeRules) {
    for (const TBreakCase& c : kBreakCases) {
        SCOPED_TRACE(c.Text);
        const std::vector<TRpBreakPoint> points = RpBreakPoints(c.Text);
        EXPECT_EQ(Marked(c.Text, points), c.Marked);
        EXPECT_EQ(Offsets(points), CharacterEnds(c.Text));
    }
}

// Tailored as a typesetter sets bills: standards designations and numbers with their units kept
// together (their blanks no-break spaces), no break between two digits, and the tab and the
// ideographic space blanks like U+0020.
TEST(LineBreak, DesignationsAndNumbersWithTheirUnitsKeepTogether) {
    const TBreakCase cases[] = {
        {"KS K ISO 10319 부직포", "[KS ~K ~ISO ~10319] _부|직|포|"},
        {"ASTM A 53 Grade B", "[ASTM ~A ~53] _Grade _B|"},
        {"(ISO 4427)", "([ISO ~4427])|"},
        {"BS EN 1992-1 기준", "[BS ~EN ~1992-1] _기|준|"},
        {"KS D3503", "[KS ~D3503]|"},
        // No designation: another word, no number, lower case.
        {"KSD 3503", "KSD _3503|"},
        {"KS 부직포", "KS _부|직|포|"},
        {"ISO A", "ISO _A|"},
        {"ks d 3503", "ks _d _3503|"},
        // A number with the unit or counter after it, with a blank or without.
        {"(24 hours)", "([24 ~hours])|"},
        {"5 EA 3 m", "[5 ~EA] _[3 ~m]|"},
        {"덤프트럭15톤", "덤|프|트|럭|[15톤]|"},
        {"15개소설치", "[15개소]|설|치|"},
        {"3 ㎥", "[3 ~㎥]|"},
        {"1,000원", "[1,000원]|"},
        {"L=15km", "L=[15km]|"},
        // Not a unit: a longer word.
        {"3 man", "3 _man|"},
        // Full-width digits stay together.
        {"１２０ｍ", "１２０|ｍ|"},
        // The tab and U+3000 are blanks; the break after a run of them comes after the last.
        {"관로\u3000부설", "관|로\u3000_부|설|"},
        {"가\u3000\u3000나", "가\u3000\u3000_나|"},
        {"a\tb", "a\t_b|"},
    };
    for (const TBreakCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::vector<TRpBreakPoint> points = RpBreakPoints(c.Text);
        EXPECT_EQ(Marked(c.Text, points, true), c.Marked);
        EXPECT_EQ(Offsets(points), CharacterEnds(c.Text));
    }
    EXPECT_EQ(RpBlankAt("a\u3000", 1), 3u);
    EXPECT_EQ(RpBlankAt("\t", 0), 1u);
    EXPECT_EQ(RpBlankAt("\u00A0", 0), 0u);
}

TEST(LineBreak, ClustersStayWholeAndMalformedBytesStandAlone) {
    using K = TRpBreakKind;
    const struct {
        std::string Text;
        std::vector<TRpBreakPoint> Points;
    } cases[] = {
        {"", {}},
        // e with a combining acute accent is one cluster of three bytes.
        {"e\u0301x", {{3, K::Cluster}, {4, K::Allowed}}},
        // A family emoji (three people joined by zero-width joiners, 18 bytes) is one cluster.
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467 x",
         {{18, K::Cluster}, {19, K::Blank}, {20, K::Allowed}}},
        // A syllable written as conjoining jamo is one cluster.
        {"\u1100\u1161\u1100", {{6, K::Allowed}, {9, K::Allowed}}},
        // Each bad byte is its own cluster, with no break on either side.
        {"x\xff\xfey", {{1, K::Cluster}, {2, K::Cluster}, {3, K::Cluster}, {4, K::Allowed}}},
        {"\xe1\x84", {{1, K::Cluster}, {2, K::Cluster}}},
        {"가\xff 나", {{3, K::Cluster}, {4, K::Cluster}, {5, K::Blank}, {8, K::Allowed}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(RpBreakPoints(c.Text), c.Points);
    }
}

// Each thread keeps its own iterators: texts broken side by side come out as they do alone.
TEST(LineBreak, ThreadsBreakSideBySide) {
    std::vector<std::vector<TRpBreakPoint>> alone;
    for (const TBreakCase& c : kBreakCases)
        alone.push_back(RpBreakPoints(c.Text));
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round)
                for (std::size_t i = 0; i < std::size(kBreakCases); ++i) {
                    const TBreakCase& c =
                        kBreakCases[(i + static_cast<std::size_t>(t)) % std::size(kBreakCases)];
                    const std::size_t k = static_cast<std::size_t>(&c - kBreakCases);
                    if (RpBreakPoints(c.Text) != alone[k]) ++wrong[static_cast<std::size_t>(t)];
                }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

} // namespace
