#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

TEST(SysLib, StrToFloatDef0) {
    const std::pair<const char*, double> cases[] = {
        {"1,234.5", 1234.5}, {"   ", 0}, {"", 0},        {"12a", 0},
        {" 12 ", 12},        {"\t", 0},  {"-0.5", -0.5}, {"1e3", 1000},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(static_cast<double>(StrToFloatDef0(text)), value) << text;
    EXPECT_EQ(static_cast<double>(StrToFloatNoCommas("1,000,000")), 1000000);
    EXPECT_EQ(static_cast<double>(StrToFloatNoCommas("")), 0);
}

TEST(SysLib, FormatAmountText) {
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "1,234,567"},
        {"1234.5000", "1,234.5"},
        {"0.1234567", "0.123457"},
        {"1.0000005", "1.000001"}, // the sixth decimal rounds on the decimal digits
        {"2.0000005", "2.000001"},
        {"0.0000005", "0.000001"},
        {"0.0000004", "0"},
        {"999999.9999996", "1,000,000"},
        {"-1234.5", "-1,234.5"},
        {"-0.0000001", "0"},
        {"1,234", "1,234"},
        {"12.0", "12"},
        {"1234.4", "1,234.4"},
        {"12345e-1", "1,235"}, // no "." in the text: no decimals, half away from zero
        {"1e15", "1,000,000,000,000,000"},
        {"123456789012345678", "123,456,789,012,345,678"},
        {"abc", ""},
        {"", ""},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(FormatAmountText(text), shown) << text;
}

TEST(SysLib, FormatAmountAndFormatAmountOr) {
    const std::pair<long double, const char*> cases[] = {
        {1234.00001L, "1,234"}, // the four-decimal form has no "."
        {1234.5L, "1,234.5"},
        {0.1234567L, "0.123457"},
        {0, "0"},
        {-2.25L, "-2.25"},
        {922337203685477.0L, "922,337,203,685,477"},
        {922337203685478.0L, ""}, // beyond the fixed-point range
        {-1e15L, ""},
        {1e300L, ""},
    };
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(FormatAmount(value), shown) << static_cast<double>(value);
    EXPECT_EQ(FormatAmountOr("", 0), "");
    EXPECT_EQ(FormatAmountOr("-", 0.00001L), "-"); // shows as "0"
    EXPECT_EQ(FormatAmountOr("-", 1234.5L), "1,234.5");
    EXPECT_EQ(FormatAmountOr("-", 1e16L), "Error~!!");
}

