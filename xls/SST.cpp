// Shared-string table: lookup, conversion and the split SST/CONTINUE writing.
#include "SST.h"

#include "LittleEndian.h"
#include "XLSStream.h"
#include "XLSText.h"
#include "XLSTypes.h"
#include "XLSUtils.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>

namespace morvane::xls {

namespace {
// Marks an unused index slot; an entry index never reaches this value in practice.
constexpr uint32_t Empty = std::numeric_limits<uint32_t>::max();

// Accepts every combination of bits 0, 2 and 3 (wide, phonetic, runs) and nothing with any other
// bit set.
bool IsValidKind(uint8_t kind) {
    switch (kind) {
    case 0x00:
    case 0x01:
    case 0x04:
    case 0x05:
    case 0x08:
    case 0x09:
    case 0x0C:
    case 0x0D:
        return true;
    default:
        return false;
    }
}

std::string Format(const char* pattern, unsigned a, unsigned b) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}
} // namespace

uint32_t TSST2::HashOf(uint8_t kind, std::string_view chars) {
    // Eight bytes a step, then a final mix so that every bit of the result depends on all of
    // them; only equal texts share an index, so the hash decides speed, never the output.
    constexpr uint64_t K = 0x9E3779B97F4A7C15ull;
    // Length and kind seed the hash, so "ab" as 8-bit and the same bytes as kind 1 hash apart;
    // e.g. 13 bytes take one 8-byte step and one zero-padded 5-byte tail.
    uint64_t h = (chars.size() << 8 | kind) * K;
    const char* p = chars.data();
    size_t n = chars.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        h = std::rotl((h ^ word) * K, 29);
    }
    if (n > 0) {
        uint64_t word = 0;
        std::memcpy(&word, p, n);
        h = std::rotl((h ^ word) * K, 29);
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return static_cast<uint32_t>(h);
}

size_t TSST2::FindSlot(uint8_t kind, std::string_view chars, uint32_t hash) const {
    // FIndex.size() is a power of two (GrowIndex keeps it so), so masking wraps the linear probe;
    // the probe ends because the table is never more than half full.
    const size_t mask = FIndex.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& s = FIndex[slot];
        if (s.Index == Empty) return slot;
        // The stored hash is compared first, so the characters are compared only on a full 32-bit
        // match.
        if (s.Hash != hash) continue;
        const Entry& e = FEntries[s.Index];
        if (e.Kind == kind && e.CharBytes == chars.size() && Chars(e) == chars) return slot;
    }
}

void TSST2::GrowIndex() {
    // Example: 600 entries and no index give 1024, then 1202 > 1024 doubles it to 2048, keeping
    // the table at most half full after the next insert.
    size_t size = FIndex.empty() ? 1024 : FIndex.size() * 2;
    while ((FEntries.size() + 1) * 2 > size)
        size *= 2;
    // The slots keep their entries' hashes, so growing moves them without reading a text: they
    // hold distinct texts, each goes to the first free slot of its probe.
    decltype(FIndex) old(size, Slot{Empty, 0});
    // FIndex becomes the new all-empty table; old keeps the slots being moved.
    old.swap(FIndex);
    const size_t mask = size - 1;
    for (const Slot& s : old) {
        if (s.Index == Empty) continue;
        size_t slot = s.Hash & mask;
        while (FIndex[slot].Index != Empty)
            slot = (slot + 1) & mask;
        FIndex[slot] = s;
    }
}

void TSST2::IndexEntries() {
    // In index order, so the first of equal entries is the one found.
    for (; FIndexed < FEntries.size(); ++FIndexed) {
        const Entry& e = FEntries[FIndexed];
        // Entries with runs or phonetic data are never indexed, so an added plain text never
        // resolves to one of them and gets its own entry.
        if (e.Kind > 1) continue;
        const uint32_t hash = HashOf(e.Kind, Chars(e));
        const size_t slot = FindSlot(e.Kind, Chars(e), hash);
        // Of equal read entries only the first takes the slot; later duplicates keep their own
        // indexes but are never returned by a lookup.
        if (FIndex[slot].Index == Empty) FIndex[slot] = {FIndexed, hash};
    }
}

