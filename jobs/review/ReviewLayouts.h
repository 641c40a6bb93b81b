// The sheets of the review workbooks as tables: for every column its head (row 0), the result
// column its cells read (by position in the job's statement, ReviewQueries.h), text or number,
// and its format in the job's palette (ReviewPalettes.h); the widths in 1/256 of a character.
// Only the market-price violations (job 108) give the head row a height (400 twips).
#pragma once

#include "jobs/bills/DirectExport.h"

#include <array>
#include <memory>
#include <string>

namespace morvane::review {

// Jobs 30 (performance-cost violations), 108 (market-price violations) and 110 (items below the
// survey price): twelve columns, the prices and their references side by side.
enum class TPriceViolationList { Performance = 30, MarketPrice = 108, BelowSurvey = 110 };
bills::TBillSheetLayout PriceViolationSheet(TPriceViolationList list);
// Jobs 109 and 31: the standard price table; the four costs in numberFormat (5 or 6).
bills::TBillSheetLayout ReferencePriceSheet(int numberFormat);
// Job 35: the column-6 head names the survey price for editions 1 and 5, the design price else.
bills::TBillSheetLayout UnitPriceViolationSheet(int editionNo);

// Job 28's document word: "조사" (editions 1 and 5) or "설계", then "단가" (judge ways 5, 6, 11
// and 13) or "금액".
std::string ReviewGroupAmountWord(int editionNo, int judgeWay);
// Job 28's sheet by judge way: 3 and 4 with the quantity-change column, 6 with it and the item
// columns, 5, 11 and 13 with the item columns, the others the group and its four amounts.
bills::TBillSheetLayout ReviewGroupAmountSheet(int judgeWay);
// Jobs 86 and 94.
bills::TBillSheetLayout ReviewGroupSheet();
// Job 36: seventeen columns under three head rows with thirteen merged ranges, data from row 3.
void SetReviewReasonItemSheet(bills::TDirectExport& job);
// Jobs 29 and 88: the unit price in priceFormat (5 three decimals, 6 whole numbers).
bills::TBillSheetLayout MajorMaterialSheet(int priceFormat);

// ---- the check lists ----

// Job 52: seven columns, the widths of columns 6-11 one range.
bills::TBillSheetLayout QtyViolationSheet();
// Job 70: seven columns; column 6 the A/B percent cut to as many decimals as the agreed rate
// has (TruncTo(DecimalCount(rate), BD_CONFCOST)), a number of format 5.
void SetNegotiationRateSheet(bills::TDirectExport& job);
// Job 71's reason titles 1 to 5, read once the progress window shows and before the papers.
using TReasonTitles = std::array<std::string, 5>;
// Job 71: a block of four sheet rows per paper (five in editions 2 and 5), row i holding the
// review group, title i and reason i; column 0 merged over the block in editions 2, 3 and 5.
void SetReasonPaperListSheet(bills::TDirectExport& job, int editionNo,
                             std::shared_ptr<const TReasonTitles> titles);
// Job 72: fifteen columns, the four unit prices in priceFormat (8 one decimal, 4 whole, 6 four).
bills::TBillSheetLayout AddedItemSheet(int priceFormat);
// Job 73: the quantity-change reason workbook's sheet (job 121's rows, record and palette) with
// the review group in column 1, merged over each design line and its changed line.
bills::TDirectExport QtyChangeReasonWithReviewGroupSheet();

} // namespace morvane::review
