// Column format items and their range checks.
#include "ColumnFormats.h"

#include "XLSTypes.h"
#include "XLSUtils.h"

namespace morvane::xls {

namespace {
// Both bounds are inclusive, so outline level 16 is accepted and 17 raises. The throw comes before
// the assignment, which leaves the field unchanged on a rejected value.
void Checked(int& field, int value, int maximum) {
    if (value < 0 || value > maximum) throw EXLSError("Invalid value");
    field = value;
}
} // namespace

void TColumnFormat::SetCol1(int value) {
    Checked(FCol1, value, 65535);
}
void TColumnFormat::SetCol2(int value) {
    Checked(FCol2, value, 65535);
}
void TColumnFormat::SetWidth(int value) {
    Checked(FWidth, value, 65535);
}
void TColumnFormat::SetFormatIndex(int value) {
    Checked(FFormatIndex, value, 65535);
}
void TColumnFormat::SetOutlineLevel(int value) {
    Checked(FOutlineLevel, value, 16);
}

// Scans in list order, so where ranges overlap the earlier item in the list wins. Items are not
// assumed to be sorted by column.
int TColumnFormats::GetWidth(int col) const {
    for (const auto& item : *this)
        if (item.Col1() <= col && col <= item.Col2()) return item.Width();
    return -1;
}

} // namespace morvane::xls
