// The review statements (see ReviewQueries.h).
#include "jobs/review/ReviewQueries.h"

#include "data/CutProduct.h"
#include "jobs/bills/BillPriceRules.h"

namespace morvane::review {

namespace {

// Shared by job 30's editions 1, 4 and 5 and most of job 108's editions. It compares with "<" and
// rounds the reference to one decimal.
constexpr TPriceFloorVariant Strict{"<", "0.04999", 1};

// One row each for material, labour and expense. The first letter names the bid price column
// (BD_MPRICE) and the second the survey price column (BD_MSPRICE). The row order fixes the
// reference columns as MSPRICE, LSPRICE, ESPRICE.
const char* const Kinds[3][2] = {{"M", "MS"}, {"L", "LS"}, {"E", "ES"}};

// The items of rule A and job 110: A-coded, unchanged, not of kind "4" or "7".
const char* const CodedItems = " FROM BID_DETAIL A INNER JOIN BID_PART B ON B.BP_CD = A.BP_CD"
                               " WHERE A.BD_ACODE <> '' AND A.BD_ITEMMODIFIED = 0"
                               " AND A.BD_KIND <> '4' AND A.BD_KIND <> '7'";

// The references must be three aliased expressions, so the result keeps the column order the
// header lists. The violation is wrapped in parentheses so that CodedItems' ANDs apply to the
// whole OR.
std::string FloorList(const std::string& references, const std::string& violation) {
    return "SELECT B.BP_NAME, A.BD_DETAILCD, A.BD_ACODE, A.BD_NAME, A.BD_SIZE, A.BD_UNIT, A.BD_QTY,"
           " A.BD_MPRICE, A.BD_LPRICE, A.BD_EPRICE, " +
           references + ", B.BP_CD" + CodedItems + " AND (" + violation + ") ORDER BY B.BP_CD, A.BD_DETAILCD";
}

} // namespace

std::optional<TPriceFloorVariant> PerformancePriceFloor(int editionNo) {
    // A nullopt return makes job 30 refuse the edition.
    switch (editionNo) {
    case 2:
        return TPriceFloorVariant{"<=", "0.05", 1};
    case 1:
    case 4:
    case 5:
        return Strict;
    case 7:
        return TPriceFloorVariant{"<=", "0.05", 0};
    default:
        return std::nullopt;
    }
}

std::optional<TPriceFloorVariant> MarketPriceFloor(int editionNo, const std::string& fileSpecVer) {
    switch (editionNo) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
        return Strict;
    case 8:
        // Versions compare as currency values (units of 0.0001): "7.80" is 7.8.
        if (bills::StrToCurr(fileSpecVer) > bills::StrToCurr("7.8")) return Strict;
        return TPriceFloorVariant{"<=", "0.5", 0};
    default:
        return std::nullopt;
    }
}

bool ServesMarketPriceViolations(int editionNo) {
    // Edition 8 is tested first, so the empty version never reaches StrToCurr. Every other case of
    // MarketPriceFloor ignores the version.
    return editionNo == 8 || MarketPriceFloor(editionNo, std::string()).has_value();
}

std::string PriceViolationSql(const TPriceFloorVariant& v) {
    std::string references, violation;
    for (const auto& k : Kinds) {
        const std::string P = std::string("A.BD_") + k[0] + "PRICE",
                          S = std::string("A.BD_") + k[1] + "PRICE";
        // The comma operator makes both separators depend on one test: a comma and an " OR " go
        // before every kind except the first.
        if (!references.empty()) references += ", ", violation += " OR ";
        // The CASE adds C only for a non-zero S, so an item without a survey price gets the
        // reference 0. With S = 1000 and Strict, the reference is round(997 + 0.04999, 1) = 997.0.
        references += "ROUND(TRIM(" + S + " * 0.997 + CASE WHEN " + S + " = 0 THEN 0 ELSE " + v.C +
                      " END), " + std::to_string(v.Decimals) + ") AS " + k[1] + "PRICE";
        // S <> 0 leaves out items without a survey price. With S = 1000, a price P = 996 violates
        // under both operators (996 < 997). P = 997 violates only under "<=".
        violation += "(" + S + " <> 0 AND " + P + " " + v.Operator + " " + S + " * 0.997)";
    }
    return FloorList(references, violation);
}

