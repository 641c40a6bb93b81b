// The changed bill statements' queries (jobs 123 and 146) on one changed bid, as tables of the
// rows each gives, and job 123's choice of rows and form.
#include "QtyChangeBid.h"
#include "jobs/reasons/ChangedStatements.h"
#include "platform/SQLiteDatabase.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace morvane::reasons {
namespace {

// BP_CD, BD_DETAILCD, BD_ORINAME, BD_ORIQTY, BD_ORITCOST, SECTION2, BD_NAME, BD_QTY, BD_MCOST,
// BD_TCOST, BD_MEMO: what tells the rows apart.
using TRow = std::vector<std::string>;

std::vector<TRow> Rows(TSQLiteDatabase& db, const std::string& sql, const std::string& part) {
    db.AddParamText(":BP_CD", part);
    TSQLiteTable t = db.GetTable(sql);
    std::vector<TRow> out;
    for (; !t.Eof(); t.Next()) {
        TRow row;
        for (const char* c : {"BP_CD", "BD_DETAILCD", "BD_ORINAME", "BD_ORIQTY", "BD_ORITCOST", "SECTION2", "BD_NAME",
                              "BD_QTY", "BD_MCOST", "BD_TCOST", "BD_MEMO"})
            row.push_back(t.FieldByName(c));
        out.push_back(row);
    }
    return out;
}

class ChangedStatementSqlTest : public ::testing::Test {
protected:
    TTempDir Dir;
    TSampleBid Bid = test::ChangedStatementBid(3);
    std::unique_ptr<TSQLiteDatabase> Db;

