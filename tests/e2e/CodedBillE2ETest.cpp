// The group-permit bill (jobs 1 and 2) and the coded bills (jobs 113, 114, 132 and 133) run by the
// real program in batch mode on sample bids: every sheet layout as python3-xlrd reads it (heads,
// formats, values of the bill rows) with its column records in the order they were written; the
// round trips 1 -> 2 and 113 -> 114 of unedited and edited workbooks; the coded import's refusals
// and the editions where it only compares; each export's own way along the road.
#include "app/u_SysLib.h"
#include "jobs/bills/BillLayout.h"
#include "jobs/bills/BillRowWriters.h"
#include "jobs/bills/BillWritePlan.h"
#include "jobs/bills/CodedBillRules.h"
#include "platform/NumberText.h"
#include "platform/SQLiteDatabase.h"
#include "tests/bills/BillReadBack.h"
#include "tests/bills/BillWorkbooks.h"
#include "tests/testkit/TestKit.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace {

using namespace morvane::bills;
using morvane::bills::test::ColumnRecords;
using morvane::bills::test::EditBillWorkbook;
using morvane::bills::test::FormatDifferences;
using morvane::bills::test::MarkedPaletteFormat;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TCellEdit;
using morvane::bills::test::TReadSheet;

// The database file of a bid of an edition (edition 1 always opens the basic-data file) and the
// host's arguments that run a job on part `part` of it.
std::string DbFileOf(int edition) {
    // Edition 1 is the only edition that gets the basic-data file name, so a sample bid of edition
    // 1 must be placed under it for the program to open it.
    return edition == 1 ? "basicbiddataVLN.db" : "bid.db";
}
std::vector<std::string> JobArgs(int edition, const std::string& job, const std::string& part = "1") {
    // The edition becomes a three-character code: edition 1 gives "101" and edition 6 gives "106",
    // while edition 12 would give "112" with no padding.
    const std::string code = (edition < 10 ? "10" : "1") + std::to_string(edition);
    // The first argument names the bid by that code, e.g. "101bid.db", not by the file name
    // DbFileOf returns. The job and the part follow as the host's second and third arguments.
    return {code + "bid.db", job, part};
}

// The bill rows of part 1 in the sheet's order: every row but the kind "6" lines.
std::vector<const TSampleRow*> BillRows(const TSampleBid& bid) {
    // The rows keep the order DetailRows("1") returns, which the tests take as the sheet's order.
    // Sheet row i + 1 is bill row i.
    std::vector<const TSampleRow*> rows;
    for (const TSampleRow* r : bid.DetailRows("1"))
        if (r->Text("BD_Kind") != "6") rows.push_back(r);
    // Kind "6" rows are dropped because the sheet carries no line for them; every other row of
    // part 1 stays, group rows included.
    return rows;
}

// An empty cell reads as 0. Any other text goes through std::stod, which throws on text that does
// not start with a number.
double Number(const TSampleRow& row, const char* column) {
    const std::string text = row.Text(column);
    return text.empty() ? 0 : std::stod(text);
}

// The quantity change of a bill row: quantity - design quantity + its added quantity.
double ChangeOf(const TSampleBid& bid, const TSampleRow& row) {
    // Stays 0 when no added-quantity record matches. If several records match the row, the last
    // one read wins.
    double added = 0;
    for (const TSampleRow* a : bid.RowsOf("BID_DETAILADDQTY"))
        if (a->Text("BP_Cd") == "1" && a->Text("BD_DetailCd") == row.Text("BD_DetailCd"))
            added = Number(*a, "BD_ADDQTY");
    // Rounding to five decimals removes binary noise before the comparison. For example, quantity
    // 10.5, design quantity 8 and added 0.25 give 2.75 rather than something like
    // 2.7500000000000004.
    return std::round((Number(row, "BD_Qty") - Number(row, "BD_ORIQty") + added) * 1e5) / 1e5;
}

// ---- the sheets ----

using TColumnRecords = std::vector<std::tuple<int, int, int>>;

// What a layout writes, as the layout tables give it.
struct TExpectedSheet {
    // One head per sheet column; its size is the column count the sheet must have.
    std::vector<std::string> Heads;
    // Row 0 is always checked against format 1, so these apply only from sheet row 1 down.
    std::vector<int> Formats; // of the bill rows' cells, column by column
    // Each tuple is a first column, a last column and a width, as ColumnRecords reads them back
    // from the file.
    TColumnRecords Widths;    // in the order they are set
    int Quantity = 6;         // 수량, or 설계수량 followed by 증감수량
    // When set, the column after Quantity holds the quantity change, and Quantity itself holds the
    // design quantity rather than the quantity.
    bool Split = false;
    int Prices = 7; // the first unit price; the amounts follow the four unit prices
    // A value of -1 in Code, BuyTax or Evaluation means the layout has no such column and the
    // check is skipped.
    int Code = -1;  // the price-basis code
    int BuyTax = -1;
    int Evaluation = -1;
};

