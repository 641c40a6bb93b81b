// Where a line of text may be broken: the boundaries of its grapheme clusters (the characters a
// reader sees, a base with its combining marks, an emoji sequence), each with the kind of break
// the Unicode line-breaking rules allow there. The rules are the ones every text system follows
// (no break inside "6,000mm", "2024.03.15" or "L=15km", none before ")" or "," nor after "(",
// a break after blanks, between Hangul syllables and after a hyphen); which break a wrapped line
// takes is the layout's choice, not this one's.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

enum class TRpBreakKind : std::uint8_t {
    Cluster, // a grapheme cluster boundary where the line-breaking rules allow no break
    Allowed, // a break the rules allow that does not follow a blank (between Hangul syllables, after a
             // hyphen, ...)
    Blank,   // a break after one or more blanks (U+0020): the next line starts after them
};

struct TRpBreakPoint {
    std::uint32_t Offset; // byte offset in the UTF-8 text
    TRpBreakKind Kind;
    friend bool operator==(const TRpBreakPoint&, const TRpBreakPoint&) = default;
};

// The boundaries of the grapheme clusters of one line of text (no CR or LF in it), in order:
// every cluster boundary after offset 0, text.size() included as the last, each with the kind
// of line break allowed there by the Unicode line-breaking rules. A boundary where the rules
// allow a break is Blank when the character before it is a blank, Allowed otherwise; any other
// cluster boundary is Cluster. Each blank is a cluster of its own, and the break after a run of
// blanks comes after the last of them (Cluster between the blanks).
// The last point, text.size(), is the end of the text, which the rules always count as a break:
// Allowed, or Blank after a trailing blank (Cluster only after a malformed byte).
// A malformed UTF-8 byte is a cluster of its own with no break before or after it. An empty
// text has no point. Thread-safe: each thread keeps its own iterators.
// Throws std::runtime_error when the Unicode library cannot open its iterators (its data missing).
std::vector<TRpBreakPoint> RpBreakPoints(std::string_view line);
