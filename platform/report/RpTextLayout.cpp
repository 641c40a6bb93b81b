#include "platform/report/RpTextLayout.h"

#include "platform/Utf8.h"
#include "platform/report/RpLineBreak.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEps = 1e-6;
// A word (a run of up to kWordLength characters between blanks, a label such as "변경(삭제)") is
// set up to this many shrinking steps smaller (15 %) rather than broken; a longer run, a phrase
// written without blanks, one step only, so that it keeps its size where its room holds its lines.
constexpr int kWholeWordSteps = 3;
constexpr std::size_t kWordLength = 8;

// The characters of the longest run between blanks of a text's hard lines.
std::size_t LongestRun(const TRpMeasuredText& text) {
    std::size_t longest = 0;
    for (const TRpMeasuredText::TLine& line : text.Unwrapped()) {
        std::size_t run = 0;
        for (const char c : text.Text(line)) {
            if (c == ' ')
                run = 0;
            else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
                longest = std::max(longest, ++run);
        }
    }
    return longest;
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
    if (height + kEps < Height) return 0;
    if (Pitch <= 0) return 1;
    return 1 + static_cast<std::size_t>(std::floor((height - Height) / Pitch + kEps));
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
            ends.push_back({line.RunEnds[r++], TRpBreakKind::Cluster});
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
        c.Blank = c.End == begin + 1 && line.Text[begin] == ' ';
    }
    KeepSpacedLettersTogether(line.Clusters);
    double left = 0, word = 0;
    for (const TCluster& c : line.Clusters) {
        if (c.Blank) {
            word = 0;
        } else {
            line.InkWidth += c.Right - left;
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
        lines += line.Number || width <= 0 ? 1
                                           : std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(
                                                                          line.InkWidth / width - kEps)));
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
    const std::string_view text(FLines[l.Source].Text);
    return text.substr(l.Begin, l.End - l.Begin).find_first_not_of(' ') == std::string_view::npos;
}

bool TRpMeasuredText::IsNumber(const TLine& l) const {
    return Shaped(l.Source).Number;
}

