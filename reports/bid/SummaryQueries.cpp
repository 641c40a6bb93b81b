/*
 * Builds the SQLite statements of the summary tables as text, and binds their level limit. The
 * variant functions pick a static variant by edition number. The builders join small row makers
 * into one compound SELECT whose first SELECT names the columns, so each later SELECT gives bare
 * values in the same order. The grand statements read every part of the bid through CTEs; the
 * work-type statements read the one part :BP_CD. Orders are numbers or quoted texts according to
 * the variant, and quoted orders compare as texts.
 */
#include "reports/bid/SummaryQueries.h"

#include "data/CutProduct.h"
#include "platform/SQLiteDatabase.h"

#include <charconv>
#include <cstdint>

namespace {

// These two names are shared by every separate-kind list, so the PS row and the rate-exempt row
// read the same in every edition.
const char* const PsName = "미확정설계공종(PS)";
const char* const RateExemptName = "제요율적용제외공종";

// The kinds listed apart that both summaries of an edition share (by kind number, or by the
// texts of edition 10).
const std::vector<TSummaryKind> OtherSeparateKinds = {{4, "4", PsName},
                                                      {5, "5", RateExemptName},
                                                      {9, "9", "안전관리비"},
                                                      {10, "10", "TAB"},
                                                      {18, "18", "품질관리비"}};
// Edition 13 lists kinds 9, 12 and 13 under its own names. GrandSummaryVariant appends kind 17 to
// its copy for the grand summary only; the work-type summary uses this list as it stands.
const std::vector<TSummaryKind> Ed13SeparateKinds = {{4, "4", PsName},
                                                     {5, "5", RateExemptName},
                                                     {9, "9", "건설공사안전관리비I"},
                                                     {12, "12", "건설공사안전관리비II"},
                                                     {13, "13", "TAB용역비"}};
// The revisable bids' summaries list kinds 4 and 5 alone, ordered by their kind as text.
const std::vector<TSummaryKind> RevisableSeparateKinds = {{4, "4", PsName}, {5, "5", RateExemptName}};
// These orders are used as texts. Kinds 8, 9 and 10 take "6" to "8", so the five kind rows print
// in one run, "4" to "8", after the spacers' "3".
const std::vector<TSummaryKind> Ed10SeparateKinds = {{4, "4", PsName},
                                                     {5, "5", RateExemptName},
                                                     {8, "6", "TAB"},
                                                     {9, "7", "설치-완제품비"},
                                                     {10, "8", "임목폐기물"}};

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// "'0', '7', '8'": BD_KIND is a text column.
std::string KindList(const std::vector<int>& kinds) {
    // An empty vector gives an empty string. WorkTypeSummarySql checks its exclusion list for
    // emptiness before building that IN list.
    std::string list;
    for (int k : kinds)
        list += (list.empty() ? "'" : ", '") + std::to_string(k) + "'";
    return list;
}

// This gives only the kind numbers, for the IN list that picks the rows which KindCase then orders
// and names.
std::vector<int> KindsOf(const std::vector<TSummaryKind>& kinds) {
    std::vector<int> list;
    for (const TSummaryKind& k : kinds)
        list.push_back(k.Kind);
    return list;
}

// An order value as the variant writes it: a number, or a text that sorts as text.
std::string OrderValue(bool textOrder, const std::string& order) {
    // Quoting makes every order of a text variant a text. As texts, "21" sorts before "3"; as
    // numbers, 21 sorts after 18.
    return textOrder ? Quoted(order) : order;
}

// CASE BD_KIND WHEN '4' THEN <order or name> ... END over the separate kinds.
std::string KindCase(const std::vector<TSummaryKind>& kinds, bool textOrder, bool name) {
    // A kind outside the list would give NULL, but each caller selects only the listed kinds. For
    // example, RevisableSeparateKinds with text orders gives CASE BD_KIND WHEN '4' THEN '4' WHEN
    // '5' THEN '5' END.
    std::string sql = "CASE BD_KIND";
    for (const TSummaryKind& k : kinds)
        sql += " WHEN '" + std::to_string(k.Kind) + "' THEN " +
               (name ? Quoted(k.Name) : OrderValue(textOrder, k.Order));
    return sql + " END";
}

// Four sums of the amount columns, each times the row's BD_SUMPQTY when multiplied.
std::string AmountSums(bool multiplied) {
    // The sums carry no aliases, because they fill the amount places of a later SELECT in a
    // compound select, which takes its names from the first SELECT. An empty or all-NULL group
    // sums to 0.
    std::string sql;
    for (const char* c : {"BD_MCOST", "BD_LCOST", "BD_ECOST", "BD_TCOST"})
        sql += std::string(sql.empty() ? "" : ", ") + "IFNULL(SUM(" + c +
               (multiplied ? " * BD_SUMPQTY" : "") + "), 0)";
    return sql;
}

// The bill level of a row as a whole number, whatever the column's declared type.
const char* const Level = "CAST(BD_Level AS INTEGER)";

// The name indented by two blanks per level below 1; levels outside 1 to 12 give an empty name.
std::string IndentedName() {
    // Level 1 takes no blank, and level 12 takes all 22 blanks of the literal (2 × 11). Level 3,
    // for example, gives substr(..., 1, 4): four blanks before the name. A NULL name prints as the
    // blanks alone.
    return std::string("CASE WHEN ") + Level + " BETWEEN 1 AND 12 THEN substr('" + std::string(22, ' ') +
           "', 1, 2 * (" + Level + " - 1)) || IFNULL(BD_Name, '') ELSE '' END";
}

std::string LevelLimit() {
    // When :LEVEL is unbound it reads as NULL and every row passes. When a limit is bound, a row
    // whose level is NULL fails the comparison and is left out.
    return std::string("(:LEVEL IS NULL OR ") + Level + " <= :LEVEL)";
}

// Spacer rows come from the loop table's rows below 4, and each carries its ML_Num as the last
// sort key. Only number 3 gets a name; any other spacer prints blank.
const char* const Spacers = "FROM QX_Loop WHERE ML_Num < 4";
const char* const SpacerName = "CASE WHEN ML_Num = 3 THEN '(별도계산항목)' END";

} // namespace