// Joins the head groups in the order given, so the column order follows the order of the parts.
std::vector<std::string> Heads(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Six heads fill columns 0-5, which is why every layout's quantity sits in column 6.
const std::vector<std::string> Leading = {"공종코드", "순번", "번호", "공종명", "규격", "단위"};
// The four unit prices come before the four amounts, the same order as the prices array in the
// export test.
const std::vector<std::string> PricesAndAmounts = {"재료비단가", "노무비단가", "경비단가", "합계단가",
                                                   "재료비",     "노무비",     "경비",     "합 계"};
const std::vector<std::string> Single = {"수량"};
const std::vector<std::string> Split = {"설계수량", "증감수량"};
const std::vector<std::string> Tax = {"매입세대상여부", "공사손해보험료대상물량", "업종명"};
// Fifteen formats: six leading columns, one quantity and eight price columns. SplitFormats has
// sixteen because of the second quantity column.
const std::vector<int> SingleFormats = {3, 3, 3, 3, 3, 3, 12, 11, 11, 11, 12, 6, 6, 6, 6};
const std::vector<int> SplitFormats = {3, 3, 3, 3, 3, 3, 12, 11, 11, 11, 11, 12, 6, 6, 6, 6};
// Takes the front by value so the shared format tables are never changed; the tail formats cover
// the columns after the amounts.
std::vector<int> Formats(std::vector<int> front, std::initializer_list<int> tail) {
    front.insert(front.end(), tail);
    return front;
}

// Job 1, bid kinds "0" and "A0": one quantity, the memo and the initial design code.
const TExpectedSheet PermitA{Heads({Leading, Single, PricesAndAmounts, {"비  고", "원설계코드"}}),
                             Formats(SingleFormats, {2, 2}),
                             {{0, 2, 2048},
                              {3, 3, 7168},
                              {4, 4, 5120},
                              {5, 5, 1536},
                              {6, 6, 3072},
                              {7, 14, 3584},
                              {15, 15, 6400},
                              {16, 16, 5400}}};
// Job 1 under judge ways other than 3 and 4: the detail kind, review group and codes.
const TExpectedSheet PermitC{Heads({Leading,
                                    Single,
                                    PricesAndAmounts,
                                    {"비  고", "세부공종구분", "심사공종", "실적공사비코드", "원설계코드"}}),
                             Formats(SingleFormats, {2, 2, 2, 2, 2}),
                             {{0, 2, 2048},
                              {3, 3, 7168},
                              {4, 4, 5120},
                              {5, 5, 1536},
                              {6, 6, 3072},
                              {7, 14, 3584},
                              {15, 15, 6400},
                              {16, 16, 3584},
                              {17, 17, 2304},
                              {18, 18, 3584},
                              {19, 19, 4608}},
                             6,
                             false,
                             7,
                             18};
// Job 1 under judge ways 3 and 4: the split quantity.
const TExpectedSheet PermitB{
    Heads({Leading,
           Split,
           PricesAndAmounts,
           {"비  고", "세부공종구분", "심사공종", "표준시장단가코드", "원설계코드"}}),
    Formats(SplitFormats, {2, 2, 2, 2, 2}),
    {{0, 2, 2048},
     {3, 3, 7168},
     {4, 4, 5120},
     {5, 5, 1536},
     {6, 6, 3072},
     {7, 7, 3072},
     {8, 15, 3584},
     {16, 16, 6400},
     {17, 17, 3584},
     {18, 18, 2304},
     {19, 19, 3584},
     {20, 20, 4608}},
    6,
    true,
    8,
    19};

// Twelve width records for a split sheet. The eight price and amount columns 8-15 share one
// record, the last record covers column 20, and the tax columns' records are added with With where
// a case has them.
const TColumnRecords CodedSplitWidths = {{0, 2, 2048},   {3, 3, 7168},   {4, 4, 5120},   {5, 5, 1536},
                                         {6, 6, 3072},   {7, 7, 3072},   {8, 15, 3584},  {16, 16, 6400},
                                         {17, 17, 3584}, {18, 18, 2304}, {19, 19, 3584}, {20, 20, 4608}};
// Eleven records for a single-quantity sheet, where the price and amount columns are 7-14 and the
// last record covers column 19.
const TColumnRecords CodedSingleWidths = {{0, 2, 2048},   {3, 3, 7168},   {4, 4, 5120},   {5, 5, 1536},
                                          {6, 6, 3072},   {7, 14, 3584},  {15, 15, 6400}, {16, 16, 3584},
                                          {17, 17, 4608}, {18, 18, 3584}, {19, 19, 4096}};
// Appends records after the given ones, since the sheet order is what ColumnRecords is compared
// against. Cases use it to add the records of the last two tax columns.
TColumnRecords With(TColumnRecords w, const TColumnRecords& more) {
    w.insert(w.end(), more.begin(), more.end());
    return w;
}

// Jobs 113 and 132: the codes, then the buy tax, insured quantity and trade name.
TExpectedSheet CodedSplit(TColumnRecords widths, int tradeFormat) {
    // Twenty-three columns: 0-5 leading, 6-7 quantities, 8-15 prices, 16 비고, 17 세부공종구분, 18 the
    // code, 19 원설계코드 and 20-22 the tax columns. So the code sits at 18 and the buy tax at 20.
    // tradeFormat is the format of column 22 (업종명), which differs between the job 113 and job 132
    // cases.
    return {Heads({Leading,
                   Split,
                   PricesAndAmounts,
                   {"비  고", "세부공종구분", "실적공사비코드", "원설계코드"},
                   Tax}),
            Formats(SplitFormats, {2, 2, 2, 2, 2, 2, tradeFormat}),
            std::move(widths),
            6,
            true,
            8,
            18,
            20};
}
// Twenty-two columns, one fewer than the split sheet. The prices start at 7, the code sits at 17
// and the buy tax at 19; all seven trailing columns use format 2.
TExpectedSheet CodedSingle(TColumnRecords widths) {
    return {Heads({Leading,
                   Single,
                   PricesAndAmounts,
                   {"비  고", "세부공종구분", "실적공사비코드", "원설계코드"},
                   Tax}),
            Formats(SingleFormats, {2, 2, 2, 2, 2, 2, 2}),
            std::move(widths),
            6,
            false,
            7,
            17,
            19};
}

// Job 133: the 16-column sheet of bid kinds "0" and "A0".
const TExpectedSheet Ed4NoCode{Heads({Leading, Single, PricesAndAmounts, {"비고"}}),
                               {3, 3, 3, 3, 3, 3, 7, 10, 10, 10, 5, 6, 6, 6, 6, 3},
                               {{0, 1, 2048},
                                {2, 2, 1536},
                                {3, 3, 5120},
                                {4, 4, 5120},
                                {5, 5, 1536},
                                {6, 6, 2560},
                                {7, 14, 2560},
                                {15, 15, 5120}}};
// Job 133, judge way 6: the split sheet of job 132 up to the initial design code, then 평가.
const TExpectedSheet Ed4Split{Heads({Leading,
                                     Split,
                                     PricesAndAmounts,
                                     {"비  고", "세부공종구분", "실적공사비코드", "원설계코드", "평가"}}),
                              Formats(SplitFormats, {2, 2, 2, 2, 2}),
                              With({CodedSplitWidths.begin(), CodedSplitWidths.end() - 1}, {{20, 20, 3584}}),
                              6,
                              true,
                              8,
                              18,
                              -1,
                              20};
// Job 133, judge ways 5, 11 and 13: one quantity headed 설계수량, the split sheet's widths and
// number formats column for column.
const TExpectedSheet Ed4Single{Heads({Leading,
                                      {"설계수량"},
                                      PricesAndAmounts,
                                      {"비  고", "세부공종구분", "실적공사비코드", "원설계코드"}}),
                               Formats({3, 3, 3, 3, 3, 3, 12, 11, 11, 11, 11, 12, 6, 6, 6}, {2, 2, 2, 2}),
                               {{0, 2, 2048},
                                {3, 3, 7168},
                                {4, 4, 5120},
                                {5, 5, 1536},
                                {6, 6, 3072},
                                {7, 7, 3072},
                                {8, 15, 3584},
                                {16, 16, 6400},
                                {17, 17, 3584},
                                {18, 18, 2304}},
                               6,
                               false,
                               7,
                               17};

// One instantiation: Options build the sample bid, Job is the job argument, and Sheet is what the
// written workbook must contain.
struct TExportCase {
    const char* Name;
    TSampleBidOptions Options;
    const char* Job;
    TExpectedSheet Sheet;
};

// Lets gtest print a failing parameter by its name instead of by its raw bytes.
void PrintTo(const TExportCase& c, std::ostream* os) {
    *os << c.Name;
}

class CodedBillExport : public ::testing::TestWithParam<TExportCase> {};

// Exports part 1 to a fresh workbook, then checks the transcript, that the database is unchanged,
// and the sheet's heads, formats, widths and every bill row's cells.
TEST_P(CodedBillExport, WritesTheLayoutsHeadsFormatsWidthsAndBillRows) {
    const TExportCase& c = GetParam();
    const TExpectedSheet& expected = c.Sheet;
    TRunTree tree;
    const TSampleBid bid = MakeSampleBid(c.Options);
    const int ed = c.Options.EditionNo;
    const fs::path db = tree.AddSampleBid(bid, DbFileOf(ed));
    const std::string before = DumpDatabase(db);
    // The answer is given to the save dialog, so the workbook lands under the work folder as
    // 입찰내역_e.xls whatever name the program proposes.
    const TRunResult r = RunMorvane(tree, {.Args = JobArgs(ed, c.Job), .Answers = {"입찰내역_e.xls"}});
    const auto rows = BillRows(bid);
    const int n = static_cast<int>(rows.size());
    // Two progress steps per bill row, shown as done/total. For example, 21 bill rows give
    // "42/42".
    const std::string steps = std::to_string(2 * n) + "/" + std::to_string(2 * n);
    // Job 1 proposes the part's code, the others its name.
    const std::string part = std::string(c.Job) == "001" ? "01" : "토목공사";
    ASSERT_EQ(r.Status, 0);
    // The proposed name joins the sample bid's name and the part; the answer given then replaces
    // it.
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{
                  {"save", "sdlg_Bid", "입찰내역_" + SampleBidName + "_" + part + ".xls"},
                  {"answer", "", "입찰내역_e.xls"},
                  {"progress", "입찰내역 데이타 엑셀 내보내기.", "Excel포맷으로 변환하는 중. " + steps},
                  Exit0}));
    EXPECT_EQ(DumpDatabase(db), before);

    const fs::path file = tree.Work() / "입찰내역_e.xls";
    const TReadSheet sheet = ReadBillSheet(file);
    const int cols = static_cast<int>(expected.Heads.size());
    ASSERT_EQ(sheet.Cols, cols);
    // One head row plus one row per bill row, with no kind "6" lines.
    ASSERT_EQ(sheet.Rows, n + 1);
    // The map must list row 0 alone, at 340.
    EXPECT_EQ(sheet.RowHeights, (std::map<int, int>{{0, 340}}));
    EXPECT_EQ(ColumnRecords(file), expected.Widths);
    for (int col = 0; col < cols; ++col) {
        EXPECT_EQ(sheet.Text(0, col), expected.Heads[static_cast<std::size_t>(col)]) << col;
        // Row 0 is compared with format 1 and the bill rows with the layout's format for that
        // column. An empty difference text means the cell matches.
        for (int row = 0; row <= n; ++row)
            ASSERT_EQ(FormatDifferences(
                          sheet.At(row, col),
                          MarkedPaletteFormat(row ? expected.Formats[static_cast<std::size_t>(col)] : 1)),
                      "")
                << "row " << row << " column " << col;
    }

    // One sheet row per bill row, in code order: items with their values, groups with zeros.
    const char* const prices[] = {"BD_MPrice", "BD_LPrice", "BD_EPrice", "BD_TPrice",
                                  "BD_MCost",  "BD_LCost",  "BD_ECost",  "BD_TCost"};
    for (int i = 0; i < n; ++i) {
        const TSampleRow& row = *rows[static_cast<std::size_t>(i)];
        // Sheet row 0 holds the heads, so bill row i is sheet row i + 1.
        const int s = i + 1;
        // Class "S" marks an item. Any other row is written with a blank size and zeros in every
        // quantity and price column.
        const bool item = row.Text("BD_Class") == "S";
        SCOPED_TRACE(row.Text("BD_DetailCd"));
        // Column 0 holds "_" on every bill row, items and groups alike.
        EXPECT_EQ(sheet.Text(s, 0), "_");
        EXPECT_EQ(sheet.Text(s, 1), row.Text("BD_DetailCd"));
        EXPECT_EQ(sheet.Text(s, 2), row.Text("ED_NUM"));
        EXPECT_EQ(sheet.Text(s, 3), row.Text("BD_Name"));
        EXPECT_EQ(sheet.Text(s, 4), item ? row.Text("BD_Size") : "");
        // A split sheet puts the design quantity (BD_ORIQty) under 설계수량; a single sheet puts
        // BD_Qty under 수량.
        EXPECT_EQ(sheet.At(s, expected.Quantity).Number(),
                  item ? Number(row, expected.Split ? "BD_ORIQty" : "BD_Qty") : 0);
        if (expected.Split) {
            // ChangeOf rounds to five decimals, so the cell is compared within 1e-9 rather than
            // exactly.
            EXPECT_NEAR(sheet.At(s, expected.Quantity + 1).Number(), item ? ChangeOf(bid, row) : 0, 1e-9);
        }
        // The eight price and amount cells follow the first unit price in the order of the prices
        // array.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(sheet.At(s, expected.Prices + k).Number(), item ? Number(row, prices[k]) : 0)
                << prices[k];
        if (expected.Code >= 0) {
            // Only items carry the price-basis code; group rows leave the cell empty.
            EXPECT_EQ(sheet.Text(s, expected.Code), item ? row.Text("BD_Acode") : "");
        }
        if (expected.BuyTax >= 0) {
            // An item shows "대상" when BD_BuyTax is "1" and a single space otherwise; group rows
            // stay empty.
            EXPECT_EQ(sheet.Text(s, expected.BuyTax),
                      !item ? "" : (row.Text("BD_BuyTax") == "1" ? "대상" : " "));
        }
        if (expected.Evaluation >= 0) {
            // Unlike the columns above, the evaluation is checked on group rows too, from
            // BD_ESTIMATEKIND alone: "1" and "2" have their own texts and any other value is
            // empty.
            const std::string kind = row.Text("BD_ESTIMATEKIND");
            EXPECT_EQ(sheet.Text(s, expected.Evaluation),
                      kind == "1" ? "가설재 대체 허용" : (kind == "2" ? "[별표 3-5]" : ""));
        }
    }
}

