// Font list of the workbook.
#include "XLSFonts.h"

namespace morvane::xls {

int TXFonts::Add() {
    FItems.emplace_back();
    return Count() - 1;
}

void TXFonts::Reset() {
    FItems.clear();
    for (int i = 0; i < 5; ++i)
        FItems.emplace_back();
}

} // namespace morvane::xls
