// The bill imports run by the real program in batch mode: round trips of the exports' workbooks
// (jobs 51/50, 90/89, 95/96, and 1/2 on job 1's sheets written by the engine), workbooks edited by
// python3-xlwt, the refusals with their exact messages, numbers beyond the bound of what an import
// stores and the prints after them, a database that refuses a statement in the middle of the
// transaction, and a process killed in the middle of a 60,000-row import.
#include "app/u_SysLib.h"
#include "jobs/bills/BillRowWriters.h"
#include "jobs/bills/BillWritePlan.h"
#include "platform/NumberText.h"
#include "platform/SQLiteDatabase.h"
#include "tests/bills/BillReadBack.h"
#include "tests/bills/BillWorkbooks.h"
#include "tests/report/PdfTools.h"
#include "tests/testkit/TestKit.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <unistd.h>

namespace {

using namespace morvane::bills;
using morvane::bills::test::EditBillWorkbook;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TCellEdit;
using morvane::bills::test::WriteBillWorkbook;

// Edition code "101" always opens the basic-data file of the data folder.
std::string BidDbName(int edition) {
    // The data-folder file name that AddSampleBid writes the bid to and that the group-permit
    // export reads, so the tests and the program name the same database for a given edition.
    return edition == 1 ? "basicbiddataVLN.db" : "bid.db";
}

// Builds the program's first argument as "1", the edition padded to two digits, then "bid.db":
// edition 5 gives "105bid.db" and edition 13 gives "113bid.db".
std::string EditionArg(int edition) {
    return "1" + std::string(edition < 10 ? "0" : "") + std::to_string(edition) + "bid.db";
}

// The dump's rows of one table.
std::vector<std::string> TableRows(const std::string& dump, const std::string& table) {
    std::vector<std::string> rows;
    // The closing quote and the trailing space make the match exact, so a table whose name only
    // starts with `table` is not picked up.
    const std::string prefix = "INSERT INTO \"" + table + "\" ";
    std::size_t at = 0;
    // Walks the dump one line at a time. The rows come back without their line ends, and a last
    // line with no newline is still read, through the npos length.
    while (at < dump.size()) {
        const std::size_t end = dump.find('\n', at);
        const std::string line = dump.substr(at, end - at);
        // rfind at position 0 is a starts-with test: it finds the prefix only at the line's start.
        if (line.rfind(prefix, 0) == 0) rows.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return rows;
}

// The dump without the rows of one table.
std::string WithoutTable(const std::string& dump, const std::string& table) {
    std::string out;
    const std::string prefix = "INSERT INTO \"" + table + "\" ";
    std::size_t at = 0;
    while (at < dump.size()) {
        const std::size_t end = dump.find('\n', at);
        // Unlike TableRows, each kept line keeps its newline. The result is still dump text, with
        // schema lines and the rows of every other table in their order, so two results compare as
        // whole dumps.
        const std::string line = dump.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
        if (line.rfind(prefix, 0) != 0) out += line;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

// Export and Import are the three-digit job numbers passed as the program's second argument.
// Prefix only starts the workbook's file name; the dialog's offered name in the transcript comes
// from the document, not from Prefix.
struct TJobs {
    std::string Export, Import; // job numbers as the host writes them
    std::string Prefix = "입찰내역_";
};

// The bill rows of part 1 in the sheet's order, as job `exportJob` chooses them.
std::vector<const TSampleRow*> SheetRows(const TSampleBid& bid, TBillJob exportJob, bool itemsOnly) {
    std::vector<const TSampleRow*> rows;
    // Returns rows in the sheet's order, so entry i is sheet row i + 1, with row 0 holding the
    // headings; the edit tests rely on that.
    for (const TSampleRow* r : bid.DetailRows("1")) {
        const bool item = r->Text("BD_Class") == "S";
        // Rows of kind 6 never reach a sheet.
        if (r->Text("BD_Kind") == "6") continue;
        // The partner export keeps an item only when it is subcontracted ("1"); rows that are not
        // items stay.
        if (exportJob == TBillJob::PartnerAdequacy && item && r->Text("BD_SUBCONT") != "1") continue;
        // The items-only export drops every non-item and every item of kind 1.
        if (itemsOnly && (!item || r->Text("BD_Kind") == "1")) continue;
        rows.push_back(r);
    }
    return rows;
}

TStoredRowKind KindOf(const TSampleRow& r) {
    // The four columns the write plans read to decide which prices and whether a quantity change a
    // row of this kind stores.
    return {r.Text("BD_Class"), r.Text("BD_Kind"), r.Text("BD_Acode"), r.Text("ED_ITEMKIND")};
}

// Runs an import of the workbook `name` in the work folder.
TRunResult Import(const TRunTree& tree, int edition, const TJobs& jobs, const std::string& name,
                  const std::string& arg2 = "") {
    // Part "1" is always imported. The optional fourth argument goes last, and the one answer is
    // the file name given to the program's open dialog.
    std::vector<std::string> args = {EditionArg(edition), jobs.Import, "1"};
    if (!arg2.empty()) args.push_back(arg2);
    return RunMorvane(tree, {.Args = args, .Answers = {name}});
}

// Writes the export's workbook `name` into the work folder: by the program, or for job 1 (whose
// export comes later) by the engine in its layout.
void Export(const TRunTree& tree, int edition, const TJobs& jobs, const std::string& name,
            const std::string& arg2 = "") {
    // Job 1 has no program export here, so the engine writes the group-permit layout straight from
    // the data folder's database.
    if (jobs.Export == "001") {
        WriteBillWorkbook(tree.Data() / BidDbName(edition), TBillJob::GroupPermit, tree.Work() / name);
        return;
    }
    std::vector<std::string> args = {EditionArg(edition), jobs.Export, "1"};
    if (!arg2.empty()) args.push_back(arg2);
    const TRunResult r = RunMorvane(tree, {.Args = args, .Answers = {name}});
    // These ASSERTs return only from this helper, so a caller's later checks still run and report
    // after a failed export.
    ASSERT_EQ(r.Status, 0);
    // The streamed message is evaluated only when the assertion fails, that is, when the list is
    // not empty, so front() always has an element.
    ASSERT_TRUE(r.Lines("error").empty()) << r.Lines("error").front();
    ASSERT_TRUE(fs::exists(tree.Work() / name));
}

// One round-trip case. Arg2, when set, goes to both the export and the import; "1" asks for the
// items-only sheet.
struct TRoundTrip {
    const char* Name;
    TSampleBidOptions Options;
    TJobs Jobs;
    std::string Arg2 = "";
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const TRoundTrip& c, std::ostream* os) {
    *os << c.Name;
}

class BillImportRoundTrip : public ::testing::TestWithParam<TRoundTrip> {};

// An unedited workbook imports with status 0 and no message, leaves the bill as it was and
// stores quantity changes exactly where the write plan stores them.
TEST_P(BillImportRoundTrip, LeavesTheBillAndStoresOnlyThePlannedQuantityChanges) {
    const TRoundTrip& c = GetParam();
    TRunTree tree;
    const TSampleBid bid = MakeSampleBid(c.Options);
    const int ed = c.Options.EditionNo;
    const fs::path db = tree.AddSampleBid(bid, BidDbName(ed));
    const std::string name = c.Jobs.Prefix + "rt.xls";
    Export(tree, ed, c.Jobs, name, c.Arg2);
    // The dump is taken after the export, so anything the export itself writes is outside the
    // comparison.
    const std::string before = DumpDatabase(db);

    const TRunResult r = Import(tree, ed, c.Jobs, name, c.Arg2);
    // Job 89 reads the partner document, whose dialog, title and progress texts differ from the
    // other jobs'.
    const bool partner = c.Jobs.Import == "089";
    const std::string document = partner ? "부계약공종내역" : "입찰내역";
    // The import job is mapped to the export whose layout it reads, and that export job then picks
    // the rows and the write plan.
    const TBillJob exportJob = ExportJobReadBy(std::stoi(c.Jobs.Import));
    const bool itemsOnly = c.Arg2 == "1";
    const auto rows = SheetRows(bid, exportJob, itemsOnly);
    // The progress line is expected to end at three times the sheet's bill rows; with 40 rows it
    // reads "120/120".
    const std::string n3 = std::to_string(3 * rows.size());
    ASSERT_EQ(r.Status, 0) << (r.Transcript.size() > 2 ? r.Transcript[2].Text : "");
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"open", partner ? "odlg_Bid_Bu" : "odlg_Bid", document + "_"},
                                            {"answer", "", name},
                                            {"progress", document + " 데이타 엑셀 읽어오기.",
                                             document + " 데이타를 읽어들이고 있습니다. " + n3 + "/" + n3},
                                            Exit0}));

