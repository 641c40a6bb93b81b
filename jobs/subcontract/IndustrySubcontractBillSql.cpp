// The statements of the industry subcontract bills (see IndustrySubcontractBill.h). Each is put
// together from fixed pieces chosen by the variant; the industry code, the part code and the
// price-basis label reach them only as the bound parameters :INDUSTRY, :PART and :PriceBasis.
// Sorting is left to RunBillQuery.
#include "app/u_Global.h"
#include "jobs/bills/BillPriceRules.h"
#include "jobs/bills/BillQueries.h"
#include "jobs/subcontract/IndustryBillQueries.h"
#include "jobs/subcontract/IndustrySubcontractBill.h"

namespace morvane::subcontract {

using bills::BillSqlPieces;
using bills::InNumberList;

bool IndustryBillByPart(int editionNo) {
    return InNumberList(editionNo, "3,8,11,12,15,17");
}

TIndustryBillVariant IndustryBillVariantOf(const TGlobal& g, bool import, const std::string& filter) {
    TIndustryBillVariant v;
    const int ed = g.EditionNo;
    v.EditionNo = ed;
    v.SheetColumns = !import;
    if (import) v.Extras = IndustryBillTableExtras(ed);
    using TRows = TIndustryBillVariant::TRows;
    if (ed == 1) {
        v.Rows = TRows::Assigned;
        return v;
    }
    if (ed == 2) {
        const std::string day = g.BidCloseDate.substr(0, 10);
        if (day < "2018-03-01") {
            v.Rows = TRows::Assigned;
        } else if (day < "2018-06-30") {
            v.MemoSets = 1;
        } else {
            v.MemoSets = 1;
            v.Rows = TRows::EveryButExcluded;
            v.BidLabourPrice = g.JudgeWay == 11;
        }
        return v;
    }
    v.MemoSets = 2;
    v.OtherEditions = true;
    v.PartFilter = !InNumberList(ed, "4,5,6,7,9,10,13,14,16");
    if (ed == 3) {
        if (filter == "1") v.ItemFilter = 1;
        if (filter == (import ? "2" : "4")) v.ItemFilter = 2;
    }
    if (ed == 8) {
        v.MarkedAmounts = true;
        v.MainContractorQty = g.JudgeWayType == 1 && bills::StrToCurr(g.FileSpecVer) >= 78000;
    }
    v.BidLabourPrice = g.JudgeWay == 11 && (ed == 3 || ed == 7);
    v.Served = !import || InNumberList(ed, "3,4,5,6,7,8,9,10,13,14,16");
    return v;
}

namespace {

const char* const SubPrices[4] = {"BD_SUBMPRICE", "BD_SUBLPRICE", "BD_SUBEPRICE", "BD_SUBTPRICE"};
const char* const SubCosts[4] = {"BD_SUBMCOST", "BD_SUBLCOST", "BD_SUBECOST", "BD_SUBTCOST"};

// The stored subcontract values; under judge way 11 the labour price is the bid's and the total
// price follows it. sheetColumns: with the total price and the amounts, which only the workbook
// shows.
std::string SubcontractColumns(bool bidLabourPrice, bool sheetColumns) {
    std::string sql = "g.BD_QTY AS BD_SUBBDQTY";
    for (const char* p : SubPrices) {
        if (!sheetColumns && std::string(p) == "BD_SUBTPRICE") continue;
        std::string value = std::string("g.") + p;
        if (bidLabourPrice && std::string(p) == "BD_SUBLPRICE") value = "a.BD_LPrice";
        if (bidLabourPrice && std::string(p) == "BD_SUBTPRICE")
            value = "IFNULL(g.BD_SUBMPRICE, 0) + IFNULL(a.BD_LPrice, 0) + IFNULL(g.BD_SUBEPRICE, 0)";
        sql += ", " + value + " AS " + p;
    }
    if (!sheetColumns) return sql;
    for (const char* c : SubCosts)
        sql += std::string(", CASE WHEN a.BD_Class = 'S' THEN IFNULL(g.") + c + ", 0) END AS " + c;
    return sql;
}

// The bid prices and the bid amounts of the subcontract quantity (the product cut to a whole
// number); marked: 0 where the item's subcontract flag of the cost kind is "N".
std::string BidPriceColumns(bool marked) {
    std::string sql = "a.BD_MPrice, a.BD_LPrice, a.BD_EPrice, a.BD_TPrice";
    std::string costs[3];
    const char kinds[3] = {'M', 'L', 'E'};
    for (int i = 0; i < 3; ++i) {
        costs[i] = IndustryAmount(TIndustryAmountRule::Truncated, kinds[i]);
        if (marked)
            costs[i] = std::string("CASE WHEN IFNULL(x.BD_") + kinds[i] + "SUBCONYN, 'Y') = 'N' THEN 0 ELSE " +
                       costs[i] + " END";
        sql += ", " + costs[i] + " AS BD_" + kinds[i] + "Cost";
    }
    return sql + ", (" + costs[0] + ") + (" + costs[1] + ") + (" + costs[2] + ") AS BD_TCost";
}

const char* const Item = "a.BD_Class = 'S'";

// The organisations whose items may be revised: sets P and Q of the memo.
struct TMemoSets {
    const char* P;
    const char* Q;
};
constexpr TMemoSets MemoSets[3] = {
    {"'101', '102', '106', '107'", "'101', '102', '103', '106', '107', '109'"},
    {"'101', '102', '104', '107', '108', '109'", "'101', '102', '103', '104', '107', '108', '109'"},
    {"'101', '102', '104', '105', '107', '108', '109', '110', '113'",
     "'101', '102', '103', '104', '105', '107', '108', '109', '110', '113'"},
};

// BD_Memo1: the first rule that applies.
std::string MemoColumn(const TIndustryBillVariant& v) {
    const bool other = v.OtherEditions;
    const char* const privately = "k.BI_ORDERORGID IN ('113', '114', '116')";
    std::string sql = "CASE\n WHEN a.BD_Class = 'S' AND a.BD_Kind = '1' THEN '무대(입력불가)'";
    if (other) {
        sql += std::string("\n WHEN a.BD_Class = 'S' AND a.BD_Kind = '2' THEN CASE WHEN ") + privately +
               " THEN '사급자재내역(입력불가)' ELSE '관급자재내역(입력불가)' END"
               "\n WHEN a.BD_Class = 'S' AND a.BD_Kind = '3' THEN CASE WHEN " +
               privately + " THEN '사급자재공종(입력불가)' ELSE '관급자재공종(입력불가)' END";
    } else {
        sql += "\n WHEN a.BD_Class = 'S' AND a.BD_Kind = '2' THEN '관급자재내역(입력불가)'"
               "\n WHEN a.BD_Class = 'S' AND a.BD_Kind = '3' THEN '관급자재공종(입력불가)'";
    }
    sql += R"(
 WHEN a.BD_Kind = '4' THEN '미확정설계공종(PS)(입력불가)'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '5' THEN '제요율적용제외공종'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '6' THEN '제경비'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '7' THEN 'PS내역(입력불가)')";
    if (other)
        // The lists of organisations 110, 113, 114 and 116 end the choice for their items, also
        // where they give no text.
        sql += R"(
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '11' THEN '안전관리비(입력불가)'
 WHEN a.BD_Class = 'S' AND a.BD_Kind = '17' THEN '품질관리비(입력불가)'
 WHEN a.BD_Class = 'S' AND k.BI_ORDERORGID = '110' THEN CASE
   WHEN a.ED_ITEMKIND = '11' AND a.BD_Kind = '8' THEN 'TAB(PS/입력불가)' WHEN a.BD_Kind = '8' THEN 'TAB'
   WHEN a.ED_ITEMKIND = '11' AND a.BD_Kind = '9' THEN '설치-완제품비(PS/입력불가)'
   WHEN a.BD_Kind = '9' THEN '설치-완제품비'
   WHEN a.ED_ITEMKIND = '11' AND a.BD_Kind = '10' THEN '임목폐기물(PS/입력불가)'
   WHEN a.BD_Kind = '10' THEN '임목폐기물' ELSE '' END
 WHEN a.BD_Class = 'S' AND k.BI_ORDERORGID = '113' THEN CASE a.BD_Kind
   WHEN '9' THEN '건설공사안전관리비I(입력불가)' WHEN '12' THEN '건설공사안전관리비II(입력불가)'
   WHEN '13' THEN 'TAB용역비(입력불가)' ELSE '' END
 WHEN a.BD_Class = 'S' AND k.BI_ORDERORGID IN ('114', '116') THEN CASE a.BD_Kind
   WHEN '9' THEN '안전관리비(입력불가)' WHEN '10' THEN 'TAB(입력불가)' ELSE '' END)";
    const TMemoSets& sets = MemoSets[v.MemoSets];
    sql += std::string("\n WHEN a.BD_Class = 'S' AND a.BD_Acode <> '' AND a.BD_NPERMITQTY = '0' AND ") +
           "k.BI_ORDERORGID IN (" + sets.P + ") THEN '물량내역수정 허용 공종(수량,단가)'" +
           "\n WHEN a.BD_Class = 'S' AND a.BD_Acode <> '' AND a.BD_NPERMITQTY = '0' AND k.BI_ORDERORGID = '103' "
           "THEN '물량내역수정 허용 공종(수량)'"
           "\n WHEN a.BD_Class = 'S' AND a.BD_NPERMITQTY = '0' AND k.BI_ORDERORGID IN (" +
           sets.Q + ") THEN '물량내역수정 허용 공종'";
    return sql + "\n WHEN a.BD_Class = 'G' THEN '공종(입력불가)'\n ELSE '' END AS BD_Memo1";
}

