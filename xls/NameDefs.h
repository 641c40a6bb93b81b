// The name table of a workbook: the supporting books (this workbook, add-ins, other
// workbooks and DDE links) with their external names, the external-sheet list that 3-D
// references and external names index, and the defined names (NAME records). The reader
// fills it from a file, the print titles and the formula encoder add to it, and the writer
// writes it among the workbook globals. Positions are the indexes formula tokens carry, so
// entries are only ever appended (or replaced in place).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morvane::xls {

// The tokens of a formula of the name table: the parsed expression and its extra data.
struct TFormulaBytes {
    std::vector<uint8_t> Tokens;
    std::vector<uint8_t> Extra;
    bool Empty() const { return Tokens.empty(); }
};

struct TCustomName {
    std::string Name;     // UTF-8; a built-in name is one character (0x07: print titles)
    uint16_t Options = 0; // the record's option word
    TFormulaBytes Formula;
};

struct TWorkbookName : TCustomName {
    uint16_t SpareIndex = 0; // the record's unused sheet-index word, written back
    uint16_t SheetIndex = 0; // 1-based sheet of a local name; 0 for a global one
};

// An external name; a DDE or OLE link keeps the record's data after the name in Tokens.
struct TExternName : TCustomName {};

struct TExternSheet {
    uint16_t Book = 0, FirstSheet = 0, LastSheet = 0;
};

struct TSupBook {
    // The internal book ("\x01\x04"), an add-in book ("\x01\x3A"), or the encoded path of
    // another workbook (UTF-8; DDE links join application and topic with the byte 0x03).
    std::string EncodedName;
    std::vector<std::string> SheetNames;
    std::vector<std::unique_ptr<TExternName>> ExternNames;
    bool Internal() const { return EncodedName.size() == 2 && static_cast<uint8_t>(EncodedName[0]) < 0x03; }
};

inline const std::string InternalBookName("\x01\x04", 2);
inline const std::string AddInBookName("\x01\x3A", 2);
// The name of the print-titles built-in name and its option word.
inline constexpr char PrintTitlesName = '\x07';
inline constexpr uint16_t BuiltInNameOption = 0x0020;

class TNameDefs {
public:
    const std::vector<std::unique_ptr<TWorkbookName>>& WorkbookNames() const { return FNames; }
    TWorkbookName& WorkbookName(int index) { return *FNames.at(static_cast<size_t>(index)); }
    const std::vector<TExternSheet>& ExternSheets() const { return FExternSheets; }
    const std::vector<std::unique_ptr<TSupBook>>& SupBooks() const { return FSupBooks; }
    uint32_t ExternCount = 0; // EXTERNCOUNT of a read file, 0 otherwise

    int AddWorkbookName(uint16_t options, uint16_t spareIndex, TFormulaBytes formula, const std::string& name,
                        uint16_t sheetIndex);
    // Unless always is set, an equal entry is found instead of added.
    int AddExternSheet(uint16_t book, uint16_t firstSheet, bool always, uint16_t lastSheet);
    // Appends a book (as a read file lists them: positions are what entries index).
    int AddSupBook(const std::string& encodedName, std::vector<std::string> sheetNames);
    // The first book of that name that lists no sheets, else a new book.
    int FindOrAddSupBook(const std::string& encodedName, const std::vector<std::string>* sheetNames);
    // Appends to the last book ("No SUPBOOK for EXTERNNAME" without one); 0-based position.
    int AddExternName(uint16_t options, const std::string& name, TFormulaBytes formula);
    // Appends to a given book; 0-based position.
    int AddExternName(int book, uint16_t options, const std::string& name, TFormulaBytes formula);
    // First workbook name equal to name, letters compared without case; -1 when none.
    int FindWorkbookName(const std::string& name) const;

    // Text of a reference for the formula decoder (kinds of TNameResolver): "#NAME!" for
    // anything out of range.
    std::string ReferenceText(int kind, int index, int nameIndex) const;
    // A path as a text: mode 0 for a workbook path, 1 for a DDE link ("app|topic").
    static std::string DecodePath(const std::string& encoded, int mode);

    // The sheet's print-titles name (sheet 0-based; -1 for none on either axis).
    void SetPrintTitles(int sheet, int firstCol, int lastCol, int firstRow, int lastRow);
    // Told of a workbook name about to be removed (its 0-based position), so that what links
    // to it and the name indexes formula tokens hold can follow.
    std::function<void(int position, const TWorkbookName& name)> OnNameRemoved;
    // Told of a workbook name added at a position (the names after it, the area names the
    // writer appends, move up by one).
    std::function<void(int position)> OnNameAdded;

    void Clear();

private:
    std::vector<std::unique_ptr<TWorkbookName>> FNames;
    std::vector<TExternSheet> FExternSheets;
    std::vector<std::unique_ptr<TSupBook>> FSupBooks;
};

} // namespace morvane::xls