    const std::string after = DumpDatabase(db);
    // The bill itself must come back unchanged. Every table but BID_EXIMPORT must also match the
    // dump taken before.
    EXPECT_EQ(TableRows(after, "Bid_Detail"), TableRows(before, "Bid_Detail"));
    EXPECT_EQ(WithoutTable(after, "BID_EXIMPORT"), WithoutTable(before, "BID_EXIMPORT"));

    // The quantity changes: the sheet's value cut to 4 decimals, stored where the plan says.
    TSQLiteDatabase check(db.string(), false);
    const TBillContext context = morvane::bills::test::BidContext(check);
    const std::optional<TBillSheetLayout> layout = BillSheetLayout(exportJob, context);
    ASSERT_TRUE(layout);
    // The change column's position in this layout. A negative value, passed on as false, tells the
    // adequacy plan that the sheet has no change column.
    const int qCol = SheetColumnOf(*layout, "증감수량");
    const auto sheet = ReadBillSheet(tree.Work() / name);
    int stored = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TSampleRow& row = *rows[i];
        // Compact sheets and the adequacy-style sheets follow separate write plans; each row gets
        // the plan for its kind.
        const TRowWrite plan = exportJob == TBillJob::Compact
                                   ? CompactWritePlan(context, KindOf(row))
                                   : AdequacyWritePlan(exportJob, context, KindOf(row), qCol >= 0);
        check.AddParamText(":cd", row.Text("BD_DetailCd"));
        const TSQLiteTable q = check.GetTable(
            "SELECT BD_XLSQTY, BD_QTYMODIFIED FROM BID_EXIMPORT WHERE BP_Cd = '1' AND BD_DetailCd = :cd");
        // Rows that have no BID_EXIMPORT row are not checked.
        if (q.Eof()) continue;
        SCOPED_TRACE(row.Text("BD_DetailCd"));
        if (!plan.Quantity) {
            // Where the plan stores no quantity, the row must stay marked unmodified.
            EXPECT_EQ(q.FieldByName("BD_QTYMODIFIED"), "0");
            continue;
        }
        ++stored;
        // Sheet row i + 1 holds entry i. Its change is cut, not rounded, to four decimals, so
        // -1.23456789 becomes -1.2345 before the edition's own rule applies.
        const long double change = TruncTo(4, sheet.At(static_cast<int>(i) + 1, qCol).Number());
        const long double expected = ImportQuantity(ed, FloatToStr(change), row.Text("BD_ORIQty"));
        // "3" is the mark for a quantity change taken from the workbook.
        EXPECT_EQ(q.FieldByName("BD_QTYMODIFIED"), "3");
        EXPECT_EQ(q.FieldByName("BD_XLSQTY"), FloatToStr(static_cast<double>(expected)));
    }
    // Only judge ways 3, 4 and 6 can store quantity changes; with any other judge way the loop
    // must have stored none.
    const bool quantities = c.Options.JudgeWay == 3 || c.Options.JudgeWay == 4 || c.Options.JudgeWay == 6;
    if (!quantities) {
        EXPECT_EQ(stored, 0);
    }
}

