// The partner bills' grids and sheets (see PartnerBillLayouts.h). Jobs 136 and 139 are one table
// of columns each, read by both the grid (what the query fills) and the sheet (head, cell, format),
// since grid column c is sheet column c; job 158 rearranges its grid into 16 sheet columns.
#include "jobs/bills/PartnerBillLayouts.h"

#include <string>
#include <vector>

namespace morvane::bills {

namespace {

using G = TGridFill;
using S = TSheetCell;

// One column of the coded partner bills, grid and sheet alike.
struct TPartnerColumn {
    std::string Head;
    G Fill;
    std::string Field; // the result column the grid takes
    S Cell;
    int Format;
    int Width = 0; // 0: the column lies in a width range of the front
};

// The unit prices and the amounts: heads, result columns, and the cell formats of the coded sheets.
struct TPriceColumn {
    const char* Head;
    const char* Field;
    int CodedFormat;
};
const TPriceColumn PriceColumns[8] = {
    {"재료비단가", "BD_MPrice", 11}, {"노무비단가", "BD_LPrice", 11}, {"경비단가", "BD_EPrice", 11},
    {"합계단가", "BD_TPrice", 12},   {"재료비", "BD_MCost", 6},       {"노무비", "BD_LCost", 6},
    {"경비", "BD_ECost", 6},         {"합 계", "BD_TCost", 6},
};

// Columns 0 to the memo: code, row number, item number, name, size, unit, the quantity (or the
// design quantity and the quantity change), the unit prices and amounts, the memo.
std::vector<TPartnerColumn> CodedFront(bool split) {
    std::vector<TPartnerColumn> cols = {
        {"공종코드", G::Fixed, "_", S::Text, 3},     {"순번", G::Field, "BD_DetailCd", S::Text, 3},
        {"번호", G::Field, "ED_NUM", S::Text, 3},    {"공종명", G::Trimmed, "BD_Name", S::Text, 3},
        {"규격", G::Trimmed, "BD_Size", S::Text, 3}, {"단위", G::Trimmed, "qx_Unit", S::Text, 3},
    };
    if (split) {
        cols.push_back({"설계수량", G::Number, "BD_ORIQTY", S::Number, 12});
        cols.push_back({"증감수량", G::Decimal, "INCRQTY", S::Number, 11});
    } else {
        cols.push_back({"수량", G::Number, "BD_Qty", S::Number, 12});
    }
    for (const TPriceColumn& p : PriceColumns)
        cols.push_back({p.Head, G::Price, p.Field, S::Number, p.CodedFormat});
    cols.push_back({"비  고", G::Memo, "", S::Text, 2});
    return cols;
}

// Job 136 after the memo: detail kind, review group, price-basis code, initial design code.
// Job 139: detail kind, price-basis code (headed 표준시장단가코드 whatever the price basis),
// initial design code, buy tax, insured quantity and industry.
std::vector<TPartnerColumn> CodedColumns(TBillJob job, const TBillContext& context, bool split) {
    std::vector<TPartnerColumn> cols = CodedFront(split);
    if (job == TBillJob::Partner) {
        cols.push_back({"세부공종구분", G::Field, "ED_ITEMKIND", S::Text, 2, 3584});
        cols.push_back({"심사공종", G::Field, "BD_EstimateGJ", S::Text, 2, 2304});
        cols.push_back({PriceBasisCodeHead(context), G::Field, "BD_ACode", S::Text, 2, 3584});
        cols.push_back({"원설계코드", G::Field, "BD_ORICODE", S::Text, 2, 4608});
    } else {
        cols.push_back({"세부공종구분", G::Field, "ED_ITEMKIND", S::Text, 2, 2304});
        cols.push_back({"표준시장단가코드", G::Field, "BD_ACode", S::Text, 2, 3584});
        cols.push_back({"원설계코드", G::Field, "BD_ORICODE", S::Text, 2, 4352});
        cols.push_back({"매입세대상여부", G::Field, "BD_BUYTAX", S::Text, 2, 4608});
        cols.push_back({"공사손해보험료대상물량", G::Field, "BD_INSURANCEQTY", S::Text, 2, 4608});
        cols.push_back({"업종명", G::Field, "BD_WORKNAME", S::Text, split ? 3 : 2, 6300});
    }
    return cols;
}

// Whether the coded partner bill has a sheet for the bid: job 136 under judge ways 5, 6, 11 and
// 13, job 139 under 6, 7 and 8.
bool HasCodedSheet(TBillJob job, int judgeWay) {
    if (job == TBillJob::Partner) return judgeWay == 5 || judgeWay == 6 || judgeWay == 11 || judgeWay == 13;
    return judgeWay == 6 || judgeWay == 7 || judgeWay == 8;
}

TBillSheetLayout CodedSheet(TBillJob job, const TBillContext& context) {
    const bool split = PartnerSplitQuantity(job, context);
    const int k = split ? 1 : 0;
    TBillSheetLayout sheet;
    sheet.Name = split ? "partner split" : "partner single";
    sheet.Widths = {{0, 2, 2048}, {3, 3, 7168}, {4, 4, 5120}, {5, 5, 1536}, {6, 6, 3072}};
    if (split) sheet.Widths.push_back({7, 7, 3072});
    sheet.Widths.push_back({7 + k, 14 + k, 3584});
    sheet.Widths.push_back({15 + k, 15 + k, 6400});
    const std::vector<TPartnerColumn> cols = CodedColumns(job, context, split);
    for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
        const TPartnerColumn& col = cols[static_cast<std::size_t>(c)];
        sheet.Columns.push_back({c, col.Head, col.Cell, c, col.Format});
        if (col.Width) sheet.Widths.push_back({c, c, col.Width});
    }
    return sheet;
}

// Job 158's grid: the row code, name, size, unit and quantity, the unit prices and amounts from
// column 8, the memo, the detail kind, the price-basis code and the initial design code; columns
// 0, 2 and 7 stay empty.
TBillGridLayout PartnerBidGrid(const TBillContext& context) {
    TBillGridLayout grid{"partner bid", 20, {}};
    std::vector<TBillGridColumn>& cols = grid.Columns;
    cols = {{1, "순번", G::Field, "BD_DetailCd"},
            {3, "공종명", G::Trimmed, "BD_Name"},
            {4, "규격", G::Trimmed, "BD_Size"},
            {5, "단위", G::Trimmed, "qx_Unit"},
            {6, "수량", G::Number, "BD_Qty"}};
    for (int i = 0; i < 8; ++i)
        cols.push_back({8 + i, PriceColumns[i].Head, G::Price, PriceColumns[i].Field});
    cols.push_back({16, "비  고", G::Memo, ""});
    cols.push_back({17, "세부공종구분", G::Field, "ED_ITEMKIND"});
    cols.push_back({18, PriceBasisCodeHead(context), G::Field, "BD_ACode"});
    cols.push_back({19, "원설계코드", G::Field, "BD_ORICODE"});
    return grid;
}

// Job 158's sheet, in its own palette: 1 heads, 2 centred text, 3 text, 4 whole amounts, 5 the
// light-yellow unit prices, 6 quantity and total unit price.
TBillSheetLayout PartnerBidSheet() {
    TBillSheetLayout sheet;
    sheet.Name = "partner bid";
    sheet.Palette = TBillPalette::PartnerBid;
    sheet.Widths = {{0, 0, 2048}, {1, 1, 7168},  {2, 2, 5120},   {3, 3, 1536},
                    {4, 4, 3072}, {5, 12, 3584}, {13, 13, 6400}, {14, 15, 3584}};
    sheet.Columns = {{0, "순번", S::Text, 1, 3},
                     {1, "공종명", S::Text, 3, 3},
                     {2, "규격", S::Text, 4, 3},
                     {3, "단위", S::Text, 5, 3},
                     {4, "수량", S::Number, 6, 6}};
    for (int i = 0; i < 8; ++i)
        sheet.Columns.push_back(
            {5 + i, PriceColumns[i].Head, S::Number, 8 + i, i < 3 ? 5 : (i == 3 ? 6 : 4)});
    sheet.Columns.push_back({13, "비  고", S::Text, 16, 2});
    sheet.Columns.push_back({14, "세부공종구분", S::Text, 17, 2});
    sheet.Columns.push_back({15, "원설계코드", S::Text, 19, 2});
    return sheet;
}

} // namespace

