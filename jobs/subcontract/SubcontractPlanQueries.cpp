/*
 * Builds the SQL text for the subcontract plan reports; the caller binds :BPCD and :TODAY. Item
 * rows and their totals share one join and filter, kItems, so both cover the same subcontracted
 * details. Ratio assembles CASE expressions that yield percentage text.
 * SubcontractManagementRowsSql appends a total row to its items through a common table expression.
 * SubcontractManagementAmountsSql returns one row with the overall cost, the subcontracted cost
 * and their ratio.
 */
#include "jobs/subcontract/SubcontractPlanQueries.h"

namespace {

// quotient x 100 rounded to 3 decimals with "%", "0%" for a zero divisor or a zero result. The
// division is done in floating point: integer or text amounts must not give an integer quotient.
std::string Ratio(const std::string& num, const std::string& den, const std::string& name,
                  bool hundredWhenEqual = false) {
    // For example, num 250 and den 1000 give q = 0.25, a rounded value of 25.0 and the text
    // "25.0%".
    const std::string q = "CAST(" + num + " AS REAL) / " + den;
    const std::string rounded = "ROUND(" + q + " * 100, 3)";
    // The conditions are tried in order, so a zero divisor or a result that rounds to 0 wins. Only
    // after those does the optional equal-to-one case return "100%" instead of "100.0%".
    return "CASE WHEN " + den + " = 0 THEN '0%' WHEN " + rounded + " = 0 THEN '0%' " +
           (hundredWhenEqual ? "WHEN " + q + " = 1 THEN '100%' " : "") + "ELSE " + rounded +
           " || '%' END AS " + name;
}

// Limits rows to items of part :BPCD that have a subcontract row and a detail flagged BD_SUBCONT =
// '1'.
const char* kItems = " FROM BID_SUBCONTRACT a JOIN BID_DETAIL b ON a.BP_CD = b.BP_CD AND a.BD_DETAILCD = "
                     "b.BD_DETAILCD WHERE a.BP_CD = :BPCD AND b.BD_SUBCONT = '1'";

} // namespace

// Of the five ratio columns, only BD_TPRICETSRATIO reports an exact match of its two prices as
// "100%".
std::string SubcontractPlanRowsSql() {
    return "SELECT a.BP_CD AS BP_CD, b.BD_ESTIMATEGJ AS BD_ESTIMATEGJ, b.BD_NAME AS BD_NAME, b.BD_SIZE AS "
           "BD_SIZE, b.BD_UNIT AS BD_UNIT, b.BD_QTY AS BD_QTY, CAST(b.BD_TPrice AS TEXT) AS BD_TPRICE, "
           "b.BD_TsPRICE AS BD_TSPRICE, a.BD_SUBTPRICE AS BD_SUBTPRICE, b.BD_TCOST AS BD_TCOST, "
           "a.BD_SUBTCOST "
           "AS BD_SUBTCOST, a.BD_DETAILCD AS BD_DETAILCD, " +
           Ratio("a.BD_SUBTPRICE", "b.BD_TPrice", "BD_SUBCONTRATIO") + ", " +
           Ratio("a.BD_SUBTCOST", "b.BD_TCost", "BD_SUBCONTCOSTRATIO") + ", " +
           Ratio("b.BD_TPRICE", "b.BD_TCost", "BD_TPRICERATIO") + ", " +
           Ratio("a.BD_SUBTPRICE", "b.BD_TsPrice", "BD_SUBTPRICERATIO") + ", " +
           Ratio("b.BD_TPrice", "b.BD_TsPrice", "BD_TPRICETSRATIO", true) + kItems +
           " ORDER BY a.BP_CD, a.BD_DETAILCD";
}

std::string SubcontractPartNameSql() {
    return "SELECT BP_NAME FROM Bid_Part WHERE BP_CD = :BPCD";
}

// One row of sums over the same items as SubcontractPlanRowsSql; SUM yields NULL when no item
// matches.
std::string SubcontractPlanTotalsSql() {
    return std::string("SELECT SUM(b.BD_TPRICE) AS BD_TPRICE, SUM(a.BD_SUBTPRICE) AS BD_SUBTPRICE, "
                       "SUM(b.BD_TCost) AS BD_TCOST, SUM(a.BD_SUBTCOST) AS BD_SUBTCOST, SUM(b.BD_TsPrice) AS "
                       "BD_TSPRICE") +
           kItems;
}

// Takes characters 1–4, 6–7 and 9–10 of :TODAY, so it expects year-month-day text with
// one-character separators. Each part is followed by its quoted suffix.
std::string PrintDateSql(const std::string& afterYear, const std::string& afterMonth,
                         const std::string& afterDay) {
    auto quoted = [](const std::string& s) { return "'" + s + "'"; };
    return "SELECT SUBSTR(:TODAY, 1, 4) || " + quoted(afterYear) + " || SUBSTR(:TODAY, 6, 2) || " +
           quoted(afterMonth) + " || SUBSTR(:TODAY, 9, 2) || " + quoted(afterDay) + " AS CURRENTTIME";
}

