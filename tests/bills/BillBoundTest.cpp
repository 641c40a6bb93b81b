// The older bill imports (jobs 96, 50, 89, 2, 114, 137, 140, 159 and 163) under the bound of what an
// import stores, each run whole in the process on the workbook its export writes: a price cell
// beyond 10^15 either way, an amount a price makes with the row's quantity beyond it while the
// price is within it, the sum of a row's amounts, a quantity change beyond it and one that takes
// the amounts beyond it, and a change that takes the amounts of the stored prices a row keeps
// beyond it (edition 3's coded rows; the material price in editions 14 and 16 under judge-way type
// 1). Each is refused with its row's message in "Excel 불러오기 오류" and the database's dump as it
// was; the unedited workbook and a price whose amount stands at the bound are taken. After every
// case no real of the database lies beyond the bound.
#include "tests/bills/BillImportFixture.h"

#include "app/u_SysLib.h"
#include "platform/NumberText.h"

#include <cmath>

namespace {

constexpr const char* BoundCellEnding = ")는 허용 범위를 벗어난 값입니다.";
constexpr const char* BoundAmountEnding = ")은 허용 범위를 벗어난 값입니다.";

TTranscriptLine RefusedBox(const std::string& text) {
    return {"warning", "Excel 불러오기 오류", "Excel file을 읽는 도중 에러가 발생했습니다.\r\r" + text};
}

// The cells of a row a case writes.
enum class TCell { Material, Labour, Expense, Change };
struct TNumber {
    TCell Cell;
    double Value;
};

struct TBoundCase {
    std::string Name;
    std::vector<TNumber> Numbers;
    std::string Message; // empty: taken
};

struct TImport {
    int Export, Import;
    std::string File;      // the workbook's name, as the export proposes it
    std::string Arg2 = ""; // the share of the partner bid bill
};

struct TBidImports {
    TSampleBidOptions Options;
    std::vector<TImport> Imports;
};

class BillBoundTest : public TBillImportFixture {
protected:
    fs::path Db() const { return DataDir() / "bid.db"; }

    // The row the cases edit: the first price row without a price-basis code, made a partner item
    // (so that every import's sheet holds it) whose design quantity is its quantity.
    static void PrepareRow(TSampleBid& bid) {
        TSampleRow& row = RowIn(bid, PriceRowWithoutCode);
        row.Set("BD_SUBCONT", std::string("1")).Set("BD_ORIQty", *row.Get("BD_Qty"));
    }

    // Runs job `job` (an export or an import) with the one answer `file`, on a workbook component
    // as empty as a new process has it.
    void Run(int job, const fs::path& file, const std::string& arg2) {
        ClearTranscript();
        Form->xls_ZezaVev->Clear();
        Ui->Answers().Add(file.string());
        Form->JobNo = job;
        Form->sParam3 = arg2;
        Form->ResultCode = 0;
        Form->RunJob(job);
    }

    std::vector<TTranscriptLine> Warnings() const {
        std::vector<TTranscriptLine> warnings;
        for (const TTranscriptLine& line : Transcript())
            if (line.Kind == "warning") warnings.push_back(line);
        return warnings;
    }

    // A copy of `from` with numbers written into sheet row `row` (columns by `colOf`), saved as
    // `to` by the engine.
    static void Edit(const fs::path& from, const fs::path& to, int row, const std::vector<TNumber>& numbers,
                     const std::function<int(TCell)>& colOf) {
        auto book = morvane::xls::TXLSBook::CreateJobFormComponent();
        book->Filename = from.string();
        book->Read();
        for (const TNumber& n : numbers)
            book->Sheets().Items(0).WriteNumber(colOf(n.Cell), row, n.Value, 0);
        fs::remove(to);
        book->Filename = to.string();
        book->Write();
    }

