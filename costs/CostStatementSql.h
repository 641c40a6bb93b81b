// The statements of the cost statement (공사원가계산서). Every line of the statement comes out
// of one statement, in print order, so the calculator and the bidder reports only format rows.
//
// The calculator's statements (standard, merged-material, edition 13) give the columns
// qx_DetailCd, qx_Pos, qx_Class (each prefixed with "a" so that numbers and texts sort alike),
// qx_Name1, qx_Name2, qx_TCost, qx_Ratio, qx_TargetID, qx_DRate or qx_JRate, qx_Memo, qx_kind,
// qx_HRate, qx_COST, SE_ORIFORM, SE_STCOST, and two columns of our own that the one-won
// correction needs: qx_BpCd and qx_StoreCd, the part and item code of the one Bid_Detail row a
// line stands for (NULL for sums and for groups of several rows).
//
// The bidder statements give QX_DETAILCD, QX_POS, QX_WONNAME, QX_TCOST, QX_CLASS, QX_RATIO (the
// rate text), QX_TARGETID (the formula text), QX_DRATE, QX_MEMO, QX_KIND, QX_HRATE, QX_COST; a
// line whose amount has nothing at all to sum is left out, a missing part of a sum counts 0.
//
// The part code is bound as ":BP_CD", the part kind of edition 13 as ":PART_KIND".
#pragma once

#include <functional>
#include <string>

namespace morvane::costs {

// Whether the bid holds Bid_Detail rows of a kind (the statements leave some lines out
// without them).
using THasKindRows = std::function<bool(const std::string& kind)>;

std::string StandardCostStatementSql(int editionNo, const THasKindRows& hasKind);
std::string MergedMaterialCostStatementSql(const THasKindRows& hasKind);
std::string Edition13CostStatementSql(const THasKindRows& hasKind);

enum class TBidderStatement { Default, Ed4, Ed3, ForAccount };
std::string BidderCostStatementSql(TBidderStatement variant);

// A number column as a rate text writes it: the general form, whatever the storage class
// ("5" for a REAL 5, not "5.0").
std::string GeneralNumberSql(const std::string& expr);

} // namespace morvane::costs
