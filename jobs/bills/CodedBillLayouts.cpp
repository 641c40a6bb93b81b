// The grids and sheets of the coded bills (see CodedBillLayouts.h).
#include "jobs/bills/CodedBillLayouts.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace morvane::bills {

namespace {

using G = TGridFill;

bool Split(TCodedVariant v) {
    return v == TCodedVariant::Split || v == TCodedVariant::SplitWithEvaluation;
}

std::string NameOf(TBillJob job, TCodedVariant v) {
    const char* const job113[] = {"", "coded single", "coded split", "", ""};
    const char* const job132[] = {"", "ed6 single", "ed6 split", "", ""};
    const char* const job133[] = {"", "ed4 single", "", "ed4 no-code", "ed4 split"};
    const auto i = static_cast<std::size_t>(v);
    return job == TBillJob::Coded ? job113[i] : (job == TBillJob::CodedEd6 ? job132[i] : job133[i]);
}

// Grid columns one after another from column 0.
struct TGridColumns {
    std::vector<TBillGridColumn> Columns;

    TGridColumns& Add(std::string head, G fill, const char* value = "") {
        const int col = static_cast<int>(Columns.size());
        Columns.push_back({col, std::move(head), fill, value});
        return *this;
    }
};

// A text column after the front: grid column c in sheet column c. Width < 0: no width of its own
// (the column lies in a range already set, or keeps the sheet's default width).
struct TTextColumn {
    std::string Head;
    int Width;
    int Format;
};

void AddTextColumns(TBillSheetLayout& layout, int first, std::initializer_list<TTextColumn> columns) {
    int col = first;
    for (const TTextColumn& c : columns) {
        if (c.Width >= 0) layout.Widths.push_back({col, col, c.Width});
        layout.Columns.push_back({col, c.Head, TSheetCell::Text, col, c.Format});
        ++col;
    }
}

// Jobs 113 and 132: after the memo, the detail kind, the code, the initial design code, the buy
// tax, the insured quantity and the trade name. Job 113 gives the last two their widths in
// edition 1 only; job 132 writes its trade name in the plain text format when split.
TBillSheetLayout WithTaxColumns(TBillJob job, TCodedVariant v, const TBillContext& context) {
    const bool split = v == TCodedVariant::Split;
    const bool lastWidths = job == TBillJob::CodedEd6 || context.EditionNo == 1;
    const int none = -1;
    TBillSheetLayout layout = PricedSheetFront(NameOf(job, v), split);
    AddTextColumns(layout, split ? 16 : 15,
                   {{"비  고", none, 2},
                    {"세부공종구분", 3584, 2},
                    {PriceBasisCodeHead(context), split ? 2304 : 4608, 2},
                    {"원설계코드", 3584, 2},
                    {"매입세대상여부", split ? 4608 : 4096, 2},
                    {"공사손해보험료대상물량", lastWidths ? (split ? 4608 : 4096) : none, 2},
                    {"업종명", lastWidths ? 6300 : none, job == TBillJob::CodedEd6 && split ? 3 : 2}});
    return layout;
}

// Job 133, judge way 6: the split sheet of job 132 up to the initial design code, then 평가.
TBillSheetLayout WithEvaluation(const TBillContext& context) {
    TBillSheetLayout layout =
        PricedSheetFront(NameOf(TBillJob::CodedEd4, TCodedVariant::SplitWithEvaluation), true);
    AddTextColumns(layout, 16,
                   {{"비  고", -1, 2},
                    {"세부공종구분", 3584, 2},
                    {PriceBasisCodeHead(context), 2304, 2},
                    {"원설계코드", 3584, 2},
                    {"평가", 3584, 2}});
    return layout;
}

// Job 133, judge ways 5, 11 and 13: one quantity column, yet the widths and number formats of the
// split sheet column for column, and the quantity headed 설계수량. The heads name the values of
// the single-quantity grid below them.
TBillSheetLayout SingleOfEdition4(const TBillContext& context) {
    TBillSheetLayout layout = PricedSheetFront(NameOf(TBillJob::CodedEd4, TCodedVariant::Single), true);
    std::erase_if(layout.Columns, [](const TBillSheetColumn& c) { return c.Col == 15; });
    const char* const heads[] = {"설계수량", "재료비단가", "노무비단가", "경비단가", "합계단가",
                                 "재료비",   "노무비",     "경비",       "합 계"};
    for (TBillSheetColumn& c : layout.Columns)
        if (c.Col >= 6 && c.Col <= 14) c.Head = heads[c.Col - 6];
    AddTextColumns(layout, 15,
                   {{"비  고", -1, 2},
                    {"세부공종구분", -1, 2},
                    {PriceBasisCodeHead(context), 3584, 2},
                    {"원설계코드", 2304, 2}});
    return layout;
}

} // namespace