// Export and import job pairs. Only the partner pair changes the file prefix, and the group-permit
// export is the engine's, through Export.
const TJobs Adequacy{"051", "050"};
const TJobs Partner{"090", "089", "부계약공종내역_"};
const TJobs Compact{"095", "096"};
const TJobs GroupPermit{"001", "002"};
// Parts whose items stand at level 12 and at level 2.
const std::vector<TSamplePart> DeepParts = {{"토목공사", 11}, {"건축공사", 1}};

// Each case is named by its Name field, so a failure reads as
// Bills/BillImportRoundTrip.<test>/Job50Edition5.
INSTANTIATE_TEST_SUITE_P(
    Bills, BillImportRoundTrip,
    ::testing::Values(
        TRoundTrip{
            "Job50Edition5", {.EditionNo = 5, .BidKind = "1", .JudgeWay = 1, .PriceDecimals = 1}, Adequacy},
        TRoundTrip{"Job50Edition3Split", {.EditionNo = 3, .BidKind = "2", .JudgeWay = 3}, Adequacy},
        TRoundTrip{"Job50Edition1Split",
                   {.EditionNo = 1, .BidKind = "2", .JudgeWay = 4, .Parts = DeepParts},
                   Adequacy},
        TRoundTrip{
            "Job50BidKind0", {.EditionNo = 4, .BidKind = "0", .JudgeWay = 3, .JudgeWayType = "1"}, Adequacy},
        TRoundTrip{"Job50Edition8", {.EditionNo = 8, .BidKind = "3", .JudgeWay = 2}, Adequacy},
        TRoundTrip{"Job89JudgeWay1", {.EditionNo = 2, .BidKind = "1", .JudgeWay = 1}, Partner},
        TRoundTrip{
            "Job89JudgeWay3", {.EditionNo = 5, .BidKind = "2", .JudgeWay = 3, .PriceDecimals = 1}, Partner},
        TRoundTrip{"Job89JudgeWay6", {.EditionNo = 2, .BidKind = "2", .JudgeWay = 6}, Partner},
        TRoundTrip{"Job89JudgeWay7", {.EditionNo = 3, .BidKind = "1", .JudgeWay = 7}, Partner},
        TRoundTrip{"Job89Contract",
                   {.EditionNo = 2, .BidKind = "A0", .JudgeWay = 1},
                   TJobs{"090", "089", "계약내역_"}},
        TRoundTrip{"Job96Edition2",
                   {.EditionNo = 2, .JudgeWay = 6, .Parts = DeepParts, .PriceDecimals = 1},
                   Compact},
        TRoundTrip{"Job96Edition10", {.EditionNo = 10, .BidKind = "2", .JudgeWay = 6}, Compact},
        TRoundTrip{"Job96Edition13", {.EditionNo = 13, .BidKind = "2", .JudgeWay = 6}, Compact},
        TRoundTrip{"Job96Edition14Joined",
                   {.EditionNo = 14, .BidKind = "3", .JudgeWay = 6, .JudgeWayType = "1"},
                   Compact},
        TRoundTrip{
            "Job96Edition11", {.EditionNo = 11, .BidKind = "2", .JudgeWay = 6, .PriceDecimals = 1}, Compact},
        TRoundTrip{
            "Job96LabourLock", {.EditionNo = 7, .BidKind = "1", .JudgeWay = 11, .SurveyRate = 1}, Compact},
        TRoundTrip{"Job96ItemsOnly", {.EditionNo = 5, .BidKind = "1", .JudgeWay = 8}, Compact, "1"},
        TRoundTrip{"Job96Contract",
                   {.EditionNo = 3, .BidKind = "A1", .JudgeWay = 6},
                   TJobs{"095", "096", "계약내역_"}},
        TRoundTrip{"Job2JudgeWay3", {.EditionNo = 2, .BidKind = "A3", .JudgeWay = 3}, GroupPermit},
        TRoundTrip{"Job2JudgeWay6", {.EditionNo = 7, .BidKind = "1", .JudgeWay = 6}, GroupPermit},
        TRoundTrip{"Job2BidKind0", {.EditionNo = 2, .BidKind = "0", .JudgeWay = 4}, GroupPermit}),
    [](const ::testing::TestParamInfo<TRoundTrip>& info) { return std::string(info.param.Name); });

// ---- edited workbooks ----

