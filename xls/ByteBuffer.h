// Growable byte storage for a workbook stream and the sinks its file image is written to.
// TChunkedBytes never moves bytes already written (it grows by fixed chunks), so a
// multi-megabyte stream needs no reallocation copies and patching a field is cheap.
#pragma once

#include "LargeBlocks.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace morvane::xls {

// Where the bytes of a file image go: a file, or memory.
class TByteSink {
public:
    virtual ~TByteSink() = default;
    virtual void Write(const void* data, size_t count) = 0;
};

class TMemorySink : public TByteSink {
public:
    explicit TMemorySink(std::vector<uint8_t>& target) : FTarget(target) {}
    void Write(const void* data, size_t count) override {
        const auto* p = static_cast<const uint8_t*>(data);
        FTarget.insert(FTarget.end(), p, p + count);
    }

private:
    std::vector<uint8_t>& FTarget;
};

class TChunkedBytes {
public:
    static constexpr size_t ChunkSize = 256 * 1024;

    size_t Size() const { return FSize; }
    void Clear();
    // Appends at the end. Inline for the many small records that fit in the current chunk.
    void Append(const void* data, size_t count) {
        if (uint8_t* at = Extend(count)) {
            if (count) std::memcpy(at, data, count); // data may be null when count is 0
            return;
        }
        AppendChunks(data, count);
    }
    // Adds count bytes at the end, left for the caller to fill, when they fit in the current
    // chunk; nullptr (nothing added) when they do not.
    uint8_t* Extend(size_t count) {
        const size_t offset = FSize % ChunkSize;
        if (offset == 0 || count > ChunkSize - offset) return nullptr;
        uint8_t* at = FChunks[FSize / ChunkSize] + offset;
        FSize += count;
        return at;
    }
    // Writes at pos, overwriting and extending as needed; pos may not lie past the end.
    void WriteAt(size_t pos, const void* data, size_t count);
    void ReadAt(size_t pos, void* data, size_t count) const;
    // Copies count bytes from pos into the sink.
    void CopyTo(TByteSink& sink, size_t pos, size_t count) const;
    std::vector<uint8_t> ToVector() const;

private:
    void AppendChunks(const void* data, size_t count);
    void AddChunk();
    std::vector<uint8_t*> FChunks;   // into FBlocks
    std::vector<TLargeBlock> FBlocks; // the first chunks one by one, then a huge page of chunks at a time
    size_t FSize = 0;
};

} // namespace morvane::xls
