// A small bid whose subcontract cost sheet of industry "4100" (part "1") is worked out by hand:
// the sample bid's header and parts with every bill row replaced by the rows below.
//
// Part "1" bill items (BD_Kind "0" unless named): 10 (M 1001, L 2003, E 305), 11 (M 500, no
// labour price, E 250.25), 12 (all 100; its part-spec quantity is 0), 13 (kind "4", M 9999); the
// industry's part-spec quantities 3.5, 2, 0 and 1, and item 30, a new item of a revisable bid
// (BID_DETAILNEWREG only, M 150, quantity 2). Cost items (kind "6"): 19 the group "제경비" (level
// 1, position 6, no cost row), 20 "간접노무비" (level 2, position 2, basis 1, rate 9.1, "B"), 21 and
// 22 "일반관리비" (level 1, position 4, basis 9, rates 5.5 and 0, "D"), 23 "부가가치세" (level 1,
// position 6, basis 5, rate 10, "H"), 26 "이윤" (level 2, position 5). Industry "4200" has item 10
// and cost rows of its own, which never reach "4100"'s sheet.
#pragma once

#include "platform/SQLiteDatabase.h"
#include "tests/testkit/TestKit.h"
#include "tools/samplebid/SampleBid.h"

#include <map>
#include <string>

