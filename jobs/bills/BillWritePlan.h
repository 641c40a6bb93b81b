// The write plans of the bill imports: for each stored row, whether its unit prices are stored
// (all three, or labour and expense only) and whether its quantity change is stored. A plan is a
// table per import, chosen by edition, bid kind and judge way; the validators also use it, so
// that every value that will be written has passed the checks of its row.
#pragma once

#include "jobs/bills/BillLayout.h"
#include "platform/ColumnGrid.h"

#include <cstdint>
#include <string>

namespace morvane::bills {

// What the stored-rows table says of one bill row (see BillStoredRows.h for the columns).
struct TStoredRowKind {
    std::string Class;    // "S" item row, "G" group row
    std::string Kind;     // BD_Kind as stored
    std::string Acode;    // the price-basis code as stored
    std::string ItemKind; // ED_ITEMKIND, trimmed (the compact table only)

    bool Item() const { return Class == "S"; }
    // An item row whose kind is a non-empty part of "058" (in practice "0", "5" or "8").
    bool PriceRow() const;
    // The price-basis code is not empty after trimming.
    bool HasCode() const;
    // The kind, trimmed, is one of a comma-separated list such as "0,5,10".
    bool TrimmedKindIn(const char* kinds) const;
};
TStoredRowKind StoredRowKindOf(const TColumnGrid& table, int row);
// TStoredRowKind::PriceRow of a table row, without copying its texts.
bool IsPriceRow(const TColumnGrid& table, int row);

enum class TPriceWrite : std::uint8_t {
    None,
    All,           // UpdateDetailPrices: material, labour and expense
    LabourExpense, // UpdateDetailLEPrices: the material price stays as stored
};

struct TRowWrite {
    TPriceWrite Prices = TPriceWrite::None;
    bool Quantity = false; // UpdateExImportQty
    bool operator==(const TRowWrite&) const = default;
    // How many of the row's prices, from material on, stay as stored while its quantity change is
    // written: all three when no price is written, the material price when labour and expense
    // alone are; none when the change is not written or every price is.
    int PricesKeptWithChange() const {
        if (!Quantity) return 0;
        return Prices == TPriceWrite::None ? 3 : Prices == TPriceWrite::LabourExpense ? 1 : 0;
    }
};

// Job 96 by edition: which rows take part, when their prices are written and when their quantity
// change (the compact sheet always carries it).
TRowWrite CompactWritePlan(const TBillContext& context, const TStoredRowKind& row);

// Jobs 2, 50 and 89 (by the export job whose workbook they read: 1, 51 or 90): price rows only.
// A quantity is written only from a sheet with the split quantity: a single quantity column holds
// the full quantity, never a change.
TRowWrite AdequacyWritePlan(TBillJob exportJob, const TBillContext& context, const TStoredRowKind& row,
                            bool splitQuantity);

} // namespace morvane::bills
