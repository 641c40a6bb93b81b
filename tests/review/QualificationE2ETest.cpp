// The qualification records run by the real program in batch mode: a round trip of the sales
// shares, a file that is no workbook, and a failing insert, with the exit status the host sees.
#include "platform/SQLiteDatabase.h"
#include "tests/review/QualificationBid.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

std::vector<TTranscriptLine> Boxes(const TRunResult& r) {
    std::vector<TTranscriptLine> out;
    for (const TTranscriptLine& l : r.Transcript)
        if (l.Kind == "warning" || l.Kind == "error" || l.Kind == "information" || l.Kind == "question")
            out.push_back(l);
    return out;
}

TEST(QualificationE2E, RoundTripAndFailuresEndWithTheirStatus) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid(QualificationBid());

    const TRunResult exported =
        RunMorvane(tree, {.Args = {"102bid.db", "104"}, .Answers = {"동일공종_e2e.xls"}});
    EXPECT_EQ(exported.Status, 0);
    EXPECT_TRUE(Boxes(exported).empty());
    EXPECT_TRUE(fs::exists(tree.Work() / "동일공종_e2e.xls"));
    const TRunResult imported =
        RunMorvane(tree, {.Args = {"102bid.db", "105"}, .Answers = {"동일공종_e2e.xls"}});
    EXPECT_EQ(imported.Status, 0);
    EXPECT_TRUE(Boxes(imported).empty());
    EXPECT_EQ(imported.Transcript.back(), (TTranscriptLine{"exit", "", "0"}));
    // Title 1's rows come back at the end of the table with the same values.
    TSQLiteDatabase h(db.string(), false);
    const TSQLiteTable sales = h.GetTable(
        "SELECT group_concat(BC_CONSTNAME || '/' || BC_SEQ || '/' || BC_TCOST || '/' || BC_RATE, ',') "
        "FROM (SELECT * FROM BID_SALES ORDER BY BC_TITLE, BC_SEQ)");
    EXPECT_EQ(sales.FieldAsString(0), "동일 실적 가/1/300000000.0/60.0,동일 실적 나/2/80000000.0/40.0,"
                                      "업종 실적 가/1/700000000.0/100.0,업종 실적 나/2/90000000.0/25.0");

    WriteFile(tree.Work() / "시공실적_text.xls", "no workbook\n");
    const TRunResult text =
        RunMorvane(tree, {.Args = {"102bid.db", "101"}, .Answers = {"시공실적_text.xls"}});
    EXPECT_EQ(text.Status, 0);
    EXPECT_EQ(Boxes(text), (std::vector<TTranscriptLine>{
                               {"warning", "경고", "형식에 맞지 않은 엑셀 파일을 불러왔습니다."}}));

    RunMorvane(tree, {.Args = {"102bid.db", "102"}, .Answers = {"시공인력_e2e.xls"}});
    h.ExecSQL("CREATE TRIGGER no_third AFTER INSERT ON BID_PERSON WHEN NEW.BP_SEQ = 3 "
              "BEGIN SELECT RAISE(ABORT, 'third person refused'); END");
    const std::string withTrigger = DumpDatabase(db);
    const TRunResult failed =
        RunMorvane(tree, {.Args = {"102bid.db", "103"}, .Answers = {"시공인력_e2e.xls"}});
    EXPECT_EQ(failed.Status, 1);
    EXPECT_EQ(Boxes(failed),
              (std::vector<TTranscriptLine>{
                  {"warning", "실행오류", "Error executing SQL statement: third person refused"}}));
    EXPECT_EQ(DumpDatabase(db), withTrigger);
}

} // namespace