uint32_t TSST2::Add(uint8_t kind, std::string_view chars, uint16_t charCount) {
    // Counts every call, duplicates included; Write emits it as the table's total-references
    // field.
    ++FTotalCount;
    if (!NoLookup) {
        // Grown before indexing, counting the pending read entries, so IndexEntries and the new
        // insert both stay within half the slots.
        if ((FEntries.size() + 1) * 2 > FIndex.size()) GrowIndex();
        IndexEntries(); // entries of a read file join the index on the first lookup
        const uint32_t hash = HashOf(kind, chars);
        const size_t slot = FindSlot(kind, chars, hash);
        if (FIndex[slot].Index != Empty) return FIndex[slot].Index;
        FIndex[slot] = {static_cast<uint32_t>(FEntries.size()), hash};
        // The new entry is pushed below at index FEntries.size(), so FIndexed again equals the
        // entry count.
        ++FIndexed;
    }
    // With NoLookup every call appends, so equal texts get separate indexes and later lookups may
    // return either.
    FEntries.push_back(
        {static_cast<uint32_t>(FPool.size()), static_cast<uint32_t>(chars.size()), 0, charCount, 0, kind});
    FPool.append(chars);
    return static_cast<uint32_t>(FEntries.size() - 1);
}

uint32_t TSST2::AddAnsi(std::string_view latin1) {
    if (latin1.size() > 0xFFFF) throw EXLSError("String too long for a cell (more than 65535 characters)");
    return Add(0x00, latin1, static_cast<uint16_t>(latin1.size()));
}

uint32_t TSST2::AddWide(std::u16string_view text) {
    if (text.size() > 0xFFFF) throw EXLSError("String too long for a cell (more than 65535 characters)");
    std::string bytes;
    bytes.reserve(text.size() * 2);
    AppendUtf16LE(bytes, text);
    return Add(0x01, bytes, static_cast<uint16_t>(text.size()));
}

uint32_t TSST2::AddUtf8(std::string_view text) {
    // The scratch buffer only grows, so a text costs no clearing of it.
    if (FScratch.size() < 2 * text.size()) FScratch.resize(2 * text.size());
    // Two bytes of output per UTF-8 input byte is the most UTF-16 needs for it, so the buffer
    // holds the whole conversion.
    const size_t bytes = Utf8ToUtf16LE(text, FScratch.data());
    if (bytes > 2 * 0xFFFF) throw EXLSError("String too long for a cell (more than 65535 characters)");
    // The character count is in 16-bit code units, so a character outside the basic plane counts
    // as two.
    return Add(0x01, std::string_view(FScratch.data(), bytes), static_cast<uint16_t>(bytes / 2));
}

uint32_t TSST2::AppendEntry(uint8_t kind, uint16_t charCount, uint16_t runs, std::string_view data,
                            uint32_t phoneticSize) {
    if (!IsValidKind(kind)) throw EXLSError("STT: Unhandled string type.");
    // Example: kind 0x09 with 3 characters and 2 runs needs 6 + 8 = 14 bytes of data.
    const uint32_t charBytes = (kind & 1) ? 2u * charCount : charCount;
    if (data.size() != charBytes + 4ull * runs + phoneticSize)
        throw EXLSError("SST entry size does not match its header");
    const auto index = static_cast<uint32_t>(FEntries.size());
    FEntries.push_back({static_cast<uint32_t>(FPool.size()), charBytes, phoneticSize, charCount, runs, kind});
    FPool.append(data);
    return index;
}

std::string TSST2::GetAnsi(uint32_t index) const {
    // Unlike GetWide, an out-of-range index yields an empty string instead of raising.
    if (index >= FEntries.size()) return {};
    const Entry& e = FEntries[index];
    // 16-bit entries go through UTF-16; 8-bit ones are Latin-1, each byte one code point.
    if (e.Kind & 1) return Utf16ToUtf8(GetWide(index));
    return Latin1ToUtf8(Chars(e));
}