// The columns both jobs read of a bill row a with its stored row g (and its flags x and part p
// where the variant joins them).
std::string RowColumns(const TIndustryBillVariant& v, const std::string& memo, const char* itemKind) {
    const auto& pieces = BillSqlPieces();
    std::string sql = "SELECT a.BP_Cd AS BP_Cd, a.BD_DetailCd AS BD_DetailCd, a.BD_Class AS BD_Class, "
                      "a.BD_Kind AS BD_Kind, a.BD_Name AS BD_Name,\n CASE WHEN a.BD_Class = 'G' THEN '' ELSE "
                      "a.BD_Size END AS BD_Size,\n ";
    sql += pieces.UnitOfRow;
    sql += std::string(",\n CASE WHEN a.BD_Class = 'S' THEN IFNULL(a.") +
           (v.MainContractorQty ? "BD_INSURANCEQTY" : "BD_Qty") + ", 0) END AS COMMTQTY,\n ";
    sql += SubcontractColumns(v.BidLabourPrice, v.SheetColumns);
    if (v.SheetColumns)
        sql += ",\n " + BidPriceColumns(v.MarkedAmounts) + ",\n " + memo + ",\n a.BD_Memo AS BD_Memo2,\n " +
               itemKind;
    // The import selects of the item kind, the codes, the design quantity and the flags what its
    // table keeps (TIndustryTableExtras); the flags' row joins all the same.
    const bool sheet = v.SheetColumns;
    if (v.Extras.ItemKind) sql += ",\n a.ED_ITEMKIND AS QX_ITEMKINDCD";
    if (sheet) sql += ", IFNULL(a.BD_Acode, '') AS BD_Acode, IFNULL(a.BD_OriCode, '') AS BD_OriCode";
    sql += ",\n a.BD_MNEGATIVE, a.BD_LNEGATIVE, a.BD_ENEGATIVE";
    if (v.Extras.DesignQty) sql += ", IFNULL(a.BD_ORIQTY, 0) AS BD_ORIQTY";
    if (v.OtherEditions) {
        if (v.Extras.Flags)
            sql += std::string(sheet ? ",\n p.BP_PARTCD AS BP_PARTCD, " : ",\n ") +
                   "IFNULL(x.BD_MSUBCONYN, 'Y') AS BD_MSUBCONYN, IFNULL(x.BD_LSUBCONYN, 'Y') AS BD_LSUBCONYN, "
                   "IFNULL(x.BD_ESUBCONYN, 'Y') AS BD_ESUBCONYN";
    } else if (sheet)
        sql += ", '' AS BP_PARTCD"; // the grid's column 27 stays empty in editions 1 and 2
    return sql;
}

