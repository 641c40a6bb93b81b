#include "reports/bid/StatementQueries.h"

#include "data/CutProduct.h"

#include <utility>
#include <vector>

namespace {

using TCodeList = std::vector<std::pair<const char*, const char*>>;

// CASE <expr> WHEN code THEN text ... ELSE '' END.
std::string CaseOf(const std::string& expr, const TCodeList& texts) {
    std::string sql = "(CASE " + expr;
    for (const auto& [code, text] : texts)
        sql += std::string(" WHEN '") + code + "' THEN '" + text + "'";
    return sql + " ELSE '' END)";
}

// The name of a kind in the "KIND" list; NULL when the list has no row for it.
std::string KindListName(const std::string& kind) {
    return "(SELECT c.BC_NAME1 FROM BID_COMCODE c WHERE c.BC_CODEGUBUN = 'KIND' AND c.BC_CODE = " + kind +
           " LIMIT 1)";
}

const char* const KindsOneToSeven = "('1', '2', '3', '4', '5', '6', '7')";

TCodeList Plus(TCodeList list, TCodeList more) {
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

// The kind texts of the item query most wordings share.
const TCodeList ItemKinds = {{"1", "무대"},           {"2", "관급자재내역"},       {"3", "관급자재공종"},
                             {"4", "미확정설계공종(PS)"}, {"5", "제비율적용제외공종"}, {"6", "제경비"},
                             {"7", "PS내역"}};

// The kind text of the item query (qx_Memo1).
std::string ItemKindText(TStatementTexts texts) {
    const std::string kind = "d.BD_Kind";
    switch (texts) {
    case TStatementTexts::Basic:
        return "(CASE WHEN " + kind + " IN " + KindsOneToSeven + " THEN IFNULL(" + KindListName(kind) +
               ", '') ELSE '' END)";
    case TStatementTexts::Org101:
    case TStatementTexts::Partner:
    case TStatementTexts::DesignChange:
    case TStatementTexts::Revisable:
        return CaseOf(kind, ItemKinds);
    case TStatementTexts::Changed:
        return CaseOf(kind, Plus(ItemKinds, {{"9", "안전관리비"}, {"18", "품질관리비"}}));
    case TStatementTexts::Full:
        break;
    }
    // By ordering organisation; the first matching line wins.
    const std::string org = "(SELECT i.BI_ORDERORGID FROM Bid_Info i LIMIT 1)";
    return "(CASE WHEN " + kind + " = '1' THEN '무대'" + " WHEN " + kind + " = '2' AND " + org +
           " IN ('113', '114') THEN '사급자재내역' WHEN " + kind + " = '2' THEN '관급자재내역' WHEN " + kind +
           " = '3' AND " + org + " IN ('113', '114') THEN '사급자재공종' WHEN " + kind +
           " = '3' THEN '관급자재공종' WHEN " + kind + " = '4' THEN '미확정설계공종(PS)' WHEN " + kind +
           " = '5' THEN '제비율적용제외공종' WHEN " + kind + " = '6' THEN '제경비' WHEN " + kind +
           " = '7' THEN 'PS내역' WHEN " + kind + " = '8' AND " + org + " = '110' THEN 'TAB' WHEN " + kind +
           " = '9' AND " + org + " = '110' THEN '설치-완제품비' WHEN " + kind + " = '9' AND " + org +
           " = '113' THEN '건설공사안전관리비I' WHEN " + kind + " = '10' AND " + org +
           " = '110' THEN '임목폐기물' WHEN " + kind + " = '11' THEN '안전관리비' WHEN " + kind +
           " = '12' AND " + org + " = '113' THEN '건설공사안전관리비II' WHEN " + kind + " = '13' AND " + org +
           " = '113' THEN 'TAB용역비' WHEN " + kind + " = '17' THEN '품질관리비' WHEN " + kind +
           " = '9' THEN '안전관리비' WHEN " + kind + " = '10' THEN 'TAB' ELSE '' END)";
}

// Blanks before a name: 2 x level - 1 for levels 1 to 11, 22 for level 12.
std::string IndentedItemName() {
    return "(CASE WHEN d.BD_Level BETWEEN 1 AND 11 THEN substr('                      ', 1, 2 * d.BD_Level - "
           "1) "
           "|| d.BD_Name WHEN d.BD_Level = 12 THEN '                      ' || d.BD_Name ELSE '' END)";
}

std::string PartnerCondition(const std::string& alias) {
    return " AND (" + alias + ".BD_SUBCONT = '1' OR " + alias + ".BD_Class = 'G')";
}

// ---- change query ----

// The memo's kind texts every wording shares, and those some add.
const TCodeList ChangeKinds = {{"1", ", 무대"},
                               {"2", ", 관급자재내역"},
                               {"3", ", 관급자재공종"},
                               {"4", ", 미확정설계공종(PS)"},
                               {"5", ", 제요율적용제외공종"},
                               {"7", ", PS내역"}};

// The memo's kind text, with its leading separator; a missing text adds nothing.
std::string ChangeKindText(TStatementTexts texts) {
    const std::string kind = "a.BD_KIND";
    switch (texts) {
    case TStatementTexts::Basic:
        return "(CASE WHEN " + kind + " IN " + KindsOneToSeven + " AND IFNULL(" + KindListName(kind) +
               ", '') <> '' THEN ', ' || " + KindListName(kind) + " ELSE '' END)";
    case TStatementTexts::Partner:
    case TStatementTexts::DesignChange:
    case TStatementTexts::Revisable:
        return CaseOf(kind, ChangeKinds);
    case TStatementTexts::Org101:
    case TStatementTexts::Changed:
        return CaseOf(kind, Plus(ChangeKinds, {{"9", ", 안전관리비"}, {"18", ", 품질관리비"}}));
    case TStatementTexts::Full:
        break;
    }
    return CaseOf(kind, Plus(ChangeKinds, {{"11", ", 안전관리비"}, {"17", ", 품질관리비"}}));
}

std::string ItemKindMemo(TStatementTexts texts) {
    const TCodeList common = {{"1", ", 기타사유평가"}, {"2", ", 주요자재"}, {"3", ", 단일직종노무비"}};
    if (texts != TStatementTexts::Full && texts != TStatementTexts::DesignChange &&
        texts != TStatementTexts::Revisable)
        return CaseOf("a.ED_ITEMKIND", common);
    return CaseOf("a.ED_ITEMKIND", Plus(common, {{"4", ", 일반자재"},
                                                 {"5", ", 품질시험비"},
                                                 {"6", ", 환경관리비"},
                                                 {"7", ", 신기술(특허)적용"}}));
}

// The difference from the original quantity as SQLite writes a REAL ("-3.0").
const char* const QtyDifference = "round(a.BD_QTY - a.BD_ORIQTY, 5)";

std::string QuantityText(TStatementTexts texts) {
    const std::string decrease = "WHEN a.ADDQ = 0 AND a.BD_QTY < a.BD_ORIQTY THEN ', 물량감소(' || " +
                                 std::string(QtyDifference) + " || ')' ";
    if (texts == TStatementTexts::Revisable) return "''";
    if (texts == TStatementTexts::Full || texts == TStatementTexts::Changed)
        return "(CASE " + decrease + "WHEN " + (texts == TStatementTexts::Full ? "a.ADDQ = 0 AND " : "") +
               "a.BD_QTY > a.BD_ORIQTY THEN ', 물량증가(' || " + QtyDifference + " || ')' ELSE '' END)";
    return "(CASE " + decrease + "WHEN a.ADDQ > 0 THEN ', 물량증가(' || a.ADDQ || ')' ELSE '' END)";
}

std::string QuantityMark(TStatementTexts texts) {
    if (texts == TStatementTexts::Revisable) return "''";
    if (texts == TStatementTexts::Full || texts == TStatementTexts::Changed)
        return std::string("(CASE WHEN a.BD_QTYMODIFIED IS NOT '1'") +
               (texts == TStatementTexts::Full ? " OR a.ADDQ <> 0" : "") + " THEN '' WHEN a.BD_QTY < a.BD_ORIQTY "
               "THEN '(감)' "
               "WHEN a.BD_QTY > a.BD_ORIQTY THEN '(증)' ELSE '' END)";
    return "(CASE WHEN a.BD_QTYMODIFIED IS NOT '1' THEN '' WHEN a.ADDQ = 0 THEN '(감)' WHEN a.ADDQ > 0 THEN "
           "'(증)' "
           "ELSE '' END)";
}

// unchanged: the SQL condition of a row the change left alone.
std::string ChangeText(const std::string& qty, const std::string& unchanged) {
    return "(CASE WHEN a.BD_CLASS IS NOT 'S' THEN '' WHEN " + unchanged +
           " THEN "
           "', 변경사항없음' WHEN a.BD_ITEMMODIFIED = '1' AND a.BD_QTYMODIFIED = '1' THEN ', 세부공종변경' "
           "|| " +
           qty + " WHEN a.BD_ITEMMODIFIED = '1' THEN ', 세부공종변경' WHEN a.BD_QTYMODIFIED = '1' THEN " +
           qty + " ELSE '' END)";
}

// The original name, size and unit, shared by current and deleted rows.
const char* const OriginalNameColumns =
    "CASE WHEN a.HEAD THEN a.IND || a.BD_NAME WHEN a.MODIFIED THEN a.BD_ORINAME ELSE a.BD_NAME END AS "
    "BD_ORINAME, "
    "CASE WHEN a.HEAD THEN '' WHEN a.MODIFIED THEN a.BD_ORISIZE ELSE a.BD_SIZE END AS BD_ORISIZE, "
    "CASE WHEN a.HEAD THEN '' WHEN a.MODIFIED THEN a.BD_ORIUNIT ELSE a.BD_UNIT END AS BD_ORIUNIT, ";

// The rows of a bill table with the flags every column tests: HEAD (a heading), MODIFIED,
// UNCHANGED, IND (BD_LEVEL - 1 blanks, at most 12) and, for current rows, ADDQ (the added
// quantity, 0 when missing).
std::string FlaggedRows(const std::string& table, bool addedQuantity, const std::string& where) {
    std::string sql =
        "SELECT d.*, d.BD_CLASS IS 'G' AS HEAD, (d.BD_QTYMODIFIED IS '1' OR d.BD_ITEMMODIFIED IS '1') "
        "AS MODIFIED, (d.BD_QTYMODIFIED IS '0' AND d.BD_ITEMMODIFIED IS '0') AS UNCHANGED, "
        "substr('            ', 1, min(max(IFNULL(d.BD_LEVEL, 0) - 1, 0), 12)) AS IND";
    if (addedQuantity) sql += ", IFNULL(q.BD_ADDQTY, 0) AS ADDQ";
    sql += " FROM " + table + " d";
    if (addedQuantity)
        sql += " LEFT JOIN BID_DETAILADDQTY q ON q.BP_CD = d.BP_CD AND q.BD_DETAILCD = d.BD_DETAILCD";
    return sql + " WHERE d.BP_CD = :BP_CD" + where;
}

std::string ChangedAmount(const char* cost, const char* price) {
    return std::string("a.") + cost + " + " + CutProduct(std::string("IFNULL(a.") + price + ", 0)", "a.ADDQ");
}

// The change memo, the row's own memo and the change mark of a current or registered row.
std::string MemoAndSection(const TChangeQueryOptions& o) {
    return ChangeMemoSql(o.Texts, QuantityText(o.Texts)) +
           " AS BD_MEMO, CASE WHEN IFNULL(a.BD_MEMO, '') <> '' THEN ', ' || a.BD_MEMO ELSE '' END AS BD_MEMO2, "
           "CASE WHEN a.HEAD THEN '' ELSE '변경' || " +
           QuantityMark(o.Texts) + " END AS SECTION2, ";
}

// BD_ORDERNO of the statements that order by it, and ORDERKEY, its number: the text orders
// "1200" before "250".
std::string OrderNumber(const TChangeQueryOptions& o, const std::string& value) {
    return o.RegisteredItems ? ", " + value + " AS BD_ORDERNO, CAST(" + value + " AS REAL) AS ORDERKEY" : "";
}

// Part A: the current rows, the original line and the change line.
std::string CurrentRowsSql(const TChangeQueryOptions& o) {
    const std::string where =
        std::string(" AND IFNULL(d.BD_KIND, '') <> '6'") + (o.PartnerRows ? PartnerCondition("d") : "");
    // The changed and revisable statements show the design prices on every row that no flag marks
    // "1"; the other statements only on rows whose flags are both "0".
    const std::string unchanged = o.Texts == TStatementTexts::Changed || o.Texts == TStatementTexts::Revisable
                                      ? "NOT a.MODIFIED"
                                      : "a.UNCHANGED";
    auto original = [&unchanged](const char* column) {
        return "CASE WHEN NOT a.HEAD AND " + unchanged + " THEN a." + column + " ELSE '' END AS BD_ORI" +
               (column + 3) + ", ";
    };
    auto changed = [](const std::string& value, const char* name) {
        return "CASE WHEN NOT a.HEAD AND a.MODIFIED THEN " + value + " ELSE '' END AS " + name + ", ";
    };
    // Only what the change altered; an inserted item (InsertedItems) as it stands.
    auto description = [&o](const char* column, const char* original, const char* indent) {
        return std::string("CASE ") +
               (o.InsertedItems ? std::string("WHEN a.BD_ITEMMODIFIED = '2' THEN a.") + column + " " : "") +
               "WHEN a.BD_ITEMMODIFIED = '1' AND a." + original + " IS NOT a." + column + " THEN " + indent +
               "a." + column + " ELSE '' END AS " + column + ", ";
    };
    return "SELECT a.BP_CD AS BP_CD, a.BD_CLASS AS BD_CLASS, a.BD_DETAILCD AS BD_DETAILCD, 0 AS ROW_ORDER, "
           "a.BD_ACODE AS BD_ACODE, a.ED_NUM AS ED_NUM, a.BD_ORICODE AS BD_ORICODE, '원설계' AS SECTION1, " +
           std::string(OriginalNameColumns) +
           "CASE WHEN a.HEAD THEN '' WHEN a.BD_QTYMODIFIED = '1' THEN a.BD_ORIQTY ELSE a.BD_QTY END AS "
           "BD_ORIQTY, " +
           original("BD_MPRICE") + original("BD_LPRICE") + original("BD_EPRICE") + original("BD_TPRICE") +
           original("BD_MCOST") + original("BD_LCOST") + original("BD_ECOST") + original("BD_TCOST") +
           "CASE WHEN a.HEAD THEN '' WHEN a.BD_ESTIMATEGJ BETWEEN '1' AND '99' THEN a.BD_ESTIMATEGJ ELSE "
           "'심사제외' "
           "END AS BD_ESTIMATEGJ, " +
           MemoAndSection(o) + description("BD_NAME", "BD_ORINAME", "a.IND || ") +
           description("BD_SIZE", "BD_ORISIZE", "") + description("BD_UNIT", "BD_ORIUNIT", "") +
           "CASE WHEN a.BD_QTYMODIFIED = '1' THEN a.BD_QTY + a.ADDQ ELSE '' END AS BD_QTY, " +
           changed("a.BD_MPRICE", "BD_MPRICE") + changed("a.BD_LPRICE", "BD_LPRICE") +
           changed("a.BD_EPRICE", "BD_EPRICE") + changed("a.BD_TPRICE", "BD_TPRICE") +
           changed(ChangedAmount("BD_MCOST", "BD_MPRICE"), "BD_MCOST") +
           changed(ChangedAmount("BD_LCOST", "BD_LPRICE"), "BD_LCOST") +
           changed(ChangedAmount("BD_ECOST", "BD_EPRICE"), "BD_ECOST") +
           "CASE WHEN NOT a.HEAD AND a.MODIFIED THEN a.BD_TCOST + " +
           CutProduct("IFNULL(a.BD_MPRICE, 0)", "a.ADDQ") + " + " +
           CutProduct("IFNULL(a.BD_LPRICE, 0)", "a.ADDQ") + " + " +
           CutProduct("IFNULL(a.BD_EPRICE, 0)", "a.ADDQ") + " ELSE '' END AS BD_TCOST" +
           OrderNumber(o, "a.BD_ORDERNO") + " FROM (" + FlaggedRows("Bid_Detail", true, where) + ") a";
}

// The part's newly registered items: no design line (zeros), the registered item as the change
// line; no item kinds in the memo.
std::string RegisteredRowsSql(const TChangeQueryOptions& o) {
    return "SELECT a.BP_CD, a.BD_CLASS, a.BD_DETAILCD, 0, '', '', '', '원설계', '', '', '', '0', '0', '0', "
           "'0', '0', '0', '0', '0', '0', a.BD_ESTIMATEGJ, " +
           MemoAndSection(o) +
           "a.IND || a.BD_NAME, a.BD_SIZE, a.BD_UNIT, a.BD_QTY, a.BD_MPRICE, a.BD_LPRICE, a.BD_EPRICE, "
           "a.BD_TPRICE, a.BD_MCOST, a.BD_LCOST, a.BD_ECOST, a.BD_TCOST" +
           OrderNumber(o, "a.BD_ORDERNO") + " FROM (SELECT r.*, NULL AS ED_ITEMKIND FROM (" +
           FlaggedRows("BID_DETAILNEWREG", false, "") + ") r) a";
}

// The change line and the original prices of a row that has none.
const char* const EmptyPricesAndChange =
    "'' AS BD_ORIMPRICE, '' AS BD_ORILPRICE, '' AS BD_ORIEPRICE, '' AS BD_ORITPRICE, '' AS BD_ORIMCOST, "
    "'' AS BD_ORILCOST, '' AS BD_ORIECOST, '' AS BD_ORITCOST, ";

// Part B: the deleted rows, their original line and "변경(삭제)".
std::string DeletedRowsSql(const TChangeQueryOptions& o) {
    const std::string cls =
        o.Texts == TStatementTexts::Full || o.Texts == TStatementTexts::Revisable ? "'S'" : "a.BD_CLASS";
    return "SELECT a.BP_CD, " + cls + ", a.BD_DETAILCD, 1, a.BD_ACODE, a.ED_NUM, a.BD_ORICODE, '원설계', " +
           OriginalNameColumns + "a.BD_ORIQTY, " + EmptyPricesAndChange +
           "a.BD_ESTIMATEGJ, ', 세부공종삭제' || CASE WHEN IFNULL(a.BD_MEMO, '') <> '' THEN ', ' || "
           "a.BD_MEMO "
           "ELSE '' END, '', '변경(삭제)', '', '', '', '', '', '', '', '', '', '', '', ''" +
           OrderNumber(o, "'ZZZ'") + " FROM (" +
           FlaggedRows("BID_DETAIL_DEL", false, o.PartnerRows ? PartnerCondition("d") : "") + ") a";
}

const char* const FirstPart = ":BP_CD = (SELECT MIN(p.BP_CD) FROM Bid_Part p)";

// Part C: the heading of the new items.
std::string NewItemsHeadingSql(const TChangeQueryOptions& o) {
    return "SELECT " + o.NewItemsPart +
           ", 'S', 9000000, 0, '', '', '', '원설계', '새로운 공종별 목적물 물량(세부공종)', "
           "'', '', '', " +
           EmptyPricesAndChange + "'', '', '', '', '', '', '', '', '', '', '', '', '', '', '', ''" +
           OrderNumber(o, "''") + " WHERE " +
           FirstPart + " AND EXISTS (SELECT 1 FROM BID_DETAILADD)";
}

// Part D: the new items, "신규" with an empty original line.
std::string NewItemsSql(const TChangeQueryOptions& o) {
    return "SELECT " + o.NewItemsPart +
           ", 'S', 9000000 + n.BDA_DETAILCD, 2, '', '', '', '원설계', '', '', '', '', " +
           EmptyPricesAndChange +
           "n.BDA_ESTMATEGJ, '', '', '신규', ' ' || n.BDA_NAME, n.BDA_SIZE, n.BDA_UNIT, n.BDA_QTY, "
           "n.BDA_MPRICE, "
           "n.BDA_LPRICE, n.BDA_EPRICE, n.BDA_TPRICE, n.BDA_MCOST, n.BDA_LCOST, n.BDA_ECOST, n.BDA_TCOST" +
           OrderNumber(o, "''") + " FROM BID_DETAILADD n WHERE " +
           FirstPart;
}

} // namespace

std::string BidDetailItemSql(TStatementTexts texts, bool partnerRows) {
    auto blankOnHeading = [](const char* column) {
        return std::string("CASE WHEN d.BD_Class = 'G' THEN '' ELSE d.") + column + " END AS qx_" +
               (column + 3) + ", ";
    };
    return "SELECT d.BD_DetailCd AS BD_DetailCd, d.ED_NUM AS ED_NUM, d.BD_Size AS BD_Size, d.BD_Acode AS "
           "BD_Acode, "
           "d.BD_Memo AS BD_Memo, " +
           IndentedItemName() +
           " AS qx_Name, CASE WHEN d.BD_Class IS NOT 'G' THEN d.BD_Qty WHEN d.BD_Qty > 1 THEN d.BD_Qty ELSE "
           "'' END AS "
           "qx_Qty, CASE WHEN d.BD_Class IS NOT 'G' THEN d.BD_Unit WHEN d.BD_Qty > 1 THEN d.BD_Unit ELSE '' "
           "END AS "
           "qx_Unit, " +
           blankOnHeading("BD_MPrice") + blankOnHeading("BD_LPrice") + blankOnHeading("BD_EPrice") +
           blankOnHeading("BD_TPrice") + blankOnHeading("BD_MCost") + blankOnHeading("BD_LCost") +
           blankOnHeading("BD_ECost") + blankOnHeading("BD_TCost") +
           "CASE WHEN d.BD_Class = 'G' THEN '' WHEN d.BD_EstimateGJ IN ('0', 'FALSE') THEN '심사제외' WHEN "
           "d.BD_EstimateGJ = 'B' THEN '간접노무비' WHEN d.BD_EstimateGJ = 'C' THEN '경비등합계' WHEN "
           "d.BD_EstimateGJ "
           "= 'D' THEN '일반관리비' ELSE d.BD_EstimateGJ END AS qx_EstimateGJ, " +
           ItemKindText(texts) +
           " AS qx_Memo1 FROM Bid_Detail d WHERE d.BP_CD = :BP_CD AND IFNULL(d.BD_Kind, '') <> '6'" +
           (partnerRows ? PartnerCondition("d") : "") + " ORDER BY d.BD_DetailCd";
}

std::string BidDetailChangeSql(const TChangeQueryOptions& o) {
    std::string sql = CurrentRowsSql(o);
    if (o.RegisteredItems) sql += " UNION ALL " + RegisteredRowsSql(o);
    if (o.DeletedRows) sql += " UNION ALL " + DeletedRowsSql(o);
    if (o.NewItems) sql += " UNION ALL " + NewItemsHeadingSql(o) + " UNION ALL " + NewItemsSql(o);
    // The deleted rows (order number "ZZZ") after every other row; equal order numbers by item code.
    if (o.RegisteredItems) return sql + " ORDER BY ROW_ORDER, ORDERKEY, BD_DETAILCD";
    return sql +
           (o.CurrentRowsFirst ? " ORDER BY ROW_ORDER, BD_DETAILCD" : " ORDER BY BD_DETAILCD, ROW_ORDER");
}

std::string ChangeMemoSql(TStatementTexts texts, const std::string& quantityWord) {
    // The revisable statement calls a row unchanged when neither flag is "1" (a NULL or a "2" too);
    // the other statements only when both are "0".
    const std::string unchanged = texts == TStatementTexts::Revisable
                                      ? "a.BD_QTYMODIFIED IS NOT '1' AND a.BD_ITEMMODIFIED IS NOT '1'"
                                      : "a.BD_QTYMODIFIED = '0' AND a.BD_ITEMMODIFIED = '0'";
    return "IFNULL(" + ChangeText(quantityWord, unchanged) + ", '') || IFNULL(" + ItemKindMemo(texts) +
           ", '') || IFNULL(" + ChangeKindText(texts) + ", '')";
}

std::string PartNameSql() {
    return "SELECT BP_NAME FROM Bid_Part WHERE BP_Cd = :BP_CD";
}