std::u16string TSST2::GetWide(uint32_t index) const {
    Use(index);
    const Entry& e = FEntries[index];
    const std::string_view chars = Chars(e);
    std::u16string out(e.CharCount, u'\0');
    if (e.Kind & 1) {
        for (size_t i = 0; i < e.CharCount; ++i)
            out[i] = static_cast<char16_t>(static_cast<uint8_t>(chars[2 * i]) |
                                           (static_cast<uint8_t>(chars[2 * i + 1]) << 8));
    } else {
        for (size_t i = 0; i < e.CharCount; ++i)
            out[i] = static_cast<uint8_t>(chars[i]);
    }
    return out;
}

void TSST2::Use(uint32_t index) const {
    if (index >= FEntries.size())
        throw EXLSError(
            Format("SST index out of range (%d:%d)", index, static_cast<unsigned>(FEntries.size())));
}

void TSST2::Clear() {
    FEntries.clear();
    FPool.clear();
    // Only the pool's memory is given back; FIndex is emptied, so the next Add rebuilds it at 1024
    // slots. NoLookup and the record size stay.
    FPool.shrink_to_fit();
    FIndex.clear();
    FIndexed = 0;
    FTotalCount = 0;
}

void TSST2::Write(TXLSStream& stream) const {
    const uint32_t recordSize = FRecordSize;
    // The length field follows the 2-byte record id; it is written as 0 and patched once the
    // record's size is known.
    uint64_t lengthField = stream.Position() + 2;
    stream.WriteHeader(0x00FC, 0);
    uint32_t left = recordSize;

    auto closeAndContinue = [&] {
        // recordSize - left is the bytes written into the record being closed; e.g. 24 bytes left
        // of 8224 patch 8200.
        stream.PatchWord(lengthField, static_cast<uint16_t>(recordSize - left));
        lengthField = stream.Position() + 2;
        stream.WriteHeader(0x003C, 0);
        left = recordSize;
    };
    auto put = [&](const void* data, size_t n) {
        stream.Write(data, n);
        left -= static_cast<uint32_t>(n);
    };
    // Bytes written up to the end of the record, the rest after a CONTINUE header.
    auto putPlain = [&](const char* data, size_t n) {
        while (n > 0) {
            if (left == 0) closeAndContinue();
            const size_t part = n < left ? n : left;
            put(data, part);
            data += part;
            n -= part;
        }
    };

    uint8_t head[8];
    // Body start: total references, then unique entries, each 32-bit little-endian.
    head[0] = static_cast<uint8_t>(FTotalCount), head[1] = static_cast<uint8_t>(FTotalCount >> 8);
    head[2] = static_cast<uint8_t>(FTotalCount >> 16), head[3] = static_cast<uint8_t>(FTotalCount >> 24);
    const auto unique = static_cast<uint32_t>(FEntries.size());
    head[4] = static_cast<uint8_t>(unique), head[5] = static_cast<uint8_t>(unique >> 8);
    head[6] = static_cast<uint8_t>(unique >> 16), head[7] = static_cast<uint8_t>(unique >> 24);
    put(head, 8);

    for (uint32_t i = 0; i < FEntries.size(); ++i) {
        const Entry& e = FEntries[i];
        if (!IsValidKind(e.Kind))
            throw EXLSError(Format("STT: Unhandled string type in Write (%.2X) # %d", e.Kind, i));
        // The entry header, at most 9 bytes (count, option, runs, phonetic size), never straddles
        // a record: with 15 or fewer bytes left the entry starts in a new CONTINUE.
        if (left <= 15) closeAndContinue();
        uint8_t header[9];
        size_t n = 0;
        header[n++] = static_cast<uint8_t>(e.CharCount);
        header[n++] = static_cast<uint8_t>(e.CharCount >> 8);
        header[n++] = e.Kind;
        if (e.Kind & 0x08) {
            header[n++] = static_cast<uint8_t>(e.Runs);
            header[n++] = static_cast<uint8_t>(e.Runs >> 8);
        }
        if (e.Kind & 0x04)
            for (int b = 0; b < 4; ++b)
                header[n++] = static_cast<uint8_t>(e.PhoneticSize >> (8 * b));
        put(header, n);

        // Characters: never cut a 16-bit character; each CONTINUE restarts with the option byte.
        const bool wide = e.Kind & 1;
        const char* chars = FPool.data() + e.Offset;
        size_t remaining = e.CharBytes;
        // Example: wide, 7 bytes left, 20 to write: 6 bytes go here, a CONTINUE opens with option
        // byte 1, and the remaining 14 follow.
        while (remaining > left) {
            size_t part = left;
            if (wide && (part & 1)) --part;
            put(chars, part);
            chars += part;
            remaining -= part;
            closeAndContinue(); // an odd byte left over stays unused

            const uint8_t option = wide ? 1 : 0;
            put(&option, 1);
        }
        put(chars, remaining);

        const char* extra = FPool.data() + e.Offset + e.CharBytes;
        // Runs and phonetic bytes may split at any byte and carry no option byte after a CONTINUE
        // header.
        putPlain(extra, 4ull * e.Runs + e.PhoneticSize);
    }
    // The last open record, SST or CONTINUE, gets its length here.
    stream.PatchWord(lengthField, static_cast<uint16_t>(recordSize - left));
}

