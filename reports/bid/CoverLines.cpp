/*
 * Fills the amount, bid-name and bid-header lines of a TCoverReport. CoverTotal reads the row's
 * TOTALCOST. SetCoverAmount derives both amount lines from one separator-formatted string and
 * rewraps any EAmountRange with the line's subject.
 */
#include "reports/bid/CoverLines.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "platform/Cp949.h"
#include "platform/SQLiteTable.h"
#include "platform/report/RpText.h"
#include "reports/bid/CoverReport.h"
#include "reports/bid/rpt_rpt_FirstPage.h"

namespace {

// A whole number with thousands separators, rounded half away from zero; "" for zero.
std::string WholeWithSeparators(long double value) {
    const std::string text = FormatAmountPicture(value, 0);
    // Only text that is exactly "0" is blanked, so any total that formats as "0" prints no number.
    return text == "0" ? std::string() : text;
}

} // namespace

long double CoverTotal(const TSQLiteTable& table) {
    return AmountOfText(table.PrintedByName("TOTALCOST"));
}

std::string CoverAmountFigures(long double total) {
    return "(￦ " + WholeWithSeparators(total) + ")";
}

std::string CoverAmountWords(long double total) {
    // The words of the figure's digits, so that the two lines always say the same amount.
    std::string digits = WholeWithSeparators(total);
    // Commas and the sign are stripped so AmountToWords gets bare digits, e.g. -1,234 gives
    // "1234", and the sign returns as the "마이너스 " prefix.
    std::erase(digits, ',');
    std::erase(digits, '-');
    return (total >= 0 ? "" : "마이너스 ") + Trpt_FirstPage::AmountToWords(digits) + "원정";
}

void SetCoverAmount(TCoverReport& cover, long double total, const std::string& line) {
    try {
        // The words go first and use the same formatter as the figures, so a range error leaves
        // both captions untouched.
        cover.RpLabel10.Caption = CoverAmountWords(total);
        cover.RpLabel13.Caption = CoverAmountFigures(total);
    } catch (const EAmountRange& e) {
        throw EAmountRange(e, LineSubject(line, "입찰 금액"));
    }
}

std::vector<std::string> CoverBidNameLines(const std::string& bidName) {
    if (Cp949Width(bidName) < 50) return {bidName};
    const std::string first = Tfrm_Excel::CopyMbcs(bidName, 1, 51, false);
    // The second line starts right after the first line's bytes, whether that line kept 50 or 51
    // of them.
    return {first, bidName.substr(first.size())};
}

void SetCoverBidName(TRpMemo& memo, const std::string& bidName) {
    // Cleared first so a reused memo keeps no earlier name.
    memo.Lines.Clear();
    for (const std::string& line : CoverBidNameLines(bidName))
        memo.Lines.Add(line);
}

void SetCoverBidLines(TCoverReport& cover, const TGlobal& global) {
    cover.RpLabel8.Caption = global.Printed(&TGlobal::ConstCd);
    SetCoverBidName(cover.RpMemo1, global.Printed(&TGlobal::BidName));
    cover.RpLabel11.Caption = global.Printed(&TGlobal::CoName);
    cover.RpLabel12.Caption = global.Printed(&TGlobal::CoChiefName);
}
