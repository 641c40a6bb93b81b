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
// One row, CURRENTTIME: the date of :TODAY ("YYYY-MM-DD") spelled with these separators.
std::string PrintDateSql(const std::string& afterYear, const std::string& afterMonth,
                         const std::string& afterDay);
