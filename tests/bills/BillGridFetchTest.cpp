// The stored-rows table filled while its statement runs on a second thread (TBillGridFetch): the
// same grid as the whole result fetched first and then placed, on a result of several parts in
// scrambled order; the empty result; which failure is raised; the connection lent meanwhile; a
// fetch dropped unread.
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillQueries.h"
#include "tests/testkit/TestKit.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace morvane::bills {
namespace {

class BillGridFetchTest : public ::testing::Test {
protected:
    static constexpr int Rows = 2500; // parts of 1024 rows: the last one short

    void SetUp() override {
        FDb.emplace((FDir.Path() / "bid.db").string());
        FDb->ExecSQL("CREATE TABLE T (BP_Cd TEXT, BD_DetailCd INTEGER, BD_Class TEXT, BD_Name TEXT, BD_Qty "
                     "REAL, BD_Memo1 TEXT, BD_Memo2 TEXT)");
        FDb->BeginTransaction();
        for (int i = 0; i < Rows; ++i) {
            // Stored out of order: parts "2" and "1" interleaved, codes scrambled, a few equal.
            const int code = (i * 7919) % 2000;
            FDb->AddParamText(":p", i % 3 ? "1" : "2");
            FDb->AddParamInt(":c", code);
            FDb->AddParamText(":k", code % 5 ? "S" : "G");
            FDb->AddParamText(":n", " 품명 " + std::to_string(i) + " ");
            FDb->AddParamFloat(":q", code / 8.0);
            FDb->AddParamText(":m", code % 4 ? "" : "메모");
            FDb->ExecSQL("INSERT INTO T VALUES (:p, :c, :k, :n, :q, :m, 'x' || :c)");
        }
        FDb->Commit();
    }

    static TBillGridLayout Layout(const std::string& missing = "") {
        return {"fetch test",
                9,
                {{0, "공종", TGridFill::Field, "BP_Cd"},
                 {1, "코드", TGridFill::Number, "BD_DetailCd"},
                 {2, "품명", TGridFill::Trimmed, "BD_Name"},
                 {3, "수량", TGridFill::Price, "BD_Qty"},
                 {4, "비고", TGridFill::Memo, ""},
                 {5, "증감", TGridFill::Decimal, "BD_Qty"},
                 {6, "고정", TGridFill::Fixed, "x"},
                 {7, "", TGridFill::Empty, ""},
                 {8, "", TGridFill::Field, missing.empty() ? "BD_Class" : missing}}};
    }

    static std::string Text(const TColumnGrid& grid) {
        std::string text = std::to_string(grid.ColCount()) + "x" + std::to_string(grid.RowCount()) + "\n";
        for (int r = 0; r < grid.RowCount(); ++r)
            text += grid.RowText(r) + "\n";
        return text;
    }

    TSQLiteDatabase& Db() { return *FDb; }

private:
    TTempDir FDir;
    std::optional<TSQLiteDatabase> FDb;
};

TEST_F(BillGridFetchTest, FillsTheGridAsTheWholeResultPlacedInTheBillsOrder) {
    const char* const statements[] = {"SELECT * FROM T", "SELECT * FROM T WHERE BP_Cd = :BP_CD", "SELECT * FROM T WHERE 0"};
    for (const char* sql : statements)
        for (TBillOrder order : {TBillOrder::DetailCd, TBillOrder::PartThenDetailCd}) {
            SCOPED_TRACE(sql);
            TColumnGrid expected;
            TBillRows rows = RunBillQuery(Db(), sql, "2", "label", order);
            FillBillGrid(expected, Layout(), rows, nullptr);

            TColumnGrid grid;
            const int count = TBillGridFetch(Db(), sql, "2", "label", order).Fill(grid, Layout());
            EXPECT_EQ(count, rows.Count());
            EXPECT_EQ(Text(grid), Text(expected));
        }
}

TEST_F(BillGridFetchTest, AFailureOfTheStatementIsRaisedBeforeOneOfTheGrid) {
    const auto failure = [&](const std::string& sql, const std::string& missing) {
        TColumnGrid grid;
        try {
            TBillGridFetch(Db(), sql, "1", "label", TBillOrder::PartThenDetailCd).Fill(grid, Layout(missing));
        } catch (const ESQLiteException& e) {
            return std::string(e.what());
        }
        return std::string("(none)");
    };
    // Fails on a row of the third part, after the grid failed on the first.
    const std::string failing = "SELECT *, CASE WHEN rowid = 2400 THEN abs(-9223372036854775807 - 1) END "
                                "AS X FROM T";
    EXPECT_EQ(failure("SELECT * FROM T", "NOPE"), "Field not found in dataset: NOPE");
    EXPECT_EQ(failure(failing, "NOPE"), "Could not retrieve data: integer overflow");
    EXPECT_EQ(failure(failing, ""), "Could not retrieve data: integer overflow");
    EXPECT_EQ(failure("SELECT * FROM Nowhere", ""), "Error executing SQL: no such table: Nowhere");
    // The connection is free again after each.
    EXPECT_EQ(Db().GetTable("SELECT count(*) FROM T").FieldAsString(0), std::to_string(Rows));
}

// While the statement runs the connection is the fetch's: a call from the caller's thread is
// refused (the fetch goes on unharmed) until Fill returns, and again while a fetch is dropped.
TEST_F(BillGridFetchTest, TheConnectionIsTheFetchsUntilFillReturns) {
    TColumnGrid grid;
    TBillGridFetch fetch(Db(), "SELECT * FROM T", "1", "label", TBillOrder::DetailCd);
    EXPECT_THROW(Db().GetTable("SELECT count(*) FROM T"), std::logic_error);
    EXPECT_THROW(Db().BeginTransaction(), std::logic_error);
    EXPECT_THROW(TBillGridFetch(Db(), "SELECT * FROM T", "1", "label", TBillOrder::DetailCd),
                 std::logic_error);
    EXPECT_EQ(fetch.Fill(grid, Layout()), Rows);
    EXPECT_EQ(Db().GetTable("SELECT count(*) FROM T").FieldAsInteger(0), Rows);
}

TEST_F(BillGridFetchTest, AFetchDroppedUnreadEndsItsStatement) {
    { TBillGridFetch dropped(Db(), "SELECT * FROM T", "1", "label", TBillOrder::DetailCd); }
    // Nothing of it stays: the table can be changed and read again at once.
    Db().ExecSQL("DELETE FROM T WHERE BD_DetailCd < 1000");
    TColumnGrid grid;
    EXPECT_EQ(TBillGridFetch(Db(), "SELECT * FROM T", "1", "label", TBillOrder::DetailCd).Fill(grid, Layout()),
              Db().GetTable("SELECT count(*) FROM T").FieldAsInteger(0));
}

} // namespace
} // namespace morvane::bills
