#include "app/NoticeText.h"

#include <algorithm>

namespace {

constexpr std::size_t LineWithoutBreakLimit = 9999;

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlankOrControl(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlankOrControl(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string StripComments(std::string_view line) {
    // One pass that gives what deleting the first comment again and again would give: the
    // kept text never holds "<!--", so a comment starts exactly where the kept text comes to
    // end in "<!--" (which may join bytes from both sides of a comment just removed).
    static constexpr std::string_view open = "<!--", close = "-->";
    std::string kept;
    std::size_t i = 0;
    while (i < line.size()) {
        kept += line[i++];
        if (!kept.ends_with(open)) continue;
        kept.resize(kept.size() - open.size());
        const std::size_t end = line.find(close, i);
        if (end == std::string_view::npos) break; // unterminated: the rest of the line goes
        i = end + close.size();
    }
    return kept;
}

std::string ExtractNoticeText(std::string_view page, std::chrono::steady_clock::time_point deadline,
                              std::size_t maxTextBytes) {
    std::string text;
    std::size_t pos = 0;
    // The first CR LF at or after pos, kept from one anchor to the next: searched afresh for
    // every anchor, a page without line breaks would be read to its end once per anchor.
    std::size_t crlf = 0;
    for (;;) {
        const std::size_t anchor = page.find(NoticeAnchor, pos);
        if (anchor == std::string_view::npos) break;
        if (std::chrono::steady_clock::now() >= deadline)
            throw ENoticeTextTimedOut("no time left for the titles");
        pos = std::min(page.size(), anchor + NoticeAnchor.size() + 1);
        while (pos < page.size() && IsBlankOrControl(page[pos]))
            ++pos;
        // The carriage return that ends the title line and the CR LF appended after it make
        // one line break, so the line is taken without it.
        if (crlf != std::string_view::npos && crlf < pos) crlf = page.find("\r\n", pos);
        const std::string_view line = crlf == std::string_view::npos ? page.substr(pos, LineWithoutBreakLimit)
                                                                     : page.substr(pos, crlf - pos);
        const std::string title = StripComments(line);
        const bool empty = Trimmed(title) == "</A></FONT></TD>";
        if ((empty ? 0 : title.size()) + 2 > maxTextBytes - text.size())
            throw ENoticeTextTooLarge("the titles are longer than " + std::to_string(maxTextBytes) +
                                      " bytes");
        if (!empty) text += title;
        text += "\r\n";
    }
    return text;
}
