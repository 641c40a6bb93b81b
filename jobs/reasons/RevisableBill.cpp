// The revisable bill's statements, grids and sheet (see RevisableBill.h).
#include "jobs/reasons/RevisableBill.h"

#include "app/u_SysLib.h"
#include "jobs/bills/BillQueries.h"
#include "jobs/bills/BillStoredRows.h"
#include "jobs/bills/BillWritePlan.h"

#include <algorithm>

namespace morvane::reasons {

using namespace bills;

namespace {

// The part's stored items (kind 6 never reaches a bill; with argument 2 "1" only the permitted
// items and the priced items of other kinds than 1) with the bid header row and the added
// quantities.
const char* const StoredFrom = R"(
 FROM Bid_Detail a
 CROSS JOIN (SELECT BI_ORDERORGID, BI_JudgeWay FROM Bid_Info LIMIT 1) c
 LEFT JOIN BID_DETAILADDQTY b ON b.BP_CD = a.BP_CD AND b.BD_DetailCd = a.BD_DetailCd
 WHERE a.BP_CD = :BP_CD AND IFNULL(a.BD_Kind, '') <> '6' AND (:ARG2 <> '1'
   OR (IFNULL(a.BD_Kind, '') <> '1' AND a.BD_Class = 'S' AND a.BD_NPERMITQTY = '1') OR a.BD_NPERMITQTY = '0'))";

// The part's newly registered items. Unlike StoredFrom, it has no kind or :ARG2 test, so every new
// row of the part joins the union. Both branches bind the same :BP_CD.
const char* const NewFrom = "\n FROM BID_DETAILNEWREG n WHERE n.BP_CD = :BP_CD";


// The outer select: every column an expression (+X), so that each value reads by its own kind
// and not by a declared type one group gives the column of the union.
std::string Outer(std::initializer_list<const char*> columns) {
    // Outer({"A", "B"}) gives "SELECT +A AS A, +B AS B, CAST(BD_ORDERNO AS REAL) AS ORDERKEY, SRC
    // AS SRCKEY FROM (". The caller must close the parenthesis. Its inner select must give columns
    // named BD_ORDERNO and SRC, even where the list leaves them out.
    std::string sql = "SELECT";
    bool first = true;
    for (const char* c : columns) {
        // The first column takes " +" and every later one ", +", so no comma stands after SELECT.
        sql += std::string(first ? " +" : ", +") + c + " AS " + c;
        first = false;
    }
    // The order's keys (RunRevisableQuery sorts by them): the order number as a number, and
    // where the row came from (0 stored, 1 new).
    return sql + ", CAST(BD_ORDERNO AS REAL) AS ORDERKEY, SRC AS SRCKEY\nFROM (\n";
}

// The remark for stored items. CASE takes its first match, so the kind and permission rows win
// over the ordering-organization and judge-way rows, and a group row gets '공종(입력불가)' only when
// none of them matched. Kind 4 is tested without the class, so a group row of kind 4 takes the PS
// label. c is the single Bid_Info row of StoredFrom's cross join.
const char* const Memo1 = R"(CASE
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '1' AND a.BD_NPERMITQTY = '1' THEN '무대(입력불가)'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '2' AND a.BD_NPERMITQTY = '1' THEN '관급자재내역(입력불가)'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '3' AND a.BD_NPERMITQTY = '1' THEN '관급자재공종(입력불가)'
 WHEN a.BD_Kind = '4' AND a.BD_NPERMITQTY = '1' THEN '미확정설계공종(PS)(입력불가)'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '5' AND a.BD_NPERMITQTY = '1' THEN '제요율적용제외공종'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '6' AND a.BD_NPERMITQTY = '1' THEN '제경비'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '7' AND a.BD_NPERMITQTY = '1' THEN 'PS내역(입력불가)'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '1' AND a.BD_NPERMITQTY = '0' THEN '물량내역수정 허용 공종, 무대(입력)'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '2' AND a.BD_NPERMITQTY = '0' THEN '물량내역수정 허용 공종, 관급자재내역(입력)'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '3' AND a.BD_NPERMITQTY = '0' THEN '물량내역수정 허용 공종, 관급자재공종(입력)'
 WHEN a.BD_Kind = '4' AND a.BD_NPERMITQTY = '0' THEN '물량내역수정 허용 공종, 미확정설계공종(PS)(입력)'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '5' AND a.BD_NPERMITQTY = '0' THEN '물량내역수정 허용 공종, 제요율적용제외공종'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '6' AND a.BD_NPERMITQTY = '0' THEN '제경비'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '7' AND a.BD_NPERMITQTY = '0' THEN '물량내역수정 허용 공종, PS내역(입력)'
 WHEN c.BI_ORDERORGID = '103' AND a.BD_Class = 'S' AND IFNULL(a.BD_Acode, '') <> '' AND a.BD_NPERMITQTY = '0'
   THEN '물량내역수정 허용 공종'
 WHEN c.BI_JudgeWay = '10' AND a.BD_Class = 'S' AND a.BD_NPERMITQTY = '0' THEN '물량내역수정 허용 공종'
 WHEN a.BD_Class = 'G' THEN '공종(입력불가)'
 ELSE '' END)";