// The stored values of the rows of Bid_Detail and BID_EXIMPORT of part 1, by row code.
std::map<std::string, std::vector<std::string>> Stored(const fs::path& db, const char* table,
                                                       const char* columns) {
    TSQLiteDatabase h(db.string(), false);
    // BD_DetailCd comes first and is the map key; the requested columns follow. Only part 1's rows
    // are read.
    const TSQLiteTable t =
        h.GetTable(std::string("SELECT BD_DetailCd, ") + columns + " FROM " + table + " WHERE BP_Cd = '1'");
    std::map<std::string, std::vector<std::string>> out;
    // Values are gathered from column 1 on, in the order given in `columns`. Two rows with the
    // same code would append into one vector.
    for (TSQLiteTable r = t; !r.Eof(); r.Next())
        for (int c = 1; c < r.ColCount(); ++c)
            out[r.FieldAsString(0)].push_back(r.FieldAsString(c));
    return out;
}

TEST(BillImportE2E, EditedCompactWorkbookChangesOnlyTheEditedValues) {
    TRunTree tree;
    // Edition 2 keeps one decimal of the prices and cuts quantity changes to the design
    // quantity's decimals.
    const TSampleBid bid = MakeSampleBid({.EditionNo = 2, .JudgeWay = 6, .PriceDecimals = 1});
    const fs::path db = tree.AddSampleBid(bid);
    Export(tree, 2, Compact, "입찰내역_a.xls");
    const auto rows = SheetRows(bid, TBillJob::Compact, false);
    int plain = 0, coded = 0;
    // Finds the first item of kind 0, 5 or 8 without a price-basis code (plain) and the first one
    // with such a code (coded), each kept as a 1-based sheet row. 0 means not found yet, which is
    // why the loop stops once both are set.
    for (std::size_t i = 0; i < rows.size() && (!plain || !coded); ++i) {
        const std::string k = rows[i]->Text("BD_Kind");
        if (rows[i]->Text("BD_Class") != "S" || (k != "0" && k != "5" && k != "8")) continue;
        int& found = rows[i]->Text("BD_Acode").empty() ? plain : coded;
        if (!found) found = static_cast<int>(i) + 1;
    }
    ASSERT_TRUE(plain && coded);
    const std::string plainCd = rows[plain - 1]->Text("BD_DetailCd"),
                      codedCd = rows[coded - 1]->Text("BD_DetailCd");
    // Column 5 is the change and 6-8 are the material, labour and expense prices. The plain row
    // gets new material and labour prices and a change; the coded row gets a new expense price and
    // a change.
    EditBillWorkbook(tree.Work() / "입찰내역_a.xls", tree.Work() / "입찰내역_b.xls",
                     {TCellEdit::Number(plain, 6, "7000.99"), TCellEdit::Number(plain, 7, "25000.05"),
                      TCellEdit::Number(coded, 8, "1999.91"), TCellEdit::Number(coded, 5, "0.37891"),
                      TCellEdit::Number(plain, 5, "-1.23456789")});
    const auto pricesBefore = Stored(db, "Bid_Detail", "BD_MPrice, BD_LPrice, BD_EPrice");
    const auto qtyBefore = Stored(db, "BID_EXIMPORT", "BD_XLSQTY, BD_QTYMODIFIED");
    const std::string before = DumpDatabase(db);

    const TRunResult r = Import(tree, 2, Compact, "입찰내역_b.xls");
    ASSERT_EQ(r.Status, 0);
    ASSERT_TRUE(r.Lines("warning").empty()) << r.Lines("warning").front();
    auto prices = Stored(db, "Bid_Detail", "BD_MPrice, BD_LPrice, BD_EPrice");
    // One decimal is kept by cutting: 7000.99 gives 7000.9 and 25000.05 gives 25000. The plain
    // row's expense price stays as it was.
    EXPECT_EQ(prices[plainCd], (std::vector<std::string>{"7000.9", "25000", pricesBefore.at(plainCd)[2]}));
    // On the coded row only the edited expense is taken (1999.91 gives 1999.9); its material and
    // labour stay.
    EXPECT_EQ(prices[codedCd],
              (std::vector<std::string>{pricesBefore.at(codedCd)[0], pricesBefore.at(codedCd)[1], "1999.9"}));
    // Once the two edited rows are removed, every other row's prices must equal their old values.
    prices.erase(plainCd);
    prices.erase(codedCd);
    auto others = pricesBefore;
    others.erase(plainCd);
    others.erase(codedCd);
    EXPECT_EQ(prices, others);
    // Design quantities 125.5 (one decimal shown) and 186.4: the changes cut to one decimal.
    const auto qty = Stored(db, "BID_EXIMPORT", "BD_XLSQTY, BD_QTYMODIFIED");
    EXPECT_EQ(rows[coded - 1]->Text("BD_ORIQty"), "125.5");
    // Edition 2 cuts the change to the design quantity's one decimal: 0.37891 gives 0.3 and
    // -1.23456789 gives -1.2.
    EXPECT_EQ(qty.at(codedCd), (std::vector<std::string>{"0.3", "3"}));
    EXPECT_EQ(qty.at(plainCd), (std::vector<std::string>{"-1.2", "3"}));
    // Outside the two tables that the import writes, the database must be untouched.
    EXPECT_EQ(WithoutTable(WithoutTable(DumpDatabase(db), "Bid_Detail"), "BID_EXIMPORT"),
              WithoutTable(WithoutTable(before, "Bid_Detail"), "BID_EXIMPORT"));
    EXPECT_NE(qtyBefore.at(codedCd), qty.at(codedCd));
}

