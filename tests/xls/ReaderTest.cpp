// The reader on workbooks the writer made (read back whole, and written back to the same
// bytes) and on record streams built byte by byte: cell and formula records, substreams
// with charts, globals, the shared-string table across CONTINUE records, code pages, and
// BIFF2, BIFF3, BIFF4 and BIFF5 files.
#include "BillFixture.h"
#include "TestSupport.h"

#include "xls/CompoundFileWriter.h"
#include "xls/biff/CellRecords.h"
#include "xls/biff/RecordIds.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

using namespace biff;
using test::Bof8;
using test::Cell;
using test::RecordWriter;

// A BIFF8 workbook: the globals (extra records, one BOUNDSHEET per name), then one worksheet
// substream per name with the records the callback adds for it.
std::vector<uint8_t> Book8(const std::vector<std::string>& names,
                           const std::function<void(RecordWriter&)>& globals,
                           const std::function<void(RecordWriter&, int)>& sheet) {
    // The globals run BOF, the extra records, one BOUNDSHEET per name and EOF, followed by one
    // BOF...EOF worksheet substream per name in the same order. Each BOUNDSHEET has a stream
    // position of 0, two zero bytes, the name length and a 0 flag for 8-bit characters.
    RecordWriter w;
    w.Add(rBOF, Bof8(BofGlobals));
    // Either callback may be empty; an empty std::function is skipped.
    if (globals) globals(w);
    for (const auto& name : names)
        w.Add(rBOUNDSHEET, TRecordBody()
                               .DWord(0)
                               .Byte(0)
                               .Byte(0)
                               .Byte(static_cast<uint8_t>(name.size()))
                               .Byte(0)
                               .Bytes(name));
    w.Add(rEOF);
    for (size_t i = 0; i < names.size(); ++i) {
        w.Add(rBOF, Bof8(BofWorksheet));
        if (sheet) sheet(w, static_cast<int>(i));
        w.Add(rEOF);
    }
    return w.Document();
}

// A one-sheet workbook named "S" with no extra global records.
std::vector<uint8_t> Sheet8(const std::function<void(RecordWriter&)>& records) {
    return Book8({"S"}, nullptr, [&](RecordWriter& w, int) { records(w); });
}

// The BIFF8 FORMULA layout after the cell header: an 8-byte cached result, the option word, 4
// bytes of zero, then the token length and the tokens. Because the header takes 6 bytes, the
// options sit at offset 14 and the token length at offset 20.
TRecordBody Formula(uint16_t row, uint16_t col, const std::vector<uint8_t>& result, uint16_t options,
                    const std::vector<uint8_t>& tokens) {
    TRecordBody body = Cell(row, col);
    body.Bytes(result.data(), 8).Word(options).DWord(0).Word(static_cast<uint16_t>(tokens.size()));
    body.Bytes(tokens.data(), tokens.size());
    return body;
}

// A BIFF3/BIFF4 FORMULA: the token length sits at offset 16.
TRecordBody Formula34(uint16_t row, uint16_t col, uint16_t xf, const std::vector<uint8_t>& result,
                      uint8_t token) {
    // After the 8-byte result come a zero option word and a token length of 1, followed by a
    // single token byte.
    TRecordBody body = Cell(row, col, xf);
    body.Bytes(result.data(), 8).Word(0).Word(1).Byte(token);
    return body;
}

std::vector<uint8_t> NumberResult(double v) {
    // The double's raw 8 bytes as the cached number result.
    std::vector<uint8_t> b(8);
    std::memcpy(b.data(), &v, 8);
    return b;
}

