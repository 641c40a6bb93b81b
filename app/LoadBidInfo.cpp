// Tfrm_Excel::LoadBidInfo: the bid header from the single Bid_Info row.
#include "app/MorvaneRun.h"

#include "platform/NumberText.h"

#include <cmath>

namespace {

// True only when stdDiv is "1" and orderOrgId is "1" followed by the edition number in two digits.
// Edition 7 needs "107" and edition 12 needs "112"; editions outside 1 to 15 never qualify.
bool TakesStandardMarketPrice(int editionNo, const std::string& orderOrgId, const std::string& stdDiv) {
    if (editionNo < 1 || editionNo > 15 || stdDiv != "1") return false;
    const std::string expected = std::string("1") + (editionNo < 10 ? "0" : "") + std::to_string(editionNo);
    return orderOrgId == expected;
}

} // namespace

void Tfrm_Excel::LoadBidInfo(const std::string& Tag) {
    TGlobal& g = Global;
    // Only the first row is used; a table without rows fails at the first column lookup.
    const TSQLiteTable t = dm_main.BidDb->GetTable("SELECT Bid_Info.*, 0 AS CNT FROM Bid_Info");
    auto col = [&t](const char* name) { return t.FieldByName(name); };
    // Fills a TGlobal string member named by a member pointer. SetText gets both the stored field
    // and its printed form and decides what to keep.
    auto text = [&t, &g](std::string TGlobal::*field, const char* name) {
        g.SetText(field, t.FieldByName(name), t.PrintedByName(name));
    };

    text(&TGlobal::FileVer, "BI_FileVer");
    text(&TGlobal::ConstCd, "BI_ConstCd");
    text(&TGlobal::BidNotiCd, "BI_BidNotiCd");
    text(&TGlobal::EmCd, "BI_EmCd");
    text(&TGlobal::BidName, "BI_BidName");
    text(&TGlobal::InputType, "BI_InputType");
    text(&TGlobal::BidCloseDate, "BI_BidCloseDate");
    text(&TGlobal::OrderOrgId, "BI_ORDERORGID");
    text(&TGlobal::StdDiv, "BI_STDDIV");

    // Runs after OrderOrgId and StdDiv are loaded, since it reads them from Global.
    const bool standard = TakesStandardMarketPrice(g.EditionNo, g.OrderOrgId, g.StdDiv);
    g.PriceBasisFlag = standard ? 1 : 0;
    g.PriceBasisLabel = standard ? "표준시장단가" : "실적공사비";

    g.CntFlag = col("CNT") != "0" ? "Y" : "N";

    text(&TGlobal::IncidentYN, "BI_IncidentYN");
    text(&TGlobal::OrderOrg, "BI_OrderOrg");
    text(&TGlobal::MainDept, "BI_MainDept");
    text(&TGlobal::ChgrName, "BI_ChgrName");
    text(&TGlobal::ChgrTel, "BI_ChgrTel");
    text(&TGlobal::MainDept2, "BI_MainDept2");
    text(&TGlobal::ChgrName2, "BI_ChgrName2");
    text(&TGlobal::ChgrTel2, "BI_ChgrTel2");
    text(&TGlobal::DemName, "BI_DemName");
    text(&TGlobal::DemDept, "BI_DemDept");
    text(&TGlobal::DemChgrName, "BI_DemChgrName");
    text(&TGlobal::DemChgrTel, "BI_DemChgrTel");
    text(&TGlobal::CoName, "BI_CoName");
    text(&TGlobal::CoAddress, "BI_CoAddress");
    text(&TGlobal::CoRegNo, "BI_CoRegNo");
    text(&TGlobal::CoChiefName, "BI_CoChiefName");
    text(&TGlobal::Memo, "BI_Memo");
    g.LoadTag = Tag;
    text(&TGlobal::MainBpCd, "BI_MainBP_Cd");

    // The file version as a four-decimal fixed-point value decides whether BI_ConDay exists.
    const long double fileVer = StrToFloat(g.FileVer);
    // Rounding the scaled value keeps a version parsed just under a boundary on the right side.
    // "5.0" gives 50000 and reads BI_ConDay; "4.9999" gives 49999 and does not.
    if (std::nearbyintl(fileVer * 10000.0L) >= 50000.0L) g.ConDay = col("BI_ConDay");

    text(&TGlobal::CostAccountType, "BI_CostAccountType");
    text(&TGlobal::BidKind, "BI_BidKind");
    g.JudgeWay = StrToInt(col("BI_JudgeWay"));

    const int e = g.EditionNo;
    g.JudgeWayType = 0;
    // Only these four editions read BI_JUDGEWAYTYPE; an empty value there leaves 0, as every other
    // edition gets.
    if (e == 4 || e == 8 || e == 14 || e == 16) {
        const std::string type = col("BI_JUDGEWAYTYPE");
        g.JudgeWayType = type.empty() ? 0 : StrToInt(type);
    }

    text(&TGlobal::ExpenseType, "BI_ExpenseType");

    // The flag shows whether the column held text. The "7.7" filled in for an empty column leaves
    // the flag at 0, so a default can be told from a stored "7.7".
    g.HasFileSpecVer = 0;
    const std::string spec = col("BI_FILESPECVER");
    if (!spec.empty()) {
        g.HasFileSpecVer = 1;
        g.FileSpecVer = spec;
    } else {
        g.FileSpecVer = "7.7";
    }
    g.BuyTax = StrToInt(col("BI_BuyTax"));
}
