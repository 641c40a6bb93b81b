// Amounts at the ends of what a bid can hold, and stored texts that are not valid UTF-8, run
// through the real program: every form prints each whole won of the 64-bit range with all its
// digits or stops with a message naming the line (status 1, no document), the exports stop on an
// infinite amount without writing a workbook, and a malformed byte prints as U+FFFD with the rest
// of its text.
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

const std::string Replacement = "\uFFFD";

std::string Pdf(const TRunTree& tree, const std::string& name) {
    return PdfText((tree.Work() / name).string());
}

// The run stopped before it printed or wrote anything: status 1, the handler's warning with the
// refusal's text, no file in the work folder but those that were there.
void ExpectStopped(const TRunTree& tree, const TRunResult& r, const std::string& refusal,
                   const std::vector<std::string>& files = {}) {
    EXPECT_EQ(r.Status, 1) << r.Stderr;
    EXPECT_EQ(r.Lines("warning"),
              (std::vector<TTranscriptLine>{
                  {"warning", "실행오류", refusal + "은 표시할 수 있는 범위를 벗어난 값입니다."}}));
    EXPECT_TRUE(r.Lines("report").empty());
    EXPECT_EQ(ListFiles(tree.Work()), files);
}

// An item of the sample bid's part 1 by its name ("터파기", "레미콘 타설", "거푸집" and
// "철근 가공조립" are the part's), so that the cases do not hang on the order of its rows.
std::string Item(const std::string& name, const std::string& set) {
    return "UPDATE Bid_Detail SET " + set + " WHERE BP_Cd = '1' AND BD_Name = '" + name + "'";
}

// The code of that item, for the tables keyed by it.
std::string CodeOf(const std::string& name) {
    return "(SELECT BD_DetailCd FROM Bid_Detail WHERE BP_Cd = '1' AND BD_Name = '" + name + "')";
}

// Job 75 (the change form of judge way 6) and job 44 (the item form of judge way 1, edition 13).
TEST(ExtremeAmountsE2E, StatementsPrintEveryDigitOrStop) {
    const struct {
        int Edition, JudgeWay;
        const char *Job, *Pdf;
    } forms[] = {{2, 6, "075", "001-Trpt_BidDetailLME2.pdf"},
                 {13, 1, "044", "001-Trpt_BidDetailLME2_A1or1.pdf"}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.Job);
        TRunTree tree;
        const fs::path db = tree.AddSampleBid({.EditionNo = f.Edition, .JudgeWay = f.JudgeWay});
        const std::string code = (f.Edition < 10 ? "10" : "1") + std::to_string(f.Edition) + "bid.db";
        // Read to 15 significant digits as every cell; -2^63 keeps its own.
        ExecSql(db, Item("터파기", "BD_LCost = -9223372036854775808, BD_Name = CAST(X'41FF42' AS TEXT)") + ";" +
                        Item("레미콘 타설", "BD_MCost = 1234567890123456768, BD_TCost = 9.2e18"));
        const TRunResult r = RunMorvane(tree, {.Args = {code, f.Job, "1"}});
        ASSERT_EQ(r.Status, 0) << r.Stderr;
        const std::string text = Pdf(tree, f.Pdf);
        ExpectInOrderIgnoringBlanks(text,
                                    {"A" + Replacement + "B", "-9,223,372,036,854,775,808", "레미콘 타설",
                                     "1,234,567,890,123,460,000", "9,200,000,000,000,000,000"});
        EXPECT_EQ(text.find("E18"), std::string::npos);

        const std::pair<const char*, std::string> refused[] = {
            {"BD_TCost = 9.3e18", "거푸집의 합계 금액(9.3E18)"},
            {"BD_MPrice = 1e309", "거푸집의 재료비 단가(INF)"},
            {"BD_Qty = -1e309", "거푸집의 수량(-INF)"},
        };
        for (const auto& [set, named] : refused) {
            SCOPED_TRACE(set);
            TRunTree stop;
            const fs::path bad = stop.AddSampleBid({.EditionNo = f.Edition, .JudgeWay = f.JudgeWay});
            ExecSql(bad, Item("거푸집", set));
            ExpectStopped(stop, RunMorvane(stop, {.Args = {code, f.Job, "1"}}), named);
        }
    }
}