const char* const BidHeader = "\nCROSS JOIN (SELECT BI_ORDERORGID, BI_JudgeWay FROM Bid_Info LIMIT 1) k";
const char* const StoredRow = "\nLEFT JOIN BID_INDUSTRYPARTSPEC g ON g.BP_CD = a.BP_Cd AND g.BD_DetailCd = "
                              "a.BD_DetailCd AND g.BD_INDUSTRYCODE = :INDUSTRY";
const char* const Flags =
    "\nLEFT JOIN BID_INDUSTRYEXDETAIL x ON x.BP_Cd = a.BP_Cd AND x.BD_DetailCd = a.BD_DetailCd";
const char* const NoSundries = "IFNULL(a.BD_Kind, '') <> '6'";
const char* const Excluded = "NOT EXISTS (SELECT 1 FROM BID_INDUSTRYDETAIL e WHERE e.BD_INDUSTRYCODE = '0000' "
                             "AND e.BP_Cd = a.BP_Cd AND e.BD_DetailCd = a.BD_DetailCd)";

} // namespace

std::string IndustryBillSql(const TIndustryBillVariant& v) {
    using TRows = TIndustryBillVariant::TRows;
    std::string sql = RowColumns(v, MemoColumn(v), BillSqlPieces().DetailKind);
    if (v.Rows == TRows::Assigned)
        sql += "\nFROM BID_INDUSTRYDETAIL d\nJOIN Bid_Detail a ON a.BP_Cd = d.BP_Cd AND a.BD_DetailCd = d.BD_DetailCd";
    else
        sql += "\nFROM Bid_Detail a";
    if (v.OtherEditions) sql += "\nJOIN Bid_Part p ON p.BP_Cd = a.BP_Cd";
    sql += BidHeader;
    if (v.OtherEditions) sql += Flags;
    sql += StoredRow;
    sql += std::string("\nWHERE ") + NoSundries;
    if (v.Rows == TRows::Assigned) sql += " AND d.BD_INDUSTRYCODE = :INDUSTRY";
    if (v.Rows == TRows::EveryButExcluded) sql += std::string(" AND ") + Excluded;
    if (v.PartFilter) sql += " AND a.BP_Cd = :PART";
    if (v.ItemFilter > 0) sql += std::string(" AND ") + Item + " AND IFNULL(a.BD_Kind, '') <> '1'";
    if (v.ItemFilter == 2) sql += " AND g.BD_QTY > 0";
    return sql;
}

