// The notice titles of the host's notice page, taken from the page's raw bytes.
//
// Each title follows a fixed anchor and runs to the end of its line. Everything here works on
// bytes: the page is code page 949 and reaches the host's file exactly as it was served.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

// The text that precedes each notice title on the page.
inline constexpr std::string_view NoticeAnchor =
    R"a(<A style="COLOR: white" href="#" onclick="openWindow()">)a";

// One line per anchor, in page order, each ended by CR LF. For each anchor: the anchor and
// the one byte after it are skipped, then blanks and control characters; the title line runs
// to the first CR LF (at most 9999 bytes when there is none), loses its HTML comments and,
// when all it holds is "</A></FONT></TD>", becomes empty. "" for a page without anchors.
//
// Title lines overlap where anchors follow each other on one line, so a crafted page of a few
// megabytes would make a text of hundreds of gigabytes or take hours: the text is bounded by
// maxTextBytes and the work by the deadline, and passing either throws ENoticeTextTooLarge or
// ENoticeTextTimedOut.
struct ENoticeTextTooLarge : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct ENoticeTextTimedOut : std::runtime_error {
    using std::runtime_error::runtime_error;
};
std::string ExtractNoticeText(
    std::string_view page,
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max(),
    std::size_t maxTextBytes = std::string::npos);

// The line without its HTML comments: from each "<!--" through the first "-->" after it, or
// to the end of the line when no "-->" follows.
std::string StripComments(std::string_view line);
