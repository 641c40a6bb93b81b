// Engine utilities: references, error values, marked strings, record strings, the string
// hash, hexadecimal decoding, float text and the text conversions.
#include "platform/NumberText.h"
#include "xls/XLSText.h"
#include "xls/XLSUtils.h"

#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

TEST(Utils, CellRefText) {
    EXPECT_EQ(CellRefText(0, 0, false, false), "A1");
    EXPECT_EQ(CellRefText(27, 9, true, true), "$AB$10");
    EXPECT_EQ(CellRefText(255, 65535, false, false), "IV65536");
    EXPECT_EQ(CellRefText(26, 0, false, true), "AA$1");
}

TEST(Utils, ErrorValues) {
    EXPECT_EQ(ErrorCodeText(0x2A), "#N/A");
    EXPECT_EQ(ErrorCodeText(0x2B), "#???");
    EXPECT_EQ(ErrorNumberToCode(0), 0x2A);
    EXPECT_EQ(ErrorNumberToCode(2), 0x07);
    EXPECT_EQ(ErrorCodeToNumber(0x2B), 0);
    EXPECT_EQ(ErrorCodeToNumber(0x1D), 5);
    EXPECT_EQ(ErrorNumberText(2), "#DIV/0!");
}

TEST(Utils, StringHashHexAndCharPos) {
    const uint8_t a[] = {0x41, 0x42};
    EXPECT_EQ(StringHash(a, 0), 0);
    EXPECT_EQ(StringHash(a, 1), 0x0041);
    EXPECT_EQ(StringHash(a, 2), 0x0862);

    std::vector<uint8_t> bytes;
    EXPECT_EQ(HexToBytes("0A1F", bytes), 2);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x0A, 0x1F}));
    HexToBytes("0a", bytes);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00})); // lower-case digits are not decoded

    EXPECT_EQ(CharPos(':', "A1:B2"), 3);
    EXPECT_EQ(CharPos(';', "A1"), -1);
}

TEST(Utils, MarkedStringsKeepAsciiNarrowAndEverythingElseWide) {
    EXPECT_EQ(MakeMarkedString("Arial", false), std::string("\0Arial", 6));
    // Any character outside ASCII makes the whole text 16-bit, so it survives every reader.
    EXPECT_EQ(MakeMarkedString("굴림", false), std::string("\1\x74\xAD\xBC\xB9", 5));
    EXPECT_EQ(MarkedStringSize("굴림", false), 5u);
    EXPECT_EQ(MakeMarkedString("é", false), std::string("\1\xE9\0", 3));
    EXPECT_EQ(MakeMarkedString("AB", true), std::string("\1A\0B\0", 5));
    EXPECT_EQ(MarkedStringSize("AB", true), 5u);
    EXPECT_EQ(MarkedCharCount(MakeMarkedString("굴림", false)), 2u);
    EXPECT_EQ(MarkedToUtf8(MakeMarkedString("공종명", false)), "공종명");
}

TEST(Utils, ReadRecordString) {
    const std::vector<uint8_t> narrow{0, 65, 66};
    const std::vector<uint8_t> wide{1, 65, 0, 66, 0};
    for (auto v : {TExcelVersion::xvExcel97, TExcelVersion::xvExcel50, TExcelVersion::xvExcel40})
        EXPECT_EQ(ReadRecordString(v, narrow, 2), "AB");
    EXPECT_EQ(ReadRecordString(TExcelVersion::xvExcel97, wide, 2), "AB");
    // Older versions have no mark: the 8-bit text starts at the first byte, in the file's code page.
    const std::vector<uint8_t> korean{0xB0, 0xA1, 0x41};
    EXPECT_EQ(ReadRecordString(TExcelVersion::xvExcel50, korean, 3, 949), "가A");
    EXPECT_EQ(ReadRecordString(TExcelVersion::xvExcel97, std::vector<uint8_t>{0xE9}, 0), "");
    EXPECT_THROW(ReadRecordString(TExcelVersion::xvExcel97, wide, 3), EXLSError);
    EXPECT_THROW(ReadRecordString(TExcelVersion::xvExcel97, std::vector<uint8_t>{}, 0), EXLSError);
}

TEST(Utils, FloatToText) {
    const std::pair<double, const char*> cases[] = {
        {1500, "1500"},
        {0.1, "0.1"},
        {1234.5, "1234.5"},
        {1e20, "1E20"},
        {1.5e-7, "1.5E-7"},
        {-1, "-1"},
        {0, "0"},
        {0.01, "0.01"},
        {12345678.9, "12345678.9"},
        {123456789, "123456789"},
        {1e15, "1E15"},
        {999999999999999, "999999999999999"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-1234.5678, "-1234.5678"},
        {1.23456789012345e-10, "1.23456789012345E-10"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatToStr(value), text) << value;
}

TEST(Utils, TextConversions) {
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("공종 A😀")), "공종 A😀");
    EXPECT_EQ(Utf8ToUtf16("😀").size(), 2u);
    EXPECT_EQ(Utf16ToUtf8(u"\xD800"), "\xEF\xBF\xBD"); // unpaired surrogate
    EXPECT_EQ(Utf8ToUtf16("\xFF"
                          "A"),
              u"\xFFFD"
              "A"); // not UTF-8
    EXPECT_EQ(Latin1ToUtf8("\xE9"), "é");
    EXPECT_EQ(UpperCaseText("Sheet é ａ 가 я"), "SHEET É Ａ 가 Я");
}

// The direct UTF-8 to UTF-16LE conversion of cell texts gives the code units of the general
// one, on ASCII runs longer than a step of it, mixed texts and malformed sequences alike.
TEST(Utils, Utf8ToUtf16LEAgreesWithUtf8ToUtf16) {
    const std::string cases[] = {
        "",
        "A000001",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
        "규격 12x34 철근콘크리트 거푸집 공사 and some more ASCII text",
        "0123456가",
        "😀 01234567 😀",
        "\xED\xA0\x80 surrogate", // a surrogate encoded in UTF-8
        "\xE0\x80\x80 overlong",  // an overlong three-byte form
        "cut short \xEA\xB0",     // a sequence the text ends inside
        "\xEA\x41\x42 bad continuation",
        std::string("nul\0inside 12345678", 19),
    };
    for (const std::string& text : cases) {
        std::u16string expected = Utf8ToUtf16(text);
        std::string bytes;
        AppendUtf16LE(bytes, expected);
        std::string out = "prefix";
        AppendUtf8AsUtf16LE(out, text);
        EXPECT_EQ(out, "prefix" + bytes) << text;
    }
}

} // namespace
} // namespace morvane::xls
