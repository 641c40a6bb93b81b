/*
 * Builds SQL text for one industry's subcontract bill: the items of Bid_Detail joined with their
 * BID_INDUSTRYPARTSPEC assignments for the :INDUSTRY parameter, which the caller binds, with cost
 * columns computed by one of three amount rules, plus a single total row. The revisable variants
 * add the new items of BID_DETAILNEWREG by UNION ALL and add their sums to the bill's sums. The
 * functions only return text and touch no database.
 */
#include "jobs/subcontract/IndustryBillQueries.h"

#include "data/CutProduct.h"

namespace {

// The subcontract quantity is renamed BD_SUBBDQTY so that it does not clash with the item's own
// BD_Qty column.
const char* kSubColumns = "g.BD_QTY AS BD_SUBBDQTY, g.BD_SUBMPrice AS BD_SUBMPRICE, g.BD_SUBLPrice AS "
                          "BD_SUBLPRICE, g.BD_SUBEPrice AS BD_SUBEPRICE, g.BD_SUBTPRICE AS BD_SUBTPRICE, "
                          "g.BD_SUBMCOST AS BD_SUBMCOST, g.BD_SUBLCOST AS BD_SUBLCOST, g.BD_SUBECOST AS "
                          "BD_SUBECOST, g.BD_SUBTCOST AS BD_SUBTCOST";

// Unit prices, the three amounts and their sum.
std::string PricesAndAmounts(TIndustryAmountRule rule) {
    // Each amount expression is built once. BD_TCost repeats all three expressions, because a
    // select-list alias cannot be used within the same list.
    const std::string m = IndustryAmount(rule, 'M'), l = IndustryAmount(rule, 'L'),
                      e = IndustryAmount(rule, 'E');
    return "A.BD_MPrice AS BD_MPrice, A.BD_LPrice AS BD_LPrice, A.BD_EPrice AS BD_EPrice, A.BD_TPrice AS "
           "BD_TPrice, " +
           m + " AS BD_MCost, " + l + " AS BD_LCost, " + e + " AS BD_ECost, " + m + " + " + l + " + " + e +
           " AS BD_TCost";
}

std::string PartName() {
    return "(SELECT P.BP_NAME FROM Bid_Part P WHERE P.BP_Cd = A.BP_Cd) AS BP_GONGCd";
}

// The industry's assignments of a table of items (Bid_Detail or BID_DETAILNEWREG) and the marks.
std::string From(const std::string& items) {
    // The inner join keeps only items assigned to the industry. The left join keeps items with no
    // K row, whose K columns are then NULL.
    return " FROM " + items +
           " A JOIN BID_INDUSTRYPARTSPEC g ON g.BP_CD = A.BP_Cd AND g.BD_DetailCd = A.BD_DetailCd LEFT JOIN "
           "BID_INDUSTRYEXDETAIL K ON K.BP_CD = A.BP_Cd AND K.BD_DETAILCD = A.BD_DetailCd WHERE "
           "g.BD_INDUSTRYCODE = :INDUSTRY";
}

// Drops items of kind '6'; items with a NULL kind are kept because of the IFNULL.
const char* kBillItems = " AND IFNULL(A.BD_KIND, '') <> '6'";

// `more`: further columns after the item's own.
std::string BillSelect(TIndustryAmountRule rule, const std::string& more = {}) {
    // Group rows ('G') show their unit only when their quantity is above 1, and no quantity. 'S'
    // rows show their quantity, or 0 if NULL. Any other class gets a NULL quantity, because the
    // CASE has no ELSE.
    return "SELECT " + PartName() +
           ", A.BP_Cd AS BP_Cd, A.BD_DetailCd AS BD_DetailCd, A.BD_Name AS BD_Name, A.BD_Size AS BD_Size, "
           "CASE WHEN A.BD_Class = 'G' THEN CASE WHEN A.BD_Qty > 1 THEN A.BD_Unit ELSE '' END ELSE A.BD_Unit "
           "END AS qx_Unit, CASE WHEN A.BD_Class = 'G' THEN '' WHEN A.BD_Class = 'S' THEN IFNULL(A.BD_Qty, "
           "0) "
           "END AS BD_Qty, " +
           kSubColumns + ", " + PricesAndAmounts(rule) +
           ", A.BD_OriCode AS BD_OriCode, A.BD_EstimateGJ AS BD_EstimateGJ, A.BD_Acode AS BD_Acode, "
           "A.BD_Memo "
           "AS BD_Memo, A.BD_MNEGATIVE AS BD_MNEGATIVE, A.BD_LNEGATIVE AS BD_LNEGATIVE, A.BD_ENEGATIVE AS "
           "BD_ENEGATIVE, A.BD_Class AS BD_Class, A.BD_ORIQTY AS BD_ORIQTY, A.BD_NPERMITQTY AS "
           "BD_NPERMITQTY, "
           "A.ED_NUM AS ED_NUM, A.BD_PCd AS BD_PCd, A.BD_Kind AS BD_Kind, A.ED_ITEMKIND AS ED_ITEMKIND" +
           more + From("Bid_Detail") + kBillItems;
}

// The total row's fixed columns.
const char* kTotalHead = "SELECT '' AS BP_Cd, '' AS BD_Size, '' AS qx_Unit, 0 AS BD_DetailCd, "
                         "'하도급계약별 직접공사비 합계' AS BD_Name, 1 AS BD_Qty";

// The bill total sums the whole three-part expression rather than the aliases.
std::string Sums(TIndustryAmountRule rule) {
    const std::string m = IndustryAmount(rule, 'M'), l = IndustryAmount(rule, 'L'),
                      e = IndustryAmount(rule, 'E');
    return "SUM(g.BD_SUBMCOST) AS BD_SUBMCOST, SUM(g.BD_SUBLCOST) AS BD_SUBLCOST, SUM(g.BD_SUBECOST) AS "
           "BD_SUBECOST, SUM(g.BD_SUBTCOST) AS BD_SUBTCOST, SUM(" +
           m + ") AS BD_MCost, SUM(" + l + ") AS BD_LCost, SUM(" + e + ") AS BD_ECost, SUM(" + m + " + " + l +
           " + " + e + ") AS BD_TCost";
}

} // namespace

