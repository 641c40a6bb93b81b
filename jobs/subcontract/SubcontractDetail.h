// The subcontract detail (하도급내역) of one part: the workbook the bidder gets with the items he
// subcontracts and the unit prices at which he does, and the imports that take the prices back.
//
// Exports: job 97 writes the part's subcontract rows in the layout of its edition (2, 3, 7);
// job 112 (edition 1) every bill row with the material, labour and expense prices; job 119
// (editions 2, 3, 7) every bill row with one subcontract price. Imports: job 98 reads job 97's
// sheets and job 111 a sheet with price floors beside the prices, both updating the stored
// subcontract rows; jobs 115 and 120 read jobs 112's and 119's sheets and replace the part's
// subcontract rows with the priced items.
//
// The layouts, statements and the row rules are here; the jobs walk the bill roads.
#pragma once

#include "jobs/bills/BillLayout.h"

#include <optional>
#include <string>

namespace morvane::subcontract {

using morvane::bills::TBillGridLayout;
using morvane::bills::TBillSheetLayout;

inline constexpr const char* SubcontractPrefix = "하도급내역_";
inline constexpr const char* SubcontractDocument = "하도급내역";
inline constexpr const char* SubcontractGridError = "하도급내역을 나타내는 그리드에 문제가 있습니다.";

// The sheet row a message names for a 0-based row of the read sheet (the first row is 1).
inline std::string RowNo(int row) {
    return std::to_string(row + 1);
}

// ---- job 97 and its import, job 98 ----

// Whether job 97 (and job 119) fills its grid for the judge way: 5, 6, 11 and 13.
bool ServesSubcontractDetail(int judgeWay);
// Job 97's rows: the part's BID_SUBCONTRACT rows with their bill rows.
std::string SubcontractRowsSql();
// The export grid of job 97 in an edition (9, 5 or 8 columns); none outside editions 2, 3, 7.
std::optional<TBillGridLayout> ByEditionGridLayout(int editionNo);
std::optional<TBillSheetLayout> ByEditionSheetLayout(int editionNo);

// Job 98's stored rows and table (11 columns; the rowids after them).
std::string ByEditionStoredRowsSql();
const TBillGridLayout& ByEditionStoredTable();
// The price column of job 98's sheet and the decimals kept, by edition; false when the edition
// has no validator.
bool ByEditionPriceColumn(int editionNo, int& column, int& decimals);

// ---- job 111 ----

std::string FloorsStoredRowsSql();
const TBillGridLayout& FloorsStoredTable(); // 18 columns, 2 fixed rows; the rowid and the prices after them

// ---- jobs 112 and 119, and their imports 115 and 120 ----

enum class TDetailForm { LME, Unified }; // jobs 112/115 and 119/120

// Every bill row of the part with its subcontract row, for job 112 or 119.
std::string PartDetailSql(TDetailForm form);
const TBillGridLayout& PartDetailGridLayout(TDetailForm form);
TBillSheetLayout PartDetailSheetLayout(TDetailForm form, int priceBasisFlag);

// The stored rows of jobs 115 and 120 and their tables (28 and 18 columns, the rowid after them).
std::string ReplaceStoredRowsSql();
const TBillGridLayout& ReplaceStoredTable(TDetailForm form);

// Whether the replace imports write a stored row: an item of kind 0, 5 or 8 of a bid of kind
// "2", in the job's editions and judge ways.
bool ReplaceRowQualifies(TDetailForm form, int editionNo, const std::string& bidKind, int judgeWay,
                         const std::string& rowClass, const std::string& rowKind);

} // namespace morvane::subcontract