// The name generator uses each case's Name as the test name, so the names must be unique and
// contain only letters, digits and underscores. The cases cover job 1 under three judge ways, job
// 113 in editions 1 and 6, job 132, and job 133 in edition 4.
INSTANTIATE_TEST_SUITE_P(
    Bills, CodedBillExport,
    ::testing::Values(
        TExportCase{"Job1BidKind0", {.EditionNo = 2, .BidKind = "0", .JudgeWay = 3}, "001", PermitA},
        TExportCase{"Job1JudgeWay6", {.EditionNo = 5, .BidKind = "1", .JudgeWay = 6}, "001", PermitC},
        TExportCase{
            "Job1JudgeWay4", {.EditionNo = 1, .BidKind = "2", .JudgeWay = 4, .StdDiv = "1"}, "001", PermitB},
        TExportCase{"Job113Edition1Split",
                    {.EditionNo = 1, .BidKind = "2", .JudgeWay = 7},
                    "113",
                    CodedSplit(With(CodedSplitWidths, {{21, 21, 4608}, {22, 22, 6300}}), 2)},
        TExportCase{"Job113Edition1SingleUnderJudgeWay8WithoutFileSpec",
                    {.EditionNo = 1, .BidKind = "2", .JudgeWay = 8, .FileSpecVer = ""},
                    "113",
                    CodedSingle(With(CodedSingleWidths, {{20, 20, 4096}, {21, 21, 6300}}))},
        TExportCase{"Job113Edition6Split",
                    {.EditionNo = 6, .BidKind = "2", .JudgeWay = 14},
                    "113",
                    CodedSplit(CodedSplitWidths, 2)},
        TExportCase{"Job113Edition6Single",
                    {.EditionNo = 6, .BidKind = "1", .JudgeWay = 6},
                    "113",
                    CodedSingle(CodedSingleWidths)},
        TExportCase{"Job132Split",
                    {.EditionNo = 6, .BidKind = "2", .JudgeWay = 8, .FileSpecVer = ""},
                    "132",
                    CodedSplit(With(CodedSplitWidths, {{21, 21, 4608}, {22, 22, 6300}}), 3)},
        TExportCase{"Job132Single",
                    {.EditionNo = 6, .BidKind = "3", .JudgeWay = 13},
                    "132",
                    CodedSingle(With(CodedSingleWidths, {{20, 20, 4096}, {21, 21, 6300}}))},
        TExportCase{"Job133NoCode", {.EditionNo = 4, .BidKind = "0", .JudgeWay = 6}, "133", Ed4NoCode},
        TExportCase{
            "Job133SplitWithEvaluation", {.EditionNo = 4, .BidKind = "2", .JudgeWay = 6}, "133", Ed4Split},
        TExportCase{"Job133Single", {.EditionNo = 4, .BidKind = "2", .JudgeWay = 13}, "133", Ed4Single}),
    [](const ::testing::TestParamInfo<TExportCase>& info) { return std::string(info.param.Name); });

