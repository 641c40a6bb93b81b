// Workbooks of the older versions written back in their own version: an Excel 5.0 workbook
// ("Book" stream, BIFF5) and an Excel 4.0 worksheet file (plain BIFF4), each built byte by
// byte with Korean texts in code page 949, read, written again, and opened by
// python3-xlrd and LibreOffice with the same cells.
#include "TestSupport.h"

#include "xls/biff/RecordIds.h"

#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

using namespace biff;
using test::Find;
using test::Record;

using Bytes = std::vector<uint8_t>;

// One record, held as its id and its body; Stream adds the length.
struct TRaw {
    uint16_t Id;
    Bytes Body;
};

// Builds bytes in little-endian order: W writes the low byte first, D writes two words with the
// low word first, S appends raw bytes, and H appends bytes given as hex pairs.
struct TBytes {
    Bytes B;
    TBytes& W(uint16_t v) {
        B.push_back(static_cast<uint8_t>(v)), B.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    TBytes& D(uint32_t v) { return W(static_cast<uint16_t>(v)).W(static_cast<uint16_t>(v >> 16)); }
    TBytes& N(double v) {
        uint8_t b[8];
        // memcpy copies the double's bytes in host order, which is the record's little-endian
        // order on little-endian hosts.
        std::memcpy(b, &v, 8);
        B.insert(B.end(), b, b + 8);
        return *this;
    }
    TBytes& S(const Bytes& bytes) {
        B.insert(B.end(), bytes.begin(), bytes.end());
        return *this;
    }
    TBytes& H(const char* hex) {
        // Spaces are skipped and two hex digits are read at a time. A trailing single digit is
        // dropped, because the loop needs both p[0] and p[1].
        for (const char* p = hex; p[0] && p[1];) {
            if (*p == ' ') {
                ++p;
                continue;
            }
            // std::stoi with base 16 throws on a pair that is not hex.
            B.push_back(static_cast<uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
            p += 2;
        }
        return *this;
    }
};

// Code page 949 texts.
const Bytes Naeyeok{0xB3, 0xBB, 0xBF, 0xAA}; // 내역
const Bytes Hangeul{0xC7, 0xD1, 0xB1, 0xDB}; // 한글

// The records of a sheet: a Korean text, a number kept as RK, a number, a formula 1+2.
std::vector<TRaw> SheetCells(bool biff4) {
    std::vector<TRaw> cells;
    // The label is row 0, column 0 with format 15, then a length word and the code page 949 bytes,
    // two per character.
    cells.push_back({rLABEL, TBytes().W(0).W(0).W(15).W(static_cast<uint16_t>(Hangeul.size())).S(Hangeul).B});
    cells.push_back({rRK, TBytes().W(0).W(1).W(15).D(0x02F2).B}); // 188, an integer RK
    cells.push_back({rNUMBER, TBytes().W(1).W(0).W(15).N(1.25).B});
    const Bytes tokens{0x1E, 1, 0, 0x1E, 2, 0, 0x03};
    TBytes f;
    // The formula is row 1, column 1 with format 15, a cached value 3 and flags 0. BIFF5 adds a
    // 4-byte field that BIFF4 lacks, and then the token length.
    f.W(1).W(1).W(15).N(3).W(0);
    if (!biff4) f.D(0);
    f.W(static_cast<uint16_t>(tokens.size())).S(tokens);
    cells.push_back({biff4 ? rFORMULA4 : rFORMULA, f.B});
    return cells;
}

std::vector<uint8_t> Stream(const std::vector<TRaw>& records) {
    std::vector<uint8_t> out;
    for (const TRaw& r : records) {
        TBytes h;
        // Each record is its id, a length word equal to its body size, and the body.
        h.W(r.Id).W(static_cast<uint16_t>(r.Body.size())).S(r.Body);
        out.insert(out.end(), h.B.begin(), h.B.end());
    }
    return out;
}

std::vector<uint8_t> Biff5Book() {
    std::vector<TRaw> globals{{rBOF, TBytes().W(0x0500).W(BofGlobals).W(0x0DBB).W(0x07CE).B},
                              {rCODEPAGE, TBytes().W(949).B}};
    for (int i = 0; i < 5; ++i)
        globals.push_back(
            {rFONT, TBytes().W(200).W(0).W(0x7FFF).W(400).W(0).W(0).W(0).H("05 41 72 69 61 6C").B});
    for (int i = 0; i < 15; ++i)
        globals.push_back({rXF, TBytes().H("00 00 00 00 F5 FF 20 F4 C0 20 00 00 00 00 00 00").B});
    globals.push_back({rXF, TBytes().H("00 00 00 00 01 00 20 00 C0 20 00 00 00 00 00 00").B});
    globals.push_back({rBOUNDSHEET, TBytes().D(0).W(0).B});
    // The sheet name is a length byte followed by its 949 bytes, after a 4-byte offset and an
    // options word.
    globals.back().Body.push_back(static_cast<uint8_t>(Naeyeok.size()));
    globals.back().Body.insert(globals.back().Body.end(), Naeyeok.begin(), Naeyeok.end());
    globals.push_back({rEOF, {}});
    // The sheet's BOF starts right after the globals, so the offset is their full size. It can
    // only be known once all globals are in place, and patching the four bytes of the BOUNDSHEET
    // (just before EOF) in place, low byte first, leaves that size unchanged.
    const auto offset = static_cast<uint32_t>(Stream(globals).size());
    for (int i = 0; i < 4; ++i)
        globals[globals.size() - 2].Body[static_cast<size_t>(i)] = static_cast<uint8_t>(offset >> (8 * i));
    std::vector<TRaw> all = globals;
    all.push_back({rBOF, TBytes().W(0x0500).W(BofWorksheet).W(0x0DBB).W(0x07CE).B});
    all.push_back({rDIMENSIONS, TBytes().W(0).W(2).W(0).W(2).W(0).B});
    for (const TRaw& r : SheetCells(false))
        all.push_back(r);
    all.push_back({rEOF, {}});
    test::RecordWriter w(TExcelVersion::xvExcel50);
    w.Raw(Stream(all));
    return w.Document();
}

std::vector<uint8_t> Biff4File() {
    // The file has a single worksheet stream with no globals part. Its BOF body is three words, 6
    // bytes, which is the header the written file is checked to start with.
    std::vector<TRaw> all{{0x0409, TBytes().W(0).W(BofWorksheet).W(0x18AF).B},
                          {rCODEPAGE, TBytes().W(949).B}};
    for (int i = 0; i < 4; ++i)
        all.push_back({rFONT3, TBytes().W(200).W(0).W(0x7FFF).H("05 41 72 69 61 6C").B});
    all.push_back({rFORMAT, TBytes().W(0).H("07 47 65 6E 65 72 61 6C").B});
    for (int i = 0; i < 15; ++i)
        all.push_back({rXF4, TBytes().H("00 00 F5 FF 20 F4 00 CE 00 00 00 00").B});
    // Again index 15 is the XF the cells use.
    all.push_back({rXF4, TBytes().H("00 00 01 00 20 00 00 CE 00 00 00 00").B});
    all.push_back({rDIMENSIONS, TBytes().W(0).W(2).W(0).W(2).W(0).B});
    for (const TRaw& r : SheetCells(true))
        all.push_back(r);
    all.push_back({rEOF, {}});
    return Stream(all);
}

// The cells both files hold, as the engine reads them.
void ExpectCells(const TXLSBook& book) {
    const TSheet& s = book.Sheets().Items(0);
    EXPECT_EQ(s.ReadString(0, 0), "한글");
    EXPECT_EQ(s.ReadFloat(1, 0), 188);
    EXPECT_EQ(s.ReadFloat(0, 1), 1.25);
    EXPECT_EQ(s.ReadFloat(1, 1), 3);
    EXPECT_TRUE(IsFormulaCell(s.GetCell(1, 1)->Type));
}

// Opened by python3-xlrd and LibreOffice with the same cells as the engine reads.
void ExpectOthersAgree(const std::string& path) {
    TXLSBook back;
    back.Filename = path;
    // The file is read back from disk by name, the way the other readers open it.
    back.Read();
    ExpectCells(back);
    // An empty string means xlrd found no differences from the engine's cells.
    EXPECT_EQ(test::CompareWithXlrd(back, path), "");
    test::TempDir dir;
    const std::string csv = test::LibreOfficeCsv(path, dir);
    // The first CSV row holds the text and 188, the second row 1.25 and the formula's 3.
    EXPECT_NE(csv.find("한글,188"), std::string::npos) << csv;
    EXPECT_NE(csv.find("1.25,3"), std::string::npos) << csv;
}

TEST(OldVersions, AnExcel5WorkbookIsWrittenAsExcel5) {
    test::TempDir dir;
    TXLSBook book;
    book.ReadFromBuffer(Biff5Book());
    ASSERT_EQ(book.Version(), TExcelVersion::xvExcel50);
    ExpectCells(book);
    EXPECT_EQ(book.Sheets()[0].Name(), "내역");
    // The header is checked below as a length byte and 8-bit text, with no mark byte.
    book.Sheets()[0].PrintSettings.SetHeader("abc");
    book.Filename = dir.File("book5.xls");
    book.Write();

    const auto file = test::ReadFileBytes(book.Filename);
    bool found = false;
    const auto stream = test::ExtractStream(file, u"Book", &found);
    ASSERT_TRUE(found);
    test::ExtractStream(file, u"Workbook", &found);
    EXPECT_FALSE(found);
    const auto records = test::Records(stream);
    EXPECT_EQ(records[0].Word(0), 0x0500);
    // This version has no shared string table, so the text stays in a LABEL record.
    EXPECT_TRUE(Find(records, rSST).empty());
    EXPECT_TRUE(Find(records, rLABELSST).empty());
    ASSERT_EQ(Find(records, rLABEL).size(), 1u);
    EXPECT_EQ(Find(records, rCODEPAGE)[0].Word(0), 949);
    EXPECT_EQ(Find(records, rHEADER)[0].Body, (Bytes{3, 'a', 'b', 'c'}));
    const Record label = Find(records, rLABEL)[0];
    // The label text starts at offset 8, after the row, column, format and length words.
    EXPECT_EQ(Bytes(label.Body.begin() + 8, label.Body.end()), Hangeul);
    const Record sheet = Find(records, rBOUNDSHEET)[0];
    // The sheet name starts at offset 7, after the 4-byte offset, the options word and the length
    // byte.
    EXPECT_EQ(Bytes(sheet.Body.begin() + 7, sheet.Body.end()), Naeyeok);
    ExpectOthersAgree(book.Filename);
}

TEST(OldVersions, AnExcel4WorksheetIsWrittenAsExcel4) {
    test::TempDir dir;
    TXLSBook book;
    book.ReadFromBuffer(Biff4File());
    ASSERT_EQ(book.Version(), TExcelVersion::xvExcel40);
    ExpectCells(book);
    // A second sheet has no place in a worksheet file.
    book.Sheets().Add().WriteNumber(0, 0, 7, 0);
    book.Filename = dir.File("sheet4.xls");
    book.Write();

    const auto file = test::ReadFileBytes(book.Filename);
    ASSERT_GE(file.size(), 4u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0x09, 0x04, 0x06, 0x00}));
    const auto records = test::Records(file);
    // The file holds one BOF of either id, so the added sheet is not written.
    EXPECT_EQ(Find(records, rBOF).size() + Find(records, 0x0409).size(), 1u);
    EXPECT_EQ(Find(records, rCODEPAGE)[0].Word(0), 949);
    EXPECT_TRUE(Find(records, rMULRK).empty());
    EXPECT_EQ(Find(records, rFORMULA4).size(), 1u);
    EXPECT_TRUE(Find(records, rFORMULA).empty());
    // The number 1.25, read from a NUMBER record, is written as an RK like 188.
    EXPECT_EQ(Find(records, rRK).size(), 2u); // 188 and 1.25
    ExpectOthersAgree(book.Filename);

    TXLSBook back;
    back.ReadFromBuffer(file);
    EXPECT_EQ(back.Sheets().Count(), 1);
}

TEST(OldVersions, AnExcel4WorksheetWritesEveryNumberOnItsOwn) {
    TXLSBook book;
    book.ReadFromBuffer(Biff4File());
    // The five numbers are adjacent in row 5, with values 1 to 5. Even so, each is written as its
    // own RK and none as a MULRK.
    for (int c = 0; c < 5; ++c)
        book.Sheets()[0].WriteNumber(c, 5, c + 1, 0);
    std::vector<uint8_t> file;
    book.WriteToBuffer(file);
    const auto records = test::Records(file);
    EXPECT_TRUE(Find(records, rMULRK).empty());
    EXPECT_EQ(Find(records, rRK).size(), 7u); // 188, 1.25 and the five
}

} // namespace
} // namespace morvane::xls
