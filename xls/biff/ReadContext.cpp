// Texts of read records; see ReadContext.h.
#include "ReadContext.h"

#include "xls/XLSCodepage.h"
#include "xls/XLSText.h"

#include <algorithm>

namespace morvane::xls::biff {

std::string TReadContext::Text8(std::span<const uint8_t> chars) const {
    const std::string_view bytes(reinterpret_cast<const char*>(chars.data()), chars.size());
    // BIFF8 8-bit texts are Latin-1 code units; older versions use the file's code page.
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
        // Each byte widens to one UTF-16 unit, as Latin-1 maps straight onto it.
        out.assign(Bytes.begin(), Bytes.end());
    }
    return out;
}

TUnicodeChars ReadUnicodeChars(const TRecordView& r, size_t at, size_t count) {
    // An empty string at the very end of the body has no option byte either, so the result is
    // empty and ends where it started.
    if (count == 0 && !r.Has(at, 1)) return TUnicodeChars{false, {}, at}; // no option byte either
    const uint8_t option = r.Byte(at);
    size_t pos = at + 1;
    uint64_t extra = 0;
    if (option & 0x08) {
        // Each formatting run takes 4 bytes, which are counted into extra.
        extra += 4ull * r.Word(pos);
        pos += 2;
    }
    if (option & 0x04) {
        extra += r.DWord(pos);
        pos += 4;
    }
    TUnicodeChars chars;
    chars.Wide = option & 0x01;
    // For example, option 0x09, count 3 and a run count of 2 give pos = at + 3, 3 bytes of
    // characters and End = at + 6 + 8.
    const size_t bytes = chars.Wide ? 2 * count : count;
    chars.Bytes = r.Bytes(pos, bytes);
    pos += bytes;
    // Runs and phonetic data may run on into a CONTINUE record; only what the body holds counts.
    chars.End = static_cast<size_t>(std::min<uint64_t>(r.Size(), pos + extra));
    return chars;
}

bool TContinuedBody::AtEnd() {
    while (FPart < FParts.size() && FAt >= FParts[FPart].size())
        ++FPart, FAt = 0;
    return FPart >= FParts.size();
}

uint8_t TContinuedBody::Byte() {
    if (AtEnd()) RaiseTooShort();
    return FParts[FPart][FAt++];
}

uint16_t TContinuedBody::Word() {
    // The low byte is read in its own statement so that it comes first; the order of the two Byte
    // calls inside one expression would not be fixed.
    const uint8_t low = Byte();
    return static_cast<uint16_t>(low | (Byte() << 8));
}

std::string TContinuedBody::String(const TReadContext& c, size_t count) {
    if (!c.Biff8()) {
        std::vector<uint8_t> bytes;
        // Older versions have no option byte, and their characters may be cut anywhere between
        // parts.
        for (size_t i = 0; i < count; ++i)
            bytes.push_back(Byte());
        return c.Text8(bytes);
    }
    if (count == 0 && AtEnd()) return {}; // no option byte either
    uint8_t option = Byte();
    uint64_t extra = 0;
    if (option & 0x08) extra += 4ull * Word();
    if (option & 0x04) {
        const uint16_t low = Word();
        // The phonetic size is read as two words, so it can run across a part boundary too.
        extra += low | (static_cast<uint32_t>(Word()) << 16);
    }
    std::u16string text;
    while (text.size() < count) {
        // When a part runs out mid-string, the next part starts with its own option byte, which
        // may change the width.
        if (FAt >= FParts[FPart].size()) {
            // The characters go on in the next part, behind an option byte of their own.
            if (AtEnd()) RaiseTooShort();
            option = Byte();
        }
        if (option & 0x01) {
            const uint16_t low = Byte();
            text += static_cast<char16_t>(low | (Byte() << 8));
        } else {
            text += static_cast<char16_t>(Byte());
        }
    }
    // The run and phonetic bytes are skipped up to the end of the data at most.
    for (; extra > 0 && !AtEnd(); --extra)
        Byte();
    return Utf16ToUtf8(text);
}

void TContinuedBody::RaiseTooShort() const {
    TRecordView(FId, {}).RaiseTooShort();
}

size_t CharsHeld(const TReadContext& c, const TRecordView& r, size_t at, size_t count) {
    // Older versions hold one byte per character, capped by the bytes left after at.
    if (!c.Biff8()) return r.Has(at, 0) ? std::min(count, r.Size() - at) : 0;
    if (!r.Has(at, 1)) return 0;
    const uint8_t option = r.Byte(at);
    const size_t head = 1 + ((option & 0x08) ? 2 : 0) + ((option & 0x04) ? 4 : 0);
    if (!r.Has(at, head)) return 0;
    const size_t room = r.Size() - at - head;
    // For example, at = 10 in a 20-byte body with option 0x01 gives head 1 and room 9, so at most
    // 4 characters.
    return std::min(count, (option & 0x01) ? room / 2 : room);
}

std::string ReadVersionString(const TReadContext& c, const TRecordView& r, size_t at, size_t count,
                              size_t* end) {
    if (c.Biff8()) {
        const TUnicodeChars chars = ReadUnicodeChars(r, at, count);
        if (end) *end = chars.End;
        return chars.Utf8();
    }
    // An 8-bit string has no option byte or trailing data, so it ends right after its count bytes.
    if (end) *end = at + count;
    return c.Text8(r.Bytes(at, count));
}

} // namespace morvane::xls::biff
