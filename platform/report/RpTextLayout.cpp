#include "platform/report/RpTextLayout.h"

#include "platform/Utf8.h"
#include "platform/report/RpLineBreak.h"

#include <algorithm>
#include <cmath>

namespace {

// The characters of the longest run between blanks of a text's hard lines.
std::size_t LongestRun(const TRpMeasuredText& text) {
    std::size_t longest = 0;
    for (const TRpMeasuredText::TLine& line : text.Unwrapped()) {
        const std::string source = text.Text(line);
        std::size_t run = 0;
        for (std::size_t pos = 0; pos < source.size(); ++pos) {
            if (const std::size_t blank = RpBlankAt(source, pos)) {
                run = 0;
                pos += blank - 1;
            } else if ((static_cast<unsigned char>(source[pos]) & 0xC0) != 0x80) {
                longest = std::max(longest, ++run);
            }
        }
    }
    return longest;
}

bool Digit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19);
}

// The character that ends at byte `end` of a text (0 at its start).
char32_t CharBefore(std::string_view text, std::size_t end) {
    if (end == 0) return 0;
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    std::size_t pos = start;
    return NextUtf8Char(text, pos);
}

// The character at byte `pos` of a text (0 at its end).
char32_t CharAt(std::string_view text, std::size_t pos) {
    return pos < text.size() ? NextUtf8Char(text, pos) : 0;
}

} // namespace

// A word set with its letters spaced out ("입 찰 금 액  산 출 내 역 서"): letters of one character
// each, single blanks between them, and the word that follows the last one after a single blank
// (its last letter with what closes it, "서(하수관로...)"). A line never breaks inside it; the
// wider gap between two spaced words stays a place to break.
void TRpMeasuredText::KeepSpacedLettersTogether(std::vector<TCluster>& clusters) {
    struct TWord {
        std::size_t First, Last; // clusters
        std::size_t BlanksAfter;
    };
    std::vector<TWord> words;
    for (std::size_t c = 0; c < clusters.size();) {
        if (clusters[c].Blank) {
            if (!words.empty()) ++words.back().BlanksAfter;
            ++c;
            continue;
        }
        const std::size_t first = c;
        while (c < clusters.size() && !clusters[c].Blank)
            ++c;
        words.push_back({first, c - 1, 0});
    }
    const auto single = [&](std::size_t w) { return words[w].First == words[w].Last; };
    for (std::size_t w = 0; w < words.size();) {
        std::size_t end = w; // the run of one-letter words joined by single blanks: [w, end]
        while (single(end) && end + 1 < words.size() && words[end].BlanksAfter == 1 && single(end + 1))
            ++end;
        if (end > w) {
            // The word after the run's last letter, joined by a single blank, closes it.
            const std::size_t last = end + 1 < words.size() && words[end].BlanksAfter == 1 ? end + 1 : end;
            for (std::size_t k = w; k < last; ++k)
                clusters[words[k].Last + 1].Break = static_cast<std::uint8_t>(TRpBreakKind::Cluster);
            w = last + 1;
        } else {
            ++w;
        }
    }
}

double RpShrinkFloor(double sizePt) {
    if (sizePt <= kRpLegiblePt) return 1;
    return std::max(kRpShrinkFloor, kRpLegiblePt / sizePt);
}

bool RpIsBlankText(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t blank = RpBlankAt(text, pos);
        if (blank == 0) return false;
        pos += blank;
    }
    return true;
}

bool RpIsNumberText(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.back() == '%') text.remove_suffix(1);
    bool digit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '-' || c == '+') {
            if (i != 0) return false;
        } else if (c != ',' && c != '.')
            return false;
    }
    return digit;
}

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

std::size_t TRpLineSet::LinesIn(double height) const {
    if (height + kRpLayoutEps < Height) return 0;
    if (Pitch <= 0) return 1;
    return 1 + static_cast<std::size_t>(std::floor((height - Height) / Pitch + kRpLayoutEps));
}

