// The row writers (see BillRowWriters.h).
#include "jobs/bills/BillRowWriters.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "jobs/bills/BillStoredRows.h"

#include <cmath>

namespace morvane::bills {

namespace {

const char* const PricesSql = "UPDATE Bid_Detail SET BD_MPrice = :p_MPrice, BD_LPrice = :p_LPrice, "
                              "BD_EPrice = :p_EPrice WHERE rowid = :p_RowId AND BP_Cd = :p_BP_Cd AND "
                              "BD_DetailCd = :p_BD_DetailCd";
const char* const LabourExpenseSql = "UPDATE Bid_Detail SET BD_LPrice = :p_LPrice, BD_EPrice = :p_EPrice "
                                     "WHERE rowid = :p_RowId AND BP_Cd = :p_BP_Cd AND "
                                     "BD_DetailCd = :p_BD_DetailCd";
const char* const QuantitySql = "UPDATE BID_EXIMPORT SET BD_XLSQTY = :p_XLSQTY, BD_QTYMODIFIED = 3 "
                                "WHERE rowid = :p_RowId AND BP_Cd = :p_BP_Cd AND "
                                "BD_DetailCd = :p_BD_DetailCd";

double Stored(const TColumnGrid& table, int col, int row) {
    return static_cast<double>(RoundTo4HalfEven(StrToFloatDef0(table.Cell(col, row))));
}

// One statement per rowid, each with the row's codes and its own rowid.
std::vector<TBillWriteStatement> PerRowId(const TColumnGrid& table, int row, int rowIdColumn, const char* sql,
                                          std::vector<TBillWriteParam> values) {
    std::vector<TBillWriteStatement> out;
    for (const long long id : StoredRowIds(table, rowIdColumn, row)) {
        TBillWriteStatement s{sql, values};
        s.Params.push_back(TBillWriteParam::Of(":p_RowId", id));
        s.Params.push_back(TBillWriteParam::Of(":p_BP_Cd", table.Cell(StoredBpCd, row)));
        s.Params.push_back(TBillWriteParam::Of(":p_BD_DetailCd", table.Cell(StoredDetailCd, row)));
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace

long double RoundTo4HalfEven(long double value) {
    return std::nearbyintl(value * 10000.0L) / 10000.0L;
}

long double ImportQuantity(int editionNo, const std::string& change, const std::string& designQty) {
    long double q = StrToFloatDef0(change);
    if (editionNo == 2 || editionNo == 3 || editionNo == 7) {
        const std::string shown = FormatAmountText(designQty);
        const auto dot = shown.find('.');
        const int decimals = dot == std::string::npos ? 0 : static_cast<int>(shown.size() - dot - 1);
        q = TruncTo(decimals, q);
    }
    return RoundTo4HalfEven(q);
}

std::vector<TBillWriteStatement> DetailPricesStatements(const TColumnGrid& table, int row,
                                                        bool labourExpenseOnly) {
    std::vector<TBillWriteParam> values;
    if (!labourExpenseOnly)
        values.push_back(TBillWriteParam::Of(":p_MPrice", Stored(table, StoredMPrice, row)));
    values.push_back(TBillWriteParam::Of(":p_LPrice", Stored(table, StoredLPrice, row)));
    values.push_back(TBillWriteParam::Of(":p_EPrice", Stored(table, StoredEPrice, row)));
    return PerRowId(table, row, StoredDetailRowIds, labourExpenseOnly ? LabourExpenseSql : PricesSql,
                    std::move(values));
}

std::vector<TBillWriteStatement> ExImportQtyStatements(const TColumnGrid& table, int row, int editionNo) {
    const long double q =
        ImportQuantity(editionNo, table.Cell(StoredQty, row), table.Cell(StoredOriQty, row));
    return PerRowId(table, row, StoredQtyRowIds, QuantitySql,
                    {TBillWriteParam::Of(":p_XLSQTY", static_cast<double>(q))});
}

void RunBillWriteStatements(TSQLiteDatabase& db, const std::vector<TBillWriteStatement>& statements) {
    for (const TBillWriteStatement& s : statements) {
        for (const TBillWriteParam& p : s.Params) {
            switch (p.Kind) {
            case TBillWriteParam::TKind::Float:
                db.AddParamFloat(p.Name, p.Float);
                break;
            case TBillWriteParam::TKind::Integer:
                db.AddParamInt(p.Name, p.Integer);
                break;
            case TBillWriteParam::TKind::Text:
                db.AddParamText(p.Name, p.Text);
                break;
            }
        }
        db.ExecSQL(s.Sql);
    }
}

} // namespace morvane::bills

using namespace morvane::bills;

void Tfrm_Excel::UpdateDetailPrices(int Row, const TColumnGrid& Table) {
    RunBillWriteStatements(*dm_main.BidDb, DetailPricesStatements(Table, Row, false));
}

void Tfrm_Excel::UpdateDetailLEPrices(int Row, const TColumnGrid& Table) {
    RunBillWriteStatements(*dm_main.BidDb, DetailPricesStatements(Table, Row, true));
}

void Tfrm_Excel::UpdateExImportQty(int Row, const TColumnGrid& Table) {
    RunBillWriteStatements(*dm_main.BidDb, ExImportQtyStatements(Table, Row, Global.EditionNo));
}
