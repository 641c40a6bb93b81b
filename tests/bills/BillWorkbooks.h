// Bill workbooks for the import tests: the workbook an export job writes for a part of a bid,
// written by the engine with the export's own grid, statement and sheet, and copies of a workbook
// edited and saved by python3-xlwt, as a bidder's spreadsheet program would save them.
#pragma once

#include "jobs/bills/BillLayout.h"
#include "jobs/bills/BillSheetWriter.h"

#include <filesystem>
#include <string>
#include <vector>

class TSQLiteDatabase;

namespace morvane::bills::test {

// The layout context and the origin marks of the bid, derived from its Bid_Info row as the start-up
// derives the bid header.
TBillContext BidContext(TSQLiteDatabase& db);
TBillMarks BidMarks(TSQLiteDatabase& db);

// Writes the workbook of export job `job` for part partCd of the bid database at dbPath.
void WriteBillWorkbook(const std::filesystem::path& dbPath, TBillJob job, const std::filesystem::path& out,
                       bool itemsOnly = false, const std::string& partCd = "1");

// One edit of a cell: a number, a text, or the cell removed.
struct TCellEdit {
    int Row = 0, Col = 0;
    enum class TKind { Number, Text, Blank } Kind = TKind::Number;
    std::string Value;

    static TCellEdit Number(int row, int col, const std::string& value) {
        return {row, col, TKind::Number, value};
    }
    static TCellEdit Text(int row, int col, const std::string& value) {
        return {row, col, TKind::Text, value};
    }
    static TCellEdit Blank(int row, int col) { return {row, col, TKind::Blank, {}}; }
};

// Workbooks whose first sheet is no job's: a sheet without any cell, and a sheet of one line of
// another program's heads.
void WriteBlankWorkbook(const std::filesystem::path& target);
void WriteForeignWorkbook(const std::filesystem::path& target);

// The values that try the bound of an import's numbers in one cell: 1e308 and -1e308 as numbers
// and "1e309" as text (no double holds it), each with the end of its message after the cell's
// label: the bound's refusal, or for the text `textEnding`, the job's text-in-number ending.
struct TOutOfBound {
    TCellEdit Edit;
    std::string Message;
};
std::vector<TOutOfBound> OutOfBoundEdits(int row, int col, const std::string& textEnding);
// The text-in-number endings of the subcontract and industry imports: a price, a quantity.
inline constexpr const char* PriceTextEnding = ")는 문자가 허용되지 않습니다.";
inline constexpr const char* QuantityTextEnding = ")은 문자가 허용되지 않습니다.";

// Copies sheet 0 of source into target through python3-xlrd and python3-xlwt with the edits.
// A test failure when the outside programs are missing or fail.
void EditBillWorkbook(const std::filesystem::path& source, const std::filesystem::path& target,
                      const std::vector<TCellEdit>& edits);

} // namespace morvane::bills::test
