// The subcontract details end to end: jobs 97, 112 and 119 write the workbook of a part, jobs 98,
// 111, 115 and 120 read it back. Round trips on consistent bids, copies edited by python3-xlwt,
// the refusals with their exact messages, a statement failing inside the transaction, and the
// roads' cancel, wrong-name, lock-file and existing-file paths.
#include "app/u_SysLib.h"
#include "jobs/bills/BillRowWriters.h"
#include "platform/NumberText.h"
#include "platform/SQLiteDatabase.h"
#include "tests/bills/BillReadBack.h"
#include "tests/bills/BillWorkbooks.h"
#include "tests/testkit/TestKit.h"
#include "xls/XLSBook.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using morvane::bills::RoundTo4HalfEven;
using morvane::bills::test::ColumnRecords;
using morvane::bills::test::EditBillWorkbook;
using morvane::bills::test::FormatDifferences;
using morvane::bills::test::MarkedPaletteFormat;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TCellEdit;
using morvane::bills::test::TReadSheet;

// Shared tail of the messages for a layout or edition a job refuses; the export and import
// messages below append it.
const std::string GridProblem = "하도급내역을 나타내는 그리드에 문제가 있습니다.";
// The export failure text ends in a carriage return so that GridProblem, appended after it, starts
// on the next line.
const std::string Failure = "하도급내역 Data를 Excel로 내보내기 작업이 실패하였습니다.\r";
// Every import refusal begins with this text; the bound and refusal tests append the row-specific
// part to it.
const std::string ReadError = "Excel file을 읽는 도중 에러가 발생했습니다.\r\r";

// The file name a bid of this edition is stored under in the data folder.
std::string DbName(int edition) {
    return edition == 1 ? "basicbiddataVLN.db" : "bid.db";
}
std::string EditionArg(int edition) {
    // The edition-prefixed argument: 2 gives "102bid.db", 10 gives "110bid.db".
    return "1" + std::string(edition < 10 ? "0" : "") + std::to_string(edition) + "bid.db";
}

double Num(const TSampleRow& r, const char* column) {
    const TSqlValue* v = r.Get(column);
    // A missing or non-real value counts as 0, so text and NULL cells contribute nothing to the
    // sums below.
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : 0.0;
}

bool PriceRow(const TSampleRow& r) {
    const std::string kind = r.Text("BD_Kind");
    // Only bill rows of class S and kind 0, 5 or 8 can carry a subcontract row.
    return r.Text("BD_Class") == "S" && (kind == "0" || kind == "5" || kind == "8");
}

// Which import a bid's subcontract rows are made consistent with.
enum class TForm { ByEdition, LME, Unified };

// A bid whose subcontract rows are exactly what the import of `form` would store for them: every
// other item of kind 0, 5 or 8 of every part has one, BD_SUBCONT is "1" exactly on those items
// and "0" on every other bill row, the subcontract quantity stays within the committed quantity
// and the amounts are computed as the import computes them.
TSampleBid ConsistentBid(const TSampleBidOptions& options, TForm form) {
    // The sample's own subcontract rows are removed so that only the rows built below remain.
    TSampleBid bid = MakeSampleBid(options);
    bid.RemoveTable("BID_SUBCONTRACT");
    // Added quantities are summed per part and code, so an item with several added rows counts all
    // of them.
    std::map<std::pair<std::string, std::string>, double> added;
    for (const TSampleRow* a : bid.RowsOf("BID_DETAILADDQTY"))
        added[{a->Text("BP_Cd"), a->Text("BD_DetailCd")}] += Num(*a, "BD_ADDQTY");
    // k counts price rows across all parts in row order; k++ % 2 lets through the first, third,
    // fifth and so on.
    int k = 0;
    std::vector<TSampleRow> subs;
    for (TSampleRow* r : bid.RowsOf("Bid_Detail")) {
        // Every bill row is reset to "0" first, so a row skipped by the continue below keeps "0".
        r->Set("BD_SUBCONT", std::string("0"));
        if (!PriceRow(*r) || k++ % 2) continue;
        r->Set("BD_SUBCONT", std::string("1"));
        const double qty = Num(*r, "BD_Qty");
        const long double committed =
            StrToFloatDef0(FloatToStr(qty + added[{r->Text("BP_Cd"), r->Text("BD_DetailCd")}]));
        // The subcontract quantity is the smaller of quantity and committed quantity, truncated to
        // 4 decimals.
        const long double subQty = TruncTo(4, std::min<long double>(qty, committed));
        // Each price is 85 % of the bill price, truncated to whole units: 1000 gives 850 and 1001
        // gives 850 as well, since 850.85 is cut.
        const double m = TruncTo(0, Num(*r, "BD_MPrice") * 0.85), l = TruncTo(0, Num(*r, "BD_LPrice") * 0.85),
                     e = TruncTo(0, Num(*r, "BD_EPrice") * 0.85), t = m + l + e;
        TSampleRow s("BID_SUBCONTRACT");
        s.Set("BP_Cd", r->Text("BP_Cd")).Set("BD_DetailCd", std::int64_t(std::stoll(r->Text("BD_DetailCd"))));
        s.Set("BD_SUBTPRICE", t);
        switch (form) {
        case TForm::ByEdition:
            // By edition: the bill quantity as stored and a total amount equal to quantity × total
            // price, truncated to whole units.
            s.Set("BD_Qty", qty).Set("BD_SUBTCOST", double(TruncTo(0, StrToFloatDef0(FloatToStr(qty)) * t)));
            break;
        case TForm::LME: {
            // Each cost is the subcontract quantity times its own price, cut by TruncFloat, and
            // the total amount is the sum of the three cut costs.
            const double cm = TruncFloat(subQty * m), cl = TruncFloat(subQty * l),
                         ce = TruncFloat(subQty * e);
            s.Set("BD_Qty", double(subQty))
                .Set("BD_SUBMPrice", m)
                .Set("BD_SUBLPrice", l)
                .Set("BD_SUBEPrice", e);
            s.Set("BD_SUBMCOST", cm)
                .Set("BD_SUBLCOST", cl)
                .Set("BD_SUBECOST", ce)
                .Set("BD_SUBTCOST", cm + cl + ce);
            break;
        }
        case TForm::Unified:
            // Unified form stores only the total amount: committed quantity × total price,
            // truncated to whole units and then rounded half-even to 4 decimals.
            s.Set("BD_SUBTCOST", double(RoundTo4HalfEven(TruncTo(0, committed * t))));
            break;
        }
        subs.push_back(s);
    }
    // The rows are added after the loop over Bid_Detail ends, so that loop never meets the rows
    // being added.
    for (const TSampleRow& s : subs)
        bid.Add("BID_SUBCONTRACT") = s;
    return bid;
}

