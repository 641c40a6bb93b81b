// The sample bid's printed totals, by the real program in batch mode on the sample bid of every
// edition (with changes, added items and industries): every total of the cost statements (jobs
// 19 and 76), the summaries (jobs 8 and 9) and the subcontract cost sheets (jobs 129 and 131) is
// the sum of the lines it stands for, as each document computes it from what the host stores, and
// the change bills (jobs 26, 118 and 122) list changed items only. One test per edition, so that
// CTest runs them side by side; each job runs once.
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>

namespace {

// A number as the documents print it: "0", "12", "1,234,567", with a minus sign in front.
std::optional<long long> AmountOf(const std::string& token) {
    const std::string_view digits = std::string_view(token).substr(token.starts_with('-') ? 1 : 0);
    // Groups of three digits after the first group of one to three.
    const std::size_t first = digits.size() % 4 == 0 ? 0 : digits.size() % 4;
    if (digits.empty() || first == 0) return std::nullopt;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const bool comma = i >= first && (i - first) % 4 == 0;
        if (comma ? digits[i] != ',' : !std::isdigit(static_cast<unsigned char>(digits[i]))) return std::nullopt;
    }
    std::string plain = token;
    std::erase(plain, ',');
    return std::stoll(plain);
}

// The number of a rate as a cost line prints it ("5.5%"), if the text is one.
std::optional<long double> RateOf(const std::string& text) {
    if (text.size() < 2 || !text.ends_with('%')) return std::nullopt;
    const std::string number = text.substr(0, text.size() - 1);
    if (number.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    return std::stold(number);
}

// The characters of a text (pdftotext lays out its page in characters, whatever their bytes).
std::size_t Chars(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

struct TAmount {
    long long Value;
    std::size_t End; // the column after its last character
};

// A printed line: its label (the text before the first wide gap), the texts between wide gaps
// after it (a cost statement's formula and rate), and the amounts at its end.
struct TLine {
    std::string Label;
    std::vector<std::string> Fields;
    std::vector<TAmount> Amounts;
    std::optional<long long> Amount() const {
        return Amounts.empty() ? std::nullopt : std::optional<long long>(Amounts.back().Value);
    }
};

std::vector<TLine> Lines(const std::string& text) {
    std::vector<TLine> lines;
    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
        struct TToken {
            std::string Text;
            std::size_t End;
        };
        std::vector<TToken> tokens;
        std::size_t at = 0;
        while (at < raw.size()) {
            const std::size_t start = raw.find_first_not_of(" \f", at);
            if (start == std::string::npos) break;
            at = std::min(raw.find_first_of(" \f", start), raw.size());
            tokens.push_back({raw.substr(start, at - start), Chars(raw.substr(0, at))});
        }
        if (tokens.empty()) continue;
        TLine line;
        std::size_t n = tokens.size();
        for (; n > 1 && AmountOf(tokens[n - 1].Text); --n)
            line.Amounts.insert(line.Amounts.begin(), {*AmountOf(tokens[n - 1].Text), tokens[n - 1].End});
        for (std::size_t at = raw.find_first_not_of(" \f"); at != std::string::npos;) {
            const std::size_t gap = raw.find("  ", at);
            line.Fields.push_back(raw.substr(at, gap == std::string::npos ? std::string::npos : gap - at));
            at = gap == std::string::npos ? gap : raw.find_first_not_of(" \f", gap);
        }
        line.Label = line.Fields.front();
        line.Fields.erase(line.Fields.begin());
        lines.push_back(line);
    }
    return lines;
}

std::string Listing(const std::vector<TLine>& lines) {
    std::string out;
    for (const TLine& l : lines)
        out += l.Label + (l.Amount() ? " " + std::to_string(*l.Amount()) : "") + "\n";
    return out;
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

bool Among(const std::string& label, std::initializer_list<const char*> labels) {
    for (const char* l : labels)
        if (label == l) return true;
    return false;
}

// The cost statement (jobs 19 and 76) in each of its layouts: the net construction cost is the sum
// of the material, labour and expense titles (in edition 13's layout the direct material, direct
// and indirect costs), each title the sum of the lines under it, the grand total the net cost and
// the lines after the expenses (general management and profit among them), the contract total the
// grand total and the lines between them. Edition 13's direct expenses are also printed as their
// parts, which add up to them and count once. A title printed without its amount (edition 10)
// leaves its lines to the grand total. Edition 3's bidder statement counts the group rows of the
// work in its net cost as well (the whole tree of the bill, not only its items): there the net
// cost is no sum of the titles.
void ExpectStatementAddsUp(const std::string& text, bool netOfTitles = true) {
    const std::vector<TLine> lines = Lines(text);
    SCOPED_TRACE(Listing(lines));
    auto isBreakdown = [](const TLine& l) {
        return Among(l.Label, {"직접공사경비(건설공사안전관리비, 품질관리비제외)", "건설공사안전관리비I",
                               "건설공사안전관리비II", "품질관리비"});
    };
    std::optional<std::size_t> net, grand, contract;
    std::vector<std::size_t> titles;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& label = lines[i].Label;
        if (Among(label, {"순 공 사 원 가", "순공사원가", "[직접공사비+간접공사비]"}) && !net) net = i;
        if (Among(label, {"재 료 비", "노 무 비", "경 비", "재료비", "노무비", "경비", "직 접 재 료 비",
                          "직 접 공 사 비", "간 접 공 사 비"}))
            titles.push_back(i);
        if (StartsWith(label, "[총합계") && !grand) grand = i;
        if (StartsWith(label, "[도급") && grand && !contract) contract = i;
    }
    ASSERT_TRUE(net && grand && contract);
    ASSERT_EQ(titles.size(), 3u);
    ASSERT_LT(titles[2], *grand);
    ASSERT_TRUE(lines[*grand].Amount() && lines[*contract].Amount());
    // The priced lines between two lines, without the direct expenses' parts.
    auto between = [&](std::size_t from, std::size_t to) {
        std::vector<const TLine*> out;
        for (std::size_t i = from + 1; i < to; ++i)
            if (lines[i].Amount() && !isBreakdown(lines[i])) out.push_back(&lines[i]);
        return out;
    };
    auto sum = [](const std::vector<const TLine*>& ls) {
        long long s = 0;
        for (const TLine* l : ls)
            s += *l->Amount();
        return s;
    };
    std::vector<const TLine*> afterNet = between(titles[2], *grand);
    if (lines[titles[0]].Amount()) {
        long long titleSum = 0;
        for (std::size_t t = 0; t < 3; ++t) {
            SCOPED_TRACE(lines[titles[t]].Label);
            ASSERT_TRUE(lines[titles[t]].Amount());
            const long long amount = *lines[titles[t]].Amount();
            titleSum += amount;
            if (t < 2) {
                EXPECT_EQ(sum(between(titles[t], titles[t + 1])), amount);
                continue;
            }
            // The expenses: the lines from the title on, up to where they make its amount.
            long long running = 0;
            std::size_t n = 0;
            while (n < afterNet.size() && running != amount)
                running += *afterNet[n++]->Amount();
            EXPECT_EQ(running, amount);
            afterNet.erase(afterNet.begin(), afterNet.begin() + static_cast<std::ptrdiff_t>(n));
        }
        if (lines[*net].Amount() && netOfTitles) {
            EXPECT_EQ(*lines[*net].Amount(), titleSum);
        }
        EXPECT_EQ(*lines[*grand].Amount(), titleSum + sum(afterNet));
    } else {
        EXPECT_EQ(*lines[*grand].Amount(), sum(between(titles[0], *grand)));
    }
    for (const char* name : {"일반관리비", "이윤"})
        EXPECT_TRUE(std::any_of(afterNet.begin(), afterNet.end(), [&](const TLine* l) {
            return l->Label == name;
        })) << name;
    // Edition 13's direct expenses and their parts.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Label != "직접공사경비") continue;
        long long parts = 0;
        for (std::size_t k = i + 1; k < lines.size() && isBreakdown(lines[k]); ++k)
            parts += lines[k].Amount().value_or(0);
        EXPECT_EQ(parts, lines[i].Amount().value_or(0));
    }
    long long contractSum = *lines[*grand].Amount();
    for (const TLine* l : between(*grand, *contract))
        if (!StartsWith(l->Label, "[")) contractSum += *l->Amount();
    EXPECT_EQ(*lines[*contract].Amount(), contractSum);
}

