// A record body in both directions. TRecordBody assembles a body of little-endian fields
// and writes it as one record; bodies are small (at most MaxRecordSize bytes), and writing a
// longer one raises instead of corrupting the stream. TRecordView reads the fields of a body
// that was read: every field is checked against the body's length, and a field past the end
// raises, so no parser reads beyond a record.
#pragma once

#include "xls/LittleEndian.h"
#include "xls/XLSStream.h"

#include <cstdint>
#include <cstring>
#include <span>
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

class TRecordView {
public:
    TRecordView(uint16_t id, std::span<const uint8_t> body) : FId(id), FBody(body) {}

    uint16_t Id() const { return FId; }
    size_t Size() const { return FBody.size(); }
    bool Has(size_t at, size_t count) const { return at <= FBody.size() && count <= FBody.size() - at; }

    uint8_t Byte(size_t at) const { return *Need(at, 1); }
    uint16_t Word(size_t at) const { return Get16(Need(at, 2)); }
    uint32_t DWord(size_t at) const { return Get32(Need(at, 4)); }
    double Double(size_t at) const {
        double v;
        std::memcpy(&v, Need(at, 8), 8);
        return v;
    }
    std::span<const uint8_t> Bytes(size_t at, size_t count) const { return {Need(at, count), count}; }
    // Everything from at to the end of the body.
    std::span<const uint8_t> Rest(size_t at) const { return Bytes(at, at <= Size() ? Size() - at : 1); }
    std::span<const uint8_t> Body() const { return FBody; }

    [[noreturn]] void RaiseTooShort() const;

private:
    const uint8_t* Need(size_t at, size_t count) const {
        if (!Has(at, count)) RaiseTooShort();
        return FBody.data() + at;
    }

    uint16_t FId;
    std::span<const uint8_t> FBody;
};

} // namespace morvane::xls::biff
