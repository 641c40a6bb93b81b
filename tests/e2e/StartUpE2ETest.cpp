// The real program from a temporary tree: start-up, guard, databases, header and the job table.
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

// The message every job number without a report row gives; the edition-101 test also expects it as
// the first transcript line of job 000.
const TTranscriptLine NoReport{"plain", "Morvane", "보고서를 선택하지 않았습니다!!!"};

TEST(StartUpE2E, JobNumbersWithoutARowShowTheDefaultMessageAndEndWithZero) {
    TRunTree tree;
    tree.AddSampleBid();
    // Padded, unpadded and negative numbers all land on the same path, so each must give exactly
    // this message followed by the zero exit line and nothing else.
    for (const char* job : {"000", "064", "181", "-1", "0", "24", "143", "179"}) {
        SCOPED_TRACE(job);
        const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", job}});
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{NoReport, Exit0}));
    }
}

TEST(StartUpE2E, Job180EndsWithZeroAndNoMessage) {
    TRunTree tree;
    const fs::path bid = tree.AddSampleBid();
    // The dump is taken before the run so the comparison shows that job 180 writes nothing to the
    // bid database.
    const std::string before = DumpDatabase(bid);
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "180"}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript, std::vector<TTranscriptLine>{Exit0});
    EXPECT_EQ(DumpDatabase(bid), before);
}

TEST(StartUpE2E, SecondInstanceIsRefusedWithoutTouchingADatabase) {
    TRunTree tree;
    const fs::path bid = tree.AddSampleBid();
    const std::string before = DumpDatabase(bid);
    // The data folder is listed before the guard is taken, so the later comparison also catches
    // the second database being created.
    const auto filesBefore = ListFiles(tree.Data());
    // Holds this tree's guard for the rest of the test, so the run below meets an instance that is
    // already running.
    THeldGuard other(tree);
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "180"}});
    // Only the low 8 bits of the exit code reach the test: 99999 = 390 × 256 + 159.
    EXPECT_EQ(r.Status, 159); // 99999 in the low 8 bits
    ASSERT_EQ(r.Transcript.size(), 2u);
    EXPECT_EQ(r.Transcript[0], (TTranscriptLine{"error", "인쇄 및 엑셀기능 에러",
                                                "인쇄화면 또는 엑셀불러오기 화면을 닫고 다시실행하십시요."}));
    EXPECT_EQ(r.Transcript[1], (TTranscriptLine{"exit", "", "99999"}));
    EXPECT_EQ(ListFiles(tree.Data()), filesBefore); // not even the second database
    EXPECT_EQ(DumpDatabase(bid), before);
}

TEST(StartUpE2E, AnotherTreesGuardDoesNotBlock) {
    TRunTree tree, other;
    tree.AddSampleBid();
    // Only the other tree's guard is held; a run from `tree` must still succeed.
    THeldGuard held(other); // another user's runtime folder
    EXPECT_EQ(RunMorvane(tree, {.Args = {"102bid.db", "180"}}).Status, 0);
}

