// Shared formulas: a SHRFMLA record holds the tokens of a formula that a range of cells
// shares, with relative references; each cell of the range refers to it with a ptgExp token.
// ConvertSharedFormula turns the shared tokens into the tokens of one cell, with absolute
// positions for that cell's row and column. It belongs to the formula layer and raises when
// it meets a token it cannot convert; the reader then keeps the cell's own tokens.
#pragma once

#include <cstdint>
#include <vector>

namespace morvane::xls {

void ConvertSharedFormula(bool biff8, std::vector<uint8_t>& tokens, uint16_t row, uint16_t col);

} // namespace morvane::xls
