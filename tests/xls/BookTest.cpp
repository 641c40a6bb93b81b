// The workbook component: the job form's stored setup, its settings and Clear.
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

TEST(Book, JobFormComponentSetup) {
    auto book = TXLSBook::CreateJobFormComponent();
    // These are the stored settings of the job form component. Each check pins one value that the
    // component must start with, separate from a plain TXLSBook.
    EXPECT_EQ(book->Version(), TExcelVersion::xvExcel97);
    EXPECT_EQ(book->MaxRecordSize(), 8224);
    EXPECT_EQ(book->Codepage(), 1200);
    EXPECT_FALSE(book->WriteUnicodeStrings);
    EXPECT_EQ(book->Formats().Count(), 1);
    EXPECT_EQ(book->Formats()[0].Name, "Format 0");
    EXPECT_EQ(book->Sheets().Count(), 1);
    EXPECT_EQ(book->Sheets()[0].Name(), "Sheet 1");
    EXPECT_EQ(book->Fonts().Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(book->Fonts()[i].Name, "Arial");
        EXPECT_EQ(book->Fonts()[i].Size, 10);
        EXPECT_EQ(book->Fonts()[i].Color, xcBlack);
    }
    EXPECT_EQ(book->FuncArgSeparator(), ',');
    EXPECT_EQ(book->StrTRUE, "TRUE");
    EXPECT_EQ(book->PictureOptions, poDeleteTempFiles);
    EXPECT_EQ(book->Workbook.Width, 10000);
    EXPECT_EQ(book->OptionsDialog.CalcMode, TCalcMode::cmAutomatic);
    EXPECT_TRUE(book->AddDefaultFormats);
    // Its stored sheet took the second number of the sheet sequence.
    book->Clear();
    // Every Clear builds a new sheet named from the book's running sheet number, so consecutive
    // clears give Sheet 3 and then Sheet 4 rather than repeating a name.
    EXPECT_EQ(book->Sheets()[0].Name(), "Sheet 3");
    book->Clear();
    EXPECT_EQ(book->Sheets()[0].Name(), "Sheet 4");
}

TEST(Book, Settings) {
    TXLSBook book;
    // A codepage of 0 does not stick: it reads back as 1252.
    book.SetCodepage(0);
    EXPECT_EQ(book.Codepage(), 1252);
    book.SetFuncArgSeparator(';');
    EXPECT_EQ(book.FuncArgSeparator(), ';');
    // A zero separator restores the comma.
    book.SetFuncArgSeparator(0);
    EXPECT_EQ(book.FuncArgSeparator(), ',');
    // The component version cannot be changed: the setter leaves the fixed 1.15.25 in place.
    book.SetComponentVersion("2.0");
    EXPECT_EQ(book.ComponentVersion(), "1.15.25");
    // User names are cut to 255 characters, so a 300-character name keeps only its first 255.
    book.OptionsDialog.SetUserName(std::string(300, 'u'));
    EXPECT_EQ(book.OptionsDialog.UserName().size(), 255u);

    TXFont arial;
    arial.Name = "굴림";
    arial.Size = 12;
    // SetFont writes font 0, so Font() and Fonts()[0] show the same name and size.
    book.SetFont(arial);
    EXPECT_EQ(book.Font().Name, "굴림");
    EXPECT_EQ(book.Fonts()[0].Size, 12);
    // With the font list empty, both Font() and SetFont throw. The try block reaches FAIL only if
    // no exception comes, and the catch checks the exact message.
    book.Fonts().Clear();
    try {
        book.Font();
        FAIL();
    } catch (const EXLSError& e) {
        EXPECT_STREQ(e.what(), "No Fonts");
    }
    EXPECT_THROW(book.SetFont(arial), EXLSError);
}

// Clear resets the model but keeps the file name, the user name, the codepage, the window position
// and the backup flag.
TEST(Book, ClearKeepsTheSettings) {
    TXLSBook book;
    book.Filename = "/tmp/x.xls";
    book.UserName = "user";
    book.SetCodepage(949);
    book.Workbook.Left = 5;
    book.Backup = true;
    book.Clear();
    EXPECT_EQ(book.Filename, "/tmp/x.xls");
    EXPECT_EQ(book.UserName, "user");
    EXPECT_EQ(book.Codepage(), 949);
    EXPECT_EQ(book.Workbook.Left, 5);
    EXPECT_TRUE(book.Backup);
}

TEST(Book, ReadReplacesTheModelWithTheFile) {
    TXLSBook source;
    source.Sheets()[0].WriteString(1, 1, "파일", 0);
    std::vector<uint8_t> file;
    source.WriteToBuffer(file);

    auto book = TXLSBook::CreateJobFormComponent();
    book->Sheets()[0].WriteNumber(5, 5, 1, 0);
    book->Fonts()[0].Name = "Old";
    book->Formats().Add();
    // Reading replaces the sheets, fonts and formats with the file's own. The cell at 5,5, the
    // renamed font and the extra format all vanish, and AddDefaultFormats turns off until the next
    // Clear.
    book->ReadFromBuffer(file);
    EXPECT_EQ(book->Sheets().Count(), 1);
    EXPECT_EQ(book->Sheets()[0].Name(), "Sheet 1");
    EXPECT_EQ(book->Sheets()[0].GetCell(5, 5), nullptr);
    EXPECT_EQ(book->Sheets()[0].ReadString(1, 1), "파일");
    EXPECT_FALSE(book->AddDefaultFormats);
    EXPECT_EQ(book->Fonts().Count(), 5);
    EXPECT_EQ(book->Fonts()[0].Name, "Arial");
    EXPECT_EQ(book->Formats().Count(), 22); // the 21 built-in XFs and the one format
    book->Clear();
    EXPECT_TRUE(book->AddDefaultFormats);
    EXPECT_EQ(book->Formats().Count(), 1);
}

TEST(Book, WriteIsRepeatableAndDeterministic) {
    auto book = TXLSBook::CreateJobFormComponent();
    book->Sheets()[0].WriteString(0, 0, "같은 내용", 0);
    std::vector<uint8_t> first, second;
    book->WriteToBuffer(first);
    book->WriteToBuffer(second);
    EXPECT_EQ(first, second);
    // Writing twice gives identical bytes, so writing leaves the model unchanged. The size is a
    // whole number of 512-byte sectors.
    EXPECT_EQ(first.size() % 512, 0u);
}

} // namespace
} // namespace morvane::xls
