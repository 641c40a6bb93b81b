// The queries of the ratio reason papers and the evidence lists (see RatioPaperQueries.h).
#include "jobs/reasons/RatioPaperQueries.h"

#include "data/CutProduct.h"

namespace morvane::reasons {

namespace {

// The bid amount of one cost element over a group G.GJ: the deleted rows and the rows of
// quantity 0 at their survey price, the others at `current` (one price, or for the total the
// three element prices cut one by one).
std::string GroupAmount(const std::string& survey, const std::string& current) {
    // Each SUM sits in IFNULL because a group with no deleted rows, or no bill rows, sums to NULL
    // and would turn the whole amount NULL. Deleted rows and live rows of BD_Qty 0 both count at
    // design quantity × survey price; only the rest use `current`, which the callers also build on
    // BD_ORIQTY.
    return "IFNULL((SELECT SUM(" + CutProduct("D.BD_ORIQTY", "D." + survey) +
           ") FROM BID_DETAIL_DEL D WHERE D.BD_EstimateGJ = G.GJ), 0) + "
           "IFNULL((SELECT SUM(CASE WHEN T3.BD_Qty = 0 THEN " +
           CutProduct("T3.BD_ORIQTY", "T3." + survey) + " ELSE " + current +
           " END) FROM Bid_Detail T3 WHERE T3.BD_EstimateGJ = G.GJ), 0)";
}

std::string Ratio(const std::string& amount, const std::string& design, const std::string& name) {
    // Multiplying by 1.0 keeps SQLite from integer division. The ratio is scaled to tenths of a
    // percent, cut, then scaled back: amount 2 over design 3 gives 666.67, cut to 666, read as
    // 66.6.
    return "CASE WHEN X." + design + " = 0 THEN '-' ELSE " +
           CutProduct("X." + amount + " * 1.0 / X." + design + " * 100 * 10") + " * 0.1 END AS " + name;
}

} // namespace

std::string RatioPaperSql(bool oneGroup) {
    // For rows priced at unit prices, the total's amount sums the three element products, each cut
    // on its own, so there it matches BD_MCOST + BD_LCOST + BD_ECOST rather than one product of a
    // total price.
    const std::string cut = [] {
        std::string sum;
        for (const char* price : {"BD_MPrice", "BD_LPrice", "BD_EPrice"})
            sum += (sum.empty() ? "" : " + ") + CutProduct("T3.BD_ORIQTY", std::string("T3.") + price);
        return sum;
    }();
    // The groups that have bill rows, a reason paper and design amounts; one paper and one row of
    // design amounts each, so that no bill row is counted twice.
    const std::string groups =
        "SELECT DISTINCT B.BD_EstimateGJ AS GJ FROM Bid_Detail B "
        "WHERE EXISTS (SELECT 1 FROM Bid_ReasonPaper P WHERE P.BR_EstimateGJ = B.BD_EstimateGJ) "
        "AND EXISTS (SELECT 1 FROM BID_ESTIMATEINFO E WHERE E.BE_EstimateGJ = B.BD_EstimateGJ)" +
        std::string(oneGroup ? " AND B.BD_EstimateGJ = :GJ" : "");
    // Each group joins exactly one paper and one estimate row through a rowid subquery: the paper
    // with the lowest BR_No as a number, ties by text and then rowid, so papers 9 and 10 pick 9;
    // and the first estimate row by rowid.
    const std::string inner =
        "SELECT G.GJ AS BD_ESTIMATEGJ, " +
        GroupAmount("BD_MsPrice", CutProduct("T3.BD_ORIQTY", "T3.BD_MPrice")) + " AS BD_MCOST, " +
        GroupAmount("BD_LsPrice", CutProduct("T3.BD_ORIQTY", "T3.BD_LPrice")) + " AS BD_LCOST, " +
        GroupAmount("BD_EsPrice", CutProduct("T3.BD_ORIQTY", "T3.BD_EPrice")) + " AS BD_ECOST, " +
        GroupAmount("BD_TsPrice", cut) +
        " AS BD_TCOST, T7.BE_MSCOST AS BE_MSCOST, T7.BE_LSCOST AS BE_LSCOST, T7.BE_ESCOST AS BE_ESCOST, "
        "T7.BE_TSCOST AS BE_TSCOST, C.BP_Cd AS BP_CD, C.BD_DetailCd AS BD_DETAILCD, C.BR_No AS BR_NO, "
        "C.BR_Title AS BR_TITLE, C.BR_Reason1 AS BR_REASON1, C.BR_Reason2 AS BR_REASON2, "
        "C.BR_Reason3 AS BR_REASON3, C.BR_Reason4 AS BR_REASON4, C.BR_Reason5 AS BR_REASON5 "
        "FROM (" +
        groups +
        ") G "
        "JOIN Bid_ReasonPaper C ON C.rowid = (SELECT P.rowid FROM Bid_ReasonPaper P "
        "WHERE P.BR_EstimateGJ = G.GJ ORDER BY CAST(P.BR_No AS INTEGER), P.BR_No, P.rowid LIMIT 1) "
        "JOIN BID_ESTIMATEINFO T7 ON T7.rowid = (SELECT E.rowid FROM BID_ESTIMATEINFO E "
        "WHERE E.BE_EstimateGJ = G.GJ ORDER BY E.rowid LIMIT 1)";
    // Wraps the amounts in X so the ratios can read them by alias; ties on BP_CD and BD_DETAILCD
    // fall back to the group as a number, so group 9 sorts before 10.
    return "SELECT X.*, " + Ratio("BD_MCOST", "BE_MSCOST", "MPERCENT") + ", " +
           Ratio("BD_LCOST", "BE_LSCOST", "LPERCENT") + ", " + Ratio("BD_ECOST", "BE_ESCOST", "EPERCENT") +
           ", " + Ratio("BD_TCOST", "BE_TSCOST", "TPERCENT") + " FROM (" + inner +
           ") X ORDER BY X.BP_CD, X.BD_DETAILCD, CAST(X.BD_ESTIMATEGJ AS INTEGER)";
}

std::string RatioPaperTitlesSql() {
    // A BR_ITEMID that is not a number casts to 0 and is left out; BR_ORDER sorts as a number
    // first, then as text, then by rowid.
    return "SELECT CAST(BR_ITEMID AS INTEGER) AS BR_ITEMID, BR_Title AS BR_TITLE FROM BID_REASON "
           "WHERE CAST(BR_ITEMID AS INTEGER) > 0 ORDER BY CAST(BR_ORDER AS INTEGER), BR_ORDER, rowid";
}

std::string PaperEvidenceNumbersSql() {
    // The inner join drops a link whose evidence number has no Bid_Proof row.
    return "SELECT b.BP_No AS BP_NO FROM BID_PROOFCON a JOIN Bid_Proof b ON a.BP_No = b.BP_No "
           "WHERE a.BR_NO = :BR_NO ORDER BY b.BP_No";
}

std::string PaperEvidenceListSql() {
    // BETWEEN includes both :LO and :HI, and the range is applied to the link's number.
    return "SELECT b.BP_No AS BP_NO, a.BR_No AS BR_NO, b.BP_ProofName AS BP_PROOFNAME, b.BP_Memo AS BP_MEMO, "
           "b.BP_ImageType AS BP_IMAGETYPE FROM BID_PROOFCON a JOIN Bid_Proof b ON a.BP_No = b.BP_No "
           "WHERE a.BR_NO = :BR_NO AND a.BP_NO BETWEEN :LO AND :HI ORDER BY b.BP_No";
}

std::string ProofDocumentsSql() {
    // The comma join with its WHERE acts as inner joins: evidence reaches a paper by BR_NO alone,
    // and a paper without evidence gives no row.
    return "SELECT C.BR_EstimateGJ AS BD_ESTIMATEGJ, C.BP_CD AS BP_CD, C.BR_NO AS BR_NO, "
           "B.BP_ProofName AS BP_PROOFNAME, B.BP_Memo AS BP_MEMO, B.BP_ImageType AS BP_IMAGETYPE, "
           "B.BP_NO AS BP_NO FROM Bid_ReasonPaper C, BID_PROOFCON A, Bid_Proof B "
           "WHERE A.BP_No = B.BP_No AND A.BR_NO = C.BR_NO "
           "ORDER BY CAST(C.BR_EstimateGJ AS INTEGER), A.BR_NO, CAST(B.BP_NO AS INTEGER), B.BP_NO";
}

std::string ProofInfoListSql(bool bidAmountEvidence) {
    // Both branches give the same column names, so a reader takes either list alike; neither one
    // sorts.
    if (bidAmountEvidence)
        return "SELECT B.BP_NO AS BP_NO, B.BP_CONTENT AS BP_CONTENT, B.BP_DESIGNVALUE AS BP_DESIGNVALUE, "
               "B.BP_BIDVALUE AS BP_BIDVALUE, B.BP_SOURCE AS BP_SOURCE, A.BP_PROOFNAME AS BP_PROOFNAME, "
               "B.BP_SIZE AS BP_SIZE, B.BP_REGDATE AS BP_REGDATE, A.BP_MEMO AS BP_MEMO "
               "FROM Bid_Proof A INNER JOIN BID_PROOF_INFO B ON A.BP_NO = B.BP_NO";
    return "SELECT B.BQP_NO AS BP_NO, B.BQP_CONTENT AS BP_CONTENT, B.BQP_DESIGNVALUE AS BP_DESIGNVALUE, "
           "B.BQP_BIDVALUE AS BP_BIDVALUE, B.BQP_SOURCE AS BP_SOURCE, A.BQP_PROOFNAME AS BP_PROOFNAME, "
           "B.BQP_SIZE AS BP_SIZE, B.BQP_REGDATE AS BP_REGDATE, A.BQP_MEMO AS BP_MEMO "
           "FROM Bid_QtyProof A INNER JOIN BID_QTYPROOF_INFO B ON A.BQP_NO = B.BQP_NO";
}

} // namespace morvane::reasons