TRpLineSet RpLineSet(const TRpTextMeasurer& measurer, const TRpFont& font) {
    const TRpLineMetrics m = RpLineMetrics(measurer, font);
    TRpLineSet set;
    set.Ascent = m.Ascent;
    set.Height = m.Height();
    set.Pitch = std::max({kRpLinePitch * font.Size, m.LineSpacing, set.Height});
    return set;
}

// ---- measured text ----

TRpMeasuredText::TRpMeasuredText(const TRpTextMeasurer& measurer, const TRpFont& font,
                                 std::vector<std::string> hardLines)
    : FMeasurer(measurer), FFont(font) {
    FLines.resize(hardLines.size());
    for (std::size_t i = 0; i < hardLines.size(); ++i)
        FLines[i].Text = std::move(hardLines[i]);
}

const TRpMeasuredText::THardLine& TRpMeasuredText::Shaped(std::uint32_t index) const {
    THardLine& line = FLines[index];
    if (line.Shaped) return line;
    line.Shaped = true;
    line.Number = RpIsNumberText(line.Text);
    if (line.Text.empty()) return line;
    line.Runs = RpFontRuns(FFont, line.Text);
    // Each run measured once: its width and the width to the end of each of its characters,
    // which the clusters take where the line is broken or cut.
    std::vector<std::uint32_t> ends;
    std::uint32_t runStart = 0;
    for (const TRpFontRun& run : line.Runs) {
        ends.clear();
        const std::string_view text(run.Text);
        for (std::size_t pos = 0; pos < text.size();) {
            NextUtf8Char(text, pos);
            ends.push_back(static_cast<std::uint32_t>(pos));
        }
        const std::size_t first = line.CharRights.size();
        line.CharRights.resize(first + ends.size());
        FMeasurer.PrefixAdvances(run.Face, FFont.Size, text, ends,
                                 std::span<double>(line.CharRights).subspan(first));
        for (std::size_t j = 0; j < ends.size(); ++j) {
            line.CharEnds.push_back(runStart + ends[j]);
            line.CharRights[first + j] += line.Width;
        }
        line.RunEnds.push_back(runStart += static_cast<std::uint32_t>(text.size()));
        line.RunAdvances.push_back(ends.empty() ? 0 : line.CharRights.back() - line.Width);
        line.Width = ends.empty() ? line.Width : line.CharRights.back();
    }
    return line;
}

const TRpMeasuredText::THardLine& TRpMeasuredText::Measured(std::uint32_t index) const {
    Shaped(index);
    THardLine& line = FLines[index];
    if (line.Measured) return line;
    line.Measured = true;
    if (line.Text.empty()) return line;
    // Cluster ends from the breaking rules, with every run's end among them (a cluster never
    // spans two faces).
    const std::vector<TRpBreakPoint> points = RpBreakPoints(line.Text);
    std::vector<TRpBreakPoint> ends;
    ends.reserve(points.size() + line.RunEnds.size());
    std::size_t r = 0;
    for (const TRpBreakPoint& p : points) {
        while (r < line.RunEnds.size() && line.RunEnds[r] < p.Offset)
            ends.push_back({line.RunEnds[r++], TRpBreakKind::Cluster, p.Kept});
        if (r < line.RunEnds.size() && line.RunEnds[r] == p.Offset) ++r;
        ends.push_back(p);
    }
    while (r < line.RunEnds.size())
        ends.push_back({line.RunEnds[r++], TRpBreakKind::Cluster});
    // The clusters' right edges from the characters' (measured with the runs).
    line.Clusters.resize(ends.size());
    std::size_t ch = 0;
    for (std::size_t j = 0; j < ends.size(); ++j) {
        TCluster& c = line.Clusters[j];
        const std::uint32_t begin = j == 0 ? 0 : line.Clusters[j - 1].End;
        c.End = ends[j].Offset;
        while (ch < line.CharEnds.size() && line.CharEnds[ch] < c.End)
            ++ch;
        c.Right = ch < line.CharRights.size() ? line.CharRights[ch] : line.Width;
        c.Break = static_cast<std::uint8_t>(ends[j].Kind);
        c.Blank = RpBlankAt(line.Text, begin) == c.End - begin;
        c.Kept = ends[j].Kept;
        // A group spans the clusters on either side of its inner boundaries.
        if (c.Kept) {
            const auto at = static_cast<std::uint32_t>(j);
            if (!line.Groups.empty() && line.Groups.back().second == at)
                line.Groups.back().second = at + 1;
            else
                line.Groups.emplace_back(at, at + 1);
        }
    }
    KeepSpacedLettersTogether(line.Clusters);
    // A word runs between blanks that break; a kept group's blanks are inside its word.
    double left = 0, word = 0;
    for (const TCluster& c : line.Clusters) {
        if (c.Blank && !c.Kept) {
            word = 0;
        } else {
            if (!c.Blank) line.InkWidth += c.Right - left;
            word += c.Right - left;
            line.WidestWord = std::max(line.WidestWord, word);
        }
        left = c.Right;
    }
    std::size_t k = 0;
    while (k < line.Clusters.size() && line.Clusters[k].Blank)
        ++k;
    line.IndentEnd = k == 0 ? 0 : line.Clusters[k - 1].End;
    line.IndentWidth = k == 0 ? 0 : line.Clusters[k - 1].Right;
    return line;
}