// The dump's rows of one table, and the dump without them.
std::vector<std::string> TableRows(const std::string& dump, const std::string& table, bool keep) {
    std::vector<std::string> rows;
    // The dump's insert lines for a table start with this exact text; an empty table name matches
    // no line.
    const std::string prefix = "INSERT INTO \"" + table + "\" ";
    std::size_t at = 0;
    while (at < dump.size()) {
        std::size_t end = dump.find('\n', at);
        if (end == std::string::npos) end = dump.size();
        const std::string line = dump.substr(at, end - at);
        // With keep the table's lines are taken, otherwise every other line; an empty table name
        // with keep false therefore returns the whole dump.
        if ((line.rfind(prefix, 0) == 0) == keep) rows.push_back(line);
        // A trailing newline ends the loop without adding an empty line.
        at = end + 1;
    }
    return rows;
}

// The lines of each dump the other lacks (empty when they are the same), for short failure texts.
std::string DumpDifference(const std::string& before, const std::string& after) {
    // Both dumps are split into all their lines (the empty table name matches nothing).
    const auto a = TableRows(before, "", false), b = TableRows(after, "", false);
    std::multiset<std::string> sa(a.begin(), a.end()), sb(b.begin(), b.end());
    std::string out;
    for (const auto& line : a)
        if (!sb.count(line)) out += "- " + line + "\n";
    for (const auto& line : b)
        if (!sa.count(line)) out += "+ " + line + "\n";
    return out;
}

// The subcontract rows of a part in code order, the written columns as texts.
std::vector<std::string> SubcontractRows(const fs::path& db, const std::string& part,
                                         const std::string& columns) {
    TSQLiteDatabase h(db.string(), false);
    // The part is bound as text, matching BP_Cd stored as text in the sample bids.
    h.AddParamText(":p", part);
    std::vector<std::string> out;
    // The selected columns are the ones an import writes, so unwritten columns play no part in the
    // comparison.
    for (TSQLiteTable t = h.GetTable("SELECT BD_DetailCd, " + columns +
                                     " FROM BID_SUBCONTRACT WHERE BP_Cd = :p ORDER BY BD_DetailCd");
         !t.Eof(); t.Next()) {
        std::string line;
        // Each field is followed by "|", so a row of code and two columns reads "code|a|b|".
        for (int c = 0; c < t.ColCount(); ++c)
            line += t.FieldAsString(c) + "|";
        out.push_back(line);
    }
    return out;
}

// Every subcontract row of the parts other than part 1, every column, in rowid order.
std::vector<std::string> OtherParts(const fs::path& db) {
    TSQLiteDatabase h(db.string(), false);
    std::vector<std::string> out;
    // Rows are kept in rowid order, so deleting and re-inserting other parts' rows would show up
    // even with the same values.
    for (TSQLiteTable t = h.GetTable("SELECT * FROM BID_SUBCONTRACT WHERE BP_Cd <> '1' ORDER BY rowid");
         !t.Eof(); t.Next()) {
        std::string line;
        for (int c = 0; c < t.ColCount(); ++c)
            line += t.FieldAsString(c) + "|";
        out.push_back(line);
    }
    return out;
}

// Runs an export of part 1 into the work folder and checks that it wrote the file.
void Export(const TRunTree& tree, int edition, const std::string& job, const std::string& name) {
    const TRunResult r = RunMorvane(tree, {.Args = {EditionArg(edition), job, "1"}, .Answers = {name}});
    ASSERT_EQ(r.Status, 0);
    // front() is only evaluated when the assertion fails, when at least one error line exists.
    ASSERT_TRUE(r.Lines("error").empty()) << r.Lines("error").front();
    ASSERT_TRUE(fs::exists(tree.Work() / name));
}

TRunResult Import(const TRunTree& tree, int edition, const std::string& job, const std::string& name) {
    // Unlike Export, this returns the result unchecked, because refusals and cancellations are
    // also expected here.
    return RunMorvane(tree, {.Args = {EditionArg(edition), job, "1"}, .Answers = {name}});
}

// ---- job 97's sheet ----

TEST(SubcontractDetailE2E, Job97Edition2WritesTheSubcontractRowsWithTheLayoutOfTheEdition) {
    TRunTree tree;
    // By-edition form: every subcontract row carries the bill quantity and a single total amount.
    const TSampleBid bid = ConsistentBid({.EditionNo = 2, .BidKind = "2", .JudgeWay = 6}, TForm::ByEdition);
    tree.AddSampleBid(bid);
    Export(tree, 2, "097", "하도급내역_a.xls");
    const fs::path file = tree.Work() / "하도급내역_a.xls";
    const TReadSheet sheet = ReadBillSheet(file);

    const std::vector<std::string> heads = {"세부공종코드", "세부공종명", "규격",     "단위",      "수량",
                                            "입찰단가",     "하도급단가", "입찰금액", "하도급금액"};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(sheet.Text(0, c), heads[static_cast<std::size_t>(c)]);
    // Only the head row has its own height.
    EXPECT_EQ(sheet.RowHeights, (std::map<int, int>{{0, 340}}));
    // Each entry gives a first column, a last column and a width; column 3 has no record of its
    // own.
    EXPECT_EQ(ColumnRecords(file), (std::vector<std::tuple<int, int, int>>{{0, 0, 3072},
                                                                           {1, 1, 10240},
                                                                           {2, 2, 5120},
                                                                           {4, 4, 3072},
                                                                           {5, 5, 3072},
                                                                           {6, 6, 3072},
                                                                           {7, 7, 3840},
                                                                           {8, 8, 3840}}));

    // One row per subcontract row of the part, in code order, each with its bill row's values.
    std::map<std::int64_t, const TSampleRow*> detail;
    // Bill rows of part 1 keyed by their numeric code, so each subcontract row can find its bill
    // row.
    for (const TSampleRow* r : bid.DetailRows("1"))
        detail[std::stoll(r->Text("BD_DetailCd"))] = r;
    std::vector<std::pair<const TSampleRow*, const TSampleRow*>> rows;
    for (const TSampleRow* s : bid.RowsOf("BID_SUBCONTRACT"))
        if (s->Text("BP_Cd") == "1") rows.push_back({detail.at(std::stoll(s->Text("BD_DetailCd"))), s});
    // The sheet lists subcontract rows in numeric code order, so the expected rows are sorted the
    // same way and compared by index.
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) {
        return std::stoll(a.first->Text("BD_DetailCd")) < std::stoll(b.first->Text("BD_DetailCd"));
    });
    ASSERT_GE(rows.size(), 2u);
    // Row 0 holds the heads, so the sheet has one row more than there are subcontract rows.
    ASSERT_EQ(sheet.Rows, static_cast<int>(rows.size()) + 1);
    // The expected palette format of each of the nine columns, in column order.
    const int formats[9] = {2, 3, 3, 3, 12, 12, 11, 6, 6};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const auto& [d, s] = rows[i];
        EXPECT_EQ(sheet.Text(r, 1), d->Text("BD_Name"));
        // The quantity column shows the bill row's quantity; the price and amount columns show the
        // subcontract row's values.
        EXPECT_EQ(sheet.At(r, 4).Number(), Num(*d, "BD_Qty"));
        EXPECT_EQ(sheet.At(r, 6).Number(), Num(*s, "BD_SUBTPRICE"));
        EXPECT_EQ(sheet.At(r, 8).Number(), Num(*s, "BD_SUBTCOST"));
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(FormatDifferences(sheet.At(r, c), MarkedPaletteFormat(formats[c])), "")
                << r << "," << c;
    }
    // The number mask of the subcontract price cell.
    EXPECT_EQ(sheet.At(1, 6).Mask, "#,##0.#######;-#,##0.#######;\"\";@");
}