// ---- jobs 150 and 151 ----

namespace {

// BD_Memo1 of the revisable bill's rows: the kinds' texts, which an item the bidder may revise
// words as open to input.
const char* const RevisableMemo = R"(CASE
 WHEN (a.BD_Class = 'S' OR a.BD_Kind = '4') AND a.BD_Kind IN ('1', '2', '3', '4', '5', '6', '7') AND a.BD_NPERMITQTY = '1' THEN CASE a.BD_Kind
   WHEN '1' THEN '무대(입력불가)' WHEN '2' THEN '관급자재내역(입력불가)' WHEN '3' THEN '관급자재공종(입력불가)'
   WHEN '4' THEN '미확정설계공종(PS)(입력불가)' WHEN '5' THEN '제요율적용제외공종' WHEN '6' THEN '제경비'
   ELSE 'PS내역(입력불가)' END
 WHEN (a.BD_Class = 'S' OR a.BD_Kind = '4') AND a.BD_Kind IN ('1', '2', '3', '4', '5', '6', '7') AND a.BD_NPERMITQTY = '0' THEN CASE a.BD_Kind
   WHEN '1' THEN '물량내역수정 허용 공종, 무대(입력)' WHEN '2' THEN '물량내역수정 허용 공종, 관급자재내역(입력)'
   WHEN '3' THEN '물량내역수정 허용 공종, 관급자재공종(입력)'
   WHEN '4' THEN '물량내역수정 허용 공종, 미확정설계공종(PS)(입력)'
   WHEN '5' THEN '물량내역수정 허용 공종, 제요율적용제외공종' WHEN '6' THEN '제경비'
   ELSE '물량내역수정 허용 공종, PS내역(입력)' END
 WHEN a.BD_Class = 'S' AND a.BD_NPERMITQTY = '0' AND k.BI_JudgeWay = '10' THEN '물량내역수정 허용 공종'
 WHEN a.BD_Class = 'G' THEN '공종(입력불가)'
 ELSE '' END AS BD_Memo1)";

