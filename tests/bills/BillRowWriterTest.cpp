// The row writers on a stored-rows table: the four-decimal rounding with halves to even, the
// quantity cut to the design quantity's decimals in editions 2, 3 and 7, labour and expense only,
// and rows that no longer exist.
#include "tests/bills/BillImportFixture.h"

#include "app/u_SysLib.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillRowWriters.h"
#include "platform/NumberText.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

using namespace morvane::bills;

TEST(BillRowWriters, RoundingAndQuantities) {
    // Halves to even: only values whose ten-thousandfold is an exact half are ties.
    EXPECT_EQ(RoundTo4HalfEven(0.03125L), 0.0312L);
    EXPECT_EQ(RoundTo4HalfEven(0.09375L), 0.0938L);
    EXPECT_EQ(RoundTo4HalfEven(-0.03125L), -0.0312L);
    EXPECT_EQ(RoundTo4HalfEven(1.00006L), 1.0001L);
    struct TCase {
        int Edition;
        const char* Change;
        const char* Design;
        double Stored;
    } cases[] = {
        {3, "0.37", "12.5", 0.3}, {3, "0.37", "12", 0},
        {5, "0.37", "12", 0.37},  {2, "0.12345", "1234.125", 0.123},
        {7, "-1.99", "3", -1},    {5, "1,234.5", "1", 1234.5},
        {5, "", "1", 0},          {5, "x", "1", 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(static_cast<double>(ImportQuantity(c.Edition, c.Change, c.Design)), c.Stored)
            << c.Edition << " " << c.Change << " " << c.Design;
}

// The short way of writing numbers gives FloatToStr's text for every double.
TEST(BillRowWriters, NumberTextsAreFloatToStrs) {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state] {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 50000; ++i) {
        const std::uint64_t bits = next();
        const int scale = static_cast<int>(bits % 40) - 20;
        double d = static_cast<double>(bits >> 11) / 9007199254740992.0 * std::pow(10.0, scale);
        if (bits & 1) d = -d;
        if (bits & 2) d = std::round(d * 1000) / 1000; // decimals as a bill has them
        ASSERT_EQ(BillFloatText(d), FloatToStr(d)) << d;
    }
    for (const double d : {0.0, -0.0, 1e15, 999999999999999.9, 0.00001, 0.0000099999999999, 123456.5, 1e-300})
        EXPECT_EQ(BillFloatText(d), FloatToStr(d)) << d;
    EXPECT_EQ(BillFloatText(0.1L), FloatToStr(0.1L)); // an extended value takes the long way
}

class TRowWriterTest : public TBillImportFixture {
protected:
    // Fills the stored-rows table of job 96 and returns the row of the first price row with a code.
    int Prepare(int edition) {
        Open({.EditionNo = edition, .JudgeWay = 6});
        Export(TBillJob::Compact);
        EXPECT_EQ(Validate(96), "");
        return RowOf(PriceRowWithCode);
    }
    TSQLiteTable Stored(const std::string& table, int row) {
        Dm.BidDb->AddParamText(":cd", Table.Cell(StoredDetailCd, row));
        return Dm.BidDb->GetTable("SELECT * FROM " + table + " WHERE BP_Cd = '1' AND BD_DetailCd = :cd");
    }
};

TEST_F(TRowWriterTest, PricesAreRoundedToFourDecimalsHalvesToEven) {
    const int row = Prepare(5);
    Table.SetCell(StoredMPrice, row, "0.03125");
    Table.SetCell(StoredLPrice, row, "1,200");
    Table.SetCell(StoredEPrice, row, "0.09375");
    Form->UpdateDetailPrices(row, Table);
    const TSQLiteTable t = Stored("Bid_Detail", row);
    EXPECT_EQ(t.FieldByName("BD_MPrice"), "0.0312");
    EXPECT_EQ(t.FieldByName("BD_LPrice"), "1200");
    EXPECT_EQ(t.FieldByName("BD_EPrice"), "0.0938");

    // Plain texts of up to four decimals and any other text store the same rounded value.
    for (const char* text :
         {"-12.3456", "0007.5", "99999999999.9999", "-0", "5.", ".5", " 7", "1E3", "-0.0001"}) {
        SCOPED_TRACE(text);
        Table.SetCell(StoredMPrice, row, text);
        Form->UpdateDetailPrices(row, Table);
        EXPECT_EQ(Stored("Bid_Detail", row).FieldByName("BD_MPrice"),
                  FloatToStr(static_cast<double>(RoundTo4HalfEven(StrToFloatDef0(text)))));
    }
}

TEST_F(TRowWriterTest, LabourAndExpenseOnlyKeepTheMaterialPrice) {
    const int row = Prepare(14);
    const std::string material = Stored("Bid_Detail", row).FieldByName("BD_MPrice");
    Table.SetCell(StoredMPrice, row, "777");
    Table.SetCell(StoredLPrice, row, "11");
    Table.SetCell(StoredEPrice, row, "22");
    Form->UpdateDetailLEPrices(row, Table);
    const TSQLiteTable t = Stored("Bid_Detail", row);
    EXPECT_EQ(t.FieldByName("BD_MPrice"), material);
    EXPECT_EQ(t.FieldByName("BD_LPrice"), "11");
    EXPECT_EQ(t.FieldByName("BD_EPrice"), "22");
}

TEST_F(TRowWriterTest, QuantityChangeIsCutToTheDesignQuantitysDecimals) {
    const int row = Prepare(3);
    Table.SetCell(StoredOriQty, row, "12.5");
    Table.SetCell(StoredQty, row, "0.37");
    Form->UpdateExImportQty(row, Table);
    TSQLiteTable t = Stored("BID_EXIMPORT", row);
    EXPECT_EQ(t.FieldByName("BD_XLSQTY"), "0.3");
    EXPECT_EQ(t.FieldByName("BD_QTYMODIFIED"), "3");
}

TEST_F(TRowWriterTest, RowsThatNoLongerExistAreLeftAlone) {
    const int row = Prepare(5);
    const std::string before = DumpDatabase(DataDir() / "bid.db");
    // The row's code is gone from the database: nothing matches.
    Dm.BidDb->ExecSQL("UPDATE Bid_Detail SET BD_DetailCd = 99999 WHERE BP_Cd = '1' AND BD_DetailCd = " +
                      Table.Cell(StoredDetailCd, row));
    Dm.BidDb->ExecSQL("UPDATE BID_EXIMPORT SET BD_DetailCd = 99999 WHERE BP_Cd = '1' AND BD_DetailCd = " +
                      Table.Cell(StoredDetailCd, row));
    const std::string moved = DumpDatabase(DataDir() / "bid.db");
    Table.SetCell(StoredMPrice, row, "1");
    Form->UpdateDetailPrices(row, Table);
    Form->UpdateExImportQty(row, Table);
    EXPECT_EQ(DumpDatabase(DataDir() / "bid.db"), moved);
    EXPECT_NE(moved, before);
    // A row the table found no rowid for is not written either.
    Table.SetCell(StoredDetailRowIds, row + 1, "");
    Table.SetCell(StoredMPrice, row + 1, "1");
    Form->UpdateDetailPrices(row + 1, Table);
    EXPECT_EQ(DumpDatabase(DataDir() / "bid.db"), moved);
}

} // namespace
