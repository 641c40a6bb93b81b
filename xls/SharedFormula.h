// Shared formulas: a SHRFMLA record holds the tokens of a formula that a range of cells
// shares, with relative references; each cell of the range refers to it with a ptgExp token.
// ConvertSharedFormula turns the shared tokens into the tokens of one cell, with absolute
// positions for that cell's row and column. It raises "Unknown ptg[XX] in Shared Formula"
// for a token it cannot walk (or one cut short); the reader then keeps the cell's own tokens.
#pragma once

#include <cstdint>
#include <vector>

namespace morvane::xls {

// biff8: the BIFF8 token layout, else the BIFF5 one. tokens: the shared formula's parsed
// expression without its extra data, changed in place.
void ConvertSharedFormula(bool biff8, std::vector<uint8_t>& tokens, uint16_t row, uint16_t col);

} // namespace morvane::xls
