// Compound-document reader; see CompoundFileReader.h.
#include "CompoundFileReader.h"

#include "LittleEndian.h"
#include "XLSTypes.h"

#include <algorithm>
#include <cstring>

namespace morvane::xls {

using namespace cfb;

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw EXLSError("Compound document is damaged: " + what);
}

// Only ASCII letters are folded. This matches the reader's case-insensitive lookup in FindChild.
char16_t LowerUnit(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
}

} // namespace

// Checks only the eight signature bytes; a true result does not mean the constructor will accept
// the file.
bool TCompoundFileReader::IsCompoundDocument(std::span<const uint8_t> file) {
    return file.size() >= Signature.size() &&
           std::memcmp(file.data(), Signature.data(), Signature.size()) == 0;
}

TCompoundFileReader::TCompoundFileReader(std::span<const uint8_t> file) : FFile(file) {
    if (file.size() < SectorSize || !THeader::Decode(file.data(), FHeader))
        Fail("the header is missing or cut short");
    // Decode does not check the byte-order mark, so it is read here from the raw header bytes.
    if (Get16(file.data() + 0x1C) != 0xFFFE) Fail("unknown byte order");
    // Only the two standard pairings are accepted: 512-byte sectors for version 3 and 4,096-byte
    // sectors for version 4.
    if (!((FHeader.MajorVersion == 3 && FHeader.SectorShift == 9) ||
          (FHeader.MajorVersion == 4 && FHeader.SectorShift == 12)))
        Fail("unknown version or sector size");
    if (FHeader.MiniSectorShift != 6 || FHeader.MiniStreamCutoffSize != MiniStreamCutoff)
        Fail("unknown mini sector size");
    FSectorSize = 1u << FHeader.SectorShift;
    if (file.size() <= FSectorSize) Fail("the file holds no sector");
    // The header occupies the first sector-sized block and is not counted. The rest is divided
    // rounding up, so 1,600 bytes with 512-byte sectors gives (1088 + 511) / 512 = 3 sectors, the
    // last one partial.
    FSectorCount = (file.size() - FSectorSize + FSectorSize - 1) / FSectorSize;
    ReadFat();
    ReadDirectory();
}

const uint8_t* TCompoundFileReader::Sector(uint32_t sector) const {
    // Sector n starts one block after the header, at (n + 1) * FSectorSize. A partial last sector
    // is refused here because a whole sector must fit in the file.
    const uint64_t at = (static_cast<uint64_t>(sector) + 1) * FSectorSize;
    if (sector >= FSectorCount || at + FSectorSize > FFile.size())
        Fail("sector " + std::to_string(sector) + " lies past the end of the file");
    return FFile.data() + at;
}

void TCompoundFileReader::ReadFat() {
    const uint32_t perSector = FSectorSize / 4;
    const uint32_t count = FHeader.FatSectorCount;
    // A document always has at least one FAT sector. Bounding the count by the file's sector count
    // also bounds the reserve calls that follow.
    if (count == 0 || count > FSectorCount) Fail("the FAT sector count is out of range");
    std::vector<uint32_t> fatSectors;
    fatSectors.reserve(count);
    // The header lists the first 109 FAT sectors; any more come from the DIFAT chain below.
    for (uint32_t i = 0; i < HeaderDifatCount && fatSectors.size() < count; ++i)
        fatSectors.push_back(FHeader.Difat[i]);
    std::vector<bool> seen(FSectorCount, false);
    // The loop runs only while FAT sectors are still missing. The seen array stops a DIFAT chain
    // that loops back on itself.
    for (uint32_t d = FHeader.FirstDifatSector; fatSectors.size() < count;) {
        if (d == EndOfChain || d == FreeSect) Fail("the DIFAT ends before every FAT sector is listed");
        if (d >= FSectorCount) Fail("a DIFAT chain points past the end of the file");
        if (seen[d]) Fail("sector loop in the DIFAT chain");
        seen[d] = true;
        const uint8_t* p = Sector(d);
        // The last slot of each DIFAT sector is skipped here because it holds the next DIFAT
        // sector, read just after.
        for (uint32_t k = 0; k + 1 < perSector && fatSectors.size() < count; ++k)
            fatSectors.push_back(Get32(p + 4 * k));
        d = Get32(p + 4 * (perSector - 1));
    }
    // One entry per 4-byte slot of every FAT sector, so FFat.size() is the bound that Chain checks
    // sector numbers against.
    FFat.reserve(static_cast<size_t>(count) * perSector);
    for (uint32_t s : fatSectors) {
        const uint8_t* p = Sector(s);
        for (uint32_t k = 0; k < perSector; ++k)
            FFat.push_back(Get32(p + 4 * k));
    }
}