// Group rows get no type name. A stored item that permits quantity edits is named by
// BD_NPERMITTYPE, and one that does not is '일반공종' whatever its type.
const char* const ItemTypeName = R"(CASE WHEN a.BD_Class = 'G' THEN ''
 WHEN a.BD_NPERMITQTY = '0' AND a.BD_NPERMITTYPE = '1' THEN '가설공종'
 WHEN a.BD_NPERMITQTY = '0' AND a.BD_NPERMITTYPE = '0' THEN '주요공종'
 WHEN a.BD_NPERMITQTY = '1' THEN '일반공종' ELSE '' END)";

// New items are named by their type alone, with no permission test.
const char* const NewItemTypeName =
    "CASE n.BD_NPERMITTYPE WHEN '1' THEN '가설공종' WHEN '0' THEN '주요공종' ELSE '' END";

} // namespace

// Each item of the part appears twice over: stored items with SRC 0, then new items with SRC 1. A
// UNION takes its column names from the first select, so the outer select's names must match the
// first branch's aliases.
std::string RevisableBillSql() {
    std::string sql = Outer({"BD_DetailCd", "BD_Class", "BD_Kind", "BD_Name", "BD_Size", "qx_Unit", "BD_Qty",
                             "BD_ORIQTY", "INCRQTY", "COMMTQTY", "BD_MPrice", "BD_LPrice", "BD_EPrice", "BD_TPrice",
                             "BD_MCost", "BD_LCost", "BD_ECost", "BD_TCost", "BD_ORICODE", "BD_ACode", "BD_Memo1",
                             "BD_Memo2", "ED_ITEMKIND", "BD_ORDERNO", "BD_NPERMITTYPE", "BD_NPERMITTYPEname"});
    // Group rows get empty size, unit and quantities here. For INCRQTY, a stored item with
    // quantity 12, design quantity 10 and added quantity 1.5 gives 12 - 10 + 1.5 = 3.5. A group
    // row of quantity 1 in '식' gets NULL, but other group rows still get a difference.
    sql += R"(SELECT 0 AS SRC, a.BD_DetailCd AS BD_DetailCd, a.BD_Class AS BD_Class, a.BD_Kind AS BD_Kind,
 a.BD_Name AS BD_Name,
 CASE WHEN a.BD_Class = 'S' THEN a.BD_Size ELSE '' END AS BD_Size,
 CASE WHEN a.BD_Class = 'S' THEN a.BD_Unit ELSE '' END AS qx_Unit,
 CASE WHEN a.BD_Class = 'S' THEN a.BD_Qty ELSE '' END AS BD_Qty,
 CASE WHEN a.BD_Class = 'S' THEN IFNULL(a.BD_ORIQty, 0) ELSE '' END AS BD_ORIQTY,
 CASE WHEN a.BD_Class = 'G' AND a.BD_Qty = 1 AND a.BD_Unit = '식' THEN NULL
   ELSE ROUND(IFNULL(a.BD_Qty, 0) - IFNULL(a.BD_ORIQty, 0) + IFNULL(b.BD_ADDQTY, 0), 5) END AS INCRQTY,
 CASE WHEN a.BD_Class = 'S' THEN IFNULL(a.BD_Qty, 0) + IFNULL(b.BD_ADDQTY, 0) ELSE '' END AS COMMTQTY,
 a.BD_MPrice AS BD_MPrice, a.BD_LPrice AS BD_LPrice, a.BD_EPrice AS BD_EPrice, a.BD_TPrice AS BD_TPrice,
 a.BD_MCost AS BD_MCost, a.BD_LCost AS BD_LCost, a.BD_ECost AS BD_ECost, a.BD_TCost AS BD_TCost,
 IFNULL(a.BD_OriCode, '') AS BD_ORICODE, IFNULL(a.BD_Acode, '') AS BD_ACode,
 )";
    sql += Memo1;
    sql += " AS BD_Memo1, a.BD_Memo AS BD_Memo2,\n ";
    // The outer select reads this column as ED_ITEMKIND, so the piece must give it that name.
    sql += BillSqlPieces().DetailKind;
    sql += ",\n a.BD_ORDERNO AS BD_ORDERNO, a.BD_NPERMITTYPE AS BD_NPERMITTYPE,\n ";
    sql += ItemTypeName;
    sql += " AS BD_NPERMITTYPEname";
    sql += StoredFrom;
    // The new branch carries no aliases and lines up position by position with the first select. A
    // new item has design quantity 0, so its INCRQTY is its whole quantity, rounded to 5 places.
    // Its original code and item code are empty, its remark is fixed, and its ED_ITEMKIND is
    // empty.
    sql += R"(