// The writer's own workbook with every cell kind, an empty string, a column at 65535, a non-ASCII
// sheet name and a changed palette entry, written to a buffer and read back.
TEST(Reader, WriterWorkbookReadsBackWhole) {
    auto original = TXLSBook::CreateJobFormComponent();
    test::FillBillSheet(*original, 20);
    TSheet& sheet = original->Sheets()[0];
    sheet.WriteBoolean(20, 1, 1, 2);
    sheet.WriteError(21, 1, 7, 2);
    sheet.WriteBlank(22, 1, 4);
    sheet.WriteAnsiString(23, 1, "caf\xE9", 3);
    sheet.WriteString(24, 1, "", 3);
    sheet.WriteNumberFormula(20, 2, 5, {0x1E, 0x02, 0x00}, 2.5);
    sheet.WriteStringFormula(21, 2, 5, {0x17, 0x01, 0x00, 'x'}, "엑스");
    sheet.WriteStringFormula(22, 2, 5, {0x17, 0x00, 0x00}, "");
    sheet.WriteBooleanFormula(23, 2, 5, {0x1D, 0x01}, 1);
    sheet.WriteErrorFormula(24, 2, 5, {0x1C, 0x07}, 0x07);
    sheet.WriteNumber(25, 2, 1e-300, 0);
    TSheet& second = original->Sheets().Add();
    second.SetName("두번째");
    second.WriteNumber(3, 65535, 42, 1);
    original->Palette[20] = TRGB{1, 2, 3};

    std::vector<uint8_t> file;
    original->WriteToBuffer(file);
    TXLSBook book;
    book.ReadFromBuffer(file);

    // A book that was read does not add the default formats again.
    EXPECT_EQ(book.Version(), TExcelVersion::xvExcel97);
    EXPECT_FALSE(book.AddDefaultFormats);
    ASSERT_EQ(book.Sheets().Count(), 2);
    EXPECT_EQ(book.Sheets()[0].Name(), "Sheet 1");
    EXPECT_EQ(book.Sheets()[1].Name(), "두번째");
    EXPECT_EQ(book.Palette[20], (TRGB{1, 2, 3}));
    EXPECT_EQ(book.Sheets()[1].ReadFloat(3, 65535), 42);

    // Cells: the same kinds, values and texts; formats shifted past the 21 built-in XFs.
    const TSheet& read = book.Sheets()[0];
    int count = 0;
    // The cell key holds the column in its low 8 bits and the row above them, as the unpacking
    // here shows.
    sheet.Cells().ForEach([&](uint32_t key, const TCell& cell) {
        ++count;
        const int col = static_cast<int>(key & 255), row = static_cast<int>(key >> 8);
        const TCell* got = read.GetCell(col, row);
        ASSERT_NE(got, nullptr) << col << "," << row;
        EXPECT_EQ(got->Type, cell.Type) << col << "," << row;
        // Each format index comes back 21 higher, because the read book keeps the 21 built-in XFs
        // ahead of the file's own formats.
        EXPECT_EQ(got->FormatIndex, cell.FormatIndex + 21) << col << "," << row;
        EXPECT_EQ(read.ReadString(col, row), sheet.ReadString(col, row)) << col << "," << row;
        EXPECT_EQ(read.ReadFloat(col, row), sheet.ReadFloat(col, row)) << col << "," << row;
        if (IsFormulaCell(cell.Type)) {
            EXPECT_EQ(read.Cells().Formula(got->FormulaIndex).Tokens,
                      sheet.Cells().Formula(cell.FormulaIndex).Tokens);
        }
    });
    int readCount = 0;
    // Counting the read cells too ensures the read book holds no extra cells beyond the ones
    // matched above.
    read.Cells().ForEach([&](uint32_t, const TCell&) { ++readCount; });
    EXPECT_EQ(readCount, count);
    // The ANSI byte 0xE9 written for "caf\xE9" comes back as UTF-8 "café".
    EXPECT_EQ(read.ReadString(23, 1), "café");

    // Fonts: the file's, with a default one at the position the file never numbers.
    ASSERT_EQ(book.Fonts().Count(), original->Fonts().Count());
    for (int i = 0; i < book.Fonts().Count(); ++i) {
        const TXFont &a = original->Fonts()[i], &b = book.Fonts()[i];
        EXPECT_EQ(b.Name, a.Name);
        EXPECT_EQ(b.Size, a.Size);
        EXPECT_EQ(b.Style, a.Style);
        EXPECT_EQ(b.Color, a.Color);
        EXPECT_EQ(b.Underline, a.Underline);
    }
    // Number formats: the file's texts at the positions they were written from.
    const auto& numberFormats = original->Formats().NumberFormats();
    ASSERT_EQ(book.Formats().NumberFormats().size(), numberFormats.size());
    for (size_t i = 0; i < numberFormats.size(); ++i)
        EXPECT_EQ(book.Formats().NumberFormats()[i].Text, numberFormats[i].Text) << i;
    // Cell formats by their properties.
    ASSERT_EQ(book.Formats().Count(), original->Formats().Count() + 21);
    for (int i = 0; i < original->Formats().Count(); ++i) {
        const TCellFormat &a = original->Formats()[i], &b = book.Formats()[i + 21];
        EXPECT_EQ(b.FontIndex, a.FontIndex) << i;
        EXPECT_EQ(b.NumberFormat(), a.NumberFormat()) << i;
        EXPECT_EQ(b.HorizAlignment(), a.HorizAlignment()) << i;
        EXPECT_EQ(b.VertAlignment(), a.VertAlignment()) << i;
        EXPECT_EQ(b.FillPatternForeColor(), a.FillPatternForeColor()) << i;
        EXPECT_EQ(b.FillPatternBackColor(), a.FillPatternBackColor()) << i;
        EXPECT_EQ(b.FillPatternPattern(), a.FillPatternPattern()) << i;
        EXPECT_EQ(b.BorderTopStyle(), a.BorderTopStyle()) << i;
        EXPECT_EQ(b.BorderLeftColor(), a.BorderLeftColor()) << i;
        EXPECT_EQ(b.Protection(), a.Protection()) << i;
    }
    // Widths, heights, merges.
    ASSERT_EQ(read.ColumnFormats.Count(), sheet.ColumnFormats.Count());
    for (int i = 0; i < read.ColumnFormats.Count(); ++i) {
        const TColumnFormat &a = sheet.ColumnFormats[i], &b = read.ColumnFormats[i];
        EXPECT_EQ(b.Col1(), a.Col1());
        EXPECT_EQ(b.Col2(), a.Col2());
        EXPECT_EQ(b.Width(), a.Width());
        EXPECT_EQ(b.Hidden, a.Hidden);
    }
    ASSERT_EQ(read.RowInfoCount(), sheet.RowInfoCount());
    for (int i = 0; i < read.RowInfoCount(); ++i) {
        EXPECT_EQ(read.RowInfo(i).Row, sheet.RowInfo(i).Row);
        EXPECT_EQ(read.RowInfo(i).Height, sheet.RowInfo(i).Height);
    }
    ASSERT_EQ(read.MergedCells.Count(), 1);
    EXPECT_EQ(read.MergedCells[0].Row1, 22);
    EXPECT_EQ(read.MergedCells[0].Col2, 5);
    EXPECT_EQ(read.FirstRow, 0);
    EXPECT_EQ(read.LastRow, 22);
    EXPECT_EQ(read.LastCol, 100);

    // Written again, the model gives the very same records. The one exception: an unset
    // default row height is written as 255 with option 0, and read back as the height 255,
    // which is then written with option 1.
    const auto again = test::WorkbookRecords(book), first = test::WorkbookRecords(*original);
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(again[i].Id, first[i].Id) << i;
        if (first[i].Id == rDEFAULTROWHEIGHT) {
            EXPECT_EQ(first[i].Body, (std::vector<uint8_t>{0, 0, 255, 0}));
            EXPECT_EQ(again[i].Body, (std::vector<uint8_t>{1, 0, 255, 0}));
            continue;
        }
        EXPECT_EQ(again[i].Body, first[i].Body) << "record " << i << " id " << std::hex << first[i].Id;
    }
}

