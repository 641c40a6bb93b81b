// Filling the stored-rows table (see BillStoredRows.h).
#include "jobs/bills/BillStoredRows.h"

#include "app/u_frm_Progress.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillWritePlan.h"

#include <charconv>
#include <unordered_map>

namespace morvane::bills {

namespace {

using TRowIdMap = std::unordered_map<std::string, std::string>;

// BD_DetailCd -> "rowid,rowid,..." of the part's rows of one table.
TRowIdMap LoadRowIds(TSQLiteDatabase& db, const char* sql, const std::string& partCd) {
    db.AddParamText(":BP_CD", partCd);
    TSQLiteTable ids = db.GetTable(sql);
    TRowIdMap map;
    if (ids.Eof()) return map;
    map.reserve(static_cast<std::size_t>(ids.Count()));
    const int rowId = ids.FieldIndex("BD_RowId"), code = ids.FieldIndex("BD_DetailCd");
    for (; !ids.Eof(); ids.Next()) {
        std::string& list = map[ids.FieldAsString(code)];
        if (!list.empty()) list += ',';
        list += ids.FieldAsString(rowId);
    }
    return map;
}

const std::string& Lookup(const TRowIdMap& map, const std::string& key) {
    static const std::string none;
    const auto it = map.find(key);
    return it == map.end() ? none : it->second;
}

} // namespace

int FillStoredRows(TColumnGrid& table, int declaredWidth, TStoredRowsForm form, TBillRows& bill,
                   TSQLiteDatabase& db, const std::string& partCd, Tfrm_Progress* progress) {
    TSQLiteTable& rows = bill.Table;
    table.SetColCount(declaredWidth);
    table.SetRowCount(rows.Count() + 1);
    table.FixedRows = 1;
    if (rows.Eof()) return 0;

    const TRowIdMap detailIds = LoadRowIds(db, BillDetailRowIdsSql(), partCd);
    const TRowIdMap qtyIds = LoadRowIds(db, BillQuantityRowIdsSql(), partCd);

    const bool compact = form == TStoredRowsForm::Compact;
    struct TCopy {
        int Col;
        int Field;
        bool Trim;
    };
    auto field = [&rows](const char* name) { return rows.FieldIndex(name); };
    const TCopy copies[] = {
        {StoredDetailCd, field("BD_DetailCd"), false},
        {StoredName, field("BD_Name"), true},
        {StoredSize, field("BD_Size"), true},
        {StoredMPrice, field("BD_MPrice"), false},
        {StoredLPrice, field("BD_LPrice"), false},
        {StoredEPrice, field("BD_EPrice"), false},
        {StoredBpCd, field("BP_Cd"), false},
        {StoredMNegative, field("BD_MNEGATIVE"), false},
        {StoredLNegative, field("BD_LNEGATIVE"), false},
        {StoredENegative, field("BD_ENEGATIVE"), false},
        {StoredAcode, field("BD_Acode"), false},
        {StoredClass, field("BD_Class"), false},
        {StoredKind, field("BD_Kind"), false},
        {StoredMsPrice, field("BD_MsPrice"), false},
        {StoredLsPrice, field("BD_LsPrice"), false},
        {StoredEsPrice, field("BD_EsPrice"), false},
        {StoredOriQty, field("BD_ORIQTY"), false},
        {StoredNumberOrItemKind, field(compact ? "ED_ITEMKIND" : "ED_NUM"), false},
    };
    const int unitField = field(compact ? "qx_Unit" : "BD_Unit");
    const int qtyField = field("BD_Qty");
    const int classField = field("BD_Class");

    int priceRows = 0;
    // The last row first, so that the table grows once.
    table.SetCell(StoredQtyRowIds, rows.Count(), std::string());
    for (; !rows.Eof(); rows.Next()) {
        const int r = bill.Rank[static_cast<std::size_t>(rows.Row())] + 1;
        // The last column first: the row takes its full width at once.
        const std::string code = rows.FieldAsString(copies[0].Field);
        table.SetCell(StoredQtyRowIds, r, Lookup(qtyIds, code));
        table.SetCell(StoredDetailRowIds, r, Lookup(detailIds, code));
        for (const TCopy& c : copies) {
            std::string text = rows.FieldAsString(c.Field);
            table.SetCell(c.Col, r, c.Trim ? TrimBillText(std::move(text)) : std::move(text));
        }
        std::string unit = rows.FieldAsString(unitField);
        std::string qty = rows.FieldAsString(qtyField);
        if (!compact && rows.FieldAsString(classField) == "G") {
            // A group row shows its unit only for a quantity above 1 (compared as texts, byte by
            // byte), and no quantity for one lump sum.
            if (!(qty > "1")) unit.clear();
            if (qty == "1" && rows.FieldAsString(unitField) == "식") qty.clear();
        }
        table.SetCell(StoredUnit, r, TrimBillText(std::move(unit)));
        table.SetCell(StoredQty, r, std::move(qty));
        if (StoredRowKindOf(table, r).PriceRow()) ++priceRows;
        if (progress) progress->gg_Main.AddProgress(1);
    }
    return priceRows;
}

std::vector<long long> StoredRowIds(const TColumnGrid& table, int col, int row) {
    std::vector<long long> ids;
    const std::string& text = table.Cell(col, row);
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        long long id = 0;
        const auto r = std::from_chars(p, end, id);
        if (r.ec != std::errc()) break;
        ids.push_back(id);
        p = r.ptr;
        if (p < end && *p == ',') ++p;
    }
    return ids;
}

} // namespace morvane::bills