bool TRpMeasuredText::Whole(const TLine& l) const {
    return l.Begin == 0 && !l.Indented && l.End == FLines[l.Source].Text.size();
}

std::size_t TRpMeasuredText::ClusterAt(const THardLine& line, std::uint32_t offset) const {
    // The index of the cluster that begins at `offset`.
    const auto it = std::upper_bound(line.Clusters.begin(), line.Clusters.end(), offset,
                                     [](std::uint32_t v, const TCluster& c) { return v < c.End; });
    return static_cast<std::size_t>(it - line.Clusters.begin());
}

double TRpMeasuredText::Left(const THardLine& line, std::uint32_t offset) const {
    if (offset == 0) return 0;
    const std::size_t k = ClusterAt(line, offset);
    return k == 0 ? 0 : line.Clusters[k - 1].Right;
}

std::vector<TRpMeasuredText::TLine> TRpMeasuredText::Unwrapped() const {
    std::vector<TLine> lines;
    for (std::uint32_t i = 0; i < FLines.size(); ++i)
        lines.push_back({i, 0, static_cast<std::uint32_t>(FLines[i].Text.size()), false});
    return lines;
}

double TRpMeasuredText::WidestWord() const {
    double widest = 0;
    for (std::uint32_t i = 0; i < FLines.size(); ++i)
        widest = std::max(widest, Measured(i).WidestWord);
    return widest;
}

std::size_t TRpMeasuredText::FewestLines(double width) const {
    std::size_t lines = 0;
    for (std::uint32_t i = 0; i < FLines.size(); ++i) {
        const THardLine& line = Measured(i);
        // A number keeps its line however wide.
        lines += line.Number || width <= 0
                     ? 1
                     : std::max<std::size_t>(
                           1, static_cast<std::size_t>(std::ceil(line.InkWidth / width - kRpLayoutEps)));
    }
    return lines;
}

double TRpMeasuredText::Width(const TLine& l) const {
    if (Whole(l)) return Shaped(l.Source).Width;
    const THardLine& line = Measured(l.Source);
    return (l.Indented ? line.IndentWidth : 0) + Left(line, l.End) - Left(line, l.Begin);
}

double TRpMeasuredText::WidestOf(const std::vector<TLine>& lines) const {
    double widest = 0;
    for (const TLine& l : lines)
        widest = std::max(widest, Width(l));
    return widest;
}

