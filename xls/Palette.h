// The workbook's colour palette: 65 RGB entries indexed by TExcelColor. A new workbook, and
// every Clear, holds the default palette; only a read file changes entries.
#pragma once

#include "XLSTypes.h"

#include <array>
#include <cstdint>

namespace morvane::xls {

struct TRGB {
    uint8_t Red = 0, Green = 0, Blue = 0;
    bool operator==(const TRGB&) const = default;
};

using TPalette = std::array<TRGB, ExcelColorCount>;

const TPalette& DefaultPalette();

} // namespace morvane::xls
