// The record stream: the one object through which the engine writes a workbook's BIFF
// records. Records are assembled in memory (the workbook stream); Save then lays the stream
// out as a compound document ("Workbook" for BIFF8, "Book" for BIFF5) into a file image.
// Positions and seeks work on the workbook stream, so writers can patch lengths and offsets
// after the fact.
//
// Reading (opening a file, version detection, ReadHeader/Read) belongs beside this, on top
// of a compound-document reader next to CompoundFileWriter.
#pragma once

#include "ByteBuffer.h"
#include "XLSTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace morvane::xls {

inline constexpr uint16_t ContinueRecordId = 0x003C;

class TXLSStream {
public:
    enum class TSeekOrigin { Start, Current, End };

    // Starts an empty workbook stream for the version (BIFF8 or BIFF5).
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

    uint64_t Position() const { return FPosition; }
    void Seek(int64_t offset, TSeekOrigin origin);
    void PatchWord(uint64_t position, uint16_t value);
    void PatchDWord(uint64_t position, uint32_t value);

    // Bounded-record mode: call right after a record's header; bodies longer than bound
    // continue in CONTINUE records of exactly bound bytes, the last one with the rest.
    void BeginSplitRecord(uint32_t bound);
    void EndSplitRecord();

    const TChunkedBytes& WorkbookStream() const { return FStream; }
    // The compound document holding the workbook stream.
    void Save(TByteSink& sink) const;

private:
    void RawWrite(const void* data, size_t count);

    TExcelVersion FVersion = TExcelVersion::xvExcel97;
    TChunkedBytes FStream;
    uint64_t FPosition = 0;
    // Bounded record: bytes in the current record, position of its header, the bound (0 = off).
    uint32_t FSplitCount = 0;
    uint64_t FSplitHeader = 0;
    uint32_t FSplitBound = 0;
};

} // namespace morvane::xls
