// Reading a filled added-items template back (job 163): which sheet rows it holds, what each
// row adds to the part, the refusals of a sheet that cannot be taken as it stands, the codes of
// the new items and the two rows each new item gets (its bill row in Bid_Detail, its added
// quantity in BID_DETAILADDQTY).
//
// The sheet is read by the template's one table (AddedItemsTemplate.h): name, size and unit as
// texts exactly as the workbook holds them, the quantity cut to 4 decimals and the three unit
// prices to 1 decimal in every edition, each then rounded to 4 decimals as the row writers do.
#pragma once

#include "platform/SQLiteDatabase.h"
#include "xls/XLSBook.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvane::bills {

// One sheet row below the heads.
struct TAddedItemRow {
    int SheetRow = 0;
    std::string Name, Size, Unit;
    double Quantity = 0;
    double MaterialPrice = 0, LabourPrice = 0, ExpensePrice = 0;
    // Every column read is empty or 0: the row adds nothing (the template's unfilled row, rows
    // a spreadsheet program keeps only for their formatting).
    bool Empty = true;
};

// The sheet rows the import walks, the head row counted: up to the last row that holds a cell.
// Neither the row records a file carries nor the used range it claims count: a program that
// writes no record for an unformatted row, or an older range, would otherwise cut off the last
// rows of the list.
int AddedItemsRowCount(const xls::TSheet& sheet);

// Reads sheet rows 1 .. AddedItemsRowCount - 1 into rows, in order. Refuses a sheet whose
// quantity heads are not the template's (a bill's workbook chosen by mistake would add its every
// row as a new item), and a row whose quantity or price cell holds text where a number belongs
// (it would be stored as 0) or a quantity, price or amount (quantity x price, the row's sums)
// beyond the bound of what an import stores (NumberBound.h): the first refusal's text, rows then
// incomplete; else empty.
std::string ReadAddedItemRows(const xls::TSheet& sheet, std::vector<TAddedItemRow>& rows);

// How the part stores its row codes; new codes are stored alike, so that they compare equal to
// the codes they stand beside.
enum class TRowCodeForm : std::uint8_t { Integer, Real, Text };

struct TAddedItemCodes {
    long long First = 0; // the first new item's code; each next one 100 above
    TRowCodeForm Form = TRowCodeForm::Integer;
};

// 100 above the numeric maximum of the part's row codes (whole numbers: a fraction is dropped
// first), 0 for a part without rows. Codes held as texts are compared by their numbers, never as
// texts ("900" above "2500"). Raises for a maximum beyond the whole numbers a code can hold.
TAddedItemCodes AddedItemCodes(TSQLiteDatabase& db, const std::string& partCd);

// Inserts the new item of a row under `code` and its added-quantity row (quantity 0).
void InsertAddedItem(TSQLiteDatabase& db, const std::string& partCd, TRowCodeForm form, long long code,
                     const TAddedItemRow& row);

} // namespace morvane::bills
