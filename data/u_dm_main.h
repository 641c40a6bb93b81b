// Tdm_main, the data module: the one object through which the program reaches its SQLite
// databases. It opens the bid database named on the command line (or the fixed basic-data file
// of edition code "101") and the second database of the data folder, holds the handles that
// evidence jobs open, the values handed to the cost-statement calculator, and the shared
// queries. Handles stay open until the process ends.
#pragma once

#include "platform/SQLiteDatabase.h"

#include <memory>
#include <string>

// One reason paper as its printed form receives it: the reason number, the six reason texts
// (trimmed, line breaks as CR LF; "null" in texts 4 to 6 stands for no text) and the evidence
// database the paper lists its evidence files from.
struct TResonPaper {
    long double No = 0;
    std::string Reason1, Reason2, Reason3, Reason4, Reason5, Reason6;
    std::string ProofDbPath;

    // Reason text n (1 to 6).
    std::string& Reason(int n) {
        std::string* const texts[] = {&Reason1, &Reason2, &Reason3, &Reason4, &Reason5, &Reason6};
        return *texts[n - 1];
    }
    const std::string& Reason(int n) const { return const_cast<TResonPaper&>(*this).Reason(n); }
};

class Tdm_main {
public:
    std::string BidDbPath;    // UTF-8
    std::string SecondDbPath; // UTF-8
    std::unique_ptr<TSQLiteDatabase> BidDb;
    std::unique_ptr<TSQLiteDatabase> SecondDb; // opened, never queried
    std::unique_ptr<TSQLiteDatabase> ProofImageDb;
    std::unique_ptr<TSQLiteDatabase> ProofDb;
    std::unique_ptr<TSQLiteDatabase> ArgProofDbA, ArgProofDbB;
    std::unique_ptr<TSQLiteDatabase> BidProofDbA, BidProofDbB;
    std::string DataDir; // the current folder after the open
    std::string CostPartKind;
    std::string CostPartCd;
    std::string CostBidName;
    long double CostConDays = 0;

    // The program folder the data folder is found from; the executable's folder unless set.
    std::string ProgramFolder;

    // Moves into "../data" beside the program folder (a failed move is ignored and the current
    // folder stays), then opens the bid database without creating it and the second database
    // "qebbiddata.db", which is created when missing. For edition code "101" (still three
    // characters) the bid database is "basicbiddataVLN.db" of the data folder. A relative
    // bid database path therefore resolves in the data folder.
    void OpenDatabases(const std::string& editionCode);

    // Unit-price breakdown lines of one reason paper, ordered by BDG_No.
    TSQLiteTable GetDangaRows(const std::string& BR_No);
    // One row, column BDGCD: the largest BDG_CD of Bid_DanGa in that database.
    TSQLiteTable GetMaxDangaCode(TSQLiteDatabase& database);
    // Title := "제" + BD_ESTIMATEGJ + "공종-" + BD_NAME of that item.
    void GetReviewGroupTitle(const std::string& BD_DetailCd, const std::string& BP_Cd, std::string& Title);

    // Rolls back whatever transaction a handle has open (the top-level error handler).
    void RollbackOpenTransactions() noexcept;

    // ---- document-specific queries of the families ----
#include "costs/DataModuleMembers.inc"
#include "jobs/review/DataModuleMembers.inc"
#include "jobs/subcontract/DataModuleMembers.inc"
};