// Edition 8 uses the marked rule, edition 13 the rounded rule, and every other edition the
// truncated rule.
TIndustryAmountRule IndustryAmountRuleOf(int edition) {
    if (edition == 8) return TIndustryAmountRule::Marked;
    if (edition == 13) return TIndustryAmountRule::Rounded;
    return TIndustryAmountRule::Truncated;
}

std::string IndustryAmount(TIndustryAmountRule rule, char kind) {
    const std::string qty = "IFNULL(g.BD_Qty, 0)";
    const std::string price = std::string("A.BD_") + kind + "Price";
    switch (rule) {
    case TIndustryAmountRule::Rounded:
        // The product is rounded first to 4 decimals and then to a whole number. For example,
        // 2.49996 becomes 2.5 and then 3, where a single ROUND would give 2.
        return "ROUND(ROUND(" + qty + " * " + price + " * 10000, 0) / 10000, 0)";
    case TIndustryAmountRule::Marked:
        // An amount counts only when its K mark is 'Y'. A missing K row or a NULL mark is taken as
        // 'Y'.
        return std::string("CASE WHEN IFNULL(K.BD_") + kind + "SUBCONYN, 'Y') = 'Y' THEN " +
               CutProduct(qty, price) + " ELSE 0 END";
    case TIndustryAmountRule::Truncated:
        break;
    }
    return CutProduct(qty, price);
}

std::string IndustryBillRowsSql(TIndustryAmountRule rule) {
    // Rows are ordered by part code and then detail code.
    return BillSelect(rule) + " ORDER BY A.BP_Cd, A.BD_DetailCd";
}