// ---------------------------------------------------------------- grand summary

const TGrandSummaryVariant& GrandSummaryVariant(int editionNo) {
    // The function-local statics are built once, on the first call, and returned by reference. The
    // shared variant uses numeric orders and sums kinds 0, 7, 8, 11 and 17 as the parts' own work.
    static const TGrandSummaryVariant other{false, {0, 7, 8, 11, 17}, OtherSeparateKinds};
    // A lambda builds this variant so that kind 17 can be appended to the shared edition-13 list.
    // Its order 17 falls after 13 and before the separate-item row's 21.
    static const TGrandSummaryVariant ed13 = [] {
        TGrandSummaryVariant v{false, {0, 7}, Ed13SeparateKinds};
        v.SeparateKinds.push_back({17, "17", "품질관리비"}); // the work-type summary leaves it with the items
        return v;
    }();
    // Because the orders are texts, edition 10's separate-item row "21" and direct-cost row "22"
    // sort right after the total "2" and before the spacers "3".
    static const TGrandSummaryVariant ed10{true, {0, 7}, Ed10SeparateKinds};
    // Ten kinds are listed apart here. Their text orders, "901" to "910", all follow the spacers'
    // "3", while "21" and "22" sit between the total and the spacers.
    static const TGrandSummaryVariant ed11{true,
                                           {0, 7, 11, 17},
                                           {{4, "901", PsName},
                                            {5, "902", RateExemptName},
                                            {9, "903", "안전관리비"},
                                            {10, "904", "TAB"},
                                            {12, "905", "품질시험및관리비"},
                                            {13, "906", "사급자재"},
                                            {14, "907", "PS공사"},
                                            {15, "908", "폐기물처리"},
                                            {16, "909", "지정폐기물처리비"},
                                            {18, "910", "안전관리비"}}};
    // Every edition other than 10, 11 and 13, including an unknown number, gets the shared
    // variant.
    switch (editionNo) {
    case 10:
        return ed10;
    case 11:
        return ed11;
    case 13:
        return ed13;
    default:
        return other;
    }
}

