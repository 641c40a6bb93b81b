// The row writers (see BillRowWriters.h).
#include "jobs/bills/BillRowWriters.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/bills/BillStoredRows.h"

#include <array>
#include <charconv>
#include <cmath>

namespace morvane::bills {

namespace {

// The rowid finds the row in one lookup, and BP_Cd and BD_DetailCd must match as well, so a rowid
// whose row no longer has those codes updates nothing.
const char* const PricesSql = "UPDATE Bid_Detail SET BD_MPrice = :p_MPrice, BD_LPrice = :p_LPrice, "
                              "BD_EPrice = :p_EPrice WHERE rowid = :p_RowId AND BP_Cd = :p_BP_Cd AND "
                              "BD_DetailCd = :p_BD_DetailCd";
// Only the labour and expense prices are written; BD_MPrice keeps its stored value.
const char* const LabourExpenseSql = "UPDATE Bid_Detail SET BD_LPrice = :p_LPrice, BD_EPrice = :p_EPrice "
                                     "WHERE rowid = :p_RowId AND BP_Cd = :p_BP_Cd AND "
                                     "BD_DetailCd = :p_BD_DetailCd";
const char* const NewItemPricesSql = "UPDATE BID_DETAILNEWREG SET BD_MPrice = :p_MPrice, BD_LPrice = :p_LPrice, "
                                     "BD_EPrice = :p_EPrice WHERE rowid = :p_RowId AND BP_Cd = :p_BP_Cd AND "
                                     "BD_DetailCd = :p_BD_DetailCd";
// Writes the change to BD_XLSQTY and sets BD_QTYMODIFIED to 3 in the same statement.
const char* const QuantitySql = "UPDATE BID_EXIMPORT SET BD_XLSQTY = :p_XLSQTY, BD_QTYMODIFIED = 3 "
                                "WHERE rowid = :p_RowId AND BP_Cd = :p_BP_Cd AND "
                                "BD_DetailCd = :p_BD_DetailCd";

// A table text with the four-decimal rounding. The validators hand over plain decimal texts of
// at most four decimals, whose value in ten-thousandths is a whole number that the rounding
// returns exactly: those are read as such; any other text takes StrToFloatDef0.
double Stored(const TColumnGrid& table, int col, int row) {
    // Reads the text as a whole count of ten-thousandths. For example, "12.5" has its dot at 2 and
    // 1 decimal, giving the digits "125" padded to "125000", which is 12.5. For "-0.5" the digits
    // are "-05000", which is -0.5.
    const std::string& text = table.Cell(col, row);
    const std::size_t dot = text.find('.');
    const std::size_t decimals = dot == std::string::npos ? 0 : text.size() - dot - 1;
    // A leading '+' and texts longer than 16 characters go to the general conversion. A count too
    // large for a long long fails from_chars and also falls back.
    if (!text.empty() && text.size() <= 16 && decimals <= 4 && text[0] != '+') {
        std::string digits = dot == std::string::npos ? text : text.substr(0, dot) + text.substr(dot + 1);
        digits.append(4 - decimals, '0');
        long long units = 0;
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), units);
        // Texts such as ".5", "5.", "-.5" and "-0" are not treated as plain, so StrToFloatDef0 and
        // the rounding decide their value.
        const bool plain = r.ec == std::errc() && r.ptr == digits.data() + digits.size() &&
                           (dot == std::string::npos || (dot > 0 && decimals > 0 && text[dot - 1] != '-')) &&
                           (units != 0 || text[0] != '-');
        if (plain) return static_cast<double>(static_cast<long double>(units) / 10000.0L);
    }
    return static_cast<double>(RoundTo4HalfEven(StrToFloatDef0(text)));
}