bool IsCodedBillJob(TBillJob job) {
    return job == TBillJob::Coded || job == TBillJob::CodedEd6 || job == TBillJob::CodedEd4;
}

TCodedVariant CodedVariant(TBillJob job, const TBillContext& context) {
    const int jw = context.JudgeWay;
    switch (job) {
    case TBillJob::Coded:
        if (jw == 7 || jw == 14 || (jw == 8 && context.HasFileSpecVer)) return TCodedVariant::Split;
        if (jw == 5 || jw == 6 || jw == 8 || jw == 11 || jw == 13) return TCodedVariant::Single;
        return TCodedVariant::None;
    case TBillJob::CodedEd6:
        if (jw == 7 || jw == 8) return TCodedVariant::Split;
        if (jw == 5 || jw == 6 || jw == 11 || jw == 13) return TCodedVariant::Single;
        return TCodedVariant::None;
    case TBillJob::CodedEd4:
        if (context.BidKind == "0" || context.BidKind == "A0") return TCodedVariant::NoCode;
        if (jw == 6) return TCodedVariant::SplitWithEvaluation;
        if (jw == 5 || jw == 11 || jw == 13) return TCodedVariant::Single;
        return TCodedVariant::None;
    default:
        return TCodedVariant::None;
    }
}

TBillGridLayout CodedGridLayout(TBillJob job, const TBillContext& context) {
    TCodedVariant v = CodedVariant(job, context);
    if (v == TCodedVariant::None) v = TCodedVariant::Single;
    TGridColumns g;
    g.Add("공종코드", G::Fixed, "_")
        .Add("순번", G::Field, "BD_DetailCd")
        .Add("번호", G::Field, "ED_NUM")
        .Add("공종명", G::Trimmed, "BD_Name")
        .Add("규격", G::Trimmed, "BD_Size")
        .Add("단위", G::Trimmed, "qx_Unit");
    if (Split(v))
        g.Add("설계수량", G::Number, "BD_ORIQTY").Add("증감수량", G::Decimal, "INCRQTY");
    else
        g.Add("수량", G::Number, "BD_Qty");
    g.Add("재료비단가", G::Price, "BD_MPrice")
        .Add("노무비단가", G::Price, "BD_LPrice")
        .Add("경비단가", G::Price, "BD_EPrice")
        .Add("합계단가", G::Price, "BD_TPrice")
        .Add("재료비", G::Price, "BD_MCost")
        .Add("노무비", G::Price, "BD_LCost")
        .Add("경비", G::Price, "BD_ECost")
        .Add("합계금액", G::Price, "BD_TCost")
        .Add("비고", G::Memo);
    if (v != TCodedVariant::NoCode)
        g.Add("세부공종구분", G::Field, "ED_ITEMKIND")
            .Add(PriceBasisCodeHead(context), G::Field, "BD_ACode")
            .Add("원설계코드", G::Field, "BD_ORICODE");
    if (job != TBillJob::CodedEd4)
        g.Add("매입세대상여부", G::Field, "BD_BUYTAX")
            .Add("공사손해보험료대상물량", G::Field, "BD_INSURANCEQTY")
            .Add("업종명", G::Field, "BD_WORKNAME");
    else if (v == TCodedVariant::SplitWithEvaluation)
        g.Add("평가", G::Field, "BD_ESTIMATEKIND");
    const int count = static_cast<int>(g.Columns.size());
    return {NameOf(job, v), count, std::move(g.Columns)};
}

std::optional<TBillSheetLayout> CodedSheetLayout(TBillJob job, const TBillContext& context) {
    const TCodedVariant v = CodedVariant(job, context);
    switch (v) {
    case TCodedVariant::None:
        return std::nullopt;
    case TCodedVariant::NoCode: {
        // The 16-column sheet of the adequacy bill, to the last width and format.
        std::optional<TBillSheetLayout> layout = AdequacySheetLayout(TBillJob::BidAdequacy, 16, context);
        layout->Name = NameOf(job, v);
        return layout;
    }
    case TCodedVariant::SplitWithEvaluation:
        return WithEvaluation(context);
    case TCodedVariant::Single:
        if (job == TBillJob::CodedEd4) return SingleOfEdition4(context);
        return WithTaxColumns(job, v, context);
    case TCodedVariant::Split:
        return WithTaxColumns(job, v, context);
    }
    return std::nullopt;
}

} // namespace morvane::bills
