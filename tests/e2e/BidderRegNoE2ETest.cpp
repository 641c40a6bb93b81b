// Job 142 from a temporary tree: the registration number from the user's settings file into
// BID_CORPORATENUM of the bid database.
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The rows of BID_CORPORATENUM (columns BI_commitCoRegNo, BI_commitID) in the dump's form.
std::vector<std::string> RegNoRows(const std::string& dump) {
    // Each match yields the text between "VALUES(" and ");\n", so the sample bid's row comes back
    // as "'1234567890',1". The search resumes at the row's end, so every row of the table is
    // collected in dump order.
    std::vector<std::string> rows;
    const std::string prefix = "INSERT INTO \"BID_CORPORATENUM\" VALUES(";
    std::size_t pos = 0;
    while ((pos = dump.find(prefix, pos)) != std::string::npos) {
        const std::size_t end = dump.find(");\n", pos);
        rows.push_back(dump.substr(pos + prefix.size(), end - pos - prefix.size()));
        pos = end;
    }
    return rows;
}

// Each collected row is rebuilt into its full INSERT line and erased. Comparing the remainder of
// two dumps then shows whether the job changed anything besides the registration rows.
std::string WithoutRegNoRows(std::string dump) {
    for (const std::string& row : RegNoRows(dump)) {
        const std::string line = "INSERT INTO \"BID_CORPORATENUM\" VALUES(" + row + ");\n";
        dump.erase(dump.find(line), line.size());
    }
    return dump;
}

// Opens the bid database directly to change it before a run. A failed open stops the test. A
// failed statement is reported with SQLite's message.
void Execute(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

// Each test gets its own tree. Config sits under the tree root and is passed as XDG_CONFIG_HOME,
// so the program reads and creates its settings at SettingsFile.
class BidderRegNoE2E : public ::testing::Test {
protected:
    TRunTree Tree;
    fs::path Config = Tree.Root() / "config";
    fs::path SettingsFile = Config / "My Company" / "My Program.conf";

    void WriteSettings(const std::string& text) const {
        fs::create_directories(SettingsFile.parent_path());
        WriteFile(SettingsFile, text);
    }
    // Job 142 runs by default. One test passes "0142" to contrast it with a job that loads the bid
    // header.
    TRunResult Run(const std::string& job = "142") const {
        return RunMorvane(Tree, {.Args = {"102bid.db", job}, .Env = {{"XDG_CONFIG_HOME", Config.string()}}});
    }
};

// The number is taken from CompanyReg in [Settings], not from the same key in [General]. Two runs
// must each leave exactly one row, so the job replaces the existing row rather than adding
// another.
TEST_F(BidderRegNoE2E, RunTwiceLeavesOneRowWithTheConfiguredNumber) {
    const fs::path bid = Tree.AddSampleBid();
    const std::string before = DumpDatabase(bid);
    ASSERT_EQ(RegNoRows(before), std::vector<std::string>{"'1234567890',1"});
    // The quoted value keeps its leading blank and trailing word in the stored row; only the
    // surrounding quotes are dropped.
    const std::string settings =
        "[General]\nCompanyReg=wrong\n[Settings]\nCompanyReg=\" 987-65-43210 사업자\"\n";
    WriteSettings(settings);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const TRunResult r = Run();
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{{"exit", "", "0"}}));
        const std::string after = DumpDatabase(bid);
        EXPECT_EQ(RegNoRows(after), std::vector<std::string>{"' 987-65-43210 사업자',1"});
        // Apart from the registration rows, the dump after each run equals the dump before the
        // first run.
        EXPECT_EQ(WithoutRegNoRows(after), WithoutRegNoRows(before));
    }
    EXPECT_EQ(ReadFile(SettingsFile), settings);
}

// The sample bid has no bid header row. Job 0142 fails on BI_FileVer with a warning and status 1
// and writes nothing, while job 142 still stores the number.
TEST_F(BidderRegNoE2E, RunsWithoutTheBidHeaderWhile0142LoadsIt) {
    const fs::path bid = Tree.AddSampleBid({.BidInfoRow = false});
    WriteSettings("[Settings]\nCompanyReg=987-65-43210\n");
    const std::string before = DumpDatabase(bid);

    const TRunResult other = Run("0142");
    EXPECT_EQ(other.Status, 1);
    ASSERT_EQ(other.Transcript.size(), 2u);
    EXPECT_EQ(other.Transcript[0],
              (TTranscriptLine{"warning", "실행오류", "Field BI_FileVer Not found. Empty dataset"}));
    EXPECT_EQ(DumpDatabase(bid), before);

    const TRunResult r = Run();
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(RegNoRows(DumpDatabase(bid)), std::vector<std::string>{"'987-65-43210',1"});
}

// No settings file, a missing key (or the key only in another section) and an empty value all end
// with status 1. The transcript holds only the exit line, and the table is left unchanged.
TEST_F(BidderRegNoE2E, NoNumberEndsWithOneAndLeavesTheTableAsItWas) {
    const fs::path bid = Tree.AddSampleBid();
    const std::string before = DumpDatabase(bid);
    struct TCase {
        const char* Name;
        bool File;
        std::string Settings;
    } cases[] = {
        {"no settings file nor folder", false, ""},
        {"no such key", true, "[Other]\nCompanyReg=1\n[Settings]\nCompany=2\n"},
        {"empty value", true, "[Settings]\nCompanyReg=\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The config folder is removed before each case, because the program writes "[Settings]\n"
        // when no file exists, and that file would otherwise carry into the next case.
        fs::remove_all(Config);
        if (c.File) WriteSettings(c.Settings);
        const TRunResult r = Run();
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{{"exit", "", "1"}}));
        EXPECT_EQ(DumpDatabase(bid), before);
        // The settings exist afterwards; a file that was there is left as it was.
        EXPECT_EQ(ReadFile(SettingsFile), c.File ? c.Settings : "[Settings]\n");
    }
}

// A missing table and an insert refused by a trigger both give a "실행오류" warning naming the SQL
// error and status 1. In the trigger case, the dump equal to the one before shows the delete was
// undone too.
TEST_F(BidderRegNoE2E, DatabaseFailuresAreReportedRolledBackAndEndWithOne) {
    struct TCase {
        const char* Name;
        std::string Sql;
    } cases[] = {
        {"no table", "DROP TABLE BID_CORPORATENUM"},
        {"the insert fails after the delete",
         "CREATE TRIGGER refuse BEFORE INSERT ON BID_CORPORATENUM BEGIN SELECT RAISE(ABORT, 'refused'); END"},
    };
    WriteSettings("[Settings]\nCompanyReg=987-65-43210\n");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case adds the sample bid again before applying its own change, so the dropped table
        // of one case does not carry into the next.
        const fs::path bid = Tree.AddSampleBid();
        Execute(bid, c.Sql);
        // The dump is taken after the change is applied, so the comparison covers only what the
        // job itself did.
        const std::string before = DumpDatabase(bid);
        const TRunResult r = Run();
        EXPECT_EQ(r.Status, 1);
        ASSERT_EQ(r.Transcript.size(), 2u);
        EXPECT_EQ(r.Transcript[0].Kind, "warning");
        EXPECT_EQ(r.Transcript[0].Caption, "실행오류");
        EXPECT_NE(r.Transcript[0].Text.find("Error executing SQL"), std::string::npos)
            << r.Transcript[0].Text;
        EXPECT_EQ(DumpDatabase(bid), before);
    }
}

} // namespace
