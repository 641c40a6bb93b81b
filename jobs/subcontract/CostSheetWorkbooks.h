// The subcontract cost sheet in Excel (jobs 134, 135 and 138): the lines of the cost-sheet query
// with survey amounts, on the grid roads of the bill family. Job 134 writes the name and the
// survey, bid and subcontract amounts of each line, the bidder fills in the light-yellow cells and
// job 135 stores them: the cost lines in BID_COSTACOUNT, the surveyed direct costs in
// BID_INDUSTRYINVERST. Job 138 writes the names and the subcontract amounts alone.
#pragma once

#include "jobs/bills/BillLayout.h"

#include <string>

namespace morvane::xls {
class TXLSBook;
}

namespace morvane::subcontract {

inline constexpr const char* CostSheetPrefix = "하도급계약공사비산출서_";
inline constexpr const char* CostSheetDocument = "하도급계약공사비산출서";

// The export grid of job 134 (15 columns) or 138 (13 columns), and the stored-rows table of job
// 135 (16 columns, the industry code in the last).
const morvane::bills::TBillGridLayout& CostSheetExportGrid(bool subcontractOnly);
morvane::bills::TBillGridLayout CostSheetStoredTable(const std::string& industryCd);

// The formats of job 134's three amounts on a line (palette of AddBillCellFormats: 9 the
// light-yellow input cell, 6 the plain number), by the line's code, class and kind letter.
struct TCostSheetFormats {
    int Survey, Bid, Subcontract;
    bool operator==(const TCostSheetFormats&) const = default;
};
TCostSheetFormats CostSheetLineFormats(const std::string& code, const std::string& lineClass,
                                       const std::string& kind, int buyTax);

// Job 138's palette: formats 1 (header), 2 (text) and 3 (number), each with a 9-point font of its
// own, vertically centred, thin borders.
void AddAmountCellFormats(morvane::xls::TXLSBook& book);

} // namespace morvane::subcontract
