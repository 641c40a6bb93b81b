// The cell-format palettes of the review workbooks, appended after the workbook's format 0 as
// tables (jobs/bills/BillPalette.h), each format with an Arial 9 pt font of its own and thin
// borders; format 1 is always the bold, centred head. "General" is BillTextMask.
//  - the price lists (every format centred vertically; 1 head, 2 General, 3 General right,
//    4 General centred, 5 three decimals, then by list):
//      AddPriceViolationCellFormats (jobs 30, 110): formats 1-5;
//      AddMarketPriceViolationCellFormats (job 108): grey head, 6 four decimals;
//      AddMarketPriceListCellFormats (job 109): grey head, 6 whole numbers;
//      AddPerformancePriceListCellFormats (job 31): 6 whole numbers;
//      AddUnitPriceViolationCellFormats (job 35): 6 whole numbers, 7 seven decimals;
//  - the review-group workbooks (the head centred both ways):
//      AddReviewGroupAmountCellFormats (job 28): 2 no mask, 3 General right, 4 centred, no mask,
//        5 three decimals, 6 whole numbers, 7 General left;
//      AddMajorMaterialCellFormats (jobs 29, 88): 2 no mask, 3 General right, 4 General centred,
//        5 three decimals with a zero shown as 0, 6 whole numbers;
//      AddReviewGroupCellFormats (jobs 86, 94): 2 whole numbers right, 3 four decimals right and
//        wrapped, 4 left and wrapped, no mask;
//      AddReviewReasonItemCellFormats (job 36): 2 General, 3 General right, 4 and 5 General
//        centred, 6 four decimals right, 7-15 whole numbers, 16 four decimals, 17 two decimals;
//  - the check lists (every format centred vertically):
//      AddQtyViolationCellFormats (job 52): the price lists' 1-4, then 5-7 four decimals;
//      AddNegotiationRateCellFormats (job 70): 1 head without a mask, 2 left, 3 centred, 4 whole
//        numbers, 5 five decimals, 6 four decimals (right), 7 left and wrapped;
//      AddReasonPaperListCellFormats (job 71): the same with a light-yellow head;
//      AddAddedItemCellFormats (job 72): as job 71's, 6 with a zero before the point, and 8 one
//        decimal.
#pragma once

#include "xls/XLSBook.h"

namespace morvane::review {

void AddPriceViolationCellFormats(xls::TXLSBook& book);
void AddMarketPriceViolationCellFormats(xls::TXLSBook& book);
void AddMarketPriceListCellFormats(xls::TXLSBook& book);
void AddPerformancePriceListCellFormats(xls::TXLSBook& book);
void AddUnitPriceViolationCellFormats(xls::TXLSBook& book);
void AddReviewGroupAmountCellFormats(xls::TXLSBook& book);
void AddMajorMaterialCellFormats(xls::TXLSBook& book);
void AddReviewGroupCellFormats(xls::TXLSBook& book);
void AddReviewReasonItemCellFormats(xls::TXLSBook& book);
void AddQtyViolationCellFormats(xls::TXLSBook& book);
void AddNegotiationRateCellFormats(xls::TXLSBook& book);
void AddReasonPaperListCellFormats(xls::TXLSBook& book);
void AddAddedItemCellFormats(xls::TXLSBook& book);

} // namespace morvane::review