TEST(BillImportE2E, EditedSplitAdequacyWorkbookCutsChangesToFourDecimals) {
    TRunTree tree;
    const TSampleBid bid = MakeSampleBid({.EditionNo = 5, .BidKind = "2", .JudgeWay = 3, .PriceDecimals = 1});
    const fs::path db = tree.AddSampleBid(bid);
    Export(tree, 5, Adequacy, "입찰내역_a.xls");
    const auto rows = SheetRows(bid, TBillJob::BidAdequacy, false);
    int row = 0;
    // Picks the first plain item of kind 0, as a 1-based sheet row.
    for (std::size_t i = 0; i < rows.size() && !row; ++i)
        if (rows[i]->Text("BD_Class") == "S" && rows[i]->Text("BD_Kind") == "0" &&
            rows[i]->Text("BD_Acode").empty())
            row = static_cast<int>(i) + 1;
    const std::string cd = rows[row - 1]->Text("BD_DetailCd");
    // Layout D: 증감수량 in column 7, the prices in 8-10.
    EditBillWorkbook(tree.Work() / "입찰내역_a.xls", tree.Work() / "입찰내역_b.xls",
                     {TCellEdit::Number(row, 7, "-1.23456789"), TCellEdit::Number(row, 10, "12.34")});
    const auto before = Stored(db, "Bid_Detail", "BD_MPrice, BD_LPrice, BD_EPrice");
    const TRunResult r = Import(tree, 5, Adequacy, "입찰내역_b.xls");
    ASSERT_EQ(r.Status, 0);
    // Edition 5 keeps four decimals of the change, cut: -1.23456789 gives -1.2345.
    EXPECT_EQ(Stored(db, "BID_EXIMPORT", "BD_XLSQTY").at(cd), (std::vector<std::string>{"-1.2345"}));
    // PriceDecimals 1 cuts the new expense price 12.34 to 12.3, while the material price beside it
    // stays.
    EXPECT_EQ(Stored(db, "Bid_Detail", "BD_EPrice").at(cd), (std::vector<std::string>{"12.3"}));
    EXPECT_EQ(Stored(db, "Bid_Detail", "BD_MPrice").at(cd), (std::vector<std::string>{before.at(cd)[0]}));
}

// ---- refusals: the exact message, status 1, the database as it was ----

struct TRefusal {
    // One refusal case. Prepare gets the tree, the bid, the exported workbook's name and the name
    // to write; EditBid is optional and runs before the bid is stored.
    const char* Name;
    TSampleBidOptions Options;
    TJobs Jobs;
    // Prepares the workbook `name` in the work folder from the exported one (or none).
    std::function<void(const TRunTree&, const TSampleBid&, const std::string& exported,
                       const std::string& name)>
        Prepare;
    TTranscriptLine Message;
    // Changes the bid before the export.
    std::function<void(TSampleBid&)> EditBid = {};
};

// The program's "file not found, check and try again" text, with \r line breaks. The open-failure
// cases below expect it.
const std::string ReadFailure =
    "지정된 경로의 파일을 찾을 수 없습니다.\r\r다시 한번 확인하고 시도하여 주십시오.";

// Every workbook refusal shares this title and this first paragraph; only the text after the blank
// line differs.
TTranscriptLine Refused(const std::string& text) {
    return {"warning", "Excel 불러오기 오류", "Excel file을 읽는 도중 에러가 발생했습니다.\r\r" + text};
}

void Edit(const TRunTree& tree, const std::string& exported, const std::string& name,
          std::vector<TCellEdit> edits) {
    // The exported workbook stays as it was; the edited copy is written under the new name.
    EditBillWorkbook(tree.Work() / exported, tree.Work() / name, edits);
}

void PrintTo(const TRefusal& c, std::ostream* os) {
    *os << c.Name;
}

class BillImportRefusal : public ::testing::TestWithParam<TRefusal> {};

TEST_P(BillImportRefusal, ShowsItsMessageAndLeavesTheDatabaseAlone) {
    const TRefusal& c = GetParam();
    TRunTree tree;
    TSampleBid bid = MakeSampleBid(c.Options);
    if (c.EditBid) c.EditBid(bid);
    const fs::path db = tree.AddSampleBid(bid);
    // Every case exports under one fixed name whatever its Prefix, and imports the prepared
    // "입찰내역_x.xls".
    Export(tree, c.Options.EditionNo, c.Jobs, "입찰내역_exported.xls");
    c.Prepare(tree, bid, "입찰내역_exported.xls", "입찰내역_x.xls");
    // The dump is taken after Prepare, so only the import's effect on the database is judged.
    const std::string before = DumpDatabase(db);
    const TRunResult r = Import(tree, c.Options.EditionNo, c.Jobs, "입찰내역_x.xls");
    EXPECT_EQ(r.Status, 1);
    // Exactly one line of the message's kind may appear, and it must match the title and text
    // exactly.
    const auto shown = r.Lines(c.Message.Kind);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], c.Message);
    EXPECT_EQ(r.Transcript.back(), Exit1);
    EXPECT_EQ(DumpDatabase(db), before);
}

