// Sheets: the cell store, reading cells back, row records, names and their sequence, the
// sheet's page setup.
#include "xls/XLSBook.h"

#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

// Format index 0 or a negative one (here -1) keeps the cell's existing format, while a positive
// index replaces it; the value is replaced in every case.
TEST(Sheet, RewritingACellWithFormatZeroKeepsItsFormat) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    sheet.WriteString(0, 0, "first", 1);
    sheet.WriteString(0, 0, "second", 0);
    EXPECT_EQ(sheet.ReadString(0, 0), "second");
    EXPECT_EQ(sheet.GetCell(0, 0)->FormatIndex, 1);
    sheet.WriteNumber(0, 0, 5, -1);
    EXPECT_EQ(sheet.GetCell(0, 0)->FormatIndex, 1);
    sheet.WriteNumber(0, 0, 5, 3);
    EXPECT_EQ(sheet.GetCell(0, 0)->FormatIndex, 3);
}

// The first argument is the column and the second the row: column 256 and row 65536 are one past
// the limits of 0–255 and 0–65535.
TEST(Sheet, CellsOutsideTheSheetAreRefusedOnWriteAndEmptyOnRead) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    EXPECT_THROW(sheet.WriteNumber(256, 3, 1, 0), EXLSError);
    EXPECT_THROW(sheet.WriteString(-1, 0, "x", 0), EXLSError);
    EXPECT_THROW(sheet.WriteString(0, 65536, "x", 0), EXLSError);
    EXPECT_THROW(sheet.WriteBlank(0, -1, 0), EXLSError);
    EXPECT_EQ(sheet.GetCell(0, 3), nullptr); // column 256 did not wrap to column 0
    // The corner cell (255, 65535) is the largest valid position and must be accepted.
    sheet.WriteNumber(255, 65535, 7, 0);
    EXPECT_EQ(sheet.ReadFloat(255, 65535), 7);
    // Reads outside the sheet return empty text or 0 instead of throwing.
    EXPECT_EQ(sheet.ReadString(256, 65535), "");
    EXPECT_EQ(sheet.ReadFloat(0, 65536), 0);
    EXPECT_EQ(sheet.ReadString(-1, -1), "");
    EXPECT_EQ(book.Sheets().SST().Count(), 0u); // a refused text is not added to the table
}

TEST(Sheet, ReadStringByCellKind) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    sheet.WriteNumber(0, 0, 1234.5, 0);
    sheet.WriteNumber(1, 0, 1e20, 0);
    sheet.WriteString(2, 0, "12", 0);
    sheet.WriteBoolean(3, 0, 1, 0);
    sheet.WriteBoolean(4, 0, 0, 0);
    sheet.WriteError(5, 0, 2, 0);
    sheet.WriteBlank(6, 0, 0);
    sheet.WriteString(7, 0, "공종명", 0);
    sheet.WriteNumberFormula(8, 0, 0, {0x1E, 0x01, 0x00}, 1.5);
    sheet.WriteStringFormula(9, 0, 0, {}, "결과");
    sheet.WriteErrorFormula(10, 0, 0, {}, 0x2A);
    EXPECT_EQ(sheet.ReadString(0, 0), "1234.5");
    // Large numbers come back in exponent form with no plus sign, so 1e20 reads as "1E20".
    EXPECT_EQ(sheet.ReadString(1, 0), "1E20");
    EXPECT_EQ(sheet.ReadFloat(2, 0), 0); // text is not parsed
    EXPECT_EQ(sheet.ReadString(3, 0), "TRUE");
    EXPECT_EQ(sheet.ReadString(4, 0), "FALSE");
    EXPECT_EQ(sheet.ReadString(5, 0), "#DIV/0!");
    EXPECT_EQ(sheet.ReadString(6, 0), "");
    EXPECT_EQ(sheet.ReadString(7, 0), "공종명");
    EXPECT_EQ(sheet.ReadWideString(7, 0), "공종명");
    EXPECT_EQ(sheet.ReadString(8, 0), "1.5");
    EXPECT_EQ(sheet.ReadFloat(8, 0), 1.5);
    EXPECT_EQ(sheet.ReadString(9, 0), "결과");
    EXPECT_EQ(sheet.ReadString(10, 0), "#N/A");
    EXPECT_EQ(sheet.ReadString(20, 20), "");
    // StrTRUE is read each time a cell is read, so changing it affects cells already written.
    book.StrTRUE = "참";
    EXPECT_EQ(sheet.ReadString(3, 0), "참");
    // With ShowFormulas set, formula cells read as text built from their tokens instead of their
    // stored result; cells that are not formulas read as before.
    book.ShowFormulas = true;
    EXPECT_EQ(sheet.ReadString(8, 0), "1");
    EXPECT_EQ(sheet.ReadString(9, 0), "[ERROR]"); // no tokens
    EXPECT_EQ(sheet.ReadString(3, 0), "참");
}

