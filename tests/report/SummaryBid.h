// A small bid for the summary tables whose sums are worked out by hand in the tests.
#pragma once

#include "tools/samplebid/SampleBid.h"

#include <array>
#include <cstdint>
#include <utility>

// Two parts: "1" (letter "B") with a group, items of kinds 0, 10 and 4 and a zero item three
// levels down; "2" (letter "A") with a kind-7 item at level 1 and a kind-0 item at level 10.
// One added item and one added quantity (0.5) on part 1's first item, whose prices 3.5, 0.0001
// and 10 give the products 1.75, 0.00005 and 5.
inline TSampleBid SummaryBid(int edition, int judgeWay = 1, bool added = true) {
    TSampleBid bid =
        MakeSampleBid({.EditionNo = edition, .JudgeWay = judgeWay, .Parts = {}, .SundryRows = false});
    for (const auto& [cd, letter] : {std::pair{"1", "B"}, std::pair{"2", "A"}})
        bid.Add("Bid_Part")
            .Set("BP_Cd", std::string(cd))
            .Set("BP_PartCd", std::string(letter))
            .Set("BP_Name", std::string("공사") + cd)
            .Set("BP_AlterYN", std::string("N"));
    auto detail = [&bid](const char* bp, int cd, int pcd, int level, const char* cls, const char* kind,
                         const char* name, std::array<double, 4> cost, double sumPQty, const char* orderNo) {
        return &bid.Add("Bid_Detail")
                    .Set("BP_Cd", std::string(bp))
                    .Set("BD_DetailCd", std::int64_t{cd})
                    .Set("BD_PCd", std::int64_t{pcd})
                    .Set("BD_Level", std::int64_t{level})
                    .Set("BD_Class", std::string(cls))
                    .Set("BD_Kind", std::string(kind))
                    .Set("BD_Name", std::string(name))
                    .Set("BD_MCost", cost[0])
                    .Set("BD_LCost", cost[1])
                    .Set("BD_ECost", cost[2])
                    .Set("BD_TCost", cost[3])
                    .Set("BD_SumPQty", sumPQty)
                    .Set("BD_ORDERNO", std::string(orderNo));
    };
    detail("1", 1, 0, 1, "G", "0", "토공", {100, 10, 1, 111}, 1, "100");
    detail("1", 2, 1, 2, "S", "0", "터파기", {100, 10, 1, 111}, 2, "1200")
        ->Set("BD_MPrice", 3.5)
        .Set("BD_LPrice", 0.0001)
        .Set("BD_EPrice", 10.0)
        .Set("BD_Qty", 1.0)
        .Set("BD_Unit", std::string("M3"))
        .Set("ED_NUM", std::string("1"))
        .Set("BD_Memo", std::string("메모"));
    detail("1", 3, 1, 2, "S", "10", "시운전 조정", {50, 0, 0, 50}, 1, "300")
        ->Set("bd_npermitqty", std::string("0"))
        .Set("BD_NPERMITTYPE", std::string("0"));
    detail("1", 4, 1, 2, "S", "4", "PS 항목", {7, 0, 0, 7}, 3, "400");
    detail("1", 5, 2, 3, "S", "0", "잔여 항목", {0, 0, 0, 0}, 1, "1300");
    detail("2", 1, 0, 1, "S", "7", "관급 자재", {1000, 0, 0, 1000}, 1, "1");
    detail("2", 2, 1, 10, "S", "0", "깊은 항목", {1, 1, 1, 3}, 1, "2");
    bid.Add("BID_DETAILNEWREG")
        .Set("BP_Cd", std::string("1"))
        .Set("BD_DetailCd", std::int64_t{9})
        .Set("BD_Level", std::int64_t{1})
        .Set("BD_Class", std::string("S"))
        .Set("BD_Kind", std::string("0"))
        .Set("BD_Name", std::string("신규 항목"))
        .Set("BD_NPERMITTYPE", std::string("1"))
        .Set("BD_ORDERNO", std::string("250"))
        .Set("BD_MCost", 10.0)
        .Set("BD_LCost", 20.0)
        .Set("BD_ECost", 30.0)
        .Set("BD_TCost", 60.0);
    if (added) {
        bid.Add("BID_DETAILADD")
            .Set("BP_Cd", std::string("1"))
            .Set("BDA_MCost", 5.0)
            .Set("BDA_LCost", 6.0)
            .Set("BDA_ECost", 7.0)
            .Set("BDA_TCost", 18.0);
        bid.Add("BID_DETAILADDQTY")
            .Set("BP_Cd", std::string("1"))
            .Set("BD_DetailCd", std::int64_t{2})
            .Set("BD_ADDQTY", 0.5);
    }
    return bid;
}