// Paths that end without a workbook: each leaves an existing file the user agreed to overwrite as
// it was, and ends with status 0.
TEST(SubcontractDetailE2E, ExportsThatWriteNothingLeaveTheExistingFileAsItWas) {
    struct TCase {
        const char* Name;
        int Edition;
        int JudgeWay;
        std::string Job, Part;
        bool Lock;
        TTranscriptLine Outcome;
    };
    const std::vector<TCase> cases = {
        {"job 97, judge way 7", 2, 7, "097", "1", false, {"error", "Error", Failure + GridProblem}},
        {"job 97, edition 5", 5, 6, "097", "1", false, {"plain", "Morvane", "관리자에게 문의"}},
        {"job 97, edition 9", 9, 6, "097", "1", false, {"error", "Error", Failure + GridProblem}},
        {"job 97, part without rows",
         2,
         6,
         "097",
         "4",
         false,
         {"plain", "Morvane", "엑셀 내보내기 할 데이타가 없습니다."}},
        {"job 119, part without rows", 2, 6, "119", "4", false, {"plain", "Morvane", "데이타가 없습니다."}},
        {"job 112 outside edition 1", 2, 6, "112", "1", false, {"error", "Error", Failure + GridProblem}},
        {"job 119 outside its judge ways",
         3,
         7,
         "119",
         "1",
         false,
         {"error", "Error", Failure + GridProblem}},
        {"held open",
         2,
         6,
         "119",
         "1",
         true,
         {"warning", "쓰기방지오류",
          "같은 이름의 파일이 실행 중입니다.\r\r엑셀을 종료하거나, 해당파일을 닫고 다시 시도하십시오."}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRunTree tree;
        TSampleBid bid =
            ConsistentBid({.EditionNo = c.Edition, .BidKind = "2", .JudgeWay = c.JudgeWay}, TForm::ByEdition);
        // Part 4 has a Bid_Part row but no bill rows, giving the "part without rows" cases a part
        // to name.
        bid.Add("Bid_Part").Set("BP_Cd", std::string("4")).Set("BP_Name", std::string("빈 공사"));
        tree.AddSampleBid(bid, DbName(c.Edition));
        const fs::path file = tree.Work() / "하도급내역_x.xls";
        // An older file with the chosen name; the "yes" answer agrees to overwrite it, and the
        // file must still hold this text afterwards.
        WriteFile(file, "an older workbook");
        // A lock file of the form ".~lock.<name>#" beside the workbook marks it as held open.
        if (c.Lock) WriteFile(tree.Work() / ".~lock.하도급내역_x.xls#", "user");
        const TRunResult r = RunMorvane(
            tree, {.Args = {EditionArg(c.Edition), c.Job, c.Part}, .Answers = {"하도급내역_x.xls", "yes"}});
        EXPECT_EQ(r.Status, 0);
        // The outcome is the line just before the exit line; the earlier lines are the dialogs
        // answered on the way.
        ASSERT_GE(r.Transcript.size(), 5u);
        EXPECT_EQ(r.Transcript[r.Transcript.size() - 2], c.Outcome);
        EXPECT_EQ(r.Transcript.back(), Exit0);
        EXPECT_EQ(ReadFile(file), "an older workbook");
    }
}

TEST(SubcontractDetailE2E, AWrongNameBringsTheDialogAgainAndCancelEndsWithStatusZero) {
    TRunTree tree;
    tree.AddSampleBid(ConsistentBid({.EditionNo = 2, .BidKind = "2", .JudgeWay = 6}, TForm::ByEdition));
    const TRunResult r =
        RunMorvane(tree, {.Args = {"102bid.db", "097", "1"}, .Answers = {"하도급내역a.xls", "cancel"}});
    EXPECT_EQ(r.Status, 0);
    // The transcript must have six lines: the error about the wrong name is followed by a second
    // save dialog, which the cancel answer closes.
    ASSERT_EQ(r.Transcript.size(), 6u);
    EXPECT_EQ(r.Transcript[2],
              (TTranscriptLine{"error", "Error",
                               "Error : 하도급내역 파일 이름은  \"하도급내역_\" 으로 시작되어야합니다."
                               "\r하도급내역 파일 이름을 다시 넣어주십시요."}));
    EXPECT_EQ(r.Transcript[3].Kind, "save");
    // The name without the required prefix must never be written.
    EXPECT_FALSE(fs::exists(tree.Work() / "하도급내역a.xls"));
}

// ---- round trips ----

struct TRoundTrip {
    const char* Name;
    int Edition;
    int JudgeWay;
    std::string Export, Import;
    TForm Form;
    // Only these columns are compared for part 1 in the forms other than by edition.
    std::string Columns; // the columns the import writes
};
void PrintTo(const TRoundTrip& c, std::ostream* os) {
    *os << c.Name;
}

// Each TRoundTrip value is one instantiation, named by its Name field.
class SubcontractRoundTrip : public ::testing::TestWithParam<TRoundTrip> {};

// An unedited workbook imports with status 0 and no message and leaves the part's subcontract
// rows, BD_SUBCONT and every other part as they were.
TEST_P(SubcontractRoundTrip, LeavesTheSubcontractRowsAsTheyWere) {
    const TRoundTrip& c = GetParam();
    TRunTree tree;
    const fs::path db = tree.AddSampleBid(
        ConsistentBid({.EditionNo = c.Edition, .BidKind = "2", .JudgeWay = c.JudgeWay}, c.Form),
        DbName(c.Edition));
    // The export's own workbook is imported back unedited, so any change to the database comes
    // from the import.
    Export(tree, c.Edition, c.Export, "하도급내역_rt.xls");
    const std::string before = DumpDatabase(db);
    const auto rowsBefore = SubcontractRows(db, "1", c.Columns);
    const auto othersBefore = OtherParts(db);
    // Both must be non-empty, or the comparisons below would pass on empty lists.
    ASSERT_FALSE(othersBefore.empty());
    ASSERT_FALSE(rowsBefore.empty());

    const TRunResult r = Import(tree, c.Edition, c.Import, "하도급내역_rt.xls");
    // On failure the third transcript line, when present, is printed as the likely message.
    ASSERT_EQ(r.Status, 0) << (r.Transcript.size() > 2 ? r.Transcript[2].Text : "");
    EXPECT_TRUE(r.Lines("warning").empty());
    EXPECT_TRUE(r.Lines("error").empty());
    const std::string after = DumpDatabase(db);
    // By edition the whole dump must come back unchanged.
    if (c.Form == TForm::ByEdition) {
        EXPECT_EQ(DumpDifference(before, after), "");
        return;
    }
    // The other forms compare part 1 by the written columns in code order, the rest of the dump
    // outside BID_SUBCONTRACT, and the other parts' rows in rowid order.
    EXPECT_EQ(SubcontractRows(db, "1", c.Columns), rowsBefore);
    EXPECT_EQ(TableRows(after, "BID_SUBCONTRACT", false), TableRows(before, "BID_SUBCONTRACT", false));
    EXPECT_EQ(OtherParts(db), othersBefore);
}

const std::string LMEColumns = "BD_QTY, BD_SUBMPRICE, BD_SUBLPRICE, BD_SUBEPRICE, BD_SUBTPRICE, BD_SUBMCOST, "
                               "BD_SUBLCOST, BD_SUBECOST, BD_SUBTCOST";
const std::string UnifiedColumns = "BD_SUBTPRICE, BD_SUBTCOST";

INSTANTIATE_TEST_SUITE_P(
    Subcontract, SubcontractRoundTrip,
    ::testing::Values(
        TRoundTrip{"Jobs97And98Edition2", 2, 6, "097", "098", TForm::ByEdition, UnifiedColumns},
        TRoundTrip{"Jobs97And98Edition3", 3, 13, "097", "098", TForm::ByEdition, UnifiedColumns},
        TRoundTrip{"Jobs97And98Edition7", 7, 5, "097", "098", TForm::ByEdition, UnifiedColumns},
        TRoundTrip{"Jobs112And115Edition1", 1, 7, "112", "115", TForm::LME, LMEColumns},
        TRoundTrip{"Jobs119And120Edition2", 2, 6, "119", "120", TForm::Unified, UnifiedColumns},
        TRoundTrip{"Jobs119And120Edition3", 3, 11, "119", "120", TForm::Unified, UnifiedColumns},
        TRoundTrip{"Jobs119And120Edition7", 7, 13, "119", "120", TForm::Unified, UnifiedColumns}),
    [](const ::testing::TestParamInfo<TRoundTrip>& info) { return std::string(info.param.Name); });

} // namespace

