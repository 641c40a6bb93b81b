// The cost-sheet queries on the hand-worked bid of CostSheetBid.h: the lines, their order and
// their amounts per variant, the wording of the rate bases by edition, and the columns.
#include "jobs/subcontract/CostSheetQueries.h"
#include "tests/app/AppFixture.h"
#include "tests/subcontract/CostSheetBid.h"

#include <gtest/gtest.h>

namespace {

using namespace cost_sheet_test;
using morvane::subcontract::TCostSheetQuery;

// Chooses which of the three queries Run calls; Plain results have no BC_SURCOST column, so Lines
// appends the survey amount only for the other two.
enum class TQuery { Plain, Survey, Revisable };

// Every test first writes a bid from options and opens it through Open, then reads a query row by
// row; Run uses Dm.BidDb, so Open must come first.
class CostSheetQuery : public TJobFormFixture {
protected:
    void Open(const TCostSheetBidOptions& o) {
        // Writes the hand-worked bid with the given options to bid.db in the fixture's data
        // directory, then points Dm.BidDb at a new connection on that file, so each call queries
        // only what these options wrote.
        const fs::path path = DataDir() / "bid.db";
        WriteCostSheetBid(o, path);
        Dm.BidDb = std::make_unique<TSQLiteDatabase>(path.string(), false);
    }
    // "code|pos|class|name|bid|subcontract[|survey]" per line, in the query's order.
    std::vector<std::string> Lines(const TCostSheetBidOptions& o, TQuery q, int judgeWayType = 0,
                                   const char* extra = nullptr) {
        // The edition passed to the query is the one in the options, so the edition written into
        // the bid and the one queried always agree.
        Open(o);
        TSQLiteTable t = Run(q, o.EditionNo, judgeWayType);
        std::vector<std::string> out;
        for (; !t.Eof(); t.Next()) {
            std::string line;
            // Joins the six shared columns with "|" in fixed order; an empty value still gets its
            // separator, so an empty bid amount shows as "||", as in "s|1|1|[소 계]||0|0".
            for (const char* c : {"BD_DETAILCD", "BC_POS", "BC_CLASS", "BC_ITEMNAME", "BC_TCOST", "BC_SUBTCOST"})
                line += (line.empty() ? "" : "|") + t.FieldByName(c);
            // Plain results lack BC_SURCOST, since ColumnsAndHeadings counts 14 columns there
            // against 15.
            if (q != TQuery::Plain) line += "|" + t.FieldByName("BC_SURCOST");
            // The optional extra column comes last; no test in this file passes one.
            if (extra) line += "|" + t.FieldByName(extra);
            out.push_back(line);
        }
        return out;
    }
    // Every query reads bid code "1", industry "4100"; the Revisable query takes neither edition
    // nor judge-way type, so both arguments are ignored for it.
    TSQLiteTable Run(TQuery q, int edition, int judgeWayType) {
        switch (q) {
        case TQuery::Plain:
            return Dm.GetSubcontractCostCalc("1", "4100", edition);
        case TQuery::Survey:
            return Dm.GetSubcontractCostCalcWithSurvey("1", "4100", edition, judgeWayType);
        case TQuery::Revisable:
            // Revisable breaks out of the switch and is answered by the return after it.
            break;
        }
        return Dm.GetRevisableSubcontractCostCalc("1", "4100");
    }
};

// Worked by hand (CostSheetBid.h). Direct items 10 and 11: material 3503 + 1000, labour 7010 (11
// has no labour price: it counts 0 beside 10's), expense 1067 + 500. [계] adds item 12 (quantity
// 0: products 0, subcontract 777) and cost item 20; [총합계] every item (13 of kind "4", 30
// without a bill row) and the cost rows below position 6 (20, 21, 22, 26); [하도급금액] the items
// with a bill row, those cost rows and 23.
TEST_F(CostSheetQuery, BasicSheetOfEdition5) {
    // Traced totals: [계] 13980 = 4503 + 7910 + 1567; [하도급금액] adds VAT to [총합계], giving 24879 +
    // 1500 = 26379 bid, 18917 + 1400 = 19917 subcontract and 14145 + 1450 = 15595 survey.
    EXPECT_EQ(Lines({}, TQuery::Survey), (std::vector<std::string>{
                                             "0|1|0|직접재료비|4503|3900|4000",
                                             "s|1|1|[소 계]|4503|3900|4000",
                                             "0|2|0|직접노무비|7010|6000|7000",
                                             "20|2|2|간접노무비|900|800|850",
                                             "s|2|2|[소 계]|7910|6800|7850",
                                             "0|3|0|산출경비|1567|1350|1500",
                                             "s|3|3|[소 계]|1567|1350|1500",
                                             "s|3|4|[계]|13980|12827|13350",
                                             "22|4|4|일반관리비|800|600|700",
                                             "s|6|7|[총합계]|24879|18917|14145",
                                             "23|7|7|부가가치세|1500|1400|1450",
                                             "s|8|8|[하도급금액]|26379|19917|15595",
                                         }));
}

TEST_F(CostSheetQuery, Variants) {
    struct TCase {
        const char* What;
        TCostSheetBidOptions Options;
        TQuery Query;
        int JudgeWayType;
        std::vector<std::string> Lines;
    };
    // Each case overrides only the named options, the rest keep their defaults. Traced: in edition
    // 13 the estimate line is [총합계] plus the insurance line, 24879 + 200 = 25079, and VAT follows
    // it, 25079 + 1500 = 26579; in edition 10 the kind-8 line adds 4500 to [총합계], 24879 + 4500 =
    // 29379.
    const TCase cases[] = {
        {"edition 13: direct lines at 2, the estimated price from the C item, H after it",
         {.EditionNo = 13, .EstimateCostItem = true},
         TQuery::Survey,
         0,
         {"s|1|1|[소 계]||0|0", "0|2|0|직접재료비|4503|3900|4000", "0|2|0|직접노무비|7010|6000|7000",
          "0|2|0|직접공사경비|1567|1350|1500", "20|2|2|간접노무비|900|800|850", "s|2|2|[소 계]|13980|12050|13350",
          "s|3|3|[소 계]||0|0", "s|3|4|[직접공사비 + 간접공사비 합계]|13980|12827|13350",
          "22|4|4|일반관리비|800|600|700", "s|6|7|[총합계(도급 공사비)]|24879|18917|14145",
          "24|7|7|공사손해보험료|200|180|190", "s|7|8|[추정가격(도급공사비+공사손해보험료)]|25079|19097|14335",
          "23|8|8|부가가치세|1500|1400|1450", "s|9|9|[하도급금액]|26579|20097|15785"}},
        {"edition 10: the kind-8 item leaves the direct costs for a line of its own",
         {.EditionNo = 10, .KindEightItem = true},
         TQuery::Survey,
         0,
         {"0|1|0|직접재료비|4503|3900|4000", "s|1|1|[소 계]|4503|3900|4000", "0|2|0|직접노무비|7010|6000|7000",
          "20|2|2|간접노무비|900|800|850", "s|2|2|[소 계]|7910|6800|7850", "0|3|0|산출경비|1567|1350|1500",
          "s|3|3|[소 계]|1567|1350|1500", "s|3|4|[계]|13980|12827|13350", "22|4|4|일반관리비|800|600|700",
          "0|5|5|TAB|4500|2550|0", "s|6|7|[총합계]|29379|21467|14145", "23|7|7|부가가치세|1500|1400|1450",
          "s|8|8|[하도급금액]|30879|22467|15595"}},
        {"edition 14, judge-way type 1, stored type 1: material and expense on one line",
         {.EditionNo = 14, .JudgeWayType = "1"},
         TQuery::Survey,
         1,
         {"s|1|1|[소 계]||0|0", "0|2|0|직접재료비+기계경비|6070|5250|5500", "0|2|0|직접노무비|7010|6000|7000",
          "20|2|2|간접노무비|900|800|850", "s|2|2|[소 계]|13980|12050|13350", "s|3|3|[소 계]||0|0",
          "s|3|4|[직접공사비 + 간접공사비 합계]|13980|12827|13350", "22|4|4|일반관리비|800|600|700",
          "s|6|7|[총합계]|24879|18917|14145", "23|7|7|부가가치세|1500|1400|1450",
          "s|8|8|[하도급금액]|26379|19917|15595"}},
        {"edition 16, judge-way type 1, another stored type: three direct lines",
         {.EditionNo = 16, .JudgeWayType = "2"},
         TQuery::Survey,
         1,
         {"s|1|1|[소 계]||0|0", "0|2|0|직접재료비|4503|3900|4000", "0|2|0|직접노무비|7010|6000|7000",
          "0|2|0|기계경비|1567|1350|1500", "20|2|2|간접노무비|900|800|850", "s|2|2|[소 계]|13980|12050|13350",
          "s|3|3|[소 계]||0|0", "s|3|4|[직접공사비 + 간접공사비 합계]|13980|12827|13350",
          "22|4|4|일반관리비|800|600|700", "s|6|7|[총합계]|24879|18917|14145", "23|7|7|부가가치세|1500|1400|1450",
          "s|8|8|[하도급금액]|26379|19917|15595"}},
        {"without survey: every item of non-zero quantity is direct, [계] takes every item",
         {},
         TQuery::Plain,
         0,
         {"0|1|0|직접재료비|14502|9300", "s|1|1|[소 계]|14502|9300", "0|2|0|직접노무비|7010|6000",
          "20|2|2|간접노무비|900|800", "s|2|2|[소 계]|7910|6800", "0|3|0|산출경비|1567|1350",
          "s|3|3|[소 계]|1567|1350", "s|3|4|[계]|23979|18227", "22|4|4|일반관리비|800|600",
          "s|6|7|[총합계]|24879|18917", "23|7|7|부가가치세|1500|1400", "s|8|8|[하도급금액]|26379|19917"}},
        {"revisable: the new item counts as an item, [하도급금액] over every item",
         {.EditionNo = 3},
         TQuery::Revisable,
         0,
         {"0|1|0|직접재료비|14802|9300|4000", "s|1|1|[소 계]|14802|9300|4000", "0|2|0|직접노무비|7010|6000|7000",
          "20|2|2|간접노무비|900|800|850", "s|2|2|[소 계]|7910|6800|7850", "0|3|0|산출경비|1567|1350|1500",
          "s|3|3|[소 계]|1567|1350|1500", "s|3|4|[계]|24279|18227|13350", "22|4|4|일반관리비|800|600|700",
          "s|6|7|[총합계]|25179|18917|14145", "23|7|7|부가가치세|1500|1400|1450",
          "s|8|8|[하도급금액]|26679|20317|15595"}},
        {"an industry without its survey row: the direct lines' survey amounts are 0",
         {.InvestRow = false},
         TQuery::Survey,
         0,
         {"0|1|0|직접재료비|4503|3900|0", "s|1|1|[소 계]|4503|3900|0", "0|2|0|직접노무비|7010|6000|0",
          "20|2|2|간접노무비|900|800|850", "s|2|2|[소 계]|7910|6800|850", "0|3|0|산출경비|1567|1350|0",
          "s|3|3|[소 계]|1567|1350|0", "s|3|4|[계]|13980|12827|850", "22|4|4|일반관리비|800|600|700",
          "s|6|7|[총합계]|24879|18917|1645", "23|7|7|부가가치세|1500|1400|1450",
          "s|8|8|[하도급금액]|26379|19917|3095"}},
    };
    for (const TCase& c : cases) {
        // Labels any failure with the case's description; each Lines call reopens a freshly
        // written bid, so cases see nothing of one another.
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Lines(c.Options, c.Query, c.JudgeWayType), c.Lines);
    }
}

