// Reading a filled added-items template back: how far the sheet is read, what a row adds (texts
// as they stand, the quantity cut to 4 decimals and the prices to 1), which rows add nothing, the
// refusals of text where a number belongs and of another workbook's heads, and the codes of the
// new items against the part's codes in whatever form the part stores them.
#include "jobs/bills/AddedItemsImport.h"
#include "jobs/bills/AddedItemsTemplate.h"
#include "tests/testkit/TestKit.h"
#include "tools/samplebid/SampleBid.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace morvane::bills {
namespace {

class AddedItemsSheet : public ::testing::Test {
protected:
    std::unique_ptr<xls::TXLSBook> Book = xls::TXLSBook::CreateJobFormComponent();
    xls::TSheet& Sheet = Book->Sheets().Items(0);

    void SetUp() override { WriteHeads(Sheet); }
    static void WriteHeads(xls::TSheet& sheet) {
        for (std::size_t c = 0; c < AddedItemsTemplateColumns.size(); ++c)
            sheet.WriteString(static_cast<int>(c), 0, AddedItemsTemplateColumns[c].Head, 0);
    }
    // The template's unfilled row: empty texts and zeros.
    void EmptyRow(int row) {
        for (std::size_t c = 0; c < AddedItemsTemplateColumns.size(); ++c) {
            if (AddedItemsTemplateColumns[c].Cell == TSheetCell::Zero)
                Sheet.WriteNumber(static_cast<int>(c), row, 0, 0);
            else
                Sheet.WriteString(static_cast<int>(c), row, "", 0);
        }
    }
    std::string Read(std::vector<TAddedItemRow>& rows) { return ReadAddedItemRows(Sheet, rows); }
};

TEST_F(AddedItemsSheet, RowsAreCountedToTheLastCellWhateverTheFileClaims) {
    EXPECT_EQ(AddedItemsRowCount(Sheet), 1);
    Sheet.WriteString(3, 1, "흄관", 0);
    Sheet.WriteNumber(9, 4, 100, 0);
    // Row records and a used range as another program may leave them: rows 0 and 1 only.
    Sheet.AddRowInfo(0, 0, 23, 340, 0, 0);
    Sheet.AddRowInfo(1, 0, 23, 255, 0, 0);
    Sheet.LastRow = 1;
    EXPECT_EQ(AddedItemsRowCount(Sheet), 5);

    std::vector<TAddedItemRow> rows;
    ASSERT_EQ(Read(rows), "");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].SheetRow, 4);
    EXPECT_EQ(rows[3].LabourPrice, 100);
    EXPECT_FALSE(rows[0].Empty);
    EXPECT_TRUE(rows[1].Empty); // no cell at all
    EXPECT_TRUE(rows[2].Empty);
}

TEST_F(AddedItemsSheet, ReadsTheTemplateColumnsAsTheyStand) {
    // Row 1: every read column, and columns the import ignores.
    Sheet.WriteString(0, 1, "A-01", 0);
    Sheet.WriteString(3, 1, " 추가 배수관 ", 0);
    Sheet.WriteString(4, 1, "D300", 0);
    Sheet.WriteString(5, 1, "m", 0);
    Sheet.WriteNumber(6, 1, 7, 0);
    Sheet.WriteNumber(7, 1, 1.23456, 0);
    Sheet.WriteNumber(8, 1, 1234.56, 0);
    Sheet.WriteNumber(9, 1, 99.99, 0);
    Sheet.WriteNumber(10, 1, -12.34, 0);
    Sheet.WriteNumber(15, 1, 999, 0);
    // Row 2: the template's unfilled row. Row 3: what it holds is cut to nothing, or ignored.
    EmptyRow(2);
    EmptyRow(3);
    Sheet.WriteNumber(7, 3, 0.00009, 0);
    Sheet.WriteNumber(8, 3, 0.09, 0);
    Sheet.WriteString(16, 3, "비고만", 0);
    // Row 4: a number where a text belongs, "0" typed as text where a number does.
    EmptyRow(4);
    Sheet.WriteNumber(4, 4, 150, 0);
    Sheet.WriteString(8, 4, "0", 0);
    Sheet.WriteNumber(9, 4, 0.1, 0);

    std::vector<TAddedItemRow> rows;
    ASSERT_EQ(Read(rows), "");
    ASSERT_EQ(rows.size(), 4u);
    const TAddedItemRow& a = rows[0];
    EXPECT_EQ(a.SheetRow, 1);
    EXPECT_EQ(a.Name, " 추가 배수관 ");
    EXPECT_EQ(a.Size, "D300");
    EXPECT_EQ(a.Unit, "m");
    EXPECT_EQ(a.Quantity, 1.2345);
    EXPECT_EQ(a.MaterialPrice, 1234.5);
    EXPECT_EQ(a.LabourPrice, 99.9);
    EXPECT_EQ(a.ExpensePrice, -12.3);
    EXPECT_FALSE(a.Empty);
    EXPECT_TRUE(rows[1].Empty);
    EXPECT_TRUE(rows[2].Empty);
    const TAddedItemRow& d = rows[3];
    EXPECT_EQ(d.Size, "150");
    EXPECT_EQ(d.MaterialPrice, 0);
    EXPECT_EQ(d.LabourPrice, 0.1);
    EXPECT_FALSE(d.Empty);
}

