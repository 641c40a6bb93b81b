/*
 * Tests that Form->LoadBidInfo copies the first Bid_Info row of an opened bid into Global. Each
 * case goes through Load, which edits the sample row, opens the bid and sets the edition before
 * the load. The cases cover edition-dependent reads, columns gated by file version, default
 * values, text that fails to convert (the load throws rather than falling back to zero), and text
 * that is not valid UTF-8.
 */
#include "tests/app/AppFixture.h"

#include "platform/NumberText.h"

namespace {

class BidHeaderTest : public TJobFormFixture {
protected:
    // Loads the header of a sample bid under an edition, with Bid_Info columns changed.
    void Load(int editionNo, const std::vector<std::pair<std::string, std::string>>& columns) {
        // The edition is passed to both the sample bid and Global, so the data and the load agree
        // on which columns apply.
        TSampleBid bid = MakeSampleBid({.EditionNo = editionNo});
        for (const auto& [column, value] : columns)
            bid.RowsOf("Bid_Info")[0]->Set(column, value);
        OpenBid(bid);
        // The load picks what it reads by Global.EditionNo, as the per-edition cases show, so the
        // edition must be set before LoadBidInfo runs.
        Global.EditionNo = editionNo;
        Form->LoadBidInfo("테스트");
    }
};

// Flag 1 appears only with BI_STDDIV "1" and an order org id of "1" followed by the edition's two
// digits. Editions 0 and 16 give 0 even then. For example, edition 9 with "109" gives 1, but with
// "1009" gives 0.
TEST_F(BidHeaderTest, PriceBasisPerEdition) {
    struct TCase {
        int Edition;
        const char *OrderOrgId, *StdDiv;
        int Flag;
        const char* Label;
    } cases[] = {
        {1, "101", "1", 1, "표준시장단가"}, {1, "101", "0", 0, "실적공사비"},
        {1, "104", "1", 0, "실적공사비"},   {15, "115", "1", 1, "표준시장단가"},
        {16, "116", "1", 0, "실적공사비"},  {0, "100", "1", 0, "실적공사비"},
        {9, "109", "1", 1, "표준시장단가"}, {9, "1009", "1", 0, "실적공사비"},
    };
    for (const TCase& c : cases) {
        // The trace names the failing row, because the loop reuses one fixture for every case.
        SCOPED_TRACE(std::to_string(c.Edition) + " " + c.OrderOrgId + " " + c.StdDiv);
        Load(c.Edition, {{"BI_ORDERORGID", c.OrderOrgId}, {"BI_STDDIV", c.StdDiv}});
        EXPECT_EQ(Global.PriceBasisFlag, c.Flag);
        EXPECT_EQ(Global.PriceBasisLabel, c.Label);
    }
}

TEST_F(BidHeaderTest, FieldsFromTheRow) {
    Load(2, {{"BI_BidKind", "A1"}, {"BI_JudgeWay", "13"}, {"BI_BuyTax", "1"}});
    EXPECT_EQ(Global.BidName, "한빛시 하수관로 정비공사");
    EXPECT_EQ(Global.CoName, "(주)한결건설");
    EXPECT_EQ(Global.CoRegNo, "1234567890");
    EXPECT_EQ(Global.OrderOrgId, "102");
    EXPECT_EQ(Global.OrderOrg, "가람비엔");
    EXPECT_EQ(Global.BidKind, "A1");
    EXPECT_EQ(Global.JudgeWay, 13);
    EXPECT_EQ(Global.BuyTax, 1);
    EXPECT_EQ(Global.CntFlag, "N");
    EXPECT_EQ(Global.LoadTag, "테스트");
    EXPECT_EQ(Global.MainBpCd, "1");
    EXPECT_EQ(Global.EditionNo, 2);
}

// "4.99999" already counts as version five while "4.9" does not, so the check is not a plain
// comparison of the text's value with 5.
TEST_F(BidHeaderTest, ConstructionDaysOnlyFromFileVersionFive) {
    struct TCase {
        const char* FileVer;
        const char* ConDay;
    } cases[] = {{"4.9", ""}, {"5", "540"}, {"5.0", "540"}, {"4.99999", "540"}, {"6.1", "540"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FileVer);
        Load(2, {{"BI_FileVer", c.FileVer}});
        EXPECT_EQ(Global.ConDay, c.ConDay);
    }
    // Below 5 the column is not even read.
    TSampleBid bid = MakeSampleBid();
    bid.RowsOf("Bid_Info")[0]->Set("BI_FileVer", std::string("4.9"));
    OpenBid(bid);
    // With the column gone, any read of BI_ConDay must fail, which proves the load never reads it
    // below version five.
    Dm.BidDb->ExecSQL("ALTER TABLE Bid_Info DROP COLUMN BI_ConDay");
    // Clears the values left by earlier loads, including ConDay "540" from the last case.
    Global = TGlobal{};
    Form->LoadBidInfo("테스트");
    EXPECT_EQ(Global.ConDay, "");
    Dm.BidDb->ExecSQL("UPDATE Bid_Info SET BI_FileVer = '5'");
    // Once the version reaches five, the load reads the dropped column and the SQLite error
    // propagates.
    EXPECT_THROW(Form->LoadBidInfo("테스트"), ESQLiteException);
}

TEST_F(BidHeaderTest, FileSpecVersion) {
    // An empty value falls back to "7.7" and marks the version as absent with HasFileSpecVer 0.
    Load(2, {{"BI_FILESPECVER", ""}});
    EXPECT_EQ(Global.FileSpecVer, "7.7");
    EXPECT_EQ(Global.HasFileSpecVer, 0);
    Load(2, {{"BI_FILESPECVER", "7.8"}});
    EXPECT_EQ(Global.FileSpecVer, "7.8");
    EXPECT_EQ(Global.HasFileSpecVer, 1);
}

TEST_F(BidHeaderTest, JudgeWayTypeOnlyForEditions4_8_14_16) {
    struct TCase {
        int Edition;
        const char* Type;
        int Expected;
    } cases[] = {{4, "", 0}, {4, "2", 2}, {8, "1", 1}, {14, "3", 3}, {16, "1", 1}, {5, "1", 0}, {13, "2", 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Edition) + " '" + c.Type + "'");
        Load(c.Edition, {{"BI_JUDGEWAYTYPE", c.Type}});
        EXPECT_EQ(Global.JudgeWayType, c.Expected);
    }
    Load(5, {{"BI_JUDGEWAYTYPE", "x"}}); // not read for edition 5
    // The same unconvertible text that edition 5 ignores throws at edition 4, because only there
    // is it converted.
    EXPECT_THROW(Load(4, {{"BI_JUDGEWAYTYPE", "x"}}), EConvertError);
}

