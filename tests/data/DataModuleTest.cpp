/*
 * Tests that Tdm_main opens its bid database and queries it, inside a temporary folder laid out as
 * a "bin" program folder beside a "data" folder. Most tests write a sample bid, point BidDbPath at
 * it and call OpenDatabases with an order organisation id. Opening changes the process's current
 * directory to the folder it settles on, so the fixture records the directory first and restores
 * it afterwards. The later tests run the breakdown, review-title and rollback calls on the opened
 * BidDb.
 */
#include "data/u_dm_main.h"
#include "platform/ProgramFolders.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class DataModuleTest : public ::testing::Test {
protected:
    TTempDir Dir;
    Tdm_main Dm;
    // Initialised when the fixture is constructed, so before SetUp and before any OpenDatabases
    // call moves the current directory.
    std::string SavedCwd = CurrentDir();

    void SetUp() override {
        fs::create_directories(Dir.Path() / "bin");
        fs::create_directories(Dir.Path() / "data");
        // Only the program folder is set. OpenDatabases finds "data" as its sibling; the
        // no-data-folder test shows that bin stays current without it.
        Dm.ProgramFolder = (Dir.Path() / "bin").string();
    }
    // The chdir result is deliberately discarded. Restoring the directory keeps later tests from
    // starting inside this test's temporary folder.
    void TearDown() override { [[maybe_unused]] int ignored = chdir(SavedCwd.c_str()); }
    fs::path Data() const { return Dir.Path() / "data"; }

    // The file is written into data but named relatively, so the open succeeds only because
    // OpenDatabases resolves "bid.db" against the data folder.
    void OpenSample(const TSampleBid& bid = MakeSampleBid()) {
        bid.Write((Data() / "bid.db").string());
        Dm.BidDbPath = "bid.db";
        Dm.OpenDatabases("102");
    }
};

TEST_F(DataModuleTest, OpensTheBidDatabaseFromTheDataFolderAndCreatesTheSecond) {
    OpenSample();
    EXPECT_EQ(fs::canonical(CurrentDir()), fs::canonical(Data()));
    EXPECT_EQ(fs::canonical(Dm.DataDir), fs::canonical(Data()));
    EXPECT_EQ(fs::canonical(Dm.SecondDbPath), fs::canonical(Data() / "qebbiddata.db"));
    EXPECT_TRUE(fs::exists(Data() / "qebbiddata.db"));
    // The sample bid holds three parts.
    EXPECT_EQ(Dm.BidDb->GetTable("SELECT count(*) AS n FROM Bid_Part").FieldByName("n"), "3");
}

TEST_F(DataModuleTest, Edition101OpensTheBasicDataFile) {
    MakeSampleBid({.EditionNo = 1}).Write((Data() / "basicbiddataVLN.db").string());
    // For "101" this path is replaced by basicbiddataVLN.db in DataDir.
    Dm.BidDbPath = "/anything/else.db";
    Dm.OpenDatabases("101");
    EXPECT_EQ(fs::path(Dm.BidDbPath), fs::path(Dm.DataDir) / "basicbiddataVLN.db");
    EXPECT_EQ(Dm.BidDb->GetTable("SELECT BI_ORDERORGID FROM Bid_Info").FieldAsString(0), "101");
}

TEST_F(DataModuleTest, AMissingBidDatabaseIsAnErrorNotANewFile) {
    Dm.BidDbPath = "missing.db";
    // A missing file is reported by an ESQLiteException, and the open leaves no empty database
    // behind.
    EXPECT_THROW(Dm.OpenDatabases("102"), ESQLiteException);
    EXPECT_FALSE(fs::exists(Data() / "missing.db"));
}

TEST_F(DataModuleTest, WithoutADataFolderTheProgramFolderStaysCurrent) {
    fs::remove(Data());
    MakeSampleBid().Write((Dir.Path() / "bin" / "bid.db").string());
    Dm.BidDbPath = "bid.db";
    Dm.OpenDatabases("102");
    EXPECT_EQ(fs::canonical(Dm.DataDir), fs::canonical(Dir.Path() / "bin"));
    EXPECT_TRUE(fs::exists(Dir.Path() / "bin" / "qebbiddata.db"));
}

TEST_F(DataModuleTest, BreakdownQueries) {
    OpenSample();
    const TSQLiteTable none = Dm.GetDangaRows("R-1");
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(none.Eof());
    // With no Bid_DanGa rows the query still returns exactly one row, and its BDGCD reads as
    // empty.
    const TSQLiteTable max = Dm.GetMaxDangaCode(*Dm.BidDb);
    ASSERT_EQ(max.Count(), 1);
    EXPECT_EQ(max.FieldByName("BDGCD"), "");

    // The rows go in with codes 7, 9 and 8, and the R-2 row shows that GetDangaRows filters by
    // BR_No. The R-1 rows come back by BDG_No (2 before 10), not in insertion order.
    for (const char* row :
         {"(7, 10, 'R-1', '운반비', 100)", "(9, 2, 'R-1', '자재비', 50.5)", "(8, 1, 'R-2', 'x', 1)"})
        Dm.BidDb->ExecSQL(
            std::string("INSERT INTO Bid_DanGa (BDG_CD, BDG_No, BR_No, BDG_Detail, BDG_TCost) VALUES ") +
            row);
    TSQLiteTable lines = Dm.GetDangaRows("R-1");
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.FieldByName("BDG_No"), "2"); // ordered by number
    EXPECT_EQ(lines.FieldByName("BDG_TCost"), "50.5");
    lines.Next();
    EXPECT_EQ(lines.FieldByName("BDG_Detail"), "운반비");
    // The maximum code is taken over the whole table, not per BR_No.
    EXPECT_EQ(Dm.GetMaxDangaCode(*Dm.BidDb).FieldByName("BDGCD"), "9");
}

TEST_F(DataModuleTest, ReviewGroupTitle) {
    OpenSample();
    // The title puts the row's BD_EstimateGJ value, a digit or a letter, into a fixed text before
    // the detail's name. An unknown detail code throws instead of leaving the title unchanged.
    Dm.BidDb->ExecSQL("UPDATE Bid_Detail SET BD_EstimateGJ = '3' WHERE BP_Cd = '1' AND BD_DetailCd = 4");
    Dm.BidDb->ExecSQL("UPDATE Bid_Detail SET BD_EstimateGJ = 'B' WHERE BP_Cd = '1' AND BD_DetailCd = 5");
    std::string title;
    Dm.GetReviewGroupTitle("4", "1", title);
    EXPECT_EQ(title, "제3공종-터파기");
    Dm.GetReviewGroupTitle("5", "1", title);
    EXPECT_EQ(title, "제B공종-레미콘 타설");
    EXPECT_THROW(Dm.GetReviewGroupTitle("9999", "1", title), ESQLiteException);
}

TEST_F(DataModuleTest, RollbackOpenTransactions) {
    OpenSample();
    Dm.BidDb->BeginTransaction();
    Dm.BidDb->ExecSQL("DELETE FROM Bid_Part");
    // This undoes the delete, so all three parts are back and no transaction stays open.
    Dm.RollbackOpenTransactions();
    EXPECT_FALSE(Dm.BidDb->InTransaction());
    EXPECT_EQ(Dm.BidDb->GetTable("SELECT count(*) FROM Bid_Part").FieldAsString(0), "3");
}

} // namespace