    // Imports each case's copy of `exported` with job `job`: a refusal with its message and the
    // database as it was, or the workbook taken; never a real beyond the bound.
    void RunCases(int job, const std::string& arg2, const fs::path& exported, int row,
                  const std::function<int(TCell)>& colOf, const std::vector<TBoundCase>& cases) {
        const fs::path edited = Dir.Path() / ("e" + exported.filename().string());
        for (const TBoundCase& c : cases) {
            SCOPED_TRACE(c.Name);
            Edit(exported, edited, row, c.Numbers, colOf);
            const std::string before = DumpDatabase(Db());
            Run(job, edited, arg2);
            if (c.Message.empty()) {
                EXPECT_EQ(Warnings(), std::vector<TTranscriptLine>{});
                EXPECT_EQ(Form->ResultCode, 0);
            } else {
                EXPECT_EQ(Warnings(), std::vector<TTranscriptLine>{RefusedBox(c.Message)});
                EXPECT_EQ(Form->ResultCode, 1);
                EXPECT_EQ(DumpDatabase(Db()), before);
            }
            EXPECT_EQ(RealsBeyond(Db()), std::vector<std::string>{});
        }
    }

    // Runs the export of `import` into the file it proposes, which it returns.
    fs::path Exported(const TImport& import) {
        const fs::path exported = Dir.Path() / import.File;
        fs::remove(exported); // no overwrite question
        Run(import.Export, exported, import.Arg2);
        return exported;
    }

    std::string StoredLabourPrice(const std::string& code) {
        Dm.BidDb->AddParamText(":cd", code);
        return Dm.BidDb->GetTable("SELECT BD_LPrice FROM Bid_Detail WHERE BP_Cd = '1' AND BD_DetailCd = :cd")
            .FieldAsString(0);
    }
};

// The column of a head in row 0 of sheet 0 of a workbook (-1: none), and the rows holding a text
// in a column.
struct TExportedSheet {
    std::unique_ptr<morvane::xls::TXLSBook> Book = morvane::xls::TXLSBook::CreateJobFormComponent();

