// Where a line of text may be broken: the boundaries of its grapheme clusters (the characters a
// reader sees, a base with its combining marks, an emoji sequence), each with the kind of break
// the Unicode line-breaking rules allow there. The rules are the ones every text system follows
// (no break inside "6,000mm", "2024.03.15" or "L=15km", none before ")" or "," nor after "(",
// a break after blanks, between Hangul syllables and after a hyphen), tailored as a typesetter
// sets bills: a standards designation ("KS D 3503", "KS K ISO 10319", "ASTM A 53") and a number
// with the unit or counter after it ("24 hours", "15개소", "3 ㎥") are kept together, their blanks
// set as no-break spaces; no break falls between two digits. Which break a wrapped line takes is
// the layout's choice, not this one's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

enum class TRpBreakKind : std::uint8_t {
    Cluster, // a grapheme cluster boundary where the line-breaking rules allow no break
    Allowed, // a break the rules allow that does not follow a blank (between Hangul syllables, after a
             // hyphen, ...)
    Blank,   // a break after one or more blanks: the next line starts after them
};

struct TRpBreakPoint {
    std::uint32_t Offset; // byte offset in the UTF-8 text
    TRpBreakKind Kind;
    // Inside a kept group (a designation, a number with its unit): no break here but, where the
    // group is wider than a whole line, at its blanks (Kind Blank); elsewhere in it Kind is Cluster.
    bool Kept = false;
    friend bool operator==(const TRpBreakPoint&, const TRpBreakPoint&) = default;
};

// The blanks a line breaks after and never begins or ends with: U+0020, the tab and the
// ideographic space U+3000. The length in bytes of the blank at `pos`, or 0.
inline std::size_t RpBlankAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const char c = text[pos];
    if (c == ' ' || c == '\t') return 1;
    return c == '\xE3' && text.substr(pos, 3) == "\xE3\x80\x80" ? 3 : 0; // U+3000
}

// The boundaries of the grapheme clusters of one line of text (no CR or LF in it), in order:
// every cluster boundary after offset 0, text.size() included as the last, each with the kind
// of line break allowed there by the Unicode line-breaking rules and the tailoring above. A
// boundary where they allow a break is Blank when the character before it is a blank, Allowed
// otherwise; any other cluster boundary is Cluster. Each blank is a cluster of its own, and the
// break after a run of blanks comes after the last of them (Cluster between the blanks).
// The last point, text.size(), is the end of the text, which the rules always count as a break:
// Allowed, or Blank after a trailing blank (Cluster only after a malformed byte).
// A malformed UTF-8 byte is a cluster of its own with no break before or after it. An empty
// text has no point. Thread-safe: each thread keeps its own iterators.
// Throws std::runtime_error when the Unicode library cannot open its iterators (its data missing).
std::vector<TRpBreakPoint> RpBreakPoints(std::string_view line);
