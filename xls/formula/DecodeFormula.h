// Formula tokens to formula text. Formulas are kept as the file holds them: BIFF parsed
// expressions, tokens in reverse Polish order, in the layout of the version they were read
// in (BIFF8, BIFF5, or the BIFF2 to BIFF4 layouts), followed by their extra data (the
// values of array constants). DecodeFormulaText turns them into the text a user would type,
// without the leading "=": cell formulas shown as text, defined names, validation rules.
//
// Decoding never reads outside the tokens or the extra data and never fails on a token it
// does not know: such a token, or one that runs past the end of its data, adds the text
// "Unknown ptg[XX]" and ends the decoding. Missing operands give "<Val missing>", an empty
// sequence "[ERROR]". The argument separator is "," and the decimal separator ".",
// whatever the locale.
#pragma once

#include "xls/XLSTypes.h"

#include <cstdint>
#include <span>
#include <string>

namespace morvane::xls {

// Answers the references a formula makes through the workbook's tables.
//   kind 0: defined name nameIndex (1-based), as ptgName holds it
//   kind 1: external name nameIndex of external book index (BIFF5 ptgNameX)
//   kind 2: external-sheet entry index: with nameIndex -1 the sheet prefix with its closing
//           "!" ("Sheet1!", "Sheet1:Sheet3!"), else its external name nameIndex
//   kind 3: the name of sheet index (BIFF5 3-D references)
class TNameResolver {
public:
    virtual ~TNameResolver() = default;
    virtual std::string ReferenceText(int kind, int index, int nameIndex) const = 0;
};

struct TDecodeContext {
    TExcelVersion Version = TExcelVersion::xvExcel97; // the layout of the tokens
    uint16_t Codepage = 949;                          // 8-bit texts of BIFF2 to BIFF5 tokens
    const TNameResolver* Resolver = nullptr;          // none: names and sheets show "#NAME?"
    int BaseRow = 0, BaseCol = 0;                     // the cell relative references start from
};

// tokens: the parsed expression; extra: the data that follows it (may be empty).
// Raises only for a function call with more arguments than the formula holds operands.
std::string DecodeFormulaText(const TDecodeContext& context, std::span<const uint8_t> tokens,
                              std::span<const uint8_t> extra = {});

// The size in bytes of the token at pos (the token byte included), or 0 for a token the
// layout does not know or one that runs past the end of tokens.
size_t FormulaTokenSize(TExcelVersion version, std::span<const uint8_t> tokens, size_t pos);

// How many bytes of extra the tokens' array constants (and BIFF8 memory areas) use; all of
// extra when a token cannot be walked.
size_t FormulaExtraSize(TExcelVersion version, std::span<const uint8_t> tokens,
                        std::span<const uint8_t> extra);

} // namespace morvane::xls
