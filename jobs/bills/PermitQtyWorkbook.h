// The permitted-quantity list (물량허용공종) of job 130: every item of the whole bid whose
// quantity the bidder may change (BD_NPERMITQTY 0), part by part in code order, with its part
// code, the initial design's name, size and unit, the quantity and the four unit prices. Job 149
// writes the same list with each item's type (가설공종, 주요공종) for a bid whose quantities the
// bidder may revise. Exports only; nothing reads them back.
#pragma once

#include "jobs/bills/BillLayout.h"

#include <string>

namespace morvane::bills {

// The document's file-name prefix, also the name its texts use.
inline constexpr const char* PermitQtyFilePrefix = "물량허용공종_";

// The listed rows of the whole bid, ordered by part code and then row code. Its result columns
// in order are the ones the sheet layout's columns read by position (GridCol): BP_PARTCD,
// BD_ORINAME, BD_ORISIZE, BD_ORIUNIT, BD_QTY, BD_MPRICE, BD_LPRICE, BD_EPRICE, BD_TPRICE.
std::string PermitQtySql();

// Editions 14 and 16 under judge-way type 1 price material and expense together: the list hides
// the material price and heads the expense price as the joint one.
bool PricesMaterialWithExpense(const TBillContext& context);

// The list's sheet: the permitted-quantity palette, row 0 400 twips, texts and numbers by
// result column; the prices shown whole in editions 3, 7 and 8, with one decimal elsewhere.
TBillSheetLayout PermitQtySheetLayout(const TBillContext& context);

// Job 149's rows: those of job 130 with the item type, BD_NPERMITTYPEname ("가설공종" for
// BD_NPERMITTYPE 1, "주요공종" for 0, else empty) after the part code.
std::string PermitQtyItemTypesSql();

// Job 149's sheet: the permitted-quantity palette, row 0 400 twips, ten columns; the prices whole.
TBillSheetLayout PermitQtyItemTypesSheetLayout();

} // namespace morvane::bills
