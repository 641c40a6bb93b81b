// Layout of the compound document (the published Compound File Binary Format, version 3):
// the header, sector markers and directory entries, each encoded and decoded in one place
// so that the writer here and a reader beside it share them.
//
// A version-3 document has 512-byte sectors; streams below 4,096 bytes live in 64-byte mini
// sectors inside the root entry's mini stream. The FAT lists the chain of every sector; the
// header holds the first 109 FAT sector numbers, further ones are listed in DIFAT sectors.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace morvane::xls::cfb {

inline constexpr uint32_t SectorSize = 512;
inline constexpr uint32_t MiniSectorSize = 64;
inline constexpr uint32_t MiniStreamCutoff = 4096;
inline constexpr uint32_t HeaderDifatCount = 109;
inline constexpr uint32_t EntriesPerSector = SectorSize / 4;            // FAT, mini FAT: 128 sector numbers
inline constexpr uint32_t DifatEntriesPerSector = EntriesPerSector - 1; // the last one chains
inline constexpr uint32_t DirectoryEntrySize = 128;

inline constexpr uint32_t DifSect = 0xFFFFFFFC;
inline constexpr uint32_t FatSect = 0xFFFFFFFD;
inline constexpr uint32_t EndOfChain = 0xFFFFFFFE;
inline constexpr uint32_t FreeSect = 0xFFFFFFFF;
inline constexpr uint32_t NoStream = 0xFFFFFFFF;

inline constexpr std::array<uint8_t, 8> Signature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

struct THeader {
    uint16_t MinorVersion = 0x003E;
    uint16_t MajorVersion = 3;
    uint16_t SectorShift = 9;
    uint16_t MiniSectorShift = 6;
    uint32_t DirectorySectorCount = 0; // always 0 in version 3
    uint32_t FatSectorCount = 0;
    uint32_t FirstDirectorySector = EndOfChain;
    uint32_t MiniStreamCutoffSize = MiniStreamCutoff;
    uint32_t FirstMiniFatSector = EndOfChain;
    uint32_t MiniFatSectorCount = 0;
    uint32_t FirstDifatSector = EndOfChain;
    uint32_t DifatSectorCount = 0;
    std::array<uint32_t, HeaderDifatCount> Difat{};

    THeader() { Difat.fill(FreeSect); }
    std::array<uint8_t, SectorSize> Encode() const;
    // False when the bytes are no compound-document header.
    static bool Decode(const uint8_t* bytes, THeader& header);
};

enum class TEntryType : uint8_t { Empty = 0, Storage = 1, Stream = 2, Root = 5 };

struct TDirectoryEntry {
    std::u16string Name; // at most 31 characters
    TEntryType Type = TEntryType::Empty;
    uint8_t Color = 1; // 0 red, 1 black
    uint32_t LeftSibling = NoStream;
    uint32_t RightSibling = NoStream;
    uint32_t Child = NoStream;
    uint32_t StartSector = 0;
    uint64_t Size = 0;

    std::array<uint8_t, DirectoryEntrySize> Encode() const;
    static TDirectoryEntry Decode(const uint8_t* bytes);
};

// Order of siblings in a storage's tree: shorter names first, then by upper-cased code units.
int CompareNames(const std::u16string& a, const std::u16string& b);

} // namespace morvane::xls::cfb