namespace {

// The columns of a grand-summary row after QX_ORDER and PRTDATE.
std::string GrandRow(const std::string& order, const std::string& name, const std::string& qty,
                     const std::string& unit, const std::string& amounts, const std::string& temp,
                     const std::string& cd) {
    // The aliases of the first GrandRow name the statement's columns. GrandOrder sorts on
    // QX_ORDER, QX_CD and TEMP by these names.
    return "SELECT '' AS ED_NUM, " + order + " AS QX_ORDER, :PRTDATE AS PRTDATE, " + name +
           " AS QX_NAME, '' AS QX_SIZE, " + qty + " AS QX_QTY, " + unit + " AS QX_UNIT, " + amounts + ", " +
           temp + " AS TEMP, " + cd + " AS QX_CD";
}

const char* const AmountNames = "M AS QX_MCOST, L AS QX_LCOST, E AS QX_ECOST, T AS QX_TCOST";
const char* const ZeroAmounts = "0 AS QX_MCOST, 0 AS QX_LCOST, 0 AS QX_ECOST, 0 AS QX_TCOST";

// The rows of every grand summary: parts (from the CTE "parts" with BP_CD, M, L, E, T), the
// total (CTE "total"), the spacers and the kind rows of the given kinds.
std::string GrandCommonRows(bool text, const std::string& kindRowFilter,
                            const std::vector<TSummaryKind>& kinds) {
    // Every order goes through OrderValue so that all rows of one statement carry one type of
    // order. SQLite sorts every number before every text, so mixing the two types would break the
    // sequence.
    auto order = [text](const char* o) { return OrderValue(text, o); };
    // A part row appears only for a part that has main-kind rows (parts groups main) and a
    // Bid_Part row (the inner join). Kind rows sum the whole bid's S rows of each listed kind, one
    // row per kind present, so a kind with no rows prints nothing.
    return GrandRow(order("1"), "p.BP_PARTCD", "'1'", "'식'",
                    "s.M AS QX_MCOST, s.L AS QX_LCOST, s.E AS QX_ECOST, s.T AS QX_TCOST", "NULL", "p.BP_CD") +
           " FROM parts s JOIN Bid_Part p ON p.BP_CD = s.BP_CD UNION ALL " +
           GrandRow(order("2"), "'계'", "''", "''", AmountNames, "NULL", "99999999") +
           " FROM total UNION ALL " +
           GrandRow(order("3"), SpacerName, "''", "''", ZeroAmounts, "ML_Num", "NULL") + " " + Spacers +
           " UNION ALL " +
           GrandRow(KindCase(kinds, text, false), KindCase(kinds, text, true), "'1'", "'식'",
                    "IFNULL(SUM(BD_MCOST * BD_SUMPQTY), 0), IFNULL(SUM(BD_LCOST * BD_SUMPQTY), 0), "
                    "IFNULL(SUM(BD_ECOST * BD_SUMPQTY), 0), IFNULL(SUM(BD_TCOST * BD_SUMPQTY), 0)",
                    "NULL", "NULL") +
           " FROM Bid_Detail WHERE BD_CLASS = 'S' AND BD_KIND IN (" + KindList(KindsOf(kinds)) + ")" +
           kindRowFilter + " GROUP BY BD_KIND";
}

// Each row's amounts are multiplied by its BD_SUMPQTY before summing. For example, a row with
// BD_MCOST 200 and BD_SUMPQTY 3 adds 600 to M.
const char* const MultipliedAmounts = "BD_MCOST * BD_SUMPQTY AS M, BD_LCOST * BD_SUMPQTY AS L, "
                                      "BD_ECOST * BD_SUMPQTY AS E, BD_TCOST * BD_SUMPQTY AS T";
// TEMP only separates the spacers, which share order "3" and a NULL QX_CD.
const char* const GrandOrder = " ORDER BY QX_ORDER, QX_CD, TEMP";

// Sums CutProduct of each added quantity and the given unit price of its joined bill row. With no
// joined row, the sum is 0.
std::string AddedQuantityCut(const char* price) {
    return "IFNULL(SUM(" + CutProduct("q.BD_ADDQTY", std::string("d.") + price) + "), 0)";
}

} // namespace

