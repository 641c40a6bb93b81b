// Writing an assembled record body; the short-record error of a read one.
#include "RecordBody.h"

#include "xls/XLSTypes.h"

#include <cstdio>

namespace morvane::xls::biff {

void TRecordBody::WriteTo(TXLSStream& stream, uint16_t id, size_t maxSize) const {
    if (FBytes.size() > maxSize) {
        char message[80];
        std::snprintf(message, sizeof message, "Record %04X is longer than a record may be", id);
        throw EXLSError(message);
    }
    stream.WriteRecord(id, FBytes.data(), static_cast<uint16_t>(FBytes.size()));
}

void TRecordView::RaiseTooShort() const {
    char message[80];
    std::snprintf(message, sizeof message, "Record %04X is too short for its layout", FId);
    throw EXLSError(message);
}

} // namespace morvane::xls::biff
