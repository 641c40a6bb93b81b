// Job 142 inside the process: a failure inside its transaction leaves no open transaction and
// no half-done change on the handle the rest of the run would use.
#include "tests/app/AppFixture.h"

namespace {

class StoreBidderRegNoTest : public TJobFormFixture {};

TEST_F(StoreBidderRegNoTest, AFailedInsertIsRolledBack) {
    OpenBid(MakeSampleBid());
    const fs::path settings = Dir.Path() / "config" / "My Company" / "My Program.conf";
    fs::create_directories(settings.parent_path());
    WriteFile(settings, "[Settings]\nCompanyReg=987-65-43210\n");
    Dm.BidDb->ExecSQL(
        "CREATE TRIGGER refuse BEFORE INSERT ON BID_CORPORATENUM BEGIN SELECT RAISE(ABORT, 'refused'); END");

    Form->StoreBidderRegNo();
    EXPECT_EQ(Form->ResultCode, 1);
    EXPECT_FALSE(Dm.BidDb->InTransaction());
    const TSQLiteTable rows = Dm.BidDb->GetTable("SELECT BI_commitCoRegNo FROM BID_CORPORATENUM");
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.FieldByName("BI_commitCoRegNo"), "1234567890");
    const auto lines = Transcript();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (TTranscriptLine{"warning", "실행오류", "Error executing SQL statement: refused"}));
}

} // namespace
