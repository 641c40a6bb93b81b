// The data-validation rules of a sheet: what the cells of some ranges accept, the prompt
// shown when one is selected and the message shown on a bad entry. Read from DVAL and DV
// records, written back as such. The two expressions are formula tokens, read and written as
// text through the workbook's formula layer.
#pragma once

#include "ItemList.h"
#include "NameDefs.h"

#include <cstdint>
#include <string>

namespace morvane::xls {

class TSheet;

struct TArea {
    uint16_t Row1 = 0, Row2 = 0, Col1 = 0, Col2 = 0; // inclusive
};

class TAreas : public TItemList<TArea> {
public:
    TArea& Add() { return Emplace(); }
};

enum class TValidationType : uint8_t {
    vtAny,
    vtInteger,
    vtNumber,
    vtList,
    vtDate,
    vtTime,
    vtTextLength,
    vtCustom
};
enum class TValidationStyle : uint8_t { vsStop, vsWarning, vsInfo };
enum class TValidationOperator : uint8_t {
    voBetween,
    voNotBetween,
    voEqual,
    voNotEqual,
    voGreater,
    voLess,
    voGreateEqual,
    voLessEqual
};

// The DV option bits a new rule starts with: blank cells allowed, prompt and error message
// shown. A read rule keeps the bits it was read with.
inline constexpr uint32_t NewValidationOptions = 0x000C0100;

class TDataValidation {
public:
    explicit TDataValidation(TSheet& sheet) : FSheet(sheet) {}

    TAreas Areas;
    std::string InputTitle, ErrorTitle, InputMsg, ErrorMsg;
    TValidationType ValidationType = TValidationType::vtAny;
    TValidationStyle ValidationStyle = TValidationStyle::vsStop;
    TValidationOperator ValidationOperator = TValidationOperator::voBetween;

    // The expressions as text (empty when there is none); setting encodes the text into at
    // most 512 bytes of tokens, and an error leaves the expression as it was.
    std::string Expression1() const { return Text(Formula1); }
    std::string Expression2() const { return Text(Formula2); }
    void SetExpression1(const std::string& text) { Formula1 = Encode(text); }
    void SetExpression2(const std::string& text) { Formula2 = Encode(text); }

    TFormulaBytes Formula1, Formula2;
    // The record's option dword as read; the writer replaces only the type, style and
    // operator fields in it.
    uint32_t Options = NewValidationOptions;
    // The option dword to write.
    uint32_t OptionWord() const;

private:
    std::string Text(const TFormulaBytes& f) const;
    TFormulaBytes Encode(const std::string& text) const;
    TSheet& FSheet;
};

class TDataValidations : public TItemList<TDataValidation> {
public:
    explicit TDataValidations(TSheet& sheet) : FSheet(sheet) {}
    TDataValidation& Add() { return Emplace(FSheet); }
    TSheet& Owner() const { return FSheet; }

private:
    TSheet& FSheet;
};

} // namespace morvane::xls
