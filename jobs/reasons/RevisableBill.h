// The revisable bill (물량내역수정 허용 bids, judge way 10): job 144 exports one part's bill, the
// stored items with the items newly registered in BID_DETAILNEWREG, with each item's design
// quantity, change quantity and item type; job 145 reads the priced workbook back, checks it row
// by row and writes the unit prices (and for bid kind "2" the changed quantities).
//
// Both jobs read the items in one order: BD_ORDERNO compared as a number, then stored items
// before new ones, then BD_DetailCd, so that sheet row r and stored row r are one item even
// where order numbers repeat. Job argument 1 (the part code) and the trimmed argument 2 (with
// "1" only the items whose quantity may change and the priced items of other kinds remain) are
// bound as :BP_CD and :ARG2.
#pragma once

#include "jobs/bills/BillLayout.h"
#include "jobs/bills/BillQueries.h"
#include "jobs/bills/BillRowWriters.h"
#include "platform/ColumnGrid.h"

#include <optional>
#include <string>

namespace morvane::reasons {

// ---- job 144 ----

// The export rows: BD_DetailCd, BD_Class, BD_Kind, BD_Name, BD_Size, qx_Unit, BD_Qty, BD_ORIQTY,
// INCRQTY (the change quantity rounded to 5 decimals), COMMTQTY, the four unit prices and four
// amounts, BD_ORICODE, BD_ACode, BD_Memo1 (the item-type remark), BD_Memo2, ED_ITEMKIND,
// BD_ORDERNO, BD_NPERMITTYPE, BD_NPERMITTYPEname. Also bound: :PriceBasis.
std::string RevisableBillSql();

// The export grid of 21 columns (heads in row 0) for judge ways 5 to 11 and 13; none for others.
std::optional<bills::TBillGridLayout> RevisableBillGrid(const bills::TBillContext& context);

// The revisable sheet: the revisable palette, row 0 340 twips, 18 columns; the unit prices
// (columns 6 to 9) written only in edition 3, left to the bidder elsewhere. The import checks its
// quantity heads whatever the judge way.
bills::TBillSheetLayout RevisableBillSheet(int editionNo);
// The sheet the export writes: under judge way 10 only, none otherwise.
std::optional<bills::TBillSheetLayout> RevisableBillSheetLayout(const bills::TBillContext& context);

// ---- job 145 ----

// The stored rows: the export's items with the columns the import table keeps (BillStoredRows'
// columns 0-20, BD_dtPcd, BD_NPERMITQTY, BD_NPERMITTYPE) and where each came from.
std::string RevisableStoredRowsSql();

// The import table's columns beyond the 24 it declares.
enum TRevisableColumn : int {
    RevisableDtPcd = 21,
    RevisableNPermitQty = 22,
    RevisableNPermitType = 23,
    RevisableSource = 24,     // "1" for a newly registered item (BID_DETAILNEWREG), "0" for a stored one
    RevisableRowId = 25,      // the rowid in its own table
    RevisableQtyRowIds = 26,  // the rowids of its BID_EXIMPORT rows (comma-separated), filled before the validator
};

// The import table: 24 declared columns and the three of its own.
const bills::TBillGridLayout& RevisableStoredRowsTable();

// Whether job 145's write step stores the unit prices of an examined table row: a new item's, and
// a stored item's whose quantity may change or that has no price-basis code.
bool RevisablePricesWritten(const TColumnGrid& table, int row);

// The statements of job 145's write step for an examined table row: the whole unit prices of a new
// item into BID_DETAILNEWREG, of a stored item whose quantity may change or that has no price-basis
// code into Bid_Detail; then for bid kind "2" under judge way 10 the change of an item whose
// quantity may change (RevisableQtyStatements).
void RevisableRowStatements(const TColumnGrid& table, int row, const bills::TBillContext& context,
                            const bills::TBillStatementSink& sink);
// BD_XLSQTY of the row's BID_EXIMPORT rows: the validated change rounded to 4 decimals in edition
// 3, 0 in every other edition; BD_QTYMODIFIED 3.
void RevisableQtyStatements(const TColumnGrid& table, int row, int editionNo, const bills::TBillStatementSink& sink);

// Runs one of the two statements (its parameters queued) and places its rows in the jobs' order.
bills::TBillRows RunRevisableQuery(TSQLiteDatabase& db, const std::string& sql);

// Pass 2 examines an item row whose kind is "0", "5" or "8", or any row whose item type is "1" or
// "0" and whose quantity may change.
bool IsRevisableExaminedRow(const TColumnGrid& table, int row);

} // namespace morvane::reasons
