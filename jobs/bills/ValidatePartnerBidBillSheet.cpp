// The validator of job 159: sheet 0 of job 158's partner bid bill against the stored rows of the
// share. The sheet has no code, item number or quantity change: 순번 in column 0, 공종명, 규격 and
// 단위 in 1-3, the three unit prices in 5-7. Per row: the prices (A), text in the price cells (B),
// 순번, 공종명, 규격 and 단위 (C), the price floor, sign rule and labour lock of price rows (D) and
// the hand-over of the prices to the table (E).
//
// Beyond the rows step B names, every price the write plan will store is tested for text: the
// coded price rows of editions 7 and 8, which the write plan stores although step B passes them.
// Every price tested for text is also held within the bound of what an import stores, and so are
// its amount with the row's stored quantity and the row's sums.
#include "app/MorvaneRun.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillSheetChecks.h"
#include "jobs/bills/BillStoredRows.h"
#include "jobs/bills/PartnerBillRules.h"

#include <optional>

using namespace morvane::bills;

namespace {

enum : int { ColRowCode = 0, ColName = 1, ColMaterial = 5 };

} // namespace

void Tfrm_Excel::ValidatePartnerBidBillSheet(TColumnGrid& Table, Tfrm_Progress& Progress,
                                             std::string& ErrorText) {
    const TBillContext context = BillContextOf(Global);
    const int ed = context.EditionNo;
    const int decimals = PartnerBidPriceDecimals(ed);
    const TSignRule signRule = PartnerBidSignRule(context);
    const bool labourLock = CompactLabourLock(context);
    std::optional<TPriceRule> priceRule;
    const morvane::xls::TSheet* sheet = nullptr;

    TBillValidation v;
    v.DeclaredWidth = 24;
    const std::optional<TBillSheetLayout> layout = BillSheetLayout(TBillJob::PartnerBid, context);
    v.Before = [&] { return CheckBillSheet(*xls_ZezaVev, layout, sheet); };
    v.Row = [&](int r) -> std::string {
        const morvane::xls::TSheet& s = *sheet;
        const TStoredRowKind kind = StoredRowKindOf(Table, r);
        const TRowWrite plan = PartnerBidWritePlan(context, kind);
        const bool priceRow = kind.PriceRow();

        // A
        const TRowPrices prices = ReadRowPrices(s, r, ColMaterial, decimals, Table);

        // B
        const bool checked = priceRow && !(InNumberList(ed, "3,7,8") && kind.HasCode());
        // The sheet has no quantity: the prices' amounts are made with the stored one.
        std::string e = CheckTakenCells(s, r, ColMaterial, -1, 0, prices, Table,
                                        {.Prices = checked || plan.Prices != TPriceWrite::None});
        if (!e.empty()) return e;
        // C
        e = CheckRowCode(r, s.ReadWideString(ColRowCode, r), Table.Cell(StoredDetailCd, r));
        if (e.empty()) e = CheckNameSizeUnit(s, r, ColName, Table, kind.Item());
        if (!e.empty()) return e;
        // D
        if (priceRow) {
            if (kind.HasCode()) {
                // Edition 8 converts the file-spec version here, at the first row with a floor.
                if (!priceRule) priceRule = PartnerBidPriceRule(context);
                e = CheckPriceRule(*priceRule, prices, context.PriceBasisLabel);
            }
            if (e.empty()) e = CheckSignRule(signRule, prices);
            if (e.empty() && labourLock) e = CheckLabourLock(prices);
            if (!e.empty()) return e;
        }
        // E: the prices only; the quantity column keeps the stored quantity.
        for (int p = 0; p < 3; ++p)
            Table.SetCell(StoredMPrice + p, r, BillFloatText(prices.Value[static_cast<std::size_t>(p)]));
        return {};
    };
    RunBillValidation(Table, Progress, ErrorText, ResultCode, v);
}