// Hands the statement to the sink once per rowid of the row (the comma-separated list ids), each
// time with the row's codes and that rowid after the values.
template <std::size_t N>
void PerRowId(const TColumnGrid& table, int row, std::string_view ids, const char* sql,
              std::array<TBillWriteParam, N>& params, const TBillStatementSink& sink) {
    // The last three slots of params are filled here as rowid, part code and row code. Each caller
    // puts its values first and sizes the array as its value count plus 3. The codes are views
    // into the table's cells, used only while the sink runs.
    params[N - 2] = TBillWriteParam::Of(":p_BP_Cd", std::string_view(table.Cell(StoredBpCd, row)));
    params[N - 1] = TBillWriteParam::Of(":p_BD_DetailCd", std::string_view(table.Cell(StoredDetailCd, row)));
    const char* p = ids.data();
    const char* const end = p + ids.size();
    while (p < end) {
        long long id = 0;
        // For the ids "12,15,30" the sink runs three times, with rowids 12, 15 and 30. An empty
        // list runs nothing. Reading stops at the first piece that is not a number, such as " 15"
        // with a leading space.
        const auto r = std::from_chars(p, end, id);
        if (r.ec != std::errc()) break;
        params[N - 3] = TBillWriteParam::Of(":p_RowId", id);
        sink(sql, params);
        p = r.ptr;
        if (p < end && *p == ',') ++p;
    }
}

// The decimals FormatAmountText shows for a quantity text; a plain decimal text of at most 15
// digits and 6 decimals shows its own decimals (trailing zeros dropped), which is the common case.
int ShownDecimals(const std::string& text) {
    // Takes the fast path for an optional '-', 1 to 15 integer digits, and optionally '.' with 1
    // to 6 digits. For example, "12.500" has its trailing zeros dropped and gives 1, and "12"
    // gives 0. Any other text, such as "1e3" or "12.", is measured by what FormatAmountText shows.
    if (text.empty()) return 0;
    std::size_t i = text[0] == '-' ? 1 : 0;
    const std::size_t intStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    std::size_t decimals = 0;
    bool plain = i > intStart && i <= 15 + intStart;
    if (plain && i < text.size()) {
        plain = text[i] == '.';
        const std::size_t fracStart = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        plain = plain && i == text.size() && i > fracStart && i - fracStart <= 6;
        std::size_t last = i;
        while (last > fracStart && text[last - 1] == '0')
            --last;
        decimals = last - fracStart;
    }
    if (plain) return static_cast<int>(decimals);
    const std::string shown = FormatAmountText(text);
    const auto dot = shown.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(shown.size() - dot - 1);
}

} // namespace

int DesignQuantityDecimals(const std::string& designQty) {
    return ShownDecimals(designQty);
}

long double RoundTo4HalfEven(long double value) {
    // rintl rounds as nearbyintl does (the program keeps the default rounding, to nearest, ties
    // to even) but without saving and restoring the floating-point environment around it, the
    // dearest part of a row writer on a large bill. Only the inexact flag differs, which nothing
    // reads.
    return std::rintl(value * 10000.0L) / 10000.0L;
}

long double ImportQuantity(int editionNo, const std::string& change, const std::string& designQty) {
    long double q = StrToFloatDef0(change);
    // Only in editions 2, 3 and 7: with the design quantity "12.5" (1 decimal), the change "0.37"
    // is cut to 0.3 before the rounding.
    if (editionNo == 2 || editionNo == 3 || editionNo == 7) q = TruncTo(ShownDecimals(designQty), q);
    return RoundTo4HalfEven(q);
}

void DetailPricesStatements(const TColumnGrid& table, int row, bool labourExpenseOnly,
                            const TBillStatementSink& sink, int rowIdColumn) {
    // The labour and expense prices are read once and shared by both statement forms.
    const TBillWriteParam l = TBillWriteParam::Of(":p_LPrice", Stored(table, StoredLPrice, row));
    const TBillWriteParam e = TBillWriteParam::Of(":p_EPrice", Stored(table, StoredEPrice, row));
    if (labourExpenseOnly) {
        // Five slots: the two prices followed by the three PerRowId fills. Values are bound by
        // name, so the order within the values does not matter.
        std::array<TBillWriteParam, 5> params{l, e};
        PerRowId(table, row, table.Cell(rowIdColumn, row), LabourExpenseSql, params, sink);
    } else {
        // Six slots: the material, labour and expense prices followed by the three PerRowId fills.
        std::array<TBillWriteParam, 6> params{
            TBillWriteParam::Of(":p_MPrice", Stored(table, StoredMPrice, row)), l, e};
        PerRowId(table, row, table.Cell(rowIdColumn, row), PricesSql, params, sink);
    }
}

