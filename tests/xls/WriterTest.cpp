// The BIFF8 writer, record by record: the globals of a new workbook, fonts, formats, XFs,
// sheet records, RK and MULRK, merged ranges, panes and the texts of records.
#include "TestSupport.h"

#include "xls/biff/CellRecords.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

using test::Find;
using test::Ids;
using test::Record;
using test::SheetRecords;
using test::WorkbookRecords;

// The globals substream is the records up to the first EOF. The test pins their order and the
// bytes of several of them.
TEST(Writer, GlobalsOfANewComponent) {
    auto book = TXLSBook::CreateJobFormComponent();
    const auto records = WorkbookRecords(*book);
    std::vector<uint16_t> globals;
    for (const auto& r : records) {
        globals.push_back(r.Id);
        if (r.Id == 0x000A) break;
    }
    std::vector<uint16_t> expected{0x0809, 0x005C, 0x005B, 0x0042, 0x0161, 0x013D, 0x0019, 0x0013, 0x01AF,
                                   0x01BC, 0x003D, 0x0040, 0x008D, 0x0022, 0x000E, 0x01B7, 0x00DA};
    expected.insert(expected.end(), 4, 0x0031);  // fonts 0 to 3; font 4 is never written
    expected.insert(expected.end(), 22, 0x00E0); // 21 built-in XFs and format 0
    // Six records of id 0x0293; the first is checked below as style3.
    expected.insert(expected.end(), 6, 0x0293);
    for (uint16_t id : {0x0160, 0x0085, 0x008C, 0x01C1, 0x00FC, 0x000A})
        expected.push_back(id);
    EXPECT_EQ(globals, expected);

    // These are the same sixteen bytes that test::Bof8(0x0005) builds.
    const std::vector<uint8_t> bof{0x00, 0x06, 0x05, 0x00, 0xAF, 0x18, 0xCD, 0x07,
                                   0xC1, 0x40, 0,    0,    0x06, 0x01, 0,    0};
    EXPECT_EQ(records[0].Body, bof);
    std::vector<uint8_t> writeAccess{0, 0, 0};
    // Even with no user name, the record is filled to 112 bytes: three bytes of count and mark,
    // then 109 spaces.
    writeAccess.insert(writeAccess.end(), 109, 0x20);
    EXPECT_EQ(Find(records, 0x005C)[0].Body, writeAccess);
    EXPECT_EQ(Find(records, 0x0042)[0].Word(0), 1200);
    EXPECT_EQ(Find(records, 0x000E)[0].Word(0), 1);
    const std::vector<uint8_t> window1{100, 0, 100, 0, 0x10, 0x27, 0x58, 0x1B, 0x38,
                                       0,   0, 0,   0, 0,    1,    0,    0x58, 0x02};
    EXPECT_EQ(Find(records, 0x003D)[0].Body, window1);
    // The size word 200 is 10 points at twenty per point. The name has count 5 and mark 0, since
    // ASCII stays 8-bit.
    const std::vector<uint8_t> arial{0xC8, 0, 0, 0, 8, 0,   0x90, 0x01, 0,   0,  0,
                                     0,    0, 0, 5, 0, 'A', 'r',  'i',  'a', 'l'};
    EXPECT_EQ(Find(records, 0x0031)[0].Body, arial);
    const std::vector<uint8_t> xf15{0, 0, 0, 0, 1, 0, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20};
    // XF 15 is the one that cells without a format point to.
    EXPECT_EQ(Find(records, 0x00E0)[15].Body, xf15);
    const std::vector<uint8_t> style3{0x10, 0x80, 0x03, 0xFF};
    EXPECT_EQ(Find(records, 0x0293)[0].Body, style3);
    const std::vector<uint8_t> recalcId{0xC1, 0x01, 0, 0, 0xFF, 0xFF, 0xFF, 0};
    EXPECT_EQ(Find(records, 0x01C1)[0].Body, recalcId);
    const std::vector<uint8_t> boundSheet{'S', 'h', 'e', 'e', 't', ' ', '1'};
    const Record bs = Find(records, 0x0085)[0];
    // Bytes 0 to 3 hold the sheet's BOF offset. Byte 6 is the name's character count 7 and byte 7
    // its mark 0, with the 8-bit name after them.
    EXPECT_EQ(std::vector<uint8_t>(bs.Body.begin() + 4, bs.Body.begin() + 8),
              (std::vector<uint8_t>{0, 0, 7, 0}));
    EXPECT_EQ(std::vector<uint8_t>(bs.Body.begin() + 8, bs.Body.end()), boundSheet);
}