// An industry with nothing: the generated lines print, the bid amounts empty, the others 0.
TEST_F(CostSheetQuery, IndustryWithoutData) {
    Open({});
    // Industry "9999" has no rows in the bid written by default options.
    TSQLiteTable t = Dm.GetSubcontractCostCalcWithSurvey("1", "9999", 5, 0);
    std::vector<std::string> lines;
    for (; !t.Eof(); t.Next())
        lines.push_back(t.FieldByName("BC_ITEMNAME") + "|" + t.FieldByName("BC_TCOST") + "|" +
                        t.FieldByName("BC_SUBTCOST") + "|" + t.FieldByName("BC_SURCOST"));
    // Only the generated lines remain: the cost rows 20, 22 and 23 are absent, the bid amounts
    // come back empty and the subcontract and survey amounts 0.
    EXPECT_EQ(lines, (std::vector<std::string>{"직접재료비||0|0", "[소 계]||0|0", "직접노무비||0|0", "[소 계]||0|0",
                                               "산출경비||0|0", "[소 계]||0|0", "[계]||0|0", "[총합계]||0|0",
                                               "[하도급금액]||0|0"}));
}

// The rate-basis wording of cost item 20 (basis and name set per case) by edition and query.
TEST_F(CostSheetQuery, WordingByEdition) {
    struct TCase {
        int Edition;
        TQuery Query;
        // With nullptr the UPDATE writes SQL NULL rather than binding a parameter.
        const char* Basis; // nullptr: NULL
        const char* Name;
        const char* Wording;
    };
    // The cases show the wording depends on the basis as a number and on the edition: "4" and
    // "4.0" match in edition 5 while "4.5" gives none; basis "4" words differently in editions 2,
    // 3, 5 and 7 and not at all in 11; Plain words it at edition 6 but not 5, and Revisable, which
    // ignores the edition, gives edition 3's survey wording.
    const TCase cases[] = {
        {5, TQuery::Survey, "4", "간접노무비", "직접공사비의"},
        {5, TQuery::Survey, "4.0", "간접노무비", "직접공사비의"},
        {2, TQuery::Survey, "4", "간접노무비", "재료비+직접노무비+산출경비의"},
        {3, TQuery::Survey, "4", "간접노무비", "직접공사비합계액의"},
        {7, TQuery::Survey, "4", "간접노무비", "재료비+직접노무비+산출경비의"},
        {3, TQuery::Survey, "3", "간접노무비", "ⓐ와 ⓑ*1.2를 비교후 적은금액 적용"},
        {1, TQuery::Survey, "1", "매입부가가치세", "직접공사비의"},
        {2, TQuery::Survey, "4", "매입부가가치세", "재료비+직접노무비+산출경비의"},
        {2, TQuery::Survey, "7", "매입부가가치세", "직접공사비의"},
        {3, TQuery::Survey, "7", "매입부가가치세", "고정금액"},
        {2, TQuery::Survey, "12", "간접노무비", "(순공사원가+관급자재비/1.1)*요율"},
        {3, TQuery::Survey, "11", "간접노무비", "물량내역서 금액 이상"},
        {2, TQuery::Survey, "13", "간접노무비", "공사손해보험료 계상"},
        {5, TQuery::Survey, "13", "간접노무비", ""},
        {5, TQuery::Survey, "4.5", "간접노무비", ""},
        {5, TQuery::Survey, nullptr, "간접노무비", ""},
        {11, TQuery::Survey, "4", "간접노무비", ""},
        {12, TQuery::Survey, "1", "간접노무비", ""},
        {5, TQuery::Plain, "4", "간접노무비", ""},
        {6, TQuery::Plain, "4", "간접노무비", "직접공사비의"},
        {5, TQuery::Revisable, "4", "간접노무비", "직접공사비합계액의"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Edition) + " " + (c.Basis ? c.Basis : "NULL") + " " + c.Name);
        // Reopens a freshly written bid per case so the previous case's UPDATE does not carry
        // over.
        Open({});
        TSQLiteDatabase& db = *Dm.BidDb;
        // The :b parameter is bound only when the SQL text names it, i.e. when the basis is not
        // NULL.
        if (c.Basis) db.AddParamText(":b", c.Basis);
        db.AddParamText(":n", c.Name);
        // The basis is stored in BD_SumPQty and the name in BD_Name of cost item 20, the line
        // whose wording is read back.
        db.ExecSQL(std::string("UPDATE Bid_Detail SET BD_SumPQty = ") + (c.Basis ? ":b" : "NULL") +
                   ", BD_Name = :n WHERE BD_DetailCd = 20");
        TSQLiteTable t = Run(c.Query, c.Edition, 0);
        // "(no line)" tells a missing line for item 20 apart from a line whose wording is empty.
        std::string wording = "(no line)";
        std::vector<std::string> empty;
        for (; !t.Eof(); t.Next()) {
            // The wording is read from BC_TARGETID; generated lines ("s") must leave that column
            // empty, and any that do not are collected.
            if (t.FieldByName("BD_DETAILCD") == "20")
                wording = t.FieldByName("BC_TARGETID");
            else if (!t.FieldByName("BC_TARGETID").empty() && t.FieldByName("BD_DETAILCD") == "s")
                empty.push_back(t.FieldByName("BC_ITEMNAME"));
        }
        EXPECT_EQ(wording, c.Wording);
        // gtest streams the message only when the check fails, so front() is reached only when the
        // vector is non-empty.
        EXPECT_TRUE(empty.empty()) << "generated lines with a wording: " << empty.front();
    }
}