namespace {

// ---- edited workbooks and refusals ----

// The subcontract rows of part 1 in code order with their bill rows.
struct TSubRow {
    const TSampleRow* Detail;
    const TSampleRow* Sub;
    // A row of kind "6" does not move the index, so the index matches the sheet row of jobs 112
    // and 119 minus the head row.
    int BillIndex; // the row's place among part 1's bill rows (kind "6" left out), from 0
};
std::vector<TSubRow> SubRows(const TSampleBid& bid) {
    std::map<std::string, const TSampleRow*> subs;
    for (const TSampleRow* s : bid.RowsOf("BID_SUBCONTRACT"))
        if (s->Text("BP_Cd") == "1") subs[s->Text("BD_DetailCd")] = s;
    std::vector<TSubRow> out;
    int index = 0;
    for (const TSampleRow* d : bid.DetailRows("1")) {
        if (d->Text("BD_Kind") == "6") continue;
        // Only bill rows that have a subcontract row are returned, but the index counts every bill
        // row that is not of kind 6.
        if (subs.count(d->Text("BD_DetailCd"))) out.push_back({d, subs.at(d->Text("BD_DetailCd")), index});
        ++index;
    }
    return out;
}

// The committed quantity of a bill row of part 1: its quantity and its added quantity.
long double Committed(const TSampleBid& bid, const TSampleRow& d) {
    double add = 0;
    for (const TSampleRow* a : bid.RowsOf("BID_DETAILADDQTY"))
        if (a->Text("BP_Cd") == "1" && a->Text("BD_DetailCd") == d.Text("BD_DetailCd"))
            add += Num(*a, "BD_ADDQTY");
    // As in ConsistentBid, the sum goes through its text form and back, so this quantity equals
    // the one that builder used.
    return StrToFloatDef0(FloatToStr(Num(d, "BD_Qty") + add));
}

std::string StoredOf(const fs::path& db, const std::string& column, const std::string& detailCd) {
    TSQLiteDatabase h(db.string(), false);
    h.AddParamText(":cd", detailCd);
    const TSQLiteTable t =
        h.GetTable("SELECT " + column + " FROM BID_SUBCONTRACT WHERE BP_Cd = '1' AND BD_DetailCd = :cd");
    return t.Eof() ? "<none>" : t.FieldAsString(0);
}

// A price typed with two decimals keeps the decimals of the edition, and the amount follows it.
TEST(SubcontractDetailE2E, EditedPricesKeepTheDecimalsOfTheEdition) {
    struct TCase {
        int Edition;
        std::string Export, Import;
        TForm Form;
        // The sheet column of the total price, which differs between layouts: column 4 for edition
        // 3 by edition, 6 for editions 2 and 7, 7 for job 119's sheet.
        int PriceCol;
        // What a typed 1234.56 must be stored as: 1234.5 where the edition keeps one decimal, 1234
        // where it keeps none.
        double Stored;
    };
    const std::vector<TCase> cases = {
        {2, "097", "098", TForm::ByEdition, 6, 1234.5}, {3, "097", "098", TForm::ByEdition, 4, 1234},
        {7, "097", "098", TForm::ByEdition, 6, 1234},   {2, "119", "120", TForm::Unified, 7, 1234.5},
        {3, "119", "120", TForm::Unified, 7, 1234},     {7, "119", "120", TForm::Unified, 7, 1234},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Import + " edition " + std::to_string(c.Edition));
        TRunTree tree;
        const TSampleBid bid = ConsistentBid({.EditionNo = c.Edition, .BidKind = "2", .JudgeWay = 6}, c.Form);
        const fs::path db = tree.AddSampleBid(bid);
        Export(tree, c.Edition, c.Export, "하도급내역_a.xls");
        const TSubRow row = SubRows(bid).at(1);
        // Job 97's sheet lists only subcontract rows, so the second of them is sheet row 2; job
        // 119's sheet lists every bill row after one head row.
        const int sheetRow = c.Form == TForm::ByEdition ? 2 : row.BillIndex + 1;
        EditBillWorkbook(tree.Work() / "하도급내역_a.xls", tree.Work() / "하도급내역_b.xls",
                         {TCellEdit::Number(sheetRow, c.PriceCol, "1234.56")});
        const TRunResult r = Import(tree, c.Edition, c.Import, "하도급내역_b.xls");
        ASSERT_EQ(r.Status, 0) << r.Transcript[2].Text;
        const std::string cd = row.Detail->Text("BD_DetailCd");
        // The amount follows the bill quantity in the by-edition form and the committed quantity
        // in the unified form.
        const long double q = c.Form == TForm::ByEdition
                                  ? StrToFloatDef0(FloatToStr(Num(*row.Detail, "BD_Qty")))
                                  : Committed(bid, *row.Detail);
        EXPECT_EQ(StoredOf(db, "BD_SUBTPRICE", cd), FloatToStr(c.Stored));
        // For example, a quantity of 3 with a stored price of 1234.5 gives 3703.5, truncated to
        // 3703.
        EXPECT_EQ(StoredOf(db, "BD_SUBTCOST", cd), FloatToStr(TruncTo(0, q * c.Stored)));
    }
}

