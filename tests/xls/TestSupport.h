// Helpers of the engine's tests: temporary folders, the records of a workbook stream, the
// streams of a compound document, and running the outside readers (python3-xlrd,
// LibreOffice) that check what the engine writes.
#pragma once

#include "xls/XLSBook.h"
#include "xls/biff/RecordBody.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace morvane::xls::test {

// A fresh folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return FPath; }
    std::string File(const std::string& name) const { return FPath + "/" + name; }

private:
    std::string FPath;
};

struct Record {
    uint16_t Id;
    std::vector<uint8_t> Body;
    uint64_t Offset; // of the header in the stream
    uint16_t Word(size_t at) const { return static_cast<uint16_t>(Body.at(at) | (Body.at(at + 1) << 8)); }
    uint32_t DWord(size_t at) const { return Word(at) | (static_cast<uint32_t>(Word(at + 2)) << 16); }
};

// The BIFF8 workbook stream the writer produces for a book, split into records.
std::vector<uint8_t> WorkbookStream(TXLSBook& book);
std::vector<Record> Records(const std::vector<uint8_t>& stream);
std::vector<Record> WorkbookRecords(TXLSBook& book);
std::vector<uint16_t> Ids(const std::vector<Record>& records);
// Records with this id, in order.
std::vector<Record> Find(const std::vector<Record>& records, uint16_t id);
// The records of sheet substream n (0-based), BOF to EOF.
std::vector<Record> SheetRecords(const std::vector<Record>& records, int n);

// A small independent compound-document reader for checking the writer: the named stream of
// the root storage, or an empty vector with found = false.
std::vector<uint8_t> ExtractStream(const std::vector<uint8_t>& file, const std::u16string& name,
                                   bool* found = nullptr);
// Names of all streams and storages of a compound document, in directory order.
std::vector<std::u16string> EntryNames(const std::vector<uint8_t>& file);

// A workbook stream assembled record by record, for reading tests: Plain() gives the bytes
// as a plain record file, Document() a compound document holding them as the stream
// "Workbook" (BIFF8) or "Book" (BIFF5).
class RecordWriter {
public:
    explicit RecordWriter(TExcelVersion documentVersion = TExcelVersion::xvExcel97);
    RecordWriter& Add(uint16_t id, const biff::TRecordBody& body = {});
    // Bytes appended as they stand (a damaged record, say).
    RecordWriter& Raw(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> Plain() const;
    std::vector<uint8_t> Document() const;

private:
    TXLSStream FStream;
};

// The BOF of a BIFF8 substream (globals 0x0005, worksheet 0x0010, chart 0x0020).
biff::TRecordBody Bof8(uint16_t type);
// The start of a cell record: row, column and XF words.
biff::TRecordBody Cell(uint16_t row, uint16_t col, uint16_t xf = 0);

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

struct CommandResult {
    int Status = -1;
    std::string Output; // standard output and error
};
CommandResult RunCommand(const std::string& command);
std::string ShellQuote(const std::string& text);

// Runs tests/xls/xlrd_dump.py on a file: one tab-separated line per fact (see the script).
// Raises a test failure when python3-xlrd is missing or cannot read the file.
// rows: "R,R,..." to dump the cells of those rows only.
std::vector<std::string> XlrdDump(const std::string& path, const std::string& rows = "");
// The cell values of sheet 0 as python3-xlrd reads them (without formatting, so every
// version it knows is read): one "cell" line per non-empty cell.
std::vector<std::string> XlrdValues(const std::string& path);
// Compares sheet 0 of a book read by the engine with python3-xlrd's values of the same file:
// the same cells, texts equal, numbers equal, booleans and errors alike. Returns the
// differences, one per line; empty when they agree.
std::string CompareWithXlrd(const TXLSBook& book, const std::string& path);
// The fields of one dump line: split at tabs, with \t, \n, \r and \\ unescaped.
std::vector<std::string> DumpFields(const std::string& line);
// The dump lines starting with prefix + TAB.
std::vector<std::string> Lines(const std::vector<std::string>& dump, const std::string& prefix);

// Converts a file with LibreOffice in its own profile; returns the path of the result.
std::string LibreOfficeConvert(const std::string& path, const TempDir& dir, const std::string& filter,
                               const std::string& extension, const std::string& inputFilter = "");
// Converts several files in one start of LibreOffice (a start costs seconds, a conversion
// little); returns the paths of the results, in order. The files' names must differ.
std::vector<std::string> LibreOfficeConvertAll(const std::vector<std::string>& paths, const TempDir& dir,
                                               const std::string& filter, const std::string& extension,
                                               const std::string& inputFilter = "");
// Converts the first sheet of a workbook to CSV.
std::string LibreOfficeCsv(const std::string& path, const TempDir& dir);
// The same for several workbooks, in one start; the CSV texts in order.
std::vector<std::string> LibreOfficeCsvAll(const std::vector<std::string>& paths, const TempDir& dir);

} // namespace morvane::xls::test
