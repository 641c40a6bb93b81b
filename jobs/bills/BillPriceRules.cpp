// Price floors and sign rules (see BillPriceRules.h). The arithmetic is the host's: 80-bit
// extended products and differences, the rounded floors on double-precision operands.
#include "jobs/bills/BillPriceRules.h"

#include "app/u_SysLib.h"
#include "jobs/bills/BillGrid.h"
#include "platform/NumberText.h"

#include <cmath>

namespace morvane::bills {

namespace {

// Indexed by TPriceIndex (material, labour, expense), so Labels[p] names the price at Value[p].
const char* const Labels[3] = {"재료비", "노무비", "경비"};
// Stands in for the expense label when a rule joins material and expense, so only two prices are
// checked.
const char* const JoinedLabel = "(재료비+경비)";

// The decimal text of the value. CheckLabourLock compares this text with the stored survey text,
// so its exact form matters there, not only in messages.
std::string Dec(long double value) {
    return FloatToStr(value);
}

std::string Row(const TRowPrices& row) {
    return std::to_string(row.RowNo) + " 번째 줄의 ";
}

// The survey price of the floor: 99.7 % of it, as the host multiplies.
long double FloorOf(long double survey) {
    // For example, a survey price of 1000 gives a floor of 997.
    return survey * 0.997L;
}

} // namespace

// Matches whole entries only: "A" is not in "1,A1", and "1" is. An empty list holds nothing, and
// an empty text is never found, even in a list with an empty entry such as "1,,2".
bool InTextList(std::string_view text, std::string_view list) {
    if (text.empty()) return false;
    while (!list.empty()) {
        const auto comma = list.find(',');
        if (list.substr(0, comma) == text) return true;
        // Needed to stop the loop: on the last entry comma is npos, and npos + 1 wraps to 0, so
        // remove_prefix would remove nothing and the loop would never end.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// Compares the number's decimal text, so 7 matches the entry "7" but not "07".
bool InNumberList(int value, std::string_view list) {
    return InTextList(std::to_string(value), list);
}

double RoundToThousandths(double value) {
    const long double factor = 1.0L / 1000.0L;
    // Divides by 0.001 in extended precision and rounds to the nearest integer. For example,
    // 1.23456 gives 1234.56, rounded to 1235, which is 1.235.
    return static_cast<double>(std::nearbyintl(static_cast<long double>(value) / factor) * factor);
}

long double SimpleRoundWhole(long double value) {
    // Halves go up for positive values only. 2.5 gives 3, but -2.5 gives trunc(-2.0) = -2, and
    // -2.7 also gives -2.
    return std::trunc(value + 0.5L);
}

long long StrToCurr(const std::string& text) {
    // Scales to units of 0.0001 before rounding. For example, "1.23456" gives 12345.6, which
    // rounds to 12346.
    const long double scaled = std::nearbyintl(StrToFloat(text) * 10000.0L);
    // Keeps the value inside the range of long long. A NaN also fails the negated comparison, so
    // it raises too.
    if (!(std::fabs(scaled) < 9.2e18L))
        throw EConvertError("'" + text + "' is not a valid floating point value");
    return static_cast<long long>(scaled);
}

long double StrictNumber(const std::string& text) {
    return StrToFloat(text);
}

bool BreaksPriceFloor(TPriceFloor floor, long double x, long double s) {
    switch (floor) {
    case TPriceFloor::A:
        // Allows a tolerance of 1e-7 below the floor. With s = 1000, x = 997 passes and x = 996.99
        // breaks.
        return x - FloorOf(s) < -0.0000001L;
    case TPriceFloor::B:
    case TPriceFloor::C: {
        // The floor is negated and rounded first, then added to the price and rounded again. With
        // s = 1000 and x = 997, t = -997 and margin = 0: B passes, and C breaks.
        const double t = RoundToThousandths(static_cast<double>(-FloorOf(s)));
        const double margin = RoundToThousandths(static_cast<double>(x + t));
        // A zero survey price never breaks B or C. Under A, a zero survey still refuses any price
        // below -1e-7.
        if (s == 0) return false;
        return floor == TPriceFloor::B ? margin < 0 : margin <= 0;
    }
    case TPriceFloor::None:
        break;
    }
    return false;
}

std::string CheckPriceFloor(TPriceFloor floor, TFloorMessage message, const TRowPrices& row, int price,
                            const std::string& label, const std::string& priceBasisLabel) {
    const long double x = row.Value[static_cast<std::size_t>(price)];
    // Converted before the floor is tested, so an empty or non-numeric survey text raises
    // EConvertError even when floor is None.
    const long double s = StrictNumber(row.Survey[static_cast<std::size_t>(price)]);
    if (!BreaksPriceFloor(floor, x, s)) return {};
    const std::string head = Row(row) + label + "(" + Dec(x) + ")는 ";
    switch (message) {
    case TFloorMessage::PerformancePrice:
        return head + "실적단가 위반입니다.";
    case TFloorMessage::LabelWide:
        // Material falls through to the single-blank wording. Labour and expense get two blanks.
        if (price != PriceMaterial) return head + priceBasisLabel + "  위반입니다.";
        [[fallthrough]];
    case TFloorMessage::Label:
        break;
    }
    return head + priceBasisLabel + " 위반입니다.";
}

std::string CheckPriceRule(const TPriceRule& rule, const TRowPrices& row, const std::string& priceBasisLabel,
                           const std::string& designQty, long double qtyChange) {
    // The lock overrides every other field of the rule. Prices are compared exactly, and the first
    // changed price, in index order, is reported.
    if (rule.PerformanceLock) {
        for (int p = 0; p < 3; ++p) {
            const long double stored = StrToFloatDef0(row.Stored[static_cast<std::size_t>(p)]);
            const long double x = row.Value[static_cast<std::size_t>(p)];
            if (x != stored)
                return Row(row) + Labels[p] + "(" + Dec(x) + ", " + Dec(stored) +
                       ")는 실적단가 수정이 허용 되지 않습니다.";
        }
        return {};
    }
    if (rule.AmountFloor) {
        const long double d = StrictNumber(designQty);
        // The bid amount uses the changed quantity, while the survey amount keeps the design
        // quantity. For example, d = 10 and qtyChange = 2 with prices 100/50/0 and survey 110/60/0
        // give an amount of 1800 against a floor of 0.997 × 1700 = 1694.9, which passes.
        const long double q = d + qtyChange;
        long double amount = 0, survey = 0;
        for (std::size_t p = 0; p < 3; ++p) {
            // Each price's amount is rounded to a whole number before it is summed.
            amount += SimpleRoundWhole(q * row.Value[p]);
            survey += SimpleRoundWhole(StrictNumber(row.Survey[p]) * d);
        }
        if (amount - FloorOf(survey) < -0.0000001L)
            return Row(row) + "합계금액(" + FormatAmountText(Dec(amount)) + "원)는 " + priceBasisLabel + "(" +
                   FormatAmountText(Dec(FloorOf(survey))) + "원) 위반입니다.";
        return {};
    }
    // Tested after the lock and the amount floor, so those two work without a floor set.
    if (rule.Floor == TPriceFloor::None) return {};
    // Material is never checked here. Labour comes first, and expense is checked only when labour
    // passes.
    if (rule.JoinedMaterialExpense) {
        std::string e =
            CheckPriceFloor(rule.Floor, rule.Message, row, PriceLabour, Labels[1], priceBasisLabel);
        if (e.empty())
            e = CheckPriceFloor(rule.Floor, rule.Message, row, PriceExpense, JoinedLabel, priceBasisLabel);
        return e;
    }
    for (int p = 0; p < 3; ++p) {
        std::string e = CheckPriceFloor(rule.Floor, rule.Message, row, p, Labels[p], priceBasisLabel);
        if (!e.empty()) return e;
    }
    return {};
}

std::string CheckPriceAndSignRules(const TPriceRule& priceRule, TSignRule signRule, const TRowPrices& row,
                                   bool hasCode, const std::string& priceBasisLabel) {
    std::string e;
    // Rows without a price-basis code skip the price rule. The sign rule runs only when no price
    // violation was found.
    if (hasCode) e = CheckPriceRule(priceRule, row, priceBasisLabel);
    return e.empty() ? CheckSignRule(signRule, row) : e;
}

std::string CheckSignRule(TSignRule rule, const TRowPrices& row, TSignWording wording) {
    if (rule == TSignRule::None) return {};
    const bool bill = wording == TSignWording::Bill;
    bool anyY = false;
    for (std::size_t p = 0; p < 3; ++p) {
        const long double x = row.Value[p];
        const std::string& flag = row.Flag[p];
        // The message is put together only for a violation: most rows pass.
        auto shown = [&] {
            return Row(row) + Labels[p] + "(" + Dec(x) + (bill ? ", " + TrimBillText(row.Stored[p]) : "") + ")는 ";
        };
        // Under NoNegative the flag is ignored. Under N and NY only a flag of exactly "N" refuses
        // negatives.
        const bool refuseNegative = rule == TSignRule::NoNegative || flag == "N";
        if (refuseNegative && x < 0) return shown() + "음(-)의 단가가 허용이 되지 않습니다.";
        if (rule == TSignRule::NY && flag == "Y") {
            anyY = true;
            // Zero counts as not negative, so a "Y" price of 0 is refused.
            if (x >= 0) return shown() + (bill ? "음(-)의 단가만 허용합니다." : "음(-)의 단가만 허용됩니다.");
        }
    }
    // Reached only when all three prices passed. For example, "Y" material at -5, labour 3 and
    // expense 1 sum to -1 and are refused.
    if (anyY && row.Value[0] + row.Value[1] + row.Value[2] <= 0)
        return Row(row) + "합계는 0보다 커야 합니다.";
    return {};
}

std::string CheckLabourLock(const TRowPrices& row) {
    const std::string l = Dec(row.Value[PriceLabour]);
    // Texts are compared, not numbers, so a survey text written in another notation of the same
    // value counts as changed.
    if (l == row.Survey[PriceLabour]) return {};
    return Row(row) + "노무비(" + l + ")는 수정할 수 없습니다.";
}

// ---- the compact layout ----

TPriceRule CompactPriceRule(const TBillContext& context) {
    const int ed = context.EditionNo;
    const std::string& kind = context.BidKind;
    TPriceRule rule;
    // The two lists overlap on kind "2". Which list applies depends on the edition.
    const bool supplyAndBid = InTextList(kind, "2,3");
    const bool bidAndSupply = InTextList(kind, "1,A1,2,A2");
    if (ed == 8) {
        // The version is compared in units of 0.0001. "7.8" gives exactly 78000 and is not newer,
        // so kinds in the second list get floor C.
        const bool newer = StrToCurr(context.FileSpecVer) > 78000;
        if (newer && supplyAndBid) rule.Floor = TPriceFloor::A;
        if (!newer && bidAndSupply) rule.Floor = TPriceFloor::C;
    } else if (InNumberList(ed, "4,5,6,9,10,11,15")) {
        if (supplyAndBid) rule.Floor = TPriceFloor::A;
    } else if (ed == 13) {
        // Edition 13 uses the amount floor only; no per-price floor is set.
        rule.AmountFloor = supplyAndBid;
    } else if (ed == 14 || ed == 16) {
        if (supplyAndBid) rule.Floor = TPriceFloor::A;
        // Set whatever the bid kind, but it takes effect only when a floor is set, since
        // CheckPriceRule returns early on None.
        rule.JoinedMaterialExpense = context.JudgeWayType == 1;
    } else if (ed == 2 || ed == 7) {
        if (bidAndSupply) rule.Floor = TPriceFloor::B;
    }
    return rule;
}

TSignRule CompactSignRule(const TBillContext& context) {
    const int ed = context.EditionNo;
    // Tested before the edition, so edition 5 with kind "0" gets N, not NY.
    if (InTextList(context.BidKind, "0,A0")) return TSignRule::N;
    if (InNumberList(ed, "5,13,14,15,16")) return TSignRule::NY;
    if (InNumberList(ed, "1,3,6,9,10,11")) return TSignRule::N;
    // Only kind "2" exactly; "A2" falls through to NoNegative.
    if (context.BidKind == "2") return TSignRule::N;
    return TSignRule::NoNegative;
}

bool CompactLabourLock(const TBillContext& context) {
    return context.JudgeWay == 11 && InNumberList(context.EditionNo, "2,3,7");
}

// ---- the adequacy layout ----

TPriceRule AdequacyPriceRule(const TBillContext& context) {
    const std::string& kind = context.BidKind;
    TPriceRule rule;
    switch (context.EditionNo) {
    case 3:
        // Edition 3 locks prices and sets no floor.
        rule.PerformanceLock = InTextList(kind, "1,A1,2");
        break;
    case 1:
        if (InTextList(kind, "1,A1,2,A2,3,A3")) rule.Floor = TPriceFloor::A;
        // The wording is set even for bid kinds that get no floor, where it has no effect.
        rule.Message = TFloorMessage::LabelWide;
        break;
    case 4:
        if (InTextList(kind, "1,A1,2")) rule.Floor = TPriceFloor::A;
        break;
    case 2:
    case 5:
        if (InTextList(kind, "1,A1,2")) rule.Floor = TPriceFloor::C;
        rule.Message = TFloorMessage::PerformancePrice;
        break;
    default:
        break;
    }
    return rule;
}

TSignRule AdequacySignRule(const TBillContext& context) {
    if (InTextList(context.BidKind, "0,A0")) return TSignRule::N;
    // Kinds 0 and A0 are tested first, and editions 1 and 3 give the same rule for every kind.
    if (context.EditionNo == 1 || context.EditionNo == 3) return TSignRule::N;
    return TSignRule::NoNegative;
}

} // namespace morvane::bills
