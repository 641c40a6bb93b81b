// The queries of the bid-amount reason papers with their ratios (jobs 37-42, 48) and of the
// evidence lists printed with them (jobs 61, 62).
//
// The ratio paper sets a review group's bid amounts against its design amounts. Each bill row of
// the group counts once, however many reason papers the group has: the paper's own columns come
// from the group's paper with the smallest number. Every product and the ratio are cut as the
// host cuts them (CutProduct: rounded to 15 significant digits, then truncated toward zero).
#pragma once

#include <string>

namespace morvane::reasons {

// One row per review group found in Bid_Detail, Bid_ReasonPaper and BID_ESTIMATEINFO:
// BD_ESTIMATEGJ, BD_MCOST, BD_LCOST, BD_ECOST, BD_TCOST (bid amounts: the group's deleted rows
// at their survey prices, its rows of quantity 0 at their survey prices, the others at their
// unit prices), BE_MSCOST, BE_LSCOST, BE_ESCOST, BE_TSCOST (design amounts), MPERCENT,
// LPERCENT, EPERCENT, TPERCENT ("-" for a design amount of 0, else the ratio in percent
// truncated to one decimal), and the paper's BP_CD, BD_DETAILCD, BR_NO, BR_TITLE, BR_REASON1 to
// BR_REASON5. Ordered by BP_CD, BD_DETAILCD and the group as a number. With oneGroup the
// parameter :GJ names the group.
std::string RatioPaperSql(bool oneGroup);

// The section titles of the reason papers: BR_ITEMID and BR_TITLE of BID_REASON rows with an
// item above 0, in BR_ORDER order (the last row of an item wins).
std::string RatioPaperTitlesSql();

// On an evidence database: the evidence numbers (BP_NO) of reason paper :BR_NO, in order.
std::string PaperEvidenceNumbersSql();

// On an evidence database: BP_NO, BR_NO, BP_PROOFNAME, BP_MEMO, BP_IMAGETYPE of the evidence
// of reason paper :BR_NO whose number lies between :LO and :HI, in number order.
std::string PaperEvidenceListSql();

// On an evidence database: every evidence document of every reason paper (BD_ESTIMATEGJ, BP_CD,
// BR_NO, BP_PROOFNAME, BP_MEMO, BP_IMAGETYPE, BP_NO), by review group as a number, then paper,
// then evidence number.
std::string ProofDocumentsSql();

// On an evidence database: the evidence information list, bid-amount evidence (Bid_Proof with
// BID_PROOF_INFO) or quantity-change evidence (Bid_QtyProof with BID_QTYPROOF_INFO), both under
// the BP_ names: BP_NO, BP_CONTENT, BP_DESIGNVALUE, BP_BIDVALUE, BP_SOURCE, BP_PROOFNAME,
// BP_SIZE, BP_REGDATE, BP_MEMO. In the database's own order.
std::string ProofInfoListSql(bool bidAmountEvidence);

} // namespace morvane::reasons
