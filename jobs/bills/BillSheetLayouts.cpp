// The bill sheets of jobs 51, 90, 95 and 160 as tables (see BillLayout.h). The adequacy sheets
// take grid column c into sheet column c; the compact and grouped sheets rearrange the compact
// grid and carry the origin marks.
#include "jobs/bills/BillLayout.h"
#include "jobs/bills/CodedBillLayouts.h"
#include "jobs/bills/PartnerBillLayouts.h"

#include <algorithm>
#include <initializer_list>

namespace morvane::bills {

namespace {

using S = TSheetCell;

struct TBuilder {
    TBillSheetLayout Layout;

    // Sheet columns first, first + 1, ... from the same grid columns, one head each.
    TBuilder& Run(int first, std::initializer_list<const char*> heads, S cell, int format) {
        int col = first;
        for (const char* head : heads) {
            Layout.Columns.push_back({col, std::string(head), cell, col, format});
            ++col;
        }
        return *this;
    }
    TBuilder& Column(int col, std::optional<std::string> head, S cell, int gridCol, int format) {
        Layout.Columns.push_back({col, std::move(head), cell, gridCol, format});
        return *this;
    }
    TBuilder& Widths(std::initializer_list<TBillColumnWidth> widths) {
        Layout.Widths.insert(Layout.Widths.end(), widths);
        return *this;
    }
    // The layout with its columns in sheet order.
    TBillSheetLayout Done() {
        std::stable_sort(Layout.Columns.begin(), Layout.Columns.end(),
                         [](const auto& a, const auto& b) { return a.Col < b.Col; });
        return std::move(Layout);
    }
};

TBuilder Start(const char* name, TBillPalette palette) {
    TBuilder b;
    b.Layout.Name = name;
    b.Layout.Palette = palette;
    return b;
}

const std::initializer_list<const char*> Leading = {"공종코드", "순번", "번호", "공종명", "규격", "단위"};
const std::initializer_list<const char*> UnitPrices = {"재료비단가", "노무비단가", "경비단가"};
const std::initializer_list<const char*> Amounts = {"재료비", "노무비", "경비", "합 계"};

TBillSheetLayout LayoutA(bool partner, bool partnerEd1) {
    TBuilder b = Start(partner ? "A'" : "A", TBillPalette::Standard);
    b.Widths({{0, 1, 2048},
              {2, 2, 1536},
              {3, 3, 5120},
              {4, 4, 5120},
              {5, 5, 1536},
              {6, 6, 2560},
              {7, 14, 2560},
              {15, 15, 5120}})
        .Run(0, Leading, S::Text, 3)
        .Run(6, {"수량"}, S::Number, 7)
        .Run(7, UnitPrices, S::Number, 10)
        .Run(10, {"합계단가"}, S::Number, 5)
        .Run(11, Amounts, S::Number, 6)
        .Run(15, {"비고"}, S::Text, 3);
    // Job 90's grid keeps the initial design code, and for edition 1 the buy tax and the insured
    // quantity, after the memo: the sheet follows it column for column.
    if (partner) b.Widths({{16, 16, 4608}}).Run(16, {"원설계코드"}, S::Text, 2);
    if (partnerEd1)
        b.Widths({{17, 18, 6300}})
            .Run(17, {"매입세대상여부"}, S::Text, 2)
            .Run(18, {"공사손해보험료대상물량"}, S::Text, 3);
    return b.Done();
}

// Columns 0-14 of the priced sheets and their widths: one quantity column, or design quantity
// and quantity change (split), which puts every later column one further right.
void AddPricedFront(TBuilder& b, bool split) {
    const int k = split ? 1 : 0;
    b.Widths({{0, 2, 2048}, {3, 3, 7168}, {4, 4, 5120}, {5, 5, 1536}, {6, 6, 3072}});
    if (split)
        b.Widths({{7, 7, 3072}}).Run(6, {"설계수량"}, S::Number, 12).Run(7, {"증감수량"}, S::Number, 11);
    else
        b.Run(6, {"수량"}, S::Number, 12);
    b.Widths({{7 + k, 14 + k, 3584}, {15 + k, 15 + k, 6400}})
        .Run(0, Leading, S::Text, 3)
        .Run(7 + k, UnitPrices, S::Number, 11)
        .Run(10 + k, {"합계단가"}, S::Number, 12)
        .Run(11 + k, Amounts, S::Number, 6);
}

TBillSheetLayout LayoutB() {
    TBuilder b = Start("B", TBillPalette::Standard);
    AddPricedFront(b, false);
    b.Widths({{16, 17, 6300}})
        .Run(15, {"비  고", "매입세대상여부"}, S::Text, 2)
        .Run(17, {"공사손해보험료대상물량"}, S::Text, 3);
    return b.Done();
}

// The coded sheets C (single quantity) and D (split): memo, detail kind, review group, the
// price-basis code and the initial design code.
TBuilder CodedBase(const char* name, const TBillContext& context, bool split) {
    const int k = split ? 1 : 0;
    TBuilder b = Start(name, TBillPalette::Standard);
    AddPricedFront(b, split);
    b.Widths({{16 + k, 16 + k, 3584}, {17 + k, 17 + k, 2304}, {18 + k, 18 + k, 3584}, {19 + k, 19 + k, 4608}})
        .Run(15 + k, {"비  고", "세부공종구분", "심사공종"}, S::Text, 2)
        .Column(18 + k, PriceBasisCodeHead(context), S::Text, 18 + k, 2)
        .Run(19 + k, {"원설계코드"}, S::Text, 2);
    return b;
}

// Edition 4's empty 평가 column after the codes of C and D.
void AddAppraisal(TBuilder& b, int col) {
    b.Widths({{col, col, 4608}}).Run(col, {"평가"}, S::Text, 2);
}

TBillSheetLayout LayoutC(const TBillContext& context) {
    TBuilder b = CodedBase("C", context, false);
    if (context.EditionNo == 1)
        b.Widths({{20, 20, 4608}, {21, 21, 6300}, {22, 22, 4608}, {23, 23, 4608}})
            .Run(20, {"매입세대상여부", "공사손해보험료대상물량"}, S::Text, 2)
            .Run(22, {"업종명", "평가"}, S::Text, 3);
    else if (context.EditionNo == 4)
        AddAppraisal(b, 20);
    return b.Done();
}

TBillSheetLayout LayoutD(const TBillContext& context) {
    TBuilder b = CodedBase("D", context, true);
    if (context.EditionNo == 1)
        b.Widths({{21, 21, 4608}, {22, 22, 6300}, {23, 23, 4608}, {24, 24, 4608}})
            .Run(21, {"매입세대상여부"}, S::Text, 2)
            .Run(22, {"공사손해보험료대상물량", "업종명", "평가"}, S::Text, 3);
    else if (context.EditionNo == 4)
        AddAppraisal(b, 21);
    return b.Done();
}

// Job 90 under judge ways 6 and 7: its grid is the split-quantity grid, so the sheet is too,
// with the edition's extra columns under heads that name their values.
TBillSheetLayout LayoutDPartner(const TBillContext& context) {
    TBuilder b = CodedBase("D'", context, true);
    if (context.EditionNo == 1)
        b.Widths({{21, 21, 4608}, {22, 22, 6300}, {23, 23, 4608}})
            .Run(21, {"매입세대상여부"}, S::Text, 2)
            .Run(22, {"공사손해보험료대상물량", "업종명"}, S::Text, 3);
    else if (context.EditionNo == 3)
        b.Widths({{21, 21, 7168}, {22, 22, 5120}, {23, 23, 1536}})
            .Run(21, {"원설계품명", "원설계규격", "원설계단위"}, S::Text, 3);
    return b.Done();
}

// Job 1 for bid kinds "0" and "A0": the single-quantity front, the memo and the initial design
// code, which job 1's grid puts where its 18-column sheet has the buy tax.
TBillSheetLayout LayoutPermitA() {
    TBuilder b = Start("permit A", TBillPalette::Standard);
    AddPricedFront(b, false);
    b.Widths({{16, 16, 5400}}).Run(15, {"비  고"}, S::Text, 2).Run(16, {"원설계코드"}, S::Text, 2);
    return b.Done();
}

// Columns 1-3 and the widths of columns 0-5 shared by the compact and grouped sheets; column 5
// (the quantity change) shows only under judge way 6.
void AddCompactLeading(TBuilder& b, const TBillContext& context, int numberFormat) {
    b.Widths({{0, 0, 2048},
              {1, 1, 7168},
              {2, 2, 5120},
              {3, 3, 1536},
              {4, 4, 3072},
              {5, 5, context.JudgeWay == 6 ? 3072 : 0}})
        .Column(1, "공종명", S::Text, 3, 3)
        .Column(2, "규격", S::Text, 4, 3)
        .Column(3, "단위", S::Text, 5, 3)
        .Column(4, "설계수량", S::Number, 6, numberFormat);
}

} // namespace

std::optional<TBillSheetLayout> AdequacySheetLayout(TBillJob job, int gridColumns,
                                                    const TBillContext& context) {
    const bool partner = job == TBillJob::PartnerAdequacy;
    if (partner && (gridColumns == 17 || gridColumns == 19)) return LayoutA(true, gridColumns == 19);
    if (gridColumns == 16) return LayoutA(false, false);
    if (gridColumns == 18) return LayoutB();
    switch (context.JudgeWay) {
    case 1:
    case 2:
        return LayoutC(context);
    case 3:
    case 4:
        return LayoutD(context);
    case 6:
    case 7:
        if (partner) return LayoutDPartner(context);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<TBillSheetLayout> GroupPermitSheetLayout(int gridColumns, const TBillContext& context) {
    // Job 1's coded sheets are the adequacy sheets C and D without the edition's extras.
    switch (gridColumns) {
    case 17:
        return LayoutPermitA();
    case 20:
        return CodedBase("permit C", context, false).Done();
    case 21:
        return CodedBase("permit B", context, true).Done();
    default:
        return std::nullopt;
    }
}

std::optional<TBillSheetLayout> CompactSheetLayout(const TBillContext& context) {
    if (!ServesCompactBill(context.JudgeWay)) return std::nullopt;
    const int ed = context.EditionNo;
    // Editions 14 and 16 under judge-way type 1 price material and expense together: the
    // material columns stay in place, hidden and 0.
    const bool joined = (ed == 14 || ed == 16) && context.JudgeWayType == 1;
    TBuilder b = Start("compact", TBillPalette::Marked);
    AddCompactLeading(b, context, 12);
    if (joined)
        b.Widths({{6, 6, 0},
                  {7, 7, 3584},
                  {8, 8, 5120},
                  {9, 9, 3584},
                  {10, 10, 0},
                  {11, 11, 3584},
                  {12, 12, 5120},
                  {13, 13, 3584}});
    else
        b.Widths({{6, 13, 3584}});
    b.Widths({{14, 14, 6400}, {15, 15, 3584}, {100, 100, 0}, {16, 16, 6400}, {17, 17, 3584}});
    if (ed == 10)
        b.Column(0, "", S::Mark, -1, 3);
    else
        b.Column(0, "순번", S::Text, 1, 3);
    b.Column(5, "증감수량", S::Number, 7, 11)
        .Column(6, "재료비단가", joined ? S::Zero : S::Number, 8, 11)
        .Column(7, "노무비단가", S::Number, 9, 11)
        .Column(8, joined ? "(재료비+경비)단가" : "경비단가", S::Number, 10, 11)
        .Column(9, "합계단가", S::Number, 11, 12)
        .Column(10, "재료비", joined ? S::Zero : S::Number, 12, 6)
        .Column(11, "노무비", S::Number, 13, 6)
        .Column(12, joined ? "(재료비+경비)" : "경비", S::Number, 14, 6)
        .Column(13, "합 계", S::Number, 15, 6)
        .Column(14, "비  고", S::Text, 16, 2)
        .Column(15, "세부공종구분", S::Text, 17, 2)
        .Column(16, "원설계코드", S::Text, 19, 2);
    if (ed == 12) b.Column(17, "구분", S::Text, 20, 2);
    if (ed == 10) {
        b.Column(100, std::nullopt, S::Tag, -1, 14);
        b.Layout.NoticeFormat = 15;
    }
    return b.Done();
}

std::optional<TBillSheetLayout> GroupedSheetLayout(const TBillContext& context) {
    if (!ServesCompactBill(context.JudgeWay)) return std::nullopt;
    TBuilder b = Start("grouped", TBillPalette::Grouped);
    AddCompactLeading(b, context, 6);
    b.Widths({{6, 13, 3584}, {14, 14, 6400}, {15, 15, 3584}, {16, 17, 3840}, {100, 100, 0}})
        .Column(0, "", S::Mark, -1, 3)
        .Column(5, "증감수량", S::Number, 7, 5)
        .Column(6, "재료비단가", S::Number, 8, 5)
        .Column(7, "노무비단가", S::Number, 9, 5)
        .Column(8, "경비단가", S::Number, 10, 5)
        .Column(9, "합계단가", S::Number, 11, 6);
    const char* const amounts[] = {"재료비", "노무비", "경비", "합 계"};
    for (int i = 0; i < 4; ++i)
        b.Column(10 + i, amounts[i], S::Number, 12 + i, 4);
    b.Column(14, "비  고", S::Text, 16, 2)
        .Column(15, "세부공종구분", S::Text, 17, 2)
        .Column(16, "원설계코드", S::Text, 19, 2)
        .Column(17, "공종구분", S::Text, 20, 2)
        .Column(100, std::nullopt, S::Tag, -1, 7);
    std::vector<TBillSheetColumn>& total = b.Layout.TotalRow;
    total.push_back({0, std::nullopt, S::Mark, -1, 8});
    total.push_back({1, std::nullopt, S::Label, -1, 8});
    for (int c = 2; c <= 5; ++c)
        total.push_back({c, std::nullopt, S::Blank, -1, 8});
    for (int c = 6; c <= 13; ++c)
        total.push_back({c, std::nullopt, S::Sum, c + 2, c <= 9 ? 10 : 9});
    for (int c = 14; c <= 17; ++c)
        total.push_back({c, std::nullopt, S::Blank, -1, 8});
    total.push_back({100, std::nullopt, S::Tag, -1, 7});
    b.Layout.NoticeFormat = 11;
    return b.Done();
}

std::optional<TBillSheetLayout> BillSheetLayout(TBillJob job, const TBillContext& context) {
    switch (job) {
    case TBillJob::Compact:
        return CompactSheetLayout(context);
    case TBillJob::Grouped:
        return GroupedSheetLayout(context);
    case TBillJob::GroupPermit:
        return GroupPermitSheetLayout(BillGridLayout(job, context).ColCount, context);
    case TBillJob::Coded:
    case TBillJob::CodedEd6:
    case TBillJob::CodedEd4:
        return CodedSheetLayout(job, context);
    case TBillJob::Partner:
    case TBillJob::PartnerWithIndustry:
    case TBillJob::PartnerBid:
        return PartnerSheetLayout(job, context);
    default:
        return AdequacySheetLayout(job, BillGridLayout(job, context).ColCount, context);
    }
}

TBillSheetLayout PricedSheetFront(const std::string& name, bool split) {
    TBuilder b = Start(name.c_str(), TBillPalette::Standard);
    AddPricedFront(b, split);
    return b.Done();
}

int SheetColumnOf(const TBillSheetLayout& layout, const std::string& head) {
    for (const TBillSheetColumn& column : layout.Columns)
        if (column.Head && *column.Head == head) return column.Col;
    return -1;
}

bool HasSplitQuantity(const TBillSheetLayout& layout) {
    return SheetColumnOf(layout, "증감수량") >= 0;
}

} // namespace morvane::bills