// ---- each export's own way along the road ----

struct TRoadCase {
    // Read by gtest's name generator and by PrintTo.
    const char* Name;
    TSampleBidOptions Options;
    const char* Job;
    // The third host argument. The test adds part "4" with no bill rows for the cases that use it.
    std::string Part;
    // Compared with the transcript from its third line on, which drops the save dialog and its
    // answer.
    std::vector<TTranscriptLine> After; // the transcript after the save dialog and its answer
};

void PrintTo(const TRoadCase& c, std::ostream* os) {
    *os << c.Name;
}

class CodedBillExportRoad : public ::testing::TestWithParam<TRoadCase> {};

// Where a case expects it, the job's no-data message is shown after the save dialog, before any
// progress line.
const TTranscriptLine NoData{"plain", "Morvane", "데이타가 없습니다."};
// A "\r" separates the two lines of the message.
const TTranscriptLine GridError{
    "error", "Error",
    "입찰내역 Data를 Excel로 내보내기 작업이 실패하였습니다.\r입찰내역을 나타내는 "
    "그리드에 문제가 있습니다."};

// Each case runs its job on a bid where that job writes no workbook, and checks the transcript's
// tail, status 0 and an empty work folder.
TEST_P(CodedBillExportRoad, EndsAsItsJobEndsWithoutAWorkbook) {
    const TRoadCase& c = GetParam();
    TRunTree tree;
    TSampleBid bid = MakeSampleBid(c.Options);
    // Part 4 gets a code and a name but no detail rows, so running a job on part "4" meets an
    // empty bill.
    bid.Add("Bid_Part")
        .Set("BP_Cd", std::string("4"))
        .Set("BP_PartCd", std::string("04"))
        .Set("BP_Name", std::string("빈 공사"));
    tree.AddSampleBid(bid, DbFileOf(c.Options.EditionNo));
    const TRunResult r = RunMorvane(
        tree, {.Args = JobArgs(c.Options.EditionNo, c.Job, c.Part), .Answers = {"입찰내역_x.xls"}});
    EXPECT_EQ(r.Status, 0);
    // Guarantees begin() + 2 does not run past the end before the slice is taken.
    ASSERT_GE(r.Transcript.size(), 2u);
    EXPECT_EQ(std::vector<TTranscriptLine>(r.Transcript.begin() + 2, r.Transcript.end()), c.After);
    // Even when the grid error follows progress, no file is left in the work folder.
    EXPECT_TRUE(ListFiles(tree.Work()).empty());
}

// Job 1 on the empty part reaches its progress window with 0/0 before the grid error. In
// "Job113JudgeWayWithoutASheet", job 113 fills its grid (21/42) and then fails, while job 133
// fails before any progress line.
INSTANTIATE_TEST_SUITE_P(
    Bills, CodedBillExportRoad,
    ::testing::Values(
        // Job 1 has no empty-bill message: the writer's grid error under the progress window.
        TRoadCase{"Job1PartWithoutRows",
                  {.EditionNo = 2, .BidKind = "1", .JudgeWay = 1},
                  "001",
                  "4",
                  {{"progress", "입찰내역 데이타 엑셀 내보내기.", "입찰내역 데이타를 정리중입니다. 0/0"},
                   GridError,
                   Exit0}},
        TRoadCase{
            "Job113Edition3", {.EditionNo = 3, .BidKind = "2", .JudgeWay = 7}, "113", "1", {NoData, Exit0}},
        TRoadCase{"Job113PartWithoutRows",
                  {.EditionNo = 1, .BidKind = "2", .JudgeWay = 7},
                  "113",
                  "4",
                  {NoData, Exit0}},
        TRoadCase{
            "Job132Edition1", {.EditionNo = 1, .BidKind = "2", .JudgeWay = 7}, "132", "1", {NoData, Exit0}},
        TRoadCase{
            "Job133Edition6", {.EditionNo = 6, .BidKind = "2", .JudgeWay = 6}, "133", "1", {NoData, Exit0}},
        // Job 113 fills its grid whatever the judge way; job 133 fills none outside its own.
        TRoadCase{"Job113JudgeWayWithoutASheet",
                  {.EditionNo = 1, .BidKind = "2", .JudgeWay = 3},
                  "113",
                  "1",
                  {{"progress", "입찰내역 데이타 엑셀 내보내기.", "Excel포맷으로 변환하는 중. 21/42"},
                   GridError,
                   Exit0}},
        TRoadCase{"Job133JudgeWayWithoutASheet",
                  {.EditionNo = 4, .BidKind = "2", .JudgeWay = 7},
                  "133",
                  "1",
                  {GridError, Exit0}}),
    [](const ::testing::TestParamInfo<TRoadCase>& info) { return std::string(info.param.Name); });

