/*
 * Builds the formula text (what a rate applies to) and the rate text of each calculator statement
 * line from its target id, stored rate, kind letter and added cost, together with the bid's
 * edition, bid kind and ordering organisation. Each formula function switches on the target id,
 * then on the edition; an empty result means the line prints no formula there. Rate texts pass
 * through GeneralNumberText, so a stored "5.0" prints "5%". The guarantee-fee lines share two
 * texts that embed the added cost and the construction period.
 */
#include "costs/CostStatementTexts.h"

#include "app/u_SysLib.h"
#include "platform/NumberText.h"

#include <cmath>

namespace morvane::costs {

namespace {

// A rate counts as zero only when stored exactly as "0"; a stored "0.0" does not.
bool RateZero(const TCostLine& l) {
    return l.Ratio == "0";
}

// Bid kinds "0" and "A0" both count as kind 0.
bool BidKind0(const TCostTextContext& c) {
    return c.BidKind == "0" || c.BidKind == "A0";
}

// The guarantee fee's added cost: the trimmed text as a number kept to four decimals.
std::string AddCostText(const TCostLine& l) {
    // Rounds to four decimals: "12.345678" gives 123456.78 after scaling, 123457 after rounding,
    // then 12.3457.
    const long double v = std::round(StrToFloatDef0(l.AddCost) * 10000.0L) / 10000.0L;
    return FloatToStr(v);
}

std::string GuaranteeA(const TCostTextContext& c, const TCostLine& l) {
    return "공사이행보증서발급수수료 계상\r\n((재료비+직접노무비+산출경비)*요율\r\n + " + AddCostText(l) +
           "만원)*공사기간{" + FloatToStr(c.ConDay) + "년}";
}

// Unlike GuaranteeA, this text subtracts the section cost from the base before the rate is
// applied; a SectionCostEok of 3 writes "-3억원".
std::string GuaranteeB(const TCostTextContext& c, const TCostLine& l) {
    return "공사이행보증서발급수수료 계상\r\n((재료비+직접노무비+산출경비-" + FloatToStr(c.SectionCostEok) +
           "억원)*요율\r\n + " + AddCostText(l) + "만원)*공사기간{" + FloatToStr(c.ConDay) + "년}";
}

} // namespace

int TargetOf(const std::string& text) {
    long double v = 0;
    // A text that does not parse, is not finite or exceeds 1e9 in magnitude gives 0, which keeps
    // the int cast in range; "12.9" gives 12 and "-3.7" gives -3.
    if (!TryTextToFloat(text, v) || !std::isfinite(static_cast<double>(v)) || std::fabs(v) > 1e9L) return 0;
    return static_cast<int>(std::trunc(v));
}

std::string GeneralNumberText(const std::string& text) {
    long double v = 0;
    return TryTextToFloat(text, v) ? FloatToStr(v) : text;
}

std::string StandardFormulaText(const TCostTextContext& c, const TCostLine& l) {
    const int e = c.EditionNo;
    const bool zero = RateZero(l), bk0 = BidKind0(c);
    switch (l.Target) {
    case 1:
        return "노무비의";
    case 2:
        return e == 2 && zero && bk0 && l.Kind == "B" ? "" : "직접 노무비의";
    case 3:
        // Edition 1 follows the line break with 42 spaces.
        if (e == 1) return "※관급포함시 : ⓑ와 ⓒ비교후 적은금액 적용\r\n" + std::string(42, ' ');
        if (IsOneOf(e, {5, 14, 15, 16})) return "ⓑ와 ⓒ비교후 적은금액 적용";
        return "ⓐ와 ⓑ*1.2 를 비교후 적은금액 적용 ";
    case 4:
        return IsOneOf(e, {14, 16}) ? "직접공사비의" : "재료비+직접노무비+산출경비의";
    case 5:
        if ((e == 1 && c.OrderOrgId == "101") || (e == 2 && c.OrderOrgId == "102" && zero && bk0) ||
            (IsOneOf(e, {14, 16}) && l.Kind == "H"))
            return "";
        return "총합계의";
    case 6:
        return "재료비의";
    case 7:
        return "고정금액";
    case 8:
        return e == 2 && zero && bk0 ? "" : "재료비+노무비의";
    case 9:
        return e == 2 && zero && bk0 ? "" : "순공사원가의";
    case 10:
    case 12:
    case 13:
    case 14: {
        const int t = l.Target;
        // Targets 10, 12, 13 and 14 branch on the edition first; any pair not caught below falls
        // back to the guarantee text.
        if (e == 2) {
            if (t == 12) return zero && bk0 ? "" : "(순공사원가+관급자재비/1.1)*요율";
            if (t == 13) return zero && bk0 ? "" : "(총합계+관급자재비/1.1)*요율";
            if (t == 14) return "직접공사비의";
            return GuaranteeA(c, l);
        }
        if (e == 5 || e == 15) {
            if (t == 12) return "";
            if (t == 14) return "현장설명서에 준함";
            return GuaranteeA(c, l);
        }
        if (e == 7) return t == 13 ? "설계금액에 대한 총액투찰율 이상" : GuaranteeA(c, l);
        if (IsOneOf(e, {14, 16})) {
            if (t == 10) return "(직접공사비*요율*조정계수)의";
            if (t == 12) return "설계금액 * 투찰율";
            return "";
        }
        return GuaranteeA(c, l);
    }
    case 11:
        if (IsOneOf(e, {1, 2, 7})) return GuaranteeA(c, l);
        if (IsOneOf(e, {5, 14, 15, 16})) return GuaranteeB(c, l);
        return "";
    default:
        return "";
    }
}

std::string StandardRateText(const TCostTextContext& c, const TCostLine& l) {
    const int e = c.EditionNo, t = l.Target;
    // Target 7 (fixed amount) and ids outside 1–14 carry no rate.
    if (!IsOneOf(t, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14})) return "";
    // This check must stay ahead of the next one: edition 2's target 14 always shows its second
    // rate, even when the zero-rate blank would apply.
    if (e == 2 && t == 14) return GeneralNumberText(l.DRate) + "%";
    if (e == 2 && c.OrderOrgId == "102" && RateZero(l) && BidKind0(c)) return "";
    if (IsOneOf(e, {5, 14, 15, 16}) && t == 12) return "";
    return GeneralNumberText(l.Ratio) + "%";
}

