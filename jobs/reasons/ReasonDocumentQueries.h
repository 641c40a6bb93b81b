// The statements of the reason-documents print: the reason-paper query with the job's filter and
// order, and the evidence and cost-saving plan queries it runs per paper. Values are bound by the
// caller under the parameter names given here.
#pragma once

#include <array>
#include <string>

namespace morvane::reasons {

// Which documents a job number prints per reason paper, and which job argument (1 to 5, 0 for
// none) names its evidence database.
struct TReasonDocumentSet {
    bool CoverAndPaper = false;
    bool Breakdown = false;
    bool ProofImages = false;
    bool PlanList = false;
    bool PlanDocuments = false;
    int ProofArgument = 0;
};
TReasonDocumentSet ReasonDocumentsOf(int job);

// Jobs that print the whole bid: no item filter, and the whole-bid order (and on edition 4 one
// row per reason of an item kind).
bool IsWholeBidJob(int job);

// The reason-paper query of a run. With `filtered`: the item's part (:BP_CD), item (:BD_DETAILCD)
// and review group (:BD_ESTIMATEGJ), and with `byReasonNo` also the reason number (:BR_NO).
// Edition 4's whole-bid jobs take one row per group of equal title, review group, original code,
// reason kind, name, size and unit. Whole-bid runs go by review group as a number, then part,
// item and reason number, so that a review group spread over several parts gets one cover;
// other runs go by part, item, review group and reason number.
std::string ReasonDocumentSql(int job, int editionNo, bool filtered, bool byReasonNo);

// The evidence files of a paper (:BR_NO) in an evidence database: BP_No, BP_ProofName.
extern const char* const PaperProofsSql;
// The plan documents of a paper (:BRP_NO) in the bid database, every column, by BCD_NO1.
extern const char* const PlanDocumentsSql;
// How many of a plan document's 13 texts hold something (:BRP_NO, :BCD_NO): PRTMAKEYN.
extern const char* const PlanContentCountSql;
// The section headings' source: BID_CDTITLE rows whose code begins with :PREFIX, by code.
extern const char* const PlanHeadingsSql;
// The evidence files of a plan document (:BRP_NO, :BCD_NO) in an evidence database: BP_No,
// BP_ProofName, BCD_NO1, BCD_NAME1.
extern const char* const PlanProofsSql;

// The twelve section headings of a plan document from BID_CDTITLE's codes and titles: heading n
// is its prefix and the title of its code ("■" 1 and 2, " ◎ " 11, 12, 13, 211, 221 to 224,
// "▶ " 21 and 22); a code without a title leaves its heading empty.
struct TPlanHeading {
    const char* Code;
    const char* Prefix;
};
extern const std::array<TPlanHeading, 12> PlanHeadings;

} // namespace morvane::reasons
