// The cover pages: amounts in Korean words, the cover's amount and name lines, and jobs 7, 92
// and 157 run on sample bids through a recording front end, their totals checked against sums
// worked out here from the sample's rows.
#include "platform/NumberText.h"
#include "platform/report/RpTextLayout.h"
#include "reports/bid/CoverLines.h"
#include "reports/bid/CoverQueries.h"
#include "reports/bid/rpt_rpt_FirstPage.h"
#include "reports/bid/rpt_rpt_FirstPage_Dae.h"
#include "tests/report/ReportJobFixture.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Checks how amounts become Korean words in both cover classes, the helpers for the cover's amount
// and name lines, and jobs 7, 92 and 157 run on sample bids. ExpectedTotal and
// ExpectedRevisableTotal recompute each job's total from the sample's rows, and the printed words
// and figures must match those sums. CoverJobTest::Run clears the recorded previews, sets JobNo,
// runs the job and returns the one preview the fixture's front end recorded, so Open must load a
// bid first. Later tests hook WhilePreviewOpen to inspect the title layout, and make a query or a
// handler fail to check that the error reaches the caller.
TEST(AmountToWords, HandWorkedTable) {
    const struct {
        const char* Digits;
        const char* Words;
    } cases[] = {
        {"", ""},
        {"0", ""},
        {"1", "일"},
        {"10", "일십"},
        {"11", "일십일"},
        {"101", "일백일"},
        {"1001", "일천일"},
        {"10000", "일만"},
        {"10001", "일만일"},
        {"100010", "일십만일십"},
        {"12345678", "일천이백삼십사만오천육백칠십팔"},
        {"100000001", "일억일"},
        {"64539847000", "육백사십오억삼천구백팔십사만칠천"},
        {"1000000000000", "일조"},
        {"1000000000001", "일조일"},
        {"00000000", ""},
        // Groups up to 해 (the sixth); digits beyond the 24th from the right are dropped.
        {"100000000000000000000", "일해"},
        {"9000000000000000000000001", "일"},
    };
    // Each digit string goes through both classes and must give the same words. Zero groups add
    // nothing: "100010" splits into the groups "10" and "0010", which give "일십만" and "일십".
    for (const auto& c : cases) {
        EXPECT_EQ(Trpt_FirstPage::AmountToWords(c.Digits), c.Words) << c.Digits;
        EXPECT_EQ(Trpt_FirstPageDae::AmountToWords(c.Digits), c.Words) << c.Digits;
    }
    // FourDigitsToWords reads one four-digit group, and leading zeros say nothing, so "0101" gives
    // only the hundreds and the units.
    EXPECT_EQ(Trpt_FirstPage::FourDigitsToWords("0000"), "");
    EXPECT_EQ(Trpt_FirstPage::FourDigitsToWords("0101"), "일백일");
}

TEST(CoverLines, AmountsInWordsAndFigures) {
    const struct {
        long double Total;
        const char* Words;
        const char* Figures;
    } cases[] = {
        {0, "원정", "(￦ )"},
        {-2500, "마이너스 이천오백원정", "(￦ -2,500)"},
        {1234.5, "일천이백삼십오원정", "(￦ 1,235)"},
        {1234.49, "일천이백삼십사원정", "(￦ 1,234)"},
        {1e12, "일조원정", "(￦ 1,000,000,000,000)"},
        {64539847000, "육백사십오억삼천구백팔십사만칠천원정", "(￦ 64,539,847,000)"},
    };
    // Zero prints no digits at all, only "원정" and "(￦ )". A negative total gets "마이너스 " before its
    // words and a minus sign in its figures. Fractions round to the nearest unit: 1234.5 shows as
    // 1,235 and 1234.49 as 1,234.
    for (const auto& c : cases) {
        EXPECT_EQ(CoverAmountWords(c.Total), c.Words) << FloatToStr(c.Total);
        EXPECT_EQ(CoverAmountFigures(c.Total), c.Figures) << FloatToStr(c.Total);
    }
}

