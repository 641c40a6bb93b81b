#include "platform/report/RpLineBreak.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <iterator>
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

// ---- the tailoring: kept groups, digits, blanks ----

bool AsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool AsciiUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool AsciiLetter(char c) {
    return AsciiUpper(c) || (c >= 'a' && c <= 'z');
}

// The length in bytes of a digit at `pos` (ASCII, or full-width U+FF10 to U+FF19), or 0.
std::size_t DigitAt(std::string_view t, std::size_t pos) {
    if (pos >= t.size()) return 0;
    if (AsciiDigit(t[pos])) return 1;
    if (pos + 3 <= t.size() && t[pos] == '\xEF' && t[pos + 1] == '\xBC' &&
        static_cast<unsigned char>(t[pos + 2]) >= 0x90 && static_cast<unsigned char>(t[pos + 2]) <= 0x99)
        return 3;
    return 0;
}

// The end of a number that begins at `pos`: digits, with "," or "." between groups of them.
std::size_t NumberEnd(std::string_view t, std::size_t pos) {
    for (;;) {
        while (const std::size_t d = DigitAt(t, pos))
            pos += d;
        if (pos < t.size() && (t[pos] == ',' || t[pos] == '.') && DigitAt(t, pos + 1))
            ++pos;
        else
            return pos;
    }
}

// Units and counters a number keeps on its line: Latin words (matched whole, in any case), "%",
// unit symbols and Korean units and counters (the longer before their beginnings).
constexpr std::string_view kLatinUnits[] = {"m",   "mm", "cm",    "km",  "g",    "kg", "t",
                                            "ton", "hr", "hours", "day", "days", "ea"};
constexpr std::string_view kOtherUnits[] = {"%",  "㎥", "㎡", "㎜", "㎏", "℃",  "개소", "개월", "시간", "원",
                                            "개", "식", "본", "대", "명", "일", "년",   "회",   "매",   "톤"};

// The end of the unit or counter at `pos`, or `pos` when there is none.
std::size_t UnitEnd(std::string_view t, std::size_t pos) {
    if (pos >= t.size()) return pos;
    // The other units begin with "%" or with the lead byte of a symbol or a Hangul syllable.
    const unsigned char lead = static_cast<unsigned char>(t[pos]);
    if (!AsciiLetter(t[pos]) && lead != '%' && !(lead >= 0xE2 && lead <= 0xED)) return pos;
    std::size_t end = pos;
    while (end < t.size() && AsciiLetter(t[end]))
        ++end;
    if (end > pos) {
        const std::string_view word = t.substr(pos, end - pos);
        const auto same = [word](std::string_view unit) {
            return std::equal(word.begin(), word.end(), unit.begin(), unit.end(), [](char a, char b) {
                return (AsciiUpper(a) ? static_cast<char>(a - 'A' + 'a') : a) == b;
            });
        };
        return std::any_of(std::begin(kLatinUnits), std::end(kLatinUnits), same) ? end : pos;
    }
    for (const std::string_view unit : kOtherUnits)
        if (t.substr(pos, unit.size()) == unit) return pos + unit.size();
    return pos;
}

constexpr std::string_view kStandards[] = {"KS",  "ISO", "IEC",  "JIS", "ASTM", "EN",
                                           "DIN", "BS",  "ANSI", "AWS", "API"};

// A designation's number: digits, with "-", ".", ":" or "/" between groups of them ("2402-1",
// "9001:2015").
std::size_t DesignationNumberEnd(std::string_view t, std::size_t pos) {
    for (;;) {
        while (pos < t.size() && AsciiDigit(t[pos]))
            ++pos;
        if (pos + 1 < t.size() && (t[pos] == '-' || t[pos] == '.' || t[pos] == ':' || t[pos] == '/') &&
            AsciiDigit(t[pos + 1]))
            ++pos;
        else
            return pos;
    }
}