// Bid kind "A2" makes the bid a contract, so the save dialog proposes a 계약내역_ name. The first
// answer, 입찰내역_x.xls, is refused with an error and the dialog is shown again with the same
// proposal.
TEST(CodedBillE2E, AContractsNameIsAskedForAgainUntilItBeginsWithItsPrefix) {
    TRunTree tree;
    tree.AddSampleBid({.EditionNo = 1, .BidKind = "A2", .JudgeWay = 7}, DbFileOf(1));
    const TRunResult r =
        RunMorvane(tree, {.Args = JobArgs(1, "113"), .Answers = {"입찰내역_x.xls", "계약내역_ok.xls"}});
    ASSERT_EQ(r.Status, 0);
    const TTranscriptLine save{"save", "sdlg_Bid", "계약내역_" + SampleBidName + "_토목공사.xls"};
    // Six lines at least: save, answer, error, save again, answer and progress, so indexes 0-3
    // exist.
    ASSERT_GE(r.Transcript.size(), 6u);
    EXPECT_EQ(r.Transcript[0], save);
    EXPECT_EQ(r.Transcript[2],
              (TTranscriptLine{"error", "Error",
                               "Error : 계약내역 파일 이름은  \"계약내역_\" 으로 시작되어야합니다."
                               "\r계약내역 파일 이름을 다시 넣어주십시요."}));
    EXPECT_EQ(r.Transcript[3], save);
    EXPECT_EQ(r.Lines("progress").at(0).Caption, "계약내역 데이타 엑셀 내보내기.");
    // Only the second answer produces a workbook; the refused name leaves no file.
    EXPECT_EQ(ListFiles(tree.Work()), std::vector<std::string>{"계약내역_ok.xls"});
}

// ---- round trips ----

// The dump's INSERT lines by table name.
std::map<std::string, std::vector<std::string>> RowsByTable(const std::string& dump) {
    // Groups the dump's INSERT lines by table, keeping each table's lines in dump order. Tables
    // can then be compared one by one or left out.
    std::map<std::string, std::vector<std::string>> out;
    std::size_t at = 0;
    while (at < dump.size()) {
        std::size_t end = dump.find('\n', at);
        if (end == std::string::npos) end = dump.size();
        const std::string line = dump.substr(at, end - at);
        // rfind with position 0 tests only for the prefix, so lines that are not INSERT statements
        // are skipped.
        if (line.rfind("INSERT INTO \"", 0) == 0)
            out[line.substr(13, line.find('"', 13) - 13)].push_back(line);
        // Steps past the newline. On a last line without one, at becomes size() + 1 and the loop
        // ends.
        at = end + 1;
    }
    return out;
}

// What an import stored for the bill rows of part 1, by row code: its prices, or its quantity
// change and mark.
std::map<std::string, std::string> Stored(const fs::path& db, const char* table, const char* columns) {
    TSQLiteDatabase h(db.string(), false);
    std::map<std::string, std::string> out;
    // Only part 1's rows are read; column 0 is the row code and the requested columns follow it.
    for (TSQLiteTable t = h.GetTable(std::string("SELECT BD_DetailCd, ") + columns + " FROM " + table +
                                     " WHERE BP_Cd = '1'");
         !t.Eof(); t.Next()) {
        std::string values;
        for (int c = 1; c < t.ColCount(); ++c)
            values += (c > 1 ? "|" : "") + t.FieldAsString(c);
        // Keyed by the row code; a second record with the same code would overwrite the first.
        out[t.FieldAsString(0)] = values;
    }
    return out;
}

struct TRoundTrip {
    // Read by gtest's name generator and by PrintTo.
    const char* Name;
    TSampleBidOptions Options;
    const char* Export;
    const char* Import;
    bool StoresQuantities;
};

void PrintTo(const TRoundTrip& c, std::ostream* os) {
    *os << c.Name;
}

class CodedBillRoundTrip : public ::testing::TestWithParam<TRoundTrip> {};

