// The stored-rows table of the bill imports: the part's stored bill rows in BD_DetailCd order in
// an invisible grid used as a table of texts. Row 0 stays empty; row r holds the r-th bill row,
// which a validator compares with sheet row r. The validator replaces columns 4-7 with the values
// it read from the sheet, and the row writers store them from there.
#pragma once

#include "jobs/bills/BillQueries.h"
#include "platform/ColumnGrid.h"

#include <cstdint>
#include <string>
#include <vector>

class Tfrm_Progress;

namespace morvane::bills {

// The columns of the table. Job 96 keeps ED_ITEMKIND in column 21, the adequacy and coded imports
// ED_NUM (the item number shown in the sheet's 번호 column). Column 22 holds the rowid of the
// row in Bid_Detail, column 23 the rowids of its rows in BID_EXIMPORT (comma-separated; empty
// when there is none), so that the writers reach their rows without scanning the tables. The
// prices of a sheet row go to its own bill row, even where a part holds two rows of one code.
enum TStoredColumn : int {
    StoredDetailCd = 0,
    StoredName = 1,
    StoredSize = 2,
    StoredUnit = 3,
    StoredQty = 4,    // the validated quantity (change)
    StoredMPrice = 5, // the stored unit prices, then the validated ones
    StoredLPrice = 6,
    StoredEPrice = 7,
    StoredBpCd = 10,
    StoredMNegative = 11,
    StoredLNegative = 12,
    StoredENegative = 13,
    StoredAcode = 14,
    StoredClass = 15,
    StoredKind = 16,
    StoredMsPrice = 17, // the survey unit prices
    StoredLsPrice = 18,
    StoredEsPrice = 19,
    StoredOriQty = 20, // the design quantity
    StoredNumberOrItemKind = 21,
    StoredDetailRowIds = 22,
    StoredQtyRowIds = 23,
};

// The rowids of a part's rows of one table by BD_DetailCd (as the table reads it), from a statement
// selecting BD_RowId and BD_DetailCd with :BP_CD bound: the codes sorted, each with its rowids;
// equal codes keep the table's order.
class TBillRowIds {
public:
    TBillRowIds() = default;
    TBillRowIds(TSQLiteDatabase& db, const char* sql, const std::string& partCd);
    // "rowid,rowid,..." of a code; empty when the table has no row of it.
    std::string Of(const std::string& code) const;

private:
    struct TEntry {
        std::string Code, RowId;
    };
    std::vector<TEntry> FEntries;
};

// How a stored-rows query becomes table rows.
enum class TStoredRowsForm : std::uint8_t {
    Compact,  // job 96: qx_Unit and the computed BD_Qty; ED_ITEMKIND in column 21
    Adequacy, // jobs 2, 50, 89: the group rows' unit and quantity as the adequacy sheets show them
};

// Sizes the table (declared width, one row more than the query result, one fixed row), fills row
// r from the r-th bill row (in BD_DetailCd order) with its rowid and the rowids of its part's
// BID_EXIMPORT rows of the same code, and steps the gauge once per row. The query is one of
// BillQueries' stored-rows statements (with BD_RowId). Returns the number of price rows
// (what Tfrm_Excel::EditableRowCount counts).
int FillStoredRows(TColumnGrid& table, int declaredWidth, TStoredRowsForm form, TBillRows& rows,
                   TSQLiteDatabase& db, const std::string& partCd, Tfrm_Progress* progress);

} // namespace morvane::bills
