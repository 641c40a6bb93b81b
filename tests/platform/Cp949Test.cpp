#include "platform/Cp949.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp949, WidthsOnUtf8Text) {
    struct TCase {
        const char* Text;
        std::size_t Width;
    } cases[] = {
        {"", 0},         {"abc", 3}, {"입찰내역_", 9}, // four Hangul syllables and "_"
        {"똠방각하", 8}, // syllables outside the older national set are double-byte too
        {"漢字", 4},     // Hanja
        {"①℃", 4},       // symbols of the code page
        {"€", 2},        // added to the code page later, held as double-byte
        {"😀", 1},        // beyond the code page: one byte ("?")
        {"é", 1},        // no double-byte form: "?"
        {"\xFF\xFE", 2}, // malformed UTF-8: one byte each
        {"A가\n", 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Cp949Width(c.Text), c.Width);
    }
}

TEST(Cp949, ConversionBothWays) {
    const std::string text = "입찰내역_ABC 똠 漢 €";
    const std::string bytes = Utf8ToCp949(text);
    EXPECT_EQ(bytes.size(), Cp949Width(text));
    EXPECT_EQ(bytes.substr(0, 4), "\xC0\xD4\xC2\xFB"); // 입찰
    EXPECT_EQ(Cp949ToUtf8(bytes), text);
}

TEST(Cp949, WhatDoesNotConvertBecomesAQuestionMark) {
    EXPECT_EQ(Utf8ToCp949("a😀b\xFF"), "a?b?");
    EXPECT_EQ(Cp949ToUtf8("a\x80z"), "a?z");                   // 0x80 is no character
    EXPECT_EQ(Cp949ToUtf8("\xB0"), "?");                       // lead byte at the end
    EXPECT_EQ(Cp949ToUtf8(std::string("\xC9\x41x", 3)), "?x"); // unmapped pair: one "?"
}

TEST(Cp949, PrefixNeverSplitsACharacter) {
    EXPECT_EQ(Cp949Prefix("가나다", 5), "가나");
    EXPECT_EQ(Cp949Prefix("가나다", 4), "가나");
    EXPECT_EQ(Cp949Prefix("a가", 2), "a");
    EXPECT_EQ(Cp949Prefix("abc", 0), "");
}

TEST(Cp949, CharactersCarryTheirPlaceAndWidth) {
    const auto chars = Cp949Chars("a가😀");
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[1].Offset, 1u);
    EXPECT_EQ(chars[1].Length, 3u);
    EXPECT_EQ(chars[1].Width, 2);
    EXPECT_EQ(chars[2].Length, 4u);
    EXPECT_EQ(chars[2].Width, 1);
    EXPECT_TRUE(IsCp949LeadByte(0x81));
    EXPECT_FALSE(IsCp949LeadByte(0x80));
}

TEST(Utf8, StrictValidation) {
    EXPECT_TRUE(IsValidUtf8("가나 abc 😀"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));         // overlong "/"
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80")); // above U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xEA\xB0"));         // cut short
    EXPECT_FALSE(IsValidUtf8(Utf8ToCp949("가")));  // code-page bytes are no UTF-8
}

// A printed text keeps every character and shows each byte that begins none as U+FFFD.
TEST(Utf8, MalformedBytesReplaced) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"가나 abc 😀", "가나 abc 😀"},
        // A, FF, B, C3 before no continuation, C, an overlong E0 80 80, D, an overlong C0 80.
        {"A\xFF"
         "B\xC3"
         "C\xE0\x80\x80"
         "D\xC0\x80",
         "A\uFFFDB\uFFFDC\uFFFD\uFFFD\uFFFDD\uFFFD\uFFFD"},
        {"흄관\xEA\xB0", "흄관\uFFFD\uFFFD"},   // cut short
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"}, // a surrogate
    };
    for (const auto& [text, printed] : cases) {
        EXPECT_EQ(ReplaceMalformedUtf8(text), printed) << text;
        EXPECT_TRUE(IsValidUtf8(ReplaceMalformedUtf8(text)));
    }
}

// Every sequence of a lead byte E0-EF and two more bytes, between runs of ASCII and cut short at
// the end, is valid exactly when the character decoder takes it whole.
TEST(Utf8, ThreeByteSequencesAgreeWithTheDecoder) {
    for (int b0 = 0xE0; b0 <= 0xEF; ++b0)
        for (int b1 = 0; b1 <= 0xFF; ++b1)
            for (int b2 = 0; b2 <= 0xFF; ++b2) {
                const char seq[3] = {static_cast<char>(b0), static_cast<char>(b1), static_cast<char>(b2)};
                std::size_t pos = 0;
                char32_t cp;
                const bool whole = DecodeUtf8(std::string_view(seq, 3), pos, cp) && pos == 3;
                const std::string text = "abcdefghi" + std::string(seq, 3) + "abcdefghi";
                ASSERT_EQ(IsValidUtf8(text), whole) << b0 << " " << b1 << " " << b2;
                ASSERT_FALSE(IsValidUtf8("abcdefghi" + std::string(seq, 2)));
            }
}

} // namespace
