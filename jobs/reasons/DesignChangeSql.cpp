/*
 * Builds the SQL behind the design-change bills, each query returning one row per printed item
 * under the field names the report forms read. Shared fragments end in ", " so they chain into one
 * select list: design fields, blank design prices, review group, change memo, own memo, changed
 * description and priced line. The design-change queries pair stored items with their
 * added-quantity rows, and the one-line queries list new items or raised quantities.
 */
#include "jobs/reasons/DesignChangeSql.h"

#include "data/CutProduct.h"
#include "reports/bid/StatementQueries.h"

namespace morvane::reasons {
namespace {

// The stored items with their added-quantity row: ADDQ the added quantity, 0 when missing. The
// bill table has a BD_ADDQTY column of its own, so the added-quantity row's is renamed.
const char* const ChangedItems =
    "(SELECT d.*, q.BD_ADDQTY AS RAWADDQ, IFNULL(q.BD_ADDQTY, 0) AS ADDQ FROM Bid_Detail d "
    "JOIN BID_DETAILADDQTY q ON q.BP_CD = d.BP_CD AND q.BD_DETAILCD = d.BD_DETAILCD) a";

// Ends after the design unit, so each query picks its own BD_ORIQTY next.
const char* const DesignColumns =
    "a.BP_CD AS BP_CD, :PRTDATE AS PRTDATE, a.BD_DETAILCD AS BD_DETAILCD, a.BD_ACODE AS BD_ACODE, "
    "'원설계' AS SECTION1, a.ED_NUM AS ED_NUM, a.BD_ORINAME AS BD_ORINAME, a.BD_ORISIZE AS BD_ORISIZE, "
    "a.BD_ORIUNIT AS BD_ORIUNIT, ";

const char* const EmptyDesignPrices =
    "'' AS BD_ORIMPRICE, '' AS BD_ORILPRICE, '' AS BD_ORIEPRICE, '' AS BD_ORITPRICE, '' AS BD_ORIMCOST, "
    "'' AS BD_ORILCOST, '' AS BD_ORIECOST, '' AS BD_ORITCOST, a.BD_ORICODE AS BD_ORICODE, ";

// Keeps a group from '1' to '99' and replaces any other value, null included, with other.
std::string GroupOr(const char* other) {
    return std::string("CASE WHEN a.BD_ESTIMATEGJ BETWEEN '1' AND '99' THEN a.BD_ESTIMATEGJ ELSE '") + other +
           "' END AS BD_ESTIMATEGJ, ";
}

// Starts with the alias, so it completes the expression ChangeMemoSql returns as BD_MEMO.
const char* const OwnMemo =
    " AS BD_MEMO, CASE WHEN IFNULL(a.BD_MEMO, '') <> '' THEN ', ' || a.BD_MEMO ELSE '' END AS BD_MEMO2, ";

// Only what changed against the design.
const char* const ChangedDescription =
    "CASE WHEN a.BD_ITEMMODIFIED = '1' AND a.BD_NAME IS NOT a.BD_ORINAME THEN a.BD_NAME ELSE '' END AS BD_NAME, "
    "CASE WHEN a.BD_ITEMMODIFIED = '1' AND a.BD_SIZE IS NOT a.BD_ORISIZE THEN a.BD_SIZE ELSE '' END AS BD_SIZE, "
    "CASE WHEN a.BD_ITEMMODIFIED = '1' AND a.BD_UNIT IS NOT a.BD_ORIUNIT THEN a.BD_UNIT ELSE '' END AS BD_UNIT, ";

// The current prices, each amount the price times qty cut, the total the sum of the three.
std::string PricedLine(const std::string& qty) {
    // BD_TCOST adds the three cut amounts rather than pricing BD_TPRICE, so it matches the amounts
    // beside it; a null price counts as 0.
    std::string sql = "a.BD_MPRICE AS BD_MPRICE, a.BD_LPRICE AS BD_LPRICE, a.BD_EPRICE AS BD_EPRICE, "
                      "a.BD_TPRICE AS BD_TPRICE, ";
    std::string total;
    for (const char* c : {"M", "L", "E"}) {
        const std::string cut = CutProduct(std::string("IFNULL(a.BD_") + c + "PRICE, 0)", qty);
        sql += cut + " AS BD_" + c + "COST, ";
        total += (total.empty() ? "" : " + ") + cut;
    }
    return sql + total + " AS BD_TCOST";
}

// Five places keeps e.g. 12.3 - 10.1 printing as 2.2 rather than with binary-fraction noise.
const char* const QtyDifference = "round(a.BD_QTY - a.BD_ORIQTY, 5)";

} // namespace

// The current quantity prints as the design one, and the amounts are priced on the added quantity.
std::string DesignChangeByAddedQtySql() {
    const std::string changed =
        std::string("SELECT 0 AS NEWITEM, ") + DesignColumns + "a.BD_QTY AS BD_ORIQTY, " + EmptyDesignPrices +
        GroupOr("심사제외") +
        ChangeMemoSql(TStatementTexts::DesignChange, "', 물량증가(' || a.QADDQTY || ')'") + OwnMemo +
        "'변경(증)' AS SECTION2, " + ChangedDescription +
        "CASE WHEN a.BD_QTYMODIFIED = '1' THEN a.QADDQTY ELSE '' END AS BD_QTY, " + PricedLine("a.QADDQTY") +
        " FROM (SELECT d.*, q.BD_ADDQTY AS QADDQTY FROM Bid_Detail d JOIN BID_DETAILADDQTY q ON q.BP_CD = "
        "d.BP_CD AND q.BD_DETAILCD = d.BD_DETAILCD WHERE q.BD_ADDQTY > 0) a";
    // Unaliased: UNION ALL takes names from the first select, so these 36 values must keep its
    // order. NEWITEM 1 sorts them last.
    const std::string added =
        "SELECT 1, 9000000, :PRTDATE, 9000000 + n.BDA_DETAILCD, '', '원설계', '', '', '', '', '', '', '', '', "
        "'', '', '', '', '', '', n.BDA_ESTMATEGJ, '', '', '신규', n.BDA_NAME, n.BDA_SIZE, n.BDA_UNIT, "
        "n.BDA_QTY, n.BDA_MPRICE, n.BDA_LPRICE, n.BDA_EPRICE, n.BDA_TPRICE, n.BDA_MCOST, n.BDA_LCOST, "
        "n.BDA_ECOST, n.BDA_TCOST FROM BID_DETAILADD n";
    // The new items' part code is the number 9000000, which sorts before every text part code.
    return changed + " UNION ALL " + added + " ORDER BY NEWITEM, BP_CD, BD_DETAILCD";
}

// Every joined item is listed. With job122, a raised row also needs a raw added quantity of 0, so
// a null one gets no word. Any row not lowered is labelled '변경(증)', an unchanged one included.
std::string DesignChangeByQtySql(bool job122) {
    const std::string lowered = "a.ADDQ = 0 AND a.BD_QTY < a.BD_ORIQTY";
    const std::string raised = job122 ? "a.RAWADDQ = 0 AND a.BD_QTY > a.BD_ORIQTY" : "a.BD_QTY > a.BD_ORIQTY";
    const std::string word = "(CASE WHEN " + lowered + " THEN ', 물량감소(' || " + QtyDifference +
                             " || ')' WHEN " + raised + " THEN ', 물량증가(' || " + QtyDifference +
                             " || ')' ELSE '' END)";
    return std::string("SELECT ") + DesignColumns + "a.BD_ORIQTY AS BD_ORIQTY, " + EmptyDesignPrices +
           GroupOr(job122 ? "심사제외" : " ") + ChangeMemoSql(TStatementTexts::DesignChange, word) + OwnMemo +
           "CASE WHEN " + lowered + " THEN '변경(감)' ELSE '변경(증)' END AS SECTION2, " + ChangedDescription +
           "a.BD_QTY AS BD_QTY, " + PricedLine("a.BD_QTY") + " FROM " + ChangedItems +
           " ORDER BY a.BP_CD, a.BD_DETAILCD";
}

std::string AddedItemsSql() {
    return "SELECT 9000000 AS BP_CD, 9000000 + n.BDA_DETAILCD AS BD_DETAILCD, :PRTDATE AS PRTDATE, "
           "'신규' AS SECTION2, '' AS ED_NUM, n.BDA_NAME AS BD_NAME, n.BDA_SIZE AS BD_SIZE, n.BDA_UNIT AS "
           "BD_UNIT, n.BDA_QTY AS BD_QTY, n.BDA_MPRICE AS BD_MPRICE, n.BDA_LPRICE AS BD_LPRICE, n.BDA_EPRICE "
           "AS BD_EPRICE, n.BDA_TPRICE AS BD_TPRICE, n.BDA_MCOST AS BD_MCOST, n.BDA_LCOST AS BD_LCOST, "
           "n.BDA_ECOST AS BD_ECOST, n.BDA_TCOST AS BD_TCOST, n.BDA_ESTMATEGJ AS BD_ESTIMATEGJ, CASE WHEN "
           "n.BD_BUYTAX = 1 THEN '매입세' ELSE '' END AS BD_BUYTAX FROM BID_DETAILADD n ORDER BY BP_CD, "
           "BD_DETAILCD";
}

// Edition 5 prices the added quantity on rows where it is positive. Otherwise the amount is the
// stored amount less the design quantity's cut amount, on rows above design.
std::string QtyIncreasesSql(bool edition5) {
    std::string amounts, total;
    for (const char* c : {"M", "L", "E"}) {
        const std::string price = std::string("IFNULL(a.BD_") + c + "PRICE, 0)";
        const std::string amount =
            edition5 ? CutProduct(price, "a.QADDQTY")
                     : "(CAST(IFNULL(a.BD_" + std::string(c) + "COST, 0) AS INTEGER) - " +
                           CutProduct(price, "IFNULL(a.BD_ORIQTY, 0)") + ")";
        amounts += amount + " AS BD_" + c + "COST, ";
        total += (total.empty() ? "" : " + ") + amount;
    }
    return "SELECT a.BP_CD AS BP_CD, a.BD_DETAILCD AS BD_DETAILCD, :PRTDATE AS PRTDATE, '변경(증)' AS "
           "SECTION2, a.ED_NUM AS ED_NUM, a.BD_NAME AS BD_NAME, a.BD_SIZE AS BD_SIZE, a.BD_UNIT AS BD_UNIT, " +
           std::string(QtyDifference) +
           " AS BD_QTY, a.QADDQTY AS BD_ADDQTY, a.BD_MPRICE AS BD_MPRICE, a.BD_LPRICE AS BD_LPRICE, "
           "a.BD_EPRICE AS BD_EPRICE, a.BD_TPRICE AS BD_TPRICE, " +
           amounts + total +
           " AS BD_TCOST, a.BD_ESTIMATEGJ AS BD_ESTIMATEGJ, CASE WHEN a.BD_BUYTAX = 1 THEN '매입세' ELSE '' END "
           "AS BD_BUYTAX FROM (SELECT d.*, q.BD_ADDQTY AS QADDQTY FROM Bid_Detail d JOIN BID_DETAILADDQTY q "
           "ON q.BP_CD = d.BP_CD AND q.BD_DETAILCD = d.BD_DETAILCD) a WHERE " +
           (edition5 ? "a.QADDQTY > '0'" : "a.BD_QTY > a.BD_ORIQTY") + " ORDER BY a.BP_CD, a.BD_DETAILCD";
}

} // namespace morvane::reasons
