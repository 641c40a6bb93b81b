// The bill queries: the rows of one part's bill of quantities as the bill exports read them,
// each row with the texts the grids take (names, quantities, prices, the generated memo, the
// detail kind). The statements are fixed texts chosen by job and edition; the part code and the
// price-basis label reach them only as the bound parameters :BP_CD and :PriceBasis.
//
// A bill is read in BD_DetailCd order (or another TBillOrder). The statements leave the sorting to
// RunBillQuery, which sorts the keys alone: the database would sort every finished result row, the largest part of
// the query's time on a bill of tens of thousands of rows.
#pragma once

#include "jobs/bills/BillLayout.h"
#include "platform/SQLiteDatabase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace morvane::bills {

// Jobs 51 and 90: edition 1, edition 4 and every other edition have a form of their own; job 90
// keeps its partner rows (BD_SUBCONT "1") and the group rows.
std::string AdequacyBillSql(TBillJob job, int editionNo);

// Jobs 95 and 160; itemsOnly (job argument 2 "1") keeps only item rows of a kind other than 1.
// The row kind name (BDCLASSNM) is selected for edition 10 and the buy-tax kind name
// (BD_BUYTAXCALCTYPE_NM) for edition 12, the editions whose bills show them.
std::string CompactBillSql(int editionNo, bool itemsOnly);

// The stored rows the bill imports compare a workbook with, row by row (the bill rows of the part
// but the kind "6" lines, as the export of the workbook chose them), each with its rowid
// (BD_RowId), by which the row writers store its prices:
// job 96 reads job 95's compact sheet (itemsOnly: job argument 2 "1", as for the export); the
// computed qx_Unit and BD_Qty (empty for a group row, the stored quantity for an item row).
std::string CompactStoredRowsSql(bool itemsOnly);
// Jobs 2, 50 and 89 read the sheets of jobs 1, 51 and 90: the stored quantity and ED_NUM; job 2
// joins the review groups whose quantities are permitted (a row once per matching group), job 89
// keeps the partner rows and the group rows.
std::string AdequacyStoredRowsSql(TBillJob exportJob);
// The rowid and BD_DetailCd of every row of a part in BID_EXIMPORT, by which the row writers
// reach the quantity rows of a bill row directly (the table has no index).
const char* BillQuantityRowIdsSql();

// Pieces of the statements above, for the bill statements built in other files (the partner
// bills').
struct TBillSqlPieces {
    // " FROM ... WHERE ...": the part's rows (a) with the bid header row (c: BI_ORDERORGID,
    // BI_JudgeWay) and the added quantities (b), kind "6" left out; bound :BP_CD.
    const char* RowsOfPart;
    const char* UnitOfRow;     // qx_Unit: a group row's unit only for a quantity above 1
    const char* DetailKind;    // ED_ITEMKIND, by the item kind or the price-basis label :PriceBasis
    const char* Prices;        // ",\n a.BD_MPrice, ...": the four unit prices and the four amounts
    const char* ReviewGroup;   // BD_EstimateGJ: empty for a group row, else the review group
    const char* BuyTaxColumns; // BD_BUYTAX, BD_INSURANCEQTY, BD_WORKNAME
    // "\n WHEN ... THEN '...'" lines of a generated memo for the line kinds 1-7 the bidder does
    // not price (kind 4 on any row, the others on item rows); a CASE starts with them.
    const char* KindMemo;
};
const TBillSqlPieces& BillSqlPieces();
// RowsOfPart with the caller's joins (" LEFT JOIN ... ON ...") before its WHERE.
std::string BillRowsOfPartJoining(const std::string& joins);

// The rows of a bill statement and the place of each in BD_DetailCd order.
struct TBillRows {
    TSQLiteTable Table;    // every row, in the order the database gave them; cursor on the first
    std::vector<int> Rank; // Rank[i]: the 0-based place of table row i in the bill
    int Count() const { return Table.Count(); }
};

// The orders a bill statement's rows are placed in.
enum class TBillOrder : std::uint8_t {
    DetailCd,         // BD_DetailCd: the bill of one part
    PartThenDetailCd, // BP_Cd, then BD_DetailCd: a bill that spans the parts
    // QX_ORDERNO, then QX_NEWITEM, then BD_DetailCd: a bill with the bidder's added items among
    // its rows. The statement selects QX_ORDERNO as CAST(BD_ORDERNO AS REAL) (the column is TEXT,
    // and "1200" would come before "250") and QX_NEWITEM as 0 for a bill row, 1 for an added one.
    OrderNo,
};

// The places of a statement's rows in an order, from the rows read a part at a time: Add each
// part (its rows from the cursor on; the cursor is left where it was), then Ranks gives the
// 0-based place of every row added, as TBillRows::Rank. A column the order needs and the rows
// lack raises at the first Add.
class TBillRanker {
public:
    explicit TBillRanker(TBillOrder order);
    ~TBillRanker();
    TBillRanker(const TBillRanker&) = delete;
    TBillRanker& operator=(const TBillRanker&) = delete;
    void Add(TSQLiteTable& rows);
    std::vector<int> Ranks() const;

private:
    struct TSortKey;
    struct TKeys;
    TBillOrder FOrder;
    std::unique_ptr<TKeys> FKeys;
};

// Runs a bill statement for a part, every row fetched, and places the rows by the order's columns
// as an ORDER BY would: per column NULL first, then numbers by value, then texts; rows equal in
// every column keep their order.
TBillRows RunBillQuery(TSQLiteDatabase& db, const std::string& sql, const std::string& partCd,
                       const std::string& priceBasisLabel, TBillOrder order = TBillOrder::DetailCd);
// The rows of a statement that orders them itself, kept in that order (a sheet whose lines are
// no bill rows).
TBillRows RowsInQueryOrder(TSQLiteTable table);

} // namespace morvane::bills