TEST_F(AddedItemsSheet, RefusesTextWhereANumberBelongsAndAnotherWorkbooksHeads) {
    struct TCase {
        const char* Name;
        int Col, Row;
        const char* Text;
        std::string Refusal;
    } cases[] = {
        {"material", 8, 2, "일천", "3번째 줄의 재료비(일천)는 문자가 허용되지 않습니다."},
        {"labour typed as text", 9, 1, "1000", "2번째 줄의 노무비(1000)는 문자가 허용되지 않습니다."},
        {"expense", 10, 3, " ", "4번째 줄의 경비( )는 문자가 허용되지 않습니다."},
        {"quantity", 7, 1, "두 개", "2번째 줄의 증감수량(두 개)은 문자가 허용되지 않습니다."},
        {"a column the import ignores", 6, 1, "많이", ""},
        {"a bill's heads", 7, 0, "재료비단가",
         "1 번째 줄의 증감수량 제목(재료비단가)이 내보낸 내역서 양식과 다릅니다."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto book = xls::TXLSBook::CreateJobFormComponent();
        xls::TSheet& sheet = book->Sheets().Items(0);
        WriteHeads(sheet);
        for (int r = 1; r <= 3; ++r) {
            sheet.WriteString(3, r, "항목", 0);
            sheet.WriteNumber(8, r, 10, 0);
        }
        sheet.WriteString(c.Col, c.Row, c.Text, 0);
        std::vector<TAddedItemRow> rows;
        EXPECT_EQ(ReadAddedItemRows(sheet, rows), c.Refusal);
    }
    // The first refusal in sheet order is the one shown.
    Sheet.WriteString(10, 1, "가", 0);
    Sheet.WriteString(8, 2, "나", 0);
    std::vector<TAddedItemRow> rows;
    EXPECT_EQ(Read(rows), "2번째 줄의 경비(가)는 문자가 허용되지 않습니다.");
}

// ---- the codes of the new items ----

// A bid database whose Bid_Detail declares BD_DetailCd as given (the host's INTEGER, or none).
class AddedItemCodesTest : public ::testing::Test {
protected:
    TTempDir Dir;
    std::unique_ptr<TSQLiteDatabase> Db;

    void Open(const std::string& codeType) {
        Db.reset();
        // A bid without bill rows, written once and copied for every case.
        const fs::path empty = Dir.Path() / "empty.db", path = Dir.Path() / "bid.db";
        if (!fs::exists(empty)) {
            TSampleBid bid = MakeSampleBid();
            bid.RemoveTable("Bid_Detail");
            bid.RemoveTable("BID_DETAILADDQTY");
            bid.Write(empty.string());
        }
        fs::copy_file(empty, path, fs::copy_options::overwrite_existing);
        Db = std::make_unique<TSQLiteDatabase>(path.string(), false);
        std::string create =
            Db->GetTable("SELECT sql FROM sqlite_master WHERE name = 'Bid_Detail'").FieldAsString(0);
        const std::string declared = "BD_DetailCd INTEGER,";
        const std::size_t at = create.find(declared);
        ASSERT_NE(at, std::string::npos);
        create.replace(at, declared.size(), "BD_DetailCd " + codeType + ",");
        Db->ExecSQL("DROP TABLE Bid_Detail");
        Db->ExecSQL(create);
    }
    // Rows of Bid_Detail: a part and a code as an SQL literal.
    void Add(const std::string& part, const std::string& code) {
        Db->AddParamText(":p", part);
        Db->ExecSQL("INSERT INTO Bid_Detail (BP_Cd, BD_DetailCd) VALUES (:p, " + code + ")");
    }
    std::string Stored(const std::string& table, long long code) {
        const TSQLiteTable t = Db->GetTable("SELECT quote(BD_DetailCd) AS q FROM " + table +
                                            " WHERE BD_DetailCd + 0 = " + std::to_string(code));
        return t.Count() == 1 ? t.FieldByName("q") : "rows: " + std::to_string(t.Count());
    }
};

TEST_F(AddedItemCodesTest, NewCodesStandAboveTheNumericMaximumInThePartsForm) {
    struct TCase {
        const char* Name;
        const char* Type;
        std::vector<std::string> Codes; // of part 1; part 2 holds 90000
        long long First;
        TRowCodeForm Form;
        const char* Stored; // the first new code as stored
    } cases[] = {
        {"whole numbers", "INTEGER", {"100", "2500", "300"}, 2600, TRowCodeForm::Integer, "2600"},
        {"no rows", "INTEGER", {}, 0, TRowCodeForm::Integer, "0"},
        {"a fraction", "INTEGER", {"2500.5", "7"}, 2600, TRowCodeForm::Integer, "2600"},
        {"texts, compared as numbers", "", {"'900'", "'2500'", "'10'"}, 2600, TRowCodeForm::Text, "'2600'"},
        {"reals", "", {"900.0", "2500.0"}, 2600, TRowCodeForm::Real, "2600.0"},
        {"mixed", "", {"'900'", "2500"}, 2600, TRowCodeForm::Integer, "2600"},
        {"negative", "INTEGER", {"-50"}, 50, TRowCodeForm::Integer, "50"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(c.Type);
        for (const std::string& code : c.Codes)
            Add("1", code);
        Add("2", "90000");
        const TAddedItemCodes codes = AddedItemCodes(*Db, "1");
        EXPECT_EQ(codes.First, c.First);
        EXPECT_EQ(codes.Form, c.Form);
        InsertAddedItem(*Db, "1", codes.Form, codes.First, TAddedItemRow{});
        EXPECT_EQ(Stored("Bid_Detail", codes.First), c.Stored);
        // The added-quantity table declares its codes INTEGER, as the host does.
        EXPECT_EQ(Stored("BID_DETAILADDQTY", codes.First), std::to_string(c.First));
    }
}

TEST_F(AddedItemCodesTest, AMaximumBeyondWholeCodesIsAnError) {
    Open("INTEGER");
    Add("1", "1e300");
    EXPECT_THROW(AddedItemCodes(*Db, "1"), std::runtime_error);
}

} // namespace
} // namespace morvane::bills
