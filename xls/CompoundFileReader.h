// Reads a compound document (versions 3 and 4) held in memory: its directory tree and the
// bytes of its streams. Every sector number, chain and count taken from the file is checked
// against the file's size, so a damaged or hostile document raises an EXLSError with a
// clear message instead of reading past the end, looping or allocating without bound:
// a chain that points past the end of the file, a sector loop, a stream shorter than its
// stated size and a cyclic directory tree are all refused.
#pragma once

#include "CompoundFile.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace morvane::xls {

class TCompoundFileReader {
public:
    struct TEntry {
        std::u16string Name;
        cfb::TEntryType Type = cfb::TEntryType::Empty;
        uint32_t StartSector = 0;
        uint64_t Size = 0;
        std::vector<uint32_t> Children; // directory ids of a storage's children, in tree order
        uint32_t Left = cfb::NoStream, Right = cfb::NoStream, Child = cfb::NoStream;
    };

    // True when the bytes start with the compound-document signature.
    static bool IsCompoundDocument(std::span<const uint8_t> file);

    // file must outlive the reader. Raises on a malformed header, FAT or directory.
    explicit TCompoundFileReader(std::span<const uint8_t> file);

    // Entry 0 is the root storage.
    const std::vector<TEntry>& Entries() const { return FEntries; }
    const TEntry& Root() const { return FEntries[0]; }
    // The child of a storage whose name equals name without regard to ASCII letter case;
    // -1 when there is none.
    int FindChild(const TEntry& storage, std::u16string_view name) const;
    // The bytes of a stream entry.
    std::vector<uint8_t> ReadStream(const TEntry& stream) const;
    // The same bytes without a copy where the stream's sectors follow each other in the file
    // (a view into the file); otherwise they are copied into copy, which the view then shows.
    std::span<const uint8_t> StreamBytes(const TEntry& stream, std::vector<uint8_t>& copy) const;

private:
    const uint8_t* Sector(uint32_t sector) const;
    // Sector numbers of the chain from start, checked; at most limit sectors are wanted.
    std::vector<uint32_t> Chain(uint32_t start, const std::vector<uint32_t>& fat, uint64_t limit,
                                const char* what) const;
    void ReadFat();
    void ReadDirectory();
    void LoadMiniStream() const;

    std::span<const uint8_t> FFile;
    cfb::THeader FHeader;
    uint32_t FSectorSize = cfb::SectorSize;
    uint64_t FSectorCount = 0; // sectors the file holds, a partial last one included
    std::vector<uint32_t> FFat;
    // Loaded when the first small stream is read.
    mutable bool FMiniLoaded = false;
    mutable std::vector<uint32_t> FMiniFat;
    mutable std::vector<uint32_t> FMiniStreamSectors; // sectors of the root's mini stream, in order
    std::vector<TEntry> FEntries;
};

} // namespace morvane::xls
