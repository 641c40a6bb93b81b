// The industry subcontract bill (jobs 127 and 152) in process, measured with Qt's font metrics
// and with the layout check on, on a bill as wide as real ones get: item names and sizes of 60
// characters, a part name of 30, unit prices of nine digits and two decimals, quantities of six
// digits and three decimals, item amounts of ten digits and totals of eleven, some negative.
// Nothing may be cut or crossed, every money column prints at one size of at least 5 pt, the
// rules reach down the grown rows, and each total stands where its column's amounts end.
#include "platform/Utf8.h"
#include "platform/report/RpTextLayout.h"
#include "platform/report/qt/RpQtMeasurer.h"
#include "tests/app/AppFixture.h"
#include "tests/report/FakeFrontEnd.h"
#include "tests/report/ReportTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

namespace {

// The first n characters of a text repeated as often as needed.
std::string Chars(const std::string& pattern, std::size_t n) {
    std::string out;
    for (std::size_t count = 0; count < n;)
        for (std::size_t pos = 0; pos < pattern.size() && count < n; ++count) {
            const std::size_t from = pos;
            NextUtf8Char(pattern, pos);
            out += pattern.substr(from, pos - from);
        }
    return out;
}

// Six items of industry "I01" in one part. Each carries one cost kind: six-digit quantities at
// 70,000.25 and 9.5 at 987,654,321.55 give bid amounts of ten digits, eleven in each kind's
// total. The stored subcontract amounts are ten digits times `subcontractScale`, the labour ones
// negative, so that the labour total is "-50,617,283,940" times it.
TSampleBid WideBill(double subcontractScale = 1) {
    TSampleBidOptions o;
    o.Parts = {{Chars("한빛시 하수관로 정비공사 토목 제1공구 ", 30), 1}};
    o.SundryRows = false;
    TSampleBid bid = MakeSampleBid(o);
    for (const char* t : {"Bid_Detail", "BID_DETAILNEWREG", "BID_INDUSTRYPARTSPEC", "BID_INDUSTRYEXDETAIL"})
        bid.RemoveTable(t);
    const std::string name = Chars("철근콘크리트 구조물 거푸집 설치 및 해체(합판 3회) 및 부대공사 일체 ", 60);
    const std::string size = Chars("D300x1500mm 고강도 KS F 4403 원심력 철근콘크리트관 B형 ", 60);
    for (int i = 0; i < 6; ++i) {
        const bool many = i % 2 == 0;
        const double qty = many ? 123456.789 : 9.5, price = many ? 70000.25 : 987654321.55;
        double prices[3] = {0, 0, 0};
        prices[i % 3] = price;
        const double m = (i == 3 ? -1234567890.0 : 9876543210.0) * subcontractScale,
                     l = (i == 4 ? -1234567890.0 : -9876543210.0) * subcontractScale,
                     e = 1234567890.0 * subcontractScale;
        bid.Add("Bid_Detail")
            .Set("BP_Cd", std::string("1"))
            .Set("BD_DetailCd", std::int64_t{10 + i})
            .Set("BD_Class", std::string("S"))
            .Set("BD_Kind", std::string("0"))
            .Set("BD_Level", std::int64_t{2})
            .Set("BD_Name", name)
            .Set("BD_Size", size)
            .Set("BD_Unit", std::string("M3"))
            .Set("BD_Qty", qty)
            .Set("BD_MPrice", prices[0])
            .Set("BD_LPrice", prices[1])
            .Set("BD_EPrice", prices[2])
            .Set("BD_TPrice", price)
            .Set("BD_ORDERNO", std::to_string(i + 1));
        bid.Add("BID_INDUSTRYPARTSPEC")
            .Set("BP_Cd", std::string("1"))
            .Set("BD_DetailCd", std::int64_t{10 + i})
            .Set("BD_INDUSTRYCODE", std::string("I01"))
            .Set("BD_Qty", qty)
            .Set("BD_SUBMPrice", price)
            .Set("BD_SUBLPrice", price)
            .Set("BD_SUBEPrice", price)
            .Set("BD_SUBTPrice", price)
            .Set("BD_SUBMCOST", m)
            .Set("BD_SUBLCOST", l)
            .Set("BD_SUBECOST", e)
            .Set("BD_SUBTCOST", m + l + e);
    }
    return bid;
}

struct TRun {
    std::string Text;
    double Left, Right, Baseline, Size;
};

struct TRule {
    double X, Top, Bottom;
};

// A page's text runs and vertical rules.
struct TPageView {
    std::vector<TRun> Runs;
    std::vector<TRule> Rules;