TEST(Writer, SheetRecordsOfANewSheet) {
    auto book = TXLSBook::CreateJobFormComponent();
    const auto records = WorkbookRecords(*book);
    const auto sheet = SheetRecords(records, 0);
    const std::vector<uint16_t> expected{0x0809, 0x000D, 0x000C, 0x000F, 0x0011, 0x0010, 0x005F, 0x002A,
                                         0x002B, 0x0082, 0x0080, 0x0225, 0x0081, 0x0014, 0x0015, 0x0083,
                                         0x0084, 0x00A1, 0x0012, 0x0055, 0x0200, 0x023E, 0x001D, 0x000A};
    EXPECT_EQ(Ids(sheet), expected);
    // The BOUNDSHEET offset points at this BOF.
    EXPECT_EQ(Find(records, 0x0085)[0].DWord(0), sheet[0].Offset);
    EXPECT_EQ(Find(sheet, 0x0225)[0].Body, (std::vector<uint8_t>{0, 0, 255, 0}));
    EXPECT_EQ(Find(sheet, 0x0081)[0].Word(0), 0x0641);
    EXPECT_EQ(Find(sheet, 0x0014)[0].Body.size(), 0u);
    const std::vector<uint8_t> setup{9, 0, 100, 0, 1, 0, 1, 0, 1, 0, 2, 0, 0x58, 0x02, 0x58, 0x02, 0,
                                     0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0,    0,    1,    0};
    EXPECT_EQ(Find(sheet, 0x00A1)[0].Body, setup);
    EXPECT_EQ(Find(sheet, 0x0055)[0].Word(0), 8);
    EXPECT_EQ(Find(sheet, 0x0200)[0].Body, (std::vector<uint8_t>{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    const std::vector<uint8_t> window2{0xB6, 0x06, 0, 0, 0, 0, 64, 0, 0, 0, 100, 0, 100, 0, 0, 0, 0, 0};
    EXPECT_EQ(Find(sheet, 0x023E)[0].Body, window2);
    EXPECT_EQ(Find(sheet, 0x001D)[0].Body,
              (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    // The margin record appears only once a margin is set, as FrozenRowsZoomMarginsAndTexts shows.
    EXPECT_TRUE(Find(sheet, 0x0026).empty()); // no margins on a new sheet
}

TEST(Writer, TwoSheets) {
    TXLSBook book;
    // A new book already has one sheet, so Add makes the second.
    book.Sheets().Add().SetName("Danga");
    const auto records = WorkbookRecords(book);
    EXPECT_EQ(Find(records, 0x013D)[0].Body, (std::vector<uint8_t>{1, 0, 2, 0}));
    const auto sheets = Find(records, 0x0085);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].DWord(0), SheetRecords(records, 0)[0].Offset);
    EXPECT_EQ(sheets[1].DWord(0), SheetRecords(records, 1)[0].Offset);
    // The second sheet's flags word differs from the first sheet's 0x06B6 only in the bit 0x0200.
    EXPECT_EQ(Find(SheetRecords(records, 1), 0x023E)[0].Word(0), 0x04B6);
}

TEST(Writer, FontsFormatsAndXFs) {
    TXLSBook book;
    const int font = book.Fonts().Add();
    TXFont& f = book.Fonts()[font];
    f.Name = "굴림";
    f.Size = 9;
    f.Style = xfsBold | xfsItalic;
    f.Color = xcRed;
    TCellFormat& format = book.Formats().Add();
    format.FontIndex = font;
    format.SetNumberFormat("#,##0.###");
    book.Formats().Add().SetNumberFormat("#,##0\"원\"");
    TSheet& sheet = book.Sheets()[0];
    sheet.WriteNumber(0, 0, 1, 1);
    sheet.WriteNumber(0, 1, 1, 0);
    sheet.WriteNumber(0, 2, 1, -1);
    const auto records = WorkbookRecords(book);

    // Fonts 0 to 3 and the added one: index 4 is never written, so the added font has index 5 but
    // is the fifth record. Size 9 is stored as 180 (0xB4), and bold raises the weight word from
    // Arial's 0x0190 to 0x02BC.
    const auto fonts = Find(records, 0x0031);
    ASSERT_EQ(fonts.size(), 5u);
    // Korean font names are written 16-bit: count 2, mark 1, UTF-16LE.
    const std::vector<uint8_t> gulim{0xB4, 0, 0x02, 0, 10, 0, 0xBC, 0x02, 0,    0,
                                     0,    0, 0,    0, 2,  1, 0x74, 0xAD, 0xBC, 0xB9};
    EXPECT_EQ(fonts[4].Body, gulim);

    const auto formats = Find(records, 0x041E);
    ASSERT_EQ(formats.size(), 2u);
    // User number formats are numbered from 50 in the order added. The body holds the index, the
    // character count 9, the mark 0, then the text.
    const std::vector<uint8_t> format50{50, 0, 9, 0, 0, '#', ',', '#', '#', '0', '.', '#', '#', '#'};
    EXPECT_EQ(formats[0].Body, format50);
    // #,##0"원" has 8 characters, the quotes included.
    EXPECT_EQ(formats[1].Word(0), 51);
    EXPECT_EQ(formats[1].Word(2), 8);
    EXPECT_EQ(formats[1].Body.at(4), 1); // 16-bit: the text holds 원

    const auto xfs = Find(records, 0x00E0);
    // 21 built-in XFs plus one per format: the default format 0 and the two added formats become
    // XFs 21, 22 and 23.
    ASSERT_EQ(xfs.size(), 24u);
    EXPECT_EQ(xfs[22].Word(0), 5); // the sixth font keeps its index 5
    // XF 22 belongs to the first added format, so it carries font 5 and number format 50.
    EXPECT_EQ(xfs[22].Word(2), 50);
    const auto sheet0 = SheetRecords(records, 0);
    const auto rks = Find(sheet0, 0x027E);
    ASSERT_EQ(rks.size(), 3u);
    EXPECT_EQ(rks[0].Word(4), 22); // format 1 = XF 22
    EXPECT_EQ(rks[1].Word(4), 21); // format 0 = XF 21
    EXPECT_EQ(rks[2].Word(4), 15); // no format = the built-in cell XF
}

TEST(Writer, RkForms) {
    // Worked forms. 123456789 fits 30 bits, so it is shifted left by two with bit 1 set:
    // 0x075BCD15 << 2 | 2 = 0x1D6F3456. The double 1.5 is 0x3FF8000000000000, and its high word
    // 0x3FF80000 is kept. For 12.34, 1234 has the high word 0x40934800, and bit 0 marks the
    // division by 100.
    const std::pair<double, uint32_t> rk[] = {
        {0.01, 0x3FF00001},       {123456789, 0x1D6F3456}, {-1, 0xBFF00000},
        {1.5, 0x3FF80000},        {2, 0x40000000},         {0, 0},
        {-536870912, 0xC1C00000}, {12.34, 0x40934801},     {0.1, 0x40240001},
        {-7, 0xC01C0000},         {-123456789, 0xE290CBAE}};
    for (const auto& [value, expected] : rk) {
        uint32_t got = 0;
        EXPECT_TRUE(biff::EncodeRK(value, got)) << value;
        EXPECT_EQ(got, expected) << value;
        // Every accepted form must decode back to the very same double.
        EXPECT_EQ(biff::DecodeRK(got), value);
    }
    uint32_t got;
    // Each of these has no exact RK form and must be refused.
    for (double number : {12345678.9, 1e300, 1.23456789, 536870912.0 * 4 + 0.5})
        EXPECT_FALSE(biff::EncodeRK(number, got)) << number;
    // A value whose x100 form exists but would not divide back to the same double is kept as
    // a NUMBER, so no value changes on its way through the file.
    // 0.09999999999999999 times 100 is exactly 10, but 10 / 100 is 0.1.
    const uint64_t trickyBits = 0x3FB9999999999999ull;
    double tricky;
    std::memcpy(&tricky, &trickyBits, 8);
    // Confirms the premise in this platform's arithmetic before relying on it.
    ASSERT_EQ(tricky * 100, 10.0);
    EXPECT_FALSE(biff::EncodeRK(tricky, got));
}

TEST(Writer, NumbersInAdjacentColumnsShareOneMulRk) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    // Write calls take the column first, then the row, the value and the format.
    sheet.WriteNumber(0, 0, 1.5, 0);
    sheet.WriteNumber(1, 0, 2, 0);
    sheet.WriteNumber(3, 0, 3.25, 0);
    sheet.WriteNumber(4, 0, 4, 0);
    sheet.WriteString(0, 1, "text", 0);
    sheet.WriteNumber(1, 1, 12345678.9, 0);
    sheet.WriteNumber(2, 1, 7, 0);
    sheet.WriteBlank(3, 1, 0);
    sheet.WriteBoolean(4, 1, 1, 0);
    sheet.WriteError(5, 1, 7, 0);
    const auto cells = SheetRecords(WorkbookRecords(book), 0);
    std::vector<uint16_t> ids;
    for (const auto& r : cells)
        if (r.Id == 0x00BD || r.Id == 0x0203 || r.Id == 0x027E || r.Id == 0x00FD || r.Id == 0x0201 ||
            r.Id == 0x0205)
            ids.push_back(r.Id);
    // Row 0: A1:B1 as MULRK, D1 after the gap as NUMBER, E1 starts a new run (one RK).
    // Row 1: LABELSST, NUMBER (no RK form), RK, BLANK, BOOLERR, BOOLERR.
    EXPECT_EQ(
        ids, (std::vector<uint16_t>{0x00BD, 0x0203, 0x027E, 0x00FD, 0x0203, 0x027E, 0x0201, 0x0205, 0x0205}));
    // Row 0, first column 0, then XF 21 with RK 0x3FF80000 for 1.5 and XF 21 with RK 0x40000000
    // for 2, then the last column 1. Format 0 maps to XF 21.
    const Record mulrk = Find(cells, 0x00BD)[0];
    EXPECT_EQ(mulrk.Body,
              (std::vector<uint8_t>{0, 0, 0, 0, 21, 0, 0, 0, 0xF8, 0x3F, 21, 0, 0, 0, 0, 0x40, 1, 0}));
    const auto boolerr = Find(cells, 0x0205);
    // Row 1, column 4, XF 21, value 1, and a last byte of 0 for a boolean. The error cell has code
    // 0x2A with a last byte of 1.
    EXPECT_EQ(boolerr[0].Body, (std::vector<uint8_t>{1, 0, 4, 0, 21, 0, 1, 0}));
    EXPECT_EQ(boolerr[1].Body, (std::vector<uint8_t>{1, 0, 5, 0, 21, 0, 0x2A, 1}));
    // Cells fill rows 0 to 1 and columns 0 to 5, stored one past the end as 2 and 6. A new sheet
    // has 1 and 1 there.
    EXPECT_EQ(Find(cells, 0x0200)[0].Body, (std::vector<uint8_t>{0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 6, 0, 0, 0}));
}

TEST(Writer, ErrorCellWithoutANumberIsRefused) {
    TXLSBook book;
    book.Sheets()[0].WriteError(1, 2, 0, 0);
    try {
        // The refusal comes when the stream is written, not when the cell is stored. FAIL runs
        // only if nothing is thrown.
        test::WorkbookStream(book);
        FAIL();
    } catch (const EXLSError& e) {
        EXPECT_STREQ(e.what(), "Invalid error value in cell 2:1");
    }
}

TEST(Writer, FormulaRecords) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    sheet.WriteNumberFormula(0, 0, 0, {0x1E, 0x02, 0x00}, 2);
    sheet.WriteStringFormula(1, 0, 0, {0x17, 0x01, 0x00, 'x'}, "x");
    sheet.WriteBooleanFormula(2, 0, 0, {0x1D, 0x01}, 1);
    const auto cells = SheetRecords(WorkbookRecords(book), 0);
    const auto formulas = Find(cells, 0x0006);
    ASSERT_EQ(formulas.size(), 3u);
    // Bytes 6 to 13 hold the cached result 2.0 (0x4000000000000000). Bytes 20 and 21 hold the
    // token length 3, and the tokens follow as passed.
    EXPECT_EQ(formulas[0].Body, (std::vector<uint8_t>{0,    0, 0, 0, 21, 0, 0, 0, 0, 0,    0,    0,   0,
                                                      0x40, 2, 0, 0, 0,  0, 0, 3, 0, 0x1E, 0x02, 0x00}));
    // A string result's cached bytes start with 0 and end with 0xFFFF. The text itself follows in
    // its own 0x0207 record: count 1, mark 0, 'x'.
    EXPECT_EQ(std::vector<uint8_t>(formulas[1].Body.begin() + 6, formulas[1].Body.begin() + 14),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0xFF, 0xFF}));
    EXPECT_EQ(Find(cells, 0x0207)[0].Body, (std::vector<uint8_t>{1, 0, 0, 'x'}));
    // A boolean result has 1 in the first byte and its value 1 in the third.
    EXPECT_EQ(std::vector<uint8_t>(formulas[2].Body.begin() + 6, formulas[2].Body.begin() + 14),
              (std::vector<uint8_t>{1, 0, 1, 0, 0, 0, 0xFF, 0xFF}));
}