std::vector<uint32_t> TCompoundFileReader::Chain(uint32_t start, const std::vector<uint32_t>& fat,
                                                 uint64_t limit, const char* what) const {
    std::vector<uint32_t> sectors;
    std::vector<bool> seen(fat.size(), false);
    // The bound check comes before seen[s] and before fat[s] is read. A free marker (0xFFFFFFFF)
    // therefore fails as past the end, and an EndOfChain start yields an empty chain.
    for (uint32_t s = start; s != EndOfChain && sectors.size() < limit; s = fat[s]) {
        if (s >= fat.size()) Fail(std::string("the chain of ") + what + " points past the end of the file");
        if (seen[s]) Fail(std::string("sector loop in the chain of ") + what);
        seen[s] = true;
        sectors.push_back(s);
    }
    return sectors;
}

void TCompoundFileReader::ReadDirectory() {
    const std::vector<uint32_t> sectors =
        Chain(FHeader.FirstDirectorySector, FFat, FSectorCount, "the directory");
    if (sectors.empty()) Fail("the directory is empty");
    const uint32_t perSector = FSectorSize / DirectoryEntrySize;
    FEntries.reserve(sectors.size() * perSector);
    for (uint32_t s : sectors) {
        const uint8_t* p = Sector(s);
        for (uint32_t k = 0; k < perSector; ++k) {
            const TDirectoryEntry d = TDirectoryEntry::Decode(p + k * DirectoryEntrySize);
            TEntry e;
            e.Name = d.Name;
            e.Type = d.Type;
            e.StartSector = d.StartSector;
            // Version 3 documents may hold garbage in the high half of the size.
            e.Size = FHeader.MajorVersion == 3 ? (d.Size & 0xFFFFFFFFu) : d.Size;
            e.Left = d.LeftSibling, e.Right = d.RightSibling, e.Child = d.Child;
            FEntries.push_back(std::move(e));
        }
    }
    // Each directory sector holds 4 entries (512 / 128) in version 3 and 32 (4096 / 128) in
    // version 4. Entry 0 must be the root.
    if (FEntries[0].Type != TEntryType::Root) Fail("the root entry is missing");

    // Each entry belongs to one storage's tree at most: a second visit means a cycle.
    const size_t count = FEntries.size();
    std::vector<bool> seen(count, false);
    // The root counts as visited, so any child or sibling pointer back to entry 0 is refused as a
    // cycle.
    seen[0] = true;
    const auto visit = [&](uint32_t id) {
        if (id == NoStream) return id;
        if (id >= count) Fail("a directory entry points past the directory");
        if (seen[id]) Fail("the directory tree is cyclic");
        seen[id] = true;
        return id;
    };
    // storages is a work list of storages whose trees still need walking. stack is shared between
    // walks because each walk empties it.
    std::vector<uint32_t> storages{0}, stack;
    while (!storages.empty()) {
        const uint32_t storage = storages.back();
        storages.pop_back();
        // In-order walk of the sibling tree below the storage, without recursion.
        std::vector<uint32_t> order;
        uint32_t node = visit(FEntries[storage].Child);
        // The seen marks catch any entry reached twice, whether through the same storage or
        // another. This bounds every walk by the entry count.
        while (node != NoStream || !stack.empty()) {
            while (node != NoStream) {
                stack.push_back(node);
                node = visit(FEntries[node].Left);
            }
            node = stack.back();
            stack.pop_back();
            order.push_back(node);
            node = visit(FEntries[node].Right);
        }
        // Child storages are queued so that their own trees get walked. Entries that no storage
        // reaches are kept but have empty Children.
        for (uint32_t id : order)
            if (FEntries[id].Type == TEntryType::Storage) storages.push_back(id);
        FEntries[storage].Children = std::move(order);
    }
}

// Searches only the direct children of the storage, linearly, in tree order; the first match wins.
int TCompoundFileReader::FindChild(const TEntry& storage, std::u16string_view name) const {
    for (uint32_t id : storage.Children) {
        const std::u16string& n = FEntries[id].Name;
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(),
                       [](char16_t a, char16_t b) { return LowerUnit(a) == LowerUnit(b); }))
            return static_cast<int>(id);
    }
    return -1;
}