std::string GrandSummarySql(const TGrandSummaryVariant& v, int judgeWay) {
    const bool text = v.TextOrder;
    // Judge ways 5 to 8, 11 and 13 name the separate-item row "별도세부공종". Every other way, including
    // 0 and unknown ways, gets the article wording.
    const bool detailed =
        judgeWay == 5 || judgeWay == 6 || judgeWay == 7 || judgeWay == 8 || judgeWay == 11 || judgeWay == 13;
    const std::string separateName = detailed ? "'별도세부공종'" : "'제30조제4호에 따른 별도 공종'";
    // main keeps the S rows of the main kinds, multiplied. total has no GROUP BY, so it yields one
    // row even for an empty bid, then with 0s. sep cross-joins two aggregates that have no GROUP
    // BY, so it always has one row. Its N counts the added items plus the added quantities that
    // found their bill row, and WHERE N > 0 drops both closing rows when that count is 0. The
    // separate row's total is M + L + E. For example, sep 100, 50 and 10 with a total T of 1000
    // gives a direct-cost T of 1160.
    return std::string("WITH main AS (SELECT BP_CD, ") + MultipliedAmounts +
           " FROM Bid_Detail WHERE BD_CLASS = 'S' AND BD_KIND IN (" + KindList(v.MainKinds) +
           ")), parts AS (SELECT BP_CD, IFNULL(SUM(M), 0) AS M, IFNULL(SUM(L), 0) AS L, IFNULL(SUM(E), 0) AS "
           "E, "
           "IFNULL(SUM(T), 0) AS T FROM main GROUP BY BP_CD), total AS (SELECT IFNULL(SUM(M), 0) AS M, "
           "IFNULL(SUM(L), 0) AS L, IFNULL(SUM(E), 0) AS E, IFNULL(SUM(T), 0) AS T FROM main), "
           // The separately calculated items: the added items, and the added quantities priced
           // at their items' unit prices, each product cut to its whole part.
           "sep AS (SELECT a.M + q.M AS M, a.L + q.L AS L, a.E + q.E AS E, a.N + q.N AS N FROM "
           "(SELECT IFNULL(SUM(BDA_MCOST), 0) AS M, IFNULL(SUM(BDA_LCOST), 0) AS L, IFNULL(SUM(BDA_ECOST), "
           "0) AS E, "
           "COUNT(*) AS N FROM BID_DETAILADD) a, (SELECT " +
           AddedQuantityCut("BD_MPRICE") + " AS M, " + AddedQuantityCut("BD_LPRICE") + " AS L, " +
           AddedQuantityCut("BD_EPRICE") +
           " AS E, COUNT(*) AS N FROM BID_DETAILADDQTY q JOIN Bid_Detail d ON d.BP_CD = q.BP_CD AND "
           "d.BD_DETAILCD "
           "= q.BD_DETAILCD) q) " +
           GrandCommonRows(text, "", v.SeparateKinds) + " UNION ALL " +
           GrandRow(OrderValue(text, "21"), separateName, "'1'", "'식'",
                    "M AS QX_MCOST, L AS QX_LCOST, E AS QX_ECOST, M + L + E AS QX_TCOST", "NULL", "NULL") +
           " FROM sep WHERE N > 0 UNION ALL " +
           GrandRow(OrderValue(text, "22"), "'직접공사비 계'", "'1'", "'식'",
                    "sep.M + total.M, sep.L + total.L, sep.E + total.E, sep.M + sep.L + sep.E + total.T",
                    "NULL", "NULL") +
           " FROM sep, total WHERE sep.N > 0" + GrandOrder;
}