UNION ALL
SELECT 1, n.BD_DetailCd, n.BD_Class, n.BD_Kind, n.BD_Name, n.BD_Size, n.BD_Unit, n.BD_Qty, 0,
 ROUND(n.BD_Qty, 5), IFNULL(n.BD_Qty, 0), n.BD_MPrice, n.BD_LPrice, n.BD_EPrice, n.BD_TPrice, n.BD_MCost,
 n.BD_LCost, n.BD_ECost, n.BD_TCost, '', '', '물량내역수정 허용공종', n.BD_Memo, '', n.BD_ORDERNO,
 n.BD_NPERMITTYPE, )";
    sql += NewItemTypeName;
    sql += NewFrom;
    // This closes the FROM ( that Outer opened.
    sql += "\n)";
    return sql;
}

// Only judge ways 5 to 11 and 13 get this grid; 12 and every way outside that range get none.
std::optional<TBillGridLayout> RevisableBillGrid(const TBillContext& context) {
    const int jw = context.JudgeWay;
    if (jw < 5 || jw > 13 || jw == 12) return std::nullopt;
    using G = TGridFill;
    // The grid has 21 columns, 0 to 20, each given once below.
    TBillGridLayout grid{"revisable", 21, {}};
    grid.Columns = {{0, "공종코드", G::Empty, ""},  {1, "순번", G::Field, "BD_DetailCd"},
                    {2, "번호", G::Empty, ""},      {3, "공종명", G::Trimmed, "BD_Name"},
                    {4, "규격", G::Trimmed, "BD_Size"}, {5, "단위", G::Trimmed, "qx_Unit"},
                    {6, "설계수량", G::Number, "BD_ORIQTY"}, {7, "적용수량", G::Decimal, "INCRQTY"}};
    const char* heads[] = {"재료비단가", "노무비단가", "경비단가", "합계단가", "재료비", "노무비", "경비", "합계금액"};
    const char* fields[] = {"BD_MPrice", "BD_LPrice", "BD_EPrice", "BD_TPrice",
                            "BD_MCost",  "BD_LCost",  "BD_ECost",  "BD_TCost"};
    // Unit prices fill columns 8 to 11 and amounts fill 12 to 15, in the order of heads and
    // fields.
    for (int i = 0; i < 8; ++i)
        grid.Columns.push_back({8 + i, heads[i], G::Price, fields[i]});
    grid.Columns.push_back({16, "비고", G::Memo, ""});
    grid.Columns.push_back({17, "세부공종구분", G::Field, "ED_ITEMKIND"});
    // The price-basis column takes its heading from the context but is left empty.
    grid.Columns.push_back({18, context.PriceBasisLabel, G::Empty, ""});
    grid.Columns.push_back({19, "원설계코드", G::Field, "BD_ORICODE"});
    grid.Columns.push_back({20, "내역수정공종구분", G::Field, "BD_NPERMITTYPEname"});
    return grid;
}

