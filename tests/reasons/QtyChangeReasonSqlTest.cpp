// The quantity-change reason query family: the five variants on one bid with a lowered, a
// renamed, a raised, a deleted, an added and a newly registered item, as a table of the rows each
// variant gives (section marks, review-group marks, changed lines, reasons, order).
#include "QtyChangeBid.h"
#include "app/u_SysLib.h"
#include "platform/NumberText.h"
#include "jobs/reasons/QtyChangeReasonSql.h"
#include "platform/SQLiteDatabase.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace morvane::reasons {
namespace {

using test::QtyChangeBid;
using test::QtyChangeItems;

// BP_CD, BD_DETAILCD, SECTION1, BD_ORINAME, BD_ORIQTY, BD_ESTIMATEGJ, SECTION2, BD_NAME, BD_SIZE,
// BD_QTY, BD_REASON: what tells the rows apart.
using TRow = std::vector<std::string>;

// Rows runs the job's query and keeps the eleven columns of TRow from each row, in the order the
// query returns them, because the tests compare row by row. It also checks that every row carries
// today's local date as PRTDATE.
std::vector<TRow> Rows(TSQLiteDatabase& db, int job) {
    std::vector<TRow> out;
    TSQLiteTable t = QtyChangeReasonRows(db, job);
    for (; !t.Eof(); t.Next()) {
        EXPECT_EQ(t.FieldByName("PRTDATE"), LocalToday());
        out.push_back({t.FieldByName("BP_CD"), t.FieldByName("BD_DETAILCD"), t.FieldByName("SECTION1"),
                       t.FieldByName("BD_ORINAME"), t.FieldByName("BD_ORIQTY"), t.FieldByName("BD_ESTIMATEGJ"),
                       t.FieldByName("SECTION2"), t.FieldByName("BD_NAME"), t.FieldByName("BD_SIZE"),
                       t.FieldByName("BD_QTY"), t.FieldByName("BD_REASON")});
    }
    return out;
}

// Each test writes its own copy of the default QtyChangeBid into a fresh temporary folder and
// opens that copy, so rows a test inserts reach no other test.
class QtyChangeReasonSqlTest : public ::testing::Test {
protected:
    TTempDir Dir;
    TSampleBid Bid = QtyChangeBid();
    std::unique_ptr<TSQLiteDatabase> Db;

    void SetUp() override {
        const std::string path = (Dir.Path() / "bid.db").string();
        Bid.Write(path);
        Db = std::make_unique<TSQLiteDatabase>(path, false);
    }
};

TEST_F(QtyChangeReasonSqlTest, EachVariantTellsTheChangesApartAndOrdersTheGroups) {
    const auto items = QtyChangeItems(Bid);
    const TSampleRow& lo = *items.Lowered;
    const TSampleRow& re = *items.Renamed;
    const TSampleRow& ra = *items.Raised;
    // For the raised item the variants show its current quantity plus its added quantity of 5 on
    // the changed line. With a BD_Qty of "3", the expected text is FloatToStr(8).
    const std::string loQty = lo.Text("BD_Qty"), raQty = ra.Text("BD_Qty");
    const std::string raised = FloatToStr(std::stod(raQty) + 5);
    const std::string loGj = lo.Text("BD_EstimateGJ"), reGj = re.Text("BD_EstimateGJ");
    const std::string delName = Bid.RowsOf("BID_DETAIL_DEL")[0]->Text("BD_OriName");
    // stored builds the lowered, renamed, raised and deleted rows, which every variant shares.
    // Only the raised row's section and its BD_ESTIMATEGJ column vary. The lowered row carries
    // only its quantity on the changed line, and the renamed row only its new name. The raised
    // row, which has no reason, shows a single blank as its reason. The deleted item shows the
    // fixed design quantity "4" and review group "2".
    auto stored = [&](const std::string& raisedSection, const std::string& outside) {
        return std::vector<TRow>{
            {"1", lo.Text("BD_DetailCd"), "원설계", lo.Text("BD_OriName"), lo.Text("BD_ORIQty"), loGj, "변경(감)", "",
             "", loQty, "현장 여건 변경\r\n물량 감소"},
            {"1", re.Text("BD_DetailCd"), "원설계", re.Text("BD_OriName"), re.Text("BD_ORIQty"), reGj, "변경",
             re.Text("BD_Name"), "", "", "명칭 정정"},
            {"1", ra.Text("BD_DetailCd"), "원설계", ra.Text("BD_OriName"), ra.Text("BD_ORIQty"), outside,
             raisedSection, "", "", raised, " "},
            {"1", "900", "원설계", delName, "4", "2", "변경(삭제)", "", "", "", "공종 삭제"},
        };
    };
    struct TCase {
        int Job;
        std::string RaisedSection, Outside;
        bool NewRegistered;
    };
    // Jobs 27 and 124 mark the raised item "변경(증)", while 45, 46 and 147 show a plain "변경". Only
    // 27, 45 and 46 replace its review group "0" with "심사 제외". Only 147 takes its new item from
    // the registered items.
    for (const TCase& c : {TCase{27, "변경(증)", "심사 제외", false}, TCase{45, "변경", "심사 제외", false},
                           TCase{46, "변경", "심사 제외", false}, TCase{124, "변경(증)", "", false},
                           TCase{147, "변경", "", true}}) {
        SCOPED_TRACE(c.Job);
        std::vector<TRow> expected = stored(c.RaisedSection, c.Outside);
        // Job 147 ends with the registered item (part "1", code 800) as a changed item of section
        // "변경". The other jobs end with the added item, which is reported under part "9000000" and
        // item "9000001" with the heading "신규". Its lone CR in the reason passes through
        // unchanged.
        if (c.NewRegistered)
            expected.push_back({"1", "800", "원설계", "", "0", "1", "변경", "신규 집수정", "1.0x1.0", "4.5", "신규 등록"});
        else
            expected.push_back(
                {"9000000", "9000001", "원설계", "", "", "3", "신규", "추가 배수로", "D600", "12.5", "신설 필요\r배수 불량"});
        const std::vector<TRow> rows = Rows(*Db, c.Job);
        // Checking the count first stops the loop below from reading past either vector when the
        // counts differ.
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t k = 0; k < expected[i].size(); ++k)
                EXPECT_EQ(rows[i].at(k), expected[i][k]) << "row " << i << ", column " << k;
    }
}

