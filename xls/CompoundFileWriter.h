// Writes a compound document (version 3) from a tree of storages and streams. The layout is
// deterministic: header; the sectors of every stream of 4,096 bytes or more, each stream
// contiguous, in directory order; the mini stream holding the smaller streams; the mini FAT;
// the directory; the FAT; the DIFAT sectors when the FAT outgrows the header's 109 slots.
// Siblings form a balanced tree coloured as a valid red-black tree; times and class ids
// are zero.
#pragma once

#include "ByteBuffer.h"

#include <string>
#include <vector>

namespace morvane::xls {

struct TCompoundEntry {
    std::u16string Name;
    bool IsStorage = false;
    const TChunkedBytes* Data = nullptr;  // streams; nullptr = empty stream
    std::vector<TCompoundEntry> Children; // storages

    static TCompoundEntry Stream(std::u16string name, const TChunkedBytes* data) {
        return {std::move(name), false, data, {}};
    }
};

// root: the children of the root storage. Raises on names longer than 31 characters or
// equal sibling names.
void WriteCompoundDocument(const std::vector<TCompoundEntry>& root, TByteSink& sink);

} // namespace morvane::xls