TEST(SysLib, TruncToAndTruncFloat) {
    struct TCase {
        int Digits;
        double Value, Result;
    } cases[] = {
        {2, 0.29, 0.29}, {0, 2.9999, 2},       {4, -1.23456, -1.2345}, {0, 28.999999999999996, 29},
        {2, 1.005, 1.0}, {2, 4.35, 4.35},      {1, 0.7, 0.7},          {3, 1234.56789, 1234.567},
        {0, -2.5, -2},   {4, 0.00009, 0.0000}, {2, 1e20, 1e20},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(static_cast<double>(TruncTo(c.Digits, c.Value)), c.Result) << c.Digits << " " << c.Value;
    EXPECT_EQ(TruncFloat(5), 5);
    EXPECT_EQ(TruncFloat(-2.5L), -2);
    EXPECT_EQ(TruncFloat(28.999999999999996), 29);
    EXPECT_EQ(TruncFloat(-28.999999999999996), -29);
    EXPECT_EQ(TruncFloat(0.29L * 100), 29);
    EXPECT_EQ(TruncFloat(1.5e-7L), 0);
    // Around the step, whose size follows the digits before the point: the fraction against the
    // last of the 15 significant digits.
    const std::pair<long double, long double> steps[] = {
        {0.899999L, 0},
        {-0.95L, 0},
        {5.98L, 5},
        {0.99999999999999L, 1},
        {-0.99999999999999L, -1},
        {1234.56789999999L, 1234},
        {1234.99999999999L, 1234},
        {1234.999999999999L, 1235},
        {99999999999.89L, 99999999999},
        {99999999999.9999L, 99999999999},
        {-99999999999.999L, -100000000000},
        {123456789012.5L, 123456789012},
        {123456789012.95L, 123456789012},
        {123456789012.9999L, 123456789013},
    };
    for (const auto& [value, whole] : steps)
        EXPECT_EQ(TruncFloat(value), whole) << static_cast<double>(value);
}

TEST(SysLib, DecimalCount) {
    const std::pair<const char*, int> cases[] = {{"87.745", 3}, {"100", 0}, {"5.", 0}, {"", 0}, {"1.2.3", 3}};
    for (const auto& [text, n] : cases)
        EXPECT_EQ(DecimalCount(text), n) << text;
}

TEST(SysLib, DoubleByteCuts) {
    struct TTrunc {
        const char* Text;
        int N;
        const char* Result;
    } truncs[] = {
        {"가나1", 5, "가나1"}, // five bytes: whole
        {"가나다", 5, "가나"}, // byte 5 is a lead byte
        {"abcdefg", 5, "abcde"}, {"가a", 2, "가"}, {"abc", 0, ""}, {"abc", -1, ""},
    };
    for (const TTrunc& t : truncs)
        EXPECT_EQ(TruncateMbcs(t.Text, t.N), t.Result) << t.Text << " " << t.N;

    struct TCopy {
        const char* Text;
        int Start, Count;
        bool Pad;
        const char* Result;
    } copies[] = {
        {"가나다", 2, 4, true, "나  "}, // byte 2 a trail byte, then byte 5 a lead byte
        {"가나다", 2, 4, false, "나"},    {"가나다", 1, 4, false, "가나"},
        {"가나다", 1, 3, true, "가 "},    {"가나다", 7, 1, false, ""},  // beyond the text
        {"abc가", 2, 100, false, "bc가"}, {"가나다", 1, -3, false, ""}, // a negative count copies nothing
        {"a가b", 3, 1, true, " "},                                      // one trail byte only
    };
    for (const TCopy& c : copies)
        EXPECT_EQ(Tfrm_Excel::CopyMbcs(c.Text, c.Start, c.Count, c.Pad), c.Result)
            << c.Text << " " << c.Start << " " << c.Count;
    std::string out;
    Tfrm_Excel::CopyMbcs("가나다", 2, out, true, 4);
    EXPECT_EQ(out, "나  ");
}

TEST(SysLib, LineBreaks) {
    EXPECT_EQ(Tfrm_Excel::CrToCrLf("  a\rb\r\n "), "a\r\nb");
    // CR LF is one break, never two; a lone LF stays as it is.
    EXPECT_EQ(Tfrm_Excel::CrToCrLf("a\r\nb"), "a\r\nb");
    EXPECT_EQ(Tfrm_Excel::CrToCrLf("a\nb\r\r\nc"), "a\nb\r\n\r\nc");
    EXPECT_EQ(Tfrm_Excel::CrToLf("a\rb\r\nc\nd"), "a\nb\nc\nd");
    // A round trip of the texts the evidence and breakdown workbooks carry changes nothing.
    EXPECT_EQ(Tfrm_Excel::CrToCrLf(Tfrm_Excel::CrToCrLf("첫 줄\r\n둘째 줄")), "첫 줄\r\n둘째 줄");
    EXPECT_EQ(Tfrm_Excel::CrToLf("\t\r"), "");
    // Only blanks and control characters go; Korean bytes (0x80 and up) stay.
    EXPECT_EQ(TrimText("\x01 가 나\t\r\n"), "가 나");
    EXPECT_EQ(TrimText(" \x1f "), "");
}

} // namespace

namespace {

// The local date follows TZ, whatever the UTC date is: at any moment one of UTC+14 and UTC-12
// is on another day than UTC.
TEST(SysLib, LocalTodayFollowsTheTimeZone) {
    const char* saved = getenv("TZ");
    const std::string savedTz = saved ? saved : "";
    const auto dateIn = [](const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
        return LocalToday();
    };
    const std::string utc = dateIn("UTC"), east = dateIn("Etc/GMT-14"), west = dateIn("Etc/GMT+12");
    if (saved)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    for (const std::string& d : {utc, east, west}) {
        ASSERT_EQ(d.size(), 10u) << d;
        EXPECT_EQ(d[4], '-');
        EXPECT_EQ(d[7], '-');
    }
    EXPECT_TRUE(east != utc || west != utc) << utc;
    EXPECT_LT(west, east);
}

} // namespace
