// The reason-paper query (see ReasonPaperSql.h).
#include "jobs/reasons/ReasonPaperSql.h"

namespace morvane::reasons {

// Joins are inner joins written in WHERE, so a reason paper appears only when both its bill item
// (matched on part code and detail code) and its part exist. An item with several papers gives one
// row per paper, with the item's columns repeated.
std::string ReasonPaperSql() {
    return "SELECT CASE a.BD_EstimateGJ WHEN '0' THEN '심사제외' WHEN 'B' THEN '간접노무비' "
           "WHEN 'C' THEN '경비등합계' WHEN 'D' THEN '일반관리비' WHEN 'FALSE' THEN '심사제외' "
           "ELSE a.BD_EstimateGJ END AS qx_EstimateGJ, "
           "CASE b.BP_PartCd WHEN 'A' THEN '건축' WHEN 'B' THEN '토목' WHEN 'C' THEN '설비' "
           "WHEN 'D' THEN '전기' WHEN 'E' THEN '통신' WHEN 'F' THEN '조경' ELSE b.BP_PartCd END AS qx_Name, "
           "a.BD_Kind, a.BD_Name, a.BD_Size, a.BD_Unit, a.BD_Qty, a.BD_MPrice, a.BD_LPrice, a.BD_EPrice, "
           "a.BD_TPrice, a.BD_MCost, a.BD_LCost, a.BD_ECost, a.BD_TCost, a.BD_Memo, a.BD_Acode, "
           "a.BD_DetailCd, a.BP_Cd, C.BR_No, C.BR_Title, C.BR_Reason1, C.BR_Reason2, C.BR_Reason3, "
           "C.BR_Reason4, C.BR_Reason5, C.BR_Reason6 "
           "FROM Bid_Detail a, Bid_Part b, Bid_ReasonPaper C "
           "WHERE a.BP_Cd = b.BP_Cd AND a.BP_Cd = C.BP_CD AND a.BD_DetailCd = C.BD_DetailCd";
}

} // namespace morvane::reasons
