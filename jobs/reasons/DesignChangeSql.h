// The queries of the design-change detail bills: the priced items a design change touches.
//  DesignChangeByAddedQtySql (job 26): items with an added quantity, the added quantity priced on
//    the changed line "변경(증)" under the current quantity as the design line; then the new
//    items of BID_DETAILADD, "신규", after every stored item;
//  DesignChangeByQtySql (jobs 118 and 122): every item with an added-quantity row, the current
//    quantity priced on the changed line "변경(감)" or "변경(증)";
//  AddedItemsSql (job 43): the new items on one line each;
//  QtyIncreasesSql (job 53): the raised items on one line each, by the added quantity (edition
//    5) or by the rise over the design quantity (other editions).
// Two-line rows have BP_CD, PRTDATE, BD_DETAILCD, BD_ACODE, SECTION1, ED_NUM, the design line
// BD_ORINAME ... BD_ORITCOST, BD_ORICODE, BD_ESTIMATEGJ, BD_MEMO, BD_MEMO2, SECTION2 and the
// changed line BD_NAME ... BD_TCOST. Amounts are cut products (CutProduct), a total the sum of
// its three cut amounts. PRTDATE is the local date, bound as :PRTDATE.
#pragma once

#include <string>

namespace morvane::reasons {

std::string DesignChangeByAddedQtySql();
// exclusionMark: job 122's review group "심사제외" outside 1 to 99 (job 118 a blank), and its
// increase word only for an added quantity of exactly 0 (job 118: whatever it is).
std::string DesignChangeByQtySql(bool job122);
std::string AddedItemsSql();
std::string QtyIncreasesSql(bool edition5);

} // namespace morvane::reasons