// A standards designation that begins at `pos` (at the start of a word): one of the standards'
// prefixes, then groups of capitals and the number that ends it, each after blanks ("KS K ISO
// 10319", "ASTM A 53"; "KS D3503"). Its end, or `pos` with `stop` where it is none: no
// designation begins before `stop` either.
std::size_t DesignationEnd(std::string_view t, std::size_t pos, std::size_t& stop) {
    std::size_t word = pos;
    while (word < t.size() && AsciiUpper(t[word]))
        ++word;
    stop = word;
    if (std::find(std::begin(kStandards), std::end(kStandards), t.substr(pos, word - pos)) ==
            std::end(kStandards) ||
        (word < t.size() && AsciiLetter(t[word])))
        return pos;
    for (std::size_t at = word;;) {
        std::size_t next = at;
        while (next < t.size() && t[next] == ' ')
            ++next;
        if (next == at || next == t.size()) return pos;
        std::size_t capitals = next;
        while (capitals < t.size() && AsciiUpper(t[capitals]))
            ++capitals;
        if (capitals < t.size() && AsciiDigit(t[capitals])) return DesignationNumberEnd(t, capitals);
        if (capitals == next || (capitals < t.size() && AsciiLetter(t[capitals]))) return pos;
        stop = at = capitals;
    }
}

// The kept groups of a line, [begin, end) in bytes, in order and apart.
std::vector<std::pair<std::size_t, std::size_t>> KeptGroups(std::string_view t) {
    std::vector<std::pair<std::size_t, std::size_t>> groups;
    for (std::size_t pos = 0; pos < t.size();) {
        // Past the bytes of other characters than capitals and digits.
        const unsigned char c = static_cast<unsigned char>(t[pos]);
        if (!AsciiUpper(t[pos]) && !AsciiDigit(t[pos]) && c != 0xEF) {
            ++pos;
            continue;
        }
        const bool wordStart = pos == 0 || !(AsciiLetter(t[pos - 1]) || AsciiDigit(t[pos - 1]));
        if (wordStart && AsciiUpper(t[pos])) {
            std::size_t stop = pos;
            const std::size_t end = DesignationEnd(t, pos, stop);
            if (end > pos) {
                groups.emplace_back(pos, end);
                pos = end;
            } else {
                pos = std::max(stop, pos + 1);
            }
            continue;
        }
        if (DigitAt(t, pos)) {
            const std::size_t number = NumberEnd(t, pos);
            const std::size_t unitAt = number < t.size() && t[number] == ' ' ? number + 1 : number;
            const std::size_t end = UnitEnd(t, unitAt);
            if (end > unitAt) groups.emplace_back(pos, end);
            pos = end > unitAt ? end : number;
            continue;
        }
        ++pos;
    }
    return groups;
}

// Applies the tailoring to the points the rules gave: no break between two digits, a blank's
// break after the last blank of a run, and the kept groups.
void Tailor(std::string_view t, std::vector<TRpBreakPoint>& points) {
    for (std::size_t k = 0; k < points.size(); ++k) {
        TRpBreakPoint& p = points[k];
        const std::size_t at = p.Offset;
        const std::size_t before = k == 0 ? 0 : points[k - 1].Offset;
        if (p.Kind == TRpBreakKind::Cluster) continue;
        // Most points follow a syllable or a letter: only a blank's or a digit's first byte looks further.
        const unsigned char first = static_cast<unsigned char>(t[before]);
        if (first != ' ' && first != '\t' && first != 0xE3 && first != 0xEF && (first < '0' || first > '9'))
            continue;
        if (RpBlankAt(t, before) == at - before)
            p.Kind = RpBlankAt(t, at) ? TRpBreakKind::Cluster : TRpBreakKind::Blank;
        else if (DigitAt(t, before) == at - before && DigitAt(t, at))
            p.Kind = TRpBreakKind::Cluster;
    }
    std::size_t k = 0;
    for (const auto& [begin, end] : KeptGroups(t)) {
        while (k < points.size() && points[k].Offset <= begin)
            ++k;
        for (; k < points.size() && points[k].Offset < end; ++k) {
            points[k].Kept = true;
            if (points[k].Kind == TRpBreakKind::Allowed) points[k].Kind = TRpBreakKind::Cluster;
        }
    }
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
        const bool allowed = (f & kLineBreak) && !(f & kNextToBad);
        points.push_back(
            {static_cast<std::uint32_t>(i), allowed ? TRpBreakKind::Allowed : TRpBreakKind::Cluster});
    }
    Tailor(line, points);
    return points;
}