std::string TRpMeasuredText::Text(const TLine& l) const {
    const std::string& text = FLines[l.Source].Text;
    std::string out = l.Indented ? text.substr(0, Measured(l.Source).IndentEnd) : std::string();
    out.append(text, l.Begin, l.End - l.Begin);
    return out;
}

bool TRpMeasuredText::IsBlank(const TLine& l) const {
    return RpIsBlankText(std::string_view(FLines[l.Source].Text).substr(l.Begin, l.End - l.Begin));
}

bool TRpMeasuredText::IsNumber(const TLine& l) const {
    return Shaped(l.Source).Number;
}

double TRpMeasuredText::GroupWidth(const THardLine& line, std::size_t c) const {
    // The group whose first cluster is the last at or before `c`.
    const auto it = std::upper_bound(line.Groups.begin(), line.Groups.end(), c,
                                     [](std::size_t v, const auto& g) { return v < g.first; });
    if (it == line.Groups.begin() || c >= (it - 1)->second) return 0;
    const auto [first, last] = *(it - 1);
    return line.Clusters[last].Right - (first == 0 ? 0 : line.Clusters[first - 1].Right);
}

std::size_t TRpMeasuredText::RunBreak(const THardLine& line, std::size_t first, std::size_t past, double left,
                                      double indent, double width, bool forced) const {
    const std::vector<TCluster>& cs = line.Clusters;
    const std::size_t n = cs.size();
    const std::string_view text(line.Text);
    // The clusters of the run after cluster `k`, counted up to kRpShortestPiece.
    const auto restAfter = [&](std::size_t k) {
        std::size_t rest = 0;
        for (std::size_t j = k + 1; j < n && rest < kRpShortestPiece; ++j) {
            if (!cs[j].Blank) ++rest;
            if (Opportunity(cs[j])) break;
        }
        return rest;
    };
    // Where the rules of `tier` allow a break after cluster `k`: at 0 as a typesetter breaks a run
    // (not inside a kept group, between two digits, between a number and the letters after it,
    // beside a "," or "." between digits, beside "=" or after a minus sign); at 1 also there; at
    // 2 also before a closing mark or after an opening one. A piece of fewer than kRpShortestPiece
    // clusters is left at every tier.
    const auto allowed = [&](std::size_t k, int tier) {
        if (restAfter(k) < kRpShortestPiece) return false;
        const std::uint32_t at = cs[k].End;
        const char32_t p = CharBefore(text, at), q = CharAt(text, at);
        if (tier < 2 && (q == ')' || q == ',' || q == '.' || q == 0xB7 || q == '%' || p == '(')) return false;
        if (tier >= 1) return true;
        const bool separator = ((p == ',' || p == '.') && Digit(q) && Digit(CharBefore(text, at - 1))) ||
                               ((q == ',' || q == '.') && Digit(p) && Digit(CharAt(text, at + 1)));
        const bool minus = p == 0x2212 || (p == '-' && (Digit(q) || q == '.'));
        // A number keeps its unit, and a code its numbers' letters after them.
        const bool unit = Digit(p) && ((q >= 'A' && q <= 'Z') || (q >= 'a' && q <= 'z'));
        return !cs[k].Kept && !(Digit(p) && Digit(q)) && !unit && !separator && p != '=' && q != '=' &&
               !minus;
    };
    const auto marked = [&](std::size_t k) {
        const char32_t p = CharBefore(text, cs[k].End);
        return p == 0xD7 || p == '/' || p == ')' || p == ',' || CharAt(text, cs[k].End) == '(';
    };
    for (int tier = 0; tier <= (forced ? 2 : 0); ++tier) {
        // The last place allowed, or a marked one further left that still fills the line enough.
        std::size_t last = n;
        for (std::size_t k = past; k-- > first;) {
            if (k + 1 - first < kRpShortestPiece) break;
            if (!allowed(k, tier)) continue;
            const bool fills = indent + cs[k].Right - left >= kRpMarkBreakFill * width - kRpLayoutEps;
            if (fills && marked(k)) return k;
            if (last == n) last = k;
            if (!fills) break;
        }
        if (last != n) return last;
    }
    if (!forced) return n;
    // Anywhere: after the last cluster that fits, and at least one cluster a line.
    return past > first ? past - 1 : first;
}

