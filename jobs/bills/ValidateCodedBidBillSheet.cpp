// The validator of job 114: sheet 0 of job 113's coded bill against the stored rows. The sheet is
// the one the export wrote for the bid (BillSheetLayout); with the split quantity (설계수량,
// 증감수량) the quantity and prices lie one column further right. Per row: the values (A, edition 1
// only), text in the price cells (B) and the quantity change (C), 순번, 번호, 공종명 and, for item
// rows, 규격 and 단위 (D), the price floor (E), the sign rule (F) and the hand-over (G).
//
// Outside edition 1 nothing is read but the identity columns: the values handed over are 0 and
// nothing is stored. Every value edition 1 stores has passed the checks of its row, the bound of
// what an import stores among them (the amounts of the prices with the row's quantity too).
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/bills/BillSheetChecks.h"
#include "jobs/bills/BillStoredRows.h"
#include "jobs/bills/CodedBillRules.h"

using namespace morvane::bills;

namespace {

enum : int { ColQuantity = 6 };

} // namespace

void Tfrm_Excel::ValidateCodedBidBillSheet(TColumnGrid& Table, Tfrm_Progress& Progress,
                                           std::string& ErrorText) {
    const TBillContext context = BillContextOf(Global);
    const std::optional<TBillSheetLayout> layout = BillSheetLayout(ExportJobReadBy(114), context);
    const bool split = layout && HasSplitQuantity(*layout);
    const int qCol = ColQuantity + (split ? 1 : 0);
    const bool values = CodedImportStoresValues(context);
    const TPriceRule priceRule = CodedPriceRule(context);
    const TSignRule signRule = CodedSignRule(context);
    const morvane::xls::TSheet* sheet = nullptr;

    TBillValidation v;
    v.DeclaredWidth = 17;
    v.Before = [&] { return CheckBillSheet(*xls_ZezaVev, layout, sheet); };
    v.Row = [&](int r) -> std::string {
        const morvane::xls::TSheet& s = *sheet;
        const TStoredRowKind kind = StoredRowKindOf(Table, r);
        const bool checked = values && kind.PriceRow();

        // A
        long double q = 0;
        TRowPrices prices = ReadRowPrices(s, r, qCol + 1, 1, Table);
        if (values)
            q = TruncTo(4, s.ReadFloat(qCol, r));
        else
            prices.Value = {};

        // B, C, and the cells within the bound with the amounts of their prices
        std::string e = CheckTakenCells(s, r, qCol + 1, qCol, q, prices, Table,
                                        {.Prices = checked, .Change = checked && split});
        if (!e.empty()) return e;
        // D
        e = CheckCodedRowIdentity(s, r, Table, kind.Item());
        if (!e.empty()) return e;
        // E, F
        if (checked) {
            e = CheckPriceAndSignRules(priceRule, signRule, prices, kind.HasCode(), context.PriceBasisLabel);
            if (!e.empty()) return e;
        }
        // G
        HandOverRow(Table, r, q, prices);
        return {};
    };
    RunBillValidation(Table, Progress, ErrorText, ResultCode, v);
}