    TPageView(const TRpDocument& doc, const TRpPage& page) {
        for (const TRpTextOp* t : TextOps(page))
            Runs.push_back({t->Text, t->X, t->X + t->Width, t->Y, doc.Font(t->Font).Size});
        for (const TRpLineOp* l : OpsOf<TRpLineOp>(page))
            if (std::abs(l->X1 - l->X2) < 0.01)
                Rules.push_back({l->X1, std::min(l->Y1, l->Y2), std::max(l->Y1, l->Y2)});
    }
    // The nearest vertical rule at height y right of x (left of it when `left`).
    std::optional<double> RuleBeside(double x, double y, bool left) const {
        std::optional<double> best;
        for (const TRule& r : Rules) {
            if (y < r.Top - 0.01 || y > r.Bottom + 0.01 || (left ? r.X > x : r.X < x)) continue;
            if (!best || (left ? r.X > *best : r.X < *best)) best = r.X;
        }
        return best;
    }
    std::vector<const TRun*> Find(const std::string& text) const {
        std::vector<const TRun*> found;
        for (const TRun& r : Runs)
            if (r.Text == text) found.push_back(&r);
        return found;
    }
};

class IndustryBillLayout : public TJobFormFixture {
protected:
    TFakeFrontEnd FrontEnd;