// Line 1 holds the first 51 bytes (50 when byte 51 begins a Korean character), line 2 the rest:
// no character is cut or printed twice.
TEST(CoverLines, BidNameOverTwoLines) {
    using TLines = std::vector<std::string>;
    // A 49-byte name stays on one line. At 50 bytes there are already two entries, the second one
    // empty. With 51 bytes plus "bc", the split falls after byte 51.
    const std::string a49(49, 'a'), a50(50, 'a'), a51(51, 'a');
    EXPECT_EQ(CoverBidNameLines(a49), TLines{a49});
    EXPECT_EQ(CoverBidNameLines(a50), (TLines{a50, ""}));
    EXPECT_EQ(CoverBidNameLines(a51 + "bc"), (TLines{a51, "bc"}));
    // 50 bytes of ASCII, then Korean: byte 51 is the first byte of "하".
    EXPECT_EQ(CoverBidNameLines(a50 + "하수관로공사"), (TLines{a50, "하수관로공사"}));
    // 25 Korean characters fill 50 bytes; "x" is byte 51.
    std::string korean;
    for (int i = 0; i < 25; ++i)
        korean += "가";
    EXPECT_EQ(CoverBidNameLines(korean + "x정비"), (TLines{korean + "x", "정비"}));
    // Byte 51 ends a Korean character (it began at byte 50).
    EXPECT_EQ(CoverBidNameLines(a49 + "관로" + "공사"), (TLines{a49 + "관", "로공사"}));
    // An empty name still gives one (empty) line.
    EXPECT_EQ(CoverBidNameLines(""), TLines{""});
}

// ---- the jobs ----

using TKinds = std::set<std::string>;

// Reads a column as a number, whether it is stored as a double or as a 64-bit integer. A missing
// column or any other alternative counts as 0, so absent columns add nothing to a sum.
double Num(const TSampleRow& row, const std::string& column) {
    const TSqlValue* v = row.Get(column);
    if (!v) return 0;
    if (const auto* d = std::get_if<double>(v)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(v)) return static_cast<double>(*i);
    return 0;
}

// The sum the Part's rule gives: item amounts of the kinds not excluded, added items and the
// added quantities' amounts (each product's whole part), for one part or the whole bid.
long double ExpectedTotal(const TSampleBid& bid, const TKinds& excluded, const std::string& part = "") {
    long double total = 0;
    // An empty part code means the whole bid; otherwise only rows whose BP_Cd matches are counted.
    auto inPart = [&](const TSampleRow* r) { return part.empty() || r->Text("BP_Cd") == part; };
    // Only bill rows of class "S" whose kind is not excluded add their BD_TCost.
    for (const TSampleRow* r : bid.RowsOf("Bid_Detail"))
        if (inPart(r) && r->Text("BD_Class") == "S" && !excluded.count(r->Text("BD_Kind")))
            total += Num(*r, "BD_TCost");
    for (const TSampleRow* r : bid.RowsOf("BID_DETAILADD"))
        if (inPart(r)) total += Num(*r, "BDA_TCost");
    // For each added-quantity row, find the bill row with the same part and detail code, then
    // truncate the quantity times each of the three unit prices separately. Quantity 1.5 with
    // prices 1001, 333 and 0 adds 1501 + 499 + 0 = 2000, not the 2001 that truncating the sum
    // would give.
    for (const TSampleRow* a : bid.RowsOf("BID_DETAILADDQTY")) {
        if (!inPart(a)) continue;
        for (const TSampleRow* d : bid.RowsOf("Bid_Detail"))
            if (d->Text("BP_Cd") == a->Text("BP_Cd") && d->Text("BD_DetailCd") == a->Text("BD_DetailCd"))
                for (const char* price : {"BD_MPrice", "BD_LPrice", "BD_EPrice"})
                    total += std::trunc(Num(*a, "BD_ADDQTY") * Num(*d, price));
    }
    return total;
}

// Starts from edition 2's sum, which excludes kinds 2 and 3, and takes back everything
// ExpectedTotal added for added items and added quantities over the whole bid. It then adds the
// BID_DETAILNEWREG rows, so the result does not depend on the edition.
long double ExpectedRevisableTotal(const TSampleBid& bid) {
    long double total = ExpectedTotal(bid, {"2", "3"});
    for (const TSampleRow* r : bid.RowsOf("BID_DETAILADD"))
        total -= Num(*r, "BDA_TCost");
    for (const TSampleRow* a : bid.RowsOf("BID_DETAILADDQTY"))
        for (const TSampleRow* d : bid.RowsOf("Bid_Detail"))
            if (d->Text("BP_Cd") == a->Text("BP_Cd") && d->Text("BD_DetailCd") == a->Text("BD_DetailCd"))
                for (const char* price : {"BD_MPrice", "BD_LPrice", "BD_EPrice"})
                    total -= std::trunc(Num(*a, "BD_ADDQTY") * Num(*d, price));
    for (const TSampleRow* r : bid.RowsOf("BID_DETAILNEWREG"))
        total += Num(*r, "BD_TCost");
    return total;
}