std::string RevisableGrandSummarySql() {
    // counted takes the S rows of kinds 0, 7 and 8, plus rows of any class outside kinds 0, 4, 5,
    // 6 and 7 whose bd_npermitqty is '0'; a row meeting both tests counts once. The LEFT JOIN adds
    // new registrations only to parts that have counted rows, so a part with only new
    // registrations gets no row. total joins Bid_Part as the part rows do. As texts, '22' sorts
    // right after the total '2'.
    return std::string("WITH counted AS (SELECT BP_CD, ") + MultipliedAmounts +
           " FROM Bid_Detail WHERE (BD_KIND IN ('0', '7', '8') AND BD_CLASS = 'S') OR (BD_KIND NOT IN ('0', "
           "'4', "
           "'5', '6', '7') AND bd_npermitqty = '0')), "
           // The newly registered items count with their own amounts, not multiplied.
           "parts AS (SELECT c.BP_CD, c.M + IFNULL(n.M, 0) AS M, c.L + IFNULL(n.L, 0) AS L, c.E + "
           "IFNULL(n.E, 0) "
           "AS E, c.T + IFNULL(n.T, 0) AS T FROM (SELECT BP_CD, IFNULL(SUM(M), 0) AS M, IFNULL(SUM(L), 0) AS "
           "L, "
           "IFNULL(SUM(E), 0) AS E, IFNULL(SUM(T), 0) AS T FROM counted GROUP BY BP_CD) c LEFT JOIN "
           "(SELECT BP_CD, IFNULL(SUM(BD_MCOST), 0) AS M, IFNULL(SUM(BD_LCOST), 0) AS L, "
           "IFNULL(SUM(BD_ECOST), 0) AS "
           "E, IFNULL(SUM(BD_TCOST), 0) AS T FROM BID_DETAILNEWREG GROUP BY BP_CD) n ON n.BP_CD = c.BP_CD), "
           "total AS (SELECT IFNULL(SUM(s.M), 0) AS M, IFNULL(SUM(s.L), 0) AS L, IFNULL(SUM(s.E), 0) AS E, "
           "IFNULL(SUM(s.T), 0) AS T FROM parts s JOIN Bid_Part p ON p.BP_CD = s.BP_CD) " +
           GrandCommonRows(true, "", RevisableSeparateKinds) + " UNION ALL " +
           GrandRow("'22'", "'직접공사비 계'", "'1'", "'식'", AmountNames, "NULL", "NULL") + " FROM total" +
           GrandOrder;
}

// ---------------------------------------------------------------- work-type summary