    void SetUp() override {
        const std::string path = (Dir.Path() / "bid.db").string();
        Bid.Write(path);
        Db = std::make_unique<TSQLiteDatabase>(path, false);
    }
};

// Job 123, first part: the lowered item (design 127.5, no added quantity: its amounts still
// count the missing quantity as 0), the renamed one, the raised one (design 1 below, added 5:
// the amounts add 5 x each price, the word tells the rise over the design), the groups of the
// stage and the supplied material with their kinds' words, the inserted item (its name as it
// stands, no indent) in the first of them, an unchanged item (its total on the design line) in the
// second, the deleted item, then the new items under part code 100.
TEST_F(ChangedStatementSqlTest, Job123TellsEveryChangeAndListsNewItemsForTheFirstPartOnly) {
    const std::vector<TRow> first = {
        {"1", "1", "토공", "", "", "", "", "", "", "", ""},
        {"1", "2", "터파기", "127.5", "", "변경(감)", "", "125.5", "0", "672680", ", 물량감소(-2.0)"},
        {"1", "3", "기존 레미콘 타설", "42.375", "", "변경", " 레미콘 타설", "", "3326437", "3887905",
         ", 세부공종변경, 주요자재"},
        {"1", "4", "거푸집", "185.4", "", "변경(증)", "", "191.4", "1192422", "5881722", ", 물량증가(1.0)"},
        {"1", "5", "무대", "", "", "", "", "", "", "", ", 무대"},
        {"1", "6", "", "0", "", "변경(증)", "되메우기 및 다짐", "98.25", "0", "399877",
         ", 물량증가(98.25), 기타사유평가, 무대"},
        {"1", "7", "관급자재내역", "", "", "", "", "", "", "", ", 관급자재내역"},
        {"1", "8", "철근 가공조립", "3.275", "1349300", "변경", "", "", "", "",
         ", 변경사항없음, 단일직종노무비, 관급자재내역"},
        {"1", "900", "되메우기 및 다짐", "4", "", "변경(삭제)", "", "", "", "", ", 세부공종삭제"},
        {"100", "9000000", "새로운 공종별 목적물 물량(세부공종)", "", "", "", "", "", "", "", ""},
        {"100", "9000001", "", "", "", "신규", " 추가 배수로", "12.5", "", "", ""},
    };
    EXPECT_EQ(Rows(*Db, ChangedStatementSql(true), "1"), first);
    // The second part: its own rows only; the safety and quality kinds' words are job 123's.
    const std::vector<TRow> second = Rows(*Db, ChangedStatementSql(true), "2");
    ASSERT_EQ(second.size(), 9u);
    for (const TRow& r : second) {
        EXPECT_EQ(r[0], "2");
        EXPECT_NE(r[5], "신규");
    }
    EXPECT_EQ(second[8][10], ", 변경사항없음, 기타사유평가, 제요율적용제외공종");
}

// Job 146: current and registered rows by their order number as a number ("50" first, the
// registered "125" between "100" and "150"), the deleted row last; a plain "변경" mark, no
// quantity word, the item kinds up to "7", no "2" rule for the inserted item; the registered
// row's design line is zeros.
TEST_F(ChangedStatementSqlTest, Job146OrdersByNumberAndPutsDeletedRowsLast) {
    const std::vector<TRow> rows = Rows(*Db, RevisableStatementSql(), "1");
    const std::vector<TRow> expected = {
        {"1", "1", "토공", "", "", "", "", "", "", "", ""},
        {"1", "2", "터파기", "127.5", "", "변경", "", "125.5", "0", "672680", ""},
        {"1", "800", "", "0", "0", "변경", "신규 집수정", "3", "", "", ", 세부공종변경"},
        {"1", "3", "기존 레미콘 타설", "42.375", "", "변경", " 레미콘 타설", "", "3326437", "3887905",
         ", 세부공종변경, 주요자재"},
        {"1", "4", "거푸집", "185.4", "", "변경", "", "191.4", "1192422", "5881722", ", 일반자재"},
        {"1", "5", "무대", "", "", "", "", "", "", "", ", 무대"},
        {"1", "6", "", "0", "", "변경", "", "98.25", "0", "399877", ", 기타사유평가, 무대"},
        {"1", "7", "관급자재내역", "", "", "", "", "", "", "", ", 관급자재내역"},
        {"1", "8", "철근 가공조립", "3.275", "1349300", "변경", "", "", "", "",
         ", 변경사항없음, 단일직종노무비, 관급자재내역"},
        {"1", "900", "되메우기 및 다짐", "4", "", "변경(삭제)", "", "", "", "", ", 세부공종삭제"},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(Rows(*Db, RevisableStatementSql(), "9").empty());
}

// A change flag that is neither "0" nor "1" (NULL, "2") marks no change: both jobs show the
// design prices; job 146 words the row unchanged, job 123's memo keeps that word for two "0"s.
TEST_F(ChangedStatementSqlTest, FlagsOtherThanOneShowTheDesignPrices) {
    const struct {
        const char* Update;
        const char* Memo123;
    } cases[] = {
        {"BD_QTYMODIFIED = NULL", ", 단일직종노무비, 관급자재내역"},
        {"BD_QTYMODIFIED = '2'", ", 단일직종노무비, 관급자재내역"},
        {"BD_ITEMMODIFIED = NULL, BD_QTYMODIFIED = '2'", ", 단일직종노무비, 관급자재내역"},
        {"BD_ITEMMODIFIED = '0'", ", 변경사항없음, 단일직종노무비, 관급자재내역"}, // as stored: both "0"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Update);
        Db->ExecSQL(
            std::string("UPDATE Bid_Detail SET BD_ITEMMODIFIED = '0', BD_QTYMODIFIED = '0' WHERE BP_CD = "
                        "'1' AND BD_DETAILCD = 8"));
        Db->ExecSQL(std::string("UPDATE Bid_Detail SET ") + c.Update +
                    " WHERE BP_CD = '1' AND BD_DETAILCD = 8");
        auto unchanged = [](const std::vector<TRow>& rows) {
            for (const TRow& r : rows)
                if (r[1] == "8") return r;
            return TRow{};
        };
        const TRow job123 = unchanged(Rows(*Db, ChangedStatementSql(true), "1"));
        ASSERT_FALSE(job123.empty());
        EXPECT_EQ(job123[4], "1349300");
        EXPECT_EQ(job123[9], "");
        EXPECT_EQ(job123[10], c.Memo123);
        const TRow job146 = unchanged(Rows(*Db, RevisableStatementSql(), "1"));
        ASSERT_FALSE(job146.empty());
        EXPECT_EQ(job146[4], "1349300");
        EXPECT_EQ(job146[10], ", 변경사항없음, 단일직종노무비, 관급자재내역");
    }
}

TEST(ChangedStatementChoice, ByJudgeWayBidKindOrganisationAndFileSpec) {
    struct TCase {
        int JudgeWay;
        const char* BidKind;
        const char* Org;
        std::uint8_t HasFileSpecVer;
        bool ChangeRows;
        const char* Form;
    };
    for (const TCase& c : std::vector<TCase>{
             {3, "1", "102", 1, true, "Trpt_BidDetailLME2"},
             {4, "1", "101", 1, true, "Trpt_BidDetailLME2"},
             {7, "1", "101", 1, true, "Trpt_BidDetailLME2VLNORI"},
             {7, "1", "102", 1, true, "Trpt_BidDetailLME2"},
             {6, "1", "102", 1, false, "Trpt_BidDetailLME2_A1or1"},
             {6, "0", "101", 1, false, "Trpt_BidDetailLME2_General"},
             {13, "A0", "102", 1, false, "Trpt_BidDetailLME2_General"},
             {6, "1", "101", 1, false, "Trpt_BidDetailLME2_ORIA1or1"},
             {11, "A1", "101", 1, false, "Trpt_BidDetailLME2_A1or1"},
             // Judge way 8 prints the items only for organisation 101 without a file spec version.
             {8, "1", "101", 0, false, "Trpt_BidDetailLME2_ORIA1or1"},
             {8, "1", "101", 1, true, "Trpt_BidDetailLME2VLNORI"},
             {8, "1", "102", 0, true, "Trpt_BidDetailLME2"},
         }) {
        SCOPED_TRACE(std::to_string(c.JudgeWay) + " " + c.BidKind + " " + c.Org);
        TGlobal g;
        g.JudgeWay = c.JudgeWay;
        g.BidKind = c.BidKind;
        g.OrderOrgId = c.Org;
        g.HasFileSpecVer = c.HasFileSpecVer;
        const TChangedStatementChoice choice = ChangedStatementChoice(g);
        EXPECT_EQ(choice.ChangeRows, c.ChangeRows);
        EXPECT_EQ(choice.Form, c.Form);
    }
}

} // namespace
} // namespace morvane::reasons
