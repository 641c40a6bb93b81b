/*
 * Tests the text conversions of numbers. FloatToStr writes a long double in a general form;
 * TryTextToFloat parses a fixed grammar and must agree bit for bit with strtold. TryStrToInt
 * parses decimal integers within int range, and StrToInt raises EConvertError with a fixed
 * message.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(NumberText, FloatToStrGeneralForm) {
    struct TCase {
        long double Value;
        // At most 15 significant digits are kept, so 0.1 + 0.2 prints 0.3 and 28.999999999999996
        // prints 29; 1E15 and above take an exponent, and so does anything below 0.00001, with no
        // plus sign or leading zeros.
        const char* Text;
    } cases[] = {
        {0, "0"},
        {5, "5"},
        {-2.5L, "-2.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {28.999999999999996, "29"},
        {1234567.125, "1234567.125"},
        {123456789012345.0L, "123456789012345"},
        {1e15L, "1E15"},
        {1e20L, "1E20"},
        {1.5e-7L, "1.5E-7"},
        {-1.5e-7L, "-1.5E-7"},
        {0.00001L, "0.00001"},
        {0.000001L, "1E-6"},
        {1.0 / 3.0, "0.333333333333333"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(FloatToStr(c.Value), c.Text);
    }
}

TEST(NumberText, TextToFloatGrammar) {
    struct TCase {
        const char* Text;
        bool Ok;
        long double Value;
    } cases[] = {
        {"12", true, 12},      {" 12 ", true, 12}, {"-1.5", true, -1.5L}, {"+3", true, 3},
        {".5", true, 0.5L},    {"5.", true, 5},    {"1e3", true, 1000},   {"1.5E-2", true, 0.015L},
        {"", false, 0},        {"   ", false, 0},  {"12a", false, 0},     {"1,234", false, 0},
        {"\t12", false, 0},    {"1e", false, 0},   {"--1", false, 0},     {".", false, 0},
        {"1e99999", false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // v starts at -7, so a success must overwrite it; the value after a failure is not
        // checked.
        long double v = -7;
        EXPECT_EQ(TryTextToFloat(c.Text, v), c.Ok);
        if (c.Ok) {
            EXPECT_EQ(v, c.Value);
        }
    }
}

// Plain decimals take a short way; it must give the very value the C library's correctly rounded
// conversion gives, to the last bit of the extended value, near ties and at the limits of the way
// (19 significant digits, 27 decimals) too.
TEST(NumberText, TextToFloatShortWayMatchesTheFullConversion) {
    std::vector<std::string> texts = {"0.1",
                                      "-0.0",
                                      "0",
                                      "123456789.123456789",
                                      "9999999999999999999",
                                      "18446744073709551615",
                                      "0.000000000000000000000000001",
                                      "1.0000000000000000000000000001",
                                      "0.30000000000000004",
                                      "-98765.4321",
                                      "000000000000000000000000012.5",
                                      "4503599627370497.5",
                                      "9007199254740993",
                                      "0.1000000000000000055511151231257827"};
    // A fixed seed gives the same texts on every run, so a failure can be reproduced.
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 20000; ++i) {
        std::string t = random() % 2 ? "-" : "";
        // Integer parts below 10^12 with up to 29 decimals give texts on both sides of the
        // 19-digit and 27-decimal limits.
        t += std::to_string(random() % 1000000000000ULL);
        const int decimals = static_cast<int>(random() % 30);
        if (decimals > 0) {
            t += '.';
            for (int d = 0; d < decimals; ++d)
                t += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        long double v = 0;
        ASSERT_TRUE(TryTextToFloat(t, v));
        const long double expected = std::strtold(t.c_str(), nullptr);
        // On x86 the first 10 bytes hold the extended value, and the padding after them is not
        // compared; unlike ==, this also tells -0.0 from 0.
        EXPECT_EQ(std::memcmp(&v, &expected, 10), 0) << static_cast<double>(v);
    }
}

TEST(NumberText, StrToIntAcceptsLeadingBlanksAndNothingAfter) {
    struct TCase {
        const char* Text;
        bool Ok;
        int Value;
    } cases[] = {
        {"051", true, 51},        {" 51", true, 51},
        {"-1", true, -1},         {"+7", true, 7},
        {"51 ", false, 0},        {"5x", false, 0},
        {"", false, 0},           {" ", false, 0},
        {"0x10", false, 0},       {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"-2147483648", true, -2147483647 - 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        int v = -99;
        EXPECT_EQ(TryStrToInt(c.Text, v), c.Ok);
        if (c.Ok) {
            EXPECT_EQ(v, c.Value);
        }
    }
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the
                // exception's type.
                StrToInt("5x");
            } catch (const EConvertError& e) {
                EXPECT_STREQ(e.what(), "'5x' is not a valid integer value");
                throw;
            }
        },
        EConvertError);
}

} // namespace
