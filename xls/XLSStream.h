// The record stream: the one object through which the engine writes or reads a workbook's
// BIFF records.
//
// Writing: records are assembled in memory (the workbook stream); Save then lays the stream
// out as a compound document ("Workbook" for BIFF8, "Book" for BIFF5) into a file image.
// Positions and seeks work on the workbook stream, so writers can patch lengths and offsets
// after the fact.
//
// Reading: OpenRead takes a file (or its bytes) and decides the version. A compound document
// gives its "Workbook" stream (BIFF8) or else its "Book" stream (BIFF5), names compared
// without regard to letter case; any other file is a plain record stream whose first record
// (a BOF) tells the version. The records are then read from memory with ReadHeader and Read,
// and positions and seeks work on that stream.
#pragma once

#include "ByteBuffer.h"
#include "ExtraObjects.h"
#include "XLSTypes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::xls {

inline constexpr uint16_t ContinueRecordId = 0x003C;

// An allocator whose resize leaves new bytes unset: a file's bytes are read over them.
template <class T> struct TUninitializedAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = TUninitializedAllocator<U>; };
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

class TXLSStream {
public:
    enum class TSeekOrigin { Start, Current, End };

    // Starts an empty workbook stream for the version: BIFF8 or BIFF5 saved in a compound
    // document, an older version saved as a plain record file.
    void CreateWrite(TExcelVersion version);
    TExcelVersion Version() const { return FVersion; }

    void WriteHeader(uint16_t id, uint16_t length);
    void WriteRecord(uint16_t id, const void* data, uint16_t length);
    void WriteWordRecord(uint16_t id, uint16_t value);
    // Body bytes; while a bounded record is open they are split into CONTINUE records.
    void Write(const void* data, size_t count);
    void WriteByte(uint8_t value) { Write(&value, 1); }
    void WriteWord(uint16_t value);
    void WriteDWord(uint32_t value);
    void WriteDouble(double value);
    // Character-count word, then the text in its marked form (mark byte and characters).
    void WriteString16(std::string_view text, bool wideSwitch);
    // A text that already carries its mark: count word (0 alone for an empty text), mark, characters.
    void WriteFlaggedString(std::string_view marked);

    // Opens a workbook file for reading and returns its version. Raises when the file cannot
    // be read, is a compound document without a workbook stream ("File is not a Excel
    // Workbook") or a damaged one. A plain file whose first word is no BOF gives xvNone.
    // Only a regular file is read (a FIFO, device, socket or folder raises), opened without
    // blocking and read no further than its size when opened; a file that begins neither as a
    // compound document nor with a BOF is not read past its first bytes.
    TExcelVersion OpenRead(const std::string& fileName);
    // The same for a file image held in memory (copied).
    TExcelVersion OpenRead(std::span<const uint8_t> file);
    // Size of the stream opened for reading.
    uint64_t StreamSize() const { return FData.size(); }
    // Reads one record header (id, length) into header; returns the bytes read, fewer than 4
    // at the end of the stream.
    size_t ReadHeader(uint8_t header[4]) { return Read(header, 4); }
    // Reads up to count bytes; returns how many were read.
    size_t Read(void* buffer, size_t count);
    // The next count bytes of the stream, without copying; raises when fewer remain.
    std::span<const uint8_t> ReadSpan(size_t count) {
        if (count > Remaining()) RaiseCutShort();
        const std::span<const uint8_t> out(FData.data() + FPosition, count);
        FPosition += count;
        return out;
    }
    uint64_t Remaining() const { return FData.size() - FPosition; }

    uint64_t Position() const { return FPosition; }
    void Seek(int64_t offset, TSeekOrigin origin);
    void PatchWord(uint64_t position, uint16_t value);
    void PatchDWord(uint64_t position, uint32_t value);

    // Bounded-record mode: call right after a record's header; bodies longer than bound
    // continue in CONTINUE records of exactly bound bytes, the last one with the rest.
    void BeginSplitRecord(uint32_t bound);
    void EndSplitRecord();

    // The other storages and streams of a compound document. Reading: set before OpenRead,
    // they receive what a compound document holds beside its workbook stream. Writing: set
    // after CreateWrite, their kept streams go before the workbook stream, and their kept
    // storages after it once WriteExtraStorages was called (after the last record).
    void SetExtraObjects(TExtraObjects* extras) { FExtras = extras; }
    void WriteExtraStorages() { FWriteStorages = true; }

    const TChunkedBytes& WorkbookStream() const { return FStream; }
    // The file image: the compound document holding the workbook stream, or the plain
    // records of an older version.
    void Save(TByteSink& sink) const;

private:
    void RawWrite(const void* data, size_t count);
    TExcelVersion OpenInput();
    [[noreturn]] static void RaiseCutShort();

    bool FReading = false;
    std::vector<uint8_t, TUninitializedAllocator<uint8_t>> FInput; // the file read
    std::vector<uint8_t> FCopy;     // the workbook stream when it had to be gathered from its sectors
    std::span<const uint8_t> FData; // the stream being read: the file, part of it, or FCopy

    TExcelVersion FVersion = TExcelVersion::xvExcel97;
    TChunkedBytes FStream;
    uint64_t FPosition = 0;
    // Bounded record: bytes in the current record, position of its header, the bound (0 = off).
    uint32_t FSplitCount = 0;
    uint64_t FSplitHeader = 0;
    uint32_t FSplitBound = 0;
    TExtraObjects* FExtras = nullptr;
    bool FWriteStorages = false;
};

} // namespace morvane::xls
