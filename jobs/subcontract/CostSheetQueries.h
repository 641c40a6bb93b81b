// The statements behind the subcontract cost sheet (하도급계약 공사비산출서) of one industry: the
// direct costs of the industry's bill items, the cost items of the bid's cost statement as
// apportioned to the industry (BID_COSTACOUNT), their subtotals and totals and the amount to be
// contracted, one result row per line of the sheet, in print order.
//
// Three statements: without survey amounts (job 129), with them (job 131 and the workbooks of
// jobs 134, 135 and 138), and the sheet of a quantity-revisable bid (job 153), whose items may
// also be new items (BID_DETAILNEWREG). The part of the cost items (:BP_CD) and the industry
// (:INDUSTRY) are bound parameters; the edition and the judge-way type only choose the text.
//
// Every line sums what is there: a missing amount counts 0 beside present ones, and a bid amount
// whose parts are all missing stays NULL (printed empty). The subcontract and survey amounts are
// 0 where nothing is stored. Products of a quantity and a unit price are cut to their integer
// part (CutProduct).
#pragma once

#include <string>

namespace morvane::subcontract {

enum class TCostSheetQuery {
    Plain,      // no survey column; every part-spec item, L5 of kind "6" only
    WithSurvey, // the sheet with survey amounts, with the variants of editions 10, 13, 14 and 16
    Revisable,  // the items joined to the new items too; L8 over every item
};

// The rate-basis wording list ('A' to 'D') an edition takes in a query; 0: the column stays empty.
char CostSheetWordingList(TCostSheetQuery query, int editionNo);

// The statement of a query for an edition; judgeWayType is TGlobal.JudgeWayType (editions 14 and
// 16 with type 1 have direct lines of their own). Binds :BP_CD and :INDUSTRY.
std::string SubcontractCostCalcSql(TCostSheetQuery query, int editionNo, int judgeWayType);

} // namespace morvane::subcontract
