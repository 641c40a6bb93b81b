// Texts of read records; see ReadContext.h.
#include "ReadContext.h"

#include "xls/XLSCodepage.h"
#include "xls/XLSText.h"

#include <algorithm>

namespace morvane::xls::biff {

std::string TReadContext::Text8(std::span<const uint8_t> chars) const {
    const std::string_view bytes(reinterpret_cast<const char*>(chars.data()), chars.size());
    return Biff8() ? Latin1ToUtf8(bytes) : CodepageToUtf8(bytes, Codepage);
}

std::string TUnicodeChars::Utf8() const {
    if (!Wide)
        return Latin1ToUtf8(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()));
    return Utf16ToUtf8(Utf16());
}

std::u16string TUnicodeChars::Utf16() const {
    std::u16string out;
    if (Wide) {
        out.resize(Bytes.size() / 2);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<char16_t>(Bytes[2 * i] | (Bytes[2 * i + 1] << 8));
    } else {
        out.assign(Bytes.begin(), Bytes.end());
    }
    return out;
}

TUnicodeChars ReadUnicodeChars(const TRecordView& r, size_t at, size_t count) {
    if (count == 0 && !r.Has(at, 1)) return TUnicodeChars{false, {}, at}; // no option byte either
    const uint8_t option = r.Byte(at);
    size_t pos = at + 1;
    uint64_t extra = 0;
    if (option & 0x08) {
        extra += 4ull * r.Word(pos);
        pos += 2;
    }
    if (option & 0x04) {
        extra += r.DWord(pos);
        pos += 4;
    }
    TUnicodeChars chars;
    chars.Wide = option & 0x01;
    const size_t bytes = chars.Wide ? 2 * count : count;
    chars.Bytes = r.Bytes(pos, bytes);
    pos += bytes;
    // Runs and phonetic data may run on into a CONTINUE record; only what the body holds counts.
    chars.End = static_cast<size_t>(std::min<uint64_t>(r.Size(), pos + extra));
    return chars;
}

std::string ReadVersionString(const TReadContext& c, const TRecordView& r, size_t at, size_t count,
                              size_t* end) {
    if (c.Biff8()) {
        const TUnicodeChars chars = ReadUnicodeChars(r, at, count);
        if (end) *end = chars.End;
        return chars.Utf8();
    }
    if (end) *end = at + count;
    return c.Text8(r.Bytes(at, count));
}

} // namespace morvane::xls::biff