std::string MergedMaterialFormulaText(const TCostTextContext& c, const TCostLine& l) {
    const bool zero = RateZero(l), bk0 = BidKind0(c);
    switch (l.Target) {
    case 1:
        return "노무비의";
    case 2:
        return bk0 && zero ? "" : "직접 노무비의";
    case 3:
        return zero ? "" : "※관급포함시 : ⓑ와 ⓒ비교후 적은금액 적용";
    case 4:
        return "직접공사비의";
    case 5:
        return l.Kind == "H" ? "" : "총합계의";
    case 6:
        return zero ? "" : "재료비의";
    case 7:
        return "고정금액";
    case 8:
        return bk0 && zero ? "" : "재료비+노무비의";
    case 9:
        return bk0 && zero ? "" : "(직접공사비+간접공사비)의";
    case 10:
        return "(직접공사비*요율*조정계수)의";
    case 11:
        return "공사이행보증서발급수수료 계상";
    case 12:
        return "설계금액 * 투찰률";
    default:
        return "";
    }
}

std::string MergedMaterialRateText(const TCostLine& l) {
    // Compares the numeric value, so "0.0" or a negative rate also prints nothing, unlike
    // RateZero's exact "0" test.
    return StrToFloatDef0(l.Ratio) > 0 ? GeneralNumberText(l.Ratio) + "%" : "";
}

std::string Edition13FormulaText(const TCostTextContext& c, const TCostLine& l) {
    const bool zero = RateZero(l), bk0 = BidKind0(c);
    switch (l.Target) {
    case 1:
        return "노무비의";
    case 2:
        return bk0 && zero ? "" : "직접 노무비의";
    case 3:
        return zero ? "" : "재료비의";
    case 4:
        return "(직접공사비)의";
    case 5:
        return bk0 && zero ? "" : "(직접공사비-건설공사안전관리비I)의";
    case 6:
        return "공사이행보증서발급수수료 계상";
    case 7:
        return "고정금액";
    case 8:
        return "(직접공사비*조정계수)의";
    case 9:
        return "((직접공사비-건설공사안전관리비I)*조정계수)의";
    case 10:
        return bk0 && zero ? "" : "(직접공사비+간접공사비)의";
    case 11:
        return "(직접공사비+간접공사비-건설공사안전관리비I)의";
    case 12:
        return "(직접공사비+간접공사비+일반관리비)의";
    case 13:
        return "(직접공사비+간접공사비+일반관리비-건설공사안전관리비I)의";
    case 14:
        return "(총합계(도급공사비)+사급자재비)의";
    case 15:
        return "공사비합계의";
    case 16:
        return "설계금액*투찰율";
    default:
        return "";
    }
}

} // namespace morvane::costs