// Sheet, print and workbook settings go through a write and a read.
TEST(Reader, SheetAndWorkbookSettingsReadBack) {
    TXLSBook original;
    TSheet& sheet = original.Sheets()[0];
    sheet.WriteNumber(0, 0, 1, 0);
    sheet.FixedRows = 2;
    sheet.FixedCols = 1;
    sheet.Zoom = 85;
    sheet.DefaultColWidth = 12;
    sheet.DefaultRowHeight = 300;
    sheet.Options = soRowColHeadings | soShowZeros;
    TPrintSettings& p = sheet.PrintSettings;
    p.SetHeader("머리글 &P");
    p.SetFooter("footer");
    p.MarginLeft = 0.5;
    p.MarginBottom = 1.25;
    p.PaperSize = psA3;
    p.ScalingFactor = 75;
    p.Copies = 2;
    p.Options = psoLeftToRight | psoGridlines | psoHorizCenter;
    p.HorizPagebreaks.Add() = THorizPagebreak{10, 0, 255};
    p.VertPagebreaks.Add() = TVertPagebreak{3, 0, 65535};
    sheet.Hyperlinks().push_back({CellKey(2, 4), "설명\thttp://example.com/가"});
    original.UserName = "사용자";
    original.Backup = original.BookProtected = true;
    original.Workbook.SelectedTab = 0;
    original.Workbook.Width = 12345;

    std::vector<uint8_t> file;
    original.WriteToBuffer(file);
    TXLSBook book;
    book.ReadFromBuffer(file);
    const TSheet& s = book.Sheets()[0];
    EXPECT_EQ(s.FixedRows, 2);
    EXPECT_EQ(s.FixedCols, 1);
    EXPECT_EQ(s.Pane().PaneType, TPaneType::ptFrozen);
    EXPECT_EQ(s.Pane().TopRow, 2);
    EXPECT_EQ(s.Zoom, 85);
    EXPECT_EQ(s.DefaultColWidth, 12);
    EXPECT_EQ(s.DefaultRowHeight, 300);
    // Only the gridlines, headings and zeros bits are compared; gridlines was not set, so its bit
    // must come back clear.
    EXPECT_EQ(s.Options & (soGridlines | soRowColHeadings | soShowZeros), soRowColHeadings | soShowZeros);
    const TPrintSettings& q = s.PrintSettings;
    EXPECT_EQ(q.Header(), "머리글 &P");
    EXPECT_EQ(q.Footer(), "footer");
    EXPECT_EQ(q.MarginLeft, 0.5);
    EXPECT_EQ(q.MarginBottom, 1.25);
    // MarginTop was never set and reads back as -1.0.
    EXPECT_EQ(q.MarginTop, -1.0);
    EXPECT_EQ(q.PaperSize, psA3);
    EXPECT_EQ(q.ScalingFactor, 75);
    EXPECT_EQ(q.Copies, 2);
    EXPECT_EQ(q.Options, psoLeftToRight | psoGridlines | psoHorizCenter);
    ASSERT_EQ(q.HorizPagebreaks.Count(), 1);
    EXPECT_EQ(q.HorizPagebreaks[0].Row, 10);
    ASSERT_EQ(q.VertPagebreaks.Count(), 1);
    EXPECT_EQ(q.VertPagebreaks[0].Col, 3);
    ASSERT_EQ(s.Hyperlinks().size(), 1u);
    EXPECT_EQ(s.Hyperlinks()[0].Key, CellKey(2, 4));
    EXPECT_EQ(s.Hyperlinks()[0].Text, "설명\thttp://example.com/가");
    EXPECT_EQ(book.UserName, "사용자");
    EXPECT_TRUE(book.Backup);
    EXPECT_TRUE(book.BookProtected);
    EXPECT_EQ(book.Workbook.Width, 12345);
    // The writer's file carries code page 1200, and the reader keeps it.
    EXPECT_EQ(book.Codepage(), 1200);
}

TEST(Reader, ConstantCellRecords) {
    // Hand-built BIFF8 records of each constant cell kind, including edge cases: empty text, 8-bit
    // and 16-bit text, RK encodings and a column past 255.
    const auto file = Sheet8([](RecordWriter& w) {
        // With a count of 0 no flag byte follows, and the cell still exists as an empty String.
        w.Add(rLABEL, Cell(0, 0).Word(0));                                   // count 0: empty text
        w.Add(rLABEL, Cell(0, 1).Word(3).Byte(0).Bytes("\xE0\xE9\xFF", 3));  // 8-bit: Latin-1
        w.Add(rLABEL, Cell(0, 2).Word(2).Byte(1).Word(0xD55C).Word(0xAE00)); // 16-bit
        // A MULRK for row 1, columns 3 to 5, each with XF 5. RK 0x3FF00000 has both low bits
        // clear, so it is the top 32 bits of a double: 1.0. In RK 0x1EF both low bits are set
        // (integer, divided by 100): 0x1EF >> 2 = 123, so 1.23. RK 0xFFFFFFEE has only the integer
        // bit set: -18 >> 2 = -5.
        w.Add(rMULRK, TRecordBody()
                          .Word(1)
                          .Word(3)
                          .Word(5)
                          .DWord(0x3FF00000)
                          .Word(5)
                          .DWord(0x000001EF)
                          .Word(5)
                          .DWord(0xFFFFFFEE)
                          .Word(5));
        // A MULBLANK for row 2, columns 0 to 2, with XFs 1, 2 and 3, so the cell at column 2 gets
        // format 3.
        w.Add(rMULBLANK, TRecordBody().Word(2).Word(0).Word(1).Word(2).Word(3).Word(2));
        // Row 3 from column 254 to 256 with integer RKs 2, 6 and 10, which are 0, 1 and 2. Only
        // columns 254 and 255 fit, so just 2 cells are made.
        w.Add(rMULRK,
              TRecordBody().Word(3).Word(254).Word(0).DWord(2).Word(0).DWord(6).Word(0).DWord(10).Word(256));
        // The same bits as 1.0 plus the divide-by-100 bit: 0.01.
        w.Add(rRK, Cell(4, 0).DWord(0x3FF00001));
        w.Add(rNUMBER, Cell(4, 1).Double(-2.5));
        // A flag of 0 makes a boolean, and a flag of 1 makes an error whose code is the first
        // byte. 0x2A shows as "#N/A", and 0x2B is stored with Value 0.
        w.Add(rBOOLERR, Cell(4, 2).Byte(1).Byte(0));
        w.Add(rBOOLERR, Cell(4, 3).Byte(0x2A).Byte(1));
        w.Add(rBOOLERR, Cell(4, 4).Byte(0x2B).Byte(1));
        w.Add(rNUMBER, Cell(4, 300).Double(1)); // beyond column 255: passed over
        w.Add(rRSTRING, Cell(5, 0).Word(2).Bytes("ab").Word(1).DWord(0));
    });
    TXLSBook book;
    book.ReadFromBuffer(file);
    const TSheet& s = book.Sheets()[0];
    ASSERT_NE(s.GetCell(0, 0), nullptr);
    EXPECT_EQ(s.GetCell(0, 0)->Type, TCellType::String);
    EXPECT_EQ(s.ReadString(0, 0), "");
    EXPECT_EQ(s.ReadString(1, 0), "àéÿ");
    EXPECT_EQ(s.ReadString(2, 0), "한글");
    EXPECT_EQ(s.ReadFloat(3, 1), 1.0);
    EXPECT_EQ(s.ReadFloat(4, 1), 1.23);
    EXPECT_EQ(s.ReadFloat(5, 1), -5.0);
    EXPECT_EQ(s.GetCell(5, 1)->FormatIndex, 5);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(s.GetCell(c, 2)->Type, TCellType::Blank);
    EXPECT_EQ(s.GetCell(2, 2)->FormatIndex, 3);
    EXPECT_EQ(s.ReadFloat(254, 3), 0.0);
    EXPECT_NE(s.GetCell(255, 3), nullptr);
    EXPECT_EQ(s.ReadFloat(255, 3), 1.0);
    EXPECT_EQ(s.ReadFloat(0, 4), 0.01);
    EXPECT_EQ(s.ReadFloat(1, 4), -2.5);
    EXPECT_EQ(s.ReadString(2, 4), "TRUE");
    EXPECT_EQ(s.ReadString(3, 4), "#N/A");
    EXPECT_EQ(s.GetCell(4, 4)->Value, 0);
    EXPECT_EQ(s.ReadString(0, 5), "ab");
    int cells = 0;
    s.Cells().ForEach([&](uint32_t, const TCell&) { ++cells; });
    // Per row: 3 labels, 3 RKs, 3 blanks, 2 of the second MULRK, 5 in row 4 (the column-300 number
    // is dropped) and 1 RSTRING.
    EXPECT_EQ(cells, 3 + 3 + 3 + 2 + 5 + 1);
}

