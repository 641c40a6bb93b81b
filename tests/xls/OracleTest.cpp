// Files written by the engine, read back by python3-xlrd with formatting_info=True: the new
// component's workbook, a bill-like workbook (values, fonts, number formats, fills, borders,
// widths, heights, merges, Korean texts), a full 65,536-row sheet and a workbook stream large
// enough to need a DIFAT sector.
#include "BillFixture.h"
#include "TestSupport.h"

#include "xls/CompoundFile.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

using test::Lines;
using test::XlrdDump;

// Matches a whole dump line exactly, so a value with a different format, field or trailing text
// does not count as present.
bool Has(const std::vector<std::string>& dump, const std::string& line) {
    return std::find(dump.begin(), dump.end(), line) != dump.end();
}

TEST(Oracle, NewComponentWorkbook) {
    test::TempDir dir;
    auto book = TXLSBook::CreateJobFormComponent();
    book->Filename = dir.File("new.xls");
    book->Write();

    const auto file = test::ReadFileBytes(book->Filename);
    // The compound file must hold the one stream named "Workbook" and nothing else.
    EXPECT_EQ(test::EntryNames(file), std::vector<std::u16string>{u"Workbook"});
    const auto dump = XlrdDump(book->Filename);
    // On failure the first dump line is printed; `at` throws if xlrd printed nothing, which turns
    // an empty dump into an error.
    EXPECT_TRUE(Has(dump, "book\t1\t1200\t4\t22")) << dump.at(0);
    EXPECT_TRUE(Has(dump, "sheet\t0\tSheet 1\t0\t0"));
}

TEST(Oracle, BillWorkbookReadsBackWithItsFormatting) {
    test::TempDir dir;
    auto book = TXLSBook::CreateJobFormComponent();
    test::FillBillSheet(*book, 20);
    book->Filename = dir.File("bill.xls");
    book->Write();
    const auto dump = XlrdDump(book->Filename);

    const std::string header = "General;-General;\"\";@";
    // Sheet lines give the row and column counts, as the tall sheet below shows with 65536 rows
    // and 2 columns; 101 columns here come from the "origin" cell in column 100.
    EXPECT_TRUE(Has(dump, "sheet\t0\tSheet 1\t24\t101"));
    // Cell lines list sheet, row, column, xlrd's cell type (1 text, 2 number) and value; the
    // writing calls take the column before the row.
    EXPECT_TRUE(Has(dump, "cell\t0\t0\t0\t1\t공종코드"));
    EXPECT_TRUE(Has(dump, "cell\t0\t0\t14\t1\t합 계"));
    EXPECT_TRUE(Has(dump, "fmt\t0\t0\t0\tArial\t180\t700\t0\t8\t" + header +
                              "\t2\t1\t0\t1,1,1,1\t64,64,64,64\t1\t22\t9"));
    EXPECT_TRUE(Has(dump, "cell\t0\t4\t4\t1\tD13, SD400 (\"규격\")"));
    EXPECT_TRUE(Has(dump, "cell\t0\t4\t3\t1\t철근콘크리트 공사 4"));
    EXPECT_TRUE(Has(dump, "fmt\t0\t4\t3\tArial\t180\t400\t0\t8\t" + header +
                              "\t0\t1\t0\t1,1,1,1\t64,64,64,64\t0\t64\t65"));
    // Amounts keep their exact values: 0.01 (RK x100), 123456789 (RK integer), 12345678.9
    // (NUMBER), -1 (RK).
    EXPECT_TRUE(Has(dump, "cell\t0\t4\t6\t2\t0.01"));
    // xlrd prints numbers as Python floats, so whole amounts end in ".0".
    EXPECT_TRUE(Has(dump, "cell\t0\t5\t6\t2\t123456789.0"));
    EXPECT_TRUE(Has(dump, "cell\t0\t6\t6\t2\t12345678.9"));
    EXPECT_TRUE(Has(dump, "cell\t0\t7\t6\t2\t-1.0"));
    EXPECT_TRUE(Has(dump, "fmt\t0\t7\t6\tArial\t180\t400\t0\t8\t#,##0.####;-#,##0.####;\"\";@\t0\t1\t0\t1,1,"
                          "1,1\t64,64,64,64\t0\t64\t65"));
    EXPECT_TRUE(Has(dump, "fmt\t0\t1\t7\tArial\t180\t400\t0\t8\t#,##0.#;-#,##0.#;\"\";@\t0\t1\t0\t1,1,1,"
                          "1\t64,64,64,64\t1\t43\t9"));
    EXPECT_TRUE(Has(dump, "cell\t0\t1\t10\t2\t1.5"));
    EXPECT_TRUE(Has(dump, "cell\t0\t20\t14\t2\t20014.0"));
    EXPECT_TRUE(Has(dump, "cell\t0\t22\t3\t1\t합계 (병합)"));
    EXPECT_TRUE(Has(dump, "fmt\t0\t22\t3\tArial\t180\t400\t0\t8\t" + header +
                              "\t2\t1\t0\t1,1,1,1\t64,64,64,64\t0\t64\t65"));
    EXPECT_TRUE(Has(dump, "cell\t0\t1\t100\t1\torigin"));

    EXPECT_TRUE(Has(dump, "col\t0\t0\t2048\t0"));
    EXPECT_TRUE(Has(dump, "col\t0\t2\t1536\t0"));
    EXPECT_TRUE(Has(dump, "col\t0\t4\t5120\t0"));
    EXPECT_TRUE(Has(dump, "col\t0\t14\t2560\t0"));
    EXPECT_TRUE(Has(dump, "col\t0\t100\t0\t1"));
    EXPECT_TRUE(Has(dump, "row\t0\t0\t340\t1"));
    EXPECT_TRUE(Has(dump, "row\t0\t2\t400\t1"));
    EXPECT_TRUE(Has(dump, "row\t0\t3\t600\t1"));
    // Only these three rows have their own line in the dump; every other row gives none.
    EXPECT_EQ(Lines(dump, "row").size(), 3u);
    // xlrd's merge ranges exclude their upper bounds, so this covers row 22 and columns 3 to 4,
    // anchored at the "합계 (병합)" cell.
    EXPECT_EQ(Lines(dump, "merge"), (std::vector<std::string>{"merge\t0\t22\t23\t3\t5"}));
    // 16 cells in the header row, 16 in each of the 20 filled rows and 2 more: 338 in all.
    EXPECT_EQ(Lines(dump, "cell").size(), 16u + 20 * 16 + 2);
}

