// Workbooks with other writers' habits (see QuirkFixtures.h): each reads with the cells
// python3-xlrd reads, and a copy written from what was read reads the same again. Then the
// smaller faults found on such files: the sheet-name sequence of a read, text conversion of
// bytes that do not convert, and the placing of a picture in default-width columns.
#include "QuirkFixtures.h"
#include "TestSupport.h"

#include "xls/XLSCodepage.h"
#include "xls/XLSWriter.h"
#include "xls/biff/RecordIds.h"

#include <gtest/gtest.h>
#include <memory>

namespace morvane::xls {
namespace {

using namespace biff;

// Every cell of every sheet as "sheet row col text", for comparing two reads.
std::vector<std::string> Cells(const TXLSBook& book) {
    std::vector<std::string> out;
    for (int s = 0; s < book.Sheets().Count(); ++s) {
        const TSheet& sheet = book.Sheets().Items(s);
        sheet.Cells().ForEach([&](uint32_t key, const TCell&) {
            const int row = static_cast<int>(key >> 8), col = static_cast<int>(key & 255);
            out.push_back(std::to_string(s) + " " + std::to_string(row) + " " + std::to_string(col) + " " +
                          sheet.ReadString(col, row));
        });
    }
    return out;
}

TEST(Quirks, EachFixtureReadsLikeXlrdAndCopiesWhole) {
    test::TempDir dir;
    for (const auto& fixture : test::QuirkFixtures()) {
        SCOPED_TRACE(fixture.Name);
        const std::string path = dir.File(fixture.Name + ".xls");
        test::WriteFileBytes(path, fixture.File);
        TXLSBook book;
        book.Filename = path;
        ASSERT_NO_THROW(book.Read());
        if (fixture.Name.find("engine-only") == std::string::npos) {
            EXPECT_EQ(test::CompareWithXlrd(book, path), "");
        }
        const std::vector<std::string> cells = Cells(book);
        EXPECT_FALSE(cells.empty());

        book.Filename = dir.File(fixture.Name + "-copy.xls");
        ASSERT_NO_THROW(book.Write());
        TXLSBook copy;
        copy.Filename = book.Filename;
        ASSERT_NO_THROW(copy.Read());
        EXPECT_EQ(Cells(copy), cells);
        EXPECT_EQ(test::CompareWithXlrd(copy, copy.Filename), "");
    }
}

TEST(Quirks, WhatEachFixtureHolds) {
    std::map<std::string, TXLSBook> books;
    for (const auto& fixture : test::QuirkFixtures())
        books[fixture.Name].ReadFromBuffer(fixture.File);

    // The version comes from the first BOF, whatever the stream's name.
    const TXLSBook& book8 = books["biff8-in-book"];
    EXPECT_EQ(book8.Version(), TExcelVersion::xvExcel97);
    EXPECT_EQ(book8.Sheets().Items(0).ReadString(0, 3), std::string(2049, 'z'));
    EXPECT_EQ(books["biff5-in-workbook"].Version(), TExcelVersion::xvExcel50);
    EXPECT_EQ(books["biff5-in-workbook"].Sheets()[0].ReadString(0, 0), "old text");

    std::string rept;
    for (int i = 0; i < 4500; ++i)
        rept += "ab";
    EXPECT_EQ(books["long-text-result"].Sheets()[0].ReadString(0, 0), rept);

    const TSheet& ranges = books["array-table-text-results"].Sheets()[0];
    EXPECT_EQ(ranges.GetCell(0, 0)->Type, TCellType::ArrayFormula);
    EXPECT_EQ(ranges.ReadString(0, 0), "arr");
    EXPECT_EQ(ranges.ReadString(0, 1), "arr");
    EXPECT_EQ(ranges.ReadString(1, 0), "tbl");
    EXPECT_EQ(ranges.ReadString(2, 0), "sh");
    EXPECT_EQ(ranges.ReadString(2, 1), "sh");

    const TSheet& old = books["old-ids-in-biff8"].Sheets()[0];
    EXPECT_EQ(old.GetCell(0, 0)->Type, TCellType::NumberFormula);
    EXPECT_EQ(old.Cells().Formula(old.GetCell(0, 0)->FormulaIndex).Tokens, (std::vector<uint8_t>{0x1E, 7, 0}));
    EXPECT_EQ(old.ReadFloat(0, 0), 7);
    EXPECT_EQ(old.GetCell(0, 1)->Type, TCellType::StringFormula);
    EXPECT_EQ(old.ReadString(0, 1), "four");
    EXPECT_EQ(old.ReadFloat(0, 2), 3);

    // A damaged formatting record costs its text's missing part only.
    const TXLSBook& damaged = books["damaged-formatting"];
    ASSERT_GE(damaged.Fonts().Count(), 3);
    EXPECT_EQ(damaged.Fonts()[1].Name, "Ari");
    EXPECT_EQ(damaged.Fonts()[2].Name, "Arial");
    ASSERT_GT(damaged.Formats().NumberFormats().size(), 164u);
    EXPECT_EQ(damaged.Formats().NumberFormats()[164].Text, "0.00 \"x");
    EXPECT_EQ(damaged.Sheets().Items(0).ReadString(0, 1), "after");
    const TXLSBook& worse = books["damaged-style-engine-only"];
    EXPECT_EQ(worse.Sheets().Items(0).ReadString(0, 1), "after");
    ASSERT_GE(worse.Fonts().Count(), 4);
    EXPECT_EQ(worse.Fonts()[3].Name, worse.Fonts()[0].Name); // the first font stands in
    EXPECT_EQ(worse.Fonts()[3].Size, 10);
    EXPECT_EQ(worse.Formats().NumberFormats()[165].Text, "General");

    const auto& supBooks = books["long-external-book"].NameDefs().SupBooks();
    ASSERT_EQ(supBooks.size(), 1u);
    ASSERT_EQ(supBooks[0]->SheetNames.size(), 700u);
    EXPECT_EQ(supBooks[0]->SheetNames[699], "Sheet number 699");
}

TEST(Quirks, ListsAndLongTextsAreWrittenOverContinueRecords) {
    TXLSBook book;
    for (const auto& fixture : test::QuirkFixtures())
        if (fixture.Name == "long-external-book") book.ReadFromBuffer(fixture.File);
    // A text result too long for one record, in 16-bit characters.
    std::string wide;
    for (int i = 0; i < 5000; ++i)
        wide += "가";
    book.Sheets()[0].WriteStringFormula(1, 0, 0, {0x17, 1, 0, 'x'}, wide);
    std::vector<uint8_t> out;
    book.WriteToBuffer(out);
    const auto records = test::Records(test::ExtractStream(out, u"Workbook"));
    const auto ids = test::Ids(records);
    for (const uint16_t id : {uint16_t{rSUPBOOK}, uint16_t{rSTRING}}) {
        const auto at = std::find(ids.begin(), ids.end(), id);
        ASSERT_NE(at, ids.end());
        EXPECT_EQ(*(at + 1), rCONTINUE) << id;
    }
    for (const auto& r : records)
        EXPECT_LE(r.Body.size(), 8224u);
    TXLSBook read;
    read.ReadFromBuffer(out);
    EXPECT_EQ(read.NameDefs().SupBooks()[0]->SheetNames.size(), 700u);
    EXPECT_EQ(read.Sheets()[0].ReadString(1, 0), wide);
}

TEST(Quirks, AReadNamesUnnamedSheetsFromOneAgain) {
    // A BIFF2 worksheet file: its one sheet has no BOUNDSHEET name.
    test::RecordWriter w;
    w.Add(0x0009, TRecordBody().Word(2).Word(BofWorksheet));
    w.Add(rNUMBER2, TRecordBody().Word(0).Word(0).Byte(0).Byte(0).Byte(0).Double(1));
    w.Add(rEOF);
    const auto file = w.Plain();
    TXLSBook book;
    book.Sheets().Add();
    for (int i = 0; i < 2; ++i) {
        book.ReadFromBuffer(file);
        EXPECT_EQ(book.Sheets()[0].Name(), "Sheet 1");
    }
    // Clear itself goes on counting, as the program's jobs expect.
    book.Clear();
    EXPECT_EQ(book.Sheets()[0].Name(), "Sheet 2");
}

TEST(Quirks, BytesThatDoNotConvertAreReplacedNeverOverrun) {
    // Invalid and cut sequences of code page 949, inside and at the end: each byte that
    // does not convert becomes one replacement character, and the text after it goes on.
    const std::string bad = "\xEF\xBF\xBD";
    const struct {
        std::string Bytes, Utf8;
    } cases[] = {
        {"\xB0\xA1", "가"},
        {"a\xFF", "a" + bad},
        {"\xB0", bad},
        {"\xFF\xB0\xA1z", bad + "가z"},
        {std::string("\0\x5C", 2), std::string("\0\\", 2)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodepageToUtf8(c.Bytes, 949), c.Utf8) << c.Bytes;
    // The bytes of the record-stream finding: whatever they give, every byte is accounted
    // for and nothing is read past them.
    const std::string finding = "L\xBF\xAC\xAB\xFF\xA2\xE8";
    for (size_t n = 0; n <= finding.size(); ++n)
        for (const uint16_t codepage : {949, 932, 936, 950, 1258, 1255})
            EXPECT_FALSE(CodepageToUtf8(finding.substr(0, n), codepage).empty() && n > 0);
}

TEST(Quirks, APictureIsPlacedOverDefaultColumnsOfWidthTimesSevenPlusFour) {
    TXLSBook book;
    TXLSPicture& picture = book.Pictures().Add();
    picture.SetFilename(MORVANE_FIXTURES "/dot.jpg");
    picture.Width = 120; // two default columns of 8 x 7 + 4 = 60 pixels
    picture.Height = 17;
    TSheetPicture& placed = book.Sheets()[0].SheetPictures.Add();
    placed.SetPictureName(picture.Filename());
    std::vector<uint8_t> out;
    book.WriteToBuffer(out);
    EXPECT_EQ(placed.Col2, 2);
    EXPECT_EQ(placed.Col2Offset, 0);
}

// Every stream of a compound document below the root, as python3-olefile lists it, with
// the digest of its bytes; storages end with "/".
std::vector<std::string> OleListing(const std::string& path) {
    const auto r = test::RunCommand(
        "/usr/bin/python3 -c 'import olefile, hashlib, sys\n"
        "f = olefile.OleFileIO(sys.argv[1])\n"
        "for e in sorted(f.listdir(streams=True, storages=True)):\n"
        "    n = \"/\".join(e)\n"
        "    if f.get_type(e) == olefile.STGTY_STORAGE: print(n + \"/\")\n"
        "    else: print(n, hashlib.sha1(f.openstream(e).read()).hexdigest())\n' " +
        test::ShellQuote(path));
    EXPECT_EQ(r.Status, 0) << r.Output;
    std::vector<std::string> lines;
    std::string line;
    for (char c : r.Output)
        if (c == '\n')
            lines.push_back(line), line.clear();
        else
            line += c;
    return lines;
}

TEST(Quirks, AMacroProjectIsKeptOnlyWithPreserveMacros) {
    test::TempDir dir;
    TXLSBook made;
    made.Sheets()[0].WriteString(0, 0, "macro book", 0);
    const std::string original = dir.File("macros.xls");
    test::WriteFileBytes(original, test::MacroWorkbook(test::WorkbookStream(made)));
    const std::vector<std::string> before = OleListing(original);
    ASSERT_EQ(before.size(), 8u);

    // Kept: the stream listed before "Workbook" and the project's storage whole; not the
    // stream listed after it.
    std::vector<std::string> expected;
    for (const std::string& line : before)
        if (line.rfind("Workbook", 0) != 0 && line.rfind("\5Summary", 0) != 0) expected.push_back(line);
    for (const bool preserve : {true, false}) {
        SCOPED_TRACE(preserve);
        TXLSBook book;
        book.PreserveMacros = preserve;
        book.Filename = original;
        book.Read();
        EXPECT_EQ(book.ExtraObjects().Empty(), !preserve);
        EXPECT_EQ(book.Sheets()[0].ReadString(0, 0), "macro book");
        book.Filename = dir.File(preserve ? "kept.xls" : "plain.xls");
        book.Write();
        std::vector<std::string> after;
        for (const std::string& line : OleListing(book.Filename))
            if (line.rfind("Workbook", 0) != 0) after.push_back(line);
        EXPECT_EQ(after, preserve ? expected : std::vector<std::string>{});
        TXLSBook back;
        back.Filename = book.Filename;
        back.Read();
        EXPECT_EQ(back.Sheets()[0].ReadString(0, 0), "macro book");
        // The workbook's Clear lets go of what was kept.
        book.Clear();
        EXPECT_TRUE(book.ExtraObjects().Empty());
    }
}

} // namespace
} // namespace morvane::xls
