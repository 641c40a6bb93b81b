// The added-items template: the workbook in which a bidder lists new items (내역추가) for one
// part. Job 162 writes it empty, job 163 reads it back filled in. Both go by the one table
// below: each sheet column's head, the cell of the empty row the template offers, and what the
// import takes from the column. The layout is the coded bill's: 23 heads, the cells the bidder
// fills (name, size, unit, quantity change, three unit prices) in light yellow.
#pragma once

#include "jobs/bills/BillLayout.h"

#include <array>
#include <cstdint>

namespace morvane::bills {

// What the import takes from a template column.
enum class TAddedItemField : std::uint8_t {
    None,          // ignored
    Name,          // the item's name (BD_NAME), as the reader gives the text
    Size,          // its size (BD_SIZE)
    Unit,          // its unit (BD_UNIT)
    Quantity,      // the new item's quantity (BD_QTY), read from the quantity-change column
    MaterialPrice, // BD_MPRICE
    LabourPrice,   // BD_LPRICE
    ExpensePrice,  // BD_EPRICE
};

struct TAddedItemsTemplateColumn {
    const char* Head;      // row 0
    TSheetCell Cell;       // row 1: Blank (an empty text) or Zero (the number 0)
    int Format;            // row 1's cell format in the template palette
    TAddedItemField Field; // what the import reads
};

// Sheet column c is entry c.
inline constexpr std::array<TAddedItemsTemplateColumn, 23> AddedItemsTemplateColumns{{
    {"공종코드", TSheetCell::Blank, 2, TAddedItemField::None},
    {"순번", TSheetCell::Blank, 2, TAddedItemField::None},
    {"번호", TSheetCell::Blank, 2, TAddedItemField::None},
    {"공종명", TSheetCell::Blank, 3, TAddedItemField::Name},
    {"규격", TSheetCell::Blank, 3, TAddedItemField::Size},
    {"단위", TSheetCell::Blank, 3, TAddedItemField::Unit},
    {"설계수량", TSheetCell::Zero, 12, TAddedItemField::None},
    {"증감수량", TSheetCell::Zero, 11, TAddedItemField::Quantity},
    {"재료비단가", TSheetCell::Zero, 11, TAddedItemField::MaterialPrice},
    {"노무비단가", TSheetCell::Zero, 11, TAddedItemField::LabourPrice},
    {"경비단가", TSheetCell::Zero, 11, TAddedItemField::ExpensePrice},
    {"합계단가", TSheetCell::Zero, 12, TAddedItemField::None},
    {"재료비", TSheetCell::Zero, 6, TAddedItemField::None},
    {"노무비", TSheetCell::Zero, 6, TAddedItemField::None},
    {"경비", TSheetCell::Zero, 6, TAddedItemField::None},
    {"합 계", TSheetCell::Zero, 6, TAddedItemField::None},
    {"비  고", TSheetCell::Blank, 2, TAddedItemField::None},
    {"세부공종구분", TSheetCell::Blank, 2, TAddedItemField::None},
    {"표준시장단가코드", TSheetCell::Blank, 2, TAddedItemField::None},
    {"원설계코드", TSheetCell::Blank, 2, TAddedItemField::None},
    {"매입세대상여부", TSheetCell::Blank, 2, TAddedItemField::None},
    {"공사손해보험료대상물량", TSheetCell::Blank, 2, TAddedItemField::None},
    {"업종명", TSheetCell::Blank, 2, TAddedItemField::None},
}};

// The sheet column the import reads a field from; -1 for None.
int AddedItemsTemplateColumn(TAddedItemField field);

// The template as a sheet layout: the template palette, the column widths in their order, row 0
// 340 twips with the heads, and the columns' cells of the empty row 1.
TBillSheetLayout AddedItemsTemplateLayout();

} // namespace morvane::bills
