// The xlsdump tool: one line per cell of a workbook read through the engine, --copy, which
// writes what it read back to a new workbook that python3-xlrd reads alike, and --formulas.
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

TEST(XlsDump, DumpsAndCopiesAWorkbook) {
    test::TempDir dir;
    TXLSBook book;
    // The tab in this text comes back escaped as a backslash and "t" in the dump, so each output
    // line keeps exactly four tab-separated fields.
    book.Sheets()[0].WriteString(0, 0, "탭\t있음", 0);
    book.Sheets()[0].WriteNumber(2, 1, 1.5, 0);
    book.Sheets().Add().WriteBoolean(0, 3, 1, 0);
    book.Filename = dir.File("a.xls");
    book.Write();
    const std::string tool = test::ShellQuote(MORVANE_XLSDUMP);
    const auto dump = test::RunCommand(tool + " " + test::ShellQuote(book.Filename));
    EXPECT_EQ(dump.Status, 0) << dump.Output;
    // Each dump line is the sheet index, then the second and the first coordinate given to the
    // Write call, then the value: WriteNumber(2, 1, ...) on sheet 0 prints "0\t1\t2\t1.5".
    EXPECT_EQ(dump.Output, "0\t0\t0\t탭\\t있음\n0\t1\t2\t1.5\n1\t3\t0\tTRUE\n");

    const std::string copy = dir.File("copy.xls");
    const auto copied =
        test::RunCommand(tool + " --copy " + test::ShellQuote(copy) + " " + test::ShellQuote(book.Filename));
    EXPECT_EQ(copied.Status, 0) << copied.Output;
    TXLSBook read;
    read.Filename = copy;
    read.Read();
    // An empty string means the engine's reading of the copy and xlrd's reading of it agree.
    EXPECT_EQ(test::CompareWithXlrd(read, copy), "");
    // The copy holds the real tab, so the escaping happens only in the dump's output.
    EXPECT_EQ(read.Sheets()[0].ReadString(0, 0), "탭\t있음");

    const auto broken = test::RunCommand(tool + " " + test::ShellQuote(dir.File("missing.xls")));
    // Exit status 1 is an unreadable input file; status 2 is a bad command line, such as no file
    // at all or --copy with only one path.
    EXPECT_EQ(broken.Status, 1);
    EXPECT_NE(broken.Output.find("Cannot open file"), std::string::npos) << broken.Output;
    EXPECT_EQ(test::RunCommand(tool).Status, 2);
    EXPECT_EQ(test::RunCommand(tool + " --copy only-one").Status, 2);
}

TEST(XlsDump, FormulasNamesValidationsAndTitles) {
    test::TempDir dir;
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    sheet.WriteNumberFormula(1, 0, 0, book.EncodeFormula("ROUNDDOWN(A1,-3)", 512), 1000);
    TAreaName& name = book.AreaNames().Add();
    name.SetAreaName("합계");
    name.SetNameDef("'Sheet 1'!$A$1:$A$5");
    TDataValidation& v = sheet.Validations.Add();
    v.ValidationType = TValidationType::vtList;
    v.SetExpression1("\"가,나\"");
    v.Areas.Add().Col2 = 3;
    // Setting title rows 0:1 also adds a name, listed first, whose range runs from $A$1 to $IV$2.
    sheet.PrintSettings.SetRowsOnEachPage("0:1");
    book.Filename = dir.File("f.xls");
    book.Write();
    const auto dump = test::RunCommand(test::ShellQuote(MORVANE_XLSDUMP) + " --formulas " +
                                       test::ShellQuote(book.Filename));
    EXPECT_EQ(dump.Status, 0) << dump.Output;
    EXPECT_EQ(dump.Output, "0\t0\t1\tROUNDDOWN(A1,-3)\n"
                           "name\t\x07\t1\t'Sheet 1'!$A$1:$IV$2\n"
                           "name\t합계\t0\t'Sheet 1'!$A$1:$A$5\n"
                           "validation\t0\t3\t000C0103\t\"가,나\"\t\t0:0,0:3\n"
                           "titles\t0\t0:1\t-1:-1\n");
}

} // namespace
} // namespace morvane::xls