// An unedited workbook imports with status 0 and no message, leaves the bill's prices as they are
// and stores the quantity changes exactly where the write plan stores them.
TEST_P(CodedBillRoundTrip, LeavesTheBillAndStoresOnlyThePlannedQuantityChanges) {
    const TRoundTrip& c = GetParam();
    TRunTree tree;
    const TSampleBid bid = MakeSampleBid(c.Options);
    const int ed = c.Options.EditionNo;
    const fs::path db = tree.AddSampleBid(bid, DbFileOf(ed));
    // A bid kind starting with 'A' is a contract, whose export wants a 계약내역_ name. BidKind must
    // not be empty for [0] to be read.
    const std::string name =
        (c.Options.BidKind[0] == 'A' ? "계약내역_" : "입찰내역_") + std::string("rt.xls");
    const TRunResult exported = RunMorvane(tree, {.Args = JobArgs(ed, c.Export), .Answers = {name}});
    ASSERT_EQ(exported.Status, 0);
    // The streamed text is built only when the assertion fails, so front() is reached only when an
    // error line exists.
    ASSERT_TRUE(exported.Lines("error").empty()) << exported.Lines("error").front();
    // The reference is taken after the export, so only the import's changes are compared against
    // it.
    const std::string before = DumpDatabase(db);

    const TRunResult r = RunMorvane(tree, {.Args = JobArgs(ed, c.Import), .Answers = {name}});
    const auto rows = BillRows(bid);
    // The import counts three progress steps per bill row.
    const std::string steps = std::to_string(3 * rows.size());
    // On failure the third transcript line, the first after the dialog and its answer, usually
    // carries the program's message.
    ASSERT_EQ(r.Status, 0) << (r.Transcript.size() > 2 ? r.Transcript[2].Text : "");
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"open", "odlg_Bid", "입찰내역_"},
                                            {"answer", "", name},
                                            {"progress", "입찰내역 데이타 엑셀 읽어오기.",
                                             "입찰내역 데이타를 읽어들이고 있습니다. " + steps + "/" + steps},
                                            Exit0}));

    auto after = RowsByTable(DumpDatabase(db));
    auto was = RowsByTable(before);
    // Prices and every other Bid_Detail column must come back unchanged.
    EXPECT_EQ(after["Bid_Detail"], was["Bid_Detail"]);
    const std::vector<std::string> quantitiesBefore = was["BID_EXIMPORT"];
    // BID_EXIMPORT is left out here and checked row by row below; all other tables must match
    // exactly.
    after.erase("BID_EXIMPORT");
    was.erase("BID_EXIMPORT");
    EXPECT_EQ(after, was);

    // The quantity changes: the sheet's value cut to 4 decimals, stored where the plan says.
    TSQLiteDatabase check(db.string(), false);
    const TBillContext context = morvane::bills::test::BidContext(check);
    // The layout is the one the import reads, looked up through the export job it belongs to, so
    // columns are found the same way the import finds them.
    const TBillJob exportJob = ExportJobReadBy(std::stoi(c.Import));
    const std::optional<TBillSheetLayout> layout = BillSheetLayout(exportJob, context);
    ASSERT_TRUE(layout);
    const int changeCol = SheetColumnOf(*layout, "증감수량");
    const TReadSheet sheet = ReadBillSheet(tree.Work() / name);
    const auto quantities = Stored(db, "BID_EXIMPORT", "BD_XLSQTY, BD_QTYMODIFIED");
    int stored = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TSampleRow& row = *rows[i];
        const std::string cd = row.Text("BD_DetailCd");
        // Rows without a BID_EXIMPORT record are not checked.
        if (!quantities.count(cd)) continue;
        SCOPED_TRACE(cd);
        const TStoredRowKind kind{row.Text("BD_Class"), row.Text("BD_Kind"), row.Text("BD_Acode"), ""};
        // Job 113's workbook follows the coded plan; the others follow the adequacy plan of their
        // export job.
        const TRowWrite plan = exportJob == TBillJob::Coded
                                   ? CodedWritePlan(context, kind)
                                   : AdequacyWritePlan(exportJob, context, kind, changeCol >= 0);
        if (!plan.Quantity) {
            // A row whose plan stores no quantity must hold zero for both the value and the mark.
            EXPECT_EQ(quantities.at(cd), "0|0");
            continue;
        }
        ++stored;
        // The sheet value is cut, not rounded, to four decimals, e.g. -1.23456789 becomes -1.2345,
        // before the edition's rule turns it into the stored quantity.
        const long double change = TruncTo(4, sheet.At(static_cast<int>(i) + 1, changeCol).Number());
        const long double expected = ImportQuantity(ed, FloatToStr(change), row.Text("BD_ORIQty"));
        // The stored quantity is written as FloatToStr gives it, followed by mark 3.
        EXPECT_EQ(quantities.at(cd), FloatToStr(static_cast<double>(expected)) + "|3");
    }
    EXPECT_EQ(stored > 0, c.StoresQuantities);
    if (!c.StoresQuantities) {
        // When nothing is stored, the BID_EXIMPORT lines must equal those from before the import,
        // not merely hold zeros.
        EXPECT_EQ(RowsByTable(DumpDatabase(db))["BID_EXIMPORT"], quantitiesBefore);
    }
}

// The same export and import jobs store quantities under some judge ways, bid kinds, file-spec
// versions and editions and not under others; StoresQuantities records which.
INSTANTIATE_TEST_SUITE_P(
    Bills, CodedBillRoundTrip,
    ::testing::Values(
        TRoundTrip{"Job2BidKind0", {.EditionNo = 2, .BidKind = "0", .JudgeWay = 4}, "001", "002", false},
        TRoundTrip{"Job2JudgeWay3", {.EditionNo = 5, .BidKind = "2", .JudgeWay = 3}, "001", "002", true},
        TRoundTrip{"Job2ContractUnderJudgeWay4",
                   {.EditionNo = 1, .BidKind = "A3", .JudgeWay = 4},
                   "001",
                   "002",
                   true},
        TRoundTrip{"Job2JudgeWay6", {.EditionNo = 7, .BidKind = "1", .JudgeWay = 6}, "001", "002", false},
        TRoundTrip{"Job114Split", {.EditionNo = 1, .BidKind = "2", .JudgeWay = 7}, "113", "114", true},
        TRoundTrip{
            "Job114BidKind4JudgeWay14", {.EditionNo = 1, .BidKind = "4", .JudgeWay = 14}, "113", "114", true},
        TRoundTrip{"Job114JudgeWay8WithFileSpec",
                   {.EditionNo = 1, .BidKind = "3", .JudgeWay = 8, .FileSpecVer = "7.9"},
                   "113",
                   "114",
                   false},
        TRoundTrip{"Job114Single", {.EditionNo = 1, .BidKind = "1", .JudgeWay = 5}, "113", "114", false},
        TRoundTrip{"Job114Contract", {.EditionNo = 1, .BidKind = "A2", .JudgeWay = 11}, "113", "114", false},
        TRoundTrip{"Job114Edition6", {.EditionNo = 6, .BidKind = "2", .JudgeWay = 7}, "113", "114", false}),
    [](const ::testing::TestParamInfo<TRoundTrip>& info) { return std::string(info.param.Name); });

// ---- edited workbooks ----

// Sheet row (= bill row) of the first row of part 1 that meets the condition.
int SheetRowOf(const TSampleBid& bid, const std::function<bool(const TSampleRow&)>& condition) {
    // Row i of the bill is sheet row i + 1, matching the layout written by the export.
    const auto rows = BillRows(bid);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (condition(*rows[i])) return static_cast<int>(i) + 1;
    // Records a non-fatal failure and returns -1, so the test keeps running.
    ADD_FAILURE() << "no such bill row";
    return -1;
}
// Items of kind "0", "5" or "8". withCode picks rows with a price-basis code when true and rows
// without one when false, because empty() must differ from it.
bool PriceRow(const TSampleRow& r, bool withCode) {
    const std::string k = r.Text("BD_Kind");
    return r.Text("BD_Class") == "S" && (k == "0" || k == "5" || k == "8") &&
           r.Text("BD_Acode").empty() != withCode;
}

struct TEditCase {
    const char* Name;
    TSampleBidOptions Options;
    const char* Export;
    const char* Import;
    // Both are sheet columns of the exported layout. The cases use 7 and 8, the split sheet's
    // positions.
    int Change, Prices; // the sheet columns of 증감수량 and 재료비단가
};

void PrintTo(const TEditCase& c, std::ostream* os) {
    *os << c.Name;
}

class CodedBillEdit : public ::testing::TestWithParam<TEditCase> {};

