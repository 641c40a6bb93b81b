// Filling the stored-rows table (see BillStoredRows.h).
#include "jobs/bills/BillStoredRows.h"

#include "app/u_frm_Progress.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillWritePlan.h"

#include <algorithm>

namespace morvane::bills {

TBillRowIds::TBillRowIds(TSQLiteDatabase& db, const char* sql, const std::string& partCd) {
    // :BP_CD is bound before the statement runs, so only this part's rows are read.
    db.AddParamText(":BP_CD", partCd);
    TSQLiteTable ids = db.GetTable(sql);
    // An empty result leaves no entries, and Of then returns an empty text for every code.
    if (ids.Eof()) return;
    FEntries.reserve(static_cast<std::size_t>(ids.Count()));
    const int rowId = ids.FieldIndex("BD_RowId"), code = ids.FieldIndex("BD_DetailCd");
    for (; !ids.Eof(); ids.Next())
        FEntries.push_back({ids.FieldAsString(code), ids.FieldAsString(rowId)});
    // The stable sort orders codes byte by byte and keeps equal codes in query order, which is the
    // order their rowids are listed.
    std::stable_sort(FEntries.begin(), FEntries.end(),
                     [](const TEntry& a, const TEntry& b) { return a.Code < b.Code; });
}

std::string TBillRowIds::Of(const std::string& code) const {
    // lower_bound finds the first entry of the code, and the loop joins the rowids of all equal
    // entries that follow. With ("A","5") and ("A","9") it returns "5,9".
    auto it = std::lower_bound(FEntries.begin(), FEntries.end(), code,
                               [](const TEntry& e, const std::string& c) { return e.Code < c; });
    std::string list;
    for (; it != FEntries.end() && it->Code == code; ++it) {
        if (!list.empty()) list += ',';
        list += it->RowId;
    }
    return list;
}

int FillStoredRows(TColumnGrid& table, int declaredWidth, TStoredRowsForm form, TBillRows& bill,
                   TSQLiteDatabase& db, const std::string& partCd, Tfrm_Progress* progress) {
    TSQLiteTable& rows = bill.Table;
    // The table has one row more than the result because row 0 is the fixed, empty row. An empty
    // result returns 0 with a one-row table.
    table.SetColCount(declaredWidth);
    table.SetRowCount(rows.Count() + 1);
    table.FixedRows = 1;
    if (rows.Eof()) return 0;

    // The quantity rowids are read once per call, then looked up by code for each row.
    const TBillRowIds qtyIds(db, BillQuantityRowIdsSql(), partCd);

    const bool compact = form == TStoredRowsForm::Compact;
    // How a result column becomes its table text: as read, trimmed, or a number column.
    enum class TText : std::uint8_t { AsRead, Trimmed, Number };
    struct TCopy {
        int Col;
        int Field;
        TText Text;
    };
    auto field = [&rows](const char* name) { return rows.FieldIndex(name); };
    const TCopy copies[] = {
        {StoredDetailCd, field("BD_DetailCd"), TText::AsRead},
        {StoredName, field("BD_Name"), TText::Trimmed},
        {StoredSize, field("BD_Size"), TText::Trimmed},
        {StoredMPrice, field("BD_MPrice"), TText::Number},
        {StoredLPrice, field("BD_LPrice"), TText::Number},
        {StoredEPrice, field("BD_EPrice"), TText::Number},
        {StoredBpCd, field("BP_Cd"), TText::AsRead},
        {StoredMNegative, field("BD_MNEGATIVE"), TText::AsRead},
        {StoredLNegative, field("BD_LNEGATIVE"), TText::AsRead},
        {StoredENegative, field("BD_ENEGATIVE"), TText::AsRead},
        {StoredAcode, field("BD_Acode"), TText::AsRead},
        {StoredClass, field("BD_Class"), TText::AsRead},
        {StoredKind, field("BD_Kind"), TText::AsRead},
        {StoredMsPrice, field("BD_MsPrice"), TText::Number},
        {StoredLsPrice, field("BD_LsPrice"), TText::Number},
        {StoredEsPrice, field("BD_EsPrice"), TText::Number},
        {StoredOriQty, field("BD_ORIQTY"), TText::Number},
        {StoredNumberOrItemKind, field(compact ? "ED_ITEMKIND" : "ED_NUM"), TText::AsRead},
    };
    const int unitField = field(compact ? "qx_Unit" : "BD_Unit");
    const int qtyField = field("BD_Qty");
    const int classField = field("BD_Class");
    const int rowIdField = field("BD_RowId");

    int priceRows = 0;
    // The last row first, so that the table grows once.
    table.SetCell(StoredQtyRowIds, rows.Count(), std::string());
    for (; !rows.Eof(); rows.Next()) {
        // Rank gives a result row's place in BD_DetailCd order, so rows may arrive unsorted and
        // still land in their sorted row. The +1 skips the fixed row.
        const int r = bill.Rank[static_cast<std::size_t>(rows.Row())] + 1;
        // The last column first: the row takes its full width at once.
        const std::string code = rows.FieldAsString(copies[0].Field);
        // copies[0] is BD_DetailCd, the code the quantity rowids are keyed by.
        table.SetCell(StoredQtyRowIds, r, qtyIds.Of(code));
        table.SetCell(StoredDetailRowIds, r, rows.FieldAsString(rowIdField));
        for (const TCopy& c : copies) {
            switch (c.Text) {
            case TText::AsRead:
                table.SetCell(c.Col, r, rows.FieldAsString(c.Field));
                break;
            case TText::Trimmed:
                table.SetCell(c.Col, r, TrimBillText(rows.FieldAsString(c.Field)));
                break;
            case TText::Number:
                table.SetCell(c.Col, r, BillNumberText(rows, c.Field));
                break;
            }
        }
        std::string unit = rows.FieldAsString(unitField);
        std::string qty = BillNumberText(rows, qtyField);
        if (!compact && rows.FieldAsString(classField) == "G") {
            // A group row shows its unit only for a quantity above 1 (compared as texts, byte by
            // byte), and no quantity for one lump sum.
            if (!(qty > "1")) unit.clear();
            // The unit is read again from the result because the line above may have cleared it. A
            // quantity "1" with unit "식" leaves both cells empty.
            if (qty == "1" && rows.FieldAsString(unitField) == "식") qty.clear();
        }
        table.SetCell(StoredUnit, r, TrimBillText(std::move(unit)));
        table.SetCell(StoredQty, r, std::move(qty));
        // IsPriceRow reads the class and kind just written into row r, so it must come after the
        // copies.
        if (IsPriceRow(table, r)) ++priceRows;
        if (progress) progress->gg_Main.AddProgress(1);
    }
    return priceRows;
}

} // namespace morvane::bills
