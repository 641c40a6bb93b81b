// The workbook's shared-string table. Every text cell of every sheet holds an index into it;
// the writer emits it as one SST record with CONTINUE records. Equal texts added twice share
// one index (a hash index finds them; the indexes handed out are those of a plain walk).
//
// Entry kinds are the BIFF8 string option byte: bit 0 = 16-bit characters, bit 2 = phonetic
// data, bit 3 = formatting runs. Texts the program adds are 16-bit (kind 0x01); the other
// kinds come only from read files and are kept as read.
#pragma once

#include "LargeBlocks.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::xls {

class TXLSStream;

class TSST2 {
public:
    // Latin-1 code units (the 8-bit form); returns the index.
    uint32_t AddAnsi(std::string_view latin1);
    uint32_t AddWide(std::u16string_view text);
    // A UTF-8 text added in its 16-bit form, as AddWide would add it.
    uint32_t AddUtf8(std::string_view text);
    // An entry as a file holds it (for the reader): characters (count or 2 x count bytes),
    // then 4 x runs bytes of formatting runs, then the phonetic bytes.
    uint32_t AppendEntry(uint8_t kind, uint16_t charCount, uint16_t runs, std::string_view data,
                         uint32_t phoneticSize);

    // UTF-8 text of an entry; empty outside the table.
    std::string GetAnsi(uint32_t index) const;
    std::u16string GetWide(uint32_t index) const;
    void Use(uint32_t index) const;

    uint32_t Count() const { return static_cast<uint32_t>(FEntries.size()); }
    uint32_t TotalCount() const { return FTotalCount; }
    void SetTotalCount(uint32_t count) { FTotalCount = count; }
    uint32_t RecordSize() const { return FRecordSize; }
    void SetRecordSize(uint32_t size) { FRecordSize = size; }
    bool NoLookup = false;

    void Clear();
    // The SST record and its CONTINUE records (BIFF8).
    void Write(TXLSStream& stream) const;
    // Reads an SST record and its CONTINUE records from a stream positioned at the SST's
    // header, appending the strings; the stream is left after the last record read. A
    // CONTINUE longer than the record size, or missing where text goes on, raises.
    void Read(TXLSStream& stream);

private:
    struct Entry {
        uint32_t Offset;    // into FPool
        uint32_t CharBytes; // bytes of the characters
        uint32_t PhoneticSize;
        uint16_t CharCount;
        uint16_t Runs;
        uint8_t Kind;
    };
    uint32_t Add(uint8_t kind, std::string_view chars, uint16_t charCount);
    std::string_view Chars(const Entry& e) const { return {FPool.data() + e.Offset, e.CharBytes}; }
    static uint32_t HashOf(uint8_t kind, std::string_view chars);
    // Slot of the first entry equal to (kind, chars), or of the empty slot where it goes.
    size_t FindSlot(uint8_t kind, std::string_view chars, uint32_t hash) const;
    struct Slot {
        uint32_t Index; // UINT32_MAX = empty
        uint32_t Hash;  // the entry's hash: its low bits place the slot; compared before the characters
    };
    void GrowIndex();
    void IndexEntries();

    // A big workbook's table runs to megabytes: large blocks (see LargeBlocks.h).
    std::vector<Entry, TLargeBlockAllocator<Entry>> FEntries;
    std::basic_string<char, std::char_traits<char>, TLargeBlockAllocator<char>> FPool;
    std::vector<Slot, TLargeBlockAllocator<Slot>> FIndex; // open addressing
    uint32_t FIndexed = 0;    // entries before this one are in the index
    std::string FScratch;     // UTF-16LE bytes of the text being added, at its start; only grows
    uint32_t FTotalCount = 0;
    uint32_t FRecordSize = 8224;
};

} // namespace morvane::xls
