#include "reports/bid/CoverLines.h"

#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "platform/Cp949.h"
#include "platform/SQLiteTable.h"
#include "platform/report/RpText.h"
#include "reports/bid/rpt_rpt_FirstPage.h"

namespace {

// A whole number with thousands separators, rounded half away from zero; "" for zero.
std::string WholeWithSeparators(long double value) {
    const std::string text = FormatFloatPicture(value, 0);
    return text == "0" ? std::string() : text;
}

std::string WithoutCommas(std::string text) {
    std::erase(text, ',');
    return text;
}

} // namespace

long double CoverTotal(const TSQLiteTable& table) {
    return StrToFloatDef0(table.FieldByName("TOTALCOST"));
}

std::string CoverAmountFigures(long double total) {
    return "(￦ " + WholeWithSeparators(total) + ")";
}

std::string CoverAmountWords(long double total) {
    if (total >= 0) return Trpt_FirstPage::AmountToWords(WithoutCommas(WholeWithSeparators(total))) + "원정";
    return "마이너스 " + Trpt_FirstPage::AmountToWords(WithoutCommas(WholeWithSeparators(-total))) + "원정";
}

std::vector<std::string> CoverBidNameLines(const std::string& bidName) {
    if (Cp949Width(bidName) < 50) return {bidName};
    const std::string first = Tfrm_Excel::CopyMbcs(bidName, 1, 51, false);
    return {first, bidName.substr(first.size())};
}

void SetCoverBidName(TRpMemo& memo, const std::string& bidName) {
    memo.Lines.Clear();
    for (const std::string& line : CoverBidNameLines(bidName))
        memo.Lines.Add(line);
}
