// Chunked byte storage.
#include "ByteBuffer.h"

#include "XLSTypes.h"

#include <algorithm>
#include <cstring>

namespace morvane::xls {

void TChunkedBytes::Clear() {
    FChunks.clear();
    FBlocks.clear();
    FSize = 0;
}

void TChunkedBytes::AddChunk() {
    // A small stream keeps to small allocations; a big one takes its chunks from large blocks.
    constexpr size_t SmallChunks = 4, ChunksPerBlock = HugePageSize / ChunkSize;
    const size_t n = FChunks.size();
    if (n < SmallChunks) {
        FBlocks.emplace_back(ChunkSize);
        FChunks.push_back(reinterpret_cast<uint8_t*>(FBlocks.back().Data()));
        return;
    }
    if ((n - SmallChunks) % ChunksPerBlock == 0) FBlocks.emplace_back(HugePageSize);
    FChunks.push_back(reinterpret_cast<uint8_t*>(FBlocks.back().Data()) + (n - SmallChunks) % ChunksPerBlock * ChunkSize);
}

void TChunkedBytes::AppendChunks(const void* data, size_t count) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (count > 0) {
        const size_t offset = FSize % ChunkSize;
        // Extend returns null at every chunk boundary, including the empty stream, so Append comes
        // here; a chunk is added only when none exists yet at FSize / ChunkSize.
        if (offset == 0 && FSize / ChunkSize == FChunks.size())
            AddChunk();
        // A copy never crosses a chunk end; the loop goes on in the next chunk.
        const size_t part = std::min(count, ChunkSize - offset);
        std::memcpy(FChunks[FSize / ChunkSize] + offset, p, part);
        FSize += part;
        p += part;
        count -= part;
    }
}

void TChunkedBytes::WriteAt(size_t pos, const void* data, size_t count) {
    // pos equal to the size is allowed and acts as a plain append.
    if (pos > FSize) throw EXLSError("Write position past the end of the stream");
    const auto* p = static_cast<const uint8_t*>(data);
    // Only the bytes before the end are overwritten and the rest appended: size 10, pos 8, count 5
    // overwrites 2 bytes and appends 3.
    const size_t inside = std::min(count, FSize - pos);
    size_t done = 0;
    while (done < inside) {
        const size_t at = pos + done;
        const size_t part = std::min(inside - done, ChunkSize - at % ChunkSize);
        std::memcpy(FChunks[at / ChunkSize] + at % ChunkSize, p + done, part);
        done += part;
    }
    if (count > inside) Append(p + inside, count - inside);
}

void TChunkedBytes::ReadAt(size_t pos, void* data, size_t count) const {
    // The range is checked before anything is copied, so a failing read leaves data untouched.
    if (pos + count > FSize) throw EXLSError("Read past the end of the stream");
    auto* p = static_cast<uint8_t*>(data);
    while (count > 0) {
        const size_t part = std::min(count, ChunkSize - pos % ChunkSize);
        std::memcpy(p, FChunks[pos / ChunkSize] + pos % ChunkSize, part);
        p += part;
        pos += part;
        count -= part;
    }
}

void TChunkedBytes::CopyTo(TByteSink& sink, size_t pos, size_t count) const {
    // As in ReadAt, a range past the end throws before the sink gets any byte.
    if (pos + count > FSize) throw EXLSError("Read past the end of the stream");
    while (count > 0) {
        const size_t part = std::min(count, ChunkSize - pos % ChunkSize);
        sink.Write(FChunks[pos / ChunkSize] + pos % ChunkSize, part);
        pos += part;
        count -= part;
    }
}

std::vector<uint8_t> TChunkedBytes::ToVector() const {
    std::vector<uint8_t> out(FSize);
    // An empty stream gives an empty vector without reading any chunk.
    if (FSize) ReadAt(0, out.data(), FSize);
    return out;
}

} // namespace morvane::xls
