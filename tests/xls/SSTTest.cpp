// The shared-string table: lookups and the SST record split into CONTINUE records.
#include "TestSupport.h"

#include "xls/SST.h"
#include "xls/XLSStream.h"
#include "xls/XLSText.h"

#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

using test::Record;
using test::Records;

std::vector<Record> WriteSST(const TSST2& sst) {
    TXLSStream stream;
    stream.CreateWrite(TExcelVersion::xvExcel97);
    sst.Write(stream);
    return Records(stream.WorkbookStream().ToVector());
}

TEST(SST, EqualTextsShareOneIndex) {
    TSST2 sst;
    EXPECT_EQ(sst.AddWide(u"abc"), 0u);
    EXPECT_EQ(sst.AddWide(u"abc"), 0u);
    EXPECT_EQ(sst.AddAnsi("abc"), 1u); // another kind is another entry
    EXPECT_EQ(sst.AddWide(u""), 2u);
    EXPECT_EQ(sst.TotalCount(), 4u);
    EXPECT_EQ(sst.Count(), 3u);
    EXPECT_EQ(sst.GetAnsi(0), "abc");
    EXPECT_EQ(sst.GetAnsi(99), "");
    EXPECT_THROW(sst.GetWide(99), EXLSError);
    EXPECT_EQ(sst.GetWide(1), u"abc");

    const auto records = WriteSST(sst);
    ASSERT_EQ(records.size(), 1u);
    // total 4, unique 3; "abc" 16-bit; "abc" 8-bit; the empty text as count 0, kind 0x01.
    const std::vector<uint8_t> body{4,   0, 0,   0, 3, 0, 0, 0,   3,   0,   1, 'a', 0,
                                    'b', 0, 'c', 0, 3, 0, 0, 'a', 'b', 'c', 0, 0,   1};
    EXPECT_EQ(records[0].Id, 0x00FC);
    EXPECT_EQ(records[0].Body, body);
}

TEST(SST, ManyTextsStayFindable) {
    TSST2 sst;
    for (int i = 0; i < 5000; ++i)
        sst.AddWide(Utf8ToUtf16("공종 " + std::to_string(i)));
    for (int i = 0; i < 5000; i += 7)
        EXPECT_EQ(sst.AddWide(Utf8ToUtf16("공종 " + std::to_string(i))), uint32_t(i));
    EXPECT_EQ(sst.Count(), 5000u);
}

TEST(SST, TheFirstOfEqualEntriesOfAFileIsFoundAfterTheIndexGrows) {
    TSST2 sst;
    // A file may hold one text twice; a text added later shares the first of them.
    sst.AppendEntry(0x01, 2, 0, std::string("a\0b\0", 4), 0);
    sst.AppendEntry(0x01, 2, 0, std::string("a\0b\0", 4), 0);
    EXPECT_EQ(sst.AddWide(u"ab"), 0u);
    for (int i = 0; i < 3000; ++i)
        sst.AddUtf8("공종 " + std::to_string(i));
    sst.AppendEntry(0x00, 2, 0, "cd", 0);
    sst.AppendEntry(0x00, 2, 0, "cd", 0);
    for (int i = 3000; i < 6000; ++i)
        sst.AddUtf8("공종 " + std::to_string(i));
    EXPECT_EQ(sst.AddWide(u"ab"), 0u);
    EXPECT_EQ(sst.AddAnsi("cd"), 3002u);
    for (int i = 0; i < 6000; i += 13)
        EXPECT_EQ(sst.AddUtf8("공종 " + std::to_string(i)), uint32_t(i < 3000 ? 2 + i : 4 + i));
    EXPECT_EQ(sst.Count(), 6004u);
}

TEST(SST, LongTableContinuesWithoutCuttingACharacter) {
    TSST2 sst;
    // One 16-bit text of 6000 characters: the first record has 8224 - 8 - 3 = 8213 bytes
    // left, so it takes 8212 bytes (4106 characters) and leaves the odd byte unused.
    const std::u16string text(6000, u'가');
    sst.AddWide(text);
    const auto records = WriteSST(sst);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Body.size(), 8223u);
    EXPECT_EQ(records[1].Id, 0x003C);
    EXPECT_EQ(records[1].Body.at(0), 0x01); // the option byte of the continued string
    EXPECT_EQ(records[1].Body.size(), 1 + (6000 - 4106) * 2u);
}

TEST(SST, AStringHeaderIsNeverSplit) {
    TSST2 sst;
    // 8-bit texts filling the first record up to 15 bytes before its end.
    const size_t first = 8224 - 8 - 3 - 15;
    sst.AddAnsi(std::string(first, 'x'));
    sst.AddAnsi("next");
    const auto records = WriteSST(sst);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Body.size(), 8224u - 15);
    const std::vector<uint8_t> continued{4, 0, 0, 'n', 'e', 'x', 't'}; // no option byte
    EXPECT_EQ(records[1].Body, continued);
}

TEST(SST, EntriesOfAFileKeepTheirRunsAndPhoneticData) {
    TSST2 sst;
    const std::string data = std::string("ab") + std::string("\0\0\1\0", 4) + "PH";
    sst.AppendEntry(0x0C, 2, 1, data, 2);
    EXPECT_THROW(sst.AppendEntry(0x02, 1, 0, "a", 0), EXLSError);
    EXPECT_THROW(sst.AppendEntry(0x00, 5, 0, "a", 0), EXLSError);
    EXPECT_EQ(sst.GetAnsi(0), "ab");
    const auto records = WriteSST(sst);
    const std::vector<uint8_t> body{0, 0, 0, 0, 1,   0,   0, 0, 2, 0, 0x0C, 1,  0,
                                    2, 0, 0, 0, 'a', 'b', 0, 0, 1, 0, 'P',  'H'};
    EXPECT_EQ(records.at(0).Body, body);
}

} // namespace
} // namespace morvane::xls
