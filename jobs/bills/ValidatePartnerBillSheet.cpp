// The validators of jobs 137 and 140: sheet 0 of the partner-contract bill of job 136 or 139
// against the stored partner rows. The sheet is the one the export wrote for the bid
// (BillSheetLayout); with the split quantity (설계수량, 증감수량) every column from the quantity on
// lies one further right. Per row: the values (A), text in the price cells (B), the quantity
// change (C), 순번, 번호, 공종명, 규격 and 단위 (D), the price floor (E), the sign rule (F) and the
// hand-over to the table (G). The cells of B and C are also held within the bound of what an import
// stores, and so are the amounts of the prices with the row's quantity (CheckTakenCells).
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/bills/BillSheetChecks.h"
#include "jobs/bills/BillStoredRows.h"
#include "jobs/bills/PartnerBillRules.h"

using namespace morvane::bills;

namespace {

// The quantity (with the split quantity the quantity change) and the prices after it.
constexpr int ColQuantity = 6;

void ValidatePartnerBill(Tfrm_Excel& form, TBillJob exportJob, TColumnGrid& table, Tfrm_Progress& progress,
                         std::string& errorText) {
    const TBillContext context = BillContextOf(form.Global);
    const std::optional<TBillSheetLayout> layout = BillSheetLayout(exportJob, context);
    const bool split = layout && HasSplitQuantity(*layout);
    const int qCol = ColQuantity + (split ? 1 : 0);
    const int decimals = PartnerPriceDecimals(exportJob);
    const TPriceRule priceRule = PartnerPriceRule(exportJob, context);
    const TSignRule signRule = PartnerSignRule(exportJob, context);
    const morvane::xls::TSheet* sheet = nullptr;

    TBillValidation v;
    v.DeclaredWidth = exportJob == TBillJob::Partner ? 21 : 17;
    v.Before = [&] { return CheckBillSheet(*form.xls_ZezaVev, layout, sheet); };
    v.Row = [&](int r) -> std::string {
        const morvane::xls::TSheet& s = *sheet;
        const TStoredRowKind kind = StoredRowKindOf(table, r);
        const TRowWrite plan = PartnerWritePlan(exportJob, context, kind, split);
        const bool priceRow = kind.PriceRow();

        // A
        const long double q = TruncTo(4, s.ReadFloat(qCol, r));
        const TRowPrices prices = ReadRowPrices(s, r, qCol + 1, decimals, table);

        // B, C, and the cells of B within the bound with the amounts of their prices
        std::string e = CheckTakenCells(s, r, qCol + 1, qCol, q, prices, table,
                                        {.Prices = priceRow || plan.Prices != TPriceWrite::None,
                                         .Change = (split && priceRow) || plan.Quantity});
        if (!e.empty()) return e;
        // D
        e = CheckCodedRowIdentity(s, r, table, kind.Item());
        if (!e.empty()) return e;
        // E, F
        if (priceRow) {
            e = CheckPriceAndSignRules(priceRule, signRule, prices, kind.HasCode(), context.PriceBasisLabel);
            if (!e.empty()) return e;
        }
        // G
        HandOverRow(table, r, q, prices);
        return {};
    };
    RunBillValidation(table, progress, errorText, form.ResultCode, v);
}

} // namespace

void Tfrm_Excel::ValidatePartnerBillSheet(TColumnGrid& Table, Tfrm_Progress& Progress,
                                          std::string& ErrorText) {
    ValidatePartnerBill(*this, TBillJob::Partner, Table, Progress, ErrorText);
}

void Tfrm_Excel::ValidatePartnerBillSheetWithIndustry(TColumnGrid& Table, Tfrm_Progress& Progress,
                                                      std::string& ErrorText) {
    ValidatePartnerBill(*this, TBillJob::PartnerWithIndustry, Table, Progress, ErrorText);
}