const TWorkTypeSummaryVariant& WorkTypeSummaryVariant(int editionNo) {
    // Orders here are numbers. The items are kinds 0, 7, 8, 11 and 17, minus the parents of kind 9
    // and 10 rows, and the total sums their S rows.
    static const TWorkTypeSummaryVariant other{false, {0, 7, 8, 11, 17}, {9, 10}, false, OtherSeparateKinds};
    // Kind 17 stays among the items here, while edition 13's grand summary lists it apart.
    static const TWorkTypeSummaryVariant ed13{false, {0, 7, 17}, {9, 12, 13}, false, Ed13SeparateKinds};
    // No parent rows are left out. The text orders "994" to "9918" all follow the spacers' "3".
    static const TWorkTypeSummaryVariant ed11{true,
                                              {0, 7, 8, 11, 17},
                                              {},
                                              false,
                                              {{4, "994", PsName},
                                               {5, "995", RateExemptName},
                                               {9, "999", "안전관리비"},
                                               {10, "9910", "TAB"},
                                               {12, "9912", "품질시험및관리비"},
                                               {13, "9913", "사급자재비"},
                                               {14, "9914", "PS공사"},
                                               {15, "9915", "폐기물처리비"},
                                               {16, "9916", "지정폐기물처리비"},
                                               {18, "9918", "안전관리비"}}};
    // This is the only variant whose total sums level-1 rows rather than S rows.
    static const TWorkTypeSummaryVariant ed10{true, {0, 7}, {}, true, Ed10SeparateKinds};
    switch (editionNo) {
    case 10:
        return ed10;
    case 11:
        return ed11;
    case 13:
        return ed13;
    default:
        return other;
    }
}

namespace {

// The columns of a work-type row: ED_NUM, prtdate, qx_Order, BD_DetailCd, qx_Level, qx_Name,
// qx_Size, qx_Qty, qx_Unit, the four unit prices (always 0), the four amounts, qx_Memo, Temp.
std::string WorkTypeRow(const std::string& num, const std::string& order, const std::string& detailCd,
                        const std::string& level, const std::string& name, const std::string& size,
                        const std::string& qty, const std::string& unit, const std::string& amounts,
                        const std::string& memo, const std::string& temp) {
    // These aliases become the column names of the whole compound select, which the builders'
    // ORDER BY refers to. The four unit prices are 0 in every row.
    return "SELECT " + num + " AS ED_NUM, :PRTDATE AS prtdate, " + order + " AS qx_Order, " + detailCd +
           " AS BD_DetailCd, " + level + " AS qx_Level, " + name + " AS qx_Name, " + size + " AS qx_Size, " +
           qty + " AS qx_Qty, " + unit +
           " AS qx_Unit, 0 AS qx_MPrice, 0 AS qx_LPrice, 0 AS qx_EPrice, 0 AS qx_TPrice, " + amounts + ", " +
           memo + " AS qx_Memo, " + temp + " AS Temp";
}

const char* const OwnAmounts =
    "BD_MCost AS qx_MCost, BD_LCost AS qx_LCost, BD_ECost AS qx_ECost, BD_TCost AS qx_TCost";
const char* const WorkTypeZeroAmounts = "0 AS qx_MCost, 0 AS qx_LCost, 0 AS qx_ECost, 0 AS qx_TCost";

std::string ItemRow(const std::string& order, const std::string& num, const std::string& memo) {
    // Items keep their own amounts, not multiplied by BD_SUMPQTY, and a NULL Temp, so items with
    // equal orders sort by BD_DetailCd alone.
    return WorkTypeRow(num, order, "BD_DetailCd", "BD_Level", IndentedName(), "BD_Size", "BD_Qty", "BD_Unit",
                       OwnAmounts, memo, "NULL");
}

std::string SpacerRow(const std::string& order) {
    // Temp carries ML_Num, which is the only key that tells the spacers apart, since their order
    // and code are equal.
    return WorkTypeRow("''", order, "NULL", "NULL", SpacerName, "''", "''", "''", WorkTypeZeroAmounts, "''",
                       "ML_Num");
}

std::string TotalRow(const std::string& order, const std::string& detailCd) {
    // Like the item rows, the total sums the rows' own amounts. An aggregate without GROUP BY
    // gives one total row even when no row matches, then with 0s.
    return WorkTypeRow("''", order, detailCd, "NULL", "'계'", "''", "''", "''", AmountSums(false), "''",
                       "NULL");
}

std::string KindRow(const std::vector<TSummaryKind>& kinds, bool text) {
    // Gives one row per kind present in the part, with amounts multiplied by BD_SUMPQTY; a kind
    // with no S row in the part prints nothing.
    return WorkTypeRow("''", KindCase(kinds, text, false), "NULL", "NULL", KindCase(kinds, text, true), "''",
                       "'1'", "'식'", AmountSums(true), "''", "NULL") +
           " FROM Bid_Detail WHERE BP_Cd = :BP_CD AND BD_Class = 'S' AND BD_Kind IN (" +
           KindList(KindsOf(kinds)) + ") GROUP BY BD_Kind";
}

} // namespace