// Substring test on the joined page text; a value may sit inside a longer line.
bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Unlike Holds, this needs one text run to equal the text exactly.
bool HasRun(const std::vector<std::string>& runs, const std::string& text) {
    return std::find(runs.begin(), runs.end(), text) != runs.end();
}

class CoverJobTest : public TReportJobFixture {
protected:
    // Runs a job and returns what its one preview showed.
    TPreviewSeen Run(int job) {
        // Clearing first means the size check below counts only this job's preview.
        FrontEnd.Previews.clear();
        Form->JobNo = job;
        Form->RunJob(job);
        EXPECT_EQ(Form->ResultCode, 0);
        EXPECT_EQ(FrontEnd.Previews.size(), 1u);
        // With no preview, an empty record is returned, so later at() calls and size assertions
        // fail as test failures.
        return FrontEnd.Previews.empty() ? TPreviewSeen{} : FrontEnd.Previews.back();
    }
};

TEST_F(CoverJobTest, Job7SumsTheKindsOfTheEdition) {
    for (const int edition : {1, 2}) {
        SCOPED_TRACE(edition);
        const TSampleBid bid = MakeSampleBid({.EditionNo = edition, .AddedItems = true});
        Open(bid);
        const long double total =
            ExpectedTotal(bid, edition == 1 ? TKinds{"1", "2", "3", "9", "18"} : TKinds{"2", "3"});
        const TPreviewSeen seen = Run(7);
        EXPECT_EQ(seen.ReportClass, "Trpt_FirstPage");
        ASSERT_EQ(seen.PageTexts.size(), 1u);
        EXPECT_TRUE(seen.Landscape[0]);
        const std::string& page = seen.PageTexts[0];
        for (const std::string& expected :
             {std::string("입 찰 금 액  산 출 내 역 서"), std::string("관  리    번  호 :"), Global.ConstCd,
              Global.BidName, Global.CoName, Global.CoChiefName, CoverAmountWords(total),
              CoverAmountFigures(total)})
            EXPECT_TRUE(Holds(page, expected)) << expected << "\n" << page;
        EXPECT_TRUE(CoverAmountWords(total).ends_with("원정"));
        // A total above a million makes the words check more than the bare "원정" that a zero total
        // would also print.
        EXPECT_GT(total, 1e6);
    }
    // The editions sum different kinds.
    const TSampleBid bid = MakeSampleBid({.AddedItems = true});
    // The sample must tell the two exclusion sets apart, or the edition loop above would prove
    // nothing.
    EXPECT_NE(ExpectedTotal(bid, {"1", "2", "3", "9", "18"}), ExpectedTotal(bid, {"2", "3"}));
}

TEST_F(CoverJobTest, Job7ContractTitleAndABidWithoutBillRows) {
    TSampleBid contract = MakeSampleBid({.BidKind = "A1"});
    Open(contract);
    // Bid kind "A1" switches the cover to the contract-amount title.
    EXPECT_TRUE(Holds(Run(7).PageTexts.at(0), "도 급 계 약 금 액  산 출 내 역 서"));

    TSampleBid empty = MakeSampleBid();
    // Without bill rows the cover still prints its title, and the amount runs read as a zero
    // total.
    empty.RemoveTable("Bid_Detail");
    Open(empty);
    const std::vector<std::string> runs = Run(7).PageRuns.at(0);
    EXPECT_TRUE(HasRun(runs, "입 찰 금 액  산 출 내 역 서"));
    EXPECT_TRUE(HasRun(runs, "원정"));
    EXPECT_TRUE(HasRun(runs, "(￦ )"));
}

TEST_F(CoverJobTest, Job157SumsItemsAndNewlyRegisteredItemsInEveryEdition) {
    for (const int edition : {1, 2}) {
        SCOPED_TRACE(edition);
        const TSampleBid bid = MakeSampleBid({.EditionNo = edition, .AddedItems = true});
        Open(bid);
        // The same expected sum is used for both editions; see ExpectedRevisableTotal.
        const long double total = ExpectedRevisableTotal(bid);
        const TPreviewSeen seen = Run(157);
        EXPECT_EQ(seen.ReportClass, "Trpt_FirstPage");
        ASSERT_EQ(seen.PageTexts.size(), 1u);
        EXPECT_TRUE(Holds(seen.PageTexts[0], CoverAmountWords(total))) << seen.PageTexts[0];
        EXPECT_TRUE(Holds(seen.PageTexts[0], CoverAmountFigures(total)));
    }
}