TEST(SubcontractDetailE2E, Job115StoresWhatTheBidderTypedAndSkipsAQuantityOfZero) {
    TRunTree tree;
    TSampleBid bid = ConsistentBid({.EditionNo = 1, .BidKind = "2", .JudgeWay = 7}, TForm::LME);
    const std::vector<TSubRow> rows = SubRows(bid);
    ASSERT_GE(rows.size(), 2u);
    for (TSampleRow* d : bid.RowsOf("Bid_Detail"))
        if (d->Text("BP_Cd") == "1" && d->Text("BD_DetailCd") == rows[1].Detail->Text("BD_DetailCd"))
            d->Set("BD_LNEGATIVE", std::string("Y"));
    const fs::path db = tree.AddSampleBid(bid, DbName(1));
    Export(tree, 1, "112", "하도급내역_a.xls");
    EditBillWorkbook(tree.Work() / "하도급내역_a.xls", tree.Work() / "하도급내역_b.xls",
                     {TCellEdit::Number(rows[0].BillIndex + 1, 5, "0"),
                      TCellEdit::Number(rows[1].BillIndex + 1, 11, "-500.25")});
    const TRunResult r = Import(tree, 1, "115", "하도급내역_b.xls");
    ASSERT_EQ(r.Status, 0) << r.Transcript[2].Text;
    // A quantity of 0 leaves the first row without any subcontract row.
    EXPECT_EQ(StoredOf(db, "BD_QTY", rows[0].Detail->Text("BD_DetailCd")), "<none>");
    const std::string cd = rows[1].Detail->Text("BD_DetailCd");
    const long double q = StrToFloatDef0(StoredOf(db, "BD_QTY", cd));
    // -500.25 keeps one decimal and becomes -500.2, and the labour cost uses that stored value.
    EXPECT_EQ(StoredOf(db, "BD_SUBLPRICE", cd), "-500.2");
    EXPECT_EQ(StoredOf(db, "BD_SUBLCOST", cd), FloatToStr(TruncFloat(q * -500.2L)));
}

TEST(SubcontractDetailE2E, Job120ComparesTheCodesAsNumbers) {
    TRunTree tree;
    const TSampleBid bid = ConsistentBid({.EditionNo = 2, .BidKind = "2", .JudgeWay = 6}, TForm::Unified);
    const fs::path db = tree.AddSampleBid(bid);
    Export(tree, 2, "119", "하도급내역_a.xls");
    const TSubRow row = SubRows(bid).at(0);
    EditBillWorkbook(tree.Work() / "하도급내역_a.xls", tree.Work() / "하도급내역_b.xls",
                     {TCellEdit::Text(row.BillIndex + 1, 0, "00" + row.Detail->Text("BD_DetailCd"))});
    const std::string before = DumpDatabase(db);
    const TRunResult r = Import(tree, 2, "120", "하도급내역_b.xls");
    EXPECT_EQ(r.Status, 0);
    // Since the row still matches, the import stores what was there before and the dump does not
    // change.
    EXPECT_EQ(DumpDifference(before, DumpDatabase(db)), "");
}

// Job 111's sheet (no job writes it): two head rows, then per subcontract row of part 1 its code,
// name, the 40 % and 82 % floors and the three prices, made by python3-xlwt.
void FloorsSheet(const TRunTree& tree, const std::vector<TSubRow>& rows, const fs::path& target,
                 const std::vector<TCellEdit>& edits) {
    const fs::path source = tree.Work() / "floors-source.xls";
    // The sheet is written through the program's own workbook writer and then passed through
    // EditBillWorkbook, even when there are no edits.
    auto book = morvane::xls::TXLSBook::CreateJobFormComponent();
    auto& sheet = book->Sheets()[0];
    sheet.WriteString(0, 0, "코드", 0);
    // Rows 0 and 1 hold the heads; the cells are given as column first, then row.
    sheet.WriteString(14, 1, "재료비", 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 2;
        sheet.WriteString(0, r, rows[i].Detail->Text("BD_DetailCd"), 0);
        sheet.WriteString(2, r, rows[i].Detail->Text("BD_Name"), 0);
        // Both sets of floor columns hold 1, so the typed prices clear them unless an edit raises
        // a floor.
        for (int c : {6, 7, 8, 10, 11, 12})
            sheet.WriteNumber(c, r, 1, 0);
        for (int p = 0; p < 3; ++p)
            sheet.WriteNumber(14 + p, r, 1000.55 * (p + 1) + static_cast<double>(i), 0);
    }
    // The writer saves under the name set here; the target name is produced by EditBillWorkbook.
    book->Filename = source.string();
    book->Write();
    EditBillWorkbook(source, target, edits);
}