namespace {

// The bytes of an SST and its CONTINUE records, read across record boundaries.
class TSSTSource {
public:
    TSSTSource(TXLSStream& stream, uint32_t recordSize) : FStream(stream), FRecordSize(recordSize) {
        // The SST's own header must come first; its body length starts the count of bytes left.
        FLeft = Header(0x00FC);
    }
    uint32_t Left() const { return FLeft; }
    // The next CONTINUE record; its body becomes the bytes left.
    void NextRecord() { FLeft = Header(0x003C); }
    // n bytes, crossing into CONTINUE records as needed (headers, runs, phonetic data).
    void Plain(size_t n, std::string* out) {
        while (n > 0) {
            if (FLeft == 0) NextRecord();
            const size_t part = std::min<size_t>(n, FLeft);
            const auto bytes = FStream.ReadSpan(part);
            if (out) out->append(reinterpret_cast<const char*>(bytes.data()), part);
            FLeft -= static_cast<uint32_t>(part);
            n -= part;
        }
    }
    uint32_t Number(size_t n) {
        std::string bytes;
        Plain(n, &bytes);
        uint32_t v = 0;
        for (size_t i = 0; i < n; ++i)
            v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
        return v;
    }
    // The next n bytes of the current record, not consumed.
    std::span<const uint8_t> Peek(size_t n) {
        const auto bytes = FStream.ReadSpan(n);
        // Seeking back leaves the position at the string's start; the caller only peeks after
        // checking that three bytes remain in the record.
        FStream.Seek(-static_cast<int64_t>(n), TXLSStream::TSeekOrigin::Current);
        return bytes;
    }
    std::span<const uint8_t> Take(size_t n) {
        const auto bytes = FStream.ReadSpan(n);
        // The caller keeps n within the current record; no CONTINUE is crossed here.
        FLeft -= static_cast<uint32_t>(n);
        return bytes;
    }
    // Passes over what the current record still holds.
    void SkipRest() {
        FStream.ReadSpan(FLeft);
        FLeft = 0;
    }

private:
    uint32_t Header(uint16_t expected) {
        uint8_t h[4];
        // A missing header, or one with another id, means the text runs past the table.
        if (FStream.ReadHeader(h) < 4 || Get16(h) != expected)
            throw EXLSError("CONTINUE record is missing in SST");
        const uint16_t length = Get16(h + 2);
        if (length > FRecordSize) throw EXLSError("SST record longer than a record may be");
        if (length > FStream.Remaining()) throw EXLSError("Record is cut short by the end of the stream");
        return length;
    }