TBillSheetLayout RevisableBillSheet(int editionNo) {
    using S = TSheetCell;
    // Only edition 3 writes the four unit-price columns. Every other edition marks sheet columns 6
    // to 9 S::Nothing.
    const bool prices = editionNo == 3;
    TBillSheetLayout layout;
    layout.Name = "revisable";
    layout.Palette = TBillPalette::Revisable;
    layout.Widths = {{0, 0, 2048},  {1, 1, 7168},   {2, 2, 5120},   {3, 3, 1536},  {4, 5, 3072},
                     {6, 13, 3584}, {14, 14, 6400}, {15, 15, 3584}, {16, 17, 3840}};
    // The fourth value matches the grid column of the same heading in RevisableBillGrid. For
    // example, sheet column 5 "적용수량" and grid column 7 are both INCRQTY, and sheet column 16 and
    // grid column 19 are both "원설계코드". Grid columns 0, 2 and 18 have no sheet column.
    layout.Columns = {
        {0, "순번", S::Text, 1, 3},
        {1, "공종명", S::Text, 3, 3},
        {2, "규격", S::Text, 4, 3},
        {3, "단위", S::Text, 5, 3},
        {4, "설계수량", S::Number, 6, 12},
        {5, "적용수량", S::Number, 7, 11},
        {6, "재료비단가", prices ? S::Number : S::Nothing, 8, 11},
        {7, "노무비단가", prices ? S::Number : S::Nothing, 9, 11},
        {8, "경비단가", prices ? S::Number : S::Nothing, 10, 11},
        {9, "합계단가", prices ? S::Number : S::Nothing, 11, 12},
        {10, "재료비", S::Number, 12, 6},
        {11, "노무비", S::Number, 13, 6},
        {12, "경비", S::Number, 14, 6},
        {13, "합 계", S::Number, 15, 6},
        {14, "비  고", S::Text, 16, 2},
        {15, "세부공종구분", S::Text, 17, 2},
        {16, "원설계코드", S::Text, 19, 2},
        {17, "내역수정공종구분", S::Text, 20, 2},
    };
    return layout;
}

std::optional<TBillSheetLayout> RevisableBillSheetLayout(const TBillContext& context) {
    // The sheet exists only for judge way 10, a narrower set than the ways that get the grid.
    if (context.JudgeWay != 10) return std::nullopt;
    return RevisableBillSheet(context.EditionNo);
}

// These are the rows the job writes back. BD_RowId is the rowid in the table that SRC names:
// Bid_Detail for 0, BID_DETAILNEWREG for 1. The first branch's trailing BD_ORDERNO is left out of
// the outer list but feeds ORDERKEY.
std::string RevisableStoredRowsSql() {
    std::string sql = Outer({"BD_RowId", "SRC", "BD_DetailCd", "BP_Cd", "BD_Name", "BD_Size", "qx_Unit", "BD_Qty",
                             "BD_MPrice", "BD_LPrice", "BD_EPrice", "BD_MNEGATIVE", "BD_LNEGATIVE", "BD_ENEGATIVE",
                             "BD_Acode", "BD_Class", "BD_Kind", "BD_MsPrice", "BD_LsPrice", "BD_EsPrice",
                             "BD_ORIQTY", "BD_dtPcd", "BD_NPERMITQTY", "BD_NPERMITTYPE"});
    // A group row keeps its unit only when its quantity is above 1, and it shows no quantity.
    // Stored rows always carry BD_dtPcd 0.
    sql += R"(SELECT a.rowid AS BD_RowId, 0 AS SRC, a.BD_DetailCd AS BD_DetailCd, a.BP_Cd AS BP_Cd,
 a.BD_Name AS BD_Name, a.BD_Size AS BD_Size,
 CASE WHEN a.BD_Class = 'G' THEN CASE WHEN a.BD_Qty > 1 THEN a.BD_Unit ELSE '' END ELSE a.BD_Unit END AS qx_Unit,
 CASE WHEN a.BD_Class = 'G' THEN '' ELSE a.BD_Qty END AS BD_Qty,
 a.BD_MPrice AS BD_MPrice, a.BD_LPrice AS BD_LPrice, a.BD_EPrice AS BD_EPrice,
 a.BD_MNEGATIVE AS BD_MNEGATIVE, a.BD_LNEGATIVE AS BD_LNEGATIVE, a.BD_ENEGATIVE AS BD_ENEGATIVE,
 a.BD_Acode AS BD_Acode, a.BD_Class AS BD_Class, a.BD_Kind AS BD_Kind, a.BD_MsPrice AS BD_MsPrice,
 a.BD_LsPrice AS BD_LsPrice, a.BD_EsPrice AS BD_EsPrice, a.BD_ORIQty AS BD_ORIQTY, 0 AS BD_dtPcd,
 a.BD_NPERMITQTY AS BD_NPERMITQTY, a.BD_NPERMITTYPE AS BD_NPERMITTYPE, a.BD_ORDERNO AS BD_ORDERNO)";
    sql += StoredFrom;
    // New rows get negatives 'N', no item code, zero stored prices and design quantity, and
    // BD_NPERMITQTY '0'. Because of that '0', RevisableRowStatements treats a new row's quantity
    // as open to change.
    sql += R"(
