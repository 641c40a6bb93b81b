// The quantity-change reason queries (see QtyChangeReasonSql.h). The five variants differ in how
// a decrease or increase is recognised, in the mark of an item outside the review groups, in the
// source of the new items and in the order; they are a table, and one builder puts a statement
// together from it.
#include "jobs/reasons/QtyChangeReasonSql.h"

#include "app/u_SysLib.h"

#include <stdexcept>

namespace morvane::reasons {

namespace {

// An added quantity of 0 and a null one count alike as none.
constexpr const char* Modified = "a.BD_QTYMODIFIED = '1'";
constexpr const char* NoAddedQty = "IFNULL(b.BD_ADDQTY, 0) = 0";

struct TVariant {
    int Job;
    std::string Decrease; // condition of "변경(감)"
    std::string Increase; // condition of "변경(증)"
    const char* OutsideGroups; // BD_ESTIMATEGJ of an item outside the review groups "1" to "99"
    bool NewRegistered;        // group C from BID_DETAILNEWREG, and the groups in their own order
};

const TVariant* FindVariant(int job) {
    const std::string mod = Modified, none = NoAddedQty;
    const std::string byQtyDec = mod + " AND " + none + " AND a.BD_QTY < a.BD_ORIQTY";
    const std::string byQtyInc = mod + " AND " + none + " AND a.BD_QTY > a.BD_ORIQTY";
    static const TVariant variants[] = {
        {27, mod + " AND " + none, mod + " AND b.BD_ADDQTY > 0", "심사 제외", false},
        {45, byQtyDec, byQtyInc, "심사 제외", false},
        {46, byQtyDec, byQtyInc, "심사 제외", false},
        {124, mod + " AND a.BD_QTY < a.BD_ORIQTY", mod + " AND a.BD_QTY > a.BD_ORIQTY", "", false},
        {147, byQtyDec, byQtyInc, "", true},
    };
    for (const TVariant& v : variants)
        if (v.Job == job) return &v;
    return nullptr;
}

// The current description where it was changed and differs from the design, else empty.
std::string ChangedText(const char* column, const char* design) {
    return std::string("CASE WHEN a.BD_ITEMMODIFIED = '1' AND IFNULL(a.") + column + ", '') <> IFNULL(a." +
           design + ", '') THEN a." + column + " ELSE '' END";
}

// Group A over `table` (Bid_Detail, or BID_DETAILNEWREG for job 147's new items) as `a`, with
// the item's added-quantity row as `b`.
std::string ChangedItems(const TVariant& v, int group, const char* table, bool leaveOutSundries) {
    std::string sql = "SELECT " + std::to_string(group) +
                      " AS GRP, a.BP_CD AS BP_CD, a.BD_DETAILCD AS BD_DETAILCD, '원설계' AS SECTION1,"
                      "\n a.BD_ORINAME AS BD_ORINAME, a.BD_ORISIZE AS BD_ORISIZE, a.BD_ORIUNIT AS BD_ORIUNIT,"
                      " a.BD_ORIQTY AS BD_ORIQTY,"
                      "\n CASE WHEN a.BD_ESTIMATEGJ BETWEEN '1' AND '99' THEN a.BD_ESTIMATEGJ ELSE '" +
                      std::string(v.OutsideGroups) +
                      "' END AS BD_ESTIMATEGJ,"
                      "\n CASE WHEN " +
                      v.Decrease + " THEN '변경(감)' WHEN " + v.Increase +
                      " THEN '변경(증)' ELSE '변경' END AS SECTION2,"
                      "\n " +
                      ChangedText("BD_NAME", "BD_ORINAME") + " AS BD_NAME,\n " +
                      ChangedText("BD_SIZE", "BD_ORISIZE") + " AS BD_SIZE,\n " +
                      ChangedText("BD_UNIT", "BD_ORIUNIT") +
                      " AS BD_UNIT,"
                      "\n CASE WHEN " +
                      Modified +
                      " THEN a.BD_QTY + IFNULL(b.BD_ADDQTY, 0) ELSE '' END AS BD_QTY,"
                      "\n IFNULL(b.BD_REASON, ' ') AS BD_REASON"
                      "\nFROM " +
                      table +
                      " a\nJOIN BID_DETAILADDQTY b ON b.BP_CD = a.BP_CD AND b.BD_DETAILCD = a.BD_DETAILCD";
    if (leaveOutSundries) sql += "\nWHERE IFNULL(a.BD_KIND, '') <> '6'";
    return sql;
}

const char* const DeletedItems = R"(SELECT 2, d.BP_CD, d.BD_DETAILCD, '원설계', d.BD_ORINAME, d.BD_ORISIZE,
 d.BD_ORIUNIT, d.BD_ORIQTY, d.BD_ESTIMATEGJ, '변경(삭제)', '', '', '', '', IFNULL(b.BD_REASON, ' ')
FROM BID_DETAIL_DEL d
LEFT JOIN BID_DETAILADDQTY b ON b.BP_CD = d.BP_CD AND b.BD_DETAILCD = d.BD_DETAILCD)";

const char* const AddedItems = R"(SELECT 3, 9000000, 9000000 + n.BDA_DETAILCD, '원설계', '', '', '', '',
 n.BDA_ESTMATEGJ, '신규', n.BDA_NAME, n.BDA_SIZE, n.BDA_UNIT, n.BDA_QTY, IFNULL(n.BD_REASON, ' ')
FROM BID_DETAILADD n)";

} // namespace

std::string QtyChangeReasonSql(int job) {
    const TVariant* v = FindVariant(job);
    if (!v) throw std::invalid_argument("No quantity-change reason query for job " + std::to_string(job));
    // Each column is an expression (+X): a column of a union would read by a declared type that
    // one of its groups gives it, and an empty design or changed quantity would read as 0.
    std::string sql = "SELECT";
    for (const char* column : {"BP_CD", "BD_DETAILCD", "PRTDATE", "SECTION1", "BD_ORINAME", "BD_ORISIZE",
                               "BD_ORIUNIT", "BD_ORIQTY", "BD_ESTIMATEGJ", "SECTION2", "BD_NAME", "BD_SIZE",
                               "BD_UNIT", "BD_QTY", "BD_REASON"}) {
        const std::string c = column;
        sql += (c == "BP_CD" ? " " : ", ") + (c == "PRTDATE" ? ":PRTDATE" : "+" + c) + " AS " + c;
    }
    sql += "\nFROM (\n";
    sql += ChangedItems(*v, 1, "BID_DETAIL", true);
    sql += "\nUNION ALL\n";
    sql += DeletedItems;
    sql += "\nUNION ALL\n";
    sql += v->NewRegistered ? ChangedItems(*v, 3, "BID_DETAILNEWREG", false) : std::string(AddedItems);
    sql += v->NewRegistered ? "\n)\nORDER BY GRP, BP_CD, BD_DETAILCD"
                            : "\n)\nORDER BY GRP = 3, BP_CD, BD_DETAILCD, GRP";
    return sql;
}

TSQLiteTable QtyChangeReasonRows(TSQLiteDatabase& db, int job) {
    const std::string sql = QtyChangeReasonSql(job);
    db.AddParamText(":PRTDATE", LocalToday());
    return db.GetTable(sql);
}

} // namespace morvane::reasons
