// Font list of the workbook.
#include "XLSFonts.h"

namespace morvane::xls {

int TXFonts::Add() {
    Emplace();
    return Count() - 1;
}

void TXFonts::Reset() {
    FItems.clear();
    for (int i = 0; i < 5; ++i)
        Emplace();
}

} // namespace morvane::xls
