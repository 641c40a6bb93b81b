// The survey price workbook (조사단가) of one part: per bill row the name, size, unit and
// quantity with the four surveyed unit prices the bill keeps beside the bid prices. An export
// only; nothing reads it back.
#pragma once

#include "jobs/bills/BillLayout.h"

#include <string>

namespace morvane::bills {

// The writer's grid error of the survey sheet.
inline constexpr const char* SurveyGridErrorText = "조사단가를 나타내는 그리드에 문제가 있습니다.";

// The part's bill rows (not of kind "6") with the survey prices; the part code is bound as :BP_CD
// (RunBillQuery puts them in BD_DetailCd order).
std::string SurveyPriceSql();

// The 8-column grid: name, size and unit trimmed, the quantity, the four survey prices on item
// rows and "0" on every other row.
TBillGridLayout SurveyPriceGridLayout();

// Grid column c into sheet column c: texts in format 3, the quantity in 12, the prices in 6.
TBillSheetLayout SurveyPriceSheetLayout();

} // namespace morvane::bills