TEST(SubcontractDetailE2E, Job111StoresEachRowsOwnPrices) {
    TRunTree tree;
    const TSampleBid bid = ConsistentBid({.EditionNo = 1, .BidKind = "2", .JudgeWay = 7}, TForm::LME);
    const fs::path db = tree.AddSampleBid(bid, DbName(1));
    const std::vector<TSubRow> rows = SubRows(bid);
    FloorsSheet(tree, rows, tree.Work() / "하도급내역_f.xls", {});
    const TRunResult r = Import(tree, 1, "111", "하도급내역_f.xls");
    ASSERT_EQ(r.Status, 0) << r.Transcript[2].Text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string cd = rows[i].Detail->Text("BD_DetailCd");
        SCOPED_TRACE(cd);
        // The quantity is the subcontract row's own, read back through its text form.
        const long double q = StrToFloatDef0(FloatToStr(Num(*rows[i].Sub, "BD_Qty")));
        EXPECT_EQ(StoredOf(db, "BD_QTY", cd), FloatToStr(Num(*rows[i].Sub, "BD_Qty")));
        long double total = 0, cost = 0;
        const char* const prices[3] = {"BD_SUBMPRICE", "BD_SUBLPRICE", "BD_SUBEPRICE"};
        const char* const costs[3] = {"BD_SUBMCOST", "BD_SUBLCOST", "BD_SUBECOST"};
        for (int p = 0; p < 3; ++p) {
            // Each price keeps one decimal by truncation: 1000.55 is stored as 1000.5 and 3001.65
            // as 3001.6.
            const long double price = TruncTo(1, 1000.55L * (p + 1) + static_cast<long double>(i));
            EXPECT_EQ(StoredOf(db, prices[p], cd), FloatToStr(price));
            EXPECT_EQ(StoredOf(db, costs[p], cd), FloatToStr(TruncTo(0, q * price)));
            total += price;
            cost += TruncTo(0, q * price);
        }
        // The total price is the sum of the three stored prices cut to one decimal; the total cost
        // is the sum of the three truncated costs, not a cost of the total price.
        EXPECT_EQ(StoredOf(db, "BD_SUBTPRICE", cd), FloatToStr(TruncTo(1, total)));
        EXPECT_EQ(StoredOf(db, "BD_SUBTCOST", cd), FloatToStr(cost));
    }
}