// Sheet row r holds the row code r: row 4 is the first item of part 1 (a price row with a
// price-basis code) and row 6 the first price row without one (거푸집: 6230, 24500, 0). A message
// names sheet row r by the number a spreadsheet shows, r + 1.
INSTANTIATE_TEST_SUITE_P(
    Bills, BillImportRefusal,
    ::testing::Values(TRefusal{"TextInAPrice",
                               {.EditionNo = 2, .JudgeWay = 6},
                               Compact,
                               [](auto& tree, auto&, auto& from, auto& to) {
                                   // Text in row 6's material price; the message names it as row
                                   // 7.
                                   Edit(tree, from, to, {TCellEdit::Text(6, 6, "일천")});
                               },
                               Refused("7번째 줄의 재료비(일천)는 문자가 허용되지 않습니다.")},
                      TRefusal{"ChangedRowCode",
                               {.EditionNo = 5, .BidKind = "1", .JudgeWay = 1},
                               Adequacy,
                               [](auto& tree, auto&, auto& from, auto& to) {
                                   // Row 8's code cell now says 70. The message gives the sheet's
                                   // code and the expected one.
                                   Edit(tree, from, to, {TCellEdit::Text(8, 1, "70")});
                               },
                               Refused("9 번째 줄의 순번(70, 8)이 원래 입찰 Data와 다릅니다.")},
                      TRefusal{"FloorViolation",
                               {.EditionNo = 5, .BidKind = "2", .JudgeWay = 5},
                               Compact,
                               [](auto& tree, auto&, auto& from, auto& to) {
                                   // A labour price of 10 on row 4, the first item, which this
                                   // judge way refuses as below its floor.
                                   Edit(tree, from, to, {TCellEdit::Number(4, 7, "10")});
                               },
                               Refused("5 번째 줄의 노무비(10)는 실적공사비 위반입니다.")},
                      TRefusal{
                          "NegativePriceWithFlagN",
                          {.EditionNo = 3, .BidKind = "1", .JudgeWay = 6},
                          Compact,
                          [](auto& tree, auto&, auto& from, auto& to) {
                              // A negative labour price on row 6, which EditBid below marks as not
                              // allowing negative labour.
                              Edit(tree, from, to, {TCellEdit::Number(6, 7, "-5")});
                          },
                          Refused("7 번째 줄의 노무비(-5, 24500)는 음(-)의 단가가 허용이 되지 않습니다."),
                          [](TSampleBid& bid) {
                              // Sets the not-allowed flag on part 1's row code 6 before the bid is
                              // stored and exported.
                              for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
                                  if (r->Text("BP_Cd") == "1" && r->Text("BD_DetailCd") == "6")
                                      r->Set("BD_LNEGATIVE", std::string("N"));
                          }},
                      TRefusal{"MissingOriginTag",
                               {.EditionNo = 10, .JudgeWay = 5},
                               Compact,
                               [](auto& tree, auto&, auto& from, auto& to) {
                                   // Blanking this cell removes what the import reads as the mark
                                   // of a program export.
                                   Edit(tree, from, to, {TCellEdit::Blank(1, 100)});
                               },
                               Refused("배포한 프로그램으로 내보낸 엑셀로 작성된 파일이 아닙니다.\r배포한 "
                                       "프로그램으로 내보낸 엑셀로 "
                                       "작성하셔야 합니다!!")},
                      // The workbook of the bid before its judge way changed to 3: a single quantity where
                      // the design quantity and the change belong.
                      TRefusal{"MismatchedQuantityHeads",
                               {.EditionNo = 5, .BidKind = "1", .JudgeWay = 3},
                               Adequacy,
                               [](auto& tree, auto& bid, auto&, auto& to) {
                                   // A copy of the bid with judge way 1, stored as a second
                                   // database, gives a workbook with the older quantity headings,
                                   // while the main bid keeps judge way 3.
                                   TSampleBid before = bid;
                                   before.Options.JudgeWay = 1;
                                   for (TSampleRow* r : before.RowsOf("Bid_Info"))
                                       r->Set("BI_JudgeWay", std::string("1"));
                                   const fs::path other = tree.AddSampleBid(before, "before.db");
                                   WriteBillWorkbook(other, TBillJob::BidAdequacy, tree.Work() / to);
                               },
                               Refused("1 번째 줄의 설계수량 제목(수량)이 내보낸 내역서 양식과 다릅니다.")},
                      TRefusal{"NotAWorkbook",
                               {.EditionNo = 2, .JudgeWay = 6},
                               Compact,
                               [](auto& tree, auto&, auto&, auto& to) {
                                   // Comma-separated text under a .xls name, which the program
                                   // cannot open as a workbook.
                                   WriteFile(tree.Work() / to, "순번,공종명\n1,토공\n");
                               },
                               {"warning", "실행오류", ReadFailure}},
                      TRefusal{"HeldOpenByAnOfficeSuite",
                               {.EditionNo = 2, .JudgeWay = 6},
                               Compact,
                               [](auto& tree, auto&, auto& from, auto& to) {
                                   // A valid copy, plus an office-suite lock file beside it. The
                                   // expected message appends the lock file's name after a \r.
                                   fs::copy_file(tree.Work() / from, tree.Work() / to);
                                   WriteFile(tree.Work() / (".~lock." + to + "#"),
                                             ",user,host,01.01.2024 09:00,file:///;");
                               },
                               {"warning", "실행오류", ReadFailure + "\r.~lock.입찰내역_x.xls#"}},
                      TRefusal{"MissingFile",
                               {.EditionNo = 2, .JudgeWay = 6},
                               Compact,
                               [](auto&, auto&, auto&, auto&) {},
                               {"warning", "실행오류", ReadFailure}}),
    [](const ::testing::TestParamInfo<TRefusal>& info) { return std::string(info.param.Name); });

