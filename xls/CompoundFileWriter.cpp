// Compound-document writer; see CompoundFileWriter.h.
#include "CompoundFileWriter.h"

#include "CompoundFile.h"
#include "XLSTypes.h"

#include <algorithm>
#include <cstring>

namespace morvane::xls {

using namespace cfb;

namespace {

// Integer division rounding up, for example Ceil(100, 64) = 2. The result is narrowed to 32 bits.
uint32_t Ceil(uint64_t n, uint32_t unit) {
    return static_cast<uint32_t>((n + unit - 1) / unit);
}

struct FlatEntry {
    TDirectoryEntry Dir;
    const TCompoundEntry* Source = nullptr;
};

class Layout {
public:
    // The root takes directory id 0. Its subtree is added right after, so every id is an index
    // into FEntries.
    explicit Layout(const std::vector<TCompoundEntry>& root) {
        FlatEntry rootEntry;
        rootEntry.Dir.Name = u"Root Entry";
        rootEntry.Dir.Type = TEntryType::Root;
        FEntries.push_back(rootEntry);
        FEntries[0].Dir.Child = AddChildren(root);
    }

    std::vector<FlatEntry> FEntries;

private:
    // Adds the entries of one storage's children and returns the id of their tree's root.
    uint32_t AddChildren(const std::vector<TCompoundEntry>& children) {
        // A storage without children gets NoStream as its child pointer.
        if (children.empty()) return NoStream;
        std::vector<const TCompoundEntry*> sorted;
        for (const auto& c : children) {
            // Names must be 1 to 31 code units long, the most a directory entry's name field holds
            // with its terminating zero.
            if (c.Name.empty() || c.Name.size() > 31) throw EXLSError("Invalid compound document entry name");
            sorted.push_back(&c);
        }
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto* a, const auto* b) { return CompareNames(a->Name, b->Name) < 0; });
        // After sorting, any equal names are neighbours, so checking adjacent pairs finds every
        // duplicate. This includes names that differ only in case.
        for (size_t i = 1; i < sorted.size(); ++i)
            if (CompareNames(sorted[i - 1]->Name, sorted[i]->Name) == 0)
                throw EXLSError("Duplicate compound document entry name");

        // Ids first, in sorted order, so the tree can point at them.
        const auto first = static_cast<uint32_t>(FEntries.size());
        for (const auto* c : sorted) {
            FlatEntry e;
            e.Dir.Name = c->Name;
            e.Dir.Type = c->IsStorage ? TEntryType::Storage : TEntryType::Stream;
            e.Source = c;
            FEntries.push_back(e);
        }
        // depth is the smallest value whose full tree of 2^(depth+1) - 1 nodes holds every
        // sibling. Five siblings give depth 2 (7 slots), which is not perfect.
        int depth = 0;
        while ((size_t(1) << (depth + 1)) - 1 < sorted.size())
            ++depth;
        const bool perfect = ((size_t(1) << (depth + 1)) - 1) == sorted.size();
        const uint32_t top = Build(first, 0, static_cast<int>(sorted.size()), 0, depth, perfect);
        // Indexes are used here rather than references because the recursive AddChildren calls
        // append to FEntries and may reallocate it.
        for (size_t i = 0; i < sorted.size(); ++i)
            if (sorted[i]->IsStorage) FEntries[first + i].Dir.Child = AddChildren(sorted[i]->Children);
        return top;
    }

    // Balanced tree over sorted ids [lo, hi); nodes on the deepest level of an incomplete
    // tree are red, all others black, which keeps every path's black count equal.
    uint32_t Build(uint32_t first, int lo, int hi, int level, int depth, bool perfect) {
        // The middle of each range becomes the node. For 5 siblings, index 2 is the top, 1 and 4
        // sit on level 1, and 0 and 3 sit on level 2 and are red.
        if (lo >= hi) return NoStream;
        const int mid = (lo + hi) / 2;
        const uint32_t id = first + mid;
        FEntries[id].Dir.Color = (!perfect && level == depth) ? 0 : 1;
        const uint32_t left = Build(first, lo, mid, level + 1, depth, perfect);
        const uint32_t right = Build(first, mid + 1, hi, level + 1, depth, perfect);
        FEntries[id].Dir.LeftSibling = left;
        FEntries[id].Dir.RightSibling = right;
        return id;
    }
};

