// Files the reader refuses, each with a clear message: empty and cut files, a missing BOF,
// encrypted workbooks, records cut short or too short for their layout, damaged shared
// strings and compound documents (sector loops, chains past the end, cyclic directories).
// And one damage it accepts: a stream that ends after whole records without its last EOF.
#include "TestSupport.h"

#include "xls/CompoundFile.h"
#include "xls/LittleEndian.h"
#include "xls/biff/RecordIds.h"

#include <gtest/gtest.h>

namespace morvane::xls {
namespace {

using namespace biff;
using test::Bof8;
using test::Cell;
using test::RecordWriter;

// Reads the buffer into a fresh book and returns the EXLSError text, or "(no error)" when the read
// goes through, so each case can compare whole messages as strings; exceptions of any other type
// still propagate out of the test.
std::string ReadError(const std::vector<uint8_t>& file) {
    TXLSBook book;
    try {
        book.ReadFromBuffer(file);
    } catch (const EXLSError& e) {
        return e.what();
    }
    return "(no error)";
}

// Starts a BIFF8 globals substream: BOF is record 0 and CODEPAGE record 1, so the first record a
// case chains on is record # 2, as in the FILEPASS and SST messages below.
RecordWriter Globals() {
    RecordWriter w;
    w.Add(rBOF, Bof8(BofGlobals)).Add(rCODEPAGE, TRecordBody().Word(1200));
    return w;
}

TEST(ReaderErrors, FilesThatAreRefused) {
    // Builds a new writer on each call, so every case gets its own worksheet BOF as record 0 and
    // the damaged record after it is record # 1.
    const auto plainSheet = [] {
        RecordWriter w;
        w.Add(rBOF, Bof8(BofWorksheet));
        return w;
    };
    struct Case {
        const char* Name;
        std::vector<uint8_t> File;
        std::string Message;
    };
    // In "record cut short" the raw bytes 03 02 give id 0x0203 (the id the too-short message
    // prints) and 14 0 a length of 14, yet only 5 bytes follow. "SST index" asks for string 5 of a
    // table with 0 entries, printed as (5:0). In "SST without its CONTINUE" the length word says 9
    // characters but only "abc" follows. In "sheet not listed" the records run BOF, CODEPAGE,
    // BOUNDSHEET, EOF, BOF, BOF, so the second worksheet BOF is record # 5 and has no BOUNDSHEET
    // left to pair with.
    const Case cases[] = {
        {"empty file", {}, "BOF is missing in file"},
        {"three bytes", {0x09, 0x08, 0x10}, "BOF is missing in file"},
        {"no BOF first", RecordWriter().Add(rNUMBER, Cell(0, 0).Double(1)).Plain(), "BOF is missing in file"},
        {"BOF too long", RecordWriter().Add(rBOF, TRecordBody().Fill(0, 300)).Plain(), "Invalid BOF size"},
        {"encrypted", Globals().Add(rFILEPASS, TRecordBody().Word(1).Fill(0, 52)).Document(),
         "Error on reading record # 2\rFile is password protected"},
        {"record cut short", plainSheet().Raw({0x03, 0x02, 14, 0, 1, 2, 3, 4, 5}).Plain(),
         "Error on reading record # 1\rRecord is cut short by the end of the stream"},
        {"header cut short", plainSheet().Raw({0x03, 0x02}).Plain(),
         "Error on reading record # 1\rRecord is cut short by the end of the stream"},
        {"record too short", plainSheet().Add(rNUMBER, TRecordBody().Word(0).Word(0)).Plain(),
         "Error on reading record # 1\rRecord 0203 is too short for its layout"},
        {"SST index", plainSheet().Add(rLABELSST, Cell(0, 0).DWord(5)).Plain(),
         "Error on reading record # 1\rSST index out of range (5:0)"},
        {"SST string type",
         Globals().Add(rSST, TRecordBody().DWord(1).DWord(1).Word(1).Byte(0x02).Byte('a')).Document(),
         "Error on reading record # 2\rSTT: Unhandled string type in Read (02) # 1"},
        {"SST without its CONTINUE",
         Globals()
             .Add(rSST, TRecordBody().DWord(1).DWord(1).Word(9).Byte(0).Bytes("abc"))
             .Add(rEOF)
             .Document(),
         "Error on reading record # 2\rCONTINUE record is missing in SST"},
        {"sheet not listed",
         Globals()
             .Add(rBOUNDSHEET, TRecordBody().DWord(0).Word(0).Byte(1).Byte(0).Bytes("A"))
             .Add(rEOF)
             .Add(rBOF, Bof8(BofWorksheet))
             .Add(rBOF, Bof8(BofWorksheet))
             .Document(),
         "Error on reading record # 5\rSheet substream without a BOUNDSHEET record"},
    };
    // The case name is streamed into the failure text, so a failing expectation names the case it
    // came from.
    for (const Case& c : cases)
        EXPECT_EQ(ReadError(c.File), c.Message) << c.Name;
}

// A read that fails on its first record still leaves the book with one sheet and without the cell
// written before the read, as the expectations below check.
TEST(ReaderErrors, FailedReadLeavesWhatWasRead) {
    TXLSBook book;
    book.Sheets()[0].WriteNumber(0, 0, 1, 0);
    EXPECT_THROW(book.ReadFromBuffer(RecordWriter().Add(rNUMBER, Cell(0, 0).Double(1)).Plain()), EXLSError);
    EXPECT_EQ(book.Sheets().Count(), 1);
    EXPECT_EQ(book.Sheets()[0].GetCell(0, 0), nullptr);

    // A path that cannot be opened must raise EXLSError with the path in its message; FAIL()
    // catches a Read that returns normally instead.
    book.Filename = "/nonexistent/folder/book.xls";
    try {
        book.Read();
        FAIL();
    } catch (const EXLSError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/folder/book.xls"), std::string::npos) << e.what();
    }
}

// A worksheet with BOF and one NUMBER but no EOF. Cell takes (row, col) and ReadFloat takes (col,
// row), so Cell(3, 2) is read back as ReadFloat(2, 3).
TEST(ReaderErrors, StreamEndingWithoutItsLastEofIsRead) {
    RecordWriter w;
    w.Add(rBOF, Bof8(BofWorksheet)).Add(rNUMBER, Cell(3, 2).Double(7));
    TXLSBook book;
    book.ReadFromBuffer(w.Document());
    EXPECT_EQ(book.Sheets()[0].ReadFloat(2, 3), 7);
}

// A workbook whose stream needs regular sectors (more than 4,096 bytes), and the offsets of
// its FAT and directory in the file.
struct Container {
    // Byte offsets of the FAT sector and the directory sector in File, taken from the compound
    // header.
    std::vector<uint8_t> File;
    size_t Fat = 0, Directory = 0;
    // Starting sector of the workbook stream, taken from its directory entry.
    uint32_t FirstSector = 0;