std::string BelowSurveyPriceSql() {
    std::string references, violation;
    for (const auto& k : Kinds) {
        const std::string P = std::string("A.BD_") + k[0] + "PRICE",
                          S = std::string("A.BD_") + k[1] + "PRICE";
        if (!references.empty()) references += ", ", violation += " OR ";
        // Only the shown references are rounded; the condition below compares the unrounded
        // prices.
        references += "ROUND(" + S + ", 1) AS " + k[1] + "PRICE";
        violation += "(" + P + " < " + S + " AND " + S + " <> 0)";
    }
    return FloorList(references, violation);
}

std::string UnitPriceViolationSql() {
    // The reference adds 0.00049 only to a non-zero survey total, then rounds to three decimals.
    // The Bid_Info count does not depend on the item, so it keeps every matching row or drops them
    // all.
    return "SELECT B.BP_NAME, A.BD_DETAILCD, A.BD_ACODE, A.BD_NAME, A.BD_SIZE, A.BD_UNIT, A.BD_QTY,"
           " CAST(A.BD_TPRICE AS TEXT) AS BD_TPRICE,"
           " ROUND(TRIM(A.BD_TSPRICE * 1.1 + CASE WHEN A.BD_TSPRICE = 0 THEN 0 ELSE 0.00049 END), 3) AS "
           "BD_TSPRICE,"
           " B.BP_CD"
           " FROM BID_DETAIL A INNER JOIN BID_PART B ON B.BP_CD = A.BP_CD"
           " WHERE (A.BD_QTYMODIFIED = 1 OR A.BD_ITEMMODIFIED = 1) AND A.BD_TSPRICE * 1.1 < A.BD_TPRICE"
           " AND A.BD_QTY <> 0"
           " AND (SELECT COUNT(*) FROM Bid_Info WHERE BI_JudgeWay = 3 OR BI_JudgeWay = 4) > 0"
           " ORDER BY B.BP_CD, A.BD_DETAILCD";
}

std::string ReferencePriceListSql() {
    return "SELECT A_NO, SUBSTR(A_PART, 1, 2) AS A_PART, A_CODE, A_DES, A_SIZE, A_UNIT, A_MEMO, A_TCOST,"
           " A_MCOST, A_LCOST, A_ECOST FROM ACODE ORDER BY A_NO";
}

std::string ReviewGroupAmountSql(int judgeWay) {
    // Only these four judge ways join the items; every other way lists one row per group.
    const bool items = judgeWay == 5 || judgeWay == 6 || judgeWay == 11 || judgeWay == 13;
    const std::string groups = " FROM BID_ESTIMATEINFO E";
    const std::string inRange = " WHERE E.BE_ESTIMATEGJ BETWEEN '1' AND '9999'";
    // TOTAL_ROW is 0 for the group rows and 1 for the total, which is why the total sorts last.
    std::string rows =
        "SELECT '제' || E.BE_ESTIMATEGJ || '공종' AS BE_ESTIMATEGJ, E.BE_ESTIMATEGJ AS ORDER_NUM,"
        " E.BE_MSCOST, E.BE_LSCOST, E.BE_ESCOST, E.BE_TSCOST,"
        " CASE WHEN E.BE_PERMITQTY = 1 THEN '허용' ELSE '' END AS BE_PERMITQTY";
    // The total must have as many columns as the group rows. It adds one '' for each item column
    // and then TOTAL_ROW, ITEM_PART and ITEM_CODE.
    std::string total = "SELECT '합계', '9999', SUM(E.BE_MSCOST), SUM(E.BE_LSCOST), SUM(E.BE_ESCOST),"
                        " SUM(E.BE_TSCOST), ''";
    // The items keep the bill's order within their group; the total row comes after every group.
    std::string order = " ORDER BY TOTAL_ROW, CAST(ORDER_NUM AS INT)";
    if (items) {
        const char* const names[3][2] = {
            {"BD_NAME", "BD_ORINAME"}, {"BD_SIZE", "BD_ORISIZE"}, {"BD_UNIT", "BD_ORIUNIT"}};
        for (const auto& n : names) {
            // Judge way 6 shows the design name, size and unit for a group with BE_PERMITQTY 1,
            // and the current ones otherwise. Both cases keep the design column's name.
            if (judgeWay == 6)
                rows += std::string(", CASE WHEN E.BE_PERMITQTY = 1 THEN A.") + n[1] + " ELSE A." + n[0] +
                        " END AS " + n[1];
            else
                rows += std::string(", A.") + n[0];
            total += ", ''";
        }
        // With the inner join, a group that has no items gives no row in the item variants.
        rows += ", 0 AS TOTAL_ROW, A.BP_CD AS ITEM_PART, A.BD_DETAILCD AS ITEM_CODE" + groups +
                " INNER JOIN BID_DETAIL A ON A.BD_ESTIMATEGJ = E.BE_ESTIMATEGJ" + inRange;
        // The total's '' and 0 only fill ITEM_PART and ITEM_CODE; TOTAL_ROW already places the
        // total row last.
        total += ", 1, '', 0" + groups + inRange;
        order += ", ITEM_PART, ITEM_CODE";
    } else {
        rows += ", 0 AS TOTAL_ROW" + groups + inRange;
        total += ", 1" + groups + inRange;
    }
    // The union is wrapped in a select so the ORDER BY can name the aliases TOTAL_ROW, ITEM_PART
    // and ITEM_CODE. UNION ALL keeps equal rows.
    return "SELECT * FROM (" + rows + " UNION ALL " + total + ")" + order;
}