TEST(Writer, ColumnsRowsAndMergedRanges) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    TColumnFormat& hidden = sheet.ColumnFormats.Add();
    // Column 100 alone, width 0, hidden: the body below holds 100 and 100, width 0, XF 21 and
    // options 1.
    hidden.SetCol1(100), hidden.SetCol2(100), hidden.SetWidth(0);
    hidden.Hidden = true;
    sheet.SetRowHeight(0, 340);
    // The second height replaces the first, so one row record remains, with 600 stored as 0x0258.
    sheet.SetRowHeight(0, 600);
    for (int i = 0; i < 2000; ++i) {
        TMergedCell& m = sheet.MergedCells.Add();
        m.Row1 = m.Row2 = i;
        m.Col1 = 0, m.Col2 = 3;
    }
    const auto records = SheetRecords(WorkbookRecords(book), 0);
    EXPECT_EQ(Find(records, 0x007D)[0].Body, (std::vector<uint8_t>{100, 0, 100, 0, 0, 0, 21, 0, 1, 0, 0, 0}));
    const auto rows = Find(records, 0x0208);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Body,
              (std::vector<uint8_t>{0, 0, 255, 0, 255, 0, 0x58, 0x02, 0, 0, 0, 0, 0x40, 0, 15, 0}));
    const auto merged = Find(records, 0x00E5);
    ASSERT_EQ(merged.size(), 2u);
    // At 8 bytes a range, 2 + 1027 * 8 = 8218 fits the Excel 97 MaxRecordSize of 8224, while 1028
    // ranges would need 8226. So 2000 ranges split into 1027 and 973.
    EXPECT_EQ(merged[0].Word(0), 1027);
    EXPECT_EQ(merged[1].Word(0), 973);
    EXPECT_EQ(merged[1].Body.size(), 2 + 973 * 8u);
    EXPECT_EQ(std::vector<uint8_t>(merged[0].Body.begin() + 2, merged[0].Body.begin() + 10),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 3, 0}));
}

