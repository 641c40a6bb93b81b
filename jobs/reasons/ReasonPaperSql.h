// The reason-paper query: every reason paper (Bid_ReasonPaper) with its bill item (Bid_Detail)
// and part (Bid_Part). The reason-documents print adds its filter, grouping and order to it; the
// reason-paper workbook orders it by part, item, review group and reason number.
//
// Result columns: qx_EstimateGJ (the review group's label: "0" and "FALSE" "심사제외", "B"
// "간접노무비", "C" "경비등합계", "D" "일반관리비", any other value itself), qx_Name (the part kind's
// label: "A" "건축", "B" "토목", "C" "설비", "D" "전기", "E" "통신", "F" "조경", any other code
// itself), the item's BD_Kind, BD_Name, BD_Size, BD_Unit, BD_Qty, BD_MPrice, BD_LPrice,
// BD_EPrice, BD_TPrice, BD_MCost, BD_LCost, BD_ECost, BD_TCost, BD_Memo, BD_Acode,
// BD_DetailCd, BP_Cd, and the paper's BR_No, BR_Title, BR_Reason1 to BR_Reason6.
// Aliases: a Bid_Detail, b Bid_Part, C Bid_ReasonPaper.
#pragma once

#include <string>

namespace morvane::reasons {

// SELECT ... FROM ... WHERE (the three joins), without filter or order: an extension starts with
// " AND ", " GROUP BY " or " ORDER BY ".
std::string ReasonPaperSql();

// The reason-paper workbook's order.
inline constexpr const char* ReasonPaperWorkbookOrder =
    " ORDER BY a.BP_CD, a.BD_DETAILCD, a.BD_EstimateGJ, C.BR_No";

} // namespace morvane::reasons