UNION ALL
SELECT n.rowid, 1, n.BD_DetailCd, n.BP_Cd, n.BD_Name, n.BD_Size, n.BD_Unit, n.BD_Qty, n.BD_MPrice,
 n.BD_LPrice, n.BD_EPrice, 'N', 'N', 'N', '', n.BD_Class, n.BD_Kind, 0, 0, 0, 0, n.BD_dtPcd, '0',
 n.BD_NPERMITTYPE, n.BD_ORDERNO)";
    sql += NewFrom;
    sql += "\n)";
    return sql;
}

const TBillGridLayout& RevisableStoredRowsTable() {
    using G = TGridFill;
    // The table is built once, on the first call, and the same object is returned after that. Each
    // entry maps a named stored-row column to its query field, with no heading, across 24 columns.
    static const TBillGridLayout table{"revisable stored rows",
                                       24,
                                       {{StoredDetailCd, "", G::Field, "BD_DetailCd"},
                                        {StoredName, "", G::Trimmed, "BD_Name"},
                                        {StoredSize, "", G::Trimmed, "BD_Size"},
                                        {StoredUnit, "", G::Trimmed, "qx_Unit"},
                                        {StoredQty, "", G::Number, "BD_Qty"},
                                        {StoredMPrice, "", G::Number, "BD_MPrice"},
                                        {StoredLPrice, "", G::Number, "BD_LPrice"},
                                        {StoredEPrice, "", G::Number, "BD_EPrice"},
                                        {StoredBpCd, "", G::Field, "BP_Cd"},
                                        {StoredMNegative, "", G::Field, "BD_MNEGATIVE"},
                                        {StoredLNegative, "", G::Field, "BD_LNEGATIVE"},
                                        {StoredENegative, "", G::Field, "BD_ENEGATIVE"},
                                        {StoredAcode, "", G::Field, "BD_Acode"},
                                        {StoredClass, "", G::Field, "BD_Class"},
                                        {StoredKind, "", G::Field, "BD_Kind"},
                                        {StoredMsPrice, "", G::Number, "BD_MsPrice"},
                                        {StoredLsPrice, "", G::Number, "BD_LsPrice"},
                                        {StoredEsPrice, "", G::Number, "BD_EsPrice"},
                                        {StoredOriQty, "", G::Number, "BD_ORIQTY"},
                                        {RevisableDtPcd, "", G::Field, "BD_dtPcd"},
                                        {RevisableNPermitQty, "", G::Field, "BD_NPERMITQTY"},
                                        {RevisableNPermitType, "", G::Field, "BD_NPERMITTYPE"},
                                        {RevisableSource, "", G::Field, "SRC"},
                                        {RevisableRowId, "", G::Field, "BD_RowId"}}};
    return table;
}

bool RevisablePricesWritten(const TColumnGrid& table, int row) {
    // This is true for new rows, for rows whose quantity may change, and for rows with no item
    // code. Only stored rows that permit no quantity edit and do have an item code keep their
    // prices unwritten.
    return table.Cell(RevisableSource, row) == "1" || table.Cell(RevisableNPermitQty, row) == "0" ||
           table.Cell(StoredAcode, row).empty();
}