// The database after the edited workbook differs from the database after the unedited one in the
// edited values only: prices cut to one decimal, the change to four.
TEST_P(CodedBillEdit, StoresTheEditedPricesAndQuantityChangeOnly) {
    const TEditCase& c = GetParam();
    TRunTree tree;
    const TSampleBid bid = MakeSampleBid(c.Options);
    const int ed = c.Options.EditionNo;
    const fs::path db = tree.AddSampleBid(bid, DbFileOf(ed));
    ASSERT_EQ(RunMorvane(tree, {.Args = JobArgs(ed, c.Export), .Answers = {"입찰내역_a.xls"}}).Status, 0);
    // The first price row without a code gets the material and labour edits and the change; the
    // first one with a code gets the expense edit.
    const int plain = SheetRowOf(bid, [](const TSampleRow& r) { return PriceRow(r, false); });
    const int coded = SheetRowOf(bid, [](const TSampleRow& r) { return PriceRow(r, true); });
    const auto rows = BillRows(bid);
    const std::string plainCd = rows[static_cast<std::size_t>(plain - 1)]->Text("BD_DetailCd");
    const std::string codedCd = rows[static_cast<std::size_t>(coded - 1)]->Text("BD_DetailCd");
    // The prices carry more decimals than are kept, so the stored values show the cut to one
    // decimal.
    EditBillWorkbook(tree.Work() / "입찰내역_a.xls", tree.Work() / "입찰내역_b.xls",
                     {TCellEdit::Number(plain, c.Prices, "7000.99"),
                      TCellEdit::Number(plain, c.Prices + 1, "25000.05"),
                      TCellEdit::Number(coded, c.Prices + 2, "1999.91"),
                      TCellEdit::Number(plain, c.Change, "-1.23456789")});
    // Copied before any import, so both imports below start from the same database.
    const fs::path pristine = tree.Root() / "pristine.db";
    fs::copy_file(db, pristine);

    ASSERT_EQ(RunMorvane(tree, {.Args = JobArgs(ed, c.Import), .Answers = {"입찰내역_a.xls"}}).Status, 0);
    auto pricesPlain = Stored(db, "Bid_Detail", "BD_MPrice, BD_LPrice, BD_EPrice");
    auto quantitiesPlain = Stored(db, "BID_EXIMPORT", "BD_XLSQTY, BD_QTYMODIFIED");
    const std::string otherPlain = DumpDatabase(db);
    // Restores the state from before the first import, so the second import cannot build on the
    // first one's writes.
    fs::copy_file(pristine, db, fs::copy_options::overwrite_existing);

    const TRunResult r = RunMorvane(tree, {.Args = JobArgs(ed, c.Import), .Answers = {"입찰내역_b.xls"}});
    ASSERT_EQ(r.Status, 0);
    ASSERT_TRUE(r.Lines("warning").empty()) << r.Lines("warning").front();
    auto prices = Stored(db, "Bid_Detail", "BD_MPrice, BD_LPrice, BD_EPrice");
    auto quantities = Stored(db, "BID_EXIMPORT", "BD_XLSQTY, BD_QTYMODIFIED");
    const std::string codedWas = pricesPlain.at(codedCd);
    // 7000.99 is cut to 7000.9 and 25000.05 to 25000, while the third price keeps the value in the
    // database.
    EXPECT_EQ(prices.at(plainCd), "7000.9|25000|0");
    // The coded row keeps the material and labour prices the unedited import left, up to the last
    // "|", and only its expense becomes 1999.9.
    EXPECT_EQ(prices.at(codedCd), codedWas.substr(0, codedWas.rfind('|')) + "|1999.9");
    // -1.23456789 is cut to four decimals and stored with mark 3.
    EXPECT_EQ(quantities.at(plainCd), "-1.2345|3");
    // With both edited rows removed, every other row must store exactly what the unedited import
    // stored.
    for (auto* m : {&prices, &pricesPlain, &quantities, &quantitiesPlain}) {
        m->erase(plainCd);
        m->erase(codedCd);
    }
    EXPECT_EQ(prices, pricesPlain);
    EXPECT_EQ(quantities, quantitiesPlain);
    // Leaving out both tables the import writes, the rest of the database must match the unedited
    // run.
    auto all = RowsByTable(DumpDatabase(db)), allPlain = RowsByTable(otherPlain);
    for (const char* table : {"Bid_Detail", "BID_EXIMPORT"}) {
        all.erase(table);
        allPlain.erase(table);
    }
    EXPECT_EQ(all, allPlain);
}

// Column 7 holds 증감수량 and column 8 재료비단가 in both the job 113 and the job 2 cases.
INSTANTIATE_TEST_SUITE_P(
    Bills, CodedBillEdit,
    ::testing::Values(
        TEditCase{"Job114", {.EditionNo = 1, .BidKind = "2", .JudgeWay = 7}, "113", "114", 7, 8},
        TEditCase{"Job2", {.EditionNo = 5, .BidKind = "2", .JudgeWay = 3}, "001", "002", 7, 8}),
    [](const ::testing::TestParamInfo<TEditCase>& info) { return std::string(info.param.Name); });

// ---- the coded import's refusals: the exact message, status 1, the database as it was ----

struct TRefusal {
    const char* Name;
    TSampleBidOptions Options;
    std::vector<TCellEdit> Edits;
    // Shown after the fixed lead text and two "\r".
    std::string Message; // the validator's text
    // Runs on the sample bid before its database is written, so the export and the import both see
    // the change.
    std::function<void(TSampleBid&)> EditBid = {};
};

void PrintTo(const TRefusal& c, std::ostream* os) {
    *os << c.Name;
}

class CodedBillImportRefusal : public ::testing::TestWithParam<TRefusal> {};

// Exports with job 113, applies the case's cell edits and imports with job 114. The import must
// end with status 1, one warning and the database untouched.
TEST_P(CodedBillImportRefusal, ShowsItsMessageAndLeavesTheDatabaseAlone) {
    const TRefusal& c = GetParam();
    TRunTree tree;
    TSampleBid bid = MakeSampleBid(c.Options);
    // Applied before AddSampleBid; after it, the database file would already be written without
    // the change.
    if (c.EditBid) c.EditBid(bid);
    const int ed = c.Options.EditionNo;
    const fs::path db = tree.AddSampleBid(bid, DbFileOf(ed));
    ASSERT_EQ(RunMorvane(tree, {.Args = JobArgs(ed, "113"), .Answers = {"입찰내역_a.xls"}}).Status, 0);
    EditBillWorkbook(tree.Work() / "입찰내역_a.xls", tree.Work() / "입찰내역_b.xls", c.Edits);
    const std::string before = DumpDatabase(db);
    const TRunResult r = RunMorvane(tree, {.Args = JobArgs(ed, "114"), .Answers = {"입찰내역_b.xls"}});
    EXPECT_EQ(r.Status, 1);
    // Exactly one warning line; any further warning fails the comparison.
    EXPECT_EQ(r.Lines("warning"), (std::vector<TTranscriptLine>{
                                      {"warning", "Excel 불러오기 오류",
                                       "Excel file을 읽는 도중 에러가 발생했습니다.\r\r" + c.Message}}));
    EXPECT_EQ(r.Transcript.back(), Exit1);
    EXPECT_EQ(DumpDatabase(db), before);
}