namespace {

// An item's value, empty on a group row.
std::string ItemOnly(const std::string& value, const std::string& name) {
    // Group rows, where BD_Class is 'G', keep their code and name but show empty text in these
    // columns.
    return "CASE WHEN b.BD_Class = 'G' THEN '' ELSE " + value + " END AS " + name;
}

} // namespace

std::string SubcontractManagementRowsSql() {
    std::string items = "SELECT b.BD_DETAILCD AS BD_DETAILCD, b.BD_NAME AS BD_NAME, " +
                        ItemOnly("b.BD_SIZE", "BD_SIZE") + ", " + ItemOnly("b.BD_UNIT", "BD_UNIT") + ", " +
                        ItemOnly("IFNULL(a.BD_Qty, 0)", "SUBBD_QTY");
    const char* prices[] = {"BD_MsPrice", "BD_LsPrice", "BD_EsPrice", "BD_MPrice",
                            "BD_LPrice",  "BD_EPrice",  "BD_TCost"};
    for (const char* p : prices)
        items += ", " + ItemOnly(std::string("b.") + p, p);
    const char* sub[] = {"BD_SUBMPRICE", "BD_SUBLPRICE", "BD_SUBEPRICE", "BD_SUBTCOST"};
    for (const char* p : sub)
        items += ", " + ItemOnly(std::string("CAST(IFNULL(a.") + p + ", 0) AS TEXT)", p);
    // IFNULL keeps details that have no BD_KIND; only kind '6' is left out.
    items +=
        " FROM BID_DETAIL b JOIN BID_SUBCONTRACT a ON a.BP_CD = b.BP_CD AND a.BD_DETAILCD = b.BD_DETAILCD "
        "WHERE IFNULL(b.BD_KIND, '') <> '6'";
    // The total row lists 16 values, like the items select: code '0' and the name, three empty
    // texts, then one SUM per price and subcontract column. UNION ALL needs the counts to match,
    // and the column names come from the items select.
    std::string total = "SELECT '0', '            계', '', '', ''";
    for (const char* p : prices)
        total += std::string(", SUM(") + p + ")";
    for (const char* p : sub)
        total += std::string(", SUM(") + p + ")";
    // The ORDER BY applies to the whole union, so the total row is placed among the item codes by
    // its code '0'.
    return "WITH items AS (" + items + ") SELECT * FROM items UNION ALL " + total +
           " FROM items ORDER BY BD_DETAILCD";
}

// BD_TOTCOST adds the material, labour and expense costs of class 'S' details of kind '0' or '7',
// plus those in Bid_DETAILADD. SUB_TOTCOST adds the integer-cast costs of details that have a
// subcontract row with BD_QTY above 0. For example, SUB_TOTCOST 300 against BD_TOTCOST 1200 gives
// a ratio of 25.0, and a zero SUB_TOTCOST gives '0'.
std::string SubcontractManagementAmountsSql() {
    const char* costs = "IFNULL(CAST(b.BD_MCOST AS INTEGER), 0) + IFNULL(CAST(b.BD_LCOST AS INTEGER), 0) + "
                        "IFNULL(CAST(b.BD_ECOST AS INTEGER), 0)";
    const std::string total =
        "(SELECT IFNULL(SUM(BD_MCost), 0) + IFNULL(SUM(BD_LCost), 0) + IFNULL(SUM(BD_ECost), 0) FROM "
        "Bid_Detail "
        "WHERE BD_Kind IN ('0', '7') AND BD_Class = 'S') + (SELECT IFNULL(SUM(IFNULL(CAST(BDA_MCOST AS "
        "INTEGER), 0) + IFNULL(CAST(BDA_LCOST AS INTEGER), 0) + IFNULL(CAST(BDA_ECOST AS INTEGER), 0)), 0) "
        "FROM Bid_DETAILADD)";
    const std::string sub =
        std::string("(SELECT IFNULL(SUM(") + costs +
        "), 0) FROM Bid_Detail b WHERE EXISTS (SELECT 1 FROM BID_SUBCONTRACT a WHERE a.BP_CD "
        "= b.BP_CD AND a.BD_DETAILCD = b.BD_DETAILCD AND a.BD_QTY > 0))";
    // In floating point: integer sums must not give an integer quotient.
    return "SELECT BD_TOTCOST, SUB_TOTCOST, CASE WHEN SUB_TOTCOST = 0 THEN '0' ELSE "
           "CAST(ROUND(CAST(SUB_TOTCOST "
           "AS REAL) / BD_TOTCOST * 100, 4) AS TEXT) END AS SUBBDPERRATIO FROM (SELECT " +
           total + " AS BD_TOTCOST, " + sub + " AS SUB_TOTCOST)";
}
