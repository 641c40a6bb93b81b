// The reason and change forms in process, measured with the fixed-advance measurer and with the
// layout check on:
// - the evidence information list (job 61): a row that does not fit the rest of a page but fits an
//   empty one moves whole to the next page, in both layouts (edition 1 landscape, edition 2
//   portrait);
// - the quantity-change reason papers, the design-change detail bills, the reason paper and the
//   unit-price breakdown on the stress bid: long item names and sizes wrap onto more lines of a
//   row grown for them, clear of every rule around them and never inside a number ("6,000mm"):
//   on the bills and quantity-change papers at the form's own size, in the reason paper's narrow
//   cells smaller as they must, not below their floor.
// The layout check records nothing in either.
#include "platform/report/RpTextLayout.h"
#include "tests/picture/PictureFixtures.h"
#include "tests/report/ReportJobFixture.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// A job form whose documents note what does not fit (the test looks at their findings).
class TLayoutCheckedJob : public TReportJobFixture {
protected:
    void SetUp() override {
        TReportJobFixture::SetUp();
        setenv("MORVANE_LAYOUT_CHECK", "1", 1);
    }
    void TearDown() override {
        unsetenv("MORVANE_LAYOUT_CHECK");
        TReportJobFixture::TearDown();
    }
};

// "row 001", "tail 010": numbered texts none of which is part of another.
std::string Numbered(const char* word, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s %03d", word, n);
    return text;
}

// An evidence database of `shortRows` one-line rows and, last, a row whose content holds ten
// lines; every text of the last row begins with "tail".
TSampleBid Evidence(int shortRows) {
    TSampleBid ev;
    const auto add = [&ev](int no, const std::string& name, const std::string& content,
                           const std::string& rest) {
        const std::string n = std::to_string(no);
        ev.Add("Bid_Proof").Set("BP_No", n).Set("BP_ProofName", name).Set("BP_Memo", rest + " memo");
        ev.Add("BID_PROOF_INFO")
            .Set("BP_No", n)
            .Set("BP_ProofName", name)
            .Set("BP_CONTENT", content)
            .Set("BP_DESIGNVALUE", rest + " design")
            .Set("BP_BIDVALUE", rest + " bid")
            .Set("BP_SOURCE", rest + " source")
            .Set("BP_REGDATE", std::string("2024-03-05"))
            .Set("BP_SIZE", std::string("1234"));
    };
    for (int n = 1; n <= shortRows; ++n)
        add(n, Numbered("row", n), "c", "r");
    std::string content;
    for (int line = 1; line <= 10; ++line)
        content += (line > 1 ? "\r\n" : "") + Numbered("tail", line);
    add(900, "tail name", content, "tail");
    return ev;
}

class ProofInfoListLayout : public TLayoutCheckedJob, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        TLayoutCheckedJob::SetUp();
        TSampleBidOptions options;
        options.EditionNo = GetParam();
        Open(MakeSampleBid(options));
    }
    TRpDocument Print(const TSampleBid& evidence) {
        const fs::path path = DataDir() / "proof.db";
        evidence.Write(path.string());
        TRpDocument doc;
        FrontEnd.WhilePreviewOpen = [&](TRpPrinter& printer) { doc = printer.Document(); };
        Form->sParam2 = path.string();
        Form->sParam3 = "하수관로 공사";
        Form->sParam4 = "입찰금액 증빙 목록";
        Form->JobNo = 61;
        Form->RunJob(61);
        EXPECT_EQ(Form->ResultCode, 0);
        return doc;
    }
};

TEST_P(ProofInfoListLayout, Job61MovesALastRowThatWouldStraddleThePageBreakWholeToTheNextPage) {
    // How many short rows the first page holds.
    const TRpDocument full = Print(Evidence(80));
    ASSERT_GE(full.PageCount(), 2);
    const std::string first = full.PageText(1);
    int fit = 0;
    while (first.find(Numbered("row", fit + 1)) != std::string::npos)
        ++fit;
    ASSERT_GT(fit, 2);

    // One short row fewer, then the tall row: the first page has room for more than one short
    // row after them, so the tall row's first lines would fit there, but not the whole row.
    const TRpDocument doc = Print(Evidence(fit - 1));
    for (const std::string& finding : doc.LayoutFindingTexts())
        ADD_FAILURE() << finding;
    ASSERT_EQ(doc.PageCount(), 2);
    const std::string page1 = doc.PageText(1), page2 = doc.PageText(2);
    EXPECT_NE(page1.find(Numbered("row", fit - 1)), std::string::npos) << page1;
    EXPECT_EQ(page1.find("tail"), std::string::npos) << page1;
    std::vector<std::string> texts = {"tail name", "tail design", "tail bid", "tail source", "tail memo"};
    for (int line = 1; line <= 10; ++line)
        texts.push_back(Numbered("tail", line));
    for (const std::string& text : texts)
        EXPECT_NE(page2.find(text), std::string::npos) << text << "\n" << page2;
    EXPECT_EQ(page2.find("row "), std::string::npos) << page2;
}