// Sheet row r holds the row code r: row 4 is the first item of part 1 (a price row with a
// price-basis code, survey prices 90 % of its prices) and row 6 the first price row without one
// (거푸집: 6230, 24500, 0). A message names sheet row r by the number a spreadsheet shows, r + 1.
// The split sheet has the quantity change in column 7 and the prices in 8-10.
const TSampleBidOptions Split1{.EditionNo = 1, .BidKind = "2", .JudgeWay = 7};

// Each case breaks one rule on a split sheet of edition 1. "RowCodesComparedAsNumbers" writes "80"
// where 8 stands, and the message shows both values. "BelowTheFloor" puts labour 10 on row 4, far
// under 90 % of its survey prices.
INSTANTIATE_TEST_SUITE_P(
    Bills, CodedBillImportRefusal,
    ::testing::Values(TRefusal{"TextInAPrice",
                               Split1,
                               {TCellEdit::Text(6, 9, "일천")},
                               "7번째 줄의 노무비(일천)는 문자가 허용되지 않습니다."},
                      TRefusal{"TextInTheQuantityChange",
                               Split1,
                               {TCellEdit::Text(6, 7, "많이")},
                               "7번째 줄의 증감수량(많이)은 문자가 허용되지 않습니다."},
                      TRefusal{
                          "ChangeBelowTheDesignQuantity",
                          Split1,
                          {TCellEdit::Number(6, 7, "-2.00009")},
                          "7번째 줄의 증감수량(-2)과 설계수량(1.5)의 합은 음(-)의 값을 가질 수 없습니다.",
                          [](TSampleBid& bid) {
                              // Row 6 gets design quantity 1.5, so a change of -2.00009 makes the
                              // sum -0.50009, below zero. The message prints the change as -2.
                              for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
                                  if (r->Text("BP_Cd") == "1" && r->Text("BD_DetailCd") == "6")
                                      r->Set("BD_ORIQty", 1.5);
                          }},
                      TRefusal{"RowCodesComparedAsNumbers",
                               Split1,
                               {TCellEdit::Text(8, 1, "80")},
                               "9 번째 줄의 순번(80, 8)이 원래 입찰 Data와 다릅니다."},
                      TRefusal{"ItemNumber",
                               Split1,
                               {TCellEdit::Text(6, 2, "99")},
                               "7 번째 줄의 번호(99, 5)이 원래 입찰 Data와 다릅니다."},
                      TRefusal{"Unit",
                               Split1,
                               {TCellEdit::Text(6, 5, "KG")},
                               "7 번째 줄의 단위(KG, M2)이 원래 입찰 Data와 다릅니다."},
                      TRefusal{"BelowTheFloor",
                               Split1,
                               {TCellEdit::Number(4, 9, "10")},
                               "5 번째 줄의 노무비(10)는 실적공사비  위반입니다."},
                      TRefusal{"NegativePriceWithFlagN",
                               Split1,
                               {TCellEdit::Number(6, 8, "-5")},
                               "7 번째 줄의 재료비(-5, 6230)는 음(-)의 단가가 허용이 되지 않습니다.",
                               [](TSampleBid& bid) {
                                   // Flag "N" on row 6 forbids a negative material price, so -5 is
                                   // refused and the message shows the stored 6230 beside it.
                                   for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
                                       if (r->Text("BP_Cd") == "1" && r->Text("BD_DetailCd") == "6")
                                           r->Set("BD_MNEGATIVE", std::string("N"));
                               }},
                      // The heads of a single-quantity sheet where the split sheet belongs.
                      TRefusal{"QuantityHeads",
                               Split1,
                               {TCellEdit::Text(0, 6, "수량")},
                               "1 번째 줄의 설계수량 제목(수량)이 내보낸 내역서 양식과 다릅니다."}),
    [](const ::testing::TestParamInfo<TRefusal>& info) { return std::string(info.param.Name); });

// Outside edition 1 the import compares the identity columns and stores nothing, whatever the
// prices and changes say: status 0, no message, the database as it was.
TEST(CodedBillE2E, OutsideEdition1TheImportOnlyCompares) {
    TRunTree tree;
    // Options are passed straight to AddSampleBid without a file name.
    const fs::path db = tree.AddSampleBid({.EditionNo = 6, .BidKind = "2", .JudgeWay = 7});
    ASSERT_EQ(RunMorvane(tree, {.Args = JobArgs(6, "113"), .Answers = {"입찰내역_a.xls"}}).Status, 0);
    // Each of these cells would be refused in edition 1: text in a price, a negative labour price
    // below the floor, and a change that turns the quantity negative.
    EditBillWorkbook(
        tree.Work() / "입찰내역_a.xls", tree.Work() / "입찰내역_b.xls",
        {TCellEdit::Text(8, 8, "일천"), TCellEdit::Number(4, 9, "-10"), TCellEdit::Number(8, 7, "-999")});
    const std::string before = DumpDatabase(db);
    const TRunResult r = RunMorvane(tree, {.Args = JobArgs(6, "114"), .Answers = {"입찰내역_b.xls"}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_TRUE(r.Lines("warning").empty());
    EXPECT_TRUE(r.Lines("error").empty());
    EXPECT_EQ(r.Transcript.back(), Exit0);
    // Status 0 and no message, yet nothing is stored; the database still matches the dump from
    // before.
    EXPECT_EQ(DumpDatabase(db), before);

    // A changed 공종명 is refused all the same.
    EditBillWorkbook(tree.Work() / "입찰내역_a.xls", tree.Work() / "입찰내역_c.xls",
                     {TCellEdit::Text(8, 3, "철근")});
    // The changed 공종명 is the only edit in this workbook, which is built from the unedited export.
    const TRunResult refused = RunMorvane(tree, {.Args = JobArgs(6, "114"), .Answers = {"입찰내역_c.xls"}});
    EXPECT_EQ(refused.Status, 1);
    ASSERT_EQ(refused.Lines("warning").size(), 1u);
    // Only the start of the message is checked: the sheet row as a spreadsheet numbers it and the
    // edited name.
    EXPECT_NE(refused.Lines("warning")[0].Text.find("9 번째 줄의 공종명(철근, "), std::string::npos);
    // The refused import also leaves the database as it was.
    EXPECT_EQ(DumpDatabase(db), before);
}

} // namespace