// The result's columns in order; the kind letter, rate and D-rate of a cost line, empty rates
// where 0, and the heading columns by edition.
TEST_F(CostSheetQuery, ColumnsAndHeadings) {
    Open({});
    // The same survey query as BasicSheetOfEdition5, read for column names before any row is
    // consumed.
    TSQLiteTable t = Dm.GetSubcontractCostCalcWithSurvey("1", "4100", 5, 0);
    std::vector<std::string> names;
    for (int c = 0; c < t.ColCount(); ++c)
        names.push_back(t.ColumnName(c));
    EXPECT_EQ(names, (std::vector<std::string>{"BD_DETAILCD", "BC_POS", "BC_SUNGONSA", "BC_BIMOK", "BC_TITLEGAE",
                                               "BC_TITLEILBAL", "BC_ITEMNAME", "BC_CLASS", "BC_TARGETID", "BC_KIND",
                                               "BC_RATIO", "BC_DRATE", "BC_TCOST", "BC_SUBTCOST", "BC_SURCOST"}));
    // The plain query has one column fewer, lacking BC_SURCOST.
    EXPECT_EQ(Dm.GetSubcontractCostCalc("1", "4100", 5).ColCount(), 14);

    std::vector<std::string> heads;
    for (; !t.Eof(); t.Next()) {
        std::string line;
        // Each of the seven fields is followed by "|", so empty values show as runs of "|" and the
        // row count matches the twelve lines of the basic sheet.
        for (const char* c : {"BC_SUNGONSA", "BC_BIMOK", "BC_TITLEGAE", "BC_TITLEILBAL", "BC_KIND", "BC_RATIO",
                              "BC_DRATE"})
            line += t.FieldByName(c) + "|";
        heads.push_back(line);
    }
    // Cost lines carry their kind letter and rates: B with rate 9.1 on 간접노무비, D with an empty rate
    // on 일반관리비 since a 0 rate prints empty, and H with rate 10 on 부가가치세.
    EXPECT_EQ(heads, (std::vector<std::string>{
                         "순공사원가|재료비||||||", "순공사원가|재료비||||||", "순공사원가|노무비||||||",
                         "순공사원가|노무비|||B|9.1||", "순공사원가|노무비||||||", "순공사원가|경비||||||",
                         "순공사원가|경비||||||", "순공사원가|[계]|[계]|||||", "일반관리비|||일반관리비|D|||",
                         "[총합계]|||[총합계]||||", "부가가치세|||부가가치세|H|10||",
                         "[하도급금액]|||[하도급금액]||||"}));
}

} // namespace
