// How the palettes of the added-items template and the permitted-quantity list read back
// through python3-xlrd, for the bill tests and the end-to-end tests.
#pragma once

#include "BillReadBack.h"

namespace morvane::bills::test {

// Formats 1-12 of the template palette: the standard ones, format 3 light yellow.
TReadFormat TemplatePaletteFormat(int format);
// Formats 1-8 of the permitted-quantity palette.
const TReadFormat& PermitQtyPaletteFormat(int format);

} // namespace morvane::bills::test