std::string WorkTypeSummarySql(const TWorkTypeSummaryVariant& v) {
    const bool text = v.TextOrder;
    const std::string main = KindList(v.MainKinds);
    // The items are every row of the main kinds within the level limit, headings included. The
    // exclusion added below keeps only non-NULL BD_PCd values, because a single NULL in a NOT IN
    // list makes the test NULL for every row, which would drop all items.
    std::string items = ItemRow(OrderValue(text, "1"), "IFNULL(ED_NUM, '')", "BD_Memo") +
                        " FROM Bid_Detail WHERE BP_Cd = :BP_CD AND BD_Kind IN (" + main + ") AND " +
                        LevelLimit();
    // The parents of the named kinds' rows are left out; one list for the whole part, so a large
    // part is not searched once per row.
    if (!v.ParentsOfKindsLeftOut.empty())
        items +=
            " AND BD_DetailCd NOT IN (SELECT BD_PCd FROM Bid_Detail WHERE BP_Cd = :BP_CD AND BD_PCd IS NOT "
            "NULL AND BD_Kind IN (" +
            KindList(v.ParentsOfKindsLeftOut) + "))";
    // The total takes neither the level limit nor the parent exclusion, so it also covers rows the
    // item list leaves out.
    const std::string totalFilter = v.TotalOfLevelOne ? std::string(Level) + " = 1" : "BD_Class = 'S'";
    // UNION, unlike UNION ALL, merges rows that come out identical in every column. With numeric
    // orders, the kind rows (4, 5, 9, ...) follow the spacers (3).
    return "SELECT * FROM (" + items + " UNION " + TotalRow(OrderValue(text, "2"), "9999999") +
           " FROM Bid_Detail WHERE BP_Cd = :BP_CD AND BD_Kind IN (" + main + ") AND " + totalFilter +
           " UNION " + SpacerRow(OrderValue(text, "3")) + " " + Spacers + " UNION " +
           KindRow(v.SeparateKinds, text) + ") ORDER BY qx_Order, BD_DetailCd, Temp";
}

