// The write plans (see BillWritePlan.h), as tables.
#include "jobs/bills/BillWritePlan.h"

#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillPriceRules.h"
#include "jobs/bills/BillStoredRows.h"

namespace morvane::bills {

namespace {

bool PriceRowOf(std::string_view cls, std::string_view kind) {
    return cls == "S" && !kind.empty() && std::string_view("058").find(kind) != std::string_view::npos;
}

} // namespace

bool TStoredRowKind::PriceRow() const {
    return PriceRowOf(Class, Kind);
}

bool IsPriceRow(const TColumnGrid& table, int row) {
    return PriceRowOf(table.Cell(StoredClass, row), table.Cell(StoredKind, row));
}

bool TStoredRowKind::HasCode() const {
    return !TrimBillText(Acode).empty();
}

bool TStoredRowKind::TrimmedKindIn(const char* kinds) const {
    return InTextList(TrimBillText(Kind), kinds);
}

TStoredRowKind StoredRowKindOf(const TColumnGrid& table, int row) {
    return {table.Cell(StoredClass, row), table.Cell(StoredKind, row), table.Cell(StoredAcode, row),
            TrimBillText(table.Cell(StoredNumberOrItemKind, row))};
}

namespace {

// The rows of job 96 that take part, by edition.
enum class TRows : std::uint8_t {
    Price,         // price rows
    PriceOrKind13, // price rows and item rows of kind 13
    PriceOrKind10, // price rows and item rows of kind 10
    Edition10,     // items of kind 0 or 5; items of kind 8, 9 or 10 whose detail kind is not "11"
    Edition11,     // items of kind 0, 5, 10, 13, 15 or 16
};

enum class TPrices : std::uint8_t { Always, WithoutCode, LabourExpenseByType };

// The quantity change is written for these bid kinds under these judge ways (lists of texts).
struct TCompactPlan {
    int Edition; // 0: every other edition
    TRows Rows;
    TPrices Prices;
    const char* QuantityBidKinds;
    const char* QuantityJudgeWays;
};

const TCompactPlan CompactPlans[] = {
    {3, TRows::Price, TPrices::WithoutCode, "1,A1,2", "3,4,6"},
    {10, TRows::Edition10, TPrices::Always, "1,A1,2,3", "3,4,6"},
    {11, TRows::Edition11, TPrices::Always, "2", "6"},
    {13, TRows::PriceOrKind13, TPrices::Always, "1,A1,2,3", "3,4,6"},
    {15, TRows::PriceOrKind10, TPrices::Always, "1,A1,2,3", "3,4,6"},
    {14, TRows::PriceOrKind10, TPrices::LabourExpenseByType, "1,A1,2,3", "3,4,6"},
    {16, TRows::PriceOrKind10, TPrices::LabourExpenseByType, "1,A1,2,3", "3,4,6"},
    {0, TRows::Price, TPrices::Always, "1,A1,2,3", "3,4,6"},
};

bool TakesPart(TRows rows, const TStoredRowKind& row) {
    if (!row.Item()) return false;
    switch (rows) {
    case TRows::Price:
        return row.PriceRow();
    case TRows::PriceOrKind13:
        return row.PriceRow() || row.Kind == "13";
    case TRows::PriceOrKind10:
        return row.PriceRow() || row.Kind == "10";
    case TRows::Edition10:
        return row.Kind == "0" || row.Kind == "5" ||
               ((row.Kind == "8" || row.Kind == "9" || row.Kind == "10") && row.ItemKind != "11");
    case TRows::Edition11:
        return InTextList(row.Kind, "0,5,10,13,15,16");
    }
    return false;
}

// Jobs 2, 50 and 89, price rows only: whether prices need an empty price-basis code, and the bid
// kinds whose quantity change is stored under judge ways 3, 4 and 6, by edition and job.
struct TAdequacyPlan {
    int Edition; // 0: every other edition
    TBillJob Job;
    bool PricesWithoutCodeOnly;
    const char* QuantityBidKinds;
};

const TAdequacyPlan AdequacyPlans[] = {
    {3, TBillJob::GroupPermit, true, "1,A1,2"},     {3, TBillJob::BidAdequacy, true, "1,A1,2"},
    {3, TBillJob::PartnerAdequacy, true, "1,A1,2"}, {0, TBillJob::GroupPermit, false, "1,A1,2,3,A3"},
    {0, TBillJob::BidAdequacy, false, "1,A1,2,3"},  {0, TBillJob::PartnerAdequacy, false, "1,A1,2"},
};

} // namespace

TRowWrite CompactWritePlan(const TBillContext& context, const TStoredRowKind& row) {
    const TCompactPlan* plan = &CompactPlans[std::size(CompactPlans) - 1];
    for (const TCompactPlan& p : CompactPlans)
        if (p.Edition == context.EditionNo) {
            plan = &p;
            break;
        }
    TRowWrite write;
    if (!TakesPart(plan->Rows, row)) return write;
    switch (plan->Prices) {
    case TPrices::Always:
        write.Prices = TPriceWrite::All;
        break;
    case TPrices::WithoutCode:
        write.Prices = row.Acode.empty() ? TPriceWrite::All : TPriceWrite::None;
        break;
    case TPrices::LabourExpenseByType:
        write.Prices = context.JudgeWayType == 1 ? TPriceWrite::LabourExpense : TPriceWrite::All;
        break;
    }
    write.Quantity = InTextList(context.BidKind, plan->QuantityBidKinds) &&
                     InNumberList(context.JudgeWay, plan->QuantityJudgeWays);
    return write;
}

TRowWrite AdequacyWritePlan(TBillJob exportJob, const TBillContext& context, const TStoredRowKind& row,
                            bool splitQuantity) {
    TRowWrite write;
    if (!row.PriceRow()) return write;
    const TAdequacyPlan* plan = nullptr;
    for (const TAdequacyPlan& p : AdequacyPlans)
        if (p.Job == exportJob && (p.Edition == context.EditionNo || p.Edition == 0)) {
            plan = &p;
            break;
        }
    if (!plan) return write;
    write.Prices = !plan->PricesWithoutCodeOnly || row.Acode.empty() ? TPriceWrite::All : TPriceWrite::None;
    write.Quantity = splitQuantity && InTextList(context.BidKind, plan->QuantityBidKinds) &&
                     InNumberList(context.JudgeWay, "3,4,6");
    return write;
}

} // namespace morvane::bills