TEST_F(BidHeaderTest, ConversionFailuresStopTheLoad) {
    // Empty or non-numeric text, and a fraction where an integer is expected, each stop the load
    // with EConvertError instead of reading as zero.
    EXPECT_THROW(Load(2, {{"BI_FileVer", ""}}), EConvertError);
    EXPECT_THROW(Load(2, {{"BI_FileVer", "v5"}}), EConvertError);
    EXPECT_THROW(Load(2, {{"BI_JudgeWay", ""}}), EConvertError);
    EXPECT_THROW(Load(2, {{"BI_BuyTax", "1.5"}}), EConvertError);
}

TEST_F(BidHeaderTest, TheFirstOfTwoRowsIsUsed) {
    TSampleBid bid = MakeSampleBid();
    // The second row is a copy of the first with only the name changed, so the name alone shows
    // which row was read.
    TSampleRow second = *bid.RowsOf("Bid_Info")[0];
    second.Set("BI_BidName", std::string("두번째"));
    bid.Rows.push_back(second);
    OpenBid(bid);
    Global.EditionNo = 2;
    Form->LoadBidInfo("테스트");
    EXPECT_EQ(Global.BidName, "한빛시 하수관로 정비공사");
}

// A text that is not valid UTF-8 reads as empty, as file names and comparisons take it; a document
// prints its characters with each malformed byte as U+FFFD.
TEST_F(BidHeaderTest, AnInvalidUtf8ValueReadsEmptyAndPrintsItsCharacters) {
    OpenBid(MakeSampleBid());
    // CAST of a blob to TEXT stores the raw bytes unchecked, which puts invalid UTF-8 into the
    // column.
    Dm.BidDb->ExecSQL("UPDATE Bid_Info SET BI_CoName = CAST(x'C7D1B0E1' AS TEXT), "
                      "BI_BidName = CAST(X'41FF42' AS TEXT)"); // code-page bytes; A, a bad byte, B
    Global.EditionNo = 2;
    Form->LoadBidInfo("테스트");
    EXPECT_EQ(Global.CoName, "");
    EXPECT_EQ(Global.BidName, "");
    EXPECT_EQ(Global.Printed(&TGlobal::CoName), "\uFFFD\u0470\uFFFD"); // D1 B0 is a character
    EXPECT_EQ(Global.Printed(&TGlobal::BidName), "A\uFFFDB");
    EXPECT_EQ(Global.Printed(&TGlobal::CoChiefName), "박지훈");
    // For a valid field, Printed returns a reference to the Global field itself rather than a
    // converted copy.
    EXPECT_EQ(&Global.Printed(&TGlobal::CoChiefName), &Global.CoChiefName);
}

} // namespace