// Wrapping one hard line, a printed line at a time. Invariant of the loop: the clusters before
// `start` are on the lines made so far, and `start` is the first cluster of the next line (past
// the blanks the last break left; on the first line, its leading blanks are its indent). Each
// line scans its clusters from `start` while they fit, remembering the last place it may break:
// after blanks, then where the rules allow, then inside a kept group wider than a whole line; the
// first cluster that does not fit ends the line at the best of those, or breaks a run without
// opportunity between clusters where the breaking allows, or else lets the line run on, too wide,
// to the next place it may break. So every cluster is looked at a bounded number of times.
void TRpMeasuredText::WrapLine(std::uint32_t index, double width, TRpBreaking breaking, double runLimit,
                               std::vector<TLine>& out) const {
    const std::uint32_t size = static_cast<std::uint32_t>(FLines[index].Text.size());
    const THardLine& shaped = Shaped(index);
    if (shaped.Text.empty() || shaped.Number || shaped.Width <= width + kRpLayoutEps) {
        out.push_back({index, 0, size, false});
        return;
    }
    const THardLine& line = Measured(index);
    const std::vector<TCluster>& cs = line.Clusters;
    const std::size_t n = cs.size();
    const bool keepIndent = line.IndentEnd > 0 && line.IndentWidth <= width * kRpIndentShare;
    std::size_t start = 0; // first cluster of the line
    bool first = true;
    const std::size_t before = out.size();
    // The last cluster of a run being broken for being wider than `runLimit`: the rest of it is
    // broken at the width too.
    std::size_t brokenTo = n;
    while (start < n) {
        const double indent = first ? 0 : (keepIndent ? line.IndentWidth : 0);
        const double left = start == 0 ? 0 : cs[start - 1].Right;
        // The content begins after the line's leading blanks (the indent of the first line).
        std::size_t content = start;
        while (content < n && cs[content].Blank)
            ++content;
        std::size_t lastBlank = n, lastAllowed = n, lastKept = n; // break after this cluster
        std::size_t lastInk = n;                                  // the last cluster that is not a blank
        std::size_t end = n;                                      // the line takes clusters [start, end]
        std::size_t over = n; // the first cluster that did not fit, on a line running on
        for (std::size_t c = start; c < n; ++c) {
            if (!cs[c].Blank) lastInk = c;
            const double used = lastInk == n ? 0 : indent + cs[lastInk].Right - left;
            if (over != n && used > runLimit + kRpLayoutEps) {
                // A run without any opportunity, too wide even drawn as small as it may be: broken
                // at the line's width, to its end.
                end = RunBreak(line, content, over, left, indent, width, true);
                for (brokenTo = end + 1; brokenTo + 1 < n && !Opportunity(cs[brokenTo]);)
                    ++brokenTo;
                break;
            }
            if (used > width + kRpLayoutEps && over == n) {
                if (lastBlank != n || lastAllowed != n || lastKept != n) {
                    end = lastBlank != n ? lastBlank : lastAllowed != n ? lastAllowed : lastKept;
                    break;
                }
                if (brokenTo != n && c <= brokenTo) {
                    end = c > content ? RunBreak(line, content, c, left, indent, width, true) : c;
                    break;
                }
                if (breaking == TRpBreaking::Clusters || breaking == TRpBreaking::Forced) {
                    end = c > content ? RunBreak(line, content, c, left, indent, width,
                                                 breaking == TRpBreaking::Forced)
                                      : (breaking == TRpBreaking::Forced ? c : n);
                    if (end != n) break;
                }
                // No break yet: the line stays too wide up to the next opportunity.
                over = c;
            }
            if (c + 1 == n) break;
            if (c < content || lastInk == n) continue;
            const auto kind = static_cast<TRpBreakKind>(cs[c].Break);
            bool may = false;
            if (kind == TRpBreakKind::Blank && cs[c].Kept) {
                // A kept group's blank: a place to break only where the group is wider than a line.
                may = GroupWidth(line, c) > width - indent + kRpLayoutEps;
                if (may && over == n) lastKept = c;
            } else if (kind == TRpBreakKind::Blank) {
                may = true;
                if (over == n) lastBlank = c;
            } else if (kind == TRpBreakKind::Allowed && breaking != TRpBreaking::Blanks) {
                may = true;
                if (over == n) lastAllowed = c;
            }
            if (may && over != n) {
                end = c;
                break;
            }
        }
        if (end == n) end = n - 1;
        // The line ends at its last glyph; the blanks before the break go with it unprinted.
        std::size_t last = end;
        while (last > start && cs[last].Blank)
            --last;
        const std::uint32_t begin = first ? 0 : (start == 0 ? 0 : cs[start - 1].End);
        if (!(cs[last].Blank && last == start))
            out.push_back({index, begin, cs[last].End, !first && keepIndent});
        first = false;
        start = end + 1;
        // The next line starts at its first glyph.
        while (start < n && cs[start].Blank)
            ++start;
    }
    // A line of blanks alone is still a line.
    if (out.size() == before) out.push_back({index, 0, 0, false});
}

