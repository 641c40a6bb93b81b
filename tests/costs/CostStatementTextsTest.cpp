// The formula and rate texts of the calculator's lines: the edition and bid-kind exceptions, and
// numbers written in the general form whatever text the database gave.
#include "costs/CostStatementTexts.h"

#include <gtest/gtest.h>

using namespace morvane::costs;

namespace {

// Builds a cost line with only the fields the texts read. The default ratio "5" is why cases
// without a ratio expect "5%".
TCostLine Line(int target, std::string ratio = "5", std::string kind = "", std::string addCost = "") {
    TCostLine l;
    l.Target = target;
    l.Ratio = std::move(ratio);
    l.Kind = std::move(kind);
    l.AddCost = std::move(addCost);
    return l;
}

// Each case pairs an edition with its order organisation id ("106" for edition 6) and a bid kind.
// An empty expected text means the line gets no text for that edition, kind or target.
TEST(CostTexts, StandardFormulaByEditionBidKindAndRate) {
    const struct {
        int Edition;
        std::string BidKind, OrderOrgId;
        TCostLine Line;
        std::string Formula, Rate;
    } cases[] = {
        {6, "1", "106", Line(1, "9.1"), "노무비의", "9.1%"},
        {6, "1", "106", Line(7, "0"), "고정금액", ""},
        {6, "1", "106", Line(5, "0"), "총합계의", "0%"},
        {6, "1", "106", Line(5, "5.0"), "총합계의", "5%"},
        {2, "A0", "102", Line(5, "0"), "", ""},
        {2, "0", "102", Line(2, "0", "B"), "", ""},
        {2, "1", "102", Line(2, "0", "B"), "직접 노무비의", "0%"},
        {14, "1", "114", Line(5, "10", "H"), "", "10%"},
        {14, "1", "114", Line(12), "설계금액 * 투찰율", ""},
        {14, "1", "114", Line(4), "직접공사비의", "5%"},
        {1, "1", "101", Line(5), "", "5%"},
        {5, "1", "105", Line(14), "현장설명서에 준함", "5%"},
        {9, "1", "109", Line(16), "", ""},
    };
    for (const auto& c : cases) {
        // The last two context values are zero here. The guarantee test below shows them printed
        // in the formula.
        const TCostTextContext context{c.Edition, c.BidKind, c.OrderOrgId, 0, 0};
        // The message names the edition and target so the failing case can be found.
        EXPECT_EQ(StandardFormulaText(context, c.Line), c.Formula)
            << c.Edition << " target " << c.Line.Target;
        EXPECT_EQ(StandardRateText(context, c.Line), c.Rate) << c.Edition << " target " << c.Line.Target;
    }
}

// The additional cost " 50.0 " prints as 50 and an empty one as 0. "12.34567" prints as 12.3457,
// six significant digits with trailing zeros dropped. Edition 6 target 10 prints the period 2.75,
// and edition 15 target 11 prints the 12.5 deduction with a period of 0. The formula lines are
// separated by CRLF.
TEST(CostTexts, GuaranteeTextsWriteTheirNumbersInTheGeneralForm) {
    const TCostTextContext ed6{6, "1", "106", 2.75L, 0};
    EXPECT_EQ(
        StandardFormulaText(ed6, Line(10, "5", "", " 50.0 ")),
        "공사이행보증서발급수수료 계상\r\n((재료비+직접노무비+산출경비)*요율\r\n + 50만원)*공사기간{2.75년}");
    EXPECT_EQ(
        StandardFormulaText(ed6, Line(10, "5", "", "")),
        "공사이행보증서발급수수료 계상\r\n((재료비+직접노무비+산출경비)*요율\r\n + 0만원)*공사기간{2.75년}");
    const TCostTextContext ed15{15, "1", "115", 0, 12.5L};
    EXPECT_EQ(StandardFormulaText(ed15, Line(11, "5", "", "12.34567")),
              "공사이행보증서발급수수료 계상\r\n((재료비+직접노무비+산출경비-12.5억원)*요율\r\n + "
              "12.3457만원)*공사기간{0년}");
}

TEST(CostTexts, MergedMaterialAndEdition13) {
    const TCostTextContext bid{14, "1", "114", 0, 0}, bid0{13, "A0", "113", 0, 0};
    EXPECT_EQ(MergedMaterialRateText(Line(1, "0")), "");
    // A ratio of "2.50" prints as 2.5%, and "0" gives no rate at all.
    EXPECT_EQ(MergedMaterialRateText(Line(1, "2.50")), "2.5%");
    EXPECT_EQ(MergedMaterialFormulaText(bid, Line(5, "10", "H")), "");
    // This formula differs by one character from the standard formula for target 12 in edition 14.
    EXPECT_EQ(MergedMaterialFormulaText(bid, Line(12)), "설계금액 * 투찰률");
    EXPECT_EQ(Edition13FormulaText(bid0, Line(10, "0")), "");
    EXPECT_EQ(Edition13FormulaText(bid0, Line(10, "3")), "(직접공사비+간접공사비)의");
    EXPECT_EQ(Edition13FormulaText(bid0, Line(16)), "설계금액*투찰율");
    // The target is read through its number value, so "11.0" gives 11 and an empty text gives 0.
    EXPECT_EQ(TargetOf("11.0"), 11);
    EXPECT_EQ(TargetOf(""), 0);
}

} // namespace
