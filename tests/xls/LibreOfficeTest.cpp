// A real spreadsheet program opens what the engine writes: LibreOffice converts the new
// component's workbook and a bill-like workbook to CSV. And the engine reads what LibreOffice
// writes ("MS Excel 97"): the same sheet-0 values as python3-xlrd. Slow; these run one at a
// time.
#include "BillFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

TEST(LibreOffice, OpensTheNewComponentWorkbook) {
    test::TempDir dir;
    auto book = TXLSBook::CreateJobFormComponent();
    book->Filename = dir.File("empty.xls");
    book->Write();
    const std::string csv = test::LibreOfficeCsv(book->Filename, dir);
    EXPECT_TRUE(csv.empty() || csv == "\n") << csv;
}

TEST(LibreOffice, OpensTheBillWorkbook) {
    test::TempDir dir;
    auto book = TXLSBook::CreateJobFormComponent();
    test::FillBillSheet(*book, 8);
    book->Filename = dir.File("bill.xls");
    book->Write();
    const std::string csv = test::LibreOfficeCsv(book->Filename, dir);
    // Heads, Korean texts with quotes, and amounts shown through the bill masks.
    EXPECT_NE(csv.find("공종코드,순번,번호,공종명,규격,단위,수량,재료비단가"), std::string::npos) << csv;
    EXPECT_NE(csv.find("A1004,4,1.4,철근콘크리트 공사 4,\"D13, SD400 (\"\"규격\"\")\",톤,0.01,"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("123,456,789"), std::string::npos) << csv;
    EXPECT_NE(csv.find("12,345,678.9"), std::string::npos) << csv;
    EXPECT_NE(csv.find("합계 (병합)"), std::string::npos) << csv;
}

TEST(LibreOffice, ItsWorkbooksReadLikeXlrdReadsThem) {
    test::TempDir dir;
    // A workbook LibreOffice makes from text (Latin-1 and Korean texts, numbers, booleans)...
    const std::string csv = dir.File("values.csv");
    const std::string text =
        "plain,héllo wörld,한글 내역서,\"a, b\"\n1,2.5,-3.75,123456789\nTRUE,FALSE,1E20,0.001\n"
        ",x,,-0\n";
    test::WriteFileBytes(csv, std::vector<uint8_t>(text.begin(), text.end()));
    const std::string made = test::LibreOfficeConvert(csv, dir, "MS Excel 97", "xls", "CSV:44,34,76");
    TXLSBook book;
    book.Filename = made;
    book.Read();
    EXPECT_EQ(test::CompareWithXlrd(book, made), "");
    EXPECT_EQ(book.Sheets()[0].ReadString(1, 0), "héllo wörld");
    EXPECT_EQ(book.Sheets()[0].ReadString(2, 0), "한글 내역서");

    // ...and the engine's bill workbook re-saved by LibreOffice, with its formats and merges.
    test::TempDir second;
    auto bill = TXLSBook::CreateJobFormComponent();
    test::FillBillSheet(*bill, 30);
    bill->Filename = second.File("bill.xls");
    bill->Write();
    const std::string resaved = test::LibreOfficeConvert(bill->Filename, second, "MS Excel 97", "xls");
    TXLSBook read;
    read.Filename = resaved;
    read.Read();
    EXPECT_EQ(test::CompareWithXlrd(read, resaved), "");
    const TSheet& sheet = read.Sheets()[0];
    EXPECT_EQ(sheet.ReadString(3, 4), "철근콘크리트 공사 4");
    EXPECT_EQ(sheet.ReadFloat(7, 1), 0.01);
    ASSERT_EQ(sheet.MergedCells.Count(), 1);
    EXPECT_EQ(sheet.MergedCells[0].Row1, 32);
    const TCell* head = sheet.GetCell(0, 0);
    ASSERT_NE(head, nullptr);
    const TCellFormat& format = read.Formats()[head->FormatIndex];
    EXPECT_EQ(read.Fonts()[format.FontIndex].Style, xfsBold);
    EXPECT_EQ(format.HorizAlignment(), chaCenter);
}

} // namespace
} // namespace morvane::xls
