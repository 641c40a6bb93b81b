// The jobs users run most, on bills large enough for their threads (the fetch beside the
// workbook read, the rows checked apart, a statement in parts) and for the workbook engine's large
// blocks: the bill export and import (95, 96), the review-reason items (36), the industry
// subcontract bill (125, 126), the revisable one (150, 151) and one printed statement (75). Also
// run by scripts/test.sh in the plain build (CTest label `smoke`), where the program has the
// memory set-up users run, which the sanitizer builds leave out.
#include "jobs/review/ReviewQueries.h"
#include "platform/SQLiteDatabase.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

// A run that ended well: status 0 and no warning or error; its progress line's text.
std::string Done(const TRunResult& r) {
    EXPECT_EQ(r.Status, 0) << r.Stderr;
    for (const char* kind : {"warning", "error"})
        EXPECT_TRUE(r.Lines(kind).empty()) << r.Lines(kind).front().Text;
    return r.Lines("progress").empty() ? "" : r.Lines("progress").back().Text;
}

// A workbook written and read back twice: the second reading stores what the first stored.
void ExpectRoundTripsAgree(const TRunTree& tree, const fs::path& db,
                           const std::vector<std::string>& exportArgs,
                           const std::vector<std::string>& importArgs, const std::string& name) {
    std::string dumps[2];
    for (std::string& dump : dumps) {
        Done(RunMorvane(tree, {.Args = exportArgs, .Answers = {name}}));
        Done(RunMorvane(tree, {.Args = importArgs, .Answers = {name}}));
        dump = DumpDatabase(db);
    }
    EXPECT_TRUE(dumps[0] == dumps[1]);
}

TEST(SmokeE2E, Jobs95And96BillRoundTrip) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid({.EditionNo = 2, .JudgeWay = 6, .PartRows = 3000});
    ExpectRoundTripsAgree(tree, db, {"102bid.db", "095", "1"}, {"102bid.db", "096", "1"},
                          "입찰내역_smoke.xls");
}

TEST(SmokeE2E, Job36WritesEveryRowOfItsStatement) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid({.EditionNo = 2, .JudgeWay = 6, .Changes = true, .PartRows = 3000});
    const std::string progress =
        Done(RunMorvane(tree, {.Args = {"102bid.db", "036"}, .Answers = {"심사사유서_smoke.xls", "yes"}}));
    TSQLiteDatabase check(db.string(), false);
    const std::string rows = std::to_string(check.GetTable(morvane::review::ReviewReasonItemSql()).Count());
    EXPECT_NE(rows, "0");
    EXPECT_TRUE(progress.ends_with(" " + rows + "/" + rows)) << progress;
    EXPECT_TRUE(fs::file_size(tree.Work() / "심사사유서_smoke.xls") > 0);
}

TEST(SmokeE2E, Jobs125And126IndustryBillRoundTrip) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid(
        {.EditionNo = 5, .BidKind = "2", .JudgeWay = 6, .Industries = true, .PartRows = 2400});
    ExpectRoundTripsAgree(tree, db, {"105bid.db", "125", "4100", "토공사업"}, {"105bid.db", "126", "4100"},
                          "하도급계약내역서_smoke.xls");
}

TEST(SmokeE2E, Jobs150And151RevisableIndustryBillRoundTrip) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid(
        {.EditionNo = 2, .JudgeWay = 10, .Industries = true, .Revisable = true, .PartRows = 2400});
    ExpectRoundTripsAgree(tree, db, {"102bid.db", "150", "4100", "토공사업", "1"},
                          {"102bid.db", "151", "4100", "토공사업", "1"}, "하도급계약내역서_smoke.xls");
}

TEST(SmokeE2E, Job75PrintsTheStatement) {
    TRunTree tree;
    tree.AddSampleBid({.EditionNo = 2, .JudgeWay = 6, .PartRows = 600});
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "075", "1"}, .Answers = {"print"}});
    Done(r);
    ASSERT_EQ(r.Lines("print").size(), 1u);
    EXPECT_TRUE(r.Lines("print")[0].Text.ends_with(" copies=1")) << r.Lines("print")[0].Text;
    EXPECT_EQ(ListFiles(tree.Work()).size(), 2u); // the preview and the print
}

} // namespace
