// Defined names of the API; see AreaNames.h.
#include "AreaNames.h"

#include "XLSBook.h"
#include "XLSText.h"

namespace morvane::xls {

// The default name counts from one, so the name with ID 0 is "Area1".
TAreaName::TAreaName(TAreaNames& owner, int id)
    : FOwner(owner), FID(id), FName("Area" + std::to_string(id + 1)) {}

void TAreaName::SetAreaName(const std::string& name) {
    // The checks apply only with Options 0; any other value lets an empty or repeated name
    // through.
    if (Options == 0) {
        if (name.empty()) throw EXLSError("Name is missing");
        const std::string upper = UpperCaseText(name);
        // The name itself is skipped, so renaming "Area1" to "AREA1" passes while another area's
        // "area1" is a clash.
        for (const TAreaName& other : FOwner)
            if (&other != this && UpperCaseText(other.FName) == upper)
                throw EXLSError("There is allready an area named \"" + name + "\"");
    }
    FName = name;
    // A read name is written from its table entry: the new name goes there too.
    if (FLinked) FLinked->Name = name;
}

std::string TAreaName::NameDef() const {
    const TFormulaBytes& f = Formula();
    if (f.Empty()) return {};
    return FOwner.Book().DecodeFormula(f.Tokens, f.Extra);
}

void TAreaName::SetNameDef(const std::string& text) {
    TFormulaBytes formula;
    // The text is encoded before either formula is touched, so a throw from EncodeFormula leaves
    // the old bytes in place.
    formula.Tokens = FOwner.Book().EncodeFormula(text, 512);
    if (FLinked)
        FLinked->Formula = std::move(formula);
    else
        FFormula = std::move(formula);
}

TAreaName& TAreaNames::Add() {
    // IDs keep rising across Remove and restart only in Clear, so an ID is not a position.
    return Emplace(*this, FNextID++);
}

TAreaName& TAreaNames::AddRead(TWorkbookName& linked) {
    TAreaName& name = Emplace(*this, FNextID++);
    name.FName = linked.Name;
    name.FLinked = &linked;
    return name;
}

int TAreaNames::Find(const std::string& name) const {
    const std::string upper = UpperCaseText(name);
    for (int i = 0; i < Count(); ++i)
        if (UpperCaseText(Items(i).AreaName()) == upper) return i;
    return -1;
}

// Counts the unlinked names before index: for [read, added, read, added], index 3 gives 1.
int TAreaNames::UnlinkedPosition(int index) const {
    if (Items(index).Linked()) return -1;
    int position = 0;
    for (int i = 0; i < index; ++i)
        if (!Items(i).Linked()) ++position;
    return position;
}

} // namespace morvane::xls