class SectorWriter {
public:
    explicit SectorWriter(TByteSink& sink) : FSink(sink) {}
    // FWritten counts the header too, so padding aligns to absolute file offsets.
    void Write(const void* data, size_t n) { FSink.Write(data, n), FWritten += n; }
    void WriteStream(const TChunkedBytes* data, uint32_t unit) {
        const size_t size = data ? data->Size() : 0;
        if (size) data->CopyTo(FSink, 0, size);
        FWritten += size;
        // Big streams are padded to 512 and small ones to 64. They start at the header-aligned
        // offset, which keeps mini sector k at byte k * 64 of the container.
        Pad(unit);
    }
    // Zero-fills up to the next multiple of unit; nothing is written when the position is already
    // aligned.
    void Pad(uint32_t unit) {
        static const uint8_t zeros[SectorSize] = {};
        const size_t rest = FWritten % unit;
        if (rest) Write(zeros, unit - rest);
    }
    void WriteIds(const std::vector<uint32_t>& ids) {
        std::vector<uint8_t> bytes(ids.size() * 4);
        for (size_t i = 0; i < ids.size(); ++i)
            for (int b = 0; b < 4; ++b)
                bytes[4 * i + b] = static_cast<uint8_t>(ids[i] >> (8 * b));
        Write(bytes.data(), bytes.size());
    }

private:
    TByteSink& FSink;
    uint64_t FWritten = 0;
};

} // namespace

