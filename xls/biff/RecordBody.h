// Assembles a record body of little-endian fields and writes it as one record. Bodies are
// small (at most MaxRecordSize bytes); writing a longer one raises instead of corrupting
// the stream.
#pragma once

#include "xls/XLSStream.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace morvane::xls::biff {

class TRecordBody {
public:
    TRecordBody& Byte(uint8_t v) {
        FBytes.push_back(v);
        return *this;
    }
    TRecordBody& Word(uint16_t v) { return Byte(static_cast<uint8_t>(v)).Byte(static_cast<uint8_t>(v >> 8)); }
    TRecordBody& DWord(uint32_t v) {
        return Word(static_cast<uint16_t>(v)).Word(static_cast<uint16_t>(v >> 16));
    }
    TRecordBody& Double(double v) {
        uint8_t b[8];
        std::memcpy(b, &v, 8);
        return Bytes(b, 8);
    }
    TRecordBody& Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        FBytes.insert(FBytes.end(), p, p + n);
        return *this;
    }
    TRecordBody& Bytes(std::string_view s) { return Bytes(s.data(), s.size()); }
    TRecordBody& Fill(uint8_t value, size_t n) {
        FBytes.insert(FBytes.end(), n, value);
        return *this;
    }
    size_t Size() const { return FBytes.size(); }

    void WriteTo(TXLSStream& stream, uint16_t id, size_t maxSize = 8224) const;

private:
    std::vector<uint8_t> FBytes;
};

} // namespace morvane::xls::biff
