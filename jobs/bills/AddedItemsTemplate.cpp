// The added-items template's layout (see AddedItemsTemplate.h).
#include "jobs/bills/AddedItemsTemplate.h"

namespace morvane::bills {

int AddedItemsTemplateColumn(TAddedItemField field) {
    if (field == TAddedItemField::None) return -1;
    for (std::size_t c = 0; c < AddedItemsTemplateColumns.size(); ++c)
        if (AddedItemsTemplateColumns[c].Field == field) return static_cast<int>(c);
    return -1;
}

TBillSheetLayout AddedItemsTemplateLayout() {
    TBillSheetLayout layout;
    layout.Name = "added items";
    layout.Palette = TBillPalette::Template;
    // One record per run of equal columns the template treats alike: the codes, the unit prices
    // and amounts, and the edition extras each as one range.
    layout.Widths = {{0, 2, 2048},   {3, 3, 7168},   {4, 4, 5120},   {5, 5, 1536},
                     {6, 6, 3072},   {7, 7, 3072},   {8, 15, 3584},  {16, 16, 6400},
                     {17, 17, 3584}, {18, 18, 2304}, {19, 19, 3584}, {20, 22, 4608}};
    for (std::size_t c = 0; c < AddedItemsTemplateColumns.size(); ++c) {
        const TAddedItemsTemplateColumn& column = AddedItemsTemplateColumns[c];
        layout.Columns.push_back(
            {static_cast<int>(c), std::string(column.Head), column.Cell, -1, column.Format});
    }
    return layout;
}

} // namespace morvane::bills