// Jobs 7, 92 and 157: the figure and its words say the same amount with all its digits; a total
// no amount can be stops the cover. The bid name's valid letters print around U+FFFD.
TEST(ExtremeAmountsE2E, CoversShowTheFigureAndItsWords) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid({.AddedItems = true});
    // One item carries the whole total.
    ExecSql(db, "UPDATE Bid_Detail SET BD_TCost = 0; UPDATE BID_DETAILADD SET BDA_TCOST = 0; "
                "DELETE FROM BID_DETAILADDQTY; UPDATE BID_DETAILNEWREG SET BD_TCOST = 0; " +
                    Item("터파기", "BD_TCost = 1234567890123456768") +
                    "; UPDATE Bid_Info SET BI_BidName = CAST(X'41FF42C343E0808044C080' AS TEXT)");
    const std::string figure = "(￦1,234,567,890,123,460,000)";
    const std::string words = "일백이십삼경사천오백육십칠조팔천구백일억이천삼백사십육만원정";
    const std::string name = "A" + Replacement + "B" + Replacement + "C" + Replacement + Replacement +
                             Replacement + "D" + Replacement + Replacement;
    for (const char* job : {"007", "157"}) {
        SCOPED_TRACE(job);
        const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", job}});
        ASSERT_EQ(r.Status, 0) << r.Stderr;
        const std::string text = WithoutBlanks(Pdf(tree, "001-Trpt_FirstPage.pdf"));
        EXPECT_NE(text.find("공사명:" + name), std::string::npos) << text;
        EXPECT_NE(text.find(words + figure), std::string::npos) << text;
    }
    const TRunResult parts = RunMorvane(tree, {.Args = {"102bid.db", "092"}});
    ASSERT_EQ(parts.Status, 0) << parts.Stderr;
    const std::string first = WithoutBlanks(PdfText((tree.Work() / "001-Trpt_FirstPageDae.pdf").string(), 1));
    EXPECT_NE(first.find(words + figure), std::string::npos) << first;

    for (const std::string& file : ListFiles(tree.Work()))
        fs::remove(tree.Work() / file);
    ExecSql(db, Item("터파기", "BD_TCost = 1e309"));
    ExpectStopped(tree, RunMorvane(tree, {.Args = {"102bid.db", "007"}}), "입찰 금액(INF)");
    ExpectStopped(tree, RunMorvane(tree, {.Args = {"102bid.db", "092"}}), "토목공사의 입찰 금액(INF)");
    ExecSql(db, Item("터파기", "BD_TCost = -9.3e18"));
    ExpectStopped(tree, RunMorvane(tree, {.Args = {"102bid.db", "157"}}), "입찰 금액(-9.3E18)");
}

// Job 99 in edition 2: the unit price and amount print their digits where they printed
// "9.2E18" and an amount cut inside its exponent; a subcontract amount no amount can be, which
// also made the ratio beside it "Inf%", stops the plan.
TEST(ExtremeAmountsE2E, SubcontractPlanPrintsEveryDigitOrStops) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid({.JudgeWay = 6, .Industries = true});
    ExecSql(db, Item("터파기", "BD_TPrice = 9.2e18, BD_TCost = 9.20000000000832e18"));
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "099", "1"}});
    ASSERT_EQ(r.Status, 0) << r.Stderr;
    const std::string text = Pdf(tree, "001-Tu_rep_BidSubCont.pdf");
    ExpectInOrderIgnoringBlanks(
        text, {"토사, 기계 125.5 9,200,000,000,000,000,000 4,556", "9,200,000,000,008,320,000"});
    EXPECT_EQ(text.find("E1"), std::string::npos);

    for (const char* amount : {"1e300", "1e309"}) {
        SCOPED_TRACE(amount);
        TRunTree stop;
        const fs::path bad = stop.AddSampleBid({.JudgeWay = 6, .Industries = true});
        ExecSql(bad, std::string("UPDATE BID_SUBCONTRACT SET BD_SUBTCOST = ") + amount +
                         " WHERE BP_CD = '1' AND BD_DETAILCD = " + CodeOf("철근 가공조립"));
        ExpectStopped(stop, RunMorvane(stop, {.Args = {"102bid.db", "099", "1"}}),
                      std::string("계의 하도급계약금액(") +
                          (amount == std::string("1e300") ? "1E300" : "INF") + ")");
    }
}

