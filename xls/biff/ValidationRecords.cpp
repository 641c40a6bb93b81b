// Data-validation records; see ValidationRecords.h.
#include "ValidationRecords.h"

#include "RecordBody.h"
#include "RecordIds.h"
#include "xls/XLSUtils.h"

#include <algorithm>

namespace morvane::xls::biff {

namespace {

void AppendText(TRecordBody& body, const std::string& text, bool wideSwitch) {
    const std::string marked = MakeMarkedString(text, wideSwitch);
    const uint32_t count = MarkedCharCount(marked);
    // A count that does not fit the 16-bit word raises EXLSError, so this rule's DV record is not
    // written.
    if (count > 0xFFFF) throw EXLSError("Validation text is too long");
    body.Word(static_cast<uint16_t>(count)).Bytes(marked);
}

void AppendFormula(TRecordBody& body, const TFormulaBytes& f) {
    // The token length must fit a word. The spare zero word after it is skipped by ReadFormula.
    if (f.Tokens.size() > 0xFFFF) throw EXLSError("Validation formula is too long");
    body.Word(static_cast<uint16_t>(f.Tokens.size())).Word(0).Bytes(f.Tokens.data(), f.Tokens.size());
}

// A DV text: count, mark byte (0 8-bit, 1 16-bit) and characters; the end goes to at.
std::string ReadText(const TRecordView& r, size_t& at) {
    const uint16_t count = r.Word(at);
    const uint8_t mark = r.Byte(at + 2);
    if (mark > 1) throw EXLSError("Unhandled string in DV");
    // ReadUnicodeChars starts at the mark byte, and its End becomes the next offset.
    const TUnicodeChars chars = ReadUnicodeChars(r, at + 2, count);
    at = chars.End;
    std::string text = chars.Utf8();
    // A text of one zero character is how an empty text is often written.
    if (text == std::string(1, '\0')) text.clear();
    return text;
}

TFormulaBytes ReadFormula(const TRecordView& r, size_t& at) {
    const uint16_t length = r.Word(at);
    // Tokens start 4 bytes in, after the length and the spare word. Bytes raises if they run past
    // the body.
    const auto tokens = r.Bytes(at + 4, length);
    at += 4 + length;
    TFormulaBytes f;
    f.Tokens.assign(tokens.begin(), tokens.end());
    return f;
}

} // namespace

void WriteValidations(TXLSStream& s, const TDataValidations& validations, bool wideSwitch) {
    uint32_t count = 0;
    // The DVAL count covers only rules with at least one range, matching the DV records written
    // below.
    for (const TDataValidation& v : validations)
        if (v.Areas.Count() > 0) ++count;
    if (count == 0) return;
    TRecordBody().Word(0x0004).DWord(0).DWord(0).DWord(0xFFFFFFFF).DWord(count).WriteTo(s, rDVAL);
    for (const TDataValidation& v : validations) {
        if (v.Areas.Count() == 0) continue;
        TRecordBody body;
        // The fields follow in the order ReadValidation reads them back.
        body.DWord(v.OptionWord());
        AppendText(body, v.InputTitle, wideSwitch);
        AppendText(body, v.ErrorTitle, wideSwitch);
        AppendText(body, v.InputMsg, wideSwitch);
        AppendText(body, v.ErrorMsg, wideSwitch);
        AppendFormula(body, v.Formula1);
        AppendFormula(body, v.Formula2);
        body.Word(static_cast<uint16_t>(v.Areas.Count()));
        for (const TArea& a : v.Areas)
            body.Word(a.Row1).Word(a.Row2).Word(a.Col1).Word(a.Col2);
        body.WriteTo(s, rDV);
    }
}

void ReadValidation(const TRecordView& r, TSheet& sheet) {
    const uint32_t options = r.DWord(0);
    TDataValidation& v = sheet.Validations.Add();
    v.Options = options;
    // Type, style and operator come from bit fields of the option word, each clamped to its
    // largest value: a type field of 12 gives 7.
    v.ValidationType = static_cast<TValidationType>(std::min<uint32_t>(options & 0x0F, 7));
    v.ValidationStyle = static_cast<TValidationStyle>(std::min<uint32_t>((options >> 4) & 0x07, 2));
    v.ValidationOperator = static_cast<TValidationOperator>(std::min<uint32_t>((options >> 20) & 0x0F, 7));
    // Each read advances at past the field it takes.
    size_t at = 4;
    v.InputTitle = ReadText(r, at);
    v.ErrorTitle = ReadText(r, at);
    v.InputMsg = ReadText(r, at);
    v.ErrorMsg = ReadText(r, at);
    v.Formula1 = ReadFormula(r, at);
    v.Formula2 = ReadFormula(r, at);
    size_t count = r.Word(at);
    // More than 4095 ranges is taken as none, so the rule is kept without areas.
    if (count > 4095) count = 0;
    at += 2;
    // Each range takes 8 bytes, and Word raises if a range runs past the body.
    for (size_t i = 0; i < count; ++i, at += 8) {
        TArea& a = v.Areas.Add();
        a.Row1 = r.Word(at), a.Row2 = r.Word(at + 2), a.Col1 = r.Word(at + 4), a.Col2 = r.Word(at + 6);
    }
}

} // namespace morvane::xls::biff
