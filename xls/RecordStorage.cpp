// Stored records; see RecordStorage.h.
#include "RecordStorage.h"

#include "LittleEndian.h"
#include "XLSStream.h"

#include <algorithm>

namespace morvane::xls {

int TRecordStorage::Add(uint16_t id, const uint8_t* body, uint16_t length) {
    FRecords.push_back({id, std::vector<uint8_t>(body, body + length)});
    return static_cast<int>(FRecords.size()) - 1;
}

void TRecordStorage::ReadSubstream(TXLSStream& stream, size_t maxRecordSize) {
    constexpr uint16_t eofId = 0x000A;
    // Each record is a 4-byte header (16-bit id, then 16-bit body length) and its body; fewer than
    // four bytes left ends the loop with no error.
    while (stream.Remaining() >= 4) {
        const uint8_t* header = stream.ReadSpan(4).data();
        const uint16_t id = Get16(header), length = Get16(header + 2);
        if (id == eofId) {
            // An EOF's body, if it has one, belongs to nothing.
            stream.Seek(std::min<uint64_t>(length, stream.Remaining()), TXLSStream::TSeekOrigin::Current);
            return;
        }
        // A body cut short by the stream's end: the position moves to the end, so the caller sees
        // the substream as consumed, and nothing of the partial record is kept.
        if (length > stream.Remaining()) {
            stream.Seek(0, TXLSStream::TSeekOrigin::End);
            return;
        }
        const uint8_t* body = stream.ReadSpan(length).data();
        // The oversized body has already been read past, so skipping it keeps the stream in step
        // with the next header.
        if (length > maxRecordSize) continue;
        Add(id, body, length);
    }
}

void TRecordStorage::WriteAll(TXLSStream& stream) const {
    // Add takes a 16-bit length, so each stored body fits the cast back to uint16_t.
    for (const TRecord& r : FRecords)
        stream.WriteRecord(r.Id, r.Body.data(), static_cast<uint16_t>(r.Body.size()));
}

} // namespace morvane::xls