    TXLSStream& FStream;
    uint32_t FRecordSize;
    uint32_t FLeft = 0;
};

void Widen(std::string& bytes) {
    std::string wide(bytes.size() * 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        wide[2 * i] = bytes[i];
    bytes.swap(wide);
}

} // namespace

void TSST2::Read(TXLSStream& stream) {
    TSSTSource in(stream, FRecordSize);
    FTotalCount = in.Number(4);
    const uint32_t unique = in.Number(4);
    // Every string takes at least three bytes, so the stream bounds what is worth reserving.
    FEntries.reserve(FEntries.size() + std::min<uint64_t>(unique, stream.Remaining() / 3));
    std::string data, part;
    for (uint32_t i = 0; i < unique; ++i) {
        // Most strings lie whole inside the current record: taken in place.
        if (in.Left() >= 3) {
            const auto head = in.Peek(3);
            const uint16_t count = Get16(head.data());
            const uint8_t option = head[2];
            const size_t size = 3 + ((option & 1) ? 2u * count : count);
            // Taken in place only without runs or phonetic data and with the whole string inside
            // the current record; anything else goes the byte-by-byte way below.
            if ((option & 0x0C) == 0 && IsValidKind(option) && size <= in.Left()) {
                const auto bytes = in.Take(size);
                AppendEntry(option, count, 0,
                            std::string_view(reinterpret_cast<const char*>(bytes.data()) + 3, size - 3), 0);
                continue;
            }
        }
        const uint16_t count = static_cast<uint16_t>(in.Number(2));
        const uint8_t option = static_cast<uint8_t>(in.Number(1));
        if (!IsValidKind(option))
            throw EXLSError(Format("STT: Unhandled string type in Read (%.2X) # %d", option, i + 1));
        // Header order is count, option, run count, then phonetic size; each field may cross into
        // a CONTINUE.
        const uint16_t runs = (option & 0x08) ? static_cast<uint16_t>(in.Number(2)) : 0;
        const uint32_t phonetic = (option & 0x04) ? in.Number(4) : 0;

        // Characters: each CONTINUE they run into starts with its own option byte.
        bool entryWide = option & 1, partWide = entryWide;
        data.clear();
        size_t left = count;
        while (left > 0) {
            if (in.Left() == 0) {
                in.NextRecord();
                // Only the width bit of the CONTINUE's option byte is used.
                partWide = in.Number(1) & 1;
                continue;
            }
            const size_t unit = partWide ? 2 : 1;
            const size_t n = std::min<size_t>(left, in.Left() / unit);
            if (n == 0) {
                // Mirrors the writer, which leaves such a byte unused rather than cut a 16-bit
                // character.
                in.SkipRest(); // a lone byte where a 16-bit character would not fit
                continue;
            }
            const auto bytes = in.Take(n * unit);
            part.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            if (partWide && !entryWide) {
                // Text so far was 8-bit and now 16-bit parts follow: the whole entry becomes
                // 16-bit; e.g. 8-bit "ab" then wide "c" gives the bytes a,0,b,0,c,0.
                Widen(data);
                entryWide = true;
            }
            // An 8-bit part of a 16-bit entry is widened with zero high bytes, keeping Latin-1
            // code points.
            if (entryWide && !partWide) Widen(part);
            data += part;
            left -= n;
        }
        // Raised before reading, so a claimed run or phonetic size beyond the stream fails with
        // this message.
        if (uint64_t(4) * runs + phonetic > stream.Remaining())
            throw EXLSError("Record is cut short by the end of the stream");
        in.Plain(4ull * runs + phonetic, &data);
        // The stored kind keeps the runs and phonetic bits and takes its width from what was read,
        // which may differ from the first option byte.
        AppendEntry(static_cast<uint8_t>((option & 0x0C) | (entryWide ? 1 : 0)), count, runs, data, phonetic);
    }
    // Whatever the last record holds after the strings is passed over, leaving the stream after
    // it.
    in.SkipRest();
}

} // namespace morvane::xls