TEST(Reader, FormulaCellsKeepTheirCachedResults) {
    // Bytes 6 and 7 of a cached result set to 0xFF mark a non-number result whose kind is byte 0:
    // 0 for a string, 1 for a boolean, 2 for an error and 3 for an empty string, as the cells
    // below show.
    const std::vector<uint8_t> ref{0x44, 0, 0, 0, 0}; // a reference token
    const std::vector<uint8_t> str{0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    const auto file = Sheet8([&](RecordWriter& w) {
        w.Add(rFORMULA, Formula(0, 0, NumberResult(7.5), 0, ref));
        w.Add(rFORMULA, Formula(0, 1, str, 0, ref)); // string result in the STRING record
        w.Add(rSTRING, TRecordBody().Word(3).Byte(0).Bytes("abc"));
        // The next record is a NUMBER rather than a STRING, so no cell is made for this formula.
        w.Add(rFORMULA, Formula(0, 2, str, 0, ref)); // no STRING: no cell
        w.Add(rNUMBER, Cell(0, 3).Double(4));
        // Boolean result 1 reads as "TRUE"; error byte 0x07 in the next record reads as "#DIV/0!";
        // kind 3 in the one after gives an empty StringFormula.
        w.Add(rFORMULA, Formula(0, 4, {1, 0, 1, 0, 0, 0, 0xFF, 0xFF}, 0, ref));
        w.Add(rFORMULA, Formula(0, 5, {2, 0, 0x07, 0, 0, 0, 0xFF, 0xFF}, 0, ref));
        w.Add(rFORMULA, Formula(0, 6, {3, 0, 0, 0, 0, 0, 0xFF, 0xFF}, 0, ref));
        w.Add(rFORMULA, Formula(0, 7, str, 0, ref)); // an empty STRING of the count word alone
        w.Add(rSTRING, TRecordBody().Word(0));
        w.Add(rFORMULA, Formula(0, 8, NumberResult(1), 0, {})); // no tokens: no cell
        // A shared formula: its SHRFMLA follows the first cell; every cell keeps its cached
        // result and gets the shared tokens.
        const std::vector<uint8_t> exp{0x01, 1, 0, 0, 0};
        w.Add(rFORMULA, Formula(1, 0, NumberResult(10), 0x0008, exp));
        // The SHRFMLA covers rows 1 to 2 of column 0 and carries the 5 reference-token bytes.
        w.Add(rSHRFMLA, TRecordBody().Word(1).Word(2).Byte(0).Byte(0).Word(0).Word(5).Bytes(ref.data(), 5));
        // The second shared cell has a string result, so its 16-bit STRING must follow it before
        // the next formula.
        w.Add(rFORMULA, Formula(2, 0, str, 0x0008, exp));
        w.Add(rSTRING, TRecordBody().Word(2).Byte(1).Word(0xAC00).Word(0xB098));
        // An array formula takes its ARRAY record.
        w.Add(rFORMULA, Formula(3, 0, NumberResult(3), 0, exp));
        // The ARRAY body is 2+2+1+1+2+4+2 = 14 bytes, the size the cell keeps whole in
        // ArrayRecord. The same 0x01 token without the shared flag makes this an array formula.
        w.Add(rARRAY, TRecordBody().Word(3).Word(3).Byte(0).Byte(0).Word(0).DWord(0).Word(0));
        w.Add(rNUMBER, Cell(3, 1).Double(9));
    });
    TXLSBook book;
    book.ReadFromBuffer(file);
    const TSheet& s = book.Sheets()[0];
    EXPECT_EQ(s.GetCell(0, 0)->Type, TCellType::NumberFormula);
    EXPECT_EQ(s.ReadFloat(0, 0), 7.5);
    EXPECT_EQ(s.Cells().Formula(s.GetCell(0, 0)->FormulaIndex).Tokens, ref);
    EXPECT_EQ(s.GetCell(1, 0)->Type, TCellType::StringFormula);
    EXPECT_EQ(s.ReadString(1, 0), "abc");
    EXPECT_EQ(s.GetCell(2, 0), nullptr);
    EXPECT_EQ(s.ReadFloat(3, 0), 4);
    EXPECT_EQ(s.ReadString(4, 0), "TRUE");
    EXPECT_EQ(s.ReadString(5, 0), "#DIV/0!");
    EXPECT_EQ(s.GetCell(6, 0)->Type, TCellType::StringFormula);
    EXPECT_EQ(s.ReadString(6, 0), "");
    EXPECT_EQ(s.GetCell(7, 0)->Type, TCellType::StringFormula);
    EXPECT_EQ(s.GetCell(8, 0), nullptr);
    EXPECT_EQ(s.ReadFloat(0, 1), 10);
    // The shared tokens, converted for the cell.
    EXPECT_EQ(s.Cells().Formula(s.GetCell(0, 1)->FormulaIndex).Tokens, ref);
    EXPECT_EQ(s.ReadString(0, 2), "가나");
    EXPECT_EQ(s.GetCell(0, 3)->Type, TCellType::ArrayFormula);
    EXPECT_EQ(s.Cells().Formula(s.GetCell(0, 3)->FormulaIndex).ArrayRecord.size(), 14u);
    EXPECT_EQ(s.ReadFloat(1, 3), 9);
}

TEST(Reader, ChartSubstreamsAreConsumedWhole) {
    // Globals name a worksheet, a chart sheet and a last worksheet; the first worksheet holds
    // an embedded chart whose records would change the sheet if they were handled.
    RecordWriter w;
    w.Add(rBOF, Bof8(BofGlobals));
    for (const char* name : {"Data", "Chart1", "Last"})
        w.Add(rBOUNDSHEET, TRecordBody()
                               .DWord(0)
                               .Byte(0)
                               .Byte(0)
                               .Byte(static_cast<uint8_t>(std::strlen(name)))
                               .Byte(0)
                               .Bytes(name));
    w.Add(rEOF);
    // Each call appends a complete chart substream to the same writer, once inside the worksheet
    // and once as a substream of its own.
    const auto chart = [&w] {
        w.Add(rBOF, Bof8(BofChart));
        w.Add(rSCL, TRecordBody().Word(1).Word(4));
        w.Add(rNUMBER, Cell(0, 0).Double(666));
        w.Add(rDIMENSIONS, TRecordBody().DWord(0).DWord(99).Word(0).Word(9).Word(0));
        w.Add(0x1002, TRecordBody().DWord(0).DWord(0).DWord(0).DWord(0));
        w.Add(rEOF);
    };
    w.Add(rBOF, Bof8(BofWorksheet));
    w.Add(rNUMBER, Cell(0, 0).Double(1));
    chart();
    w.Add(rNUMBER, Cell(1, 0).Double(2));
    w.Add(rEOF);
    chart(); // the chart sheet
    w.Add(rBOF, Bof8(BofWorksheet));
    w.Add(rNUMBER, Cell(0, 0).Double(3));
    w.Add(rEOF);

    TXLSBook book;
    book.ReadFromBuffer(w.Document());
    // All three BOUNDSHEETs carry the same zero bytes, yet the chart sheet is left out, so the BOF
    // type of each substream decides what becomes a sheet. The third name, "Last", goes to the
    // second worksheet.
    ASSERT_EQ(book.Sheets().Count(), 2);
    const TSheet& data = book.Sheets()[0];
    EXPECT_EQ(data.Name(), "Data");
    EXPECT_EQ(data.ReadFloat(0, 0), 1);
    EXPECT_EQ(data.ReadFloat(0, 1), 2);
    EXPECT_EQ(data.Zoom, 100);
    // LastRow stays 0 from the sheet's own records and is not 99 from the chart's DIMENSIONS.
    EXPECT_EQ(data.LastRow, 0);
    EXPECT_EQ(book.Sheets()[1].Name(), "Last");
    EXPECT_EQ(book.Sheets()[1].ReadFloat(0, 0), 3);
}

TEST(Reader, GlobalsFontsFormatsPaletteAndEvents) {
    const auto file = Book8(
        {"S"},
        [](RecordWriter& w) {
            // Six fonts with heights of 200 + 20*i twips. Font 5 also gets option bits 0x0A
            // (italic and strikeout), colour 0x7FFF, weight 700, escapement 2 and underline 0x21.
            for (int i = 0; i < 6; ++i) {
                const std::string name = "Font" + std::to_string(i);
                w.Add(rFONT, TRecordBody()
                                 .Word(static_cast<uint16_t>(200 + 20 * i))
                                 .Word(i == 5 ? 0x0A : 0)
                                 .Word(i == 5 ? 0x7FFF : 10)
                                 .Word(i == 5 ? 700 : 400)
                                 .Word(i == 5 ? 2 : 0)
                                 .Byte(i == 5 ? 0x21 : 0)
                                 .Byte(0)
                                 .Byte(129)
                                 .Byte(0)
                                 .Byte(static_cast<uint8_t>(name.size()))
                                 .Byte(0)
                                 .Bytes(name));
            }
            // Two 8-bit formats (164 and index 0) and one 16-bit format 165 holding the character
            // 0xC6D0.
            w.Add(rFORMAT, TRecordBody().Word(164).Word(5).Byte(0).Bytes("0.0 ?"));
            w.Add(rFORMAT, TRecordBody().Word(0).Word(7).Byte(0).Bytes("General"));
            w.Add(rFORMAT, TRecordBody().Word(165).Word(1).Byte(1).Word(0xC6D0));
            // One XF with font 5 and format 164. Its alignment word 0x0022 has the low three bits
            // set to 2, which is centre, and border word 0x1111 gives the top border style 1,
            // which is thin.
            TRecordBody xf;
            xf.Word(5)
                .Word(164)
                .Word(0x0001)
                .Word(0x0022)
                .Word(0)
                .Word(0x1111)
                .Word(0x2040)
                .Word(0x2040)
                .Word(0x0010)
                .Word(0x20C0);
            w.Add(rXF, xf);
            TRecordBody palette;
            // 60 custom colours; entry i is (i, 1, 2), and the list starts at palette index 8.
            palette.Word(60);
            for (int i = 0; i < 60; ++i)
                palette.Byte(static_cast<uint8_t>(i)).Byte(1).Byte(2).Byte(0);
            w.Add(rPALETTE, palette);
            // A built-in STYLE and a named one; after the read, the book lists one style.
            w.Add(rSTYLE, TRecordBody().Word(0x8000).Byte(0).Byte(0xFF));
            w.Add(rSTYLE, TRecordBody().Word(0x0001).Word(1).Bytes("x"));
            w.Add(rCODEPAGE, TRecordBody().Word(1200));
            w.Add(rDATEMODE, TRecordBody().Word(1));
            w.Add(rCOUNTRY, TRecordBody().Word(82).Word(82));
        },
        [](RecordWriter& w, int) {
            // Row 0 (height 255, options 0x100) and row 1 (height 400, options 0x140, XF 15). Only
            // row 1 reaches OnReadRow, though both are kept as row records.
            w.Add(rROW, TRecordBody().Word(0).Word(0).Word(1).Word(255).Word(0).Word(0).Word(0x100).Word(15));
            w.Add(rROW, TRecordBody().Word(1).Word(0).Word(1).Word(400).Word(0).Word(0).Word(0x140).Word(15));
            w.Add(rHORIZONTALPAGEBREAKS, TRecordBody().Word(1).Word(10).Word(0).Word(255));
            w.Add(rSCL, TRecordBody().Word(3).Word(0)); // no denominator: ignored
            w.Add(rSCL, TRecordBody().Word(3).Word(4));
        });
    TXLSBook book;
    std::vector<std::array<int, 3>> rows;
    std::vector<int> progress;
    bool after = false;
    book.OnReadRow = [&](int row, int format, int height) { rows.push_back({row, format, height}); };
    book.OnProgress = [&](int percent) { progress.push_back(percent); };
    book.OnAfterRead = [&] { after = true; };
    book.ReadFromBuffer(file);

    // The file numbers its fonts 0, 1, 2, 3, 5, 6 and never uses 4, so a default Arial fills
    // position 4 and the six fonts become seven. The sixth font record therefore lands at index 6.
    ASSERT_EQ(book.Fonts().Count(), 7);
    EXPECT_EQ(book.Fonts()[3].Name, "Font3");
    EXPECT_EQ(book.Fonts()[4].Name, "Arial"); // the position the file never numbers
    const TXFont& f = book.Fonts()[6];
    EXPECT_EQ(f.Name, "Font5");
    // 300 twips divided by 20 gives size 15; colour 0x7FFF reads as xcBlack.
    EXPECT_EQ(f.Size, 15);
    EXPECT_EQ(f.Style, xfsBold | xfsItalic | xfsStrikeOut);
    EXPECT_EQ(f.Color, xcBlack);
    EXPECT_EQ(f.Charset, 129);
    EXPECT_EQ(f.SubSuperScript, TXSubSuperscript::xssSubscript);
    EXPECT_EQ(f.Underline, TXUnderline::xulSingleAccount);
    EXPECT_EQ(book.Fonts()[2].Color, 10);

    const auto& formats = book.Formats().NumberFormats();
    // Number formats are placed by their index, so the list runs up to 165, and unused slots such
    // as 100 keep empty text.
    ASSERT_EQ(formats.size(), 166u);
    EXPECT_EQ(formats[0].Text, "General");
    EXPECT_EQ(formats[100].Text, "");
    EXPECT_EQ(formats[164].Text, "0.0 ?");
    EXPECT_TRUE(formats[165].Wide);
    EXPECT_EQ(formats[165].Text, "원");
    ASSERT_EQ(book.Formats().Count(), 1);
    const TCellFormat& xf = book.Formats()[0];
    // File font index 5 is the fifth font record, "Font4", because position 4 is the one the file
    // skips.
    EXPECT_EQ(xf.FontIndex, 5);
    EXPECT_EQ(book.Fonts()[xf.FontIndex].Name, "Font4");
    EXPECT_EQ(xf.NumberFormat(), "0.0 ?");
    EXPECT_EQ(xf.HorizAlignment(), chaCenter);
    EXPECT_EQ(xf.BorderTopStyle(), cbsThin);

    // Index 7 is below the custom range and keeps the default colour. Entry 0 lands at index 8,
    // and entry 56 at index 64.
    EXPECT_EQ(book.Palette[7], DefaultPalette()[7]);
    EXPECT_EQ(book.Palette[8], (TRGB{0, 1, 2}));
    EXPECT_EQ(book.Palette[64], (TRGB{56, 1, 2}));
    EXPECT_EQ(book.Styles.Count(), 1);
    EXPECT_EQ(book.Codepage(), 1200);
    EXPECT_TRUE(book.Date1904);
    EXPECT_EQ(book.CountryDefault, 82);

    const TSheet& s = book.Sheets()[0];
    EXPECT_EQ(s.RowInfoCount(), 2);
    EXPECT_EQ(rows, (std::vector<std::array<int, 3>>{{1, 15, 400}}));
    ASSERT_EQ(s.PrintSettings.HorizPagebreaks.Count(), 1);
    // The page break stored at 10 is kept as row 9, one less.
    EXPECT_EQ(s.PrintSettings.HorizPagebreaks[0].Row, 9);
    // The SCL with denominator 0 is skipped, and 3/4 gives zoom 75.
    EXPECT_EQ(s.Zoom, 75);
    // A height set after the read changes the row's own record.
    book.Sheets()[0].SetRowHeight(1, 500);
    EXPECT_EQ(s.RowInfoCount(), 2);
    EXPECT_EQ(s.RowInfo(1).Height, 500);
    // Progress starts at 0 and ends at 100, and OnAfterRead runs once the read is done.
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(after);
}

TEST(Reader, SharedStringsAcrossContinueRecords) {
    // Header, a text whose 8-bit first part goes on 16-bit in a CONTINUE, then a text with
    // formatting runs and phonetic data cut across the next CONTINUE.
    const auto file = Book8(
        {"S"},
        [](RecordWriter& w) {
            // The header says 5 strings in total and 3 unique. The first string has 4 characters,
            // with "ab" stored 8-bit here.
            w.Add(rSST, TRecordBody().DWord(5).DWord(3).Word(4).Byte(0).Bytes("ab"));
            // A CONTINUE that starts inside a string's characters begins with a new flag byte,
            // here 1, so "한글" follows in 16 bits. The second string ("xy") has flags 0x0C
            // (formatting runs and phonetic data), 1 run and 2 phonetic bytes. Its 4-byte run
            // starts with a word here and ends in the next CONTINUE.
            w.Add(rCONTINUE, TRecordBody()
                                 .Byte(1)
                                 .Word(0xD55C)
                                 .Word(0xAE00)
                                 .Word(2)
                                 .Byte(0x0C)
                                 .Word(1)
                                 .DWord(2)
                                 .Bytes("xy")
                                 .Word(0));
            // A CONTINUE that begins inside run or phonetic data has no flag byte. The run's
            // second word and the phonetic "PH" are skipped, and then "z" is read as the third
            // string.
            w.Add(rCONTINUE, TRecordBody().Word(0).Bytes("PH").Word(1).Byte(0).Bytes("z"));
        },
        [](RecordWriter& w, int) {
            for (uint16_t i = 0; i < 3; ++i)
                w.Add(rLABELSST, Cell(i, 0).DWord(i));
        });
    TXLSBook book;
    book.ReadFromBuffer(file);
    const TSheet& s = book.Sheets()[0];
    EXPECT_EQ(s.ReadString(0, 0), "ab한글");
    EXPECT_EQ(s.ReadString(0, 1), "xy");
    EXPECT_EQ(s.ReadString(0, 2), "z");
    // Count is the 3 unique strings, and TotalCount is the 5 from the header.
    EXPECT_EQ(book.Sheets().SST().Count(), 3u);
    EXPECT_EQ(book.Sheets().SST().TotalCount(), 5u);
}

// BIFF5 texts are converted by the file's code page, or as code page 949 without one.
TEST(Reader, Biff5WorkbookInABookStream) {
    // The BIFF5 records are built by hand: FORMAT with a byte length, an XF whose alignment word 2
    // gives centre, and BOUNDSHEET and LABEL with 8-bit text without a flag byte. The same four
    // text bytes are read without and with a CODEPAGE of 1252.
    const auto make = [](bool cp1252) {
        RecordWriter w(TExcelVersion::xvExcel50);
        w.Add(rBOF, TRecordBody().Word(0x0500).Word(BofGlobals).Word(0).Word(0));
        if (cp1252) w.Add(rCODEPAGE, TRecordBody().Word(1252));
        w.Add(rFORMAT, TRecordBody().Word(164).Byte(4).Bytes("0.0%"));
        w.Add(rXF,
              TRecordBody().Word(0).Word(164).Word(1).Word(0x0002).Word(0x20C0).Word(0).Word(0).Word(0x2040));
        w.Add(rBOUNDSHEET, TRecordBody().DWord(0).Byte(0).Byte(0).Byte(4).Bytes("\xC7\xD1\xB1\xDB"));
        w.Add(rEOF);
        w.Add(rBOF, TRecordBody().Word(0x0500).Word(BofWorksheet).Word(0).Word(0));
        w.Add(rLABEL, Cell(0, 0).Word(4).Bytes("\xC7\xD1\xB1\xDB"));
        // RK 0x1EE has only the integer bit set: 0x1EE >> 2 = 123.
        w.Add(rRK, Cell(0, 1).DWord(0x000001EE));
        // VERTICALPAGEBREAKS in BIFF5 has a count and then plain columns; 6 is kept as 5, one
        // less.
        w.Add(rVERTICALPAGEBREAKS, TRecordBody().Word(3).Word(2).Word(4).Word(6));
        w.Add(rEOF);
        return w.Document();
    };
    TXLSBook book;
    book.ReadFromBuffer(make(false));
    EXPECT_EQ(book.Version(), TExcelVersion::xvExcel50);
    // A BIFF5 book reports a maximum record size of 2080.
    EXPECT_EQ(book.MaxRecordSize(), 2080);
    EXPECT_EQ(book.Sheets()[0].Name(), "한글");
    EXPECT_EQ(book.Sheets()[0].ReadString(0, 0), "한글");
    EXPECT_EQ(book.Sheets()[0].ReadFloat(1, 0), 123);
    EXPECT_EQ(book.Formats()[0].NumberFormat(), "0.0%");
    EXPECT_EQ(book.Formats()[0].HorizAlignment(), chaCenter);
    ASSERT_EQ(book.Sheets()[0].PrintSettings.VertPagebreaks.Count(), 3);
    EXPECT_EQ(book.Sheets()[0].PrintSettings.VertPagebreaks[2].Col, 5);
    // The same book is read again; the second read replaces the first file's content, and with
    // code page 1252 the bytes give different characters.
    book.ReadFromBuffer(make(true));
    EXPECT_EQ(book.Sheets()[0].ReadString(0, 0), "ÇÑ±Û");
}

// One stream, written under different entry names into a compound document.
TEST(Reader, WorkbookStreamIsFoundInAnyLetterCase) {
    RecordWriter w;
    w.Add(rBOF, Bof8(BofWorksheet)).Add(rNUMBER, Cell(0, 0).Double(5)).Add(rEOF);
    // The record bytes are built once and shared by every entry, which only refers to them.
    const TChunkedBytes bytes = [&] {
        TChunkedBytes b;
        const auto plain = w.Plain();
        b.Append(plain.data(), plain.size());
        return b;
    }();
    // A stream named in capitals must still be found. When both "Book" and "Workbook" exist, the
    // version read is Excel 97, so the Workbook stream is the one taken.
    for (const auto& root : {std::vector<TCompoundEntry>{TCompoundEntry::Stream(u"WORKBOOK", &bytes)},
                             std::vector<TCompoundEntry>{TCompoundEntry::Stream(u"Book", &bytes),
                                                         TCompoundEntry::Stream(u"Workbook", &bytes)}}) {
        std::vector<uint8_t> file;
        TMemorySink sink(file);
        WriteCompoundDocument(root, sink);
        TXLSBook book;
        book.ReadFromBuffer(file);
        EXPECT_EQ(book.Version(), TExcelVersion::xvExcel97);
        EXPECT_EQ(book.Sheets()[0].ReadFloat(0, 0), 5);
    }
}

// Plain record files of the older versions, made byte by byte: a worksheet file puts its
// cells in sheet 0 and ends at its first EOF.
TEST(Reader, Biff4WorksheetFile) {
    RecordWriter w;
    // The BIFF4 BOF id 0x0409.
    w.Add(0x0409, TRecordBody().Word(0).Word(BofWorksheet).Word(0));
    // Height 240 twips gives size 12; options 0x05 give bold and single underline; colour 12 is
    // kept. The second font's colour 99 reads back as xcBlack.
    w.Add(rFONT3, TRecordBody().Word(240).Word(0x05).Word(12).Byte(5).Bytes("Arial"));
    w.Add(rFONT3, TRecordBody().Word(180).Word(0).Word(99).Byte(4).Bytes("\xB1\xBC\xB8\xB2")); // 굴림
    // BIFF4 FORMAT records have no index of their own, so they are numbered 0 and 1 in file order,
    // and the XF's format 1 is "#,##0".
    w.Add(rFORMAT, TRecordBody().Word(0).Byte(7).Bytes("General"));
    w.Add(rFORMAT, TRecordBody().Word(0).Byte(5).Bytes("#,##0"));
    // XF: font 1, format 1, locked, centred and wrapped, a fill, thin top and left borders.
    w.Add(rXF4, TRecordBody()
                    .Byte(1)
                    .Byte(1)
                    .Byte(1)
                    .Byte(0)
                    .Byte(0x0A)
                    .Byte(0x20)
                    .Word(0x01 | (13 << 6) | (9 << 11))
                    .Byte(1)
                    .Byte(1)
                    .Byte(0)
                    .Byte(0));
    // The DIMENSIONS row and column ends are one past the last ones used: rows to 3 and columns to
    // 4 give LastRow 2 and LastCol 3.
    w.Add(rDIMENSIONS, TRecordBody().Word(0).Word(3).Word(0).Word(4).Word(0));
    w.Add(rCOLINFO, TRecordBody().Word(0).Word(1).Word(3000).Word(0).Word(0).Word(0));
    w.Add(rROW, TRecordBody().Word(1).Word(0).Word(4).Word(500).Word(0).Word(0).Word(0x40).Word(0));
    w.Add(rLABEL, Cell(0, 0).Word(4).Bytes("\xC7\xD1\xB1\xDB"));
    w.Add(rNUMBER, Cell(0, 1).Double(1.5));
    w.Add(rRK, Cell(1, 0).DWord(0x000001EF));
    w.Add(rBOOLERR, Cell(1, 1).Byte(0).Byte(0));
    // A string result takes its text from the BIFF4 STRING after it, which has a length word and
    // bytes but no flag byte.
    w.Add(rFORMULA4, Formula34(2, 0, 0, {0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, 0x17));
    w.Add(rSTRING, TRecordBody().Word(3).Bytes("sum"));
    w.Add(rFORMULA4, Formula34(2, 1, 0, NumberResult(6), 0x17));
    w.Add(rEOF);
    w.Add(rNUMBER, Cell(9, 9).Double(9)); // after the first EOF: not read
    TXLSBook book;
    // A plain record stream with no compound container is read as is.
    book.ReadFromBuffer(w.Plain());
    EXPECT_EQ(book.Version(), TExcelVersion::xvExcel40);
    ASSERT_EQ(book.Sheets().Count(), 1);
    const TSheet& s = book.Sheets()[0];
    EXPECT_EQ(s.ReadString(0, 0), "한글");
    EXPECT_EQ(s.ReadFloat(1, 0), 1.5);
    EXPECT_EQ(s.ReadFloat(0, 1), 1.23);
    EXPECT_EQ(s.ReadString(1, 1), "FALSE");
    EXPECT_EQ(s.ReadString(0, 2), "sum");
    EXPECT_EQ(s.ReadFloat(1, 2), 6);
    EXPECT_EQ(s.GetCell(9, 9), nullptr);
    EXPECT_EQ(s.LastRow, 2);
    EXPECT_EQ(s.LastCol, 3);
    ASSERT_EQ(book.Fonts().Count(), 2);
    EXPECT_EQ(book.Fonts()[0].Size, 12);
    EXPECT_EQ(book.Fonts()[0].Style, xfsBold);
    EXPECT_EQ(book.Fonts()[0].Underline, TXUnderline::xulSingle);
    EXPECT_EQ(book.Fonts()[0].Color, 12);
    EXPECT_EQ(book.Fonts()[1].Name, "굴림");
    EXPECT_EQ(book.Fonts()[1].Color, xcBlack);
    ASSERT_EQ(book.Formats().Count(), 1);
    const TCellFormat& f = book.Formats()[0];
    EXPECT_EQ(f.FontIndex, 1);
    EXPECT_EQ(f.NumberFormat(), "#,##0");
    EXPECT_EQ(f.HorizAlignment(), chaCenter);
    EXPECT_EQ(f.FormatOptions(), foWrapText);
    EXPECT_EQ(f.FillPatternForeColor(), xcYellow);
    EXPECT_EQ(f.BorderTopStyle(), cbsThin);
    EXPECT_EQ(f.BorderLeftStyle(), cbsThin);
    ASSERT_EQ(s.ColumnFormats.Count(), 1);
    EXPECT_EQ(s.ColumnFormats[0].Width(), 3000);
    EXPECT_EQ(s.RowInfo(0).Height, 500);
}

TEST(Reader, Biff3AndBiff2WorksheetFiles) {
    RecordWriter b3;
    // BIFF3 BOF id 0x0209, with code page 1252 so byte 0xE9 reads as "é".
    b3.Add(0x0209, TRecordBody().Word(0).Word(BofWorksheet).Word(0));
    b3.Add(rCODEPAGE, TRecordBody().Word(1252));
    // Option 0x02 gives italic.
    b3.Add(rFONT3, TRecordBody().Word(200).Word(0x02).Word(8).Byte(5).Bytes("Arial"));
    // Two XF3 records make two cell formats, so the label's XF 1 is kept as format index 1.
    b3.Add(rXF3, TRecordBody().Byte(0).Byte(0).Byte(1).Byte(0).Word(0).Word(0).DWord(0));
    b3.Add(rXF3, TRecordBody().Byte(0).Byte(0).Byte(1).Byte(0).Word(0).Word(0).DWord(0));
    b3.Add(rLABEL, Cell(0, 0, 1).Word(4).Bytes("caf\xE9"));
    // Boolean result 1 reads as "TRUE".
    b3.Add(rFORMULA3, Formula34(0, 1, 1, {1, 0, 1, 0, 0, 0, 0xFF, 0xFF}, 0x1D));
    b3.Add(rEOF);
    TXLSBook book;
    book.ReadFromBuffer(b3.Plain());
    EXPECT_EQ(book.Version(), TExcelVersion::xvExcel30);
    EXPECT_EQ(book.Sheets()[0].ReadString(0, 0), "café");
    EXPECT_EQ(book.Sheets()[0].GetCell(0, 0)->FormatIndex, 1);
    EXPECT_EQ(book.Sheets()[0].ReadString(1, 0), "TRUE");
    EXPECT_EQ(book.Formats().Count(), 2);
    EXPECT_EQ(book.Fonts()[0].Style, xfsItalic);

    RecordWriter b2;
    // BIFF2 BOF id 0x0009, read into the same book and replacing the BIFF3 content.
    b2.Add(0x0009, TRecordBody().Word(2).Word(BofWorksheet));
    b2.Add(rFONT, TRecordBody().Word(200).Word(0x01).Byte(5).Bytes("Arial"));
    // BIFF2 cells carry three attribute bytes instead of an XF index, so their format index reads
    // as -1.
    b2.Add(rINTEGER2, TRecordBody().Word(0).Word(0).Byte(0).Byte(0).Byte(0).Word(1234));
    b2.Add(rNUMBER2, TRecordBody().Word(0).Word(1).Byte(0).Byte(0).Byte(0).Double(0.5));
    b2.Add(rLABEL2, TRecordBody().Word(1).Word(0).Byte(0).Byte(0).Byte(0).Byte(4).Bytes("\xB0\xA1\xB3\xAA"));
    // Error flag 1 with code 0x07 gives "#DIV/0!".
    b2.Add(rBOOLERR2, TRecordBody().Word(1).Word(1).Byte(0).Byte(0).Byte(0).Byte(0x07).Byte(1));
    b2.Add(rBLANK2, TRecordBody().Word(1).Word(2).Byte(0).Byte(0).Byte(0));
    // The BIFF2 formula: cell header, a double result of 8, a byte, a token length of 1 and one
    // token.
    b2.Add(rFORMULA,
           TRecordBody().Word(2).Word(0).Byte(0).Byte(0).Byte(0).Double(8).Byte(0).Byte(1).Byte(0x17));
    b2.Add(rEOF);
    book.ReadFromBuffer(b2.Plain());
    EXPECT_EQ(book.Version(), TExcelVersion::xvExcel21);
    const TSheet& s = book.Sheets()[0];
    EXPECT_EQ(s.ReadFloat(0, 0), 1234);
    EXPECT_EQ(s.GetCell(0, 0)->FormatIndex, -1);
    EXPECT_EQ(s.ReadFloat(1, 0), 0.5);
    EXPECT_EQ(s.ReadString(0, 1), "가나");
    EXPECT_EQ(s.ReadString(1, 1), "#DIV/0!");
    EXPECT_EQ(s.GetCell(2, 1)->Type, TCellType::Blank);
    EXPECT_EQ(s.ReadFloat(0, 2), 8);
    EXPECT_EQ(book.Fonts()[0].Style, xfsBold);
}

} // namespace
} // namespace morvane::xls
