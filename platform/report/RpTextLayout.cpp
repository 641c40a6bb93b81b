#include "platform/report/RpTextLayout.h"

#include "platform/Utf8.h"

std::vector<std::string> RpSplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // As in a string list, a break at the very end adds no empty line.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

namespace {

std::string_view TrimRightBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Breaks one word that is wider than the line between characters, each line beginning with its
// prefix (the first with `prefix`, the others with `next`); every line gets at least one
// character. Returns the rest that did not fill a whole line, with its prefix.
std::string BreakLongWord(const TRpTextMeasurer& m, const TRpFont& font, std::string prefix, std::string_view word,
                          const std::string& nextPrefix, double width, std::vector<std::string>& out) {
    std::size_t start = 0, pos = 0;
    while (pos < word.size()) {
        std::size_t next = pos;
        NextUtf8Char(word, next);
        if (pos > start && RpTextWidth(m, font, prefix + std::string(word.substr(start, next - start))) > width) {
            out.push_back(prefix + std::string(word.substr(start, pos - start)));
            prefix = nextPrefix;
            start = pos;
        }
        pos = next;
    }
    return prefix + std::string(word.substr(start));
}

// A line that begins with blanks (an item name indented by its level) keeps that indent on the
// lines it wraps onto, where the indent leaves room for text.
void WrapLine(const TRpTextMeasurer& m, const TRpFont& font, std::string_view line, double width, bool breakWords,
              std::vector<std::string>& out) {
    std::size_t textStart = 0;
    while (textStart < line.size() && line[textStart] == ' ')
        ++textStart;
    const std::string indent(line.substr(0, textStart));
    const std::string nextIndent = RpTextWidth(m, font, indent + "M") <= width ? indent : std::string();
    std::string current = indent;
    bool hasText = false;
    std::size_t pos = textStart;
    while (pos < line.size()) {
        // One segment: a word and the blanks after it.
        std::size_t end = pos;
        while (end < line.size() && line[end] != ' ')
            ++end;
        while (end < line.size() && line[end] == ' ')
            ++end;
        const std::string_view segment = line.substr(pos, end - pos);
        pos = end;
        std::string candidate = current + std::string(segment);
        if (RpTextWidth(m, font, TrimRightBlanks(candidate)) <= width) {
            current = std::move(candidate);
            hasText = true;
            continue;
        }
        if (hasText) {
            out.emplace_back(TrimRightBlanks(current));
            current = nextIndent;
            candidate = current + std::string(segment);
            if (RpTextWidth(m, font, TrimRightBlanks(candidate)) <= width) {
                current = std::move(candidate);
                continue;
            }
        }
        if (breakWords)
            current = BreakLongWord(m, font, current, segment, nextIndent, width, out);
        else
            current += std::string(segment);
        hasText = true;
    }
    out.emplace_back(TrimRightBlanks(current));
}

} // namespace

std::vector<std::string> RpBreakText(const TRpTextMeasurer& measurer, const TRpFont& font,
                                     std::string_view text, double widthPt, TRpWrap wrap) {
    std::vector<std::string> hard = RpSplitLines(text);
    if (wrap == TRpWrap::None || widthPt <= 0) return hard;
    std::vector<std::string> out;
    for (const std::string& line : hard) {
        if (line.empty() || RpTextWidth(measurer, font, line) <= widthPt)
            out.push_back(line);
        else
            WrapLine(measurer, font, line, widthPt, wrap == TRpWrap::Anywhere, out);
    }
    return out;
}
