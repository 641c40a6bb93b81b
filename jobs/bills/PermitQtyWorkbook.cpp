// The permitted-quantity list's query and sheet (see PermitQtyWorkbook.h).
#include "jobs/bills/PermitQtyWorkbook.h"

namespace morvane::bills {

std::string PermitQtySql() {
    // IFNULL keeps rows whose kind is NULL, which a bare <> '6' would drop; the inner join leaves
    // out rows without a matching part.
    return R"(SELECT p.BP_PartCd AS BP_PARTCD, a.BD_OriName AS BD_ORINAME, a.BD_OriSize AS BD_ORISIZE,
 a.BD_OriUnit AS BD_ORIUNIT, a.BD_Qty AS BD_QTY, a.BD_MPrice AS BD_MPRICE, a.BD_LPrice AS BD_LPRICE,
 a.BD_EPrice AS BD_EPRICE, a.BD_TPrice AS BD_TPRICE
FROM Bid_Detail a
JOIN Bid_Part p ON p.BP_Cd = a.BP_Cd
WHERE a.BD_Class = 'S' AND IFNULL(a.BD_Kind, '') <> '6' AND a.BD_NPERMITQTY = '0'
ORDER BY a.BP_Cd, a.BD_DetailCd)";
}

bool PricesMaterialWithExpense(const TBillContext& context) {
    // Both conditions are needed: edition 14 under any other judge-way type keeps the prices
    // apart.
    return (context.EditionNo == 14 || context.EditionNo == 16) && context.JudgeWayType == 1;
}

TBillSheetLayout PermitQtySheetLayout(const TBillContext& context) {
    using S = TSheetCell;
    const bool joined = PricesMaterialWithExpense(context);
    const int ed = context.EditionNo;
    // Example: edition 8 gives price format 6 and edition 14 gives 7; the quantity column keeps
    // format 5 either way.
    const int price = ed == 3 || ed == 7 || ed == 8 ? 6 : 7;
    TBillSheetLayout layout;
    layout.Name = "permitted quantities";
    layout.Palette = TBillPalette::PermitQty;
    layout.HeadHeight = 400;
    layout.Widths = {{0, 0, 4096}, {1, 1, 7500}, {2, 2, 6400}, {3, 3, 2048}};
    // Joined, column 5 (the material price) gets width 0 and is hidden though still written;
    // otherwise one entry sets columns 4 to 8.
    if (joined)
        layout.Widths.insert(layout.Widths.end(),
                             {{4, 4, 4096}, {5, 5, 0}, {6, 6, 4096}, {7, 7, 5120}, {8, 8, 4096}});
    else
        layout.Widths.push_back({4, 8, 4096});
    // Each column's fourth field is the result column it reads, so these positions must follow
    // PermitQtySql's SELECT order.
    layout.Columns = {
        {0, "공종", S::Text, 0, 4},
        {1, "품명", S::Text, 1, 8},
        {2, "규격", S::Text, 2, 8},
        {3, "단위", S::Text, 3, 8},
        {4, "수량", S::Number, 4, 5},
        {5, "재료비단가", S::Number, 5, price},
        {6, "노무비단가", S::Number, 6, price},
        {7, joined ? "(재료비+경비) 단가" : "경비  단가", S::Number, 7, price},
        {8, "합계  단가", S::Number, 8, price},
    };
    return layout;
}

std::string PermitQtyItemTypesSql() {
    // Same filter and order as PermitQtySql with the item type second, so every later result
    // column sits one position further on.
    return R"(SELECT p.BP_PartCd AS BP_PARTCD,
 CASE a.BD_NPERMITTYPE WHEN '1' THEN '가설공종' WHEN '0' THEN '주요공종' ELSE '' END AS BD_NPERMITTYPEname,
 a.BD_OriName AS BD_ORINAME, a.BD_OriSize AS BD_ORISIZE, a.BD_OriUnit AS BD_ORIUNIT, a.BD_Qty AS BD_QTY,
 a.BD_MPrice AS BD_MPRICE, a.BD_LPrice AS BD_LPRICE, a.BD_EPrice AS BD_EPRICE, a.BD_TPrice AS BD_TPRICE
FROM Bid_Detail a
JOIN Bid_Part p ON p.BP_Cd = a.BP_Cd
WHERE a.BD_Class = 'S' AND IFNULL(a.BD_Kind, '') <> '6' AND a.BD_NPERMITQTY = '0'
ORDER BY a.BP_Cd, a.BD_DetailCd)";
}

TBillSheetLayout PermitQtyItemTypesSheetLayout() {
    using S = TSheetCell;
    TBillSheetLayout layout;
    layout.Name = "permitted item types";
    layout.Palette = TBillPalette::PermitQty;
    layout.HeadHeight = 400;
    layout.Widths = {{0, 0, 4096}, {1, 1, 4800}, {2, 2, 6400}, {3, 3, 6400}, {4, 4, 2048},
                     {5, 5, 2048}, {6, 6, 2560}, {7, 7, 2560}, {8, 8, 2560}, {9, 9, 2560}};
    // The GridCol values run one past PermitQtySheetLayout's from the name on, and the prices take
    // format 6 in every edition.
    layout.Columns = {
        {0, "공종", S::Text, 0, 4},
        {1, "내역수정공종구분", S::Text, 1, 8},
        {2, "품명", S::Text, 2, 8},
        {3, "규격", S::Text, 3, 8},
        {4, "단위", S::Text, 4, 8},
        {5, "수량", S::Number, 5, 5},
        {6, "재료비단가", S::Number, 6, 6},
        {7, "노무비단가", S::Number, 7, 6},
        {8, "경비  단가", S::Number, 8, 6},
        {9, "합계  단가", S::Number, 9, 6},
    };
    return layout;
}

} // namespace morvane::bills