std::vector<TRpMeasuredText::TLine> TRpMeasuredText::Wrap(double width, TRpBreaking breaking, double runLimit) const {
    std::vector<TLine> lines;
    for (std::uint32_t i = 0; i < FLines.size(); ++i)
        WrapLine(i, width, breaking, runLimit, lines);
    return lines;
}

TRpBreakFault TRpMeasuredText::FaultBetween(const TLine& l, const TLine& next, double width) const {
    if (next.Source != l.Source || next.Begin < l.End || next.Begin == 0) return TRpBreakFault::None;
    const THardLine& line = Measured(l.Source);
    const std::vector<TCluster>& cs = line.Clusters;
    // The boundary the next line starts at, and the room of a whole line there.
    const std::size_t at = ClusterAt(line, next.Begin);
    if (at == 0 || at >= cs.size()) return TRpBreakFault::None;
    const TCluster& edge = cs[at - 1];
    const double room = width - (next.Indented ? line.IndentWidth : 0);
    if (edge.Kept)
        return GroupWidth(line, at - 1) <= room + kRpLayoutEps ? TRpBreakFault::GroupSplit
                                                               : TRpBreakFault::None;
    if (static_cast<TRpBreakKind>(edge.Break) != TRpBreakKind::Cluster) return TRpBreakFault::None;
    // Broken between clusters: the run from the opportunity before to the one after, measured as
    // far as a line's room.
    std::size_t first = at - 1, last = at;
    const auto fits = [&] {
        std::size_t ink = last; // the blanks a break leaves take no room
        while (ink > first && cs[ink].Blank)
            --ink;
        return cs[ink].Right - (first == 0 ? 0 : cs[first - 1].Right) <= room + kRpLayoutEps;
    };
    while (fits() && first > 0 && !Opportunity(cs[first - 1]))
        --first;
    while (fits() && last + 1 < cs.size() && !Opportunity(cs[last]))
        ++last;
    return fits() ? TRpBreakFault::RunBroken : TRpBreakFault::None;
}

