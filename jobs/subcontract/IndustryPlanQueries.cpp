/*
 * Builds the SQLite statements of the subcontract plan by industry. Plan writes a WITH chain
 * shared by both public statements: the industry list, the summed bid and subcontract amounts of
 * the assigned items, two cost-sheet sums (j and k), and plan, which joins them into one row per
 * industry with BD_INVESTCOST, BD_TCOST and BD_SUBTCOST. IndustryPlanSql appends the ordered rows
 * and a total row, and IndustryPlanTotalsSql appends only the total.
 */
#include "jobs/subcontract/IndustryPlanQueries.h"

#include "data/CutProduct.h"

namespace {

// The cost-sheet sums of the industries over the kind-6 items a condition selects. An item code
// matches the cost-sheet rows of that code once, however many parts use the code.
std::string CostSheetPart(const std::string& name, const std::string& itemCondition) {
    return name +
           " AS (SELECT c.BD_INDUSTRYCODE AS CODE, SUM(IFNULL(c.BC_TCOST, 0)) AS T, "
           "SUM(IFNULL(c.BC_SUBTCOST, 0)) "
           "AS S, SUM(IFNULL(c.BC_SURCOST, 0)) AS R FROM BID_COSTACOUNT c WHERE EXISTS (SELECT 1 FROM "
           "Bid_Detail d "
           "WHERE d.BD_DetailCd = c.BD_DETAILCD AND d.BD_Kind = '6' AND " +
           itemCondition + ") GROUP BY c.BD_INDUSTRYCODE)";
}

// An industry gets a plan row only if it has assigned items (inner join on items) and cost-sheet
// rows under j. The k rows are optional, and an industry without them adds 0.
std::string Plan(TIndustryList list, TIndustryItems items) {
    const std::string listSql =
        list == TIndustryList::Industries
            ? "SELECT BD_INDUSTRYCODE, BD_INDUSTRYNAME, BD_WEIGHTORDER FROM BID_INDUSTRY"
            : "SELECT BD_INDUSTRYCODE, MIN(BD_INDUSTRYNAME) AS BD_INDUSTRYNAME, MIN(BD_WEIGHTORDER) AS "
              "BD_WEIGHTORDER FROM BID_INDUSTRYDETAIL WHERE BD_INDUSTRYCODE <> '0000' GROUP BY "
              "BD_INDUSTRYCODE";
    std::string price[3], from;
    const char* kinds[] = {"M", "L", "E"};
    // Bill takes the bill row's price. Revisable falls back to the new item's price where the
    // assignment has no bill row.
    for (int k = 0; k < 3; ++k)
        price[k] = items == TIndustryItems::Bill
                       ? std::string("b.BD_") + kinds[k] + "Price"
                       : std::string("COALESCE(b.BD_") + kinds[k] + "Price, n.BD_" + kinds[k] + "Price)";
    // The inner join drops assignments without a bill row, while the left joins keep every
    // assignment.
    if (items == TIndustryItems::Bill)
        from = " FROM BID_INDUSTRYPARTSPEC a JOIN Bid_Detail b ON b.BP_CD = a.BP_CD AND b.BD_DETAILCD = "
               "a.BD_DETAILCD";
    else
        from = " FROM BID_INDUSTRYPARTSPEC a LEFT JOIN Bid_Detail b ON b.BP_CD = a.BP_CD AND b.BD_DETAILCD = "
               "a.BD_DETAILCD LEFT JOIN BID_DETAILNEWREG n ON n.BP_CD = a.BP_CD AND n.BD_DETAILCD = "
               "a.BD_DETAILCD";
    const std::string qty = "IFNULL(a.BD_Qty, 0)";
    const std::string bid =
        CutProduct(qty, price[0]) + " + " + CutProduct(qty, price[1]) + " + " + CutProduct(qty, price[2]);
    return "WITH list AS (" + listSql + "), items AS (SELECT a.BD_INDUSTRYCODE AS CODE, SUM(IFNULL(" + bid +
           ", 0)) AS BID, SUM(IFNULL(a.BD_SUBTCOST, 0)) AS SUB" + from + " GROUP BY a.BD_INDUSTRYCODE), " +
           CostSheetPart("j", "(d.BD_SundryPos < '6' OR IFNULL(d.BD_SundryPos, '') = '')") + ", " +
           CostSheetPart("k", "d.BD_Level = 1 AND d.BD_SundryPos = '6'") +
           ", plan AS (SELECT l.BD_WEIGHTORDER AS BD_WEIGHTORDER, l.BD_INDUSTRYCODE AS BD_INDUSTRYCODE, "
           "l.BD_INDUSTRYNAME AS BD_INDUSTRYNAME, IFNULL((SELECT SUM(v.BD_INVESTCOST) FROM "
           "BID_INDUSTRYINVERST v "
           "WHERE v.BD_INDUSTRYCODE = l.BD_INDUSTRYCODE), 0) + j.R + IFNULL(k.R, 0) AS BD_INVESTCOST, i.BID "
           "+ j.T + "
           "IFNULL(k.T, 0) AS BD_TCOST, i.SUB + j.S + IFNULL(k.S, 0) AS BD_SUBTCOST FROM list l JOIN items i "
           "ON "
           "i.CODE = l.BD_INDUSTRYCODE JOIN j ON j.CODE = l.BD_INDUSTRYCODE LEFT JOIN k ON k.CODE = "
           "l.BD_INDUSTRYCODE)";
}

} // namespace