INSTANTIATE_TEST_SUITE_P(Editions, ProofInfoListLayout, ::testing::Values(1, 2),
                         [](const auto& info) { return "Edition" + std::to_string(info.param); });

struct TWrapCase {
    const char* Name;
    int Job;
    std::vector<std::string> Classes; // the documents looked at (job 22 prints more)
    double Size;                      // the names' design size, points
    bool KeepsSize;                   // wrapped at that size; else smaller, not below its floor
};

std::ostream& operator<<(std::ostream& os, const TWrapCase& c) {
    return os << c.Name;
}

std::string Bytes(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

struct TSpan {
    double X1, X2, Y;
};

// The horizontal rules of a page: lines, and the top and bottom of outlined boxes.
std::vector<TSpan> HorizontalRules(const TRpPage& page) {
    std::vector<TSpan> rules;
    for (const TRpLineOp* l : OpsOf<TRpLineOp>(page))
        if (std::abs(l->Y1 - l->Y2) < 0.01)
            rules.push_back({std::min(l->X1, l->X2), std::max(l->X1, l->X2), l->Y1});
    for (const TRpRectOp* r : OpsOf<TRpRectOp>(page))
        if (r->Pen)
            for (double y : {r->Rect.Y, r->Rect.Bottom()})
                rules.push_back({r->Rect.X, r->Rect.Right(), y});
    return rules;
}

// Whether a line that ends where `end` stands in `text` ends inside a number: between two of its
// digits or separators, or between it and its unit ("6,00" | "0mm", "6,000" | "mm").
bool EndsInsideANumber(const std::string& text, std::size_t end) {
    if (end == 0 || end >= text.size()) return false;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto separator = [](char c) { return c == ',' || c == '.'; };
    const char before = text[end - 1], after = text[end];
    return (digit(before) && (digit(after) || separator(after) ||
                              std::isalpha(static_cast<unsigned char>(after)) || after == '%')) ||
           (separator(before) && digit(after));
}

class WrappedNamesLayout : public TLayoutCheckedJob, public ::testing::WithParamInterface<TWrapCase> {};

TEST_P(WrappedNamesLayout, LongNamesAndSizesWrapClearOfTheRulesAndNeverInsideANumber) {
    const TWrapCase& c = GetParam();
    TSampleBidOptions options;
    options.Stress = true;
    const TSampleBid bid = MakeSampleBid(options);
    Open(bid);
    // Every item name and size the bid stores, design and added ones too; and the memos, whose lines
    // may also stand in a name ("KS K ISO 10319").
    std::vector<std::string> texts, memos;
    for (const TSampleRow& row : bid.Rows) {
        for (const char* column : {"BD_Name", "BD_Size", "BD_OriName", "BD_OriSize", "BDA_NAME", "BDA_SIZE"})
            if (row.Get(column)) texts.push_back(row.Text(column));
        if (row.Get("BD_Memo")) memos.push_back(row.Text("BD_Memo"));
    }
    const fs::path proof = DataDir() / "proof.db";
    MakeSampleEvidence(bid, {Bytes(MakeJpeg(16, 8, 20, 120, 220)), Bytes(MakeGif(6, 4))})
        .Write(proof.string());

    std::vector<std::pair<std::string, TRpDocument>> docs;
    FrontEnd.WhilePreviewOpen = [&](TRpPrinter& printer) {
        docs.emplace_back(printer.ReportClassName(), printer.Document());
    };
    Form->sParam2 = proof.string();
    Form->JobNo = c.Job;
    Form->RunJob(c.Job);
    ASSERT_EQ(Form->ResultCode, 0);

    const double floor = RpShrinkFloor(c.Size) * c.Size;
    int wrapped = 0;
    for (const auto& [cls, doc] : docs) {
        if (std::find(c.Classes.begin(), c.Classes.end(), cls) == c.Classes.end()) continue;
        SCOPED_TRACE(cls);
        for (const std::string& finding : doc.LayoutFindingTexts())
            ADD_FAILURE() << finding;
        for (int p = 1; p <= doc.PageCount(); ++p) {
            const TRpPage& page = doc.Page(p);
            const std::vector<TSpan> rules = HorizontalRules(page);
            for (const TRpTextOp* t : TextOps(page)) {
                // A line of a name or size: a part of either of three characters or more.
                if (t->Text.size() < 9) continue;
                if (std::any_of(memos.begin(), memos.end(), [&](const std::string& memo) {
                        return memo.find(t->Text) != std::string::npos;
                    }))
                    continue;
                const auto source = std::find_if(texts.begin(), texts.end(), [&](const std::string& text) {
                    return text.find(t->Text) != std::string::npos;
                });
                if (source == texts.end()) continue;
                const std::size_t at = source->find(t->Text);
                if (t->Text.size() < source->size()) ++wrapped;
                EXPECT_FALSE(EndsInsideANumber(*source, at + t->Text.size()))
                    << "\"" << t->Text << "\" of \"" << *source << "\"";
                const double drawn = doc.Font(t->Font).Size;
                if (c.KeepsSize) {
                    EXPECT_DOUBLE_EQ(drawn, c.Size) << t->Text;
                } else {
                    EXPECT_GE(drawn, floor - 1e-9) << t->Text;
                    EXPECT_LE(drawn, c.Size + 1e-9) << t->Text;
                }
                // The fixed measurer's glyphs stand 0.8 of the size above the baseline, 0.2 below.
                const double top = t->Y - 0.8 * drawn, bottom = t->Y + 0.2 * drawn;
                for (const TSpan& rule : rules) {
                    if (std::min(rule.X2, t->X + t->Width) - std::max(rule.X1, t->X) <= 0.5) continue;
                    EXPECT_TRUE(rule.Y <= top - 0.5 || rule.Y >= bottom + 0.5)
                        << "page " << p << ": \"" << t->Text << "\" from " << top << " to " << bottom
                        << " and a rule at " << rule.Y;
                }
            }
        }
    }
    // The names and sizes take several lines on many rows.
    EXPECT_GT(wrapped, 8);
}

// Where a line of an item grows (for a long name or size, or at the row's bottom for its memo),
// the line's other cells grow with it: the section ("원설계", "변경(증)", "신규") stays in the
// middle between the line's rules, and a unit price stays over its amount, the two together.
TEST_F(TLayoutCheckedJob, ChangeBillCellsStayInTheMiddleOfTheirGrownLine) {
    TSampleBidOptions options;
    options.Stress = true;
    Open(MakeSampleBid(options));
    // The jobs and the height of a line of their items as designed, points.
    for (const auto& [job, line] : {std::pair{26, 7 / 25.4 * 72}, {27, 4.5 / 25.4 * 72}}) {
        SCOPED_TRACE(job);
        TRpDocument doc;
        FrontEnd.WhilePreviewOpen = [&](TRpPrinter& printer) { doc = printer.Document(); };
        Form->JobNo = job;
        Form->RunJob(job);
        ASSERT_EQ(Form->ResultCode, 0);
        int sections = 0, grown = 0;
        for (int p = 1; p <= doc.PageCount(); ++p) {
            const TRpPage& page = doc.Page(p);
            const std::vector<TSpan> rules = HorizontalRules(page);
            const std::vector<const TRpTextOp*> texts = TextOps(page);
            for (const TRpTextOp* t : texts) {
                const std::vector<std::string> names = {"원설계",   "변경",       "변경(증)",
                                                        "변경(감)", "변경(삭제)", "신규"};
                if (std::find(names.begin(), names.end(), t->Text) == names.end()) continue;
                const double size = doc.Font(t->Font).Size;
                const double middle = t->Y - 0.8 * size + size / 2;
                double above = -1, below = 1e9;
                for (const TSpan& rule : rules) {
                    if (rule.X2 <= t->X || rule.X1 >= t->X + t->Width) continue;
                    if (rule.Y < middle) above = std::max(above, rule.Y);
                    if (rule.Y > middle) below = std::min(below, rule.Y);
                }
                ++sections;
                if (below - above > line + 1) ++grown;
                EXPECT_NEAR(middle, (above + below) / 2, 0.5) << "page " << p << ": " << t->Text;
            }
            // A unit price and the amount under it stand 3.5 mm apart, however tall their line (job
            // 27 prints quantities alone, the design one and the changed one a line apart).
            for (const TRpTextOp* price : texts) {
                if (job != 26) break;
                if (price->Text.find('.') == std::string::npos || !RpIsNumberText(price->Text)) continue;
                const auto amount = std::find_if(texts.begin(), texts.end(), [&](const TRpTextOp* t) {
                    return t != price && RpIsNumberText(t->Text) &&
                           std::abs(t->X + t->Width - price->X - price->Width) < 0.5 && t->Y > price->Y &&
                           t->Y - price->Y < 15;
                });
                if (amount != texts.end()) {
                    EXPECT_NEAR((*amount)->Y - price->Y, 3.5 / 25.4 * 72, 0.01)
                        << price->Text << " " << (*amount)->Text;
                }
            }
        }
        EXPECT_GT(sections, 8);
        EXPECT_GT(grown, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, WrappedNamesLayout,
    ::testing::Values(
        TWrapCase{"QtyChangeReasons", 27, {"Trp_ReasonChange"}, 6, true},
        TWrapCase{"QtyChangeReasonsSmaller", 46, {"Trp_ReasonChangetbCom"}, 6, true},
        TWrapCase{"ChangeDetailTwoLines", 26, {"Trp_DetailChange"}, 6, true},
        TWrapCase{"ChangeDetailOneLine", 43, {"Tfrm_torvexDetailChange"}, 6, true},
        TWrapCase{
            "ReasonPaperAndBreakdown", 22, {"Tfrm_rep_ReasonPaper_Ver5", "Tfrm_rep_Danga_Ver512"}, 9, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