TEST(Writer, FrozenRowsZoomMarginsAndTexts) {
    TXLSBook book;
    TSheet& sheet = book.Sheets()[0];
    sheet.FixedRows = 1;
    sheet.Zoom = 75;
    sheet.PrintSettings.MarginLeft = 0.5;
    sheet.PrintSettings.SetHeader("머리글");
    sheet.PrintSettings.HorizPagebreaks.Add().Row = 40;
    sheet.SetName("내역서");
    book.UserName = "사용자";
    const auto records = WorkbookRecords(book);
    const auto s = SheetRecords(records, 0);
    // One frozen row adds the bits 0x0108 to the new sheet's flags 0x06B6.
    EXPECT_EQ(Find(s, 0x023E)[0].Word(0), 0x06B6 | 0x0108);
    EXPECT_EQ(Find(s, 0x0041)[0].Body, (std::vector<uint8_t>{0, 0, 1, 0, 1, 0, 0, 0, 2, 0}));
    const auto selections = Find(s, 0x001D);
    ASSERT_EQ(selections.size(), 2u);
    // With the pane split, a second selection record follows the first.
    EXPECT_EQ(selections[0].Body.at(0), 3);
    EXPECT_EQ(selections[1].Body, (std::vector<uint8_t>{2, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(sheet.Pane().PaneType, TPaneType::ptFrozen);
    // Zoom 75 is stored as the fraction 75/100.
    EXPECT_EQ(Find(s, 0x00A0)[0].Body, (std::vector<uint8_t>{75, 0, 100, 0}));
    EXPECT_EQ(Find(s, 0x0026).size(), 1u);
    // One break, given as row 40, is stored as 41.
    EXPECT_EQ(Find(s, 0x001B)[0].Body, (std::vector<uint8_t>{1, 0, 41, 0, 1, 0, 0, 1}));
    // Texts with characters outside ASCII are 16-bit in every record.
    EXPECT_EQ(Find(s, 0x0014)[0].Body, (std::vector<uint8_t>{3, 0, 1, 0x38, 0xBA, 0xAC, 0xB9, 0x00, 0xAE}));
    const Record bs = Find(records, 0x0085)[0];
    EXPECT_EQ(std::vector<uint8_t>(bs.Body.begin() + 6, bs.Body.end()),
              (std::vector<uint8_t>{3, 1, 0xB4, 0xB0, 0xED, 0xC5, 0x1C, 0xC1}));
    const Record wa = Find(records, 0x005C)[0];
    EXPECT_EQ(wa.Body.size(), 112u);
    // The user name has count 3, mark 1 and six bytes of UTF-16LE; spaces pad the rest to 112.
    EXPECT_EQ(std::vector<uint8_t>(wa.Body.begin(), wa.Body.begin() + 9),
              (std::vector<uint8_t>{3, 0, 1, 0xAC, 0xC0, 0xA9, 0xC6, 0x90, 0xC7}));
    EXPECT_EQ(wa.Body.back(), 0x20);
}

TEST(Writer, VersionsThatAreNotWritten) {
    TXLSBook book;
    std::vector<uint8_t> out;
    book.SetVersion(TExcelVersion::xvExcel30);
    try {
        book.WriteToBuffer(out);
        FAIL();
    } catch (const EXLSError& e) {
        EXPECT_STREQ(e.what(), "Can not write Excel 2.1/3.0 files");
    }
    book.SetVersion(TExcelVersion::xvExcel21);
    EXPECT_THROW(book.WriteToBuffer(out), EXLSError);
    book.SetVersion(TExcelVersion::xvExcel50);
    // MaxRecordSize follows the version: 2080 for Excel 5.0, 8224 for Excel 97.
    EXPECT_EQ(book.MaxRecordSize(), 2080);
    // A workbook of no known version is written as Excel 97.
    book.SetVersion(TExcelVersion::xvExcelUnknown);
    book.WriteToBuffer(out);
    // Writing changes the book's own version, not only the output.
    EXPECT_EQ(book.Version(), TExcelVersion::xvExcel97);
    book.SetVersion(TExcelVersion::xvExcel97);
    EXPECT_EQ(book.MaxRecordSize(), 8224);
}

TEST(Writer, ABiff2WorkbookWrittenAsExcel97NamesXFsThatExist) {
    test::RecordWriter b2;
    // A BIFF2 stream in plain record form: a BOF with words 2 and 0x0010, one 0x0002 record, then
    // EOF.
    b2.Add(0x0009, biff::TRecordBody().Word(2).Word(0x0010));
    b2.Add(0x0002, biff::TRecordBody().Word(0).Word(0).Byte(0).Byte(0).Byte(0).Word(1234));
    b2.Add(0x000A);
    TXLSBook book;
    book.ReadFromBuffer(b2.Plain());
    // Reading BIFF2 leaves no cell formats, so the writer must supply XFs itself when writing
    // Excel 97.
    EXPECT_EQ(book.Formats().Count(), 0);
    book.SetVersion(TExcelVersion::xvExcel97);
    const auto records = WorkbookRecords(book);
    const auto xfs = Find(records, 0x00E0).size();
    EXPECT_GE(xfs, 16u);
    // Each RK's XF index must be below the number of XF records written, so no cell points at a
    // missing XF.
    for (const Record& r : Find(records, 0x027E))
        EXPECT_LT(r.Word(4), xfs);
}

TEST(Writer, AfterAReadTheFileFormatsAreWrittenAsTheyStand) {
    TXLSBook book;
    // With default formats off, only what the book holds is written: one XF and one style.
    book.AddDefaultFormats = false;
    book.Styles.Add({0x00, 0x80, 0x00, 0xFF});
    book.CountryDefault = 82;
    book.CountryWinIni = 82;
    book.Palette[10] = {1, 2, 3};
    book.Sheets()[0].WriteNumber(0, 0, 1, 0);
    const auto records = WorkbookRecords(book);
    EXPECT_EQ(Find(records, 0x00E0).size(), 1u);
    EXPECT_EQ(Find(records, 0x0293).size(), 1u);
    EXPECT_EQ(Find(records, 0x008C)[0].Body, (std::vector<uint8_t>{82, 0, 82, 0}));
    const auto palette = Find(records, 0x0092);
    ASSERT_EQ(palette.size(), 1u);
    // 226 = 2 + 56 * 4: a count word, then 56 colours of four bytes.
    EXPECT_EQ(palette[0].Body.size(), 226u);
    // Palette[10] sits at byte 10 = 2 + 4 * 2, so the first entry stands for index 8. The fourth
    // byte is 0.
    EXPECT_EQ(std::vector<uint8_t>(palette[0].Body.begin() + 10, palette[0].Body.begin() + 14),
              (std::vector<uint8_t>{1, 2, 3, 0}));
    // Without the default formats, format 0 maps to XF 0, not 21.
    EXPECT_EQ(Find(SheetRecords(records, 0), 0x027E)[0].Word(4), 0); // format 0 is XF 0
}

} // namespace
} // namespace morvane::xls
