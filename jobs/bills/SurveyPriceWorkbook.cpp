// The survey price workbook's query and layouts (see SurveyPriceWorkbook.h).
#include "jobs/bills/SurveyPriceWorkbook.h"

namespace morvane::bills {

std::string SurveyPriceSql() {
    // A group row shows its unit only when its quantity is above 1, and neither size nor
    // quantity; a row of another class shows no size or quantity at all. Names outside the
    // twelve levels are left out. The join with the added quantities selects nothing of them.
    return R"(SELECT a.BD_DetailCd, a.BD_Class,
 CASE WHEN a.BD_Level BETWEEN 1 AND 12 THEN a.BD_Name END AS BD_Name,
 CASE a.BD_Class WHEN 'G' THEN '' WHEN 'S' THEN a.BD_Size END AS BD_Size,
 CASE WHEN a.BD_Class = 'G' THEN CASE WHEN a.BD_Qty > 1 THEN a.BD_Unit ELSE '' END
   ELSE a.BD_Unit END AS qx_Unit,
 CASE a.BD_Class WHEN 'G' THEN '' WHEN 'S' THEN a.BD_Qty END AS BD_Qty,
 a.BD_MsPrice AS BD_MSPRICE, a.BD_LsPrice AS BD_LSPRICE, a.BD_EsPrice AS BD_ESPRICE,
 a.BD_TsPrice AS BD_TSPRICE
FROM Bid_Detail a
CROSS JOIN (SELECT 1 FROM Bid_Info LIMIT 1) c
LEFT JOIN BID_DETAILADDQTY b ON b.BP_CD = a.BP_CD AND b.BD_DetailCd = a.BD_DetailCd
WHERE a.BP_CD = :BP_CD AND IFNULL(a.BD_Kind, '') <> '6')";
}

TBillGridLayout SurveyPriceGridLayout() {
    using G = TGridFill;
    return {"survey",
            8,
            {{0, "품명", G::Trimmed, "BD_Name"},
             {1, "규격", G::Trimmed, "BD_Size"},
             {2, "단위", G::Trimmed, "qx_Unit"},
             {3, "수량", G::Number, "BD_Qty"},
             {4, "재료비단가", G::Price, "BD_MSPRICE"},
             {5, "노무비단가", G::Price, "BD_LSPRICE"},
             {6, "경비단가", G::Price, "BD_ESPRICE"},
             {7, "합계단가", G::Price, "BD_TSPRICE"}}};
}

TBillSheetLayout SurveyPriceSheetLayout() {
    TBillSheetLayout layout;
    layout.Name = "survey";
    layout.Widths = {{0, 1, 9216}, {2, 2, 6144}, {3, 3, 3072}, {4, 7, 6144}};
    for (const TBillGridColumn& column : SurveyPriceGridLayout().Columns) {
        const int c = column.Col;
        const TSheetCell cell = c <= 2 ? TSheetCell::Text : TSheetCell::Number;
        layout.Columns.push_back({c, column.Head, cell, c, c <= 2 ? 3 : (c == 3 ? 12 : 6)});
    }
    layout.GridError = SurveyGridErrorText;
    return layout;
}

} // namespace morvane::bills