std::string IndustryBillTotalsSql(TIndustryAmountRule rule) {
    // An aggregate with no GROUP BY returns exactly one row. With no matching items, each SUM is
    // NULL.
    return std::string(kTotalHead) + ", " + Sums(rule) + From("Bid_Detail") + kBillItems;
}

namespace {

// Names an 'S' row's kind from BD_NPERMITQTY and BD_NPERMITTYPE. It is empty for 'G' rows and NULL
// for other classes.
const char* kPermitName =
    "CASE WHEN A.BD_Class = 'G' THEN '' WHEN A.BD_Class = 'S' THEN CASE WHEN "
    "A.BD_NPERMITQTY = '0' AND A.BD_NPERMITTYPE = '1' THEN '가설공종' WHEN A.BD_NPERMITQTY "
    "= '0' AND A.BD_NPERMITTYPE = '0' THEN '주요공종' WHEN A.BD_NPERMITQTY = '1' THEN "
    "'일반공종' ELSE '' END END AS BD_NPERMITTYPEname";
} // namespace

std::string RevisionKindNameSql() {
    return kPermitName;
}

namespace {

// UNION ALL pairs columns by position, so this list follows BillSelect's order plus the revisable
// extras. Literals stand where new items have no column, and the final 1 is QX_NEWITEM.
std::string NewItemsSelect() {
    const auto rule = TIndustryAmountRule::Truncated;
    return "SELECT " + PartName() + ", A.BP_Cd, A.BD_DetailCd, A.BD_Name, A.BD_Size, A.BD_Unit, A.BD_Qty, " +
           kSubColumns + ", " + PricesAndAmounts(rule) +
           ", '', A.BD_EstimateGJ, '', A.BD_Memo, 'N', 'N', 'N', A.BD_Class, 0, 0, '', A.BD_PCd, A.BD_Kind, "
           "'', "
           "A.BD_ORDERNO, A.BD_NPERMITTYPE, CASE WHEN A.BD_NPERMITTYPE = '1' THEN '가설공종' WHEN "
           "A.BD_NPERMITTYPE = '0' THEN '주요공종' END, 1" +
           From("BID_DETAILNEWREG");
}

} // namespace

// The outer ORDER BY uses the first select's aliases. Casting BD_ORDERNO to REAL sorts "10" after
// "9".
std::string RevisableIndustryBillRowsSql() {
    // The new items' marker column (1) keeps them after bill items of the same order number.
    return "SELECT * FROM (" +
           BillSelect(TIndustryAmountRule::Truncated,
                      std::string(", A.BD_ORDERNO AS BD_ORDERNO, A.BD_NPERMITTYPE "
                                  "AS BD_NPERMITTYPE, ") +
                          kPermitName + ", 0 AS QX_NEWITEM") +
           " UNION ALL " + NewItemsSelect() +
           ") ORDER BY BP_Cd, CAST(BD_ORDERNO AS REAL), QX_NEWITEM, BD_DetailCd";
}

std::string RevisableIndustryBillTotalsSql() {
    const auto rule = TIndustryAmountRule::Truncated;
    const std::string sums = "SELECT " + Sums(rule);
    const char* columns[] = {"BD_SUBMCOST", "BD_SUBLCOST", "BD_SUBECOST", "BD_SUBTCOST",
                             "BD_MCost",    "BD_LCost",    "BD_ECost",    "BD_TCost"};
    std::string sql = kTotalHead;
    // IFNULL turns a side with no rows, whose SUM is NULL, into 0 before the two sides are added.
    for (const char* c : columns)
        sql += std::string(", IFNULL(d.") + c + ", 0) + IFNULL(n." + c + ", 0) AS " + c;
    // Each side is a one-row aggregate, so their cross join yields exactly one total row.
    return sql + " FROM (" + sums + From("Bid_Detail") + kBillItems + ") d, (" + sums +
           From("BID_DETAILNEWREG") + ") n";
}
