// Tfrm_Excel::LoadBidInfo: the bid header from the single Bid_Info row.
#include "app/MorvaneRun.h"

#include "platform/NumberText.h"

#include <cmath>

namespace {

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

    g.FileVer = col("BI_FileVer");
    g.ConstCd = col("BI_ConstCd");
    g.BidNotiCd = col("BI_BidNotiCd");
    g.EmCd = col("BI_EmCd");
    g.BidName = col("BI_BidName");
    g.InputType = col("BI_InputType");
    g.BidCloseDate = col("BI_BidCloseDate");
    g.OrderOrgId = col("BI_ORDERORGID");
    g.StdDiv = col("BI_STDDIV");

    const bool standard = TakesStandardMarketPrice(g.EditionNo, g.OrderOrgId, g.StdDiv);
    g.PriceBasisFlag = standard ? 1 : 0;
    g.PriceBasisLabel = standard ? "표준시장단가" : "실적공사비";

    g.CntFlag = col("CNT") != "0" ? "Y" : "N";

    g.IncidentYN = col("BI_IncidentYN");
    g.OrderOrg = col("BI_OrderOrg");
    g.MainDept = col("BI_MainDept");
    g.ChgrName = col("BI_ChgrName");
    g.ChgrTel = col("BI_ChgrTel");
    g.MainDept2 = col("BI_MainDept2");
    g.ChgrName2 = col("BI_ChgrName2");
    g.ChgrTel2 = col("BI_ChgrTel2");
    g.DemName = col("BI_DemName");
    g.DemDept = col("BI_DemDept");
    g.DemChgrName = col("BI_DemChgrName");
    g.DemChgrTel = col("BI_DemChgrTel");
    g.CoName = col("BI_CoName");
    g.CoAddress = col("BI_CoAddress");
    g.CoRegNo = col("BI_CoRegNo");
    g.CoChiefName = col("BI_CoChiefName");
    g.Memo = col("BI_Memo");
    g.LoadTag = Tag;
    g.MainBpCd = col("BI_MainBP_Cd");

    // The file version as a four-decimal fixed-point value decides whether BI_ConDay exists.
    const long double fileVer = StrToFloat(g.FileVer);
    if (std::nearbyintl(fileVer * 10000.0L) >= 50000.0L) g.ConDay = col("BI_ConDay");

    g.CostAccountType = col("BI_CostAccountType");
    g.BidKind = col("BI_BidKind");
    g.JudgeWay = StrToInt(col("BI_JudgeWay"));

    const int e = g.EditionNo;
    g.JudgeWayType = 0;
    if (e == 4 || e == 8 || e == 14 || e == 16) {
        const std::string type = col("BI_JUDGEWAYTYPE");
        g.JudgeWayType = type.empty() ? 0 : StrToInt(type);
    }

    g.ExpenseType = col("BI_ExpenseType");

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
