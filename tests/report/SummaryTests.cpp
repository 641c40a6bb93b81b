// The summary tables: their statements on a small hand-made bid whose sums are worked out by
// hand, the detail rules of the four forms, and jobs 8, 9, 155 and 156 through a recording
// front end (form choice, titles, an unknown part, an empty table).
#include "app/u_SysLib.h"
#include "reports/bid/SummaryQueries.h"
#include "reports/bid/u_rep_BidTotal_1.h"
#include "reports/bid/u_rep_BidTotal_2.h"
#include "tests/report/ReportJobFixture.h"
#include "tests/report/SummaryBid.h"

namespace {

using TRows = std::vector<std::string>;

// The page's text without blanks and line breaks: texts in two fonts print as several runs.
std::string Squeezed(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
    return text;
}

int Occurrences(const std::string& page, const std::string& text) {
    const std::string all = Squeezed(page), part = Squeezed(text);
    int n = 0;
    for (auto at = all.find(part); at != std::string::npos; at = all.find(part, at + 1))
        ++n;
    return n;
}

class SummaryTest : public TReportJobFixture {
protected:
    // Each row as "name|M|L|E|T" (grand) or "name|M|L|E|T|memo" (work type).
    TRows Rows(const std::string& sql, const std::string& part = "", const std::string& level = "") {
        TSQLiteDatabase& db = *Dm.BidDb;
        db.AddParamText(":PRTDATE", "2026-01-02");
        db.AddParamText(":BP_CD", part);
        BindSummaryLevel(db, level);
        TSQLiteTable t = db.GetTable(sql);
        TRows rows;
        for (; !t.Eof(); t.Next()) {
            std::string row = t.FieldByName("qx_Name");
            for (const char* c : {"qx_MCost", "qx_LCost", "qx_ECost", "qx_TCost"})
                row += "|" + t.FieldByName(c);
            if (!part.empty()) row += "|" + t.FieldByName("qx_Memo");
            rows.push_back(row);
        }
        return rows;
    }
    TPreviewSeen Run(int job, std::vector<std::string> args = {}) {
        FrontEnd.Previews.clear();
        args.resize(5);
        Form->sParam2 = args[0], Form->sParam3 = args[1], Form->sParam4 = args[2];
        Form->JobNo = job;
        Form->RunJob(job);
        return FrontEnd.Previews.empty() ? TPreviewSeen{} : FrontEnd.Previews.back();
    }
};

const std::string Sep = "제30조제4호에 따른 별도 공종";
const TRows Spacers = {"|0|0|0|0", "|0|0|0|0", "(별도계산항목)|0|0|0|0"};
const TRows WorkSpacers = {"|0|0|0|0|", "|0|0|0|0|", "(별도계산항목)|0|0|0|0|"};

TRows Join(std::initializer_list<TRows> parts) {
    TRows all;
    for (const TRows& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Parts in code order, the total, the kinds by number or by their text codes; the separately
// calculated items: the added item plus the products' whole parts (1, 0 and 5).
TEST_F(SummaryTest, GrandSummaryByEdition) {
    const TRows parts = {"B|200|20|2|222", "A|1001|1|1|1003", "계|1201|21|3|1225"};
    const TRows separate = {Sep + "|6|6|12|24", "직접공사비 계|1207|27|15|1249"};
    struct TCase {
        int Edition;
        TRows Expected;
    } cases[] = {
        {5, Join({parts, Spacers, {"미확정설계공종(PS)|21|0|0|21", "TAB|50|0|0|50"}, separate})},
        {13, Join({parts, Spacers, {"미확정설계공종(PS)|21|0|0|21"}, separate})},
        {10, Join({parts, separate, Spacers, {"미확정설계공종(PS)|21|0|0|21", "임목폐기물|50|0|0|50"}})},
        {11, Join({parts, separate, Spacers, {"미확정설계공종(PS)|21|0|0|21", "TAB|50|0|0|50"}})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edition);
        Open(SummaryBid(c.Edition));
        EXPECT_EQ(Rows(GrandSummarySql(GrandSummaryVariant(c.Edition), 1)), c.Expected);
    }
    // Judge way 6 names the separate items otherwise; without added items or quantities neither
    // of the last two rows exists.
    Open(SummaryBid(5));
    EXPECT_EQ(Rows(GrandSummarySql(GrandSummaryVariant(5), 6)).at(8), "별도세부공종|6|6|12|24");
    Open(SummaryBid(5, 1, false));
    EXPECT_EQ(Rows(GrandSummarySql(GrandSummaryVariant(5), 1)),
              Join({parts, Spacers, {"미확정설계공종(PS)|21|0|0|21", "TAB|50|0|0|50"}}));
}

// Job 156: the permitted kind-10 item counts, the new items add their own amounts unmultiplied,
// "직접공사비 계" equals "계", and there is no separate-items row.
TEST_F(SummaryTest, RevisableGrandSummary) {
    Open(SummaryBid(5));
    EXPECT_EQ(Rows(RevisableGrandSummarySql()), Join({{"B|260|40|32|332", "A|1001|1|1|1003",
                                                       "계|1261|41|33|1335", "직접공사비 계|1261|41|33|1335"},
                                                      Spacers,
                                                      {"미확정설계공종(PS)|21|0|0|21"}}));
}

TEST_F(SummaryTest, WorkTypeSummaryLevelsParentsAndKinds) {
    const TRows tail = Join({WorkSpacers, {"미확정설계공종(PS)|21|0|0|21|", "TAB|50|0|0|50|"}});
    const std::string total = "계|100|10|1|111|";
    struct TCase {
        int Edition;
        std::string Level;
        TRows Items;
    } cases[] = {
        // The group is the parent of the kind-10 row: left out under edition 5.
        {5, "12", {"  터파기|100|10|1|111|메모", "    잔여 항목|0|0|0|0|"}},
        {5, "2", {"  터파기|100|10|1|111|메모"}},
        {5, "1", {}},
        // No whole number: no limit.
        {5, "", {"  터파기|100|10|1|111|메모", "    잔여 항목|0|0|0|0|"}},
        {5, "1.5", {"  터파기|100|10|1|111|메모", "    잔여 항목|0|0|0|0|"}},
        {5, "abc", {"  터파기|100|10|1|111|메모", "    잔여 항목|0|0|0|0|"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edition);
        SCOPED_TRACE(c.Level);
        Open(SummaryBid(c.Edition));
        EXPECT_EQ(Rows(WorkTypeSummarySql(WorkTypeSummaryVariant(c.Edition)), "1", c.Level),
                  Join({c.Items, {total}, tail}));
    }
    // Edition 11 leaves no parent out and orders its kinds as texts: "9910" before "994".
    Open(SummaryBid(11));
    EXPECT_EQ(Rows(WorkTypeSummarySql(WorkTypeSummaryVariant(11)), "1", "12"),
              Join({{"토공|100|10|1|111|", "  터파기|100|10|1|111|메모", "    잔여 항목|0|0|0|0|", total},
                    WorkSpacers,
                    {"TAB|50|0|0|50|", "미확정설계공종(PS)|21|0|0|21|"}}));
    // Levels compare as numbers: level 10 is below a limit of 2; edition 10 totals level 1.
    Open(SummaryBid(10));
    EXPECT_EQ(Rows(WorkTypeSummarySql(WorkTypeSummaryVariant(10)), "2", "2"),
              Join({{"관급 자재|1000|0|0|1000|", "계|1000|0|0|1000|"}, WorkSpacers}));
    EXPECT_EQ(Rows(WorkTypeSummarySql(WorkTypeSummaryVariant(10)), "2", "10").at(1),
              "                  깊은 항목|1|1|1|3|");
}

// Job 155: rows by the number in BD_ORDERNO ("250" before "1200"), the new item among them,
// the permission words in the remarks, then the level-1 total, the spacers and kind 4.
TEST_F(SummaryTest, RevisableWorkTypeSummary) {
    Open(SummaryBid(5));
    EXPECT_EQ(
        Rows(RevisableWorkTypeSummarySql(), "1", "12"),
        Join({{"토공|100|10|1|111|", "신규 항목|10|20|30|60|가설공종", "  시운전 조정|50|0|0|50| 주요공종",
               "  터파기|100|10|1|111|메모", "    잔여 항목|0|0|0|0|", "계|100|10|1|111|"},
              WorkSpacers,
              {"미확정설계공종(PS)|21|0|0|21|"}}));
}

// ---- the forms ----

struct TDetailCase {
    const char* Row;                          // SELECT list of one row
    std::vector<std::string> Grand, WorkType; // Qty, MCost, LCost, ECost, TCost
};

TEST_F(SummaryTest, DetailRulesOfTheForms) {
    Open(SummaryBid(5));
    const std::string cols = " AS qx_Qty, '0' AS a, 1234.5 AS qx_LCost, '' AS qx_ECost, 0 AS qx_TCost";
    const TDetailCase cases[] = {
        {"'1' AS qx_Order, '1'", {"1", "0", "1,234.5", "0", "0"}, {"1", "", "1,234.5", "", ""}},
        {"'3' AS qx_Order, ''", {"", "", "", "", ""}, {"", "", "1,234.5", "", ""}},
        {"3 AS qx_Order, '0'", {"", "", "", "", ""}, {"", "", "1,234.5", "", ""}},
    };
    for (const TDetailCase& c : cases) {
        SCOPED_TRACE(c.Row);
        TSQLiteTable t = Dm.BidDb->GetTable(
            std::string("SELECT *, a AS qx_MCost FROM (SELECT 'n' AS ED_NUM, 'x' AS qx_Name, "
                        "'s' AS qx_Size, 'u' AS qx_Unit, ") +
            c.Row + cols + ", 'm' AS qx_Memo)");
        Trep_BidTotal_2 grand(*Form, "t", t);
        Trep_BidTotal_1 work(*Form, "t", t);
        bool print = true;
        grand.RpBand2BeforePrint(grand.RpBand2, print);
        work.RpBand2BeforePrint(work.RpBand2, print);
        auto captions = [](TBidTotalReport& r) {
            return std::vector<std::string>{r.rpl_Qty->Caption, r.rpl_MCost->Caption, r.rpl_LCost->Caption,
                                            r.rpl_ECost->Caption, r.rpl_TCost->Caption};
        };
        EXPECT_EQ(captions(grand), c.Grand);
        EXPECT_EQ(captions(work), c.WorkType);
        EXPECT_EQ(work.rpl_Bigo->Caption, "m");
        EXPECT_EQ(work.rpl_Num->Caption, "n");
    }
    // A statement without remarks prints the column empty.
    TSQLiteTable t =
        Dm.BidDb->GetTable("SELECT '1' AS ED_NUM, 'x' AS qx_Name, '' AS qx_Size, '' AS qx_Unit, '' AS "
                           "qx_Qty, 1 AS qx_Order, 1 AS qx_MCost, 1 AS qx_LCost, 1 AS qx_ECost, 1 AS "
                           "qx_TCost");
    Trep_BidTotal_1 work(*Form, "t", t);
    work.rpl_Bigo->Caption = "old";
    bool print = true;
    work.RpBand2BeforePrint(work.RpBand2, print);
    EXPECT_EQ(work.rpl_Bigo->Caption, "");
}

// A name beside a memo of five lines gets the row's room at its size, though it has hardly a
// blank: it is broken where the line-breaking rules allow rather than set whole at its floor on one
// line; the row's values stay in the middle of its taller cells.
TEST_F(SummaryTest, ANameBesideATallMemoKeepsItsSize) {
    Open(SummaryBid(5));
    const std::string name = "아스팔트콘크리트포장(표층,T=50mm,WC-1,개질아스팔트,택코팅)";
    TSQLiteTable t = Dm.BidDb->GetTable(
        "SELECT '1' AS ED_NUM, '" + name +
        "' AS qx_Name, 'KS F 2402' AS qx_Size, 'M2' AS qx_Unit, '3' AS qx_Qty, '1' AS qx_Order, 1 AS qx_MCost, "
        "2 AS qx_LCost, 3 AS qx_ECost, 6 AS qx_TCost, replace('a,b,c,d,e', ',', char(13, 10)) AS qx_Memo");
    Trep_BidTotal_1 report(*Form, "t", t);
    report.Generate();
    const TRpDocument& doc = report.Printer().Document();
    std::vector<const TRpTextOp*> lines;
    for (const TRpTextOp* op : TextOps(doc.Page(1)))
        if (op->Text.size() > 2 && name.find(op->Text) != std::string::npos) lines.push_back(op);
    ASSERT_GE(lines.size(), 2u);
    std::string printed;
    for (const TRpTextOp* op : lines) {
        printed += op->Text;
        EXPECT_EQ(doc.Font(op->Font).Size, 7) << op->Text;
    }
    EXPECT_EQ(printed, name);
    const TRpTextOp* unit = FindText(doc.Page(1), "M2");
    ASSERT_NE(unit, nullptr);
    EXPECT_GT(unit->Y, lines.front()->Y);
    EXPECT_LT(unit->Y, lines.back()->Y);
    EXPECT_TRUE(doc.LayoutFindings().empty());
}

// Amounts of the whole 64-bit range print their digits in every form; a number no amount can be
// stops the row with a message naming the row and the column.
TEST_F(SummaryTest, AmountsOfTheWholeRange) {
    Open(SummaryBid(5));
    auto row = [this](const std::string& amounts) {
        return Dm.BidDb->GetTable("SELECT '1' AS ED_NUM, '  x' AS qx_Name, '' AS qx_Size, '' AS qx_Unit, "
                                  "1 AS qx_Order, '' AS qx_Memo, " +
                                  amounts);
    };
    TSQLiteTable t = row("1 AS qx_Qty, 960000121948080 AS qx_MCost, 9223372036854775807 AS qx_LCost, "
                         "-9223372036854775807 - 1 AS qx_ECost, 1.5e18 AS qx_TCost");
    const std::vector<std::string> shown = {"1", "960,000,121,948,080", "9,223,372,036,854,775,807",
                                            "-9,223,372,036,854,775,808", "1,500,000,000,000,000,000"};
    Trep_BidTotal_2 grand(*Form, "t", t);
    Trep_BidTotal_1 work(*Form, "t", t);
    bool print = true;
    for (TBidTotalReport* r : {static_cast<TBidTotalReport*>(&grand), static_cast<TBidTotalReport*>(&work)}) {
        r->RpBand2BeforePrint(r->RpBand2, print);
        EXPECT_EQ((std::vector<std::string>{r->rpl_Qty->Caption, r->rpl_MCost->Caption, r->rpl_LCost->Caption,
                                            r->rpl_ECost->Caption, r->rpl_TCost->Caption}),
                  shown);
    }

    const std::pair<const char*, const char*> refused[] = {
        {"1 AS qx_Qty, 0 AS qx_MCost, 0 AS qx_LCost, 0 AS qx_ECost, 1e19 AS qx_TCost", "x의 합계 금액(1E19)"},
        {"1 AS qx_Qty, 1e999 AS qx_MCost, 0 AS qx_LCost, 0 AS qx_ECost, 0 AS qx_TCost", "x의 재료비 금액(INF)"},
        {"-1e999 AS qx_Qty, 0 AS qx_MCost, 0 AS qx_LCost, 0 AS qx_ECost, 0 AS qx_TCost", "x의 수량(-INF)"},
    };
    for (const auto& [amounts, named] : refused) {
        TSQLiteTable bad = row(amounts);
        Trep_BidTotal_2 report(*Form, "t", bad);
        try {
            report.RpBand2BeforePrint(report.RpBand2, print);
            ADD_FAILURE() << amounts << " printed";
        } catch (const EAmountRange& e) {
            EXPECT_EQ(std::string(e.what()), std::string(named) + "은 표시할 수 있는 범위를 벗어난 값입니다.");
        }
    }
}

// A table without rows prints one page: title, column heads, the bidder and today's local date.
TEST_F(SummaryTest, EmptyTablePrintsHeadersAndFooterWithTheLocalDate) {
    Open(SummaryBid(5));
    TSQLiteTable t = Dm.BidDb->GetTable("SELECT 1 AS qx_Order WHERE 0");
    Trep_BidTotal_2 report(*Form, "총 괄 집 계 표", t);
    report.Generate();
    ASSERT_EQ(report.Printer().PageCount(), 1);
    const std::string page = report.Printer().Document().PageText(1);
    for (const std::string& text :
         {std::string("총 괄 집 계 표"), std::string("합  계"), Global.CoName, Global.BidName, LocalToday()})
        EXPECT_EQ(Occurrences(page, text), 1) << text;
}

TEST_F(SummaryTest, JobsChooseTheFormAndTitle) {
    // Editions 14 and 16 under judge-way type 1: the joined-cost forms.
    TSampleBid bid = SummaryBid(14);
    bid.RowsOf("Bid_Info")[0]->Set("BI_JUDGEWAYTYPE", std::string("1"));
    Open(bid);
    TPreviewSeen seen = Run(8);
    EXPECT_EQ(seen.ReportClass, "Trep_BidTotal_ORV2");
    ASSERT_EQ(seen.PageTexts.size(), 1u);
    EXPECT_EQ(Occurrences(seen.PageTexts[0], "재료비+경비"), 1);
    EXPECT_EQ(Occurrences(seen.PageTexts[0], "재료비"), 1);
    EXPECT_EQ(Run(9, {"1", "12"}).ReportClass, "Trep_BidTotal_ORV");

    Open(SummaryBid(5));
    EXPECT_EQ(Run(8).ReportClass, "Trep_BidTotal_2");
    EXPECT_EQ(Run(156).ReportClass, "Trep_BidTotal_2");
    seen = Run(9, {"1", "12"});
    EXPECT_EQ(seen.ReportClass, "Trep_BidTotal_1");
    EXPECT_EQ(Occurrences(seen.PageTexts.at(0), "공 종 별 집 계 표(토목)"), 1);
    EXPECT_EQ(Run(155, {"1", "12"}).ReportClass, "Trep_BidTotal_1");
    EXPECT_EQ(Form->ResultCode, 0);
}

// Jobs 8 and 9 choose their operation by edition: editions 10 and 11 order their rows as texts
// (the separate items above the spacers, edition 11's kind 10 before kind 4), edition 13 exports
// on "ExcelExport".
TEST_F(SummaryTest, JobsChooseTheOperationByEdition) {
    for (const int edition : {5, 10, 11}) {
        SCOPED_TRACE(edition);
        Open(SummaryBid(edition));
        const std::string grand = Squeezed(Run(8).PageTexts.at(0));
        EXPECT_EQ(grand.find(Squeezed(Sep)) < grand.find("(별도계산항목)"), edition != 5);
        const std::string work = Squeezed(Run(9, {"1", "12"}).PageTexts.at(0));
        EXPECT_EQ(work.find("TAB") < work.find("미확정설계공종"), edition == 11);
    }
    Open(SummaryBid(13));
    ClearTranscript();
    EXPECT_TRUE(Run(8, {"ExcelExport"}).ReportClass.empty());
    EXPECT_TRUE(Run(9, {"1", "12", "ExcelExport"}).ReportClass.empty());
    const auto lines = Transcript();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (TTranscriptLine{"save", "sdlg_Bid_Bu", "총괄집계표_" + Global.BidName + ".xls"}));
    EXPECT_EQ(lines[2], (TTranscriptLine{"save", "sdlg_Bid_Bu", "공종별집계표_" + Global.BidName + ".xls"}));
}

// A part's rows without its Bid_Part row print under an empty name; a code that names neither a
// part nor any bill row is refused with status 1 and no report.
TEST_F(SummaryTest, WorkTypeSummaryOfAnUnknownPart) {
    TSampleBid bid = SummaryBid(5);
    bid.RowsOf("Bid_Part")[0]->Set("BP_Cd", std::string("7"));
    Open(bid);
    for (const int job : {9, 155}) {
        SCOPED_TRACE(job);
        Form->ResultCode = 0;
        const TPreviewSeen seen = Run(job, {"1", "12"});
        EXPECT_EQ(Occurrences(seen.PageTexts.at(0), "공 종 별 집 계 표()"), 1);
        EXPECT_EQ(Form->ResultCode, 0);
        ClearTranscript();
        EXPECT_TRUE(Run(job, {"99", "12"}).ReportClass.empty());
        EXPECT_EQ(Form->ResultCode, 1);
        EXPECT_EQ(Transcript().at(0),
                  (TTranscriptLine{"error", "Error", "공사코드 \"99\"에 해당하는 공사가 없습니다."}));
    }
}

} // namespace