std::string ReviewGroupSummarySql(const std::string& lastGroup) {
    // G / S x 100 to four decimals, as the ratio cell shows it; NULL without a survey sum.
    const std::string ratio = "ROUND(T1.G * 1.0 / T1.S * 100, 4)";
    // The bounds are 65 % and 110 %. For example, G = 120 and S = 100 give 120 > 110, so the group
    // is outside. A NULL ratio makes both comparisons fail, so it gets no mark.
    const std::string outside = "(" + ratio + " > 110 OR " + ratio + " < 65)";
    // T2 is one row, the direct cost D, cross-joined to every group. COALESCE turns a missing
    // direct cost into 0, which selects the D = 0 labels. A registered reason paper is reported
    // whatever the ratio. "Unregistered" needs the ratio to be outside the bounds.
    return "SELECT T1.IT_ESTIMATEGJ, T1.G AS IT_SUMTCOST,"
           " CASE WHEN T2.D = 0 THEN '직접공사비가 0' ELSE ROUND(T1.G * 1.0 / T2.D * 100, 4) || '%' END"
           " AS IT_ESTMATERATIO,"
           " T1.S AS IT_SUMTSCOST,"
           " CASE WHEN T2.D = 0 THEN '0' ELSE " +
           ratio + " || '%' END AS IT_SUMRATIO," + " CASE WHEN T2.D = 0 THEN '' WHEN " + outside +
           " THEN '사유서첨부필요' ELSE '' END AS IT_YN," +
           " CASE WHEN T2.D = 0 THEN ''"
           " WHEN (SELECT COUNT(R.BR_No) FROM Bid_ReasonPaper R WHERE R.Br_EstimateGJ = T1.IT_ESTIMATEGJ) > 0"
           " THEN '등록' WHEN " +
           outside + " THEN '미등록' ELSE '' END AS IT_REASON" +
           " FROM (SELECT D.BD_EstimateGJ AS IT_ESTIMATEGJ, CAST(D.BD_EstimateGJ AS INT) AS IT_ORDER,"
           " SUM(D.BD_TCost) AS G,"
           " (SELECT E.BE_TsCost FROM Bid_EstimateInfo E WHERE E.BE_EstimateGJ = D.BD_EstimateGJ) AS S"
           " FROM Bid_Detail D WHERE D.BD_EstimateGJ BETWEEN '1' AND '" +
           lastGroup +
           "' GROUP BY D.BD_EstimateGJ) T1,"
           " (SELECT COALESCE(SUM(BD_TCost), 0) AS D FROM Bid_Detail WHERE BD_Kind = '0' AND BD_Class = 'S') "
           "T2"
           " ORDER BY CAST(T1.IT_ORDER AS INT)";
}

