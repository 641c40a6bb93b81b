// The statements behind the subcontract plan of a part (job 99): its subcontracted items with
// the five price ratios, the part's name, the totals of the same items and the printed date.
// The part code is always the bound parameter :BPCD; the date is bound as :TODAY, the local
// date, so a plan printed just after midnight carries the day it was printed.
#pragma once

#include <string>

// The items of the part whose bill row is marked subcontracted (BD_SUBCONT 1), by item code.
std::string SubcontractPlanRowsSql();
// BP_NAME of the part.
std::string SubcontractPartNameSql();
// One row of sums over the same items: BD_TPRICE, BD_SUBTPRICE, BD_TCOST, BD_SUBTCOST, BD_TSPRICE.
std::string SubcontractPlanTotalsSql();
// The management plan of the bid (job 116): every subcontracted item of every part (kind "6"
// left out; group rows keep only code and name) united with the total row, code "0" and name
// "            계", which sorts after the integer codes.
std::string SubcontractManagementRowsSql();
// One row: BD_TOTCOST (the bid's direct and added costs), SUB_TOTCOST (the costs of the items
// with a subcontracted quantity) and SUBBDPERRATIO, the second as a percentage of the first.
std::string SubcontractManagementAmountsSql();
// One row, CURRENTTIME: the date of :TODAY ("YYYY-MM-DD") spelled with these separators.
std::string PrintDateSql(const std::string& afterYear, const std::string& afterMonth,
                         const std::string& afterDay);