// A deleted item in part "2" and a registered item in part "0" test the ordering. The part-2 row
// would fall before a new item's row under code "9000000" or "1" if the query sorted all rows
// together. The expected keys show that every deleted row of any part comes before the new rows.
TEST_F(QtyChangeReasonSqlTest, NewItemsComeAfterEveryStoredAndDeletedItemOfAnyPart) {
    // A second part whose code sorts after "1" as a text, and a deleted item in it.
    Db->ExecSQL("INSERT INTO BID_DETAIL_DEL (BP_Cd, BD_DetailCd, BD_OriName) VALUES ('2', 5, '다른 공사')");
    // The registered item gets a matching BID_DETAILADDQTY row, like the sample's registered item
    // at code 800.
    Db->ExecSQL("INSERT INTO BID_DETAILNEWREG (BP_Cd, BD_DetailCd, BD_Name, BD_QTYMODIFIED) VALUES ('0', 7, '앞선 신규', '0')");
    Db->ExecSQL("INSERT INTO BID_DETAILADDQTY (BP_Cd, BD_DetailCd) VALUES ('0', 7)");
    auto keys = [&](int job) {
        std::vector<std::string> out;
        for (const TRow& r : Rows(*Db, job))
            out.push_back(r[0] + "/" + r[1] + "/" + r[6]);
        return out;
    };
    const auto items = QtyChangeItems(Bid);
    const std::string lo = "1/" + items.Lowered->Text("BD_DetailCd") + "/변경(감)";
    const std::string re = "1/" + items.Renamed->Text("BD_DetailCd") + "/변경";
    // Job 45 takes its new items from BID_DETAILADD, so the inserted registered item in part "0"
    // does not appear.
    EXPECT_EQ(keys(45), (std::vector<std::string>{lo, re, "1/" + items.Raised->Text("BD_DetailCd") + "/변경",
                                                   "1/900/변경(삭제)", "2/5/변경(삭제)", "9000000/9000001/신규"}));
    // Job 147: the groups in their order, each by part and item code.
    EXPECT_EQ(keys(147), (std::vector<std::string>{lo, re, "1/" + items.Raised->Text("BD_DetailCd") + "/변경",
                                                    "1/900/변경(삭제)", "2/5/변경(삭제)", "0/7/변경", "1/800/변경"}));
}

// QtyChangeReasonSql accepts only the five job numbers of the query family. Any other number
// throws invalid_argument, including 121 and 148, the workbook jobs of the same paper, and 0.
TEST(QtyChangeReasonSql, OnlyTheFiveVariantsExist) {
    for (int job : {27, 45, 46, 124, 147})
        EXPECT_NO_THROW(QtyChangeReasonSql(job));
    for (int job : {0, 121, 148, 73})
        EXPECT_THROW(QtyChangeReasonSql(job), std::invalid_argument);
}

} // namespace
} // namespace morvane::reasons
