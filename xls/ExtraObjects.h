// The storages and streams of a read compound document beside its workbook stream (a macro
// project's storage, the streams that describe the document), kept while the workbook's
// PreserveMacros is set and written back beside the new workbook stream: the kept streams
// before it, the kept storages after it. With PreserveMacros clear nothing is kept.
//
// What is kept follows the order the document lists its root's elements in: a stream is
// kept when it comes before the workbook stream ("Workbook" or "Book"), a storage wherever
// it comes, copied whole with everything below it.
#pragma once

#include "ByteBuffer.h"
#include "CompoundFileWriter.h"

#include <string>
#include <vector>

namespace morvane::xls {

class TCompoundFileReader;

struct TExtraObject {
    std::u16string Name;
    bool IsStorage = false;
    TChunkedBytes Bytes;                // a stream's bytes
    std::vector<TExtraObject> Children; // a storage's streams and storages
};

class TExtraObjects {
public:
    std::vector<TExtraObject> Streams;
    std::vector<TExtraObject> Storages;

    bool Empty() const { return Streams.empty() && Storages.empty(); }
    void Clear();
    // Replaces what is kept with what the document's root holds beside its workbook stream.
    void Keep(const TCompoundFileReader& document);
    // The entries of the kept streams or storages, for writing a compound document; they
    // refer to the bytes kept here.
    static std::vector<TCompoundEntry> Entries(const std::vector<TExtraObject>& objects);
};

} // namespace morvane::xls