void WriteCompoundDocument(const std::vector<TCompoundEntry>& root, TByteSink& sink) {
    // Sector numbers start at 0 for the first sector after the header, and next tracks the first
    // one not yet allocated.
    Layout layout(root);
    auto& entries = layout.FEntries;

    // Regular sectors of the big streams, then the mini stream of the small ones.
    uint32_t next = 0;
    std::vector<uint32_t> fat;
    auto chain = [&fat](uint32_t start, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            fat.push_back(i + 1 < count ? start + i + 1 : EndOfChain);
    };
    std::vector<uint32_t> miniFat;
    std::vector<const TChunkedBytes*> miniStreams, bigStreams;
    for (auto& e : entries) {
        if (e.Dir.Type != TEntryType::Stream) continue;
        const uint64_t size = e.Source->Data ? e.Source->Data->Size() : 0;
        // Sizes are stored as 32-bit values in version 3, so streams of 4 GiB or more are refused.
        if (size > 0xFFFFFFFFull) throw EXLSError("Stream too large for a compound document");
        e.Dir.Size = size;
        // An empty stream owns no sectors, so its start is EndOfChain.
        if (size == 0) {
            e.Dir.StartSector = EndOfChain;
        } else if (size < MiniStreamCutoff) {
            const auto start = static_cast<uint32_t>(miniFat.size());
            const uint32_t count = Ceil(size, MiniSectorSize);
            for (uint32_t i = 0; i < count; ++i)
                miniFat.push_back(i + 1 < count ? start + i + 1 : EndOfChain);
            e.Dir.StartSector = start;
            miniStreams.push_back(e.Source->Data);
        } else {
            const uint32_t count = Ceil(size, SectorSize);
            e.Dir.StartSector = next;
            chain(next, count);
            next += count;
            bigStreams.push_back(e.Source->Data);
        }
    }
    // The mini stream covers whole mini sectors, so ten mini sectors (640 bytes) fill two regular
    // sectors.
    const uint32_t miniContainerSectors = Ceil(uint64_t(miniFat.size()) * MiniSectorSize, SectorSize);
    entries[0].Dir.StartSector = miniContainerSectors ? next : EndOfChain;
    // The root's size counts whole mini sectors rather than the exact bytes of the small streams.
    entries[0].Dir.Size = uint64_t(miniFat.size()) * MiniSectorSize;
    chain(next, miniContainerSectors);
    next += miniContainerSectors;

    THeader header;
    // Each mini FAT sector holds 128 entries, so 10 mini sectors need one mini FAT sector.
    const uint32_t miniFatSectors = Ceil(uint64_t(miniFat.size()) * 4, SectorSize);
    header.FirstMiniFatSector = miniFatSectors ? next : EndOfChain;
    header.MiniFatSectorCount = miniFatSectors;
    chain(next, miniFatSectors);
    next += miniFatSectors;

    // Four entries fit in each directory sector, and unused slots are filled with empty entries
    // when written.
    const uint32_t dirSectors = Ceil(entries.size(), SectorSize / DirectoryEntrySize);
    header.FirstDirectorySector = next;
    chain(next, dirSectors);
    next += dirSectors;

    // The FAT covers every sector, its own and the DIFAT's included.
    uint32_t fatSectors = 0, difatSectors = 0;
    // The FAT has to cover its own sectors and the DIFAT's, so the counts are recomputed until
    // they stop changing. With next = 200, f = Ceil(200, 128) = 2, then Ceil(202, 128) = 2 again,
    // and the loop ends.
    for (;;) {
        const uint32_t f = Ceil(uint64_t(next) + fatSectors + difatSectors, EntriesPerSector);
        const uint32_t d = f > HeaderDifatCount ? Ceil(f - HeaderDifatCount, DifatEntriesPerSector) : 0;
        if (f == fatSectors && d == difatSectors) break;
        fatSectors = f, difatSectors = d;
    }
    const uint32_t firstFat = next;
    for (uint32_t i = 0; i < fatSectors; ++i)
        fat.push_back(FatSect);
    next += fatSectors;
    const uint32_t firstDifat = next;
    for (uint32_t i = 0; i < difatSectors; ++i)
        fat.push_back(DifSect);
    next += difatSectors;
    // The FAT is padded with FreeSect to whole sectors, so WriteIds below fills its sectors
    // completely.
    fat.resize(uint64_t(fatSectors) * EntriesPerSector, FreeSect);

    header.FatSectorCount = fatSectors;
    // The header holds the first 109 FAT sector numbers; any more go into the DIFAT sectors
    // written last.
    for (uint32_t i = 0; i < fatSectors && i < HeaderDifatCount; ++i)
        header.Difat[i] = firstFat + i;
    header.FirstDifatSector = difatSectors ? firstDifat : EndOfChain;
    header.DifatSectorCount = difatSectors;

    SectorWriter out(sink);
    const auto headerBytes = header.Encode();
    out.Write(headerBytes.data(), headerBytes.size());
    for (const auto* data : bigStreams)
        out.WriteStream(data, SectorSize);
    for (const auto* data : miniStreams)
        out.WriteStream(data, MiniSectorSize);
    // Closes the last container sector of the mini stream so that the mini FAT starts on a sector
    // boundary.
    out.Pad(SectorSize);
    // Padding with FreeSect fills the mini FAT's sectors completely; with no small streams nothing
    // is written.
    miniFat.resize(uint64_t(miniFatSectors) * EntriesPerSector, FreeSect);
    out.WriteIds(miniFat);
    // Entries are written in id order, so each entry's position matches the id its siblings and
    // parent refer to.
    for (uint32_t i = 0; i < dirSectors * (SectorSize / DirectoryEntrySize); ++i) {
        const TDirectoryEntry empty;
        const auto bytes = (i < entries.size() ? entries[i].Dir : empty).Encode();
        out.Write(bytes.data(), bytes.size());
    }
    out.WriteIds(fat);
    // DIFAT sector d lists FAT sectors from index 109 + d * 127 on, and the slots past the last
    // one stay FreeSect.
    for (uint32_t d = 0; d < difatSectors; ++d) {
        std::vector<uint32_t> ids(EntriesPerSector, FreeSect);
        for (uint32_t k = 0; k < DifatEntriesPerSector; ++k) {
            const uint32_t fatIndex = HeaderDifatCount + d * DifatEntriesPerSector + k;
            if (fatIndex < fatSectors) ids[k] = firstFat + fatIndex;
        }
        // The last slot chains to the next DIFAT sector, or holds EndOfChain in the final one.
        ids[DifatEntriesPerSector] = d + 1 < difatSectors ? firstDifat + d + 1 : EndOfChain;
        out.WriteIds(ids);
    }
}

} // namespace morvane::xls