namespace cost_sheet_test {

struct TCostSheetBidOptions {
    int EditionNo = 5;
    std::string JudgeWayType{};
    bool KindEightItem = false;  // item 14 of bill kind "8" (M 2000, L 1000, quantity 1.5)
    bool EstimateCostItem = false; // item 24 "공사손해보험료" (level 1, position 6, basis 4, "C")
    bool InvestRow = true;         // the industry's BID_INDUSTRYINVERST row
};

inline TSampleRow& Item(TSampleBid& bid, std::int64_t cd, const char* name, const char* kind, std::int64_t level,
                        double m, double l, double e) {
    TSampleRow& r = bid.Add("Bid_Detail")
                        .Set("BP_Cd", std::string("1"))
                        .Set("BD_DetailCd", cd)
                        .Set("BD_PCd", std::int64_t(0))
                        .Set("BD_Level", level)
                        .Set("BD_Class", std::string("S"))
                        .Set("BD_Kind", std::string(kind))
                        .Set("BD_Name", std::string(name))
                        .Set("BD_Unit", std::string("식"))
                        .Set("BD_Qty", 1.0);
    if (m >= 0) r.Set("BD_MPrice", m);
    if (l >= 0) r.Set("BD_LPrice", l);
    if (e >= 0) r.Set("BD_EPrice", e);
    return r;
}

inline void CostItem(TSampleBid& bid, std::int64_t cd, const char* name, std::int64_t level, const char* pos,
                     double basis, double rate, const char* letter) {
    TSampleRow& r = Item(bid, cd, name, "6", level, 0, 0, 0);
    r.Set("BD_SundryPos", std::string(pos)).Set("BD_Qty", rate).Set("BD_EstimateGJ", std::string(letter));
    if (basis > 0) r.Set("BD_SumPQty", basis);
}

inline void PartSpec(TSampleBid& bid, const char* industry, std::int64_t cd, double qty, double sm, double sl,
                     double se, double st) {
    TSampleRow& r = bid.Add("BID_INDUSTRYPARTSPEC")
                        .Set("BP_Cd", std::string("1"))
                        .Set("BD_DetailCd", cd)
                        .Set("BD_INDUSTRYCODE", std::string(industry))
                        .Set("BD_Qty", qty)
                        .Set("BD_SUBTCOST", st);
    if (sm >= 0) r.Set("BD_SUBMCOST", sm);
    if (sl >= 0) r.Set("BD_SUBLCOST", sl);
    if (se >= 0) r.Set("BD_SUBECOST", se);
}

inline void CostRow(TSampleBid& bid, const char* industry, std::int64_t cd, double t, double st, double sv) {
    bid.Add("BID_COSTACOUNT")
        .Set("BD_DetailCd", cd)
        .Set("BD_INDUSTRYCODE", std::string(industry))
        .Set("BC_TCOST", t)
        .Set("BC_SUBTCOST", st)
        .Set("BC_SURCOST", sv);
}

inline TSampleBid CostSheetBid(const TCostSheetBidOptions& o = {}) {
    TSampleBidOptions so;
    so.EditionNo = o.EditionNo;
    so.JudgeWayType = o.JudgeWayType;
    so.Parts = {{"토목공사", 1}};
    so.ItemsPerGroup = 1;
    so.TopGroups = 1;
    TSampleBid bid = MakeSampleBid(so);
    for (const char* t : {"Bid_Detail", "BID_EXIMPORT", "BID_SUBCONTRACT", "BID_DETAILNEWREG", "BID_ESTIMATEINFO",
                          "BID_DETAIL_INFO", "BID_DETAILADDQTY"})
        bid.RemoveTable(t);

    Item(bid, 10, "터파기", "0", 3, 1001, 2003, 305);
    Item(bid, 11, "되메우기", "0", 3, 500, -1, 250.25);
    Item(bid, 12, "잔토처리", "0", 3, 100, 100, 100);
    Item(bid, 13, "미확정공종", "4", 3, 9999, 0, 0);
    if (o.KindEightItem) Item(bid, 14, "공조설비 TAB", "8", 3, 2000, 1000, 0);
    bid.Add("BID_DETAILNEWREG")
        .Set("BP_Cd", std::string("1"))
        .Set("BD_DetailCd", std::int64_t(30))
        .Set("BD_Class", std::string("S"))
        .Set("BD_Kind", std::string("0"))
        .Set("BD_Name", std::string("신규 배수관"))
        .Set("BD_MPrice", 150.0)
        .Set("BD_LPrice", 0.0)
        .Set("BD_EPrice", 0.0);
    Item(bid, 19, "제경비", "6", 1, 0, 0, 0).Set("BD_Class", std::string("G")).Set("BD_SundryPos", std::string("6"));
    CostItem(bid, 20, "간접노무비", 2, "2", 1, 9.1, "B");
    CostItem(bid, 21, "일반관리비", 1, "4", 9, 5.5, "D");
    CostItem(bid, 22, "일반관리비", 1, "4", 0, 0, "D");
    CostItem(bid, 23, "부가가치세", 1, "6", 5, 10, "H");
    if (o.EstimateCostItem) CostItem(bid, 24, "공사손해보험료", 1, "6", 4, 0.43, "C");
    CostItem(bid, 26, "이윤", 2, "5", 9, 10, "C");

    PartSpec(bid, "4100", 10, 3.5, 3000, 6000, 900, 9900);
    PartSpec(bid, "4100", 11, 2, 900, -1, 450, 1350);
    PartSpec(bid, "4100", 12, 0, -1, -1, -1, 777);
    PartSpec(bid, "4100", 13, 1, 5000, 0, 0, 5000);
    if (o.KindEightItem) PartSpec(bid, "4100", 14, 1.5, 1700, 850, 0, 2550);
    PartSpec(bid, "4100", 30, 2, 400, 0, 0, 400);
    PartSpec(bid, "4200", 10, 1, 50, 50, 23, 123);

    CostRow(bid, "4100", 20, 900, 800, 850);
    CostRow(bid, "4100", 21, 500, 400, 450);
    CostRow(bid, "4100", 22, 300, 200, 250);
    CostRow(bid, "4100", 23, 1500, 1400, 1450);
    if (o.EstimateCostItem) CostRow(bid, "4100", 24, 200, 180, 190);
    CostRow(bid, "4100", 26, 100, 90, 95);
    CostRow(bid, "4200", 20, 1, 1, 1);
    CostRow(bid, "4200", 23, 2, 2, 2);

    if (o.InvestRow)
        bid.Add("BID_INDUSTRYINVERST")
            .Set("BD_INDUSTRYCODE", std::string("4100"))
            .Set("BD_INVMCOST", 4000.0)
            .Set("BD_INVLCOST", 7000.0)
            .Set("BD_INVECOST", 1500.0)
            .Set("BD_INVESTCOST", 12500.0);
    bid.Add("BID_INDUSTRYINVERST")
        .Set("BD_INDUSTRYCODE", std::string("4200"))
        .Set("BD_INVMCOST", 1.0)
        .Set("BD_INVLCOST", 1.0)
        .Set("BD_INVECOST", 1.0)
        .Set("BD_INVESTCOST", 3.0);
    return bid;
}

// Writes the bid of these options to `target`. Each set of rows is written once per test process
// and copied after that (writing a database waits for the disk, copying one does not); the
// header's edition and judge-way type are then set on the copy.
inline void WriteCostSheetBid(const TCostSheetBidOptions& o, const fs::path& target) {
    static TTempDir cache;
    static std::map<std::string, fs::path> written;
    const std::string key =
        std::to_string(o.KindEightItem) + std::to_string(o.EstimateCostItem) + std::to_string(o.InvestRow);
    auto it = written.find(key);
    if (it == written.end()) {
        TCostSheetBidOptions rows = o;
        rows.EditionNo = 5;
        rows.JudgeWayType.clear();
        const fs::path path = cache.Path() / (key + ".db");
        CostSheetBid(rows).Write(path.string());
        it = written.emplace(key, path).first;
    }
    fs::copy_file(it->second, target, fs::copy_options::overwrite_existing);
    TSQLiteDatabase db(target.string(), false);
    db.AddParamText(":org", "1" + std::string(o.EditionNo < 10 ? "0" : "") + std::to_string(o.EditionNo));
    db.AddParamText(":type", o.JudgeWayType);
    db.ExecSQL("UPDATE Bid_Info SET BI_ORDERORGID = :org, BI_JUDGEWAYTYPE = :type");
}

} // namespace cost_sheet_test
