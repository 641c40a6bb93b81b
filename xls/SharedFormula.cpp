// Shared-formula conversion; see SharedFormula.h.
#include "SharedFormula.h"

#include "XLSTypes.h"

namespace morvane::xls {

void ConvertSharedFormula(bool, std::vector<uint8_t>&, uint16_t, uint16_t) {
    // The formula token walker lives with the formula decoder, which is not built yet.
    throw EXLSError("Converting shared formulas is not built yet");
}

} // namespace morvane::xls
