// Workbooks written by other programs read with the same sheet-0 values python3-xlrd reads:
// python3-xlwt (BIFF8) and the npm package xlsx (its BIFF8, BIFF5 and BIFF2 outputs). The
// fixtures are made at test time by the scripts in fixtures/. LibreOffice's workbooks are
// read in LibreOfficeTest.cpp.
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

TEST(OutsideFiles, Xlwt) {
    test::TempDir dir;
    const auto made =
        test::RunCommand("/usr/bin/python3 " + test::ShellQuote(MORVANE_FIXTURES "/xlwt_fixture.py") + " " +
                         test::ShellQuote(dir.Path()));
    ASSERT_EQ(made.Status, 0) << made.Output;
    TXLSBook book;
    book.Filename = dir.File("xlwt.xls");
    book.Read();
    EXPECT_EQ(test::CompareWithXlrd(book, book.Filename), "");
    const TSheet& sheet = book.Sheets()[0];
    EXPECT_EQ(sheet.Name(), "Données");
    EXPECT_EQ(sheet.ReadString(1, 0), "héllo wörld"); // an 8-bit (Latin-1) text of the file
    EXPECT_EQ(sheet.ReadString(2, 0), "한글 내역서");
    EXPECT_EQ(book.Sheets()[1].Name(), "Second");
    EXPECT_EQ(sheet.ColumnFormats.GetWidth(0), 6000);
    ASSERT_EQ(sheet.MergedCells.Count(), 1);
    EXPECT_EQ(sheet.MergedCells[0].Row2, 41);
}

TEST(OutsideFiles, SheetJsBiff8Biff5AndBiff2) {
    test::TempDir dir;
    const auto made = test::RunCommand("NODE_PATH=\"$(npm root -g)\" node " +
                                       test::ShellQuote(MORVANE_FIXTURES "/sheetjs_fixture.js") + " " +
                                       test::ShellQuote(dir.Path()));
    ASSERT_EQ(made.Status, 0) << made.Output;
    const std::pair<const char*, TExcelVersion> files[] = {{"sheetjs-biff8.xls", TExcelVersion::xvExcel97},
                                                           {"sheetjs-biff5.xls", TExcelVersion::xvExcel50},
                                                           {"sheetjs-biff2.xls", TExcelVersion::xvExcel21}};
    for (const auto& [name, version] : files) {
        TXLSBook book;
        book.Filename = dir.File(name);
        book.Read();
        EXPECT_EQ(book.Version(), version) << name;
        EXPECT_EQ(test::CompareWithXlrd(book, book.Filename), "") << name;
        EXPECT_EQ(book.Sheets()[0].ReadString(0, 59), "row 59") << name;
    }
}

} // namespace
} // namespace morvane::xls
