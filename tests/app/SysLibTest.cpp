#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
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
    // Values read from texts, as the jobs read them: past 2^53 a double would lose digits.
    const std::pair<const char*, const char*> cases[] = {
        {"1234.00001", "1,234"}, // the four-decimal form has no "."
        {"1234.5", "1,234.5"},
        {"0.1234567", "0.123457"},
        {"0", "0"},
        {"-2.25", "-2.25"},
        {"0.00005", "0"}, // half a ten-thousandth: to even
        {"0.00015", "0.00015"},
        {"922337203685477", "922,337,203,685,477"},
        // Past the host's currency range (value x 10^4 beyond 2^63), up to 2^63 won.
        {"922337203685478", "922,337,203,685,478"},
        {"960000121948080", "960,000,121,948,080"},
        {"960000121948080.25", "960,000,121,948,080.25"},
        {"-1000000000000000", "-1,000,000,000,000,000"},
        {"1234567890123456.00001", "1,234,567,890,123,456"},
        {"1234567890123456.7", "1,234,567,890,123,456.7"}, // 18 significant digits, as the host
        {"123456789012345678", "123,456,789,012,345,678"},
        {"999999999999999999", "999,999,999,999,999,999"},
        {"1000000000000000000", "1,000,000,000,000,000,000"},
        {"1.5E18", "1,500,000,000,000,000,000"},
        {"9223372036854775807", "9,223,372,036,854,775,807"},
        {"-9223372036854775808", "-9,223,372,036,854,775,808"},
    };
    for (const auto& [text, shown] : cases) {
        const long double value = StrToFloatDef0(text);
        EXPECT_EQ(FormatAmount(value), shown) << text;
        EXPECT_EQ(FormatAmountOr("-", value), std::string(shown) == "0" ? "-" : shown) << text;
    }
    EXPECT_EQ(FormatAmountOr("", 0), "");
    EXPECT_EQ(FormatAmountOr("-", 0.00001L), "-"); // shows as "0"

    // No amount: refused with the number named, never an empty text or "Error~!!".
    const std::pair<long double, const char*> beyond[] = {
        {9223372036854775808.0L, "9.22337203685478E18"},
        {-9223372036854775809.0L, "-9.22337203685478E18"},
        {1e19L, "1E19"},
        {1e300L, "1E300"},
        {std::numeric_limits<long double>::infinity(), "INF"},
        {-std::numeric_limits<long double>::infinity(), "-INF"},
        {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
    };
    for (const auto& [value, shown] : beyond)
        for (auto format : {+[](long double v) { return FormatAmount(v); },
                            +[](long double v) { return FormatAmountOr("", v); }}) {
            try {
                const std::string s = format(value);
                ADD_FAILURE() << shown << " gave " << s;
            } catch (const EAmountRange& e) {
                EXPECT_EQ(std::string(e.what()), std::string("금액(") + shown + ")은 표시할 수 있는 범위를 벗어난 값입니다.");
            }
        }
}

TEST(SysLib, AmountUnits) {
    // Ten-thousandths of a won, halves as told; within the host's range the product rounds in
    // extended precision, beyond it whole won and fraction are scaled apart.
    struct TCase {
        long double Value;
        long long Even, Away; // units / 10^4 and units % 10^4 below, for the wide ones
    } cases[] = {
        {0.03125L, 312, 313}, // a true tie: 312.5 ten-thousandths
        {-0.03125L, -312, -313},
        {1002.5L, 10025000, 10025000},
        {1e-5L, 0, 0},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(static_cast<long long>(AmountUnits(c.Value)), c.Even) << static_cast<double>(c.Value);
        EXPECT_EQ(static_cast<long long>(AmountUnits(c.Value, THalves::AwayFromZero)), c.Away)
            << static_cast<double>(c.Value);
    }
    // 2^50 + 1/32 (exact): 1/32 is 312.5 ten-thousandths.
    const long double wide = 1125899906842624.0L + 0.03125L;
    EXPECT_TRUE(AmountUnits(wide) == static_cast<TAmountUnits>(1125899906842624LL) * 10000 + 312);
    EXPECT_TRUE(AmountUnits(wide, THalves::AwayFromZero) ==
                static_cast<TAmountUnits>(1125899906842624LL) * 10000 + 313);
    EXPECT_TRUE(AmountUnits(-wide, THalves::AwayFromZero) ==
                -(static_cast<TAmountUnits>(1125899906842624LL) * 10000 + 313));
    // Whole won come back exactly, one won apart, across the whole range.
    for (const char* text : {"1002", "922337203685478", "960000000000001", "9223372036854775806"}) {
        const long double v = StrToFloatDef0(text);
        const TAmountUnits units = AmountUnits(v, THalves::AwayFromZero);
        EXPECT_EQ(AmountOfUnits(units), v) << text;
        EXPECT_EQ(AmountOfUnits(units + 10000), v + 1) << text;
        EXPECT_EQ(FormatAmount(AmountOfUnits(units - 10000)), FormatAmount(v - 1)) << text;
    }
    EXPECT_EQ(AmountOfUnits(12345), 1.2345L);
    EXPECT_THROW(AmountUnits(9223372036854775808.0L), EAmountRange);
    EXPECT_NO_THROW(AmountUnits(-9223372036854775808.0L));
}