    void SetUp() override {
        TJobFormFixture::SetUp();
        setenv("MORVANE_LAYOUT_CHECK", "1", 1);
        RpInstallQtMeasurer();
    }
    void TearDown() override {
        unsetenv("MORVANE_LAYOUT_CHECK");
        TJobFormFixture::TearDown();
    }
    TRpDocument Print(const TSampleBid& bid, int job) {
        OpenBid(bid);
        Global.EditionNo = bid.Options.EditionNo;
        Form->LoadBidInfo("테스트");
        TRpDocument doc;
        FrontEnd.WhilePreviewOpen = [&](TRpPrinter& printer) { doc = printer.Document(); };
        Form->sParam2 = "I01";
        Form->sParam3 = "철근콘크리트공사 하도급";
        Form->JobNo = job;
        Form->RunJob(job);
        EXPECT_EQ(Form->ResultCode, 0);
        return doc;
    }
};

// A money column is as wide as ten-digit amounts at its design size; one holding wider amounts
// prints all of them, and its total, at the one size at which its widest fits.
TEST_F(IndustryBillLayout, WideAmountsFitAtOneSizeAndTotalsStandUnderTheirColumns) {
    struct TCase {
        const char* Name;
        double SubcontractScale;
        std::vector<std::string> Totals; // some of the last page's
        std::size_t MoneySizes;          // how many sizes the money columns print at
    };
    const std::vector<TCase> cases = {
        // Nothing has to shrink: every money column prints at the one design size.
        {"ten digits",
         1,
         {"48,148,148,160", "-50,617,283,940", "7,407,407,340", "4,938,271,560", "18,024,722,148",
          "54,074,166,444"},
         1},
        // Twelve-digit subcontract amounts: their four columns each print smaller, at the size of
        // their widest (the material and expense amounts at one, the labour and total ones, with a
        // sign, at another), and the unit prices and the bid amounts keep the design size.
        {"twelve digits",
         100,
         {"4,814,814,816,000", "-5,061,728,394,000", "740,740,734,000", "493,827,156,000", "18,024,722,148",
          "54,074,166,444"},
         3},
    };
    for (const TCase& c : cases) {
        for (int job : {127, 152}) {
            SCOPED_TRACE(c.Name);
            SCOPED_TRACE(job);
            const TSampleBid bid = WideBill(c.SubcontractScale);
            const TRpDocument doc = Print(bid, job);
            ASSERT_GE(doc.PageCount(), 1);
            for (const std::string& finding : doc.LayoutFindingTexts())
                ADD_FAILURE() << finding;

            std::set<double> moneySizes;
            int totalsSeen = 0;
            // Each column's cell, right edge and size, the same on every page.
            std::vector<std::optional<double>> cellRights(16), rightEdges(16), sizes(16);
            for (int p = 1; p <= doc.PageCount(); ++p) {
                SCOPED_TRACE(p);
                const TPageView page(doc, doc.Page(p));
                const auto amountHeads = page.Find("금액"), priceHeads = page.Find("단가");
                ASSERT_EQ(amountHeads.size(), 8u);
                ASSERT_EQ(priceHeads.size(), 8u);
                const double headBottom = amountHeads[0]->Baseline + 5;
                const auto label = page.Find("하도급계약별 직접공사비 합계");
                const double totalLine = label.empty() ? 1e9 : label[0]->Baseline;
                std::vector<const TRun*> heads(amountHeads);
                heads.insert(heads.end(), priceHeads.begin(), priceHeads.end());
                for (std::size_t h = 0; h < heads.size(); ++h) {
                    const bool amountColumn = h < amountHeads.size();
                    const double centre = (heads[h]->Left + heads[h]->Right) / 2;
                    // The column's cell in the item rows, and the numbers printed in it.
                    std::optional<double>& cellRight = cellRights[h];
                    std::optional<double>& rightEdge = rightEdges[h];
                    std::optional<double>& size = sizes[h];
                    int items = 0;
                    for (const TRun& r : page.Runs) {
                        if (r.Baseline < headBottom || r.Baseline > totalLine - 6 || !RpIsNumberText(r.Text))
                            continue;
                        const auto left = page.RuleBeside(centre, r.Baseline, true),
                                   right = page.RuleBeside(centre, r.Baseline, false);
                        ASSERT_TRUE(left && right) << r.Text;
                        if (r.Left < *left || r.Right > *right) continue; // another column's
                        ++items;
                        // Right-aligned in one cell at one size.
                        if (!rightEdge) cellRight = right, rightEdge = r.Right, size = r.Size;
                        EXPECT_NEAR(r.Right, *rightEdge, 0.01) << r.Text;
                        EXPECT_DOUBLE_EQ(r.Size, *size) << r.Text;
                        EXPECT_GE(r.Size, 5) << r.Text;
                        moneySizes.insert(r.Size);
                        // The rules beside it reach down the whole line however tall the row grew.
                        for (double y : {r.Baseline - r.Size, r.Baseline + r.Size / 4}) {
                            EXPECT_EQ(page.RuleBeside(centre, y, true), left) << r.Text;
                            EXPECT_EQ(page.RuleBeside(centre, y, false), right) << r.Text;
                        }
                    }
                    // A page holds items, or the total row alone after the pages that hold them.
                    ASSERT_TRUE(items > 0 || (rightEdge && !label.empty()))
                        << heads[h]->Text << " at " << centre;
                    if (!amountColumn || label.empty()) continue;
                    // The kind's total: in the total row, ending where the column's amounts end, in a
                    // cell whose rule on the right is the column's own, at the column's size.
                    const TRun* total = nullptr;
                    for (const TRun& r : page.Runs)
                        if (std::abs(r.Baseline - totalLine) < 6 && RpIsNumberText(r.Text) &&
                            std::abs(r.Right - *rightEdge) < 1)
                            total = &r;
                    ASSERT_TRUE(total) << "no total under the amounts at " << *rightEdge;
                    ++totalsSeen;
                    EXPECT_NEAR(total->Right, *rightEdge, 0.01) << total->Text;
                    EXPECT_EQ(page.RuleBeside(total->Right, total->Baseline, false), cellRight)
                        << total->Text;
                    EXPECT_DOUBLE_EQ(total->Size, *size) << total->Text;
                }
            }
            EXPECT_EQ(totalsSeen, 8);
            // The totals of the subcontract and of the bid, the subcontract labour one negative.
            const std::string last = doc.PageText(doc.PageCount());
            for (const std::string& total : c.Totals)
                EXPECT_NE(last.find(total), std::string::npos) << total << "\n" << last;
            EXPECT_EQ(moneySizes.size(), c.MoneySizes);
        }
    }
}

} // namespace