// An infinite amount used to be written as 0 with status 0; now the export stops before any
// workbook is written.
TEST(ExtremeAmountsE2E, ExportsStopOnAnInfiniteAmount) {
    const struct {
        const char* Name;
        TSampleBidOptions Bid;
        std::string Set;
        std::vector<std::string> Args, Answers;
        std::string Refusal;
    } cases[] = {
        {"job 95",
         {.JudgeWay = 6},
         Item("레미콘 타설", "BD_TCost = 1e309"),
         {"102bid.db", "095", "1"},
         {"입찰내역_x.xls"},
         "레미콘 타설의 합계(INF)"},
        {"job 119",
         {.BidKind = "2", .JudgeWay = 6},
         "UPDATE BID_SUBCONTRACT SET BD_SUBTCOST = 1e309 WHERE BP_CD = '1' AND BD_DETAILCD = " + CodeOf("터파기"),
         {"102bid.db", "119", "1"},
         {"하도급내역_x.xls"},
         "터파기의 하도급금액(INF)"},
        {"job 125",
         {.EditionNo = 5, .BidKind = "2", .JudgeWay = 6, .Industries = true},
         "UPDATE BID_INDUSTRYPARTSPEC SET BD_SUBTCOST = -1e309 WHERE BD_DetailCd = 4",
         {"105bid.db", "125", "4100", "토공사업"},
         {"하도급계약내역서_x.xls"},
         "터파기의 합계하도급금액(-INF)"},
        {"job 144",
         {.JudgeWay = 10, .Revisable = true},
         Item("터파기", "BD_TCost = 1e309"),
         {"102bid.db", "144", "1"},
         {"입찰내역_x.xls"},
         "터파기의 합계(INF)"},
        {"job 8 of edition 13",
         {.EditionNo = 13},
         Item("터파기", "BD_MCost = 1e309"),
         {"113bid.db", "008", "ExcelExport"},
         {"x.xls"},
         "01의 재료비(INF)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRunTree tree;
        ExecSql(tree.AddSampleBid(c.Bid), c.Set);
        const TRunResult r = RunMorvane(tree, {.Args = c.Args, .Answers = c.Answers});
        ExpectStopped(tree, r, c.Refusal);
        EXPECT_EQ(r.Transcript.back(), Exit1);
    }
}

// -2^63, which the 64-bit range holds, prints in the work-type summaries as in the grand one.
TEST(ExtremeAmountsE2E, WorkTypeSummariesPrintTheLowestWholeNumber) {
    const struct {
        TSampleBidOptions Bid;
        const char* Job;
    } cases[] = {{{.JudgeWay = 6}, "009"}, {{.JudgeWay = 10, .Revisable = true}, "155"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Job);
        TRunTree tree;
        ExecSql(tree.AddSampleBid(c.Bid), Item("터파기", "BD_LCost = -9223372036854775808"));
        const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", c.Job, "1", "12"}});
        ASSERT_EQ(r.Status, 0) << r.Stderr;
        ExpectInOrderIgnoringBlanks(Pdf(tree, "001-Trep_BidTotal_1.pdf"),
                                    {"터파기", "-9,223,372,036,854,775,808"});
    }
}

} // namespace
