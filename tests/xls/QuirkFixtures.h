// Small workbooks built record by record with the habits of other writers that a reader
// meets in files users pick: BIFF8 records in a "Book" stream and BIFF5 ones in
// "Workbook", text results continued over CONTINUE records or behind ARRAY and TABLE
// records, older record ids inside BIFF8 sheets, damaged formatting records and long
// external-book lists. Each is a whole workbook (BOUNDSHEET offsets set) that
// python3-xlrd and LibreOffice open too.
#pragma once

#include "xls/XLSTypes.h"
#include "xls/biff/RecordBody.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvane::xls::test {

// A one-sheet workbook: the globals' records, then the sheet's, in a compound document
// whose stream is named for streamVersion ("Workbook" for BIFF8, "Book" for BIFF5) while
// the records follow recordVersion (BIFF8 or BIFF5 BOF, BOUNDSHEET and strings).
class SmallBook {
public:
    SmallBook(TExcelVersion recordVersion, TExcelVersion streamVersion);
    SmallBook& Global(uint16_t id, const biff::TRecordBody& body = {});
    SmallBook& Cell(uint16_t id, const biff::TRecordBody& body = {});
    SmallBook& GlobalBytes(const std::vector<uint8_t>& record);
    SmallBook& CellBytes(const std::vector<uint8_t>& record);
    std::vector<uint8_t> Document() const;

private:
    TExcelVersion FRecords, FStream;
    std::vector<uint8_t> FGlobals, FSheet;
};

struct QuirkFixture {
    std::string Name;
    std::vector<uint8_t> File;
};
// Every fixture, by name.
std::vector<QuirkFixture> QuirkFixtures();

// A compound document with a macro project beside the workbook stream given: a stream
// listed before "Workbook", one listed after it, and the project's storage with a storage
// inside.
std::vector<uint8_t> MacroWorkbook(const std::vector<uint8_t>& workbookStream);

} // namespace morvane::xls::test
