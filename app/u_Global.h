// TGlobal, the bid header: the facts about the bid every job needs, filled once at start-up
// from the single Bid_Info row (Tfrm_Excel::LoadBidInfo) and never written back.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TGlobal {
public:
    std::string FileVer;
    std::string ConstCd;
    std::string BidNotiCd;
    std::string EmCd;
    std::string BidName;
    std::string InputType;
    std::string BidCloseDate;
    std::uint8_t PriceBasisFlag = 0; // 1 when the standard market unit price applies
    std::string PriceBasisLabel;     // "표준시장단가" or "실적공사비"
    std::string OrderOrgId;          // "1" + the two-digit edition number
    std::string StdDiv;
    std::string CntFlag; // always "N" (the header query selects the constant 0 as CNT)
    std::string IncidentYN;
    std::string OrderOrg;
    std::string MainDept;
    std::string ChgrName;
    std::string ChgrTel;
    std::string MainDept2;
    std::string ChgrName2;
    std::string ChgrTel2;
    std::string DemName;
    std::string DemDept;
    std::string DemChgrName;
    std::string DemChgrTel;
    std::string CoName;
    std::string CoAddress;
    std::string CoRegNo;
    std::string CoChiefName;
    std::string Memo;
    std::string LoadTag;
    std::string MainBpCd;
    std::string CostAccountType;
    std::string BidKind; // "0", "1", ..., a leading "A" marks a contract
    std::string ConDay;  // only when FileVer is at least 5
    std::string ExpenseType;
    std::string ReservedText;
    int EditionNo = 0;
    int JudgeWay = 0;
    int JudgeWayType = 0; // editions 4, 8, 14 and 16 only
    std::uint8_t HasFileSpecVer = 0;
    std::string FileSpecVer; // "7.7" when the column is empty
    int BuyTax = 0;

    // A text field as documents print it: the field itself, but for a stored text that is not
    // valid UTF-8, which the field holds as empty (the file names, workbooks and comparisons made
    // of the fields never carry a replacement), its characters with each malformed byte as U+FFFD.
    const std::string& Printed(std::string TGlobal::*field) const {
        for (const auto& [f, text] : FPrinted)
            if (f == field) return text;
        return this->*field;
    }
    // Sets the field and how it prints.
    void SetText(std::string TGlobal::*field, std::string stored, std::string printed) {
        std::erase_if(FPrinted, [field](const auto& p) { return p.first == field; });
        if (printed != stored) FPrinted.emplace_back(field, std::move(printed));
        this->*field = std::move(stored);
    }

private:
    std::vector<std::pair<std::string TGlobal::*, std::string>> FPrinted;
};