std::vector<TRpMeasuredRun> TRpMeasuredText::Runs(const TLine& l, double scale) const {
    std::vector<TRpMeasuredRun> runs;
    const THardLine& line = Whole(l) ? Shaped(l.Source) : Measured(l.Source);
    // The characters' widths of the piece [b, e) of the line.
    const auto chars = [&line](std::uint32_t b, std::uint32_t e) {
        const auto first = std::upper_bound(line.CharEnds.begin(), line.CharEnds.end(), b);
        const auto last = std::lower_bound(first, line.CharEnds.end(), e);
        return std::span<const double>(line.CharRights)
            .subspan(static_cast<std::size_t>(first - line.CharEnds.begin()),
                     static_cast<std::size_t>(last - first) + (last != line.CharEnds.end() ? 1 : 0));
    };
    if (Whole(l)) {
        double left = 0;
        for (std::size_t k = 0; k < line.Runs.size(); ++k) {
            const std::uint32_t b = k == 0 ? 0 : line.RunEnds[k - 1];
            runs.push_back({&line.Runs[k].Face, line.Runs[k].Text, line.RunAdvances[k] * scale,
                            chars(b, line.RunEnds[k]), left});
            left += line.RunAdvances[k];
        }
        return runs;
    }
    // The indent's blanks print nothing: the line starts after the room they take.
    if (l.Indented) runs.push_back({nullptr, {}, line.IndentWidth * scale, {}});
    const std::string_view text(line.Text);
    // Only the font runs the line overlaps: from the first that ends after its start.
    const auto from = std::upper_bound(line.RunEnds.begin(), line.RunEnds.end(), l.Begin);
    for (std::size_t k = static_cast<std::size_t>(from - line.RunEnds.begin()); k < line.Runs.size(); ++k) {
        const std::uint32_t runStart = k == 0 ? 0 : line.RunEnds[k - 1];
        if (runStart >= l.End) break;
        const std::uint32_t b = std::max(runStart, l.Begin), e = std::min(line.RunEnds[k], l.End);
        if (b < e)
            runs.push_back({&line.Runs[k].Face, text.substr(b, e - b),
                            (Left(line, e) - Left(line, b)) * scale, chars(b, e), Left(line, b)});
    }
    return runs;
}

TRpMeasuredText::TLine TRpMeasuredText::FittingStart(const TLine& l, double scale, double width) const {
    const THardLine& line = Measured(l.Source);
    const double indent = l.Indented ? line.IndentWidth : 0;
    if (indent * scale > width + kRpLayoutEps) return {l.Source, l.Begin, l.Begin, false};
    const double left = Left(line, l.Begin);
    // The clusters of the line, [from, to): the first whose right edge does not fit ends it.
    const std::size_t from = ClusterAt(line, l.Begin), to = ClusterAt(line, l.End);
    const auto it =
        std::upper_bound(line.Clusters.begin() + static_cast<std::ptrdiff_t>(from),
                         line.Clusters.begin() + static_cast<std::ptrdiff_t>(to), width + kRpLayoutEps,
                         [&](double w, const TCluster& c) { return w < (indent + c.Right - left) * scale; });
    const std::size_t fitted = static_cast<std::size_t>(it - line.Clusters.begin());
    return {l.Source, l.Begin, fitted == from ? l.Begin : line.Clusters[fitted - 1].End, l.Indented};
}

// ---- fitting ----