// The cost lines of a cost statement that print their formula and rate: each amount is its rate of
// the basis its formula names, as the statement prints that basis (the direct labour, the labour,
// the net construction cost, the direct costs, the grand total), cut to a whole number. Formulas
// without such a basis on the page, and fixed amounts, are passed over.
void ExpectRatesOfTheirBases(const std::string& text) {
    const std::vector<TLine> lines = Lines(text);
    SCOPED_TRACE(Listing(lines));
    auto printed = [&](const std::string& label) -> std::optional<long long> {
        for (const TLine& l : lines)
            if (WithoutBlanks(l.Label) == label && l.Amount()) return l.Amount();
        return std::nullopt;
    };
    std::optional<long long> net = printed("순공사원가");
    if (!net && printed("재료비") && printed("노무비") && printed("경비"))
        net = *printed("재료비") + *printed("노무비") + *printed("경비");
    std::optional<long long> direct;
    if (printed("직접재료비") && printed("직접노무비") && printed("산출경비"))
        direct = *printed("직접재료비") + *printed("직접노무비") + *printed("산출경비");
    const std::map<std::string, std::optional<long long>> bases = {
        {"직접노무비의", printed("직접노무비")},
        {"노무비의", printed("노무비")},
        {"순공사원가의", net},
        {"총합계의", printed("[총합계]")},
        {"재료비+직접노무비+산출경비의", direct},
        {"직접공사비의", direct},
    };
    int checked = 0;
    for (const TLine& l : lines) {
        const std::optional<long double> rate = l.Fields.size() < 3 ? std::nullopt : RateOf(l.Fields[1]);
        if (!rate || !l.Amount()) continue;
        const auto basis = bases.find(WithoutBlanks(l.Fields[0]));
        if (basis == bases.end() || !basis->second) continue;
        const long double share = static_cast<long double>(*basis->second) * *rate / 100;
        EXPECT_EQ(*l.Amount(), static_cast<long long>(share + 1e-6L)) << l.Label << " " << l.Fields[0];
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// A subcontract cost sheet (jobs 129 and 131): in each amount column every "[소 계]" is the sum of
// the lines above it up to the one before, and the direct-cost block's total ("[계]", in edition
// 13 "[직접공사비 + 간접공사비 합계]") the sum of the subtotals. An empty amount counts 0.
void ExpectCostSheetAddsUp(const std::string& text) {
    const std::vector<TLine> lines = Lines(text);
    SCOPED_TRACE(Listing(lines));
    std::size_t from = 0, total = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (WithoutBlanks(lines[i].Label) == "구분") from = i + 1;
        if (Among(lines[i].Label, {"[계]", "[직접공사비 + 간접공사비 합계]"})) {
            total = i;
            break;
        }
    }
    ASSERT_LT(total, lines.size());
    // The columns: where the amounts of the first line that has them all end. A line with an
    // empty amount has the others where they stand nearest.
    std::size_t columns = 0;
    for (std::size_t i = from; i <= total; ++i)
        columns = std::max(columns, lines[i].Amounts.size());
    ASSERT_GT(columns, 0u);
    std::vector<std::size_t> ends;
    for (std::size_t i = from; i <= total && ends.empty(); ++i)
        if (lines[i].Amounts.size() == columns)
            for (const TAmount& a : lines[i].Amounts)
                ends.push_back(a.End);
    auto byColumn = [&](const TLine& l) {
        std::vector<long long> values(columns, 0);
        for (std::size_t k = 0; k < l.Amounts.size(); ++k) {
            std::size_t column = k;
            if (l.Amounts.size() != columns)
                for (std::size_t c = 0; c < columns; ++c)
                    if (std::llabs(static_cast<long long>(ends[c]) -
                                   static_cast<long long>(l.Amounts[k].End)) <
                        std::llabs(static_cast<long long>(ends[column]) -
                                   static_cast<long long>(l.Amounts[k].End)))
                        column = c;
            values[column] = l.Amounts[k].Value;
        }
        return values;
    };
    std::vector<long long> running(columns, 0), subtotals(columns, 0);
    int count = 0;
    for (std::size_t i = from; i < total; ++i) {
        const std::vector<long long> values = byColumn(lines[i]);
        if (lines[i].Label != "[소 계]") {
            for (std::size_t c = 0; c < columns; ++c)
                running[c] += values[c];
            continue;
        }
        ++count;
        EXPECT_EQ(values, running) << "subtotal " << count;
        for (std::size_t c = 0; c < columns; ++c)
            subtotals[c] += values[c];
        running.assign(columns, 0);
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ(running, std::vector<long long>(columns, 0));
    EXPECT_EQ(byColumn(lines[total]), subtotals);
}

// The total ("합계", the last amount) of the line with this label.
std::optional<long long> TotalOf(const std::vector<TLine>& lines, const std::string& label) {
    for (const TLine& l : lines)
        if (l.Label == label) return l.Amount();
    return std::nullopt;
}

class SampleTotalsE2E : public ::testing::TestWithParam<int> {};

TEST_P(SampleTotalsE2E, PrintedTotalsAddUp) {
    const int edition = GetParam();
    TRunTree tree;
    const TSampleBid bid =
        MakeSampleBid({.EditionNo = edition, .AddedItems = true, .Industries = true, .Changes = true});
    tree.AddSampleBid(bid, edition == 1 ? "basicbiddataVLN.db" : "bid.db");
    char code[16];
    std::snprintf(code, sizeof code, "1%02dbid.db", edition);
    // The text of the document a job prints (one report).
    auto print = [&](const std::string& job, const std::vector<std::string>& args) {
        std::vector<std::string> all = {code, job};
        all.insert(all.end(), args.begin(), args.end());
        const TRunResult r = RunMorvane(tree, {.Args = all});
        EXPECT_EQ(r.Status, 0) << "job " << job << ": " << r.Stderr;
        const std::vector<TTranscriptLine> reports = r.Lines("report");
        if (reports.size() != 1) {
            ADD_FAILURE() << "job " << job << " printed " << reports.size() << " reports";
            return std::string();
        }
        return PdfText(reports[0].Text.substr(0, reports[0].Text.rfind(' ')));
    };

    // The cost statements of the part that holds the cost lines; edition 13's of the whole bid.
    {
        SCOPED_TRACE("job 19");
        const std::string text = print("019", {"1", edition == 13 ? "Z" : "1"});
        ExpectStatementAddsUp(text);
        // Edition 13's printed statement shows no formulas.
        if (edition != 13) ExpectRatesOfTheirBases(text);
    }
    {
        SCOPED_TRACE("job 76");
        ExpectStatementAddsUp(print("076", {"1"}), edition != 3);
    }
    // The grand summary's part rows are the work-type summaries' totals, each the sum of the
    // part's level-1 groups.
    const std::vector<TLine> grand = Lines(print("008", {}));
    for (const TSampleRow* part : bid.RowsOf("Bid_Part")) {
        SCOPED_TRACE("job 9, part " + part->Text("BP_Cd"));
        const std::vector<TLine> work = Lines(print("009", {part->Text("BP_Cd"), "1"}));
        SCOPED_TRACE(Listing(work));
        const auto head = std::find_if(work.begin(), work.end(),
                                       [](const TLine& l) { return StartsWith(l.Label, "번호"); });
        const auto total = std::find_if(head, work.end(), [](const TLine& l) { return l.Label == "계"; });
        ASSERT_TRUE(head != work.end() && total != work.end() && total->Amount());
        long long groups = 0;
        for (auto l = head + 1; l != total; ++l)
            groups += l->Amount().value_or(0);
        EXPECT_EQ(groups, *total->Amount());
        EXPECT_EQ(TotalOf(grand, part->Text("BP_PartCd")), total->Amount()) << Listing(grand);
    }
    // The subcontract cost sheets of the first industry.
    for (const char* job : {"129", "131"}) {
        SCOPED_TRACE(std::string("job ") + job);
        ExpectCostSheetAddsUp(print(job, {"1", "4100", "하도급"}));
    }
    // The change bills list changed items: none of them unchanged.
    for (const char* job : {"026", "118", "122"}) {
        SCOPED_TRACE(std::string("job ") + job);
        const std::string text = WithoutBlanks(print(job, {}));
        EXPECT_NE(text.find("변경(증)"), std::string::npos) << text;
        EXPECT_EQ(text.find("변경사항없음"), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, SampleTotalsE2E, ::testing::Range(1, 18),
                         [](const auto& info) { return "Edition" + std::to_string(info.param); });

} // namespace