namespace {

// Maps the codes '0', 'B', 'C' and 'D' to fixed labels, and passes every other code through
// unchanged. The result serves both as a column and as the join key to BE_EstimateGJ.
std::string Label(const std::string& gj) {
    return "CASE " + gj +
           " WHEN '0' THEN '심사제외' WHEN 'B' THEN '간접노무비' WHEN 'C' THEN '경비등합계'"
           " WHEN 'D' THEN '일반관리비' ELSE " +
           gj + " END";
}

// Part codes A-F become part names; any other code is shown as it stands.
const std::string PartName =
    "CASE BP_PartCd WHEN 'A' THEN '건축' WHEN 'B' THEN '토목' WHEN 'C' THEN '설비'"
    " WHEN 'D' THEN '전기' WHEN 'E' THEN '통신' WHEN 'F' THEN '조경' ELSE BP_PartCd END";

// The sum over material, labour and expense of the whole parts of design quantity x price, the
// prices named by their middle letters ("" the bid's, "S" the survey's).
std::string CutSum(const std::string& prefix, const char* kind) {
    // Only whether kind is empty matters. "" takes the first letters (BD_MPRICE…), and any
    // non-empty kind takes the second (BD_MSPRICE…).
    std::string sum;
    for (const auto& k : Kinds) {
        if (!sum.empty()) sum += " + ";
        sum += CutProduct(prefix + "BD_ORIQTY", prefix + "BD_" + (*kind ? k[1] : k[0]) + "PRICE");
    }
    return "(" + sum + ")";
}

// The six columns before IT_ORDER that the current items pass through by name.
const char* const Tail = ", BD_KIND, BD_QTY, BD_MEMO, BD_ACODE, BD_DETAILCD, BP_CD";

} // namespace

std::string ReviewReasonItemSql() {
    // Both selects keep only the items whose group label is a row of Bid_EstimateInfo, and the
    // union is ordered as a whole: the engine then sorts each select and merges them, dropping
    // the duplicates on the way, where a union ordered afterwards would first gather every row in
    // a table of its own and then sort it again.
    const std::string currentLabel = Label("BD_EstimateGJ"), deletedLabel = Label("A.BD_EstimateGJ");
    const std::string survey = "BD_MSPRICE AS BD_MSPRICE, BD_LSPRICE AS BD_LSPRICE, BD_ESPRICE AS BD_ESPRICE,"
                               " CAST(BD_TSPRICE AS TEXT) AS BD_TSPRICE, ";
    // The current items' products are cut once each, in an inner select that OFFSET 0 keeps from
    // being merged into the outer one (which would repeat every cut where its sum is used):
    // CB the bid prices' sum, CS the survey prices'. Amount A takes the survey prices for a zero
    // quantity, the bid prices otherwise.
    const std::string items =
        "(SELECT A.BD_EstimateGJ, B.BP_PartCd, A.BD_NAME, A.BD_SIZE, A.BD_UNIT, A.BD_ORIQTY, A.BD_QTY,"
        " A.BD_MPRICE, A.BD_LPRICE, A.BD_EPRICE, A.BD_MSPRICE, A.BD_LSPRICE, A.BD_ESPRICE, A.BD_TSPRICE,"
        " A.BD_KIND, A.BD_MEMO, A.BD_ACODE, A.BD_DETAILCD, A.BP_CD, " +
        CutSum("A.", "") + " AS CB, " + CutSum("A.", "S") +
        " AS CS FROM Bid_Detail A INNER JOIN Bid_Part B ON B.BP_Cd = A.BP_Cd LIMIT -1 OFFSET 0)";
    // For a non-zero quantity, BD_TPRICE is M + L + E cut to one decimal: 123.456 gives 1234.56,
    // then 1234, then 123.4. A/B is cut the same way: CB = 2 and CS = 3 give 66.66…, then 666.6…,
    // then 666, then 66.6. A zero quantity gives '100', and CS = 0 gives '-' instead of dividing.
    const std::string current =
        "SELECT " + currentLabel + " AS IT_ESTMATEGJ, " + PartName +
        " AS IT_PARTNAME, BD_NAME, BD_SIZE, BD_UNIT, BD_ORIQTY,"
        " CASE WHEN BD_QTY = 0 THEN BD_MSPRICE ELSE BD_MPRICE END AS BD_MPRICE,"
        " CASE WHEN BD_QTY = 0 THEN BD_LSPRICE ELSE BD_LPRICE END AS BD_LPRICE,"
        " CASE WHEN BD_QTY = 0 THEN BD_ESPRICE ELSE BD_EPRICE END AS BD_EPRICE,"
        " CASE WHEN BD_QTY = 0 THEN CAST(BD_TSPRICE AS TEXT) ELSE CAST(" +
        CutProduct("BD_MPRICE + BD_LPRICE + BD_EPRICE", "10") +
        " * 0.1 AS TEXT) END AS BD_TPRICE, CASE WHEN BD_QTY = 0 THEN CS ELSE CB END AS BD_TCOST, " + survey +
        "CS AS BD_SULCOST, CASE WHEN BD_QTY = 0 THEN '100' WHEN CS = 0 THEN '-' ELSE CAST(" +
        CutProduct("CB * 1.0 / CS * 100", "10") + " * 0.1 AS TEXT) END AS BD_PERCENTCOST" + Tail + ", CAST(" +
        currentLabel + " AS INT) AS IT_ORDER FROM " + items +
        " INNER JOIN Bid_EstimateInfo E ON E.BE_EstimateGJ = " + currentLabel;
    // The columns line up with the current select's 24 columns by position. A deleted item shows
    // its survey prices as its bid prices. Its design amount is BD_ORIQTY × BD_TSPRICE, cut once,
    // and its A/B is '100' unless BD_TSPRICE is 0.
    const std::string deleted =
        "SELECT " + deletedLabel + ", " + PartName +
        ", A.BD_NAME, A.BD_SIZE, A.BD_UNIT, A.BD_ORIQTY, A.BD_MSPRICE, A.BD_LSPRICE, A.BD_ESPRICE,"
        " CAST(A.BD_TSPRICE AS TEXT), " +
        CutSum("A.", "S") + ", A.BD_MSPRICE, A.BD_LSPRICE, A.BD_ESPRICE, CAST(A.BD_TSPRICE AS TEXT), " +
        CutProduct("A.BD_ORIQTY", "A.BD_TSPRICE") +
        ", CASE WHEN A.BD_TSPRICE = 0 THEN '-' ELSE '100' END, A.BD_KIND, A.BD_QTY, A.BD_MEMO, A.BD_ACODE,"
        " A.BD_DETAILCD, A.BP_CD, CAST(" +
        deletedLabel +
        " AS INT) FROM Bid_Detail_DEL A INNER JOIN Bid_Part B ON B.BP_Cd = A.BP_Cd"
        " INNER JOIN Bid_EstimateInfo E ON E.BE_EstimateGJ = " +
        deletedLabel;
    // UNION drops rows equal in all 24 columns. The ORDER BY uses the first select's names, and
    // IT_ORDER sorts the labels numerically.
    return current + " UNION " + deleted + " ORDER BY IT_ORDER, BP_CD, BD_DETAILCD";
}

