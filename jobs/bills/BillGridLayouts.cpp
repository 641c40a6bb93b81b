// The bill grids of jobs 51, 90, 95 and 160 (see BillLayout.h).
#include "jobs/bills/BillLayout.h"

#include "app/u_Global.h"
#include "jobs/bills/CodedBillLayouts.h"
#include "jobs/bills/PartnerBillLayouts.h"

#include <algorithm>

namespace morvane::bills {

namespace {

using G = TGridFill;
using Columns = std::vector<TBillGridColumn>;

void Add(Columns& cols, int col, const char* head, G fill, const char* value = "") {
    cols.push_back({col, head, fill, value});
}

// Code, row number, number, name, size and unit. The compact grid leaves the code and the
// number empty.
void AddLeading(Columns& cols, bool compact) {
    Add(cols, 0, "공종코드", compact ? G::Empty : G::Fixed, compact ? "" : "_");
    Add(cols, 1, "순번", G::Field, "BD_DetailCd");
    Add(cols, 2, "번호", compact ? G::Empty : G::Field, compact ? "" : "ED_NUM");
    Add(cols, 3, "공종명", G::Trimmed, "BD_Name");
    Add(cols, 4, "규격", G::Trimmed, "BD_Size");
    Add(cols, 5, "단위", G::Trimmed, "qx_Unit");
}

// The four unit prices and the four amounts from column `first` on.
void AddPrices(Columns& cols, int first) {
    static const char* const heads[] = {"재료비단가", "노무비단가", "경비단가", "합계단가",
                                        "재료비",     "노무비",     "경비",     "합계금액"};
    static const char* const fields[] = {"BD_MPrice", "BD_LPrice", "BD_EPrice", "BD_TPrice",
                                         "BD_MCost",  "BD_LCost",  "BD_ECost",  "BD_TCost"};
    for (int i = 0; i < 8; ++i)
        Add(cols, first + i, heads[i], G::Price, fields[i]);
}

// The edition's extra columns from `first` on: edition 1 the buy tax, the insured quantity and
// the trade name; edition 3 the initial design's name, size and unit.
void AddExtras(Columns& cols, int first, int editionNo, bool heads) {
    static const char* const ed1[][2] = {{"매입세대상여부", "BD_BUYTAX"},
                                         {"공사손해보험료대상물량", "BD_INSURANCEQTY"},
                                         {"업종명", "BD_WORKNAME"}};
    static const char* const ed3[][2] = {
        {"원설계품명", "BD_OriName"}, {"원설계규격", "BD_OriSize"}, {"원설계단위", "BD_OriUnit"}};
    if (editionNo != 1 && editionNo != 3) return;
    const auto& extras = editionNo == 1 ? ed1 : ed3;
    for (int i = 0; i < 3; ++i)
        Add(cols, first + i, heads ? extras[i][0] : "", G::Field, extras[i][1]);
}

// After the memo: detail kind, review group, price-basis code and initial design code.
void AddCodes(Columns& cols, int first, const TBillContext& context) {
    Add(cols, first, "세부공종구분", G::Field, "ED_ITEMKIND");
    Add(cols, first + 1, "심사공종", G::Field, "BD_EstimateGJ");
    Add(cols, first + 2, context.PriceBasisFlag == 1 ? "표준시장단가코드" : "실적공사비코드", G::Field,
        "BD_Acode");
    Add(cols, first + 3, "원설계코드", G::Field, "BD_OriCode");
}

TBillGridLayout Finish(std::string name, int colCount, Columns cols) {
    std::erase_if(cols, [colCount](const TBillGridColumn& c) { return c.Col >= colCount; });
    return {std::move(name), colCount, std::move(cols)};
}

// Single quantity, no codes (bid kinds "0" and "A0"). Jobs 90 and 1 add the initial design code;
// jobs 51 and 90 add edition 1's extras.
TBillGridLayout ShortGrid(TBillJob job, const TBillContext& context) {
    const bool partner = job == TBillJob::PartnerAdequacy;
    const bool permit = job == TBillJob::GroupPermit;
    const bool origin = partner || permit;
    const bool ed1 = context.EditionNo == 1 && !permit;
    Columns cols;
    AddLeading(cols, false);
    Add(cols, 6, "수량", G::Number, "BD_Qty");
    AddPrices(cols, 7);
    Add(cols, 15, "비고", G::Memo);
    const int next = origin ? 17 : 16;
    if (origin) Add(cols, 16, "원설계코드", G::Field, "BD_OriCode");
    if (ed1) {
        Add(cols, next, "매입세대상여부", G::Field, "BD_BUYTAX");
        Add(cols, next + 1, "공사손해보험료대상물량", G::Field, "BD_INSURANCEQTY");
    }
    const char* name = partner ? "A'" : (permit ? "permit A" : "A");
    return Finish(name, next + (ed1 ? 2 : 0), std::move(cols));
}

// The coded grids, with the review group and the codes after the memo: single quantity (C), or
// design quantity and quantity change (B: judge ways 3 and 4, for job 90 also 6 and 7), which
// puts every later column one further right. Job 1's grids stop after the initial design code.
TBillGridLayout CodedGrid(TBillJob job, const TBillContext& context, bool split) {
    const bool partner = job == TBillJob::PartnerAdequacy;
    const bool permit = job == TBillJob::GroupPermit;
    const int ed = context.EditionNo;
    const int k = split ? 1 : 0;
    Columns cols;
    AddLeading(cols, false);
    if (split) {
        Add(cols, 6, "설계수량", G::Number, "BD_ORIQTY");
        Add(cols, 7, "증감수량", G::Decimal, "INCRQTY");
    } else {
        Add(cols, 6, "수량", G::Number, "BD_Qty");
    }
    AddPrices(cols, 7 + k);
    Add(cols, 15 + k, "비고", G::Memo);
    AddCodes(cols, 16 + k, context);
    // Job 90's split grid carries edition 1's extra values under empty heads.
    if (!permit) AddExtras(cols, 20 + k, ed, !(partner && split && ed == 1));
    int count;
    if (permit)
        count = 20 + k;
    else if (!split)
        count = ed == 1 || ed == 3 ? 23 : 20;
    else if (partner)
        count = ed == 1 || ed == 3 ? 24 : 21;
    else
        count = ed == 1 ? 24 : (ed == 4 ? 22 : 21);
    const char* name = permit ? (split ? "permit B" : "permit C")
                              : (split ? (partner ? "B'" : "B") : (partner ? "C'" : "C"));
    return Finish(name, count, std::move(cols));
}

TBillGridLayout CompactGrid(const TBillContext& context) {
    const int ed = context.EditionNo;
    Columns cols;
    AddLeading(cols, true);
    Add(cols, 6, "설계수량", G::Number, "BD_ORIQTY");
    Add(cols, 7, "증감수량", G::Decimal, "INCRQTY");
    AddPrices(cols, 8);
    Add(cols, 16, "비고", G::Memo);
    Add(cols, 17, "세부공종구분", G::Field, "ED_ITEMKIND");
    cols.push_back({18, context.PriceBasisLabel, G::Empty, ""});
    if (ed == 10)
        Add(cols, 20, "", G::Field, "BDCLASSNM");
    else if (ed == 12)
        Add(cols, 20, "구분", G::Field, "BD_BUYTAXCALCTYPE_NM");
    Add(cols, 19, "원설계코드", G::Field, "BD_ORICODE");
    std::sort(cols.begin(), cols.end(), [](const auto& a, const auto& b) { return a.Col < b.Col; });
    return Finish("compact", 21, std::move(cols));
}

} // namespace

TBillContext BillContextOf(const TGlobal& global) {
    return {global.EditionNo,      global.BidKind,         global.JudgeWay,    global.JudgeWayType,
            global.PriceBasisFlag, global.PriceBasisLabel, global.FileSpecVer, global.HasFileSpecVer != 0};
}

TBillJob ExportJobReadBy(int importJob) {
    switch (importJob) {
    case 2:
        return TBillJob::GroupPermit;
    case 89:
        return TBillJob::PartnerAdequacy;
    case 96:
        return TBillJob::Compact;
    case 114:
        return TBillJob::Coded;
    case 137:
        return TBillJob::Partner;
    case 140:
        return TBillJob::PartnerWithIndustry;
    case 159:
        return TBillJob::PartnerBid;
    default:
        return TBillJob::BidAdequacy;
    }
}

bool ServesCompactBill(int judgeWay) {
    switch (judgeWay) {
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 11:
    case 13:
        return true;
    default:
        return false;
    }
}

TBillGridLayout BillGridLayout(TBillJob job, const TBillContext& context) {
    if (IsCodedBillJob(job)) return CodedGridLayout(job, context);
    if (job == TBillJob::Compact || job == TBillJob::Grouped) return CompactGrid(context);
    if (IsPartnerBill(job)) return PartnerGridLayout(job, context);
    const int jw = context.JudgeWay;
    if (context.BidKind == "0" || context.BidKind == "A0") return ShortGrid(job, context);
    const bool split = jw == 3 || jw == 4 || (job == TBillJob::PartnerAdequacy && (jw == 6 || jw == 7));
    return CodedGrid(job, context, split);
}

} // namespace morvane::bills
