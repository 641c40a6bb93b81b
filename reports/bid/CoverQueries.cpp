/*
 * Builds SQLite SELECT text for cover totals by adding scalar subqueries: an item sum over class
 * 'S' Bid_Detail rows whose kind is outside an excluded list, added items, and added-quantity
 * products. Kind lists are quoted literals pasted into NOT IN, and the part statement correlates
 * each subquery on p.BP_CD.
 */
#include "reports/bid/CoverQueries.h"

#include "data/CutProduct.h"

namespace {

// The added-quantity amounts of the rows matched by `where` (a condition on a, the
// BID_DETAILADDQTY row, and d, its bill row).
std::string AddedQuantitySum(const std::string& where) {
    // Each price product is cut separately before the three are added. `where` must begin with "
    // WHERE", since the join has none. IFNULL turns an empty set into 0.
    return " (SELECT IFNULL(SUM(" + CutProduct("a.BD_ADDQTY", "d.BD_MPrice") + " + " +
           CutProduct("a.BD_ADDQTY", "d.BD_LPrice") + " + " + CutProduct("a.BD_ADDQTY", "d.BD_EPrice") +
           "), 0) FROM BID_DETAILADDQTY a JOIN Bid_Detail d ON d.BP_CD = a.BP_CD AND d.BD_DetailCd = "
           "a.BD_DetailCd" +
           where + ") ";
}

std::string ItemSum(const std::string& excluded, const std::string& where) {
    // IFNULL makes a NULL kind compare as '', which no list holds, so such rows are summed. Here
    // `where` must begin with " AND".
    return " (SELECT IFNULL(SUM(i.BD_TCOST), 0) FROM Bid_Detail i WHERE i.BD_Class = 'S' AND "
           "IFNULL(i.BD_KIND, '') NOT IN (" +
           excluded + ")" + where + ") ";
}

} // namespace

std::string CoverExcludedKinds(int editionNo) {
    return editionNo == 1 ? "'1', '2', '3', '9', '18'" : "'2', '3'";
}

std::string PartCoverExcludedKinds(int editionNo, const std::string& costAccountType) {
    // Cost-account type "1" uses the total cover's list, and any other type also leaves out '6'.
    if (costAccountType == "1") return CoverExcludedKinds(editionNo);
    return editionNo == 1 ? "'1', '2', '3', '6', '9', '18'" : "'2', '3', '6'";
}

std::string AmountCoverTotalSql(int editionNo) {
    return "SELECT" + ItemSum(CoverExcludedKinds(editionNo), "") +
           "+ (SELECT IFNULL(SUM(BDA_TCOST), 0) FROM BID_DETAILADD) +" + AddedQuantitySum("") +
           "AS TOTALCOST";
}

std::string RevisableCoverTotalSql() {
    return "SELECT" + ItemSum("'2', '3'", "") +
           "+ (SELECT IFNULL(SUM(BD_TCOST), 0) FROM BID_DETAILNEWREG) AS TOTALCOST";
}

std::string PartAmountCoverSql(int editionNo, const std::string& costAccountType) {
    const std::string excluded = PartCoverExcludedKinds(editionNo, costAccountType);
    // EXISTS applies the same excluded list, so a part appears only when at least one of its items
    // is summed.
    return "SELECT p.BP_NAME AS BP_NAME," + ItemSum(excluded, " AND i.BP_CD = p.BP_CD") +
           "+ (SELECT IFNULL(SUM(x.BDA_TCOST), 0) FROM BID_DETAILADD x WHERE x.BP_CD = p.BP_CD) +" +
           AddedQuantitySum(" WHERE a.BP_CD = p.BP_CD") +
           "AS TOTALCOST FROM Bid_Part p WHERE IFNULL(p.BP_NAME, '') <> '' AND EXISTS (SELECT 1 FROM "
           "Bid_Detail e WHERE e.BP_CD = p.BP_CD AND e.BD_Class = 'S' AND IFNULL(e.BD_KIND, '') NOT IN (" +
           excluded + ")) GROUP BY p.BP_CD ORDER BY p.BP_CD";
}
