// The data module's cost-statement queries.
#include "costs/CostStatementSql.h"
#include "data/u_dm_main.h"
#include "platform/SQLiteTable.h"

using namespace morvane::costs;

namespace {

// The bidder code must be bound to :BP_CD before GetTable runs, because the rendered bidder
// statement uses that parameter to pick the part whose sundry and rate lines it lists.
TSQLiteTable RunBidderStatement(TSQLiteDatabase& db, TBidderStatement variant, const std::string& BP_Cd) {
    db.AddParamText(":BP_CD", BP_Cd);
    return db.GetTable(BidderCostStatementSql(variant));
}

} // namespace

// Each of the four public getters differs only in the variant it passes, and each reads from the
// bid database BidDb points to.
TSQLiteTable Tdm_main::GetCostStatement(const std::string& BP_Cd) {
    return RunBidderStatement(*BidDb, TBidderStatement::Default, BP_Cd);
}

TSQLiteTable Tdm_main::GetCostStatementEd4(const std::string& BP_Cd) {
    return RunBidderStatement(*BidDb, TBidderStatement::Ed4, BP_Cd);
}

TSQLiteTable Tdm_main::GetCostStatementEd3(const std::string& BP_Cd) {
    return RunBidderStatement(*BidDb, TBidderStatement::Ed3, BP_Cd);
}

TSQLiteTable Tdm_main::GetCostStatementForAccount(const std::string& BP_Cd) {
    return RunBidderStatement(*BidDb, TBidderStatement::ForAccount, BP_Cd);
}

// Reads every column of every Bid_Info row, with no parameter to bind.
TSQLiteTable Tdm_main::GetBidInfo() {
    return BidDb->GetTable("SELECT * FROM Bid_Info");
}