// Prices beyond the bound of what an import stores, or whose amounts on an item are, once broke
// the documents printed from the bid (job 8's "Error~!!", job 76's totals beyond 10^15, job 19's
// "실행오류"): they are refused with the database as it was, while the largest price whose amount
// stays within the bound is taken and the summaries (job 8) and cost statements (jobs 19 and 76)
// print right after it.
TEST(BillImportE2E, TheBoundOfTheNumbersKeepsThePrintsRight) {
    TRunTree tree;
    // 거푸집 (row code 6: 6230, 24500, 0 on a quantity of 186.4) with its design quantity and an
    // added quantity, which the summaries and cost statements price at its unit prices.
    TSampleBid bid = MakeSampleBid({.EditionNo = 2, .JudgeWay = 6});
    // Row code 6 gets the design quantity that the bound's numbers below are worked on.
    for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
        if (r->Text("BP_Cd") == "1" && r->Text("BD_DetailCd") == "6") r->Set("BD_ORIQty", 186.4);
    // An added quantity of 1.5 on the same row, which the printed summaries and cost statements
    // also price.
    bid.Add("BID_DETAILADDQTY")
        .Set("BP_Cd", std::string("1"))
        .Set("BD_DetailCd", std::int64_t{6})
        .Set("BD_ADDQTY", 1.5);
    const fs::path db = tree.AddSampleBid(bid);
    Export(tree, 2, Compact, "입찰내역_a.xls");
    // Sheet row 6: 증감수량 in column 5, the prices in 6-8.
    const auto edited = [](std::vector<TCellEdit> edits) {
        // Each case first sets row 6's change to 0, so the amounts rest on the design quantity
        // alone.
        edits.insert(edits.begin(), TCellEdit::Number(6, 5, "0"));
        return edits;
    };
    // 5364806866952 × 186.4 = 999999999999852.8, the largest whole labour price whose amount stays
    // below 10^15; one more gives 1000000000000039.2.
    const char* const atBound = "5364806866952"; // x 186.4 = 999999999999852.8
    const struct {
        const char* Name;
        std::vector<TCellEdit> Edits;
        std::string Message; // empty: taken
    } cases[] = {
        {"a labour price whose amount is beyond", edited({TCellEdit::Number(6, 7, "999000000000000")}),
         "7번째 줄의 노무비 금액(1.862136E17)은 허용 범위를 벗어난 값입니다."},
        {"a material price beyond", edited({TCellEdit::Number(6, 6, "1e308")}),
         "7번째 줄의 재료비(1E308)는 허용 범위를 벗어난 값입니다."},
        {"one past the bound",
         edited({TCellEdit::Number(6, 6, "0"), TCellEdit::Number(6, 7, "5364806866953")}),
         "7번째 줄의 노무비 금액(1.00000000000004E15)은 허용 범위를 벗어난 값입니다."},
        {"at the bound", edited({TCellEdit::Number(6, 6, "0"), TCellEdit::Number(6, 7, atBound)}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removes the previous case's edited copy before this case's is written under the same
        // name.
        fs::remove(tree.Work() / "입찰내역_x.xls");
        EditBillWorkbook(tree.Work() / "입찰내역_a.xls", tree.Work() / "입찰내역_x.xls", c.Edits);
        // Taken per case, because a case that is taken changes the database.
        const std::string before = DumpDatabase(db);
        const TRunResult r = Import(tree, 2, Compact, "입찰내역_x.xls");
        // After every case, taken or refused, no stored real may lie beyond the bound.
        EXPECT_EQ(RealsBeyond(db), std::vector<std::string>{});
        if (!c.Message.empty()) {
            EXPECT_EQ(r.Status, 1);
            EXPECT_EQ(r.Lines("warning"), (std::vector<TTranscriptLine>{Refused(c.Message)}));
            EXPECT_EQ(DumpDatabase(db), before);
            continue;
        }
        ASSERT_EQ(r.Status, 0);
        // The price at the bound is stored exactly, with the material price 0.
        EXPECT_EQ(Stored(db, "Bid_Detail", "BD_MPrice, BD_LPrice").at("6"),
                  (std::vector<std::string>{"0", atBound}));
        // Prints the summaries (job 8), the cost statement (job 19, with argument "1") and job 76
        // from the edition-2 database. Each must run cleanly and produce one report.
        for (const std::vector<std::string>& job :
             std::vector<std::vector<std::string>>{{"008"}, {"019", "1"}, {"076"}}) {
            SCOPED_TRACE(job[0]);
            std::vector<std::string> args = {"102bid.db"};
            args.insert(args.end(), job.begin(), job.end());
            const TRunResult print = RunMorvane(tree, {.Args = args});
            EXPECT_EQ(print.Status, 0);
            EXPECT_EQ(print.Lines("warning"), std::vector<TTranscriptLine>{});
            const auto reports = print.Lines("report");
            ASSERT_EQ(reports.size(), 1u);
            // The report line holds the PDF path, then a space and further text; everything before
            // the last space is the path.
            const std::string pdf = reports[0].Text.substr(0, reports[0].Text.rfind(' '));
            EXPECT_EQ(PdfText(pdf).find("Error~!!"), std::string::npos);
        }
    }
}

TEST(BillImportE2E, CancelAndAPartWithoutRows) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid({.EditionNo = 2, .JudgeWay = 6});
    Export(tree, 2, Compact, "입찰내역_a.xls");
    const std::string before = DumpDatabase(db);
    // Answering "cancel" to the open dialog ends the run with status 1 right after the answer,
    // with no progress line.
    TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "096", "1"}, .Answers = {"cancel"}});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                {"open", "odlg_Bid", "입찰내역_"}, {"answer", "", "cancel"}, Exit1}));
    // Part 9 has no rows, so the sheet cannot be matched to a bill grid and the import is refused.
    r = RunMorvane(tree, {.Args = {"102bid.db", "096", "9"}, .Answers = {"입찰내역_a.xls"}});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Lines("warning"),
              (std::vector<TTranscriptLine>{Refused("입찰내역을 나타내는 그리드에 문제가 있습니다.")}));
    // Neither run may change the database.
    EXPECT_EQ(DumpDatabase(db), before);
}

