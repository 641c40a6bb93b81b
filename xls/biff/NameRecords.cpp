// Name-table records; see NameRecords.h.
#include "NameRecords.h"

#include "RecordBody.h"
#include "RecordIds.h"
#include "xls/LittleEndian.h"
#include "xls/XLSBook.h"
#include "xls/XLSUtils.h"
#include "xls/formula/DecodeFormula.h"

#include <algorithm>

namespace morvane::xls::biff {

namespace {

// Count byte or word (the character count) and the marked characters of a text.
void AppendText(TRecordBody& body, const std::string& text, bool wideSwitch, bool countWord,
                const char* what) {
    const std::string marked = MakeMarkedString(text, wideSwitch);
    const uint32_t count = MarkedCharCount(marked);
    // A count byte can state at most 255 characters and a count word 65535, so a longer text stops
    // the write with an error instead of being cut.
    if (count > (countWord ? 0xFFFFu : 0xFFu)) throw EXLSError(std::string(what) + " is too long");
    if (countWord)
        body.Word(static_cast<uint16_t>(count));
    else
        body.Byte(static_cast<uint8_t>(count));
    // The marked string starts with its mark byte, which lands right after the count as the
    // string's option byte, followed by the characters.
    body.Bytes(marked);
}

// Only the bytes are appended; each caller writes any token-length word it needs before this call.
void AppendFormula(TRecordBody& body, const TFormulaBytes& f) {
    body.Bytes(f.Tokens.data(), f.Tokens.size()).Bytes(f.Extra.data(), f.Extra.size());
}

// A record of a head and a list of strings (count word, option byte, characters), as long
// as the list makes it: what does not fit goes on in CONTINUE records. A string starts a
// new CONTINUE record rather than being cut; one too long for a record of its own is cut
// between characters, the next part starting with its option byte again.
void WriteStringList(TXLSStream& s, uint16_t id, const std::vector<uint8_t>& head,
                     const std::vector<std::string>& texts, bool wideSwitch) {
    // The largest body a BIFF8 record or CONTINUE record may hold; every part built below stays
    // within it.
    constexpr size_t maxRecord = 8224;
    // The first part starts with the head; later parts start empty or with a repeated option byte.
    std::vector<std::vector<uint8_t>> records{head};
    for (const std::string& text : texts) {
        const std::string marked = MakeMarkedString(text, wideSwitch);
        // Bytes per character: two when the mark byte says 16-bit, else one.
        const size_t unit = marked[0] == 1 ? 2 : 1;
        const size_t count = MarkedCharCount(marked);
        if (count > 0xFFFF) throw EXLSError("A text of the list is too long");
        // The count word, the option byte and the characters (2 + marked.size(), the mark byte
        // serving as option byte) must fit whole, or the string starts a new part; for example a
        // head of 2 bytes and the 8-bit text "abc" (marked size 4) need 2 + 2 + 4 = 8 bytes and
        // stay in the first part.
        if (records.back().size() + 2 + marked.size() > maxRecord) records.emplace_back();
        std::vector<uint8_t>* r = &records.back();
        r->push_back(static_cast<uint8_t>(count));
        r->push_back(static_cast<uint8_t>(count >> 8));
        r->push_back(static_cast<uint8_t>(marked[0]));
        for (size_t at = 1; at < marked.size(); at += unit) {
            // Characters are copied one unit at a time, so a 16-bit character is never split; a
            // part that fills up is followed by one that repeats the option byte.
            if (r->size() + unit > maxRecord) {
                records.emplace_back(1, static_cast<uint8_t>(marked[0]));
                r = &records.back();
            }
            r->insert(r->end(), marked.begin() + static_cast<std::ptrdiff_t>(at),
                      marked.begin() + static_cast<std::ptrdiff_t>(at + unit));
        }
    }
    // Only the first part carries the given id; each later part is written as a CONTINUE record.
    for (size_t i = 0; i < records.size(); ++i)
        s.WriteRecord(i == 0 ? id : uint16_t{rCONTINUE}, records[i].data(), static_cast<uint16_t>(records[i].size()));
}

void WriteSupBook(TXLSStream& s, const TSupBook& book, int sheetCount, bool wideSwitch) {
    if (book.Internal()) {
        // This workbook counts its sheets; an add-in book counts one.
        TRecordBody()
            .Word(static_cast<uint16_t>(book.EncodedName == InternalBookName ? sheetCount : 1))
            .Bytes(book.EncodedName)
            .WriteTo(s, rSUPBOOK);
    } else {
        // The sheet count, then the path and the sheet names as one list of strings.
        std::vector<std::string> texts{book.EncodedName};
        // The path comes first in the list, then the sheet names, all in the same count-word,
        // option-byte form.
        texts.insert(texts.end(), book.SheetNames.begin(), book.SheetNames.end());
        const auto sheets = static_cast<uint16_t>(book.SheetNames.size());
        // The head is the sheet count as a little-endian word.
        WriteStringList(s, rSUPBOOK, {static_cast<uint8_t>(sheets), static_cast<uint8_t>(sheets >> 8)}, texts,
                        wideSwitch);
    }
    // Each of the book's external names is written as an EXTERNNAME record right after its
    // SUPBOOK.
    for (const auto& name : book.ExternNames) {
        TRecordBody e;
        e.Word(name->Options).Word(0).Word(0);
        AppendText(e, name->Name, wideSwitch, false, "External name");
        // Only options 0 and 1 take a token-length word, matching ReadExternName, which keeps the
        // data of other options raw in Tokens so that AppendFormula writes it back unchanged.
        if (name->Options == 0 || name->Options == 1)
            e.Word(static_cast<uint16_t>(name->Formula.Tokens.size()));
        AppendFormula(e, name->Formula);
        e.WriteTo(s, rEXTERNNAME);
    }
}

void WriteExternSheet(TXLSStream& s, const std::vector<TExternSheet>& entries) {
    // A list longer than one record holds continues in CONTINUE records.
    s.WriteHeader(rEXTERNSHEET, 0);
    s.BeginSplitRecord(8224);
    // Each entry that follows is 6 bytes: book index, first sheet and last sheet.
    s.WriteWord(static_cast<uint16_t>(entries.size()));
    for (const TExternSheet& e : entries) {
        s.WriteWord(e.Book);
        s.WriteWord(e.FirstSheet);
        s.WriteWord(e.LastSheet);
    }
    s.EndSplitRecord();
}

void WriteName(TXLSStream& s, uint16_t options, uint16_t spare, uint16_t sheet, const std::string& name,
               const TFormulaBytes& f, bool wideSwitch) {
    const std::string marked = MakeMarkedString(name, wideSwitch);
    const uint32_t count = MarkedCharCount(marked);
    // The name length goes into a single byte, so 255 characters is the limit.
    if (count > 255) throw EXLSError("Name \"" + name + "\" is too long");
    if (f.Tokens.size() > 0xFFFF) throw EXLSError("Formula of name \"" + name + "\" is too long");
    TRecordBody body;
    // The four zero bytes after the sheet word are the text lengths that ReadName checks at
    // offsets 10 to 13, so no menu, description, help or status text follows the formula.
    body.Word(options)
        .Byte(0)
        .Byte(static_cast<uint8_t>(count))
        .Word(static_cast<uint16_t>(f.Tokens.size()))
        .Word(spare)
        .Word(sheet)
        .DWord(0)
        .Bytes(marked);
    AppendFormula(body, f);
    body.WriteTo(s, rNAME);
}

} // namespace

void WriteNameTable(TXLSStream& s, TXLSBook& book, bool wideSwitch) {
    TNameDefs& defs = book.NameDefs();
    // FindOrAddSupBook reuses an internal book that is already present, so area names do not add a
    // second SUPBOOK for it.
    if (book.AreaNames().Count() > 0) {
        const int internal = defs.FindOrAddSupBook(InternalBookName, nullptr);
        defs.AddExternSheet(static_cast<uint16_t>(internal), 0, false, 0);
    }
    // The records go out in this order: SUPBOOKs, each with its EXTERNNAMEs, then EXTERNCOUNT,
    // EXTERNSHEET and the NAMEs.
    for (const auto& supBook : defs.SupBooks())
        WriteSupBook(s, *supBook, book.TabCount(), wideSwitch);
    if (defs.ExternCount > 0) s.WriteWordRecord(rEXTERNCOUNT, static_cast<uint16_t>(defs.ExternCount));
    if (!defs.ExternSheets().empty()) WriteExternSheet(s, defs.ExternSheets());
    for (const auto& name : defs.WorkbookNames())
        WriteName(s, name->Options, name->SpareIndex, name->SheetIndex, name->Name, name->Formula,
                  wideSwitch);
    // Linked area names are skipped; ReadName links each one it adds to a workbook name, and those
    // were already written by the loop above.
    for (const TAreaName& name : book.AreaNames())
        if (!name.Linked())
            WriteName(s, name.Options, 0, name.TabIndex, name.AreaName(), name.Formula(), wideSwitch);
}

void ReadSupBook(TContinuedBody& r, TReadContext& c) {
    const uint16_t sheets = r.Word();
    const uint16_t kind = r.Word();
    TNameDefs& defs = c.Book.NameDefs();
    // The kind word marks this workbook (0x0401) or an add-in book (0x3A01); neither has a path or
    // sheet names.
    if (kind == 0x0401 || kind == 0x3A01) {
        defs.AddSupBook(kind == 0x0401 ? InternalBookName : AddInBookName, {});
        return;
    }
    // Another workbook or a DDE/OLE link: its path, then its sheet names.
    const std::string path = r.String(c, kind);
    std::vector<std::string> names;
    // The loop stops at the end of the body, so a record that holds fewer names than its count
    // gives a shorter list.
    for (uint16_t i = 0; i < sheets && !r.AtEnd(); ++i) {
        const uint16_t count = r.Word();
        names.push_back(r.String(c, count));
    }
    defs.AddSupBook(path, std::move(names));
}

void ReadExternName(const TRecordView& r, TReadContext& c) {
    const uint16_t options = r.Word(0);
    // The name's character count is the byte at offset 6, and its string starts at offset 7.
    const TUnicodeChars name = ReadUnicodeChars(r, 7, r.Byte(6));
    TFormulaBytes f;
    // With options 0 or 1 and two bytes left after the name, a token-length word, the tokens and
    // the extra data follow.
    if ((options & ~1u) == 0 && r.Has(name.End, 2)) {
        const uint16_t length = r.Word(name.End);
        const auto tokens = r.Bytes(name.End + 2, length);
        f.Tokens.assign(tokens.begin(), tokens.end());
        const auto extra = r.Rest(name.End + 2 + length);
        f.Extra.assign(extra.begin(), extra.end());
    } else {
        // A DDE or OLE link: its data is kept as it stands.
        const auto data = r.Rest(std::min(name.End, r.Size()));
        f.Tokens.assign(data.begin(), data.end());
    }
    c.Book.NameDefs().AddExternName(options, name.Utf8(), std::move(f));
}

void ReadExternSheet(std::span<const uint8_t> body, TReadContext& c) {
    const TRecordView r(rEXTERNSHEET, body);
    // The count word is capped by the entries the body holds; for example, a count of 5 in a
    // 20-byte body gives (20 - 2) / 6 = 3 entries.
    const size_t count = std::min<size_t>(r.Word(0), (r.Size() - 2) / 6);
    TNameDefs& defs = c.Book.NameDefs();
    for (size_t i = 0; i < count; ++i)
        defs.AddExternSheet(r.Word(2 + 6 * i), r.Word(4 + 6 * i), true, r.Word(6 + 6 * i));
}

void ReadName(const TRecordView& r, TReadContext& c) {
    const uint16_t options = r.Word(0);
    const uint8_t nameLength = r.Byte(3);
    const uint16_t tokenLength = r.Word(4);
    const uint16_t spare = r.Word(6), sheet = r.Word(8);
    // Any nonzero length among the four text-length bytes means texts follow the formula data.
    const bool texts = r.Byte(10) || r.Byte(11) || r.Byte(12) || r.Byte(13);
    const TUnicodeChars name = ReadUnicodeChars(r, 14, nameLength);
    TFormulaBytes f;
    const auto tokens = r.Bytes(name.End, tokenLength);
    f.Tokens.assign(tokens.begin(), tokens.end());
    auto rest = r.Rest(name.End + tokenLength);
    // The menu, description, help and status texts come after the extra data; the extra data
    // is then only what the tokens use.
    if (texts) rest = rest.first(FormulaExtraSize(TExcelVersion::xvExcel97, tokens, rest));
    f.Extra.assign(rest.begin(), rest.end());
    TNameDefs& defs = c.Book.NameDefs();
    const int position = defs.AddWorkbookName(options, spare, std::move(f), name.Utf8(), sheet);
    // Each NAME read gives both a workbook name and a linked area name, which WriteNameTable does
    // not write a second time.
    c.Book.AreaNames().AddRead(defs.WorkbookName(position));
}

void ApplyPrintTitles(TXLSBook& book) {
    for (const auto& name : book.NameDefs().WorkbookNames()) {
        if (!(name->Options & BuiltInNameOption) || name->Name != std::string(1, PrintTitlesName)) continue;
        // The name counts sheet tabs, chart sheets among them.
        const int sheet = book.SheetOfTab(name->SheetIndex - 1);
        if (sheet < 0) continue;
        int row1 = -1, row2 = -1, col1 = -1, col2 = -1;
        const std::vector<uint8_t>& t = name->Formula.Tokens;
        const std::span<const uint8_t> view(t);
        for (size_t pos = 0; pos < t.size();) {
            const size_t size = FormulaTokenSize(TExcelVersion::xvExcel97, view, pos);
            // A size of 0 means a token that cannot be measured, so the walk stops there.
            if (size == 0) break;
            // Matches the 3-D area token in each of its classes; for example 0x5B & 0x1F gives
            // 0x1B, and 0x1B | 0x20 gives 0x3B.
            if (((t[pos] & 0x1F) | 0x20) == 0x3B && t[pos] < 0x80) {
                // After the token byte comes a sheet-reference word, then the two rows at offsets
                // 3 and 5 and the two column words at 7 and 9, whose low byte holds the column.
                const uint16_t r1 = Get16(&t[pos + 3]), r2 = Get16(&t[pos + 5]);
                const uint16_t c1 = Get16(&t[pos + 7]) & 0xFF, c2 = Get16(&t[pos + 9]) & 0xFF;
                // Rows 0 to 0xFFFF mark whole columns, so $A:$B gives columns 0 to 1; columns 0 to
                // 0xFF mark whole rows.
                if (r1 == 0 && r2 == 0xFFFF)
                    col1 = c1, col2 = c2;
                else if (c1 == 0 && c2 == 0xFF)
                    row1 = r1, row2 = r2;
            }
            pos += size;
        }
        // A side the name does not give stays at -1.
        book.Sheets().Items(sheet).PrintSettings.SetTitles(row1, row2, col1, col2);
    }
}

} // namespace morvane::xls::biff
