// Data-validation rules; see DataValidations.h.
#include "DataValidations.h"

#include "XLSBook.h"

namespace morvane::xls {

// Clears bits 0-6 and 20-23 of the read options, then puts the type in bits 0-3, the style in bits
// 4-6 and the operator in bits 20-23. A list rule with warning style on the new-rule options gives
// 0x000C0113.
uint32_t TDataValidation::OptionWord() const {
    uint32_t word = Options & ~uint32_t{0x00F0007F};
    word |= static_cast<uint32_t>(ValidationType) & 0x0F;
    word |= (static_cast<uint32_t>(ValidationStyle) & 0x07) << 4;
    word |= (static_cast<uint32_t>(ValidationOperator) & 0x0F) << 20;
    return word;
}

// An empty formula reads as empty text without calling the workbook.
std::string TDataValidation::Text(const TFormulaBytes& f) const {
    if (f.Empty()) return {};
    return FSheet.Owner().Book().DecodeFormula(f.Tokens, f.Extra);
}

TFormulaBytes TDataValidation::Encode(const std::string& text) const {
    TFormulaBytes f;
    f.Tokens = FSheet.Owner().Book().EncodeFormula(text, 512);
    return f;
}

} // namespace morvane::xls
