// The defined names a caller sees (AreaNames of the workbook): each read name, linked to
// its entry in the name table, and each name added through this API, which the writer
// appends after the names of the table. NameDef reads and writes the name's formula as text
// through the workbook's formula layer.
#pragma once

#include "ItemList.h"
#include "NameDefs.h"

#include <cstdint>
#include <string>

namespace morvane::xls {

class TXLSBook;
class TAreaNames;

class TAreaName {
public:
    TAreaName(TAreaNames& owner, int id);

    const std::string& AreaName() const { return FName; }
    // With Options 0: an empty name raises "Name is missing", a name another area name has
    // (compared upper-cased) raises "There is allready an area named "NAME"".
    void SetAreaName(const std::string& name);
    // The formula as text ("Sheet 1!$A$1:$B$2"); empty when there is none.
    std::string NameDef() const;
    // Encodes text (at most 512 bytes of tokens); an error leaves the formula as it was.
    void SetNameDef(const std::string& text);

    uint16_t Options = 0;
    uint16_t TabIndex = 0;
    int ID() const { return FID; }
    std::string DisplayName() const { return "AreaName " + std::to_string(FID); }

    // The formula's bytes: the linked name's when there is one.
    const TFormulaBytes& Formula() const { return FLinked ? FLinked->Formula : FFormula; }
    TWorkbookName* Linked() const { return FLinked; }
    // The formula bytes this name owns (an API name's; for the workbook's renumbering).
    TFormulaBytes& MutableFormula() { return FLinked ? FLinked->Formula : FFormula; }

private:
    friend class TAreaNames;
    TAreaNames& FOwner;
    int FID;
    std::string FName;
    TFormulaBytes FFormula;
    TWorkbookName* FLinked = nullptr; // the name-table entry it was read with
};

class TAreaNames : public TItemList<TAreaName> {
public:
    explicit TAreaNames(TXLSBook& book) : FBook(book) {}

    // A new name "Area" + (its ID + 1), without formula.
    TAreaName& Add();
    // A name read from a file: its text as it stands (no checks), linked to the table entry.
    TAreaName& AddRead(TWorkbookName& linked);
    // Position of the name, compared without case; -1 when none.
    int Find(const std::string& name) const;
    // Position among the names the API added (those the writer appends); -1 for a read name.
    int UnlinkedPosition(int index) const;
    void Remove(int index) {
        Items(index);
        FItems.erase(FItems.begin() + index);
    }
    void Clear() {
        TItemList<TAreaName>::Clear();
        FNextID = 0;
    }
    TXLSBook& Book() const { return FBook; }

private:
    TXLSBook& FBook;
    int FNextID = 0;
};

} // namespace morvane::xls
