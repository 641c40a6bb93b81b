// The row writers of the bill imports: one validated row of the stored-rows table into the bid
// database, inside the transaction the import opened. Prices go to Bid_Detail, the quantity
// change to BID_EXIMPORT; every stored number is rounded to 4 decimals, halves to even.
//
// The job form's writers (Tfrm_Excel::UpdateDetailPrices, UpdateDetailLEPrices and
// UpdateExImportQty) run the statements built here. A row is found by its part code and row code;
// the statements also name the rowids the stored-rows table holds for it, so that each is one
// direct lookup (the tables have no index, and a bill of tens of thousands of rows would otherwise
// be scanned once per row). A row code that no longer exists updates nothing.
#pragma once

#include "jobs/bills/BillStoredRows.h"
#include "platform/ColumnGrid.h"
#include "platform/SQLiteDatabase.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace morvane::bills {

// x 10000 in extended precision, to the nearest integer with halves to even, / 10000.
long double RoundTo4HalfEven(long double value);

// The decimals FormatAmountText shows for a design quantity's text (none without a ".").
int DesignQuantityDecimals(const std::string& designQty);

// The quantity change UpdateExImportQty stores: in editions 2, 3 and 7 cut toward zero to as many
// decimals as the design quantity shows (FormatAmountText), then rounded to 4 decimals.
long double ImportQuantity(int editionNo, const std::string& change, const std::string& designQty);

// One bound parameter of a statement: a double, a 64-bit integer or a text.
struct TBillWriteParam {
    enum class TKind : unsigned char { Float, Integer, Text };
    const char* Name = "";
    TKind Kind = TKind::Float;
    double Float = 0;
    long long Integer = 0;
    std::string_view Text; // valid for the call it is handed to

    static TBillWriteParam Of(const char* name, double value) { return {name, TKind::Float, value, 0, {}}; }
    static TBillWriteParam Of(const char* name, long long value) {
        return {name, TKind::Integer, 0, value, {}};
    }
    static TBillWriteParam Of(const char* name, std::string_view value) {
        return {name, TKind::Text, 0, 0, value};
    }
};

// Receives the statements of a row writer one by one: the fixed statement text and its values.
using TBillStatementSink = std::function<void(const char* sql, std::span<const TBillWriteParam> params)>;

// The statements of one table row (one per rowid of the row). A table that keeps the rowids in
// columns of its own names them (rowIdColumn).
void DetailPricesStatements(const TColumnGrid& table, int row, bool labourExpenseOnly,
                            const TBillStatementSink& sink, int rowIdColumn = StoredDetailRowIds);
void ExImportQtyStatements(const TColumnGrid& table, int row, int editionNo, const TBillStatementSink& sink);
// The three prices of a newly registered item (BID_DETAILNEWREG), rounded as Bid_Detail's.
void NewItemPricesStatements(const TColumnGrid& table, int row, int rowIdColumn, const TBillStatementSink& sink);
// BD_XLSQTY (the value given) and BD_QTYMODIFIED 3 of the row's BID_EXIMPORT rows (their rowids,
// comma-separated).
void ExImportQtyValueStatements(const TColumnGrid& table, int row, double quantity, std::string_view rowIds,
                                const TBillStatementSink& sink);
// The runner of the job form's writers: binds a statement's values and runs it on db.
TBillStatementSink BillStatementRunner(TSQLiteDatabase& db);

// Binds a statement's values and runs it.
void RunBillStatement(TSQLiteDatabase& db, const char* sql, std::span<const TBillWriteParam> params);

} // namespace morvane::bills