void RevisableRowStatements(const TColumnGrid& table, int row, const TBillContext& context,
                            const TBillStatementSink& sink) {
    // This is read before any statement is added, and it decides only the quantity part below.
    const bool quantityMayChange = table.Cell(RevisableNPermitQty, row) == "0";
    // A new item's prices go to its own table, whatever its BD_dtPcd says.
    if (table.Cell(RevisableSource, row) == "1")
        NewItemPricesStatements(table, row, RevisableRowId, sink);
    else if (RevisablePricesWritten(table, row))
        DetailPricesStatements(table, row, false, sink, RevisableRowId);
    // Quantity statements need bid kind "2", judge way 10 and a changeable quantity, checked apart
    // from the price branch. A new row can therefore get both.
    if (context.BidKind == "2" && context.JudgeWay == 10 && quantityMayChange)
        RevisableQtyStatements(table, row, context.EditionNo, sink);
}

void RevisableQtyStatements(const TColumnGrid& table, int row, int editionNo, const TBillStatementSink& sink) {
    // Edition 3 writes the grid quantity rounded to 4 places, half to even, so 0.03125 becomes
    // 0.0312, where half-up would give 0.0313. Every other edition passes 0.
    const double q =
        editionNo == 3 ? static_cast<double>(RoundTo4HalfEven(StrToFloatDef0(table.Cell(StoredQty, row)))) : 0.0;
    ExImportQtyValueStatements(table, row, q, table.Cell(RevisableQtyRowIds, row), sink);
}

// The query's rows stay in the order SQLite returns them. Rank[r] gives the sorted place of table
// row r. An empty result returns with an empty Rank.
TBillRows RunRevisableQuery(TSQLiteDatabase& db, const std::string& sql) {
    TBillRows rows{db.GetTable(sql), {}};
    TSQLiteTable& t = rows.Table;
    if (t.Eof()) return rows;
    struct TKey {
        bool HasOrder;
        double Order;
        long long Source;
        double Code;
        int Row;
    };
    std::vector<TKey> keys;
    keys.reserve(static_cast<std::size_t>(t.Count()));
    const int order = t.FieldIndex("ORDERKEY"), source = t.FieldIndex("SRCKEY"), code = t.FieldIndex("BD_DetailCd");
    // A NULL order number, as a NULL BD_ORDERNO gives, counts as having no order. A NULL item code
    // counts as 0.
    for (; !t.Eof(); t.Next())
        keys.push_back({!t.FieldIsNull(order), t.FieldIsNull(order) ? 0 : t.FieldAsDouble(order),
                        static_cast<long long>(t.FieldAsDouble(source)),
                        t.FieldIsNull(code) ? 0 : t.FieldAsDouble(code), t.Row()});
    // This steps back until Previous reports no earlier row, so the caller reads the table from
    // its first row.
    while (t.Previous()) {
    }
    // As ORDER BY would: no order number first, then by number; stored before new; by item code.
    std::stable_sort(keys.begin(), keys.end(), [](const TKey& a, const TKey& b) {
        // Rows without an order number sort first: a comes before b exactly when a has none and b
        // has one.
        if (a.HasOrder != b.HasOrder) return !a.HasOrder;
        if (a.Order != b.Order) return a.Order < b.Order;
        if (a.Source != b.Source) return a.Source < b.Source;
        // Rows equal on every key keep their query order, because the sort is stable.
        return a.Code < b.Code;
    });
    rows.Rank.resize(keys.size());
    // For rows 0 (order 2), 1 (no order) and 2 (order 1), the sorted order is 1, 2, 0. This gives
    // Rank[1] = 0, Rank[2] = 1 and Rank[0] = 2.
    for (std::size_t place = 0; place < keys.size(); ++place)
        rows.Rank[static_cast<std::size_t>(keys[place].Row)] = static_cast<int>(place);
    return rows;
}

bool IsRevisableExaminedRow(const TColumnGrid& table, int row) {
    // Price rows always count. Otherwise a row counts only with type "1" or "0" and a quantity
    // that permits edits.
    if (IsPriceRow(table, row)) return true;
    const std::string& type = table.Cell(RevisableNPermitType, row);
    return (type == "1" || type == "0") && table.Cell(RevisableNPermitQty, row) == "0";
}

} // namespace morvane::reasons