    // 400 NUMBER records of 18 bytes each (4 header plus 14 body) give a stream of about 7,200
    // bytes, enough to need regular sectors.
    Container() {
        RecordWriter w;
        w.Add(rBOF, Bof8(BofWorksheet));
        for (uint16_t r = 0; r < 400; ++r)
            w.Add(rNUMBER, Cell(r, 0).Double(r + 0.5));
        w.Add(rEOF);
        File = w.Document();
        cfb::THeader h;
        cfb::THeader::Decode(File.data(), h);
        // With 512-byte sectors, sector n starts at byte (n + 1) * 512, because the header fills
        // the first 512 bytes. Only the first FAT sector named in Difat is used, which is enough
        // for a file this small.
        Fat = (h.Difat[0] + 1) * 512;
        Directory = (h.FirstDirectorySector + 1) * 512;
        // Directory entries are 128 bytes, so the entry at offset 128 is the one after the root;
        // 0x74 is the starting-sector field of a compound-document directory entry.
        FirstSector = Get32(&File[Directory + 128 + 0x74]);
    }
    // Rewrites one 4-byte FAT entry, changing which sector follows the given sector in its chain.
    void SetFat(uint32_t sector, uint32_t next) { Put32(&File[Fat + 4 * sector], next); }
};

TEST(ReaderErrors, DamagedCompoundDocuments) {
    {
        // An undamaged container must read, including its last cell (row 399, value 399.5), before
        // the damaged copies below mean anything.
        Container c;
        TXLSBook book;
        book.ReadFromBuffer(c.File);
        EXPECT_EQ(book.Sheets()[0].ReadFloat(0, 399), 399.5);
    }
    // A message passes only if it starts with the damage prefix (rfind at 0 returns 0 only for a
    // prefix) and also contains the specific text.
    const auto expectDamage = [](const std::vector<uint8_t>& file, const std::string& what) {
        const std::string message = ReadError(file);
        EXPECT_EQ(message.rfind("Compound document is damaged: ", 0), 0u) << message;
        EXPECT_NE(message.find(what), std::string::npos) << message;
    };
    Container loop;
    // The entry for the sixth sector of the stream now points back to its third sector, so
    // following the chain revisits a sector.
    loop.SetFat(loop.FirstSector + 5, loop.FirstSector + 2);
    expectDamage(loop.File, "sector loop");

    Container past;
    // 100000 is a sector number well beyond the end of this roughly 8 KB file.
    past.SetFat(past.FirstSector + 5, 100000);
    expectDamage(past.File, "points past the end of the file");

    Container cut;
    // Halving the file leaves sectors that the stream's chain still names beyond the new end.
    cut.File.resize(cut.File.size() / 2);
    expectDamage(cut.File, "past the end of the file");

    Container cyclic;
    Put32(&cyclic.File[cyclic.Directory + 128 + 0x44], 1); // the stream is its own left sibling
    expectDamage(cyclic.File, "cyclic");

    Container header;
    // 300 bytes is shorter than the 512-byte header.
    header.File.resize(300);
    expectDamage(header.File, "header");

    Container big;
    // 0x78 is the stream-size field of the entry, set far beyond the file's length.
    Put32(&big.File[big.Directory + 128 + 0x78], 0x7FFFFFFF);
    expectDamage(big.File, "larger than the file");

    // Renames the entry to "Other" with a name length of 12 bytes (5 UTF-16 characters plus the
    // terminator), so no workbook stream is found. The file is not damaged, so the message carries
    // no damage prefix.
    Container none;
    const char16_t other[] = u"Other";
    for (int i = 0; i < 5; ++i)
        Put16(&none.File[none.Directory + 128 + 2 * i], other[i]);
    Put16(&none.File[none.Directory + 128 + 0x40], 12);
    EXPECT_EQ(ReadError(none.File), "File is not a Excel Workbook");
}

} // namespace
} // namespace morvane::xls
