// The validator of jobs 2, 50 and 89: sheet 0 of the workbook of jobs 1, 51 and 90 against the
// stored rows. The sheet is the one the export wrote for the bid (BillSheetLayout); with the
// split quantity (설계수량, 증감수량) every column from the quantity on lies one further right.
// Per row: the values (A), text in the price cells (B) and in the quantity change (C), 순번 and
// 번호 (D), 공종명, 규격 and 단위 (E), the price rules and sign rules of the adequacy layout (F)
// and the hand-over to the table (G).
//
// Beyond the rows each check names, every value the write plan will store is checked as the rows
// of its kind are (edition 8's coded price rows, written quantity changes under judge way 6).
// Every cell checked for text is also held within the bound of what an import stores, and so are
// the amounts of the prices with the row's quantity, and those of the stored prices a written
// change meets on a row whose prices stay (the rows with a price-basis code in edition 3)
// (CheckTakenCells).
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/bills/BillPriceRules.h"
#include "jobs/bills/BillSheetChecks.h"
#include "jobs/bills/BillStoredRows.h"
#include "jobs/bills/BillWritePlan.h"
#include "platform/NumberText.h"

using namespace morvane::bills;

namespace {

enum : int { ColQuantity = 6 };

} // namespace

void Tfrm_Excel::ValidateBidBillSheetAdequacy(TColumnGrid& Table, Tfrm_Progress& Progress,
                                              std::string& ErrorText) {
    const TBillContext context = BillContextOf(Global);
    const int ed = context.EditionNo;
    const TBillJob job = ExportJobReadBy(JobNo);
    const std::optional<TBillSheetLayout> layout = BillSheetLayout(job, context);
    const bool split = layout && HasSplitQuantity(*layout);
    const int qCol = ColQuantity + (split ? 1 : 0);
    const int decimals = ed == 3 || ed == 8 ? 0 : 1;
    const bool changeChecked = split && (context.JudgeWay == 3 || context.JudgeWay == 4);
    const TPriceRule priceRule = AdequacyPriceRule(context);
    const TSignRule signRule = AdequacySignRule(context);
    const morvane::xls::TSheet* sheet = nullptr;

    TBillValidation v;
    v.DeclaredWidth = 17;
    v.Before = [&] { return CheckBillSheet(*xls_ZezaVev, layout, sheet); };
    v.Row = [&](int r) -> std::string {
        const morvane::xls::TSheet& s = *sheet;
        const TStoredRowKind kind = StoredRowKindOf(Table, r);
        const TRowWrite plan = AdequacyWritePlan(job, context, kind, split);
        const bool priceRow = kind.PriceRow();
        const bool checked = priceRow && !((ed == 3 || ed == 8) && kind.HasCode());

        // A
        const long double q = TruncTo(4, s.ReadFloat(qCol, r));
        const TRowPrices prices = ReadRowPrices(s, r, qCol + 1, decimals, Table);

        // B, C, and the cells of B within the bound with the amounts of their prices
        std::string e = CheckTakenCells(s, r, qCol + 1, qCol, q, prices, Table,
                                        {.Prices = checked || plan.Prices != TPriceWrite::None,
                                         .Change = (changeChecked && checked) || plan.Quantity,
                                         .KeptPrices = plan.PricesKeptWithChange()});
        if (!e.empty()) return e;
        // D, E
        e = CheckCodedRowIdentity(s, r, Table, kind.Item());
        if (!e.empty()) return e;
        // F
        if (priceRow) {
            e = CheckPriceAndSignRules(priceRule, signRule, prices, kind.HasCode(), context.PriceBasisLabel);
            if (!e.empty()) return e;
        }
        // G
        HandOverRow(Table, r, q, prices);
        return {};
    };
    RunBillValidation(Table, Progress, ErrorText, ResultCode, v);
}
