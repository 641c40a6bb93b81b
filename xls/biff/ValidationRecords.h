// The data-validation records of a worksheet: DVAL (the header with the rule count) and one
// DV per rule that has at least one range. Texts carry a character count (16-bit units for
// 16-bit texts), a mark byte and the characters; formulas their token length, a spare word
// and the tokens.
#pragma once

#include "ReadContext.h"
#include "xls/SheetData.h"
#include "xls/XLSStream.h"

namespace morvane::xls::biff {

// Nothing when no rule has a range.
void WriteValidations(TXLSStream& s, const TDataValidations& validations, bool wideSwitch);
// One DV record: a rule appended to the sheet.
void ReadValidation(const TRecordView& r, TSheet& sheet);

} // namespace morvane::xls::biff