std::string MajorMaterialSql(bool subcontractedOnly) {
    // The statement has no ORDER BY, so the engine decides the row order. The flag only adds the
    // subcontract filter.
    return std::string(
               "SELECT B.BP_NAME, A.BD_DETAILCD, A.BD_NAME, A.BD_SIZE, A.BD_UNIT, A.BD_QTY, A.BD_TSPRICE"
               " FROM BID_DETAIL A INNER JOIN BID_PART B ON B.BP_CD = A.BP_CD"
               " WHERE A.ED_ITEMKIND = 2 AND A.BD_CLASS = 'S'") +
           (subcontractedOnly ? " AND A.BD_SUBCONT = '1'" : "");
}

// ---- the check lists ----

std::optional<TQtyViolationVariant> QtyViolationVariant(int editionNo) {
    switch (editionNo) {
    // A nullopt return makes job 52 refuse the edition.
    case 3:
        return TQtyViolationVariant::A;
    case 1:
    case 2:
    case 4:
    case 5:
        return TQtyViolationVariant::B;
    default:
        return std::nullopt;
    }
}

std::string QtyViolationSql(TQtyViolationVariant variant) {
    const std::string change = Substr16("t1.BD_QTY - t1.BD_ORIQTY");
    // Variant A multiplies by 1.0 to force real division. Variant B's division is real only if the
    // rounded change already is.
    const std::string percent =
        variant == TQtyViolationVariant::A
            ? "ROUND(ROUND(" + change + ", 4) * 1.0 / t1.BD_ORIQTY * 100, 4)"
            : "ROUND(" + Substr16("ROUND(" + change + ", 5) / t1.BD_ORIQTY * 100") + ", 4)";
    // A row is listed when its change is negative and no more than 1 % of the design quantity.
    // With design 200, quantity 198.5 changes by -1.5 ≥ -2 and is listed. Quantity 197 changes by
    // -3 and is not.
    return "SELECT t1.BD_DETAILCD AS BD_DETAILCD, t1.BP_CD AS BPCD, t2.BP_NAME AS BPNAME, t1.BD_NAME AS "
           "BDNAME,"
           " t1.BD_SIZE AS BDSIZE, t1.BD_UNIT AS BDUNIT, t1.BD_ORIQTY AS BDORIQTY, t1.BD_QTY AS BDQTY,"
           " CAST(" +
           percent +
           " AS TEXT) AS CHGPERCENT"
           " FROM BID_DETAIL t1 LEFT JOIN BID_PART t2 ON t2.BP_CD = t1.BP_CD"
           " WHERE t1.BD_QTY < t1.BD_ORIQTY AND ROUND(" +
           change + ", 5) >= ROUND(" + Substr16("t1.BD_ORIQTY * -0.01") +
           ", 7)"
           " ORDER BY BPCD, BD_DETAILCD";
}

