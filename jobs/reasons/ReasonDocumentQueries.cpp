// The statements of the reason-documents print (see ReasonDocumentQueries.h).
#include "jobs/reasons/ReasonDocumentQueries.h"

#include "jobs/reasons/ReasonPaperSql.h"

namespace morvane::reasons {

// Fields are filled in declaration order: cover and paper, breakdown, proof images, plan list,
// plan documents, evidence argument. For example, job 14 prints the cover, paper and breakdown
// with evidence from argument 4. An unlisted job gets all flags false and argument 0, so it prints
// nothing.
TReasonDocumentSet ReasonDocumentsOf(int job) {
    //             cover+paper breakdown images list  documents evidence argument
    switch (job) {
    case 10: return {true, false, false, false, false, 5};
    case 11: return {false, true, false, false, false, 0};
    case 12: return {false, false, true, false, false, 5};
    case 13: return {true, false, false, false, false, 4};
    case 14: return {true, true, false, false, false, 4};
    case 15: return {true, false, true, false, false, 4};
    case 16: return {true, false, false, false, false, 2};
    case 17: return {false, true, false, false, false, 0};
    case 18: return {false, false, true, false, false, 1};
    case 20: return {true, true, true, false, false, 4};
    // Jobs 21 and 22 print the same full set of documents.
    case 21:
    case 22: return {true, true, true, true, true, 1};
    case 54: return {false, false, false, true, false, 0};
    case 55: return {false, false, false, false, true, 5};
    case 56: return {true, false, false, true, true, 4};
    case 57: return {true, true, false, true, true, 4};
    case 58: return {true, false, true, true, true, 4};
    case 59: return {true, true, true, true, true, 4};
    case 60: return {false, false, false, true, true, 1};
    default: return {};
    }
}

// The same list also gives these jobs the unfiltered whole-bid ordering in ReasonDocumentSql.
bool IsWholeBidJob(int job) {
    return job == 16 || job == 17 || job == 18 || job == 21 || job == 22 || job == 60;
}

// The base reason-paper query is built up in SQL clause order: the optional item filter, then
// edition 4's GROUP BY, then ORDER BY.
std::string ReasonDocumentSql(int job, int editionNo, bool filtered, bool byReasonNo) {
    std::string sql = ReasonPaperSql();
    // byReasonNo has no effect unless filtered is set, because :BR_NO is only added inside the
    // filter.
    if (filtered) {
        sql += " AND a.BP_CD = :BP_CD AND a.BD_DetailCd = :BD_DETAILCD AND a.BD_EstimateGJ = :BD_ESTIMATEGJ";
        if (byReasonNo) sql += " AND C.BR_No = :BR_NO";
    }
    if (IsWholeBidJob(job)) {
        // The GROUP BY has to come before the ORDER BY added next, and it applies only to edition
        // 4's whole-bid jobs.
        if (editionNo == 4)
            sql += " GROUP BY C.BR_Title, a.BD_EstimateGJ, a.BD_OriCode, C.BR_REASONNO, a.BD_Name, a.BD_Size, "
                   "a.BD_Unit";
        // Casting the review group to an integer makes "10" sort after "9" rather than between "1"
        // and "2" as text would.
        sql += " ORDER BY CAST(a.BD_EstimateGJ AS INTEGER), a.BP_CD, a.BD_DETAILCD, C.BR_No";
    } else {
        sql += ReasonPaperWorkbookOrder;
    }
    return sql;
}

// Grouping on the file keeps a file linked to the paper more than once down to a single row.
const char* const PaperProofsSql =
    "SELECT B.BP_No, B.BP_ProofName FROM Bid_ProofCon A, Bid_Proof B "
    "WHERE A.BP_No = B.BP_No AND A.BR_No = :BR_NO "
    "GROUP BY B.BP_No, B.BP_ProofName ORDER BY A.BP_No";

const char* const PlanDocumentsSql = "SELECT * FROM BID_CONTRACTDOC WHERE BRP_NO = :BRP_NO ORDER BY BCD_NO1";

// Each comparison gives 0 or 1, and IFNULL makes a NULL text count as empty. A document with only
// BCD_NO2 and BCD_MEMO filled gives PRTMAKEYN = 2.
const char* const PlanContentCountSql =
    "SELECT (IFNULL(LENGTH(BCD_NO2), 0) > 0) + (IFNULL(LENGTH(BCD_NAME2), 0) > 0) + (IFNULL(LENGTH(BCD_WORKPROCESS2), 0) > 0) + "
    "(IFNULL(LENGTH(BCD_REASON2), 0) > 0) + (IFNULL(LENGTH(BCD_MEMO), 0) > 0) + (IFNULL(LENGTH(BCD_REASON111), 0) > 0) + "
    "(IFNULL(LENGTH(BCD_REASON121), 0) > 0) + (IFNULL(LENGTH(BCD_REASON131), 0) > 0) + (IFNULL(LENGTH(BCD_REASON211), 0) > 0) + "
    "(IFNULL(LENGTH(BCD_REASON221), 0) > 0) + (IFNULL(LENGTH(BCD_REASON222), 0) > 0) + (IFNULL(LENGTH(BCD_REASON223), 0) > 0) + "
    "(IFNULL(LENGTH(BCD_REASON224), 0) > 0) AS PRTMAKEYN "
    "FROM BID_CONTRACTDOC WHERE BRP_NO = :BRP_NO AND BCD_NO = :BCD_NO";

// :PREFIX is matched with LIKE, so any wildcard has to be part of the bound value.
const char* const PlanHeadingsSql = "SELECT * FROM BID_CDTITLE WHERE BC_CDID LIKE :PREFIX ORDER BY BC_CDID";

// The join to BID_CONTRACTDOC adds the document's number and name to each evidence row. Grouping
// on the file drops duplicate links.
const char* const PlanProofsSql =
    "SELECT B.BP_No, B.BP_ProofName, TD.BCD_NO1, TD.BCD_NAME1 "
    "FROM BID_CONTRACTPROOFCON A, Bid_Proof B, BID_CONTRACTDOC TD "
    "WHERE A.BPF_NO = B.BP_No AND A.BRP_NO = TD.BRP_NO AND A.BCD_NO = TD.BCD_NO "
    "AND A.BRP_NO = :BRP_NO AND A.BCD_NO = :BCD_NO "
    "GROUP BY B.BP_No, B.BP_ProofName ORDER BY A.BPF_NO";

// Entries pair a BID_CDTITLE code with the prefix printed before its title, listed in the order
// the headings print.
const std::array<TPlanHeading, 12> PlanHeadings = {{{"1", "■"},
                                                    {"11", " ◎ "},
                                                    {"12", " ◎ "},
                                                    {"13", " ◎ "},
                                                    {"2", "■"},
                                                    {"21", "▶ "},
                                                    {"211", " ◎ "},
                                                    {"22", "▶ "},
                                                    {"221", " ◎ "},
                                                    {"222", " ◎ "},
                                                    {"223", " ◎ "},
                                                    {"224", " ◎ "}}};

} // namespace morvane::reasons