// Cells come out ordered by row and then by column, whatever order they were written in.
TEST(Sheet, IteratesInRowMajorOrder) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    sheet.WriteNumber(5, 2, 1, 0);
    sheet.WriteNumber(0, 3, 2, 0);
    sheet.WriteNumber(1, 2, 3, 0);
    sheet.WriteNumber(200, 40000, 4, 0);
    std::vector<uint32_t> keys;
    sheet.Cells().ForEach([&](uint32_t key, const TCell&) { keys.push_back(key); });
    EXPECT_EQ(keys,
              (std::vector<uint32_t>{CellKey(1, 2), CellKey(5, 2), CellKey(0, 3), CellKey(200, 40000)}));
    // Cells() is const, so the cast is needed to use the BeginIterate/Next cursor, which must give
    // the same order as ForEach.
    TCellStorage& store = const_cast<TCellStorage&>(sheet.Cells());
    store.BeginIterate();
    std::vector<uint32_t> cursorKeys;
    uint32_t key;
    while (store.Next(&key))
        cursorKeys.push_back(key);
    EXPECT_EQ(cursorKeys, keys);
    // CalcDimensions takes the used range from the stored cells: columns 0 to 200 and rows 2 to
    // 40000 here.
    sheet.CalcDimensions();
    EXPECT_EQ(sheet.FirstCol, 0);
    EXPECT_EQ(sheet.LastCol, 200);
    EXPECT_EQ(sheet.FirstRow, 2);
    EXPECT_EQ(sheet.LastRow, 40000);
}

TEST(Sheet, UsedRangeOfNewAndEmptySheets) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    // A new sheet starts with the inverted range FirstRow 65535, LastRow 0; CalcDimensions on a
    // sheet with no cells sets the first row and column to 0.
    EXPECT_EQ(sheet.FirstRow, 65535);
    EXPECT_EQ(sheet.LastRow, 0);
    sheet.CalcDimensions();
    EXPECT_EQ(sheet.FirstRow, 0);
    EXPECT_EQ(sheet.FirstCol, 0);
}

TEST(Sheet, RowHeights) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    sheet.SetRowHeight(0, 340);
    // Setting row 0 again replaces its entry instead of adding one, so rows 0 and 65535 give a
    // count of 2.
    sheet.SetRowHeight(0, 400);
    sheet.SetRowHeight(65535, 600);
    EXPECT_EQ(sheet.RowInfoCount(), 2);
    EXPECT_EQ(sheet.RowInfo(0).Height, 400);
    const std::array<uint8_t, 16> expected{0, 0, 255, 0, 255, 0, 0x90, 0x01, 0, 0, 0, 0, 0x40, 0, 15, 0};
    // GetRowInfo returns the stored row record bytes, which must show the replaced height.
    EXPECT_EQ(sheet.GetRowInfo(0), expected);
    // Rows outside the sheet are refused instead of wrapping to a 16-bit row.
    EXPECT_THROW(sheet.SetRowHeight(65536, 340), EXLSError);
    EXPECT_THROW(sheet.SetRowHeight(-1, 340), EXLSError);
    EXPECT_EQ(sheet.RowInfoCount(), 2);
}