void TCompoundFileReader::LoadMiniStream() const {
    // Loaded once and cached in the mutable members, so later reads of small streams reuse the
    // mini FAT and the sector list.
    if (FMiniLoaded) return;
    const TEntry& root = Root();
    // This check bounds the chain length asked for below.
    if (root.Size > FSectorCount * FSectorSize) Fail("the mini stream is larger than the file");
    const uint64_t needed = (root.Size + FSectorSize - 1) / FSectorSize;
    FMiniStreamSectors = Chain(root.StartSector, FFat, needed, "the mini stream");
    if (FMiniStreamSectors.size() < needed) Fail("the mini stream is shorter than its size");
    // At most MiniFatSectorCount sectors are followed. A chain shorter than the header's count is
    // accepted and simply yields fewer mini FAT entries.
    const std::vector<uint32_t> fatSectors =
        Chain(FHeader.FirstMiniFatSector, FFat, FHeader.MiniFatSectorCount, "the mini FAT");
    const uint32_t perSector = FSectorSize / 4;
    for (uint32_t s : fatSectors) {
        const uint8_t* p = Sector(s);
        for (uint32_t k = 0; k < perSector; ++k)
            FMiniFat.push_back(Get32(p + 4 * k));
    }
    FMiniLoaded = true;
}

std::span<const uint8_t> TCompoundFileReader::StreamBytes(const TEntry& stream,
                                                          std::vector<uint8_t>& copy) const {
    // Small streams live in scattered mini sectors, so only regular streams can be shown in place.
    // Every other case, and any failure here, falls back to ReadStream.
    if (stream.Type == TEntryType::Stream && stream.Size >= MiniStreamCutoff && stream.Size <= FFile.size()) {
        const uint64_t needed = (stream.Size + FSectorSize - 1) / FSectorSize;
        const std::vector<uint32_t> sectors = Chain(stream.StartSector, FFat, needed, "a stream");
        bool inOrder = sectors.size() == needed;
        // Sectors must run consecutively, for example 5, 6, 7. Only then is the stream one span of
        // file bytes.
        for (size_t i = 1; inOrder && i < sectors.size(); ++i)
            inOrder = sectors[i] == sectors[0] + i;
        const uint64_t at = (static_cast<uint64_t>(sectors.empty() ? 0 : sectors[0]) + 1) * FSectorSize;
        // The end is checked against the file rather than against whole sectors, so a partial last
        // sector still qualifies.
        if (inOrder && at + stream.Size <= FFile.size()) return FFile.subspan(at, stream.Size);
    }
    copy = ReadStream(stream);
    return copy;
}

std::vector<uint8_t> TCompoundFileReader::ReadStream(const TEntry& stream) const {
    if (stream.Type != TEntryType::Stream) Fail("a stream entry is expected");
    const uint64_t size = stream.Size;
    // Refusing sizes above the file size bounds the allocation on the next line.
    if (size > FFile.size()) Fail("a stream is larger than the file");
    std::vector<uint8_t> out(size);
    if (size == 0) return out;
    if (size >= MiniStreamCutoff) {
        const uint64_t needed = (size + FSectorSize - 1) / FSectorSize;
        const std::vector<uint32_t> sectors = Chain(stream.StartSector, FFat, needed, "a stream");
        if (sectors.size() < needed) Fail("a stream is shorter than its size");
        for (uint64_t i = 0; i < needed; ++i) {
            const uint64_t at = (static_cast<uint64_t>(sectors[i]) + 1) * FSectorSize;
            // Only the last sector is partial. With size 5,000 and 512-byte sectors, needed is 10
            // and the last part is 5000 - 9 * 512 = 392 bytes.
            const uint64_t part = std::min<uint64_t>(FSectorSize, size - i * FSectorSize);
            if (sectors[i] >= FSectorCount || at + part > FFile.size())
                Fail("the chain of a stream points past the end of the file");
            std::memcpy(out.data() + i * FSectorSize, FFile.data() + at, part);
        }
        return out;
    }
    LoadMiniStream();
    const uint64_t needed = (size + MiniSectorSize - 1) / MiniSectorSize;
    const std::vector<uint32_t> sectors = Chain(stream.StartSector, FMiniFat, needed, "a small stream");
    if (sectors.size() < needed) Fail("a small stream is shorter than its size");
    // A mini sector number splits into a container sector index and an offset. With 8 mini sectors
    // per 512-byte sector, mini sector 19 is at index 2, offset 3 * 64 = 192.
    const uint32_t perSector = FSectorSize / MiniSectorSize;
    for (uint64_t i = 0; i < needed; ++i) {
        const uint32_t mini = sectors[i];
        // Each mini sector must lie inside both the loaded container chain and the root's stated
        // size.
        if (mini / perSector >= FMiniStreamSectors.size() ||
            static_cast<uint64_t>(mini + 1) * MiniSectorSize > Root().Size)
            Fail("the chain of a small stream points past the mini stream");
        const uint8_t* p = Sector(FMiniStreamSectors[mini / perSector]) + (mini % perSector) * MiniSectorSize;
        const uint64_t part = std::min<uint64_t>(MiniSectorSize, size - i * MiniSectorSize);
        std::memcpy(out.data() + i * MiniSectorSize, p, part);
    }
    return out;
}

} // namespace morvane::xls
