// The industry subcontract bill (하도급계약내역서; edition 1: 하도급계획심사업종내역서): per industry
// code the bidder states, item by item, the subcontract quantity and the subcontract unit prices
// of material, labour and expense. Job 125 writes the workbook, job 126 reads it back and
// replaces the industry's stored rows (BID_INDUSTRYPARTSPEC); jobs 150 and 151 do the same for a
// bid whose bill the bidder may revise in quantity, with his added items (BID_DETAILNEWREG) among
// the bill rows of one part.
//
// One function chooses the rows and the column variants of a bid for the export and the import
// alike, so that the workbook and the stored rows it is checked against always agree. The layouts,
// the statements and the row rules are here; the jobs walk the bill roads.
#pragma once

#include "jobs/bills/BillLayout.h"

#include <optional>
#include <string>

class TGlobal;

namespace morvane::subcontract {

// ---- jobs 125 and 126 ----

// What an import's stored-rows table holds beyond what every rule reads, as its rules read it:
// the item kind (job 126 in edition 10), the design quantity (where a quantity is cut to its
// shown decimals, and in job 151), the subcontract flags (job 126 in edition 8). The statement
// selects them (the export's selects all three) and the table fills them.
struct TIndustryTableExtras {
    bool ItemKind = true, DesignQty = true, Flags = true;
};
TIndustryTableExtras IndustryBillTableExtras(int editionNo);
constexpr TIndustryTableExtras RevisableBillTableExtras{.ItemKind = false, .DesignQty = true, .Flags = false};

struct TIndustryBillVariant {
    int EditionNo = 0;
    // The bill rows listed: the items assigned to the industry (BID_INDUSTRYDETAIL), every row, or
    // every row but the items listed under the excluded-items code "0000" for their part.
    enum class TRows : std::uint8_t { Assigned, Every, EveryButExcluded } Rows = TRows::Every;
    bool PartFilter = false; // only the part of job argument 3 (:PART)
    // Edition 3, job argument 4: 1 item rows of a kind other than "1"; 2 the same with a stored
    // subcontract quantity above 0.
    int ItemFilter = 0;
    bool MainContractorQty = false; // the bid quantity is the main contractor's (BD_INSURANCEQTY)
    bool MarkedAmounts = false;     // a bid amount is 0 where the item's subcontract flag is "N"
    bool BidLabourPrice = false;    // the subcontract labour price is the bid's (judge way 11)
    bool OtherEditions = false;     // the part's BP_PARTCD, the subcontract flags, the wider memo
    // The organisations whose items may be revised, by memo rule: 0 edition 1 and edition 2
    // before 2018-03-01, 1 edition 2 from then on, 2 the other editions.
    int MemoSets = 0;
    bool Served = true; // the import has a stored-rows statement for the edition
    // The columns only the workbook shows are selected: the amounts (the stored subcontract
    // amounts, the bid amounts of the subcontract quantity), the bid prices, the subcontract total
    // price, the memo, the item kind in words and the part's BP_PARTCD (in the revisable bill the
    // revision kind in words too). The import reads none of them, and they are most of its
    // statement's work.
    bool SheetColumns = true;
    // The import's table extras; the export selects all three.
    TIndustryTableExtras Extras;
};

// The variant of the bid. filter is job argument 4 of the export ("1" or "4") or of the import
// ("1" or "2"); the file-spec version is read as a number (a text that is none raises).
TIndustryBillVariant IndustryBillVariantOf(const TGlobal& global, bool import, const std::string& filter);

// Whether the edition's jobs read job argument 3, the part: editions 3, 8, 11, 12, 15 and 17.
bool IndustryBillByPart(int editionNo);

// The bill rows of the variant with the industry's stored rows; bound :INDUSTRY, :PART and
// :PriceBasis; read in TBillOrder::PartThenDetailCd.
std::string IndustryBillSql(const TIndustryBillVariant& variant);

// The export grid (28 columns) and the stored-rows table of the import (33 columns in editions 1
// and 2, 36 in the others; column 28 holds the industry code). The table keeps only what the
// import reads of columns 7-22, the three subcontract unit prices (7, 9 and 11); the others stay
// empty, as do the codes (24, 25) and what the edition's rules never read: the item kind (23)
// outside edition 10, the design quantity (32) where the quantity is cut to 4 decimals, the
// subcontract flags (33-35) outside edition 8.
const bills::TBillGridLayout& IndustryBillGridLayout();
bills::TBillGridLayout IndustryBillStoredTable(int editionNo, const std::string& industryCode);

// The export's sheet for the bid.
bills::TBillSheetLayout IndustryBillSheetLayout(const TGlobal& global);

// Whether job 126 cuts a subcontract quantity to 4 decimals (editions 1, 4-6, 8-10, 13 and 14);
// the other editions cut it to the design quantity's shown decimals.
bool IndustryQuantityToFourDecimals(int editionNo);

// Whether a row takes subcontract values: an item row ("S") of kind "0", "5" or "8".
bool IndustryEditableRow(const std::string& rowClass, const std::string& kind);

// ---- jobs 150 and 151 ----

// The part's bill rows and added items with the industry's stored rows, job argument 4 the
// edition-3 filter ("1", or "4" in the export and "2" in the import); bound :INDUSTRY, :PART and
// :PriceBasis; read in TBillOrder::OrderNo.
std::string RevisableIndustryBillSql(int editionNo, bool import, const std::string& filter);

// The export grid (28 columns: column 27 the revision kind) and the import's stored-rows table
// (38 columns: BD_NPERMITTYPE and BD_NPERMITQTY after the 36 of the other editions).
const bills::TBillGridLayout& RevisableIndustryBillGridLayout();
bills::TBillGridLayout RevisableIndustryBillStoredTable(const std::string& industryCode);
const bills::TBillSheetLayout& RevisableIndustryBillSheetLayout();

} // namespace morvane::subcontract
