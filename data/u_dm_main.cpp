#include "data/u_dm_main.h"

#include "platform/ProgramFolders.h"

#include <unistd.h>

void Tdm_main::OpenDatabases(const std::string& editionCode) {
    const std::string programDir = ProgramFolder.empty() ? ProgramDir() : ProgramFolder;
    // A move that fails is ignored: without a data folder the program folder stays current.
    [[maybe_unused]] int ignored = chdir(programDir.c_str());
    ignored = chdir("../data");
    const std::string current = CurrentDir();
    if (editionCode == "101") BidDbPath = JoinPath(current, "basicbiddataVLN.db");
    SecondDbPath = JoinPath(current, "qebbiddata.db");
    DataDir = current;
    BidDb = std::make_unique<TSQLiteDatabase>(BidDbPath, /*createIfMissing=*/false);
    SecondDb = std::make_unique<TSQLiteDatabase>(SecondDbPath);
}

TSQLiteTable Tdm_main::GetDangaRows(const std::string& BR_No) {
    BidDb->AddParamText(":BR_No", BR_No);
    return BidDb->GetTable("SELECT BDG_No, BDG_Detail, BDG_MCost, BDG_LCost, BDG_ECost, BDG_TCost, BDG_BPNo "
                           "FROM Bid_DanGa WHERE BR_No = :BR_No ORDER BY BDG_No");
}

TSQLiteTable Tdm_main::GetMaxDangaCode(TSQLiteDatabase& database) {
    return database.GetTable("SELECT MAX(BDG_CD) AS BDGCD FROM Bid_DanGa");
}

void Tdm_main::GetReviewGroupTitle(const std::string& BD_DetailCd, const std::string& BP_Cd,
                                   std::string& Title) {
    BidDb->AddParamText(":BP_Cd", BP_Cd);
    BidDb->AddParamText(":BD_DetailCd", BD_DetailCd);
    const TSQLiteTable t = BidDb->GetTable(
        "SELECT BD_NAME, BD_ESTIMATEGJ FROM Bid_Detail WHERE BP_Cd = :BP_Cd AND BD_DetailCd = :BD_DetailCd");
    Title = "제" + t.FieldByName("BD_ESTIMATEGJ") + "공종-" + t.FieldByName("BD_NAME");
}

void Tdm_main::RollbackOpenTransactions() noexcept {
    for (auto* db : {&BidDb, &SecondDb, &ProofImageDb, &ProofDb, &ArgProofDbA, &ArgProofDbB, &BidProofDbA,
                     &BidProofDbB}) {
        if (!*db) continue;
        try {
            if ((*db)->InTransaction()) (*db)->Rollback();
        } catch (...) {
            // Nothing more can be done (a connection lent to another thread is that thread's to
            // end): the process ends and SQLite discards the work.
        }
    }
}