TEST(SysLib, AmountTextsOfTheDatabase) {
    // The texts of numbers that are not finite, as the wrapper and SQLite's casts write them, read
    // as such; any other text that is no number reads as 0.
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(AmountOfText("1,234.5"), 1234.5L);
    EXPECT_EQ(AmountOfText(""), 0);
    EXPECT_EQ(AmountOfText("abc"), 0);
    EXPECT_EQ(AmountOfText("info"), 0);
    for (const char* text : {"INF", "Inf", " inf "})
        EXPECT_EQ(AmountOfText(text), inf) << text;
    for (const char* text : {"-INF", "-Inf"})
        EXPECT_EQ(AmountOfText(text), -inf) << text;
    EXPECT_TRUE(std::isnan(AmountOfText("NAN")));
    EXPECT_EQ(LineSubject("  거푸집 ", "합계 금액"), "거푸집의 합계 금액");
    EXPECT_EQ(LineSubject(" ", "입찰 금액"), "입찰 금액");
}

// What a document prints for a number: FormatAmountText's pictures with every digit of the
// 64-bit range (FormatAmountText falls back to the general form from 10^18 on); a text that is no
// number prints empty, a number no amount can be stops the job naming the line.
TEST(SysLib, FormatAmountFigure) {
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "1,234,567"},
        {"1234.5000", "1,234.5"},
        {"0.1234567", "0.123457"},
        {"960000121948080", "960,000,121,948,080"},
        {"1.23456789012346E18", "1,234,567,890,123,460,000"},
        {"9.2E18", "9,200,000,000,000,000,000"},
        {"1.5E18", "1,500,000,000,000,000,000"},
        {"9223372036854775807", "9,223,372,036,854,775,807"},
        {"-9223372036854775808", "-9,223,372,036,854,775,808"},
        {"", ""},
        {"  ", ""},
        {"abc", ""},
        {"12a", ""},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(FormatAmountFigure(text, "x", "금액"), shown) << text;
        if (std::string(text).find('E') == std::string::npos && std::string(text).size() < 19) {
            EXPECT_EQ(FormatAmountText(text), shown) << text; // the same bytes where both print
        }
    }
    // Today's text of those amounts, which the documents printed before.
    EXPECT_EQ(FormatAmountText("1.23456789012346E18"), "1.23456789012346E18");
    EXPECT_EQ(FormatAmountText("INF"), "");

    const std::pair<const char*, const char*> refused[] = {
        {"INF", "INF"},
        {"-Inf", "-Inf"},
        {"NAN", "NAN"},
        {"9.3E18", "9.3E18"},
        {"-9.3E18", "-9.3E18"},
        {"1E300", "1E300"},
        {"9223372036854775808", "9.22337203685478E18"},
    };
    for (const auto& [text, shown] : refused) {
        try {
            const std::string s = FormatAmountFigure(text, " 거푸집", "합계 금액");
            ADD_FAILURE() << text << " gave " << s;
        } catch (const EAmountRange& e) {
            EXPECT_EQ(std::string(e.what()), "거푸집의 합계 금액(" + std::string(shown) +
                                                 ")은 표시할 수 있는 범위를 벗어난 값입니다.");
        }
    }
    // A subject named by the caller replaces "금액".
    EXPECT_STREQ(EAmountRange(EAmountRange(1e19L), "[총합계]의 금액").what(),
                 "[총합계]의 금액(1E19)은 표시할 수 있는 범위를 벗어난 값입니다.");
    EXPECT_EQ(FormatAmountPicture(-9223372036854775808.0L, 0), "-9,223,372,036,854,775,808");
    EXPECT_THROW(FormatAmountPicture(9223372036854775808.0L, 0), EAmountRange);
}

// The exports write what they wrote, but a number that is not finite stops the job instead of
// writing 0 or an empty cell.
TEST(SysLib, ExportedNumbers) {
    for (const char* text : {"1234.5", "1,234", "", "abc", "1.5E18", "1E300", "-9.3E18", "0.1234567"}) {
        EXPECT_EQ(ExportedNumber(text), static_cast<double>(StrToFloatDef0(text))) << text;
        EXPECT_EQ(ExportedAmountText(text), FormatAmountText(text)) << text;
    }
    for (const char* text : {"INF", "-INF", "NAN", "Inf", "1e400"}) {
        EXPECT_THROW(ExportedNumber(text), EAmountRange) << text;
        if (std::string(text) != "1e400") {
            EXPECT_THROW(ExportedAmountText(text), EAmountRange) << text;
        }
    }
    try {
        ExportedNumber("INF");
    } catch (const EAmountRange& e) {
        EXPECT_STREQ(e.what(), "금액(INF)은 표시할 수 있는 범위를 벗어난 값입니다.");
    }
    // Named by the line and what the number is, a column's head without its blanks and breaks.
    EXPECT_EQ(ExportedNumber("12", "거푸집", "합계 금액"), 12.0);
    try {
        ExportedAmountText("-INF", " 거푸집 ", HeadSubject("합계\r\n금 액"));
        ADD_FAILURE();
    } catch (const EAmountRange& e) {
        EXPECT_STREQ(e.what(), "거푸집의 합계금액(-INF)은 표시할 수 있는 범위를 벗어난 값입니다.");
    }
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