std::string NegotiationRateSql() {
    const std::string design = CutProduct("A.BD_ORIQTY", "A.BD_MSPRICE") + " + " +
                               CutProduct("A.BD_ORIQTY", "A.BD_LSPRICE") + " + " +
                               CutProduct("A.BD_ORIQTY", "A.BD_ESPRICE");
    // A rate containing "." gives a percent cut to four decimals: A = 1234 and B = 1300 give
    // 94.923…, ×10000 → 949230, ×0.0001 → 94.923. Other rates give the whole percent, 94.
    return "SELECT BD_NAME, BD_SIZE, BD_UNIT, BD_TCOST, BD_DESIGNCOST, BDI_VALUE,"
           " CASE WHEN BDI_VALUE LIKE '%.%'"
           " THEN CAST(CAST(BD_TCOST * 1.0 / BD_DESIGNCOST * 100 * 10000 AS INT) * 0.0001 AS TEXT)"
           " ELSE CAST(CAST(BD_TCOST * 1.0 / BD_DESIGNCOST * 100 AS INT) AS TEXT) END AS BD_CONFCOST"
           " FROM (SELECT A.BD_NAME AS BD_NAME, A.BD_SIZE AS BD_SIZE, A.BD_UNIT AS BD_UNIT,"
           " A.BD_TCOST AS BD_TCOST, " +
           design +
           " AS BD_DESIGNCOST, CAST(B.BDI_VALUE AS TEXT) AS BDI_VALUE"
           " FROM BID_DETAIL A INNER JOIN BID_DETAIL_INFO B ON A.BP_CD = B.BP_CD AND A.BD_DETAILCD = "
           "B.BD_DETAILCD"
           " WHERE B.BDI_KIND = 'H01')";
}

std::string ReasonTitleSql() {
    // Titles with BR_ORDER 0 are left out.
    return "SELECT BR_ITEMID, BR_TITLE FROM BID_REASON WHERE BR_ORDER <> 0 ORDER BY BR_ORDER";
}

std::string ReasonPaperListSql() {
    // Casting to INT sorts group "10" after "9".
    return "SELECT BR_ESTIMATEGJ, BR_NO, BR_TITLE, BR_REASON1, BR_REASON2, BR_REASON3, BR_REASON4, BR_REASON5"
           " FROM BID_REASONPAPER ORDER BY CAST(BR_ESTIMATEGJ AS INT), BR_NO";
}

std::string AddedItemSql() {
    // The :PRTDATE parameter has to be bound before the statement runs. BP_CD is the same constant
    // on every row, so the order follows BD_DETAILCD, that is, BDA_DETAILCD plus the offset.
    return "SELECT 9000000 AS BP_CD, 9000000 + BDA_DETAILCD AS BD_DETAILCD, :PRTDATE AS PRTDATE,"
           " '신규' AS SECTION2, '' AS ED_NUM, BDA_NAME AS BD_NAME, BDA_SIZE AS BD_SIZE, BDA_UNIT AS BD_UNIT,"
           " BDA_QTY AS BD_QTY, BDA_MPRICE AS BD_MPRICE, BDA_LPRICE AS BD_LPRICE, BDA_EPRICE AS BD_EPRICE,"
           " BDA_TPRICE AS BD_TPRICE, BDA_MCOST AS BD_MCOST, BDA_LCOST AS BD_LCOST, BDA_ECOST AS BD_ECOST,"
           " BDA_TCOST AS BD_TCOST, BDA_ESTMATEGJ AS BD_ESTIMATEGJ,"
           " CASE WHEN BD_BUYTAX = 1 THEN '매입세' ELSE '' END AS BD_BUYTAX"
           " FROM BID_DETAILADD ORDER BY BP_CD, BD_DETAILCD";
}

} // namespace morvane::review