// QX_TOTAL puts the total row after every other row, whatever its empty weight order. The REAL
// cast puts '9' before '10', which text order would reverse.
std::string IndustryPlanSql(TIndustryList list, TIndustryItems items) {
    // Weight orders that are number texts first, by value; other texts after them, as text.
    return Plan(list, items) +
           " SELECT BD_WEIGHTORDER, BD_INDUSTRYCODE, BD_INDUSTRYNAME, BD_INVESTCOST, BD_TCOST, BD_SUBTCOST "
           "FROM "
           "(SELECT *, 0 AS QX_TOTAL FROM plan UNION ALL SELECT '', 'Z999', '합계', "
           "IFNULL(SUM(BD_INVESTCOST), "
           "0), IFNULL(SUM(BD_TCOST), 0), IFNULL(SUM(BD_SUBTCOST), 0), 1 FROM plan) ORDER BY QX_TOTAL, CASE "
           "WHEN "
           "TRIM(BD_WEIGHTORDER) <> '' AND TRIM(BD_WEIGHTORDER) NOT GLOB '*[^0-9.]*' THEN 0 ELSE 1 END, "
           "CAST(BD_WEIGHTORDER AS REAL), BD_WEIGHTORDER, BD_INDUSTRYCODE";
}

std::string IndustryPlanTotalsSql(TIndustryList list, TIndustryItems items, int weightOrder) {
    // Only the total subcontract amount is selected, with the weight order written as a number
    // literal; the sum is 0 when plan has no rows.
    return Plan(list, items) + " SELECT " + std::to_string(weightOrder) +
           " AS BD_WEIGHTORDER, 'Z999' AS BD_INDUSTRYCODE, '합계' AS BD_INDUSTRYNAME, "
           "IFNULL(SUM(BD_SUBTCOST), 0) "
           "AS BD_SUBTCOST FROM plan";
}

TIndustryList Edition2List(const std::string& bidCloseDate) {
    // The first ten characters are compared as text, which orders YYYY-MM-DD dates correctly.
    // '2018-02-28 17:00' gives Details, '2018-03-01' gives Industries, and an empty date also
    // gives Details.
    return bidCloseDate.substr(0, 10) < "2018-03-01" ? TIndustryList::Details : TIndustryList::Industries;
}
