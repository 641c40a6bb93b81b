#include "platform/report/RpLineBreak.h"

#include "platform/Utf8.h"

#include <limits>
#include <stdexcept>
#include <string>

#include <unicode/ubrk.h>
#include <unicode/utext.h>

namespace {

// A line-break and a grapheme-cluster iterator of the root locale (the default rules; Korean has
// no tailoring of its own). Opening one loads and compiles its rules, so each thread opens them
// once and only points them at each new text.
class TBreakIterators {
public:
    TBreakIterators() {
        UErrorCode status = U_ZERO_ERROR;
        FLine = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
        if (U_FAILURE(status)) Fail("line", status);
        FCluster = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        if (U_FAILURE(status)) Fail("character", status);
    }
    ~TBreakIterators() { Close(); }
    TBreakIterators(const TBreakIterators&) = delete;
    TBreakIterators& operator=(const TBreakIterators&) = delete;

    UBreakIterator* Line() const { return FLine; }
    UBreakIterator* Cluster() const { return FCluster; }

private:
    void Close() {
        if (FLine) ubrk_close(FLine);
        if (FCluster) ubrk_close(FCluster);
    }
    [[noreturn]] void Fail(const char* what, UErrorCode status) {
        Close();
        throw std::runtime_error(std::string("Report pack: cannot open the Unicode ") + what +
                                 " break iterator (" + u_errorName(status) + ")");
    }

    UBreakIterator* FLine = nullptr;
    UBreakIterator* FCluster = nullptr;
};

TBreakIterators& ThreadIterators() {
    thread_local TBreakIterators iterators; // a failed opening throws, and the next call tries again
    return iterators;
}

// A UText over UTF-8 in place (its buffers are freed when it goes).
class TUtf8Text {
public:
    explicit TUtf8Text(std::string_view text) {
        UErrorCode status = U_ZERO_ERROR;
        utext_openUTF8(&FText, text.data(), static_cast<std::int64_t>(text.size()), &status);
        if (U_FAILURE(status)) {
            utext_close(&FText);
            throw std::runtime_error(std::string("Report pack: cannot read a text (") + u_errorName(status) +
                                     ")");
        }
    }
    ~TUtf8Text() { utext_close(&FText); }
    TUtf8Text(const TUtf8Text&) = delete;
    TUtf8Text& operator=(const TUtf8Text&) = delete;
    UText* Get() { return &FText; }

private:
    UText FText = UTEXT_INITIALIZER;
};

// What is known of each byte offset of the text (one flag set per offset 0..size).
enum : std::uint8_t {
    kCharStart = 1,   // a character (or a malformed byte) starts here, or the text ends here
    kClusterEdge = 2, // a grapheme cluster boundary
    kLineBreak = 4,   // the line-breaking rules allow a break
    kNextToBad = 8,   // a malformed byte begins or ends here
};

// Points an iterator at the text and sets `flag` at every boundary it reports.
void MarkBoundaries(UBreakIterator* it, UText* text, std::vector<std::uint8_t>& flags, std::uint8_t flag) {
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setUText(it, text, &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("Report pack: cannot break a text (") + u_errorName(status) +
                                 ")");
    for (std::int32_t b = ubrk_next(it); b != UBRK_DONE; b = ubrk_next(it))
        if (b > 0 && static_cast<std::size_t>(b) < flags.size()) flags[static_cast<std::size_t>(b)] |= flag;
}

// Whether a character stands as a grapheme cluster of its own whatever surrounds it: the
// characters of bills (Latin, digits, punctuation and symbols, Greek, Hangul syllables and
// compatibility jamo, CJK ideographs, full-width forms), none of which a following character
// joins to. Combining marks, joiners, selectors, conjoining jamo and the rest go to the iterator.
bool StandsAlone(char32_t cp) {
    return (cp >= 0x20 && cp < 0x300) ||                   // Latin
           (cp >= 0x370 && cp < 0x400) ||                  // Greek
           (cp >= 0x2010 && cp < 0x2060) ||                // punctuation (not the joiners before it)
           (cp >= 0x2100 && cp < 0x2C00) ||                // letterlike and number forms, arrows, symbols
           (cp >= 0x3000 && cp < 0x302A) ||                // CJK punctuation (not the tone marks after it)
           (cp >= 0x3130 && cp < 0x3190) ||                // compatibility jamo
           (cp >= 0x3200 && cp < 0x3400) ||                // enclosed and squared forms (㎡)
           (cp >= 0x4E00 && cp < 0xA000) ||                // ideographs
           (cp >= 0xAC00 && cp < 0xD7A4) ||                // Hangul syllables
           (cp >= 0xFF01 && cp < 0xFF9E) || (cp >= 0xFFA0 && cp < 0xFFF0); // full and half width forms
}

} // namespace

std::vector<TRpBreakPoint> RpBreakPoints(std::string_view line) {
    std::vector<TRpBreakPoint> points;
    if (line.empty()) return points;
    // The iterators count in 32-bit offsets.
    if (line.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("Report pack: a line too long to break");
    const std::size_t n = line.size();

    // The characters as this program decodes them (Utf8.h): a malformed byte is one character.
    // The Unicode library reads a malformed sequence as one U+FFFD and may report boundaries
    // only around the whole of it, so its boundaries are kept where a character starts and each
    // bad byte gets boundaries of its own.
    std::vector<std::uint8_t> flags(n + 1, 0);
    bool simple = true; // every character a cluster of its own
    for (std::size_t pos = 0; pos < n;) {
        const std::size_t start = pos;
        char32_t cp;
        flags[start] |= kCharStart;
        if (!DecodeUtf8(line, pos, cp)) {
            flags[start] |= kNextToBad | kClusterEdge;
            flags[pos] |= kNextToBad | kClusterEdge;
        } else if (StandsAlone(cp)) {
            flags[start] |= kClusterEdge;
        } else {
            simple = false;
        }
    }
    flags[n] |= kCharStart | kClusterEdge;

    TBreakIterators& its = ThreadIterators();
    TUtf8Text text(line);
    // The iterators keep shallow clones of the UText: the text itself must outlive the marking.
    // Where every character stands alone, each starts a cluster, and the cluster iterator has
    // nothing to add (the texts of bills, about half the time of breaking them).
    if (!simple) {
        for (std::size_t i = 0; i < n; ++i)
            if (!(flags[i] & kNextToBad)) flags[i] &= static_cast<std::uint8_t>(~kClusterEdge);
        MarkBoundaries(its.Cluster(), text.Get(), flags, kClusterEdge);
    }
    MarkBoundaries(its.Line(), text.Get(), flags, kLineBreak);

    for (std::size_t i = 1; i <= n; ++i) {
        const std::uint8_t f = flags[i];
        if (!(f & kCharStart) || !(f & kClusterEdge)) continue;
        TRpBreakKind kind = TRpBreakKind::Cluster;
        if ((f & kLineBreak) && !(f & kNextToBad))
            kind = line[i - 1] == ' ' ? TRpBreakKind::Blank : TRpBreakKind::Allowed;
        points.push_back({static_cast<std::uint32_t>(i), kind});
    }
    return points;
}