bool IsPartnerBill(TBillJob job) {
    return job == TBillJob::Partner || job == TBillJob::PartnerWithIndustry || job == TBillJob::PartnerBid;
}

bool PartnerSplitQuantity(TBillJob job, const TBillContext& context) {
    switch (job) {
    case TBillJob::Partner:
        return context.JudgeWay == 6;
    case TBillJob::PartnerWithIndustry:
        return context.JudgeWay == 7;
    default:
        return false;
    }
}

bool ServesPartnerBidBill(int judgeWay) {
    return judgeWay >= 5;
}

TBillGridLayout PartnerGridLayout(TBillJob job, const TBillContext& context) {
    if (job == TBillJob::PartnerBid) return PartnerBidGrid(context);
    const bool split = PartnerSplitQuantity(job, context);
    const std::vector<TPartnerColumn> cols = CodedColumns(job, context, split);
    TBillGridLayout grid{split ? "partner split" : "partner single", static_cast<int>(cols.size()), {}};
    for (int c = 0; c < grid.ColCount; ++c) {
        const TPartnerColumn& col = cols[static_cast<std::size_t>(c)];
        grid.Columns.push_back({c, col.Head, col.Fill, col.Field});
    }
    return grid;
}

std::optional<TBillSheetLayout> PartnerSheetLayout(TBillJob job, const TBillContext& context) {
    if (job == TBillJob::PartnerBid) return PartnerBidSheet();
    if (!HasCodedSheet(job, context.JudgeWay)) return std::nullopt;
    return CodedSheet(job, context);
}

} // namespace morvane::bills
