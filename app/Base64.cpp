/*
 * Decodes Base64 four characters at a time: each character becomes a six-bit value, the four
 * values pack into a 24-bit group, and the group is written high byte first. Padding only shortens
 * the final group's output, since "=" itself counts as 63.
 */
#include "app/Base64.h"

namespace {

unsigned SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a') + 26;
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0') + 52;
    if (c == '+') return 62;
    return 63; // "/" and every character the alphabet lacks
}

} // namespace

std::string Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw EBase64Error("Base64: Incorrect string format");
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const unsigned group = SextetOf(text[i]) << 18 | SextetOf(text[i + 1]) << 12 |
                               SextetOf(text[i + 2]) << 6 | SextetOf(text[i + 3]);
        int bytes = 3;
        if (i + 4 == text.size()) {
            if (text[i + 2] == '=')
                bytes = 1;
            else if (text[i + 3] == '=')
                bytes = 2;
        }
        for (int b = 0; b < bytes; ++b)
            out += static_cast<char>(group >> (16 - 8 * b) & 0xFF);
    }
    return out;
}