// Writes to BID_DETAILNEWREG with the same four-decimal rounding as Bid_Detail. The rowids come
// from the caller's column, since there is no default.
void NewItemPricesStatements(const TColumnGrid& table, int row, int rowIdColumn, const TBillStatementSink& sink) {
    std::array<TBillWriteParam, 6> params{TBillWriteParam::Of(":p_MPrice", Stored(table, StoredMPrice, row)),
                                          TBillWriteParam::Of(":p_LPrice", Stored(table, StoredLPrice, row)),
                                          TBillWriteParam::Of(":p_EPrice", Stored(table, StoredEPrice, row))};
    PerRowId(table, row, table.Cell(rowIdColumn, row), NewItemPricesSql, params, sink);
}

void ExImportQtyValueStatements(const TColumnGrid& table, int row, double quantity, std::string_view rowIds,
                                const TBillStatementSink& sink) {
    // The quantity is stored exactly as given, with no rounding here, on the rowids the caller
    // passes.
    std::array<TBillWriteParam, 4> params{TBillWriteParam::Of(":p_XLSQTY", quantity)};
    PerRowId(table, row, rowIds, QuantitySql, params, sink);
}

void ExImportQtyStatements(const TColumnGrid& table, int row, int editionNo, const TBillStatementSink& sink) {
    // The change comes from StoredQty and the design quantity from StoredOriQty. The rowids come
    // from StoredQtyRowIds.
    const long double q =
        ImportQuantity(editionNo, table.Cell(StoredQty, row), table.Cell(StoredOriQty, row));
    std::array<TBillWriteParam, 4> params{TBillWriteParam::Of(":p_XLSQTY", static_cast<double>(q))};
    PerRowId(table, row, table.Cell(StoredQtyRowIds, row), QuantitySql, params, sink);
}

// Binds each value by its own name and then runs the statement. A text is copied into a
// std::string because its view is valid only for this call.
void RunBillStatement(TSQLiteDatabase& db, const char* sql, std::span<const TBillWriteParam> params) {
    for (const TBillWriteParam& p : params) {
        switch (p.Kind) {
        case TBillWriteParam::TKind::Float:
            db.AddParamFloat(p.Name, p.Float);
            break;
        case TBillWriteParam::TKind::Integer:
            db.AddParamInt(p.Name, p.Integer);
            break;
        case TBillWriteParam::TKind::Text:
            db.AddParamText(p.Name, std::string(p.Text));
            break;
        }
    }
    db.ExecSQL(sql);
}

} // namespace morvane::bills

using namespace morvane::bills;

TBillStatementSink morvane::bills::BillStatementRunner(TSQLiteDatabase& db) {
    // Captures db by reference, so the returned sink must not be used after db is gone.
    return [&db](const char* sql, std::span<const TBillWriteParam> params) {
        RunBillStatement(db, sql, params);
    };
}

void Tfrm_Excel::UpdateDetailPrices(int Row, const TColumnGrid& Table) {
    // Writes all three prices through the bid database, using the default rowid column
    // StoredDetailRowIds.
    DetailPricesStatements(Table, Row, false, BillStatementRunner(*dm_main.BidDb));
}

void Tfrm_Excel::UpdateDetailLEPrices(int Row, const TColumnGrid& Table) {
    // Writes the labour and expense prices only; the material price stays as stored.
    DetailPricesStatements(Table, Row, true, BillStatementRunner(*dm_main.BidDb));
}

void Tfrm_Excel::UpdateExImportQty(int Row, const TColumnGrid& Table) {
    // Uses the running edition, so editions 2, 3 and 7 cut the change to the design quantity's
    // decimals.
    ExImportQtyStatements(Table, Row, Global.EditionNo, BillStatementRunner(*dm_main.BidDb));
}