    explicit TExportedSheet(const fs::path& file) {
        Book->Filename = file.string();
        Book->Read();
    }
    const morvane::xls::TSheet& Sheet() const { return Book->Sheets().Items(0); }
    int ColumnOf(const std::string& head) const {
        for (int c = 0; c < 30; ++c)
            if (TrimText(Sheet().ReadString(c, 0)) == head) return c;
        return -1;
    }
    std::vector<int> RowsHolding(int col, const std::string& text) const {
        std::vector<int> rows;
        for (int r = 1; r <= Sheet().Cells().CalcDimensions().LastRow; ++r)
            if (TrimText(Sheet().ReadString(col, r)) == text) rows.push_back(r);
        return rows;
    }
};

TEST_F(BillBoundTest, TheOlderBillImportsHoldTheirNumbersWithinTheBound) {
    const std::vector<TBidImports> bids = {
        // Edition 2, bid kind "2", judge way 6: every import stores prices, and where its sheet has
        // a quantity change, the change too.
        {{.EditionNo = 2, .BidKind = "2", .JudgeWay = 6},
         {{95, 96, "입찰내역_b.xls"},
          {90, 89, "부계약공종내역_b.xls"},
          {1, 2, "입찰내역_b.xls"},
          {136, 137, "부계약공종내역_b.xls"},
          {139, 140, "부계약공종내역_b.xls"},
          {158, 159, "입찰내역(부계약)_b.xls", "1"}}},
        // Job 51 writes for judge ways 1 to 4 (3: the design quantity and the change).
        {{.EditionNo = 5, .BidKind = "2", .JudgeWay = 3}, {{51, 50, "입찰내역_b.xls"}}},
        // Only edition 1 stores what job 114 reads; judge way 7 its quantity changes.
        {{.EditionNo = 1, .BidKind = "2", .JudgeWay = 7}, {{113, 114, "입찰내역_b.xls"}}},
    };
    for (const TBidImports& bid : bids) {
        Open(bid.Options, PrepareRow);
        const TSampleRow& item = RowIn(Bid, PriceRowWithoutCode);
        const std::string code = item.Text("BD_DetailCd");
        const long double q = StrToFloatDef0(item.Text("BD_Qty"));
        for (const TImport& import : bid.Imports) {
            SCOPED_TRACE(import.Import);
            const fs::path exported = Exported(import);
            ASSERT_TRUE(fs::exists(exported));
            const TExportedSheet sheet(exported);
            const int price = sheet.ColumnOf("재료비단가"), change = sheet.ColumnOf("증감수량");
            ASSERT_GE(price, 0);
            const std::vector<int> rows = sheet.RowsHolding(sheet.ColumnOf("순번"), code);
            ASSERT_FALSE(rows.empty());
            const int row = rows[0];
            const std::string n = std::to_string(row + 1) + "번째 줄의 ";
            const auto colOf = [&](TCell cell) {
                return cell == TCell::Change ? change : price + static_cast<int>(cell);
            };

            // The largest labour price whose amount stays within the bound, and the next one.
            const double atBound = std::floor(static_cast<double>(1e15L / q));
            const double half = std::floor(static_cast<double>(0.6e15L / q));
            std::vector<TBoundCase> cases = {
                {"unedited", {}, ""},
                {"material beyond", {{TCell::Material, 1e308}}, n + "재료비(1E308" + BoundCellEnding},
                {"labour below", {{TCell::Labour, -1e308}}, n + "노무비(-1E308" + BoundCellEnding},
                {"expense beyond", {{TCell::Expense, 1e16}}, n + "경비(1E16" + BoundCellEnding},
                {"a labour price whose amount is beyond",
                 {{TCell::Material, 0}, {TCell::Labour, 9.99e14}, {TCell::Expense, 0}},
                 n + "노무비 금액(" + FloatToStr(q * 9.99e14L) + BoundAmountEnding},
                {"one past the bound",
                 {{TCell::Material, 0}, {TCell::Labour, atBound + 1}, {TCell::Expense, 0}},
                 n + "노무비 금액(" + FloatToStr(q * (atBound + 1)) + BoundAmountEnding},
                {"amounts within, their sum beyond",
                 {{TCell::Material, half}, {TCell::Labour, half}, {TCell::Expense, 0}},
                 n + "합계 금액(" + FloatToStr(q * half + q * half + q * 0) + BoundAmountEnding},
            };
            if (change >= 0) {
                cases.push_back(
                    {"a change beyond", {{TCell::Change, 1e16}}, n + "증감수량(1E16" + BoundCellEnding});
                cases.push_back({"a change that takes an amount beyond",
                                 {{TCell::Change, 1e13}, {TCell::Material, 1000}},
                                 n + "재료비 금액(" + FloatToStr((q + 1e13L) * 1000) + BoundAmountEnding});
            }
            cases.push_back(
                {"at the bound", {{TCell::Material, 0}, {TCell::Labour, atBound}, {TCell::Expense, 0}}, ""});
            // The amounts are made with the stored quantity: no change but the cases' own.
            if (change >= 0)
                for (TBoundCase& c : cases)
                    if (!c.Numbers.empty()) c.Numbers.insert(c.Numbers.begin(), {TCell::Change, 0});
            RunCases(import.Import, import.Arg2, exported, row, colOf, cases);
            // A code the sheet holds twice (job 2's rows of two estimate entries) is written twice.
            if (rows.size() == 1) {
                EXPECT_EQ(StoredLabourPrice(code), FloatToStr(atBound));
            }
        }
    }
}

// Edition 3 keeps the stored prices of a row with a price-basis code and stores its quantity
// change (bid kinds 1, A1 and 2 under judge ways 3, 4 and 6): the amounts of those prices with the
// design quantity plus the change are held to the bound as the sheet's prices are on other rows.
TEST_F(BillBoundTest, EditionThreeHoldsTheAmountsOfACodedRowsStoredPricesWithinTheBound) {
    static constexpr double Material = 1e6, Expense = 5e5;
    const std::vector<TBidImports> bids = {
        {{.EditionNo = 3, .BidKind = "2", .JudgeWay = 6}, {{95, 96, "입찰내역_b.xls"}, {90, 89, "부계약공종내역_b.xls"}}},
        // Jobs 51 and 1 write the change under judge ways 3 and 4 only.
        {{.EditionNo = 3, .BidKind = "1", .JudgeWay = 3}, {{51, 50, "입찰내역_b.xls"}, {1, 2, "입찰내역_b.xls"}}},
    };
    for (const TBidImports& bid : bids) {
        Open(bid.Options, [](TSampleBid& b) {
            TSampleRow& row = RowIn(b, PriceRowWithCode);
            row.Set("BD_SUBCONT", std::string("1"))
                .Set("BD_ORIQty", *row.Get("BD_Qty"))
                .Set("BD_MPrice", Material)
                .Set("BD_LPrice", 0.0)
                .Set("BD_EPrice", Expense);
        });
        const TSampleRow& item = RowIn(Bid, PriceRowWithCode);
        const std::string code = item.Text("BD_DetailCd");
        const long double design = StrToFloatDef0(item.Text("BD_ORIQty"));
        for (const TImport& import : bid.Imports) {
            SCOPED_TRACE(import.Import);
            const fs::path exported = Exported(import);
            ASSERT_TRUE(fs::exists(exported));
            const TExportedSheet sheet(exported);
            const int change = sheet.ColumnOf("증감수량");
            ASSERT_GE(change, 0);
            const std::vector<int> rows = sheet.RowsHolding(sheet.ColumnOf("순번"), code);
            ASSERT_FALSE(rows.empty());
            const std::string n = std::to_string(rows[0] + 1) + "번째 줄의 ";
            const auto colOf = [change](TCell) { return change; };

            // The largest change whose amounts' sum stays within the bound.
            const double atBound = static_cast<double>(std::floor(1e15L / (Material + Expense)) - design);
            const double billion = static_cast<double>(1e9L - design);
            RunCases(import.Import, import.Arg2, exported, rows[0], colOf,
                     {{"unedited", {}, ""},
                      {"a change whose amount is beyond",
                       {{TCell::Change, 1e13}},
                       n + "재료비 금액(" + FloatToStr((design + 1e13L) * Material) + BoundAmountEnding},
                      {"amounts within, their sum beyond",
                       {{TCell::Change, billion}},
                       n + "합계 금액(" + FloatToStr(1e9L * Material + 1e9L * Expense) + BoundAmountEnding},
                      {"at the bound", {{TCell::Change, atBound}}, ""}});
            Dm.BidDb->AddParamText(":cd", code);
            EXPECT_EQ(Dm.BidDb
                          ->GetTable("SELECT BD_XLSQTY FROM BID_EXIMPORT WHERE BP_Cd = '1' AND BD_DetailCd = :cd")
                          .FieldAsString(0),
                      FloatToStr(atBound));
            EXPECT_EQ(StoredLabourPrice(code), "0") << "the stored prices stay";
        }
    }
}

// Editions 14 and 16 under judge-way type 1 price material and expense together: the import stores
// the sheet's labour and (material+expense) prices on every row it prices, coded or not, and the
// material price stays as stored while the change is stored (bid kinds 1, A1, 2 and 3 under judge
// ways 3, 4 and 6). That price makes its amount with the design quantity plus the change, and the
// row's sum holds it beside the sheet's amounts.
TEST_F(BillBoundTest, TheJoinedLayoutHoldsTheAmountOfTheStoredMaterialPriceWithinTheBound) {
    static constexpr double Material = 1e6, Expense = 5e5;
    const std::vector<TSampleBidOptions> bids = {{.EditionNo = 14, .BidKind = "2", .JudgeWay = 6},
                                                 {.EditionNo = 16, .BidKind = "1", .JudgeWay = 6}};
    for (const TSampleBidOptions& options : bids)
        for (bool (*condition)(const TSampleRow&) : {&PriceRowWithoutCode, &PriceRowWithCode}) {
            SCOPED_TRACE(std::to_string(options.EditionNo) +
                         (condition == &PriceRowWithCode ? " coded" : ""));
            Open(options, [condition](TSampleBid& b) {
                b.RowsOf("Bid_Info").at(0)->Set("BI_JUDGEWAYTYPE", std::string("1"));
                TSampleRow& row = RowIn(b, condition);
                // No survey price: the floors of a coded row let any price within it pass.
                row.Set("BD_ORIQty", *row.Get("BD_Qty"))
                    .Set("BD_MPrice", Material)
                    .Set("BD_LPrice", 0.0)
                    .Set("BD_EPrice", Expense)
                    .Set("BD_MsPrice", 0.0)
                    .Set("BD_LsPrice", 0.0)
                    .Set("BD_EsPrice", 0.0);
            });
            const TSampleRow& item = RowIn(Bid, condition);
            const std::string code = item.Text("BD_DetailCd");
            const long double design = StrToFloatDef0(item.Text("BD_ORIQty"));
            const fs::path exported = Exported({95, 96, "입찰내역_b.xls"});
            ASSERT_TRUE(fs::exists(exported));
            const TExportedSheet sheet(exported);
            const int change = sheet.ColumnOf("증감수량");
            ASSERT_GE(change, 0);
            ASSERT_EQ(sheet.ColumnOf("(재료비+경비)단가"), change + 3);
            const std::vector<int> rows = sheet.RowsHolding(sheet.ColumnOf("순번"), code);
            ASSERT_EQ(rows.size(), 1U);
            const std::string n = std::to_string(rows[0] + 1) + "번째 줄의 ";
            const auto colOf = [change](TCell) { return change; };

            // The change that makes a quantity of `quantity`.
            const auto to = [design](long double quantity) { return static_cast<double>(quantity - design); };
            // The largest quantity whose amounts' sum stays within the bound.
            const long double atBound = std::floor(1e15L / (Material + Expense));
            RunCases(96, "", exported, rows[0], colOf,
                     {{"unedited", {}, ""},
                      {"the material amount beyond, the sheet's within",
                       {{TCell::Change, to(1.5e9L)}},
                       n + "재료비 금액(" + FloatToStr(1.5e9L * Material) + BoundAmountEnding},
                      {"amounts within, their sum beyond",
                       {{TCell::Change, to(1e9L)}},
                       n + "합계 금액(" + FloatToStr(1e9L * Material + 1e9L * Expense) + BoundAmountEnding},
                      {"at the bound", {{TCell::Change, to(atBound)}}, ""}});
            Dm.BidDb->AddParamText(":cd", code);
            const TSQLiteTable stored = Dm.BidDb->GetTable(
                "SELECT d.BD_MPrice, d.BD_EPrice, x.BD_XLSQTY FROM Bid_Detail d JOIN BID_EXIMPORT x ON "
                "x.BP_Cd = d.BP_Cd AND x.BD_DetailCd = d.BD_DetailCd "
                "WHERE d.BP_Cd = '1' AND d.BD_DetailCd = :cd");
            EXPECT_EQ(stored.FieldAsString(0), FloatToStr(Material)) << "the material price stays";
            EXPECT_EQ(stored.FieldAsString(1), FloatToStr(Expense));
            EXPECT_EQ(stored.FieldAsString(2), FloatToStr(to(atBound)));
        }
}

// Job 163 adds each row of its template as a new item: the quantity is the sheet's.
TEST_F(BillBoundTest, TheAddedItemsTemplateHoldsItsNumbersWithinTheBound) {
    Open({.EditionNo = 2, .JudgeWay = 6});
    const fs::path exported = Dir.Path() / "입찰내역_양식.xls";
    Run(162, exported, "");
    const auto colOf = [](TCell cell) { return cell == TCell::Change ? 7 : 8 + static_cast<int>(cell); };
    const std::string n = "2번째 줄의 ";
    RunCases(163, "", exported, 1, colOf,
             {{"quantity beyond", {{TCell::Change, 1e16}}, n + "증감수량(1E16" + BoundCellEnding},
              {"price beyond",
               {{TCell::Change, 1}, {TCell::Material, 1e308}},
               n + "재료비(1E308" + BoundCellEnding},
              {"an amount beyond",
               {{TCell::Change, 1e15}, {TCell::Labour, 2}},
               n + "노무비 금액(2E15" + BoundAmountEnding},
              {"amounts within, their sum beyond",
               {{TCell::Change, 2}, {TCell::Material, 4e14}, {TCell::Expense, 4e14}},
               n + "합계 금액(1.6E15" + BoundAmountEnding},
              {"prices within, their sum beyond",
               {{TCell::Change, 0}, {TCell::Labour, 6e14}, {TCell::Expense, 6e14}},
               n + "합계단가(1.2E15" + BoundCellEnding},
              {"at the bound", {{TCell::Change, 1}, {TCell::Material, 1e15}}, ""},
              {"a quantity at the bound", {{TCell::Change, 1e15}, {TCell::Expense, 1}}, ""}});
    Dm.BidDb->AddParamText(":memo", "내역추가");
    const TSQLiteTable added = Dm.BidDb->GetTable(
        "SELECT BD_Qty, BD_MPrice, BD_EPrice FROM Bid_Detail WHERE BD_Memo = :memo ORDER BY BD_DetailCd");
    ASSERT_EQ(added.Count(), 2);
    EXPECT_EQ(added.FieldAsString(1), "1E15");
}

} // namespace
