// Stored records: parts of a read workbook that are not modelled (the charts of a file) kept
// as the raw records of their substream, in file order, and written back unchanged inside a
// new substream. Nothing inside them is changed, so references they hold to fonts, formats
// or sheets keep the numbers of the file they came from.
#pragma once

#include "AnchorObject.h"
#include "XLSTypes.h"

#include <cstdint>
#include <vector>

namespace morvane::xls {

class TXLSStream;

class TRecordStorage {
public:
    struct TRecord {
        uint16_t Id = 0;
        std::vector<uint8_t> Body;
    };

    virtual ~TRecordStorage() = default;

    // Appends a copy of a record; returns its position.
    int Add(uint16_t id, const uint8_t* body, uint16_t length);
    // Reads records from the stream's position up to the substream's EOF, which is consumed
    // but not stored. A record longer than maxRecordSize is passed over like any other the
    // reader skips; the end of the stream (or a record cut short by it) stops the reading
    // quietly.
    void ReadSubstream(TXLSStream& stream, size_t maxRecordSize);
    // Every stored record in order: header and body.
    void WriteAll(TXLSStream& stream) const;
    void Clear() { FRecords.clear(); }

    int Count() const { return static_cast<int>(FRecords.size()); }
    const TRecord& Items(int index) const { return FRecords.at(static_cast<size_t>(index)); }
    // The version of the file the records came from (their layouts are that version's).
    TExcelVersion Version = TExcelVersion::xvExcel97;

private:
    std::vector<TRecord> FRecords;
};

// Stored records with the anchor of the object they draw on a sheet.
class TRecordStorageAnchor : public TRecordStorage {
public:
    TAnchorObject Anchor;
};

} // namespace morvane::xls
