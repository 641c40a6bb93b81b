// Formula text to formula tokens, the inverse of DecodeFormulaText for the forms a user
// types: numbers, strings, booleans, error values, cell and area references (with "$" for
// absolute parts), references into other sheets (Sheet1!A1, 'My sheet'!A1:B2), defined
// names, the operators + - * / ^ & = <> < > <= >= with parentheses and unary minus, and
// calls of built-in and user-defined functions. The text has no leading "=". Arguments are
// separated by "," and the decimal separator is ".", whatever the locale.
//
// Tokens are written in the BIFF8 layout, or the BIFF5 one for a workbook kept in an older
// version. Every error raises EXLSError with a message naming the formula; nothing half
// encoded is ever handed back.
#pragma once

#include "xls/XLSTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::xls {

// What the encoder asks the workbook. Indexes are those the tokens carry.
class TFormulaLookups {
public:
    virtual ~TFormulaLookups() = default;
    // Defined name -> its 0-based index in the written name table, or -1.
    virtual int FindName(const std::string& name) const = 0;
    // Name of a user-defined function -> its 1-based index in the written name table, or -1.
    virtual int FindUserFunction(const std::string& name) const = 0;
    // Sheet text of a 3-D reference (a sheet, "first:last", or quoted) -> its external-sheet
    // index, added when needed; -1 when it names no sheet.
    virtual int FindSheetReference(const std::string& text) = 0;
    // BIFF5 3-D references: the index of a sheet of this workbook, or -1.
    virtual int FindSheet(const std::string& name) const = 0;
    // A DDE link: application and topic joined by the byte 0x03, and the item -> the
    // external-sheet index and the 1-based external-name index, added when needed.
    virtual void ExternalLink(const std::string& applicationTopic, const std::string& item, int& reference,
                              int& nameIndex) = 0;
};

class TEncodeFormula {
public:
    explicit TEncodeFormula(TFormulaLookups* lookups = nullptr) : FLookups(lookups) {}

    // BIFF8 for xvExcel97, the BIFF5 layout below it.
    void SetVersion(TExcelVersion version) { FVersion = version; }
    TExcelVersion Version() const { return FVersion; }

    // The tokens of a formula text; more than capacity bytes raise "Formula buffer owerflow".
    std::vector<uint8_t> Encode(std::string_view text, size_t capacity = 512) const;

private:
    TFormulaLookups* FLookups;
    TExcelVersion FVersion = TExcelVersion::xvExcel97;
};

} // namespace morvane::xls