// A statement the database refuses in the middle of the transaction: everything is rolled back.
TEST(BillImportE2E, FailingTriggerRollsTheWholeImportBack) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid({.EditionNo = 2, .JudgeWay = 6});
    Export(tree, 2, Compact, "입찰내역_a.xls");
    {
        // The handle lives in its own scope, so it is closed before the program opens the file.
        TSQLiteDatabase h(db.string(), false);
        // Any update to row code 10 aborts, so the rows written before it in the same transaction
        // must be rolled back.
        h.ExecSQL("CREATE TRIGGER locked_row BEFORE UPDATE ON Bid_Detail WHEN NEW.BD_DetailCd = 10 "
                  "BEGIN SELECT RAISE(ABORT, '잠긴 내역입니다'); END");
    }
    const std::string before = DumpDatabase(db);
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "096", "1"}, .Answers = {"입찰내역_a.xls"}});
    EXPECT_EQ(r.Status, 1);
    ASSERT_GE(r.Transcript.size(), 3u);
    // The database's error is the last line before the exit.
    EXPECT_EQ(r.Transcript[r.Transcript.size() - 2],
              (TTranscriptLine{"warning", "실행오류", "Error executing SQL statement: 잠긴 내역입니다"}));
    EXPECT_EQ(r.Transcript.back(), Exit1);
    // Dump equality shows that the updates before row 10 were undone too.
    EXPECT_EQ(DumpDatabase(db), before);
}

// ---- a process killed in the middle of a large import ----

// The pid of the tree's running program, 0 when none runs.
pid_t RunningProgram(const TRunTree& tree) {
    // The canonical path is compared with each process's /proc/<pid>/exe link, which the kernel
    // gives resolved.
    const fs::path binary = fs::canonical(tree.Binary());
    for (const auto& e : fs::directory_iterator("/proc")) {
        const std::string name = e.path().filename().string();
        // Only all-digit entries of /proc are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code ec;
        // A process that has exited or cannot be read gives an error and is skipped. The first
        // match is returned.
        const fs::path exe = fs::read_symlink(e.path() / "exe", ec);
        if (!ec && exe == binary) return static_cast<pid_t>(std::stol(name));
    }
    return 0;
}

TEST(BillImportE2E, KilledLargeImportLeavesTheOldOrTheNewBillWhole) {
    TRunTree tree;
    // 60,000 rows make the import's transaction last long enough for a kill to land inside it.
    const fs::path db = tree.AddSampleBid({.EditionNo = 2, .JudgeWay = 6, .PartRows = 60000});
    Export(tree, 2, Compact, "입찰내역_big.xls");
    {
        // The stored prices move away from the workbook's, so that the import changes every item.
        TSQLiteDatabase h(db.string(), false);
        // Every item's labour price moves by 1, so the import has to rewrite every item.
        h.ExecSQL("UPDATE Bid_Detail SET BD_LPrice = BD_LPrice + 1 WHERE BD_Class = 'S' AND BD_Kind <> '6'");
    }
    // A copy of the changed database, restored before each kill so that every run starts from the
    // old bill.
    const fs::path pristine = tree.Root() / "pristine.db";
    fs::copy_file(db, pristine);
    const std::string oldDump = DumpDatabase(db);
    // One uninterrupted import gives the new bill to compare against.
    ASSERT_EQ(Import(tree, 2, Compact, "입찰내역_big.xls").Status, 0);
    const std::string newDump = DumpDatabase(db);
    ASSERT_NE(newDump, oldDump);

    // SQLite's rollback journal, which exists while a write transaction is open in this journal
    // mode.
    const fs::path journal = tree.Data() / "bid.db-journal";
    int killedInside = 0;
    // Kills at 0, 40 and 120 ms after the first write land at different points of the transaction.
    for (const int delayMs : {0, 40, 120}) {
        SCOPED_TRACE(delayMs);
        fs::copy_file(pristine, db, fs::copy_options::overwrite_existing);
        // Runs the import on its own thread so this one can watch and kill it. Its result is not
        // checked.
        std::thread run([&] { Import(tree, 2, Compact, "입찰내역_big.xls"); });
        // Wait for the transaction's first write (the rollback journal appears), then kill.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        pid_t pid = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            // Keeps looking for the program until it is found, then waits only for the journal.
            if (!pid) pid = RunningProgram(tree);
            if (pid && fs::exists(journal)) break;
            // Polls every 200 µs, so a short transaction is not missed.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        // If the program was never found, no kill is sent and the import runs to its end.
        if (pid) kill(pid, SIGKILL);
        // Waits until RunMorvane has returned after the kill.
        run.join();
        // A journal left behind means the kill landed inside the transaction; each such run
        // counts.
        killedInside += fs::exists(journal);

        // Opening the database rolls a hot journal back; the file must be sound and whole.
        {
            TSQLiteDatabase h(db.string(), false);
            // Opening and reading rolls back a hot journal first; the check then reads the
            // restored file.
            EXPECT_EQ(h.GetTable("PRAGMA integrity_check").FieldAsString(0), "ok");
        }
        const std::string dump = DumpDatabase(db);
        // A kill inside the transaction must leave the old bill, and one after the commit the new
        // one, never a mix.
        EXPECT_TRUE(dump == oldDump || dump == newDump);
    }
    // If no kill landed inside the transaction, the loop proved nothing about rollback.
    EXPECT_GT(killedInside, 0) << "no kill landed inside the transaction";
}

} // namespace