// Refusals: the exact message, status 1, the database as it was.
TEST(SubcontractDetailE2E, RefusalsLeaveTheDatabaseAsItWas) {
    struct TCase {
        const char* Name;
        int Edition;
        TForm Form;
        // Builds the workbook to import; it receives the tree, part 1's subcontract rows and the
        // bid.
        std::function<void(const TRunTree&, const std::vector<TSubRow>&, const TSampleBid&)> Workbook;
        std::string Import;
        // Builds the exact warning text from the same rows and bid, since some messages quote
        // names or quantities.
        std::function<std::string(const std::vector<TSubRow>&, const TSampleBid&)> Message;
        std::string Caption = "Excel 불러오기 오류";
        // When set, SQL run against the bid database before the import, with ":second" replaced by
        // the second row's code.
        std::string Trigger = "";
    };
    auto edited =
        [](std::string exportJob, int edition,
           std::function<std::vector<TCellEdit>(const std::vector<TSubRow>&, const TSampleBid&)> edits) {
            // The copy exports with the given job and then writes the edited copy as
            // "하도급내역_b.xls", the file every case imports.
            return [=](const TRunTree& tree, const std::vector<TSubRow>& rows, const TSampleBid& bid) {
                Export(tree, edition, exportJob, "하도급내역_a.xls");
                EditBillWorkbook(tree.Work() / "하도급내역_a.xls", tree.Work() / "하도급내역_b.xls",
                                 edits(rows, bid));
            };
        };
    const std::vector<TCase> cases = {
        {"text in job 98's price", 2, TForm::ByEdition,
         edited("097", 2,
                [](auto&, auto&) { return std::vector<TCellEdit>{TCellEdit::Text(1, 6, "1,500")}; }),
         "098",
         [](auto&, auto&) { return ReadError + "2번째 줄의 하도급단가(1,500)는 문자가 허용되지 않습니다."; }},
        {"a changed name", 2, TForm::ByEdition,
         edited("097", 2,
                [](auto&, auto&) { return std::vector<TCellEdit>{TCellEdit::Text(2, 1, " 다른 공종 ")}; }),
         "098",
         [](const std::vector<TSubRow>& rows, auto&) {
             // The message quotes the typed text with its blanks and then the stored name.
             return ReadError + "3 번째 줄의 번호( 다른 공종 , " + rows[1].Detail->Text("BD_Name") +
                    ")이 원래 입찰 Data와 다릅니다.";
         }},
        {"job 115's quantity above the committed one", 1, TForm::LME,
         edited("112", 1,
                [](const std::vector<TSubRow>& rows, const TSampleBid& bid) {
                    // One above the committed quantity, which the quantity check must refuse.
                    const std::string q = FloatToStr(Committed(bid, *rows[0].Detail) + 1);
                    return std::vector<TCellEdit>{TCellEdit::Number(rows[0].BillIndex + 1, 5, q)};
                }),
         "115",
         [](const std::vector<TSubRow>& rows, const TSampleBid& bid) {
             // Both quantities in the message are truncated to 4 decimals.
             const long double bq = TruncTo(4, Committed(bid, *rows[0].Detail));
             return ReadError + std::to_string(rows[0].BillIndex + 2) + "번째 줄의 하도급수량(" +
                    FloatToStr(TruncTo(4, bq + 1)) + ")은 입찰수량(" + FloatToStr(bq) +
                    ")을 초과할수 없습니다.";
         }},
        {"job 111 below both floors", 1, TForm::LME,
         [](const TRunTree& tree, const std::vector<TSubRow>& rows, const TSampleBid&) {
             // Sheet row 3 is the second subcontract row (the data starts at row 2), which the
             // message calls the fourth line.
             FloorsSheet(tree, rows, tree.Work() / "하도급내역_b.xls",
                         {TCellEdit::Number(3, 6, "5000"), TCellEdit::Number(3, 10, "6000"),
                          TCellEdit::Number(3, 14, "100")});
         },
         "111",
         [](auto&, auto&) {
             return ReadError + "4번째 줄의 하도급재료비단가(100)는 조사단가대비 40%미만 위반입니다.";
         }},
        {"job 115 outside edition 1", 2, TForm::LME,
         [](const TRunTree& tree, const std::vector<TSubRow>&, const TSampleBid&) {
             // Copies the sheet FloorsSheet left behind; that file exists only because the loop
             // builds it before this case's workbook.
             WriteFile(tree.Work() / "하도급내역_b.xls", ReadFile(tree.Work() / "floors-source.xls"));
         },
         "115", [](auto&, auto&) { return ReadError + GridProblem; }},
        {"a trigger refusing the second insert", 2, TForm::Unified,
         edited("119", 2, [](auto&, auto&) { return std::vector<TCellEdit>{}; }), "120",
         [](auto&, auto&) { return std::string("Error executing SQL statement: 잠긴 내역입니다"); },
         "실행오류",
         "CREATE TRIGGER locked BEFORE INSERT ON BID_SUBCONTRACT WHEN NEW.BD_DetailCd = :second "
         "BEGIN SELECT RAISE(ABORT, '잠긴 내역입니다'); END"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRunTree tree;
        const TSampleBid bid = ConsistentBid({.EditionNo = c.Edition, .BidKind = "2", .JudgeWay = 6}, c.Form);
        const fs::path db = tree.AddSampleBid(bid, DbName(c.Edition));
        const std::vector<TSubRow> rows = SubRows(bid);
        // FloorsSheet writes floors-source.xls, which the workbook step of this case copies.
        if (c.Name == std::string("job 115 outside edition 1"))
            FloorsSheet(tree, rows, tree.Work() / "x.xls", {});
        c.Workbook(tree, rows, bid);
        if (!c.Trigger.empty()) {
            TSQLiteDatabase h(db.string(), false);
            std::string sql = c.Trigger;
            // ":second" has 7 characters; it is replaced by the second row's code, so the first
            // insert succeeds and the second aborts.
            sql.replace(sql.find(":second"), 7, rows[1].Detail->Text("BD_DetailCd"));
            h.ExecSQL(sql);
        }
        // The dump is taken after the trigger is created, so the trigger does not show as a
        // difference.
        const std::string before = DumpDatabase(db);
        const TRunResult r = Import(tree, c.Edition, c.Import, "하도급내역_b.xls");
        EXPECT_EQ(r.Status, 1);
        ASSERT_GE(r.Transcript.size(), 3u);
        // Exactly one warning, with the case's caption and message, must appear.
        EXPECT_EQ(r.Lines("warning"),
                  (std::vector<TTranscriptLine>{{"warning", c.Caption, c.Message(rows, bid)}}));
        EXPECT_EQ(r.Transcript.back(), Exit1);
        // An empty difference shows that the rows the import wrote before the failure did not stay
        // in the database.
        EXPECT_EQ(DumpDifference(before, DumpDatabase(db)), "");
    }
}

// In jobs 98 and 111 a stored quantity that is no number stops the import: nothing stays.
TEST(SubcontractDetailE2E, AStoredQuantityThatIsNoNumberRollsBack) {
    for (const std::string job : {"098", "111"}) {
        SCOPED_TRACE(job);
        const int edition = job == "098" ? 2 : 3; // job 111 outside edition 1 takes no workbook value
        TRunTree tree;
        const TSampleBid bid = ConsistentBid({.EditionNo = edition, .BidKind = "2", .JudgeWay = 6},
                                             job == "098" ? TForm::ByEdition : TForm::LME);
        const fs::path db = tree.AddSampleBid(bid);
        // Job 97 writes the workbook in both cases; job 111 in edition 3 takes nothing from it.
        Export(tree, edition, "097", "하도급내역_a.xls");
        const std::string cd = SubRows(bid).at(1).Detail->Text("BD_DetailCd");
        {
            TSQLiteDatabase h(db.string(), false);
            h.AddParamText(":cd", cd);
            // Job 98's quantity comes from the bill row and job 111's from the subcontract row, so
            // each run clears the one its job reads.
            h.ExecSQL(
                job == "098"
                    ? "UPDATE Bid_Detail SET BD_Qty = NULL WHERE BP_Cd = '1' AND BD_DetailCd = :cd"
                    : "UPDATE BID_SUBCONTRACT SET BD_Qty = NULL WHERE BP_Cd = '1' AND BD_DetailCd = :cd");
        }
        const std::string before = DumpDatabase(db);
        const TRunResult r = Import(tree, edition, job, "하도급내역_a.xls");
        EXPECT_EQ(r.Status, 1);
        ASSERT_EQ(r.Lines("warning").size(), 1u);
        const TTranscriptLine box = r.Lines("warning")[0];
        EXPECT_EQ(box.Caption, "실행오류");
        // The message must name part 1 and the code of the row whose quantity was cleared.
        EXPECT_NE(box.Text.find("공사코드 1, 코드번호 " + cd), std::string::npos) << box.Text;
        EXPECT_EQ(DumpDifference(before, DumpDatabase(db)), "");
    }
}

TEST(SubcontractDetailE2E, Job98WithoutAValidatorRecomputesTheAmountsFromTheCurrentQuantities) {
    TRunTree tree;
    const TSampleBid bid = ConsistentBid({.EditionNo = 5, .BidKind = "2", .JudgeWay = 6}, TForm::ByEdition);
    const fs::path db = tree.AddSampleBid(bid);
    const std::vector<TSubRow> rows = SubRows(bid);
    // Edition 5 ignores the workbook's content, so a floors sheet serves as well as any other.
    FloorsSheet(tree, rows, tree.Work() / "하도급내역_any.xls", {}); // any workbook: nothing is taken from it
    const std::string cd = rows.at(0).Detail->Text("BD_DetailCd");
    {
        TSQLiteDatabase h(db.string(), false);
        h.AddParamText(":cd", cd);
        // The quantity is changed after the bid is built, so the stored amount no longer matches
        // it.
        h.ExecSQL("UPDATE Bid_Detail SET BD_Qty = 7.5 WHERE BP_Cd = '1' AND BD_DetailCd = :cd");
    }
    const auto before = SubcontractRows(db, "1", "BD_SUBTPRICE, BD_SUBTCOST");
    const TRunResult r = Import(tree, 5, "098", "하도급내역_any.xls");
    EXPECT_EQ(r.Status, 0);
    auto expected = before;
    const double price = Num(*rows[0].Sub, "BD_SUBTPRICE");
    // Only the first row's amount is recomputed: with a price of 850, 7.5 × 850 gives 6375; every
    // other row stays as it was.
    expected[0] = cd + "|" + FloatToStr(price) + "|" + FloatToStr(TruncTo(0, 7.5L * price)) + "|";
    EXPECT_EQ(SubcontractRows(db, "1", "BD_SUBTPRICE, BD_SUBTCOST"), expected);
}

TEST(SubcontractDetailE2E, Job120ForABidOfAnotherKindEmptiesThePart) {
    TRunTree tree;
    // BidKind "1" instead of "2", with otherwise the same options as the round trips.
    const TSampleBid bid = ConsistentBid({.EditionNo = 3, .BidKind = "1", .JudgeWay = 6}, TForm::Unified);
    const fs::path db = tree.AddSampleBid(bid);
    Export(tree, 3, "119", "하도급내역_a.xls");
    const auto others = OtherParts(db);
    const TRunResult r = Import(tree, 3, "120", "하도급내역_a.xls");
    EXPECT_EQ(r.Status, 0);
    // The import removes every subcontract row of part 1 and leaves the other parts as they were.
    EXPECT_TRUE(SubcontractRows(db, "1", "BD_SUBTPRICE").empty());
    EXPECT_EQ(OtherParts(db), others);
    TSQLiteDatabase h(db.string(), false);
    // Every bill row of part 1 must then have BD_SUBCONT "0".
    EXPECT_EQ(h.GetTable("SELECT COUNT(*) FROM Bid_Detail WHERE BP_Cd = '1' AND BD_SUBCONT <> '0'")
                  .FieldAsString(0),
              "0");
}

TEST(SubcontractDetailE2E, CancellingAnImportEndsWithStatusOne) {
    TRunTree tree;
    const fs::path db =
        tree.AddSampleBid(ConsistentBid({.EditionNo = 2, .BidKind = "2", .JudgeWay = 6}, TForm::Unified));
    const std::string before = DumpDatabase(db);
    for (const char* job : {"098", "120"}) {
        // The only answer closes the first dialog, so no workbook is read.
        const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", job, "1"}, .Answers = {"cancel"}});
        EXPECT_EQ(r.Status, 1) << job;
        EXPECT_EQ(r.Transcript.back(), Exit1);
    }
    // Both cancelled runs together must leave the database unchanged.
    EXPECT_EQ(DumpDifference(before, DumpDatabase(db)), "");
}

} // namespace

