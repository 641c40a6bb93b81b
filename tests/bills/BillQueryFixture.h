// A job form over a sample bid for the bill statement tests: the bid opened with its header, and
// the bill rows and header reshaped column by column before a statement runs, such as the item
// row and header of a memo case.
#pragma once

#include "tests/app/AppFixture.h"

#include <optional>
#include <string>

// A text column's value, NULL for nullptr.
inline std::optional<std::string> NullableText(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

// The item row a memo case reshapes: the first item of part 1.
constexpr int MemoCaseItem = 4;

// A bill row and header that decide a generated memo, and the memo they should get.
struct TMemoCase {
    const char* Org;
    const char* JudgeWay;
    const char* Class;
    const char* Kind;
    const char* Acode; // nullptr: NULL
    const char* NPermit;
    const char* ItemKind;
    const char* EstimateGJ;
    const char* Memo;
};

class TBillQueryFixture : public TJobFormFixture {
protected:
    void Open(const TSampleBidOptions& options = {}) {
        Global.EditionNo = options.EditionNo;
        OpenBid(MakeSampleBid(options));
        Form->LoadBidInfo("test");
    }
    TSQLiteDatabase& Db() { return *Dm.BidDb; }

    // Sets one column of a bill row of part 1 (NULL for nullopt).
    void Set(int detailCd, const std::string& column, const std::optional<std::string>& value) {
        if (value) Db().AddParamText(":v", *value);
        Db().AddParamInt(":cd", detailCd);
        Db().ExecSQL("UPDATE Bid_Detail SET " + column + " = " + (value ? ":v" : "NULL") +
                     " WHERE BP_Cd = '1' AND BD_DetailCd = :cd");
    }
    void SetInfo(const std::string& column, const std::string& value) {
        Db().AddParamText(":v", value);
        Db().ExecSQL("UPDATE Bid_Info SET " + column + " = :v");
    }
    // Reshapes the memo case's item row and the bid header.
    void Apply(const TMemoCase& c) {
        SetInfo("BI_ORDERORGID", c.Org);
        SetInfo("BI_JudgeWay", c.JudgeWay);
        Set(MemoCaseItem, "BD_Class", c.Class);
        Set(MemoCaseItem, "BD_Kind", c.Kind);
        Set(MemoCaseItem, "BD_Acode", NullableText(c.Acode));
        Set(MemoCaseItem, "bd_npermitqty", c.NPermit);
        Set(MemoCaseItem, "ED_ITEMKIND", c.ItemKind);
        Set(MemoCaseItem, "BD_EstimateGJ", c.EstimateGJ);
    }
};
