// Texts the reason and evidence tests store pictures with: a blob as an SQL hex literal's digits,
// and a GIF's Base64 text broken into lines as the host stores it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace morvane::reasons::test {

// The bytes as upper-case hex digits, for x'...' in SQL.
inline std::string HexDigits(const std::string& bytes) {
    static const char* d = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += d[c >> 4];
        hex += d[c & 15];
    }
    return hex;
}

// The Base64 text of some bytes, in lines of `width` characters joined by CR LF.
inline std::string Base64Lines(const std::string& bytes, std::size_t width = 76) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? abc[(v >> (18 - 6 * k)) & 63] : '=';
    }
    std::string lines;
    for (std::size_t i = 0; i < out.size(); i += width)
        lines += (i ? "\r\n" : "") + out.substr(i, width);
    return lines;
}

} // namespace morvane::reasons::test