// Each failure of the start-up gives one warning "실행오류", status 1, no hang, and no file
// other than the second database.
TEST(StartUpE2E, StartUpFailuresGiveOneReportedErrorAndStatusOne) {
    // One start-up failure: the bid options, the arguments, and the prefix the warning text must
    // start with.
    struct TCase {
        const char* Name;
        bool BidInfoRow;
        std::vector<std::string> Args;
        std::string Message;
    };
    const std::vector<TCase> cases = {
        {"missing bid database", true, {"102missing.db", "180"}, "Failed to open database \""},
        {"bid without Bid_Info", false, {"102bid.db", "180"}, "Field BI_FileVer Not found. Empty dataset"},
        {"job 5x", true, {"102bid.db", "5x"}, "'5x' is not a valid integer value"},
        {"job with a trailing blank", true, {"102bid.db", "51 "}, "'51 ' is not a valid integer value"},
        {"edition that is no number", true, {"1x2bid.db", "180"}, "'x2' is not a valid integer value"},
        {"no arguments at all", true, {}, "Failed to open database \"\""},
        {"0142 loads the header", false, {"102bid.db", "0142"}, "Field BI_FileVer Not found. Empty dataset"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRunTree tree;
        TSampleBidOptions o;
        o.BidInfoRow = c.BidInfoRow;
        tree.AddSampleBid(o);
        // The timeout, together with the TimedOut check, turns a hang after the warning into a
        // failure instead of a stalled suite.
        const TRunResult r = RunMorvane(tree, {.Args = c.Args, .TimeoutSeconds = 60});
        EXPECT_FALSE(r.TimedOut);
        EXPECT_EQ(r.Status, 1);
        ASSERT_EQ(r.Transcript.size(), 2u);
        EXPECT_EQ(r.Transcript[0].Kind, "warning");
        EXPECT_EQ(r.Transcript[0].Caption, "실행오류");
        // rfind with position 0 matches only at the start, so the expected message is a prefix and
        // the rest of the text may vary.
        EXPECT_EQ(r.Transcript[0].Text.rfind(c.Message, 0), 0u) << r.Transcript[0].Text;
        EXPECT_EQ(r.Transcript[1], Exit1);
        const auto files = ListFiles(tree.Data());
        // Only the bid and the second database may exist in the data folder after the failure.
        for (const std::string& f : files)
            EXPECT_TRUE(f == "bid.db" || f == "qebbiddata.db") << f;
        EXPECT_TRUE(ListFiles(tree.Work()).empty());
    }
}

TEST(StartUpE2E, MissingBidDatabaseIsNotCreated) {
    TRunTree tree;
    // No bid is added, so the named file exists nowhere and the run must not create it by opening
    // it.
    const TRunResult r = RunMorvane(tree, {.Args = {"102missing.db", "180"}});
    EXPECT_EQ(r.Status, 1);
    EXPECT_FALSE(fs::exists(tree.Data() / "missing.db"));
    EXPECT_EQ(r.Transcript[0].Text, "Failed to open database \"missing.db\" : unable to open database file");
}

TEST(StartUpE2E, SecondDatabaseIsCreatedInTheDataFolder) {
    TRunTree tree;
    tree.AddSampleBid();
    ASSERT_EQ(RunMorvane(tree, {.Args = {"102bid.db", "180"}}).Status, 0);
    EXPECT_TRUE(fs::exists(tree.Data() / "qebbiddata.db"));
}

TEST(StartUpE2E, BidDatabasePathsResolveInTheDataFolder) {
    TRunTree tree;
    const fs::path bid = tree.AddSampleBid();
    fs::create_directories(tree.Root() / "elsewhere");
    // The second bid is named relative to the data folder and lands in the sibling folder
    // "elsewhere".
    tree.AddSampleBid(TSampleBidOptions{}, "../elsewhere/other.db");
    for (const std::string& arg :
         {std::string("102bid.db"), "102" + bid.string(), std::string("102../elsewhere/other.db")}) {
        SCOPED_TRACE(arg);
        EXPECT_EQ(RunMorvane(tree, {.Args = {arg, "180"}}).Status, 0);
    }
    // The start folder plays no part: a bid there is not found from the data folder.
    tree.AddSampleBid(TSampleBidOptions{}, "../work/startonly.db");
    EXPECT_EQ(RunMorvane(tree, {.Args = {"102startonly.db", "180"}}).Status, 1);
}

TEST(StartUpE2E, Edition101OpensTheBasicDataFileWhateverThePath) {
    TRunTree tree;
    // Edition 1 reads its own file name; the path in the argument below names nothing that exists.
    tree.AddSampleBid({.EditionNo = 1}, "basicbiddataVLN.db");
    EXPECT_EQ(RunMorvane(tree, {.Args = {"101/no/such/file.db", "180"}}).Status, 0);
    EXPECT_EQ(RunMorvane(tree, {.Args = {"101/no/such/file.db", "000"}}).Transcript[0], NoReport);
}

TEST(StartUpE2E, EmptyArgumentsAreDroppedAndTheNextOnesMoveForward) {
    TRunTree tree;
    tree.AddSampleBid();
    // The blanks before, between and after the arguments vanish, so "102bid.db" and "180" are read
    // as the first two.
    EXPECT_EQ(RunMorvane(tree, {.Args = {"", "102bid.db", "", "180", ""}}).Transcript,
              std::vector<TTranscriptLine>{Exit0});
}

TEST(StartUpE2E, JobNumberFormsAndLeadingBlanks) {
    TRunTree tree;
    tree.AddSampleBid();
    // Leading zeros and leading blanks are accepted, unlike the trailing blank refused in the
    // start-up failure cases.
    for (const char* job : {"051", "51", " 51", "  051"}) {
        SCOPED_TRACE(job);
        const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", job, "1"}});
        EXPECT_EQ(r.Status, 0);
        ASSERT_FALSE(r.Transcript.empty());
        EXPECT_EQ(r.Transcript[0],
                  (TTranscriptLine{"save", "sdlg_Bid", "입찰내역_한빛시 하수관로 정비공사_토목공사.xls"}));
    }
}

// Qt and its libraries come with the program's Qt module, loaded only by what needs it: without
// the module a workbook job runs as ever, a report and the Qt front end say what is missing.
TEST(StartUpE2E, OnlyReportsAndTheQtFrontEndNeedTheQtModule) {
    TRunTree tree;
    tree.AddSampleBid();
    const fs::path module = tree.Bin() / "morvane-qt.so";
    // Removing the module makes every later run in this test go without it.
    fs::remove(module);
    // Each missing-module message must begin with this prefix; what follows depends on the
    // loader's own error text.
    const std::string missing = "Cannot load the program's Qt module: " + module.string() + ": ";

    // A workbook job run without the module must still write its file and end with status 0.
    const TRunResult bill = RunMorvane(tree, {.Args = {"102bid.db", "051", "1"}, .Answers = {"입찰내역_q.xls"}});
    EXPECT_EQ(bill.Status, 0);
    EXPECT_EQ(bill.Transcript.back(), Exit0);
    EXPECT_TRUE(fs::exists(tree.Work() / "입찰내역_q.xls")) << ::testing::PrintToString(bill.Transcript);

    // A report needs the module, so it ends as a start-up warning with status 1.
    const TRunResult report = RunMorvane(tree, {.Args = {"102bid.db", "005"}});
    EXPECT_EQ(report.Status, 1);
    ASSERT_FALSE(report.Transcript.empty());
    const TTranscriptLine& warning = report.Transcript.front();
    EXPECT_EQ(warning.Kind, "warning");
    EXPECT_EQ(warning.Caption, "실행오류");
    EXPECT_EQ(warning.Text.rfind(missing, 0), 0u) << warning;
    EXPECT_EQ(report.Transcript.back(), Exit1);

    const TRunResult desktop =
        RunMorvane(tree, {.Args = {"102bid.db", "180"}, .Env = {{"MORVANE_UI", "qt"}, {"QT_QPA_PLATFORM", "offscreen"}}});
    EXPECT_EQ(desktop.Status, 1);
    EXPECT_NE(desktop.Stderr.find(missing), std::string::npos) << desktop.Stderr;
}

} // namespace