TEST_F(CoverJobTest, Job92PrintsAPageForEachNamedPartWithBillRows) {
    const struct {
        int Edition;
        const char* CostAccountType;
        TKinds Excluded;
    } cases[] = {
        {1, "1", {"1", "2", "3", "9", "18"}},
        {1, "2", {"1", "2", "3", "6", "9", "18"}},
        {2, "1", {"2", "3"}},
        {7, "0", {"2", "3", "6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Edition) + "/" + c.CostAccountType);
        TSampleBidOptions o{.EditionNo = c.Edition, .AddedItems = true};
        o.CostAccountType = c.CostAccountType;
        // A part without a name and a part without bill rows get no page.
        o.Parts = {{"토목공사", 2}, {"", 1}, {"건축공사", 1}};
        TSampleBid bid = MakeSampleBid(o);
        // Part 4 has a name but no bill rows, so it must get no page either.
        bid.Add("Bid_Part").Set("BP_Cd", std::string("4")).Set("BP_Name", std::string("조경공사"));
        Open(bid);
        const TPreviewSeen seen = Run(92);
        EXPECT_EQ(seen.ReportClass, "Trpt_FirstPageDae");
        // Only two pages are expected: the named parts with bill rows, which come out under codes
        // 1 and 3 (the unnamed part comes out as 2).
        ASSERT_EQ(seen.PageTexts.size(), 2u);
        const char* names[] = {"토목공사", "건축공사"};
        const char* codes[] = {"1", "3"};
        for (int p = 0; p < 2; ++p) {
            const std::string& page = seen.PageTexts[static_cast<std::size_t>(p)];
            // Each page's total is recomputed over that part's rows only.
            const long double total = ExpectedTotal(bid, c.Excluded, codes[p]);
            EXPECT_TRUE(seen.Landscape[static_cast<std::size_t>(p)]);
            EXPECT_TRUE(Holds(page, std::string("입 찰 금 액  산 출 내 역 서(") + names[p] + ")")) << page;
            EXPECT_TRUE(Holds(page, CoverAmountWords(total))) << CoverAmountWords(total) << "\n" << page;
            EXPECT_TRUE(Holds(page, CoverAmountFigures(total)));
            EXPECT_TRUE(Holds(page, Global.ConstCd));
            EXPECT_TRUE(Holds(page, Global.CoChiefName));
        }
    }
}

TEST_F(CoverJobTest, Job92ForAContractAndForABidWithoutNamedParts) {
    Open(MakeSampleBid({.BidKind = "A0"}));
    const TPreviewSeen contract = Run(92);
    ASSERT_EQ(contract.PageTexts.size(), 3u);
    // For bid kind "A0", the second of the three pages must carry the contract title and must not
    // name that part.
    EXPECT_TRUE(Holds(contract.PageTexts[1], "도 급 계 약 금 액  산 출 내 역 서"));
    EXPECT_FALSE(Holds(contract.PageTexts[1], "건축공사"));

    TSampleBidOptions o;
    // When the sample's only part has no name, job 92 opens a preview with no pages and shows no
    // message.
    o.Parts = {{"", 1}};
    Open(MakeSampleBid(o));
    EXPECT_TRUE(Run(92).PageTexts.empty()); // a preview without pages, no message
    EXPECT_TRUE(Transcript().empty());
}

// Previewing twice shows the first part again (the table is rewound before generation); a
// handler that fails ends the preview and reaches the caller.
TEST_F(CoverJobTest, PerPartCoverPreviewedTwiceAndWithAFailingHandler) {
    Open(MakeSampleBid());
    // Builds the per-part cover directly over the query's table, bypassing the job, so Preview can
    // be called twice on the same report.
    TSQLiteTable parts = Dm.BidDb->GetTable(PartAmountCoverSql(2, "1"));
    Trpt_FirstPageDae report(*Form, parts);
    report.Preview();
    report.Preview();
    ASSERT_EQ(FrontEnd.Previews.size(), 2u);
    EXPECT_EQ(FrontEnd.Previews[0].PageTexts.size(), 3u);
    EXPECT_EQ(FrontEnd.Previews[0].PageTexts, FrontEnd.Previews[1].PageTexts);

    // A table without the cover's columns makes generation throw. The front end records an abort,
    // and no preview form for that printer is left open.
    TSQLiteTable wrong = Dm.BidDb->GetTable("SELECT 1 AS OTHER");
    Trpt_FirstPageDae broken(*Form, wrong);
    EXPECT_THROW(broken.Preview(), ESQLiteException);
    EXPECT_EQ(FrontEnd.Calls.back(), "abort Trpt_FirstPageDae");
    EXPECT_TRUE(FrontEnd.OpenPreviewForms(broken.Printer()).empty());
}

TEST_F(CoverJobTest, AFailingQueryReachesTheCallerAndLeavesNoPreviewOpen) {
    TSampleBid bid = MakeSampleBid();
    Open(bid);
    // Dropping a table the jobs read makes their queries fail. The exception must reach RunJob's
    // caller before any preview is recorded.
    Dm.BidDb->ExecSQL("DROP TABLE BID_DETAILADD");
    for (const int job : {7, 92}) {
        FrontEnd.Previews.clear();
        Form->JobNo = job;
        EXPECT_THROW(Form->RunJob(job), ESQLiteException) << job;
        EXPECT_TRUE(FrontEnd.Previews.empty());
    }
}

// A part name of some twenty Hangul makes the title wider than the page: it wraps at its size
// onto the lines below it, each centred, before the management number; so does a name too long
// for two lines. A short name keeps its one line.
TEST_F(CoverJobTest, Job92TitleWrapsBelowItselfAtItsSize) {
    TSampleBidOptions o;
    const std::string longName = "한빛시 하수관로 정비공사 중 토목공사 제1공구";
    std::string tooLong;
    for (int i = 0; i < 4; ++i)
        tooLong += "아주 긴 공구 이름의 정비공사 ";
    o.Parts = {{"토목공사", 1}, {longName, 1}, {tooLong, 1}};
    Open(MakeSampleBid(o));
    // The title's design size is 26 points on a page 842 points wide, with 10 mm margins converted
    // to points.
    const double design = 26, pageWidth = 842, margin = RpMmToPoints(10);
    struct TTitle {
        std::vector<std::string> Lines;
        // The flags are combined across all of a title's lines (Clipped by or, the others by and),
        // so one stray line fails the whole title.
        bool WithinPage = true, Centred = true, Clipped = false, AtDesignSize = true, AboveTheRows = true;
    };
    std::vector<TTitle> titles;
    std::vector<std::string> findings;
    // The front end calls this while the preview is still open, before it closes the preview's
    // forms.
    FrontEnd.WhilePreviewOpen = [&](TRpPrinter& printer) {
        const TRpDocument& doc = printer.Document();
        findings = doc.LayoutFindingTexts();
        for (int p = 1; p <= doc.PageCount(); ++p) {
            TTitle title;
            double rows = 0;
            // The management-number label starts with "관"; the Y of the last such text marks where
            // the rows begin.
            for (const TRpTextOp* t : TextOps(doc.Page(p)))
                if (t->Text.starts_with("관")) rows = t->Y;
            for (const TRpTextOp* t : TextOps(doc.Page(p))) {
                // The title's lines are the texts in its bold face, larger than every value.
                if (doc.Font(t->Font).Size < design * kRpShrinkFloor) continue;
                title.Lines.push_back(t->Text);
                title.WithinPage = title.WithinPage && t->X >= margin && t->X + t->Width <= pageWidth - margin;
                // Centred means the line's midpoint lies within 1 point of the page's middle.
                title.Centred = title.Centred && std::abs(t->X + t->Width / 2 - pageWidth / 2) < 1;
                title.Clipped = title.Clipped || t->Clip.has_value();
                title.AtDesignSize = title.AtDesignSize && doc.Font(t->Font).Size == design;
                // Each title line must sit more than one design size above the label.
                title.AboveTheRows = title.AboveTheRows && t->Y < rows - design;
            }
            titles.push_back(title);
        }
    };
    Run(92);
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles[0].Lines, std::vector<std::string>{"입 찰 금 액  산 출 내 역 서(토목공사)"});
    const std::string names[] = {longName, tooLong};
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const TTitle& t = titles[static_cast<std::size_t>(i)];
        EXPECT_GE(t.Lines.size(), 2u);
        std::string printed, whole = "입 찰 금 액  산 출 내 역 서(" + names[i - 1] + ")";
        for (const std::string& line : t.Lines)
            printed += line;
        // Spaces are removed from both sides before comparing, since wrapping may drop or move
        // spaces at the breaks.
        std::erase(printed, ' ');
        std::erase(whole, ' ');
        EXPECT_EQ(printed, whole);
        EXPECT_TRUE(t.WithinPage);
        EXPECT_TRUE(t.Centred);
        EXPECT_FALSE(t.Clipped);
        EXPECT_TRUE(t.AtDesignSize);
        EXPECT_TRUE(t.AboveTheRows);
    }
    // The document must report no layout findings for any of the three pages.
    EXPECT_EQ(findings, std::vector<std::string>{});
}

} // namespace
