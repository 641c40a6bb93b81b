// The name table; see NameDefs.h.
#include "NameDefs.h"

#include "LittleEndian.h"
#include "XLSText.h"
#include "XLSTypes.h"

#include <algorithm>

namespace morvane::xls {

// Appends without checking for an equal name and does not call OnNameAdded; callers that need the
// other formulas to follow (SetPrintTitles) call it themselves. The result is the new name's
// 0-based position.
int TNameDefs::AddWorkbookName(uint16_t options, uint16_t spareIndex, TFormulaBytes formula,
                               const std::string& name, uint16_t sheetIndex) {
    auto entry = std::make_unique<TWorkbookName>();
    entry->Options = options;
    entry->SpareIndex = spareIndex;
    entry->Formula = std::move(formula);
    entry->Name = name;
    entry->SheetIndex = sheetIndex;
    FNames.push_back(std::move(entry));
    return static_cast<int>(FNames.size()) - 1;
}

// With always unset this is a linear search for an equal triple. For example, if entry 1 is (book
// 0, sheets 2 to 2), asking for (0, 2, false, 2) returns 1 and the list does not grow.
int TNameDefs::AddExternSheet(uint16_t book, uint16_t firstSheet, bool always, uint16_t lastSheet) {
    if (!always) {
        for (size_t i = 0; i < FExternSheets.size(); ++i) {
            const TExternSheet& e = FExternSheets[i];
            if (e.Book == book && e.FirstSheet == firstSheet && e.LastSheet == lastSheet)
                return static_cast<int>(i);
        }
    }
    FExternSheets.push_back({book, firstSheet, lastSheet});
    return static_cast<int>(FExternSheets.size()) - 1;
}

int TNameDefs::AddSupBook(const std::string& encodedName, std::vector<std::string> sheetNames) {
    auto book = std::make_unique<TSupBook>();
    book->EncodedName = encodedName;
    book->SheetNames = std::move(sheetNames);
    FSupBooks.push_back(std::move(book));
    return static_cast<int>(FSupBooks.size()) - 1;
}

int TNameDefs::FindOrAddSupBook(const std::string& encodedName, const std::vector<std::string>* sheetNames) {
    // Only books that list no sheets match, so a book of the same name with sheets is passed over
    // and a second book is appended.
    for (size_t i = 0; i < FSupBooks.size(); ++i)
        if (FSupBooks[i]->SheetNames.empty() && FSupBooks[i]->EncodedName == encodedName)
            return static_cast<int>(i);
    auto book = std::make_unique<TSupBook>();
    book->EncodedName = encodedName;
    // A null sheetNames leaves the new book with an empty sheet list.
    if (sheetNames) book->SheetNames = *sheetNames;
    FSupBooks.push_back(std::move(book));
    return static_cast<int>(FSupBooks.size()) - 1;
}

int TNameDefs::AddExternName(uint16_t options, const std::string& name, TFormulaBytes formula) {
    // Without this check the size-minus-one index below would be -1.
    if (FSupBooks.empty()) throw EXLSError("No SUPBOOK for EXTERNNAME");
    return AddExternName(static_cast<int>(FSupBooks.size()) - 1, options, name, std::move(formula));
}

int TNameDefs::AddExternName(int book, uint16_t options, const std::string& name, TFormulaBytes formula) {
    auto entry = std::make_unique<TExternName>();
    entry->Options = options;
    entry->Name = name;
    entry->Formula = std::move(formula);
    // at() throws std::out_of_range for a book index outside the list, before anything is
    // appended.
    auto& names = FSupBooks.at(static_cast<size_t>(book))->ExternNames;
    names.push_back(std::move(entry));
    return static_cast<int>(names.size()) - 1;
}

int TNameDefs::FindWorkbookName(const std::string& name) const {
    // Both sides are upper-cased on every call. The first match wins, so a later name differing
    // only in case is never found.
    const std::string upper = UpperCaseText(name);
    for (size_t i = 0; i < FNames.size(); ++i)
        if (UpperCaseText(FNames[i]->Name) == upper) return static_cast<int>(i);
    return -1;
}

std::string TNameDefs::ReferenceText(int kind, int index, int nameIndex) const {
    if (kind == 0) {
        // nameIndex is 1-based here, so 0 and anything past the count give "#NAME!".
        if (nameIndex < 1 || nameIndex > static_cast<int>(FNames.size())) return "#NAME!";
        return FNames[nameIndex - 1]->Name;
    }
    // Only kinds 0 and 2 are answered; every other kind gives "#NAME!".
    if (kind != 2 || index < 0 || index >= static_cast<int>(FExternSheets.size())) return "#NAME!";
    const TExternSheet& e = FExternSheets[index];
    if (e.Book >= FSupBooks.size()) return "#NAME!";
    const TSupBook& book = *FSupBooks[e.Book];
    // A nameIndex of 0 or less asks for the sheet prefix of the entry rather than an external
    // name.
    if (nameIndex <= 0) {
        // A first sheet of 256 or more does not index the book's sheet list, and gives the decoded
        // path alone.
        if (e.FirstSheet < 256) {
            if (e.FirstSheet >= book.SheetNames.size()) return "#REF!";
            // Quoted, as the encoder takes references into other workbooks.
            return "'[" + DecodePath(book.EncodedName, 0) + "]" + book.SheetNames[e.FirstSheet] + "'!";
        }
        return DecodePath(book.EncodedName, 0);
    }
    // 1-based, like the workbook names above.
    if (nameIndex > static_cast<int>(book.ExternNames.size())) return "#NAME!";
    const TExternName& name = *book.ExternNames[nameIndex - 1];
    if (name.Options == 0 || name.Options == 1) return name.Name;
    if (name.Options & 0x0010) return "[OLE]";
    // A DDE link, shown as the encoder takes it: application|'topic'!'item'.
    const size_t bar = book.EncodedName.find('\x03');
    if (bar == std::string::npos) return DecodePath(book.EncodedName, 1) + "!'" + name.Name + "'";
    return DecodePath(book.EncodedName.substr(0, bar), 1) + "|'" +
           DecodePath(book.EncodedName.substr(bar + 1), 1) + "'!'" + name.Name + "'";
}

std::string TNameDefs::DecodePath(const std::string& encoded, int mode) {
    std::string out;
    // A single leading 0x01 is dropped. A second 0x01 right after it is read as a drive code.
    size_t i = !encoded.empty() && encoded[0] == '\x01' ? 1 : 0;
    for (; i < encoded.size(); ++i) {
        const char c = encoded[i];
        switch (c) {
        case '\x01':
            // Takes the next byte as the drive letter: "\x01\x01Cdir\x03a.xls" in mode 0 gives
            // C:\dir\a.xls. A 0x01 at the very end adds nothing.
            if (i + 1 < encoded.size()) {
                out += encoded[++i];
                out += ":\\";
            }
            break;
        case '\x02':
            out += '\\';
            break;
        case '\x03':
            out += mode == 0 ? '\\' : '|';
            break;
        case '\x04':
            out += "..\\";
            break;
        // These codes are dropped from the text.
        case '\x05':
        case '\x06':
        case '\x07':
        case '\x08':
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {
// A 3-D area of one sheet (the external-sheet entry) in a name, as print titles keep it.
void AppendArea3d(std::vector<uint8_t>& t, uint16_t entry, uint16_t row1, uint16_t row2, uint16_t col1,
                  uint16_t col2) {
    // The token byte, then five 16-bit operands written with Put16: 11 bytes in all.
    uint8_t b[11] = {0x3B};
    Put16(b + 1, entry), Put16(b + 3, row1), Put16(b + 5, row2), Put16(b + 7, col1), Put16(b + 9, col2);
    t.insert(t.end(), b, b + 11);
}
} // namespace

void TNameDefs::SetPrintTitles(int sheet, int firstCol, int lastCol, int firstRow, int lastRow) {
    // Stored 1-based, as a local name's SheetIndex.
    const auto sheetIndex = static_cast<uint16_t>(sheet + 1);
    int existing = -1;
    for (size_t i = 0; i < FNames.size(); ++i) {
        const TWorkbookName& n = *FNames[i];
        if (n.Options == BuiltInNameOption && n.Name == std::string(1, PrintTitlesName) &&
            n.SheetIndex == sheetIndex) {
            existing = static_cast<int>(i);
            break;
        }
    }
    const bool cols = firstCol >= 0 && lastCol >= 0, rows = firstRow >= 0 && lastRow >= 0;
    if (!cols && !rows) {
        if (existing >= 0) {
            // Called before the erase, so the handler still sees the name at its position. After
            // the erase the names behind it move down by one.
            if (OnNameRemoved) OnNameRemoved(existing, *FNames[existing]);
            FNames.erase(FNames.begin() + existing);
        }
        return;
    }
    // Reuses the internal book and, through AddExternSheet, an equal sheet entry, so repeated
    // calls add nothing there.
    const int book = FindOrAddSupBook(InternalBookName, nullptr);
    const auto entry = static_cast<uint16_t>(AddExternSheet(
        static_cast<uint16_t>(book), static_cast<uint16_t>(sheet), false, static_cast<uint16_t>(sheet)));
    TFormulaBytes formula;
    auto& t = formula.Tokens;
    // The operand 23 equals the bytes that follow: two 11-byte areas plus the one byte appended at
    // the end.
    if (cols && rows) t = {0x29, 23, 0};
    // Absolute references ($A:$B, $1:$2): spreadsheet programs take print titles only so.
    if (cols)
        AppendArea3d(t, entry, 0, 0xFFFF, static_cast<uint16_t>(firstCol), static_cast<uint16_t>(lastCol));
    if (rows)
        AppendArea3d(t, entry, static_cast<uint16_t>(firstRow), static_cast<uint16_t>(lastRow), 0, 0xFF);
    if (cols && rows) t.push_back(0x10);
    if (existing >= 0) {
        // Replaced where it stands, so the indexes of the names after it stay as they are.
        FNames[existing]->Formula = std::move(formula);
        return;
    }
    // OnNameAdded comes only after the append, so the handler can read the new name at position.
    const int position = AddWorkbookName(BuiltInNameOption, 0, std::move(formula),
                                         std::string(1, PrintTitlesName), sheetIndex);
    if (OnNameAdded) OnNameAdded(position);
}

void TNameDefs::Clear() {
    // OnNameRemoved is not called here, and both handlers stay set.
    FNames.clear();
    FExternSheets.clear();
    FSupBooks.clear();
    ExternCount = 0;
}

} // namespace morvane::xls