void TRpMeasuredText::WrapLine(std::uint32_t index, double width, TRpBreaking breaking, double runLimit,
                               std::vector<TLine>& out) const {
    const std::uint32_t size = static_cast<std::uint32_t>(FLines[index].Text.size());
    const THardLine& shaped = Shaped(index);
    if (shaped.Text.empty() || shaped.Number || shaped.Width <= width + kEps) {
        out.push_back({index, 0, size, false});
        return;
    }
    const THardLine& line = Measured(index);
    const std::vector<TCluster>& cs = line.Clusters;
    const std::size_t n = cs.size();
    // Continuation lines keep the indent where it leaves the line half its width.
    const bool keepIndent = line.IndentEnd > 0 && line.IndentWidth <= width / 2;
    // A run broken between clusters ends after the last cluster of `last` (at least `first`) that
    // does not stand beside a digit, so that "W1.2m×L3.0m" breaks before "L3.0m", not inside it.
    const auto digit = [&](std::uint32_t at) { return at < size && line.Text[at] >= '0' && line.Text[at] <= '9'; };
    const auto clusterBreak = [&](std::size_t first, std::size_t last) {
        for (std::size_t k = last; k > first; --k)
            if (!digit(cs[k].End - 1) && !digit(cs[k].End)) return k;
        return digit(cs[first].End - 1) || digit(cs[first].End) ? last : first;
    };
    std::size_t start = 0; // first cluster of the line
    bool first = true;
    const std::size_t before = out.size();
    while (start < n) {
        const double indent = first ? 0 : (keepIndent ? line.IndentWidth : 0);
        const double left = start == 0 ? 0 : cs[start - 1].Right;
        // The content begins after the line's leading blanks (the indent of the first line).
        std::size_t content = start;
        while (content < n && cs[content].Blank)
            ++content;
        std::size_t lastBlank = n, lastAllowed = n; // break after this cluster
        std::size_t lastInk = n;                    // the last cluster that is not a blank
        std::size_t end = n;                        // the line takes clusters [start, end]
        bool overflowing = false;
        for (std::size_t c = start; c < n; ++c) {
            const bool blank = cs[c].Blank;
            if (!blank) lastInk = c;
            const double used = lastInk == n ? 0 : indent + cs[lastInk].Right - left;
            const bool fits = used <= width + kEps;
            if (overflowing && used > runLimit + kEps) {
                // A run without any opportunity, too wide even drawn as small as it may be.
                end = c > content ? clusterBreak(content, c - 1) : c;
                break;
            }
            if (!fits && !overflowing) {
                if (lastBlank != n) {
                    end = lastBlank;
                    break;
                }
                if (lastAllowed != n) {
                    end = lastAllowed;
                    break;
                }
                if (breaking == TRpBreaking::Clusters) {
                    // Every line takes at least one cluster, however wide.
                    end = c > content ? clusterBreak(content, c - 1) : c;
                    break;
                }
                // No break yet: the line stays too wide up to the next opportunity.
                overflowing = true;
            }
            const auto kind = static_cast<TRpBreakKind>(cs[c].Break);
            if (c + 1 == n) break;
            if (kind == TRpBreakKind::Blank && lastInk != n && c >= content) {
                if (overflowing) {
                    end = c;
                    break;
                }
                lastBlank = c;
            } else if (kind == TRpBreakKind::Allowed && c >= content && breaking != TRpBreaking::Blanks) {
                if (overflowing) {
                    end = c;
                    break;
                }
                lastAllowed = c;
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
    if (l.Indented) runs.push_back({nullptr, {}, line.IndentWidth * scale});
    const std::string_view text(line.Text);
    std::uint32_t runStart = 0;
    for (std::size_t k = 0; k < line.Runs.size(); ++k) {
        const std::uint32_t runEnd = line.RunEnds[k];
        const std::uint32_t b = std::max(runStart, l.Begin), e = std::min(runEnd, l.End);
        if (b < e)
            runs.push_back({&line.Runs[k].Face, text.substr(b, e - b), (Left(line, e) - Left(line, b)) * scale,
                            chars(b, e), Left(line, b)});
        runStart = runEnd;
    }
    return runs;
}

TRpMeasuredText::TLine TRpMeasuredText::FittingStart(const TLine& l, double scale, double width) const {
    const THardLine& line = Measured(l.Source);
    const double indent = l.Indented ? line.IndentWidth : 0;
    if (indent * scale > width + kEps) return {l.Source, l.Begin, l.Begin, false};
    const double left = Left(line, l.Begin);
    // The clusters of the line, [from, to): the first whose right edge does not fit ends it.
    const std::size_t from = ClusterAt(line, l.Begin), to = ClusterAt(line, l.End);
    const auto it = std::upper_bound(line.Clusters.begin() + static_cast<std::ptrdiff_t>(from),
                                     line.Clusters.begin() + static_cast<std::ptrdiff_t>(to), width + kEps,
                                     [&](double w, const TCluster& c) { return w < (indent + c.Right - left) * scale; });
    const std::size_t fitted = static_cast<std::size_t>(it - line.Clusters.begin());
    return {l.Source, l.Begin, fitted == from ? l.Begin : line.Clusters[fitted - 1].End, l.Indented};
}

// ---- fitting ----

TRpFit RpFitText(const TRpMeasuredText& text, const TRpLineSet& set, double width, double height,
                 const TRpFitRules& rules) {
    const double floor = std::min(1.0, rules.Floor);
    const auto fits = [&](const TRpFit& fit) {
        return fit.Height(set) <= height + kEps &&
               (rules.HeightOnly || text.WidestOf(fit.Lines) * fit.Scale <= width + kEps);
    };
    const auto scaleAt = [&](int step) { return std::max(floor, 1 - kRpShrinkStep * step); };
    TRpFit fit;
    if (!rules.Wrap || rules.Memo) {
        // The scales from 1 down to the floor; a memo's run without opportunity is broken only
        // where it does not fit at the floor.
        for (int step = 0;; ++step) {
            fit.Scale = scaleAt(step);
            fit.Lines = rules.Wrap ? text.Wrap(width / fit.Scale, TRpBreaking::Words, width / floor) : text.Unwrapped();
            if (fits(fit)) return fit;
            if (fit.Scale <= floor + kEps) {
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
        if (set.Extent(text.FewestLines(width / scale)) * scale > height + kEps) return false;
        for (const TRpBreaking breaking : {TRpBreaking::Blanks, TRpBreaking::Words}) {
            if (breaking == TRpBreaking::Blanks && widestWord * scale > width + kEps) continue;
            out.Lines = text.Wrap(width / scale, breaking);
            whole = breaking == TRpBreaking::Blanks;
            if (fits(out)) return true;
        }
        return false;
    };
    bool whole = false;
    for (int step = 0;; ++step) {
        if (fitAt(scaleAt(step), fit, whole)) {
            // A little smaller rather than with a word broken (a short word stays whole; a long run
            // is broken at its size), and a step smaller rather than on one more line (a caption
            // spaced out with blanks stays on its line).
            const int steps = whole || LongestRun(text) > kWordLength ? 1 : kWholeWordSteps;
            for (int more = 1; more <= steps && scaleAt(step + more - 1) > floor + kEps; ++more) {
                TRpFit smaller;
                bool smallerWhole = false;
                if (fitAt(scaleAt(step + more), smaller, smallerWhole) &&
                    ((smallerWhole && !whole) || (more == 1 && smaller.Lines.size() < fit.Lines.size())))
                    return smaller;
            }
            return fit;
        }
        if (scaleAt(step) <= floor + kEps) break;
    }
    // Too long even at the floor: a run without any opportunity broken between clusters there.
    fit.Scale = floor;
    fit.Lines = text.Wrap(width / floor, TRpBreaking::Clusters);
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
    if (width <= widthPt + kEps || width <= 0) return font.Size;
    // Advances grow with the size; the size they give is measured again in case they do not
    // quite (hinting), and taken a hair smaller until it fits.
    TRpFont smaller = font;
    smaller.Size = font.Size * widthPt / width;
    for (int round = 0; round < 20 && RpTextWidth(measurer, smaller, text) > widthPt + kEps; ++round)
        smaller.Size *= 0.999;
    return smaller.Size;
}