std::string RevisableWorkTypeSummarySql() {
    // S rows get a word after their memo. bd_npermitqty '0' with type '1' adds ' 가설공종', with type
    // '0' adds ' 주요공종', and bd_npermitqty '1' adds ' 일반공종'. Heading rows keep their memo alone.
    const std::string memo = "IFNULL(BD_Memo, '') || CASE WHEN BD_Class = 'S' THEN CASE WHEN bd_npermitqty = "
                             "'0' AND BD_NPERMITTYPE = "
                             "'1' THEN ' 가설공종' WHEN bd_npermitqty = '0' AND BD_NPERMITTYPE = '0' THEN ' "
                             "주요공종' WHEN bd_npermitqty "
                             "= '1' THEN ' 일반공종' ELSE '' END ELSE '' END";
    // New registrations show the type's word alone. The total, spacer and kind rows carry order
    // numbers 9999999997 to 9999999999, so they follow every item with a smaller number; an item
    // whose BD_ORDERNO is NULL sorts first. The total sums only the level-1 rows of kinds 0, 7 and
    // 8.
    const std::string newMemo =
        "CASE BD_NPERMITTYPE WHEN '1' THEN '가설공종' WHEN '0' THEN '주요공종' ELSE '' END";
    // BD_ORDERNO is text: the rows are ordered by its number ("250" before "1200").
    return "SELECT * FROM (" + ItemRow("'1'", "IFNULL(ED_NUM, '')", memo) +
           ", BD_ORDERNO AS BD_ORDERNO FROM Bid_Detail WHERE BP_Cd = :BP_CD AND " + LevelLimit() +
           " AND (BD_Kind IN ('0', '7', '8') OR (BD_Kind NOT IN ('0', '4', '5', '6', '7', '8') AND "
           "bd_npermitqty = "
           "'0')) UNION ALL " +
           ItemRow("'1'", "''", newMemo) + ", BD_ORDERNO FROM BID_DETAILNEWREG WHERE BP_Cd = :BP_CD AND " +
           LevelLimit() + " UNION ALL " + TotalRow("'2'", "NULL") +
           ", '9999999997' FROM Bid_Detail WHERE BP_Cd = :BP_CD AND BD_Kind IN ('0', '7', '8') AND " + Level +
           " = 1 UNION ALL " + SpacerRow("'3'") + ", '9999999998' " + Spacers + " UNION ALL " +
           WorkTypeRow("''", "BD_Kind", "NULL", "NULL", KindCase(RevisableSeparateKinds, true, true), "''",
                       "'1'", "'식'", AmountSums(true), "''", "NULL") +
           ", '9999999999' FROM Bid_Detail WHERE BP_Cd = :BP_CD AND BD_Class = 'S' AND BD_Kind IN ('4', '5') "
           "GROUP "
           "BY BD_Kind) ORDER BY CAST(BD_ORDERNO AS REAL), BD_DetailCd, qx_Order, Temp";
}

std::string WorkTypePartNameSql() {
    // If a part has both an 'N' and a 'Y' row, the 'N' row comes first. Rows with any other
    // BP_AlterYN are left out.
    return "SELECT CASE BP_PartCd WHEN 'A' THEN '건축' WHEN 'B' THEN '토목' WHEN 'C' THEN '설비' WHEN 'D' "
           "THEN "
           "'전기' WHEN 'E' THEN '통신' WHEN 'F' THEN '조경' ELSE BP_PartCd END AS qx_PartName FROM Bid_Part "
           "WHERE "
           "BP_Cd = :BP_CD AND BP_AlterYN IN ('N', 'Y') ORDER BY CASE BP_AlterYN WHEN 'N' THEN 1 ELSE 2 END";
}

std::string PartBillRowCountSql(bool withNewItems) {
    // Scalar subqueries always give one row, so N is 0 for a part with no rows.
    std::string sql = "SELECT (SELECT COUNT(*) FROM Bid_Detail WHERE BP_Cd = :BP_CD)";
    if (withNewItems) sql += " + (SELECT COUNT(*) FROM BID_DETAILNEWREG WHERE BP_Cd = :BP_CD)";
    return sql + " AS N";
}

void BindSummaryLevel(TSQLiteDatabase& db, const std::string& levelArgument) {
    // Only blanks are trimmed. A tab or another space character stays in the text, fails the
    // parse, and so sets no limit.
    std::size_t first = levelArgument.find_first_not_of(' ');
    std::size_t last = levelArgument.find_last_not_of(' ');
    // An empty or all-blank argument binds nothing.
    if (first == std::string::npos) return;
    const char* begin = levelArgument.data() + first;
    const char* end = levelArgument.data() + last + 1;
    // std::from_chars accepts a minus sign but not a plus, so one leading '+' is skipped. " +7 "
    // binds 7, while "+" alone or "++7" fails.
    if (*begin == '+') ++begin;
    std::int64_t level = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, level);
    // The level is bound only when the whole trimmed text is one number that fits in int64. "3a"
    // and a value beyond that range bind nothing, while "-2" binds -2.
    if (ec == std::errc() && ptr == end) db.AddParamInt(":LEVEL", level);
}
