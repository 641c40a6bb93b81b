// Base64Decode: what a standard encoder makes decodes back; the lenient rules of its own.
#include "app/Base64.h"
#include "tests/testkit/TestKit.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace {

// The text the coreutils encoder makes of the file's bytes, on one line.
std::string EncodedByBase64Tool(const fs::path& file) {
    // The single quotes keep a path with spaces together for the shell; -w0 stops the tool from
    // wrapping its output.
    const std::string command = "base64 -w0 '" + file.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run base64");
    std::string out;
    char buf[4096];
    // Reads the whole output in chunks of up to 4096 bytes until fread returns 0.
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;)
        out.append(buf, n);
    // A nonzero exit status of the tool counts as a failure.
    if (pclose(pipe) != 0) throw std::runtime_error("base64 failed");
    return out;
}

TEST(Base64Decode, RandomBytesEncodedByTheStandardToolComeBack) {
    TTempDir dir;
    // A fixed seed makes the random bytes the same on every run.
    std::mt19937 random(20240607);
    std::vector<std::size_t> lengths;
    // Lengths 0 to 40 cover every remainder modulo 3, so every padding form occurs; the longer
    // lengths added below include one longer than the read buffer.
    for (std::size_t n = 0; n <= 40; ++n)
        lengths.push_back(n);
    lengths.insert(lengths.end(), {1000, 1001, 1002, 65537});
    for (std::size_t length : lengths) {
        SCOPED_TRACE(length);
        std::string bytes(length, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() & 0xFF);
        WriteFile(dir.Path() / "bytes", bytes);
        const std::string text = EncodedByBase64Tool(dir.Path() / "bytes");
        // Padded output is always a multiple of four long, the only length Base64Decode accepts.
        ASSERT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Base64Decode(text), bytes);
    }
}

TEST(Base64Decode, LenientRulesOfItsOwn) {
    // Each case pairs a text with the exact bytes the decoder gives, and is named by the rule it
    // shows.
    struct TCase {
        const char* Name;
        std::string Text, Bytes;
    } cases[] = {
        {"empty", "", ""},
        {"two padding characters: one byte", "QQ==", "A"},
        {"one padding character: two bytes", "QUI=", "AB"},
        {"no padding: three bytes", "QUJD", "ABC"},
        {"unknown characters count as /", "-_.~", "\xFF\xFF\xFF"},
        {"a line break inside a group counts as /", "QQ\r\n", "\x41\x0F\xFF"},
        {"= before the last group counts as /", "QQ==QUJD",
         "\x41\x0F\xFF"
         "ABC"},
        {"= only as first or second character of the last group", "Q=AB", std::string("\x43\xF0\x01", 3)},
        {"third character = : the fourth is not looked at", "QQ=A", "A"},
    };
    for (const TCase& c : cases) {
        // The case name labels any failure.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Base64Decode(c.Text), c.Bytes);
    }
}

TEST(Base64Decode, LengthNotAMultipleOfFourRaises) {
    // None of these lengths is a multiple of four; in the last one the line break counts toward
    // its five characters.
    for (const char* text : {"Q", "QQ", "QQ=", "QUJDR", "QUJD\n"}) {
        SCOPED_TRACE(text);
        try {
            Base64Decode(text);
            ADD_FAILURE() << "no error";
        } catch (const EBase64Error& e) {
            // The exact error text is checked, not only the type of the exception.
            EXPECT_STREQ(e.what(), "Base64: Incorrect string format");
        }
    }
}

} // namespace