// The item kind in words, or the standard market unit price for an item with a price-basis code.
const char* const RevisableItemKind = R"(CASE WHEN a.BD_Acode = '' THEN CASE a.ED_ITEMKIND
   WHEN '1' THEN '기타사유평가' WHEN '2' THEN '주요자재' WHEN '3' THEN '단일직종 노무비'
   WHEN '4' THEN '일반자재' WHEN '5' THEN '품질시험비' WHEN '6' THEN '환경관리비'
   WHEN '7' THEN '신기술(특허)적용' ELSE '' END
 ELSE '표준시장단가' END AS ED_ITEMKIND)";

} // namespace

std::string RevisableIndustryBillSql(int editionNo, bool import, const std::string& filter) {
    TIndustryBillVariant v;
    v.OtherEditions = true;
    v.SheetColumns = !import;
    if (import) v.Extras = RevisableBillTableExtras;
    const bool storedOnly = editionNo == 3 && filter == (import ? "2" : "4");
    std::string bill = RowColumns(v, RevisableMemo, RevisableItemKind);
    bill += std::string(",\n CAST(a.BD_ORDERNO AS REAL) AS QX_ORDERNO, 0 AS QX_NEWITEM, a.BD_NPERMITTYPE AS "
                        "BD_NPERMITTYPE, a.BD_NPERMITQTY AS BD_NPERMITQTY") +
            (v.SheetColumns ? ", " + RevisionKindNameSql() : std::string()) +
            "\nFROM Bid_Detail a\nJOIN Bid_Part p ON p.BP_Cd = a.BP_Cd" + BidHeader + Flags + StoredRow +
            "\nWHERE a.BP_Cd = :PART AND " + NoSundries;
    if (editionNo == 3 && filter == "1")
        bill += std::string(" AND ((") + Item + " AND IFNULL(a.BD_Kind, '') <> '1' AND a.BD_NPERMITQTY = '1') OR "
                                              "a.BD_NPERMITQTY = '0')";
    if (storedOnly) bill += std::string(" AND ") + Item + " AND g.BD_QTY > 0";

    // The added items: fixed values where a bill row has codes, design quantities and flags.
    const bool sheet = v.SheetColumns;
    std::string added = "SELECT a.BP_Cd, a.BD_DetailCd, a.BD_Class, a.BD_Kind, a.BD_Name, a.BD_Size, "
                        "a.BD_Unit AS qx_Unit, a.BD_Qty AS COMMTQTY,\n " +
                        SubcontractColumns(false, sheet);
    if (sheet)
        added += ",\n " + BidPriceColumns(false) +
                 ",\n '물량내역수정 허용 공종' AS BD_Memo1, a.BD_Memo AS BD_Memo2, '' AS ED_ITEMKIND";
    // Column for column as the bill rows (RowColumns).
    if (v.Extras.ItemKind) added += ", '' AS QX_ITEMKINDCD";
    if (sheet) added += ", '' AS BD_Acode, '' AS BD_OriCode";
    added += ",\n 'N', 'N', 'N'";
    if (v.Extras.DesignQty) added += ", 0";
    added += ",\n ";
    if (v.Extras.Flags)
        added += std::string(sheet ? "p.BP_PARTCD, " : "") +
                 "IFNULL(x.BD_MSUBCONYN, 'Y'), IFNULL(x.BD_LSUBCONYN, 'Y'), IFNULL(x.BD_ESUBCONYN, 'Y'),\n ";
    added += std::string("CAST(a.BD_ORDERNO AS REAL), 1, a.BD_NPERMITTYPE, '0'") +
             (sheet ? ", CASE WHEN a.BD_NPERMITTYPE = '1' THEN '가설공종' WHEN a.BD_NPERMITTYPE = '0' THEN "
                      "'주요공종' END"
                    : "") +
             "\nFROM BID_DETAILNEWREG a\nJOIN Bid_Part p ON p.BP_Cd = a.BP_Cd" + Flags + StoredRow +
             "\nWHERE a.BP_Cd = :PART";
    if (storedOnly) added += std::string(" AND ") + Item + " AND g.BD_QTY > 0";
    return bill + "\nUNION ALL\n" + added;
}

} // namespace morvane::subcontract