// New sheets are named "Sheet N"; the duplicate check ignores case and the message shows the name
// in upper case.
TEST(Sheet, Names) {
    TXLSBook book;
    TSheet& first = book.Sheets()[0];
    TSheet& second = book.Sheets().Add();
    EXPECT_EQ(first.Name(), "Sheet 1");
    EXPECT_EQ(second.Name(), "Sheet 2");
    second.SetName("Reason");
    try {
        first.SetName("reason");
        FAIL() << "duplicate accepted";
    } catch (const EXLSError& e) {
        EXPECT_STREQ(e.what(), "Sheet name \"REASON\" allready exists");
    }
    // A refused name leaves the old name in place.
    EXPECT_EQ(first.Name(), "Sheet 1");
    second.SetName("REASON"); // its own name in another case
    EXPECT_EQ(second.Name(), "REASON");
    first.SetName("단가");
    EXPECT_THROW(second.SetName("단가"), EXLSError);
    // MarkedName starts with byte 1 for 16-bit text, then each character low byte first: 단 is
    // U+B2E8, giving E8 B2, and 가 is U+AC00, giving 00 AC.
    EXPECT_EQ(first.MarkedName(false), std::string("\1\xE8\xB2\x00\xAC", 5));
    // A name that already starts with byte 1 is taken as marked, and Name() returns it without
    // that byte.
    second.SetName(std::string("\1Danga", 6)); // already marked as 16-bit
    EXPECT_EQ(second.Name(), "Danga");
    EXPECT_EQ(second.MarkedName(false), std::string("\1D\0a\0n\0g\0a\0", 11));
    // FindSheet ignores case and returns the zero-based index, so "danga" finds the second sheet.
    EXPECT_EQ(book.Sheets().FindSheet("danga"), 1);
}

// Clear leaves one sheet but keeps the counter for default names: after Clear the sheet is "Sheet
// 2", Add makes "Sheet 3", and the next Clear gives "Sheet 4".
TEST(Sheet, ClearContinuesTheNameSequence) {
    TXLSBook book;
    book.Clear();
    EXPECT_EQ(book.Sheets().Count(), 1);
    EXPECT_EQ(book.Sheets()[0].Name(), "Sheet 2");
    book.Sheets().Add();
    book.Clear();
    EXPECT_EQ(book.Sheets()[0].Name(), "Sheet 4");
}

TEST(Sheet, ClearEmptiesTheModel) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    sheet.WriteString(0, 0, "x", 0);
    sheet.MergedCells.Add();
    sheet.ColumnFormats.Add();
    sheet.SetRowHeight(1, 340);
    book.Formats().Add();
    book.Fonts().Add();
    book.Styles.Add({1, 2, 3, 4});
    book.AddDefaultFormats = false;
    book.Palette[8] = {1, 2, 3};
    // After Clear, the book has one format, five fonts, no styles, AddDefaultFormats set again and
    // the default palette.
    book.Clear();
    const TSheet& fresh = book.Sheets()[0];
    EXPECT_EQ(fresh.GetCell(0, 0), nullptr);
    EXPECT_EQ(fresh.MergedCells.Count(), 0);
    EXPECT_EQ(fresh.ColumnFormats.Count(), 0);
    EXPECT_EQ(fresh.RowInfoCount(), 0);
    EXPECT_EQ(book.Sheets().SST().Count(), 0u);
    EXPECT_EQ(book.Formats().Count(), 1);
    EXPECT_EQ(book.Fonts().Count(), 5);
    EXPECT_EQ(book.Styles.Count(), 0);
    EXPECT_TRUE(book.AddDefaultFormats);
    EXPECT_TRUE(book.Palette == DefaultPalette());
}

TEST(PrintSettings, TitlesHeaderAndFooter) {
    TXLSBook book;
    TPrintSettings& p = book.Sheets()[0].PrintSettings;
    // "-1:-1" means no rows repeat on each page.
    EXPECT_EQ(p.RowsOnEachPage(), "-1:-1");
    p.SetRowsOnEachPage("0:1");
    EXPECT_EQ(p.RowsOnEachPage(), "0:1");
    // A value must have the form first:last with first no greater than last and no lower than -1;
    // a refused value keeps the previous one.
    for (const char* bad : {"2:1", "1", ":1", "a:1", "-2:1"})
        EXPECT_THROW(p.SetRowsOnEachPage(bad), EXLSError) << bad;
    EXPECT_EQ(p.RowsOnEachPage(), "0:1");
    p.SetColsOnEachPage("-1:5");
    // A range that starts at -1 reads back as "-1:-1", whatever its end.
    EXPECT_EQ(p.ColsOnEachPage(), "-1:-1");
    p.SetRowsOnEachPage("-1:-1");
    // Header and footer take up to 255 characters; 256 throws and keeps the text already set.
    p.SetHeader(std::string(255, 'h'));
    EXPECT_THROW(p.SetHeader(std::string(256, 'h')), EXLSError);
    EXPECT_EQ(p.Header().size(), 255u);
    EXPECT_THROW(p.SetFooter(std::string(256, 'f')), EXLSError);
}

} // namespace
} // namespace morvane::xls
