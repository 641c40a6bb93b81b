// Storages and streams kept beside the workbook stream; see ExtraObjects.h.
#include "ExtraObjects.h"

#include "CompoundFileReader.h"

namespace morvane::xls {

namespace {

// Names compared without regard to ASCII letter case, as the workbook stream is found.
bool IsWorkbookStream(const std::u16string& name) {
    // Only A to Z are folded to lower case, so "WORKBOOK" and "Book" match while every other
    // character compares as it stands.
    std::u16string lower = name;
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return lower == u"workbook" || lower == u"book";
}

// Copies a storage with every stream and storage below it by recursion, and leaves out children of
// any other entry type. A stream gets its whole bytes read.
TExtraObject Copy(const TCompoundFileReader& document, const TCompoundFileReader::TEntry& entry) {
    TExtraObject object;
    object.Name = entry.Name;
    if (entry.Type == cfb::TEntryType::Storage) {
        object.IsStorage = true;
        for (const uint32_t child : entry.Children) {
            const auto& e = document.Entries()[child];
            if (e.Type == cfb::TEntryType::Stream || e.Type == cfb::TEntryType::Storage)
                object.Children.push_back(Copy(document, e));
        }
    } else {
        const std::vector<uint8_t> bytes = document.ReadStream(entry);
        object.Bytes.Append(bytes.data(), bytes.size());
    }
    return object;
}

} // namespace

void TExtraObjects::Clear() {
    Streams.clear();
    Storages.clear();
}

// Clears first, so a document with nothing beside its workbook stream leaves nothing kept. Once a
// workbook stream is met, later streams are passed over, while storages are kept wherever they
// come among the root's children.
void TExtraObjects::Keep(const TCompoundFileReader& document) {
    Clear();
    bool afterWorkbook = false;
    for (const uint32_t child : document.Root().Children) {
        const auto& entry = document.Entries()[child];
        if (entry.Type == cfb::TEntryType::Storage) {
            Storages.push_back(Copy(document, entry));
        } else if (entry.Type == cfb::TEntryType::Stream) {
            if (IsWorkbookStream(entry.Name))
                afterWorkbook = true;
            else if (!afterWorkbook)
                Streams.push_back(Copy(document, entry));
        }
    }
}

// Storages become entries whose children are converted by recursion. Each stream entry holds the
// address of that object's Bytes, so the objects must stay alive and unchanged while the entries
// are used.
std::vector<TCompoundEntry> TExtraObjects::Entries(const std::vector<TExtraObject>& objects) {
    std::vector<TCompoundEntry> entries;
    for (const TExtraObject& o : objects) {
        if (o.IsStorage)
            entries.push_back({o.Name, true, nullptr, Entries(o.Children)});
        else
            entries.push_back(TCompoundEntry::Stream(o.Name, &o.Bytes));
    }
    return entries;
}

} // namespace morvane::xls