TEST(Oracle, KoreanSheetFontAndFormatNames) {
    test::TempDir dir;
    TXLSBook book;
    book.Sheets()[0].SetName("내역서");
    book.Sheets().Add().SetName("단가 산출");
    const int font = book.Fonts().Add();
    book.Fonts()[font].Name = "굴림체";
    TCellFormat& f = book.Formats().Add();
    f.FontIndex = font;
    f.SetNumberFormat("#,##0\"원\"");
    // The trailing 1 selects the format just added, which is why the fmt line below shows its font
    // and number format.
    book.Sheets()[1].WriteNumber(0, 0, 1500, 1);
    book.Filename = dir.File("korean.xls");
    book.Write();
    const auto dump = XlrdDump(book.Filename);
    EXPECT_TRUE(Has(dump, "sheet\t0\t내역서\t0\t0"));
    // Sheet 0 holds no cells, so its counts are 0 and 0; sheet 1 has the single number at A1.
    EXPECT_TRUE(Has(dump, "sheet\t1\t단가 산출\t1\t1"));
    EXPECT_TRUE(Has(
        dump, "fmt\t1\t0\t0\t굴림체\t200\t400\t0\t8\t#,##0\"원\"\t0\t2\t0\t0,0,0,0\t64,64,64,64\t0\t64\t65"));
}

TEST(Oracle, FullHeightSheet) {
    test::TempDir dir;
    auto book = TXLSBook::CreateJobFormComponent();
    TSheet& sheet = book->Sheets()[0];
    // 65536 rows fill every row index up to 65535, the last one a BIFF8 sheet can address.
    for (int r = 0; r < 65536; ++r) {
        sheet.WriteString(0, r, "행 " + std::to_string(r), 0);
        sheet.WriteNumber(1, r, r + 0.25, 0);
    }
    book->Filename = dir.File("tall.xls");
    book->Write();
    // The row list passed to XlrdDump names the rows checked below: the first, the middle and the
    // last.
    const auto dump = test::XlrdDump(book->Filename, "0,32768,65535");
    EXPECT_TRUE(Has(dump, "sheet\t0\tSheet 1\t65536\t2"));
    EXPECT_TRUE(Has(dump, "cell\t0\t65535\t0\t1\t행 65535"));
    EXPECT_TRUE(Has(dump, "cell\t0\t65535\t1\t2\t65535.25"));
    EXPECT_TRUE(Has(dump, "cell\t0\t32768\t1\t2\t32768.25"));
}

TEST(Oracle, LargeWorkbookStreamWithDifat) {
    test::TempDir dir;
    auto book = TXLSBook::CreateJobFormComponent();
    TSheet& sheet = book->Sheets()[0];
    // 420,000 numbers without an RK form: 18 bytes each, about 7.6 MB of stream.
    for (int r = 0; r < 42000; ++r)
        for (int c = 0; c < 10; ++c)
            sheet.WriteNumber(c, r, 1e9 + r * 10 + c + 0.5, 0);
    book->Filename = dir.File("large.xls");
    book->Write();
    const auto file = test::ReadFileBytes(book->Filename);
    cfb::THeader header;
    // ASSERT stops the test here, because the header fields read below would mean nothing if
    // decoding failed.
    ASSERT_TRUE(cfb::THeader::Decode(file.data(), header));
    EXPECT_GE(test::ExtractStream(file, u"Workbook").size(), 7200000u);
    EXPECT_GE(header.DifatSectorCount, 1u);
    // The header itself lists at most 109 FAT sectors, so a count above 109 means the rest are
    // listed in DIFAT sectors.
    EXPECT_GT(header.FatSectorCount, 109u);
    const auto dump = test::XlrdDump(book->Filename, "0,41999");
    EXPECT_TRUE(Has(dump, "sheet\t0\tSheet 1\t42000\t10"));
    EXPECT_TRUE(Has(dump, "cell\t0\t41999\t9\t2\t1000419999.5"));
    EXPECT_TRUE(Has(dump, "cell\t0\t0\t0\t2\t1000000000.5"));
}

} // namespace
} // namespace morvane::xls
