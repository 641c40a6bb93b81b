// Sample bids for the information-sheet tests: a bid of the given options whose parts are
// exactly the ones listed (codes, part kinds, names, the compiler and the contact person).
#pragma once

#include "tools/samplebid/SampleBid.h"

#include <string>
#include <vector>

struct TSheetPart {
    const char* Cd;
    const char* PartCd;
    const char* Name;
    const char* Grade = "";
    const char* Maker = "";
    const char* Tel = "";
    const char* ChgrName = "정하늘";
    const char* ChgrTel = "042-123-4600";
};

inline TSampleBid SheetBid(TSampleBidOptions o, const std::vector<TSheetPart>& parts) {
    o.Parts.clear();
    TSampleBid bid = MakeSampleBid(o);
    for (const TSheetPart& p : parts)
        bid.Add("Bid_Part")
            .Set("BP_Cd", std::string(p.Cd))
            .Set("BP_PartCd", std::string(p.PartCd))
            .Set("BP_Name", std::string(p.Name))
            .Set("BP_MakerGrade", std::string(p.Grade))
            .Set("BP_MakerName", std::string(p.Maker))
            .Set("BP_MakerTel", std::string(p.Tel))
            .Set("BP_ChgrName", std::string(p.ChgrName))
            .Set("BP_ChgrTel", std::string(p.ChgrTel));
    return bid;
}