TRpFit RpFitText(const TRpMeasuredText& text, const TRpLineSet& set, double width, double height,
                 const TRpFitRules& rules) {
    const double floor = std::min(1.0, rules.Floor);
    const auto fits = [&](const TRpFit& fit) {
        return fit.Height(set) <= height + kRpLayoutEps &&
               (rules.HeightOnly || text.WidestOf(fit.Lines) * fit.Scale <= width + kRpLayoutEps);
    };
    const auto scaleAt = [&](int step) { return std::max(floor, 1 - kRpShrinkStep * step); };
    TRpFit fit;
    if (!rules.Wrap || rules.Memo) {
        // The scales from 1 down to the floor.
        for (int step = 0;; ++step) {
            fit.Scale = scaleAt(step);
            if (!rules.Wrap) {
                fit.Lines = text.Unwrapped();
            } else {
                fit.Lines = text.Wrap(width / fit.Scale, TRpBreaking::Words, width / floor);
                // A run too wide for its line is broken between clusters where a typesetter would
                // before the memo is drawn smaller.
                if (!fits(fit) && text.WidestOf(fit.Lines) * fit.Scale > width + kRpLayoutEps)
                    fit.Lines = text.Wrap(width / fit.Scale, TRpBreaking::Clusters, width / floor);
            }
            if (fits(fit)) return fit;
            if (fit.Scale <= floor + kRpLayoutEps) {
                fit.Fits = false;
                return fit;
            }
        }
    }
    // At a scale: the words whole, else a word wider than its line broken where the line-breaking
    // rules allow. `whole` says which.
    const double widestWord = text.WidestWord();
    const auto fitAt = [&](double scale, TRpFit& out, bool& whole) {
        out.Scale = scale;
        // No wrap fits where the text's characters need more lines than the height holds, nor
        // one with its words whole where its widest word is wider than the line.
        if (set.Extent(text.FewestLines(width / scale)) * scale > height + kRpLayoutEps) return false;
        for (const TRpBreaking breaking : {TRpBreaking::Blanks, TRpBreaking::Words, TRpBreaking::Clusters}) {
            if (breaking == TRpBreaking::Blanks && widestWord * scale > width + kRpLayoutEps) continue;
            out.Lines = text.Wrap(width / scale, breaking);
            whole = breaking == TRpBreaking::Blanks;
            if (fits(out)) return true;
            // Breaking runs between clusters helps only a line too wide, and makes no fewer lines.
            if (breaking == TRpBreaking::Words && (text.WidestOf(out.Lines) * scale <= width + kRpLayoutEps ||
                                                   out.Height(set) > height + kRpLayoutEps))
                return false;
        }
        return false;
    };
    bool whole = false;
    for (int step = 0;; ++step) {
        if (fitAt(scaleAt(step), fit, whole)) {
            // A little smaller rather than with a word broken (a short word stays whole; a long run
            // is broken at its size), and a step smaller rather than on one more line (a caption
            // spaced out with blanks stays on its line).
            const int steps = whole || LongestRun(text) > kRpWordLength ? 1 : kRpWholeWordSteps;
            for (int more = 1; more <= steps && scaleAt(step + more - 1) > floor + kRpLayoutEps; ++more) {
                TRpFit smaller;
                bool smallerWhole = false;
                if (fitAt(scaleAt(step + more), smaller, smallerWhole) &&
                    ((smallerWhole && !whole) || (more == 1 && smaller.Lines.size() < fit.Lines.size())))
                    return smaller;
            }
            return fit;
        }
        if (scaleAt(step) <= floor + kRpLayoutEps) break;
    }
    // Too long even at the floor: a run broken there wherever it must.
    fit.Scale = floor;
    fit.Lines = text.Wrap(width / floor, TRpBreaking::Forced);
    fit.Fits = fits(fit);
    return fit;
}

std::vector<std::string> RpBreakText(const TRpTextMeasurer& measurer, const TRpFont& font, std::string_view text,
                                     double widthPt, bool wrap) {
    std::vector<std::string> hard = RpSplitLines(text);
    if (!wrap || widthPt <= 0) return hard;
    const TRpMeasuredText measured(measurer, font, std::move(hard));
    std::vector<std::string> lines;
    for (const TRpMeasuredText::TLine& line : measured.WrapMemo(widthPt, RpShrinkFloor(font.Size)))
        lines.push_back(measured.Text(line));
    return lines;
}

double RpFittingSize(const TRpTextMeasurer& measurer, const TRpFont& font, std::string_view text, double widthPt) {
    const double width = RpTextWidth(measurer, font, text);
    if (width <= widthPt + kRpLayoutEps || width <= 0) return font.Size;
    // Advances grow with the size; the size they give is measured again in case they do not
    // quite (hinting), and taken a hair smaller until it fits.
    TRpFont smaller = font;
    smaller.Size = font.Size * widthPt / width;
    for (int round = 0; round < 20 && RpTextWidth(measurer, smaller, text) > widthPt + kRpLayoutEps; ++round)
        smaller.Size *= 0.999;
    return smaller.Size;
}