namespace {

// ---- numbers beyond the bound of what an import stores ----

// One cell of an import's sheet and the values typed into it: each refuses the workbook with
// its message and leaves the database as it was, without an infinite value anywhere.
struct TBoundCase {
    const char* Name;
    int Edition;
    TForm Form;
    // The column of the edited cell, counted from 0.
    std::string Export, Import; // Export "" for job 111's hand-made sheet
    int Col;
    const char* Label;      // the cell's label in the row's messages
    const char* TextEnding; // the ending of the text-in-number message
};
void PrintTo(const TBoundCase& c, std::ostream* os) {
    *os << c.Name;
}

// Each TBoundCase is one instantiation, named by its Name field.
class SubcontractBound : public ::testing::TestWithParam<TBoundCase> {};

TEST_P(SubcontractBound, RefusesTheRowAndWritesNothing) {
    const TBoundCase& c = GetParam();
    TRunTree tree;
    const TSampleBid bid = ConsistentBid({.EditionNo = c.Edition, .BidKind = "2", .JudgeWay = 6}, c.Form);
    const fs::path db = tree.AddSampleBid(bid, DbName(c.Edition));
    const std::vector<TSubRow> rows = SubRows(bid);
    ASSERT_FALSE(rows.empty());
    // Job 97 lists the subcontracted items alone; jobs 112 and 119 every bill row; job 111's sheet
    // has two head rows.
    const int row = c.Export.empty() ? 2 : c.Export == "097" ? 1 : rows[0].BillIndex + 1;
    if (!c.Export.empty()) Export(tree, c.Edition, c.Export, "하도급내역_a.xls");
    const std::string before = DumpDatabase(db);
    // Each out-of-bound value comes with the row-specific message that must follow the label.
    for (const auto& v : morvane::bills::test::OutOfBoundEdits(row, c.Col, c.TextEnding)) {
        SCOPED_TRACE(v.Edit.Value);
        // The edited copy is removed first, so each value is read from a fresh file.
        fs::remove(tree.Work() / "하도급내역_b.xls");
        if (c.Export.empty())
            FloorsSheet(tree, rows, tree.Work() / "하도급내역_b.xls", {v.Edit});
        else
            EditBillWorkbook(tree.Work() / "하도급내역_a.xls", tree.Work() / "하도급내역_b.xls", {v.Edit});
        const TRunResult r = Import(tree, c.Edition, c.Import, "하도급내역_b.xls");
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Lines("warning"), (std::vector<TTranscriptLine>{
                                          {"warning", "Excel 불러오기 오류",
                                           ReadError + std::to_string(row + 1) + c.Label + v.Message}}));
        EXPECT_EQ(DumpDifference(before, DumpDatabase(db)), "");
        // No stored real may be infinite, even though the cell held a value beyond the bound.
        EXPECT_EQ(InfiniteReals(db), std::vector<std::string>{});
    }
}

// Shared endings of the text-in-number messages, one for prices and one for quantities.
constexpr const char* PriceText = morvane::bills::test::PriceTextEnding;
constexpr const char* QuantityText = morvane::bills::test::QuantityTextEnding;

INSTANTIATE_TEST_SUITE_P(
    Subcontract, SubcontractBound,
    ::testing::Values(
        TBoundCase{"Job98Edition2Price", 2, TForm::ByEdition, "097", "098", 6, "번째 줄의 하도급단가(",
                   PriceText},
        TBoundCase{"Job98Edition3Price", 3, TForm::ByEdition, "097", "098", 4, "번째 줄의 하도급단가(",
                   PriceText},
        TBoundCase{"Job111Material", 1, TForm::LME, "", "111", 14, "번째 줄의 하도급재료비단가(", PriceText},
        TBoundCase{"Job111Labour", 1, TForm::LME, "", "111", 15, "번째 줄의 하도급노무비단가(", PriceText},
        TBoundCase{"Job111Expense", 1, TForm::LME, "", "111", 16, "번째 줄의 하도급경비단가(", PriceText},
        TBoundCase{"Job115Quantity", 1, TForm::LME, "112", "115", 5, "번째 줄의 하도급수량(", QuantityText},
        TBoundCase{"Job115Material", 1, TForm::LME, "112", "115", 10, "번째 줄의 재료비(", PriceText},
        TBoundCase{"Job115Labour", 1, TForm::LME, "112", "115", 11, "번째 줄의 노무비(", PriceText},
        TBoundCase{"Job115Expense", 1, TForm::LME, "112", "115", 12, "번째 줄의 경비(", PriceText},
        TBoundCase{"Job120Price", 2, TForm::Unified, "119", "120", 7, "번째 줄의 하도급단가(", PriceText}),
    [](const ::testing::TestParamInfo<TBoundCase>& info) { return std::string(info.param.Name); });

// Job 115: a quantity and a labour price each within the bound whose amount is not: the message
// names the amount, not the price.
TEST(SubcontractDetailE2E, Job115NamesAnAmountBeyondTheBound) {
    TRunTree tree;
    const TSampleBid bid = ConsistentBid({.EditionNo = 1, .BidKind = "2", .JudgeWay = 6}, TForm::LME);
    const fs::path db = tree.AddSampleBid(bid, DbName(1));
    const std::vector<TSubRow> rows = SubRows(bid);
    ASSERT_FALSE(rows.empty());
    const int row = rows[0].BillIndex + 1;
    Export(tree, 1, "112", "하도급내역_a.xls");
    EditBillWorkbook(tree.Work() / "하도급내역_a.xls", tree.Work() / "하도급내역_b.xls",
                     {TCellEdit::Number(row, 5, "999000000000000"), TCellEdit::Number(row, 10, "0"),
                      TCellEdit::Number(row, 11, "2992"), TCellEdit::Number(row, 12, "0")});
    const std::string before = DumpDatabase(db);
    const TRunResult r = Import(tree, 1, "115", "하도급내역_b.xls");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Lines("warning"),
              (std::vector<TTranscriptLine>{{"warning", "Excel 불러오기 오류",
                                             ReadError + std::to_string(row + 1) +
                                                 "번째 줄의 노무비 금액(2.989008E18)은 허용 범위를 "
                                                 "벗어난 값입니다."}}));
    // The whole dump must match exactly, not only through DumpDifference.
    EXPECT_EQ(DumpDatabase(db), before);
}

} // namespace
