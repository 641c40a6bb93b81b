// The validator of job 96: sheet 0 of the compact bill (job 95's layout) against the stored rows.
// Per row: the values (A), text in the price cells (B) and in the quantity change (C), 순번 (D),
// 공종명 (E), 규격 and 단위 of item rows (F), the price floors, sign rules and labour lock of the
// compact layout (G), the origin marks of edition 10 (H), and the hand-over to the table (I).
//
// Beyond the rows each check names, every value the write plan will store is checked as the rows
// of its kind are: its cells for text, a written quantity change against the design quantity, and
// written prices by the sign rules of the layout. Every cell checked for text is also held within
// the bound of what an import stores, and so are the amounts of the prices with the row's
// quantity, and those of the stored prices a written change meets on a row that keeps them (the
// rows with a price-basis code in edition 3; the material price of every row in editions 14 and
// 16 under judge-way type 1, beside the labour and expense the sheet prices) (CheckTakenCells).
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/bills/BillOriginMarks.h"
#include "jobs/bills/BillPriceRules.h"
#include "jobs/bills/BillSheetChecks.h"
#include "jobs/bills/BillSheetWriter.h"
#include "jobs/bills/BillStoredRows.h"
#include "jobs/bills/BillWritePlan.h"
#include "platform/NumberText.h"

#include <optional>

using namespace morvane::bills;

namespace {

// The sheet columns of the compact layout.
enum : int {
    ColRowCode = 0, // the registration mark in edition 10
    ColName = 1,
    ColChange = 5,
    ColMaterial = 6, // then labour and expense
    ColOriginTag = 100,
};


// Step B's rows by edition: whose price cells are checked for text.
bool PriceCellsChecked(int edition, const TStoredRowKind& row) {
    if (InNumberList(edition, "3,7,8,10")) return row.PriceRow() && !row.HasCode();
    if (edition == 11) return row.Item() && row.TrimmedKindIn("0,5,10,13,15,16");
    if (edition == 13) return row.PriceRow() || (row.Item() && row.TrimmedKindIn("13"));
    if (InNumberList(edition, "14,15,16")) return row.PriceRow() || (row.Item() && row.TrimmedKindIn("10"));
    return row.PriceRow();
}

} // namespace

void Tfrm_Excel::ValidateBidBillSheet(TColumnGrid& Table, Tfrm_Progress& Progress, std::string& ErrorText) {
    const TBillContext context = BillContextOf(Global);
    const int ed = context.EditionNo;
    const int decimals = InNumberList(ed, "3,7,8,10,13,14,16") ? 0 : 1;
    // Editions 14 and 16 under judge-way type 1 price material and expense together.
    const bool joined = (ed == 14 || ed == 16) && context.JudgeWayType == 1;
    const bool changeChecked = InNumberList(context.JudgeWay, "3,4,6");
    const TBillMarks marks = BillMarksOf(Global);
    const TSignRule signRule = CompactSignRule(context);
    const bool labourLock = CompactLabourLock(context);
    std::optional<TPriceRule> priceRule;
    const morvane::xls::TSheet* sheet = nullptr;

    TBillValidation v;
    v.DeclaredWidth = 24;
    v.Before = [&]() -> std::string {
        sheet = &xls_ZezaVev->Sheets().Items(0);
        const std::optional<TBillSheetLayout> layout = BillSheetLayout(TBillJob::Compact, context);
        if (!layout) return BillTableErrorText;
        return CheckQuantityHeads(*sheet, *layout);
    };
    v.Row = [&](int r) -> std::string {
        const morvane::xls::TSheet& s = *sheet;
        const TStoredRowKind kind = StoredRowKindOf(Table, r);
        const TRowWrite plan = CompactWritePlan(context, kind);
        const bool priceRow = kind.PriceRow();

        // A
        const long double q = TruncTo(4, s.ReadFloat(ColChange, r));
        const TRowPrices prices = ReadRowPrices(s, r, ColMaterial, decimals, Table);

        // B, C, and the cells of B within the bound with the amounts of their prices
        const bool codeExempt = InNumberList(ed, "3,7,8,10") && kind.HasCode();
        std::string e =
            CheckTakenCells(s, r, ColMaterial, ColChange, q, prices, Table,
                            {.Prices = PriceCellsChecked(ed, kind) || plan.Prices != TPriceWrite::None,
                             .Change = (changeChecked && priceRow && !codeExempt) || plan.Quantity,
                             .Joined = joined,
                             .KeptPrices = plan.PricesKeptWithChange()});
        if (!e.empty()) return e;
        // D, E, F
        if (ed != 10) {
            e = CheckRowCode(r, s.ReadWideString(ColRowCode, r), Table.Cell(StoredDetailCd, r));
            if (!e.empty()) return e;
        }
        e = CheckNameSizeUnit(s, r, ColName, Table, kind.Item());
        if (!e.empty()) return e;
        // G
        if (priceRow) {
            if (kind.HasCode()) {
                // Edition 8 converts the file-spec version here, at the first row with a floor.
                if (!priceRule) priceRule = CompactPriceRule(context);
                e = CheckPriceRule(*priceRule, prices, context.PriceBasisLabel, Table.Cell(StoredOriQty, r),
                                   q);
            }
            if (e.empty()) e = CheckSignRule(signRule, prices);
            if (e.empty() && labourLock) e = CheckLabourLock(prices);
        } else if (plan.Prices != TPriceWrite::None) {
            e = CheckSignRule(signRule, prices);
        }
        if (!e.empty()) return e;
        // H
        if (ed == 10 &&
            (s.ReadString(ColOriginTag, r) != marks.Tag || s.ReadString(ColRowCode, r) != marks.Mark))
            return BillNotOurWorkbookText;
        // I
        HandOverRow(Table, r, q, prices);
        return {};
    };
    RunBillValidation(Table, Progress, ErrorText, ResultCode, v);
}
