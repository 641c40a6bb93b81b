// Encoding of the compound-document header and directory entries.
#include "CompoundFile.h"

#include "LittleEndian.h"

#include <cstring>

namespace morvane::xls::cfb {

namespace {
// Upper-cases ASCII letters and the Latin-1 small letters 0xE0..0xFE by subtracting 0x20, skipping
// the division sign 0xF7; for example 0xE9 becomes 0xC9. Every other code unit, 0xFF included, is
// returned unchanged.
char16_t UpperUnit(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<char16_t>(c - 0x20);
    return c;
}
} // namespace

// Fields go to their fixed byte offsets in a zeroed sector, so spans not written here, such as
// 0x22..0x27 and 0x34..0x37, stay zero.
std::array<uint8_t, SectorSize> THeader::Encode() const {
    std::array<uint8_t, SectorSize> b{};
    std::memcpy(b.data(), Signature.data(), Signature.size());
    Put16(&b[0x18], MinorVersion);
    Put16(&b[0x1A], MajorVersion);
    Put16(&b[0x1C], 0xFFFE); // little-endian byte order mark
    Put16(&b[0x1E], SectorShift);
    Put16(&b[0x20], MiniSectorShift);
    Put32(&b[0x28], DirectorySectorCount);
    Put32(&b[0x2C], FatSectorCount);
    Put32(&b[0x30], FirstDirectorySector);
    Put32(&b[0x38], MiniStreamCutoffSize);
    Put32(&b[0x3C], FirstMiniFatSector);
    Put32(&b[0x40], MiniFatSectorCount);
    Put32(&b[0x44], FirstDifatSector);
    Put32(&b[0x48], DifatSectorCount);
    // All 109 header slots are written; unused ones keep FreeSect from the constructor unless the
    // caller set them.
    for (uint32_t i = 0; i < HeaderDifatCount; ++i)
        Put32(&b[0x4C + 4 * i], Difat[i]);
    return b;
}

// Only the signature is checked here; byte order, version and sector shift are left to the caller.
// bytes must hold at least 0x4C + 4 * 109 = 512 bytes.
bool THeader::Decode(const uint8_t* bytes, THeader& h) {
    if (std::memcmp(bytes, Signature.data(), Signature.size()) != 0) return false;
    h.MinorVersion = Get16(bytes + 0x18);
    h.MajorVersion = Get16(bytes + 0x1A);
    h.SectorShift = Get16(bytes + 0x1E);
    h.MiniSectorShift = Get16(bytes + 0x20);
    h.DirectorySectorCount = Get32(bytes + 0x28);
    h.FatSectorCount = Get32(bytes + 0x2C);
    h.FirstDirectorySector = Get32(bytes + 0x30);
    h.MiniStreamCutoffSize = Get32(bytes + 0x38);
    h.FirstMiniFatSector = Get32(bytes + 0x3C);
    h.MiniFatSectorCount = Get32(bytes + 0x40);
    h.FirstDifatSector = Get32(bytes + 0x44);
    h.DifatSectorCount = Get32(bytes + 0x48);
    for (uint32_t i = 0; i < HeaderDifatCount; ++i)
        h.Difat[i] = Get32(bytes + 0x4C + 4 * i);
    return true;
}

std::array<uint8_t, DirectoryEntrySize> TDirectoryEntry::Encode() const {
    std::array<uint8_t, DirectoryEntrySize> b{};
    // Names are cut to 31 code units so that a terminating zero still fits in the 64-byte name
    // field.
    const size_t units = Name.size() < 31 ? Name.size() : 31;
    for (size_t i = 0; i < units; ++i)
        Put16(&b[2 * i], Name[i]);
    // The stored length is in bytes and counts the terminating zero, so a 10-unit name stores (10
    // + 1) * 2 = 22. Empty entries store 0.
    Put16(&b[0x40], static_cast<uint16_t>(Type == TEntryType::Empty ? 0 : (units + 1) * 2));
    b[0x42] = static_cast<uint8_t>(Type);
    b[0x43] = Color;
    Put32(&b[0x44], LeftSibling);
    Put32(&b[0x48], RightSibling);
    Put32(&b[0x4C], Child);
    Put32(&b[0x74], StartSector);
    // The 64-bit size is stored as a low and a high 32-bit half.
    Put32(&b[0x78], static_cast<uint32_t>(Size));
    Put32(&b[0x7C], static_cast<uint32_t>(Size >> 32));
    return b;
}

TDirectoryEntry TDirectoryEntry::Decode(const uint8_t* bytes) {
    TDirectoryEntry e;
    uint16_t nameBytes = Get16(bytes + 0x40);
    // The length is capped at the 64-byte name field, and copying stops at the first zero unit. An
    // odd or oversized length therefore never reads past the name field.
    if (nameBytes > 64) nameBytes = 64;
    for (uint16_t i = 0; i + 1 < nameBytes; i += 2) {
        const char16_t c = Get16(bytes + i);
        if (c == 0) break;
        e.Name += c;
    }
    e.Type = static_cast<TEntryType>(bytes[0x42]);
    e.Color = bytes[0x43];
    e.LeftSibling = Get32(bytes + 0x44);
    e.RightSibling = Get32(bytes + 0x48);
    e.Child = Get32(bytes + 0x4C);
    e.StartSector = Get32(bytes + 0x74);
    e.Size = Get32(bytes + 0x78) | (static_cast<uint64_t>(Get32(bytes + 0x7C)) << 32);
    return e;
}

// Length decides first, so u"B" sorts before u"AA". Names of equal length are compared by
// upper-cased units, so names that differ only in letter case compare equal (0).
int CompareNames(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < a.size(); ++i) {
        const char16_t x = UpperUnit(a[i]), y = UpperUnit(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace morvane::xls::cfb
