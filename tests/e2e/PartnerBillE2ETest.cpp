// The partner bills run by the real program in batch mode on sample bids: jobs 136 and 139 (the
// coded partner-contract bills) and 158 (one contractor's share of the bid bill) in every layout
// they write, as python3-xlrd and the column records show them; their imports 137, 140 and 159
// reading the unedited workbooks back, storing edited prices and quantity changes, and refusing
// workbooks with the exact messages; and each export's own names, no-data texts and grid errors.
#include "TestSupport.h"
#include "app/u_SysLib.h"
#include "jobs/bills/BillRowWriters.h"
#include "jobs/bills/PartnerBillLayouts.h"
#include "jobs/bills/PartnerBillRules.h"
#include "platform/NumberText.h"
#include "tests/bills/BillReadBack.h"
#include "tests/bills/BillWorkbooks.h"
#include "tests/bills/PartnerBillSupport.h"
#include "tests/testkit/TestKit.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace {

using namespace morvane::bills;
namespace bt = morvane::bills::test;

// The name the save dialog proposes after each export's prefix; the export and contract-name cases
// compare their save lines against prefix + this text.
const std::string BidAndPart = "한빛시 하수관로 정비공사_토목공사.xls";

// The first argument of a run: "1", the edition as two digits, the bid database.
std::string EditionArg(int edition, const std::string& db = "bid.db") {
    // Edition 2 gives "102" and so "102bid.db", the form other cases pass literally; %02d pads
    // edition 1 to "101". An edition above 99 prints more digits, and snprintf cuts the text at
    // seven characters.
    char code[8];
    std::snprintf(code, sizeof code, "1%02d", edition);
    return code + db;
}

// The sample bid in the data folder; edition 1 always opens the basic-data file.
fs::path AddBid(const TRunTree& tree, const TSampleBid& bid) {
    // The returned path is the one that DumpDatabase, TableText and Values read before and after a
    // run, so the file chosen here must be the one the program writes.
    return tree.AddSampleBid(bid, bid.Options.EditionNo == 1 ? "basicbiddataVLN.db" : "bid.db");
}

// The job's arguments: the part, and for jobs 158 and 159 the share.
std::vector<std::string> Args(int edition, const std::string& job, const std::string& share) {
    // The part is always "1". A share is added only for jobs 158 and 159, so Args(2, "158", "1")
    // is {"102bid.db", "158", "1", "1"} and Args(2, "136", "1") has three entries.
    std::vector<std::string> args = {EditionArg(edition), job, "1"};
    if (job == "158" || job == "159") args.push_back(share);
    return args;
}

double Value(const TSampleRow& row, const char* column) {
    // An empty field counts as 0; any other text goes through std::stod, which throws on text that
    // does not start with a number.
    const std::string text = row.Text(column);
    return text.empty() ? 0 : std::stod(text);
}

bool PriceRow(const TSampleRow& r) {
    // Only rows of class "S" whose kind is 0, 5 or 8 count as priced. This is the row that the
    // refusal and edit cases pick to type prices into.
    const std::string k = r.Text("BD_Kind");
    return r.Text("BD_Class") == "S" && (k == "0" || k == "5" || k == "8");
}
bool PriceRowWithCode(const TSampleRow& r) {
    // The priced rows split by whether BD_Acode is filled: coded rows are the ones
    // LabourSurvey1000 gives a survey price, so the floor refusals land on them.
    return PriceRow(r) && !r.Text("BD_Acode").empty();
}
bool PriceRowWithoutCode(const TSampleRow& r) {
    // Uncoded priced rows carry the negative-price, text and labour-lock refusals and the plain
    // price edits.
    return PriceRow(r) && r.Text("BD_Acode").empty();
}

// The column records of sheet 0 in file order: first column, last column, width.
std::vector<std::tuple<int, int, int>> ColumnRecords(const fs::path& file) {
    using namespace morvane::xls::test;
    std::vector<std::tuple<int, int, int>> out;
    // Reads the whole file, takes its "Workbook" stream and splits it into records; only the
    // records of sheet 0 with id 0x7D are kept.
    const auto records = Records(ExtractStream(ReadFileBytes(file.string()), u"Workbook"));
    // Words 0, 2 and 4 of each record fill the tuple as first column, last column and width.
    // Because file order is kept, comparing against a layout's TWidths also checks that the
    // records come in the layout's order.
    for (const Record& r : Find(SheetRecords(records, 0), 0x7D))
        out.emplace_back(r.Word(0), r.Word(2), r.Word(4));
    return out;
}

// The sheet column under a head of row 0, -1 when there is none.
int ColumnOf(const bt::TReadSheet& sheet, const std::string& head) {
    // Scans row 0 left to right, so with repeated heads the leftmost wins.
    for (int c = 0; c < sheet.Cols; ++c)
        if (sheet.Text(0, c) == head) return c;
    // The export case relies on -1 to skip the quantity columns a layout does not have (수량 in
    // split layouts, 설계수량 and 증감수량 in single ones).
    return -1;
}

// The added quantity of a bill row of part 1 (0 when it has none).
double AddedQty(const TSampleBid& bid, const TSampleRow& row) {
    // Takes the first BID_DETAILADDQTY row of part 1 with the same BD_DetailCd. Further matches
    // are ignored, and a row without a match adds 0.
    for (const TSampleRow* q : bid.RowsOf("BID_DETAILADDQTY"))
        if (q->Text("BP_Cd") == "1" && q->Text("BD_DetailCd") == row.Text("BD_DetailCd"))
            return Value(*q, "BD_ADDQTY");
    return 0;
}

// ---- the exports: every layout ----

using TWidths = std::vector<std::tuple<int, int, int>>;

// One export layout: the bid options that select it, the job, and the heads, column records and
// data-cell formats the written sheet must have.
struct TExportCase {
    const char* Name;
    TSampleBidOptions Options;
    std::string Job;
    std::vector<std::string> Heads;
    TWidths Widths;
    // Holds one entry per head; row 0 is checked against palette format 1 instead.
    std::vector<int> Formats; // of the data cells, by the standard palette's numbers
    // Any share but "1" makes the case move the later item rows into that share before the bid is
    // stored.
    std::string Share = "1";
};

// gtest prints parameters with a PrintTo overload found for the type; printing only the name keeps
// failure messages short.
void PrintTo(const TExportCase& c, std::ostream* os) {
    *os << c.Name;
}

// The six leading heads shared by the coded layouts of jobs 136 and 139; job 158 starts with its
// own five instead.
const std::vector<std::string> CodedFront = {"공종코드", "순번", "번호", "공종명", "규격", "단위"};
// Four unit prices followed by four amounts; the value checks read them as eight consecutive
// columns in the order of priceFields.
const std::vector<std::string> PricesAndAmounts = {"재료비단가", "노무비단가", "경비단가", "합계단가",
                                                   "재료비",     "노무비",     "경비",     "합 계"};

// Concatenates the parts in the order given.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Twenty heads: 6 + 1 + 8 + 5. The single 수량 puts 재료비단가 in column 7 and 노무비단가 in column 8.
const std::vector<std::string> Heads136Single =
    Join({CodedFront,
          {"수량"},
          PricesAndAmounts,
          {"비  고", "세부공종구분", "심사공종", "실적공사비코드", "원설계코드"}});
// Twenty-one heads: 설계수량 and 증감수량 take columns 6 and 7, which moves the prices one column right to
// 8-10. The fourth tail head also differs from the single layout's.
const std::vector<std::string> Heads136Split =
    Join({CodedFront,
          {"설계수량", "증감수량"},
          PricesAndAmounts,
          {"비  고", "세부공종구분", "심사공종", "표준시장단가코드", "원설계코드"}});
// The seven trailing heads of job 139 in both its layouts; its last head is 업종명, whose values the
// job-139 check reads.
const std::vector<std::string> Tail139 = {"비  고",     "세부공종구분",   "표준시장단가코드",
                                          "원설계코드", "매입세대상여부", "공사손해보험료대상물량",
                                          "업종명"};
// Twenty-two heads (6 + 1 + 8 + 7).
const std::vector<std::string> Heads139Single = Join({CodedFront, {"수량"}, PricesAndAmounts, Tail139});
// Twenty-three heads (6 + 2 + 8 + 7).
const std::vector<std::string> Heads139Split =
    Join({CodedFront, {"설계수량", "증감수량"}, PricesAndAmounts, Tail139});
// Sixteen heads with no code or 번호 column: 규격 sits in column 2 and the prices start at column 5
// (재료비단가 5, 노무비단가 6, 경비단가 7).
const std::vector<std::string> Heads158 = Join(
    {{"순번", "공종명", "규격", "단위", "수량"}, PricesAndAmounts, {"비  고", "세부공종구분", "원설계코드"}});

// Each triple is first column, last column, width. {0, 2, 2048} sets three columns at once and {7,
// 14, 3584} the eight price and amount columns. The last record ends at column 19, so the twenty
// columns are covered.
const TWidths Widths136Single = {{0, 2, 2048},   {3, 3, 7168},   {4, 4, 5120},   {5, 5, 1536},
                                 {6, 6, 3072},   {7, 14, 3584},  {15, 15, 6400}, {16, 16, 3584},
                                 {17, 17, 2304}, {18, 18, 3584}, {19, 19, 4608}};
// Same as the single layout with one more 3072-wide column at 7; the eight price columns move to
// 8-15 and the last column is 20.
const TWidths Widths136Split = {{0, 2, 2048},   {3, 3, 7168},   {4, 4, 5120},   {5, 5, 1536},
                                {6, 6, 3072},   {7, 7, 3072},   {8, 15, 3584},  {16, 16, 6400},
                                {17, 17, 3584}, {18, 18, 2304}, {19, 19, 3584}, {20, 20, 4608}};
// The last record ends at column 21, the 22nd head, 업종명 at 6300.
const TWidths Widths139Single = {{0, 2, 2048},   {3, 3, 7168},   {4, 4, 5120},   {5, 5, 1536},
                                 {6, 6, 3072},   {7, 14, 3584},  {15, 15, 6400}, {16, 16, 2304},
                                 {17, 17, 3584}, {18, 18, 4352}, {19, 19, 4608}, {20, 20, 4608},
                                 {21, 21, 6300}};
// The last record ends at column 22, matching the 23 split heads.
const TWidths Widths139Split = {{0, 2, 2048},   {3, 3, 7168},   {4, 4, 5120},   {5, 5, 1536},
                                {6, 6, 3072},   {7, 7, 3072},   {8, 15, 3584},  {16, 16, 6400},
                                {17, 17, 2304}, {18, 18, 3584}, {19, 19, 4352}, {20, 20, 4608},
                                {21, 21, 4608}, {22, 22, 6300}};
// {14, 15} gives the last two columns one record, so this layout has eight records for sixteen
// columns.
const TWidths Widths158 = {{0, 0, 2048}, {1, 1, 7168},  {2, 2, 5120},   {3, 3, 1536},
                           {4, 4, 3072}, {5, 12, 3584}, {13, 13, 6400}, {14, 15, 3584}};

// Twenty formats. Columns 0-5 take 3, 수량 12, the three unit prices 11, 합계단가 12, the amounts 6 and
// the tail 2.
const std::vector<int> Formats136Single = {3, 3, 3, 3, 3, 3, 12, 11, 11, 11, 12, 6, 6, 6, 6, 2, 2, 2, 2, 2};
// Twenty-one formats: 설계수량 keeps 12 and 증감수량 takes 11 like the unit prices.
const std::vector<int> Formats136Split = {3,  3, 3, 3, 3, 3, 12, 11, 11, 11, 11,
                                          12, 6, 6, 6, 6, 2, 2,  2,  2,  2};
// Twenty-two formats, the seven tail columns all 2.
const std::vector<int> Formats139Single = {3, 3, 3, 3, 3, 3, 12, 11, 11, 11, 12,
                                           6, 6, 6, 6, 2, 2, 2,  2,  2,  2,  2};
// Twenty-three formats; unlike the single layout, the last column (업종명) takes 3.
const std::vector<int> Formats139Split = {3, 3, 3, 3, 3, 3, 12, 11, 11, 11, 11, 12,
                                          6, 6, 6, 6, 2, 2, 2,  2,  2,  2,  3};
// Job 158's own formats 3, 6, 5 and 4 are the standard palette's 3, 12, 11 and 6.
const std::vector<int> Formats158 = {3, 3, 3, 3, 12, 11, 11, 11, 12, 6, 6, 6, 6, 2, 2, 2};

// Parameterised by TExportCase; each run builds its own tree and bid, so the cases share no files.
class PartnerBillExport : public ::testing::TestWithParam<TExportCase> {};

// Row 0 holds the heads, the column records come in the order of the layout, every cell has its
// column's format, and the rows are the partner bill's rows with their values.
TEST_P(PartnerBillExport, WritesItsLayoutWithTheRowsOfTheShare) {
    // Runs one export end to end, then checks the transcript, the untouched database, the sheet's
    // shape and formats, and every value against the sample rows.
    const TExportCase& c = GetParam();
    TRunTree tree;
    TSampleBid bid = MakeSampleBid(c.Options);
    // For a share other than "1", every item row of class S, not of kind 6, with a code of 12 or
    // more is moved into that share, so the share's sheet is not empty.
    if (c.Share != "1")
        for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
            if (r->Text("BD_Class") == "S" && r->Text("BD_Kind") != "6" && Value(*r, "BD_DetailCd") >= 12)
                r->Set("BD_SUBCONT", c.Share);
    // The edition picks both the first argument and, through AddBid, the database file name.
    const int ed = c.Options.EditionNo;
    const fs::path db = AddBid(tree, bid);
    // Snapshot of the whole database; an export must leave it byte for byte as it was.
    const std::string before = DumpDatabase(db);
    // Job 158 has its own prefix, progress title and layout without a 번호 column.
    const bool partnerBid = c.Job == "158";
    const std::string prefix = partnerBid ? "입찰내역(부계약)_" : "부계약공종내역_";
    const std::string file = prefix + "x.xls";
    // The single answer goes to the save dialog; the file then lands in the work folder under that
    // name.
    const TRunResult r = RunMorvane(tree, {.Args = Args(ed, c.Job, c.Share), .Answers = {file}});
    // The rows the sheet must hold, in sheet order; row i of the sheet is rows[i - 1].
    const auto rows = bt::PartnerSheetRows(bid, c.Share);
    const int n = static_cast<int>(rows.size());
    // Stops the case if the program failed, since the sheet checks below would only add noise.
    ASSERT_EQ(r.Status, 0);
    // The progress total is twice the row count: 15 rows give "30/30". The export is expected to
    // reach its end.
    EXPECT_EQ(
        r.Transcript,
        (std::vector<TTranscriptLine>{
            {"save", "sdlg_Bid_Bu", prefix + BidAndPart},
            {"answer", "", file},
            {"progress", partnerBid ? "내역 데이타 엑셀 내보내기" : "부계약공종내역 데이타 엑셀 내보내기.",
             "Excel포맷으로 변환하는 중. " + std::to_string(2 * n) + "/" + std::to_string(2 * n)},
            Exit0}));
    EXPECT_EQ(DumpDatabase(db), before);

    // Reads the written sheet back for the shape, format and value checks below.
    const bt::TReadSheet sheet = bt::ReadBillSheet(tree.Work() / file);
    const int cols = static_cast<int>(c.Heads.size());
    // Both shape checks are ASSERTs because the loops below index rows and columns up to these
    // bounds.
    ASSERT_EQ(sheet.Cols, cols);
    // One head row plus one row per bill row.
    ASSERT_EQ(sheet.Rows, n + 1);
    for (int col = 0; col < cols; ++col)
        EXPECT_EQ(sheet.Text(0, col), c.Heads[static_cast<std::size_t>(col)]) << col;
    // The column records must equal the layout's list, in order.
    EXPECT_EQ(ColumnRecords(tree.Work() / file), c.Widths);
    // Only row 0 has its own height, 340; every data row keeps the default.
    EXPECT_EQ(sheet.RowHeights, (std::map<int, int>{{0, 340}}));
    // Every cell, heads included, must have its column's palette format; row 0 uses format 1. The
    // ASSERT stops at the first difference, with its row and column, rather than reporting a whole
    // sheet.
    for (int row = 0; row <= n; ++row)
        for (int col = 0; col < cols; ++col)
            ASSERT_EQ(bt::FormatDifferences(
                          sheet.At(row, col),
                          bt::MarkedPaletteFormat(row ? c.Formats[static_cast<std::size_t>(col)] : 1)),
                      "")
                << "row " << row << " column " << col;

    // The values, found by their heads.
    const int code = ColumnOf(sheet, "순번"), name = ColumnOf(sheet, "공종명"),
              unit = ColumnOf(sheet, "단위");
    // These quantity columns exist only in some layouts; each is -1 where absent and skipped
    // below.
    const int qty = ColumnOf(sheet, "수량"), design = ColumnOf(sheet, "설계수량"),
              change = ColumnOf(sheet, "증감수량");
    // The eight price and amount columns are taken as consecutive from 재료비단가.
    const int prices = ColumnOf(sheet, "재료비단가"), origin = ColumnOf(sheet, "원설계코드");
    // Same order as PricesAndAmounts, so priceFields[k] belongs to column prices + k.
    const char* const priceFields[] = {"BD_MPrice", "BD_LPrice", "BD_EPrice", "BD_TPrice",
                                       "BD_MCost",  "BD_LCost",  "BD_ECost",  "BD_TCost"};
    // Sheet row i holds bill row i - 1; row 0 is the heads.
    for (int i = 1; i <= n; ++i) {
        const TSampleRow& row = *rows[static_cast<std::size_t>(i - 1)];
        // Only class-S rows carry units, quantities and prices; group rows show an empty unit and
        // zero numbers.
        const bool item = row.Text("BD_Class") == "S";
        SCOPED_TRACE(row.Text("BD_DetailCd"));
        EXPECT_EQ(sheet.Text(i, code), row.Text("BD_DetailCd"));
        EXPECT_EQ(sheet.Text(i, name), row.Text("BD_Name"));
        EXPECT_EQ(sheet.Text(i, unit), item ? row.Text("BD_Unit") : "");
        // Single layouts only: the bill quantity as is.
        if (qty >= 0) {
            EXPECT_EQ(sheet.At(i, qty).Number(), item ? Value(row, "BD_Qty") : 0);
        }
        // Split layouts only: the design quantity BD_ORIQty.
        if (design >= 0) {
            EXPECT_EQ(sheet.At(i, design).Number(), item ? Value(row, "BD_ORIQty") : 0);
        }
        if (change >= 0) {
            // The change is the quantity over the design quantity plus any added quantity. With
            // BD_Qty 10, BD_ORIQty 8 and an added 0.5 it is 2.5; the tolerance absorbs rounding in
            // the double subtraction.
            const double expected =
                item ? Value(row, "BD_Qty") - Value(row, "BD_ORIQty") + AddedQty(bid, row) : 0;
            EXPECT_NEAR(sheet.At(i, change).Number(), expected, 1e-9);
        }
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(sheet.At(i, prices + k).Number(), item ? Value(row, priceFields[k]) : 0)
                << priceFields[k];
        // The original design code is written on every row, group rows included.
        EXPECT_EQ(sheet.Text(i, origin), row.Text("BD_OriCode"));
        // Column 2 is 번호 only in the coded layouts; job 158 has 규격 there.
        if (!partnerBid) {
            EXPECT_EQ(sheet.Text(i, 2), item ? row.Text("ED_NUM") : "");
        }
        // Group rows get a fixed memo in 비  고; kind 4 takes the PS text, every other group the
        // plain one.
        if (!item) {
            // The group of the PS work takes its kind's memo, as every row of that kind.
            EXPECT_EQ(sheet.Text(i, ColumnOf(sheet, "비  고")),
                      row.Text("BD_Kind") == "4" ? "미확정설계공종(PS)(입력불가)" : "공종(입력불가)");
        }
    }
    // Only job 136 has the 심사공종 column.
    if (c.Job == "136") {
        // The review group: 심사제외 for "0", the group's number otherwise; nothing on group rows.
        const int review = ColumnOf(sheet, "심사공종");
        for (int i = 1; i <= n; ++i) {
            const TSampleRow& row = *rows[static_cast<std::size_t>(i - 1)];
            // BD_EstimateGJ "0" shows as 심사제외, any other value as itself, and group rows stay
            // empty.
            const std::string gj = row.Text("BD_EstimateGJ");
            EXPECT_EQ(sheet.Text(i, review),
                      row.Text("BD_Class") == "G" ? "" : (gj == "0" ? "심사제외" : gj));
        }
    }
    // Only job 139 has 업종명; group rows hold a single space there, not an empty cell.
    if (c.Job == "139") {
        const int industry = ColumnOf(sheet, "업종명");
        for (int i = 1; i <= n; ++i) {
            const TSampleRow& row = *rows[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(sheet.Text(i, industry), row.Text("BD_Class") == "G" ? " " : row.Text("BD_WORKNAME"));
        }
    }
}

// Ten cases over jobs 136, 139 and 158. In this table only the judge-way 6 case of job 136 and the
// judge-way 7 case of job 139 use the split heads. The last lambda gives each instance its Name as
// the test name.
INSTANTIATE_TEST_SUITE_P(
    Bills, PartnerBillExport,
    ::testing::Values(TExportCase{"Job136JudgeWay5",
                                  {.EditionNo = 2, .BidKind = "1", .JudgeWay = 5},
                                  "136",
                                  Heads136Single,
                                  Widths136Single,
                                  Formats136Single},
                      TExportCase{"Job136JudgeWay6",
                                  {.EditionNo = 5, .BidKind = "2", .JudgeWay = 6, .StdDiv = "1"},
                                  "136",
                                  Heads136Split,
                                  Widths136Split,
                                  Formats136Split},
                      TExportCase{"Job136JudgeWay11",
                                  {.EditionNo = 8, .BidKind = "2", .JudgeWay = 11},
                                  "136",
                                  Heads136Single,
                                  Widths136Single,
                                  Formats136Single},
                      TExportCase{"Job136JudgeWay13",
                                  {.EditionNo = 1, .BidKind = "3", .JudgeWay = 13},
                                  "136",
                                  Heads136Single,
                                  Widths136Single,
                                  Formats136Single},
                      TExportCase{"Job139JudgeWay6",
                                  {.EditionNo = 1, .BidKind = "1", .JudgeWay = 6},
                                  "139",
                                  Heads139Single,
                                  Widths139Single,
                                  Formats139Single},
                      TExportCase{"Job139JudgeWay7",
                                  {.EditionNo = 2, .BidKind = "3", .JudgeWay = 7},
                                  "139",
                                  Heads139Split,
                                  Widths139Split,
                                  Formats139Split},
                      TExportCase{"Job139JudgeWay8",
                                  {.EditionNo = 6, .BidKind = "2", .JudgeWay = 8},
                                  "139",
                                  Heads139Single,
                                  Widths139Single,
                                  Formats139Single},
                      TExportCase{"Job158JudgeWay5",
                                  {.EditionNo = 2, .BidKind = "1", .JudgeWay = 5},
                                  "158",
                                  Heads158,
                                  Widths158,
                                  Formats158},
                      TExportCase{"Job158JudgeWay6Share2",
                                  {.EditionNo = 8, .BidKind = "2", .JudgeWay = 6},
                                  "158",
                                  Heads158,
                                  Widths158,
                                  Formats158,
                                  "2"},
                      TExportCase{"Job158JudgeWay13",
                                  {.EditionNo = 4, .BidKind = "3", .JudgeWay = 13},
                                  "158",
                                  Heads158,
                                  Widths158,
                                  Formats158}),
    [](const ::testing::TestParamInfo<TExportCase>& info) { return std::string(info.param.Name); });

// ---- round trips of the unedited workbooks ----

// Every row of a table, in rowid order, as the program reads its values.
std::string TableText(const fs::path& db, const std::string& table) {
    // Opens the database directly, next to the program's own runs, to read the table as stored.
    TSQLiteDatabase h(db.string(), false);
    std::string text;
    // Every field of every row, separated by "|" and one line per row, in rowid order. Equal text
    // therefore means no value and no row order changed.
    for (TSQLiteTable t = h.GetTable("SELECT * FROM " + table + " ORDER BY rowid"); !t.Eof(); t.Next()) {
        for (int c = 0; c < t.ColCount(); ++c)
            text += t.FieldAsString(c) + "|";
        text += "\n";
    }
    return text;
}

// An export job and the import job that reads its workbook back.
struct TPair {
    std::string Export, Import;
};
const TPair Job136{"136", "137"};
const TPair Job139{"139", "140"};
const TPair Job158{"158", "159"};

// The file name an export of the pair takes, and the dialog and proposal of its import.
std::string FileOf(const TPair& jobs, const std::string& bidKind) {
    // A bid kind starting with 'A' (such as "A2") is a contract bid; an empty kind is not.
    const bool contract = !bidKind.empty() && bidKind[0] == 'A';
    // Returns only the prefix; callers append the rest of the name. FileOf(Job139, "A1") gives
    // "부계약공종_계약내역_". Jobs 136 and 139 share the non-contract prefix.
    if (jobs.Export == "158") return contract ? "계약내역(부계약)_" : "입찰내역(부계약)_";
    if (jobs.Export == "139") return contract ? "부계약공종_계약내역_" : "부계약공종내역_";
    return contract ? "계약내역_" : "부계약공종내역_";
}

// Runs the export of the pair into the work folder.
void Export(const TRunTree& tree, int edition, const TPair& jobs, const std::string& name,
            const std::string& share = "1") {
    // The one answer names the saved file.
    const TRunResult r = RunMorvane(tree, {.Args = Args(edition, jobs.Export, share), .Answers = {name}});
    ASSERT_EQ(r.Status, 0);
    // gtest evaluates the streamed message only on failure, so front() is called only when there
    // is an error line.
    ASSERT_TRUE(r.Lines("error").empty()) << r.Lines("error").front();
    // An ASSERT in this void helper ends the helper; the calling case goes on after it.
    ASSERT_TRUE(fs::exists(tree.Work() / name));
}

// Returns the run unchecked: the refusal cases expect status 1, the others status 0.
TRunResult Import(const TRunTree& tree, int edition, const TPair& jobs, const std::string& name,
                  const std::string& share = "1") {
    // The same name is given to the import's open dialog.
    return RunMorvane(tree, {.Args = Args(edition, jobs.Import, share), .Answers = {name}});
}

// The four columns that pick a row's write plan: class, kind, code and item kind.
TStoredRowKind KindOf(const TSampleRow& r) {
    return {r.Text("BD_Class"), r.Text("BD_Kind"), r.Text("BD_Acode"), r.Text("ED_ITEMKIND")};
}

// One round trip: the bid options and the export/import pair run on them.
struct TRoundTrip {
    const char* Name;
    TSampleBidOptions Options;
    TPair Jobs;
};

// Prints only the case name in gtest messages.
void PrintTo(const TRoundTrip& c, std::ostream* os) {
    *os << c.Name;
}

// Parameterised by TRoundTrip; each case has its own tree.
class PartnerBillRoundTrip : public ::testing::TestWithParam<TRoundTrip> {};

// An unedited workbook imports with status 0 and no message, leaves Bid_Detail as it was and
// stores quantity changes exactly where the write plan stores them.
TEST_P(PartnerBillRoundTrip, LeavesTheBillAndStoresOnlyThePlannedQuantityChanges) {
    // Exports, imports the unedited file, then checks the transcript, the unchanged Bid_Detail
    // and, row by row, the quantity columns the write plan stores.
    const TRoundTrip& c = GetParam();
    TRunTree tree;
    const TSampleBid bid = MakeSampleBid(c.Options);
    const int ed = c.Options.EditionNo;
    const fs::path db = AddBid(tree, bid);
    const std::string name = FileOf(c.Jobs, c.Options.BidKind) + "rt.xls";
    Export(tree, ed, c.Jobs, name);
    // Taken after the export, so only the import's effect on Bid_Detail is compared.
    const std::string before = TableText(db, "Bid_Detail");

    const TRunResult r = Import(tree, ed, c.Jobs, name);
    const bool partnerBid = c.Jobs.Import == "159";
    const std::string document = partnerBid ? "입찰내역" : "부계약공종내역";
    const auto rows = bt::PartnerSheetRows(bid);
    // The import's progress counts three steps a row: 10 rows give "30/30".
    const std::string n3 = std::to_string(3 * rows.size());
    // On failure, shows the third transcript line, which holds the progress or the refusal.
    ASSERT_EQ(r.Status, 0) << (r.Transcript.size() > 2 ? r.Transcript[2].Text : "");
    EXPECT_EQ(r.Transcript, (std::vector<TTranscriptLine>{
                                partnerBid ? TTranscriptLine{"open", "OpenDialog1", "입찰내역(부계약)_"}
                                           : TTranscriptLine{"open", "odlg_Bid_Bu", "부계약공종내역_"},
                                {"answer", "", name},
                                {"progress", document + " 데이타 엑셀 읽어오기.",
                                 document + " 데이타를 읽어들이고 있습니다. " + n3 + "/" + n3},
                                Exit0}));
    EXPECT_EQ(TableText(db, "Bid_Detail"), before);

    // A second handle, opened after the run, reads the context and BID_EXIMPORT the import left
    // behind.
    TSQLiteDatabase check(db.string(), false);
    const TBillContext context = bt::BidContext(check);
    // The layout is the one the export job read by this import would write for this bid;
    // HasSplitQuantity tells whether it has the 증감수량 column.
    const TBillJob exportJob = ExportJobReadBy(std::stoi(c.Jobs.Import));
    const std::optional<TBillSheetLayout> layout = BillSheetLayout(exportJob, context);
    ASSERT_TRUE(layout);
    const bool split = HasSplitQuantity(*layout);
    const auto sheet = bt::ReadBillSheet(tree.Work() / name);
    int stored = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TSampleRow& row = *rows[i];
        // Job 159 uses the partner-bid plan; jobs 137 and 140 use the partner plan of the export
        // job and the split flag.
        const TRowWrite plan = partnerBid ? PartnerBidWritePlan(context, KindOf(row))
                                          : PartnerWritePlan(exportJob, context, KindOf(row), split);
        // Binds the row code to :cd for the next query.
        check.AddParamText(":cd", row.Text("BD_DetailCd"));
        const TSQLiteTable q = check.GetTable(
            "SELECT BD_XLSQTY, BD_QTYMODIFIED FROM BID_EXIMPORT WHERE BP_Cd = '1' AND BD_DetailCd = :cd");
        // A row with no BID_EXIMPORT entry is not checked.
        if (q.Eof()) continue;
        SCOPED_TRACE(row.Text("BD_DetailCd"));
        // Where the plan stores no quantity, the entry must stay marked "0".
        if (!plan.Quantity) {
            EXPECT_EQ(q.FieldByName("BD_QTYMODIFIED"), "0");
            continue;
        }
        ++stored;
        // The sheet's change truncated to four decimals: -1.23456789 becomes -1.2345.
        const long double change =
            TruncTo(4, sheet.At(static_cast<int>(i) + 1, SheetColumnOf(*layout, "증감수량")).Number());
        // A stored quantity is marked "3" and holds what ImportQuantity makes of the truncated
        // change and the design quantity, written with FloatToStr.
        EXPECT_EQ(q.FieldByName("BD_QTYMODIFIED"), "3");
        EXPECT_EQ(
            q.FieldByName("BD_XLSQTY"),
            FloatToStr(static_cast<double>(ImportQuantity(ed, FloatToStr(change), row.Text("BD_ORIQty")))));
    }
    // The cases of the table below whose plans store quantities: job 137 with bid kind 2 and judge
    // way 6, and job 140 with bid kind 2 or 3 and judge way 7.
    const bool quantities =
        (c.Jobs.Import == "137" && c.Options.BidKind == "2" && c.Options.JudgeWay == 6) ||
        (c.Jobs.Import == "140" && (c.Options.BidKind == "2" || c.Options.BidKind == "3") &&
         c.Options.JudgeWay == 7);
    // Requires stores in exactly those cases and none in the others.
    EXPECT_EQ(stored > 0, quantities);
}

// Twelve round trips over the three pairs. The cases vary edition, bid kind, judge way and
// contract kinds, plus price decimals, file version and survey rate.
INSTANTIATE_TEST_SUITE_P(
    Bills, PartnerBillRoundTrip,
    ::testing::Values(
        TRoundTrip{"Job137JudgeWay5", {.EditionNo = 2, .BidKind = "2", .JudgeWay = 5}, Job136},
        TRoundTrip{"Job137JudgeWay6", {.EditionNo = 5, .BidKind = "2", .JudgeWay = 6}, Job136},
        TRoundTrip{"Job137JudgeWay6Kind3", {.EditionNo = 3, .BidKind = "3", .JudgeWay = 6}, Job136},
        TRoundTrip{"Job137JudgeWay11Edition8", {.EditionNo = 8, .BidKind = "1", .JudgeWay = 11}, Job136},
        TRoundTrip{"Job137JudgeWay13Contract", {.EditionNo = 2, .BidKind = "A2", .JudgeWay = 13}, Job136},
        TRoundTrip{"Job140JudgeWay6Edition1",
                   {.EditionNo = 1, .BidKind = "1", .JudgeWay = 6, .PriceDecimals = 1},
                   Job139},
        TRoundTrip{"Job140JudgeWay7", {.EditionNo = 1, .BidKind = "3", .JudgeWay = 7}, Job139},
        TRoundTrip{"Job140JudgeWay8Contract", {.EditionNo = 4, .BidKind = "A1", .JudgeWay = 8}, Job139},
        TRoundTrip{
            "Job159JudgeWay5", {.EditionNo = 2, .BidKind = "1", .JudgeWay = 5, .PriceDecimals = 1}, Job158},
        TRoundTrip{
            "Job159Edition8", {.EditionNo = 8, .BidKind = "2", .JudgeWay = 6, .FileSpecVer = "7.7"}, Job158},
        TRoundTrip{
            "Job159LabourLock", {.EditionNo = 7, .BidKind = "1", .JudgeWay = 11, .SurveyRate = 1}, Job158},
        TRoundTrip{"Job159Contract", {.EditionNo = 3, .BidKind = "A1", .JudgeWay = 13}, Job158}),
    [](const ::testing::TestParamInfo<TRoundTrip>& info) { return std::string(info.param.Name); });

// ---- edited workbooks ----

// Columns of the rows of a table of part 1, by row code.
std::map<std::string, std::vector<std::string>> Values(const fs::path& db, const std::string& table,
                                                       const std::vector<std::string>& columns) {
    // Opens the database directly to read part 1 only.
    TSQLiteDatabase h(db.string(), false);
    std::map<std::string, std::vector<std::string>> out;
    // Values are collected by row code. Should two rows of part 1 share a code, their values end
    // up in one vector, one after the other.
    for (TSQLiteTable t = h.GetTable("SELECT * FROM " + table + " WHERE BP_Cd = '1'"); !t.Eof(); t.Next())
        for (const std::string& column : columns)
            out[t.FieldByName("BD_DetailCd")].push_back(t.FieldByName(column));
    return out;
}
// The three unit prices the edit cases type into.
const std::vector<std::string> PriceColumns = {"BD_MPrice", "BD_LPrice", "BD_EPrice"};

// The map without the rows of the given codes.
template <class Map> Map Without(Map map, std::initializer_list<std::string> codes) {
    for (const std::string& code : codes)
        map.erase(code);
    return map;
}

// Split layout of job 136: edited prices are stored as whole numbers, and every row's change is
// stored, edited or not.
TEST(PartnerBillE2E, EditedSplitWorkbookOfJob136StoresWholePricesAndTheChanges) {
    TRunTree tree;
    const TSampleBid bid = MakeSampleBid({.EditionNo = 5, .BidKind = "2", .JudgeWay = 6});
    // Edition 5, so this is the bid.db file AddBid would also pick.
    const fs::path db = tree.AddSampleBid(bid);
    Export(tree, 5, Job136, "부계약공종내역_a.xls");
    const auto rows = bt::PartnerSheetRows(bid);
    // Sheet row numbers counting from 1 after the heads, so the bill row is rows[row - 1].
    const int plain = bt::PartnerSheetRowOf(rows, PriceRowWithoutCode),
              coded = bt::PartnerSheetRowOf(rows, PriceRowWithCode);
    const std::string plainCd = rows[plain - 1]->Text("BD_DetailCd"),
                      codedCd = rows[coded - 1]->Text("BD_DetailCd");
    // Split layout: 증감수량 in column 7, the prices in 8-10. The row code typed as text with
    // leading zeros is the same number.
    bt::EditBillWorkbook(
        tree.Work() / "부계약공종내역_a.xls", tree.Work() / "부계약공종내역_b.xls",
        {bt::TCellEdit::Number(plain, 8, "7000.99"), bt::TCellEdit::Number(plain, 7, "-1.23456789"),
         bt::TCellEdit::Number(coded, 10, "1999.5"), bt::TCellEdit::Text(coded, 1, "000" + codedCd)});
    // The prices before the import; all but the two edited cells must come back the same.
    const auto pricesBefore = Values(db, "Bid_Detail", PriceColumns);

    const TRunResult r = Import(tree, 5, Job136, "부계약공종내역_b.xls");
    ASSERT_EQ(r.Status, 0);
    // An accepted edit gives no warning.
    ASSERT_TRUE(r.Lines("warning").empty()) << r.Lines("warning").front();
    const auto prices = Values(db, "Bid_Detail", PriceColumns);
    EXPECT_EQ(prices.at(plainCd),
              (std::vector<std::string>{"7000", pricesBefore.at(plainCd)[1], pricesBefore.at(plainCd)[2]}));
    EXPECT_EQ(prices.at(codedCd),
              (std::vector<std::string>{pricesBefore.at(codedCd)[0], pricesBefore.at(codedCd)[1], "1999"}));
    // Every other row's prices stay as they were.
    EXPECT_EQ(Without(prices, {plainCd, codedCd}), Without(pricesBefore, {plainCd, codedCd}));
    const auto qty = Values(db, "BID_EXIMPORT", {"BD_XLSQTY", "BD_QTYMODIFIED"});
    EXPECT_EQ(qty.at(plainCd), (std::vector<std::string>{"-1.2345", "3"}));
    // The coded row's change was not edited, yet it is stored and marked "3" as well.
    EXPECT_EQ(qty.at(codedCd)[1], "3"); // the unedited change is stored too
}

// Edition 1, bid kind 3, judge way 7: the split layout of job 139, whose prices keep one decimal.
TEST(PartnerBillE2E, EditedWorkbookOfJob139KeepsOneDecimal) {
    TRunTree tree;
    const TSampleBid bid = MakeSampleBid({.EditionNo = 1, .BidKind = "3", .JudgeWay = 7});
    const fs::path db = AddBid(tree, bid);
    Export(tree, 1, Job139, "부계약공종내역_a.xls");
    const auto rows = bt::PartnerSheetRows(bid);
    const int plain = bt::PartnerSheetRowOf(rows, PriceRowWithoutCode);
    const std::string cd = rows[plain - 1]->Text("BD_DetailCd");
    bt::EditBillWorkbook(tree.Work() / "부계약공종내역_a.xls", tree.Work() / "부계약공종내역_b.xls",
                         {bt::TCellEdit::Number(plain, 9, "12.34"), bt::TCellEdit::Number(plain, 7, "2.5")});
    const TRunResult r = Import(tree, 1, Job139, "부계약공종내역_b.xls");
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(Values(db, "Bid_Detail", {"BD_LPrice"}).at(cd), (std::vector<std::string>{"12.3"}));
    EXPECT_EQ(Values(db, "BID_EXIMPORT", {"BD_XLSQTY"}).at(cd), (std::vector<std::string>{"2.5"}));
}

// Job 158's import reads prices only, whatever quantity is typed.
TEST(PartnerBillE2E, EditedWorkbookOfJob158StoresPricesOnly) {
    TRunTree tree;
    const TSampleBid bid = MakeSampleBid({.EditionNo = 2, .BidKind = "1", .JudgeWay = 6});
    // Edition 2, so bid.db as AddBid would also choose.
    const fs::path db = tree.AddSampleBid(bid);
    Export(tree, 2, Job158, "입찰내역(부계약)_a.xls");
    const auto rows = bt::PartnerSheetRows(bid);
    const int plain = bt::PartnerSheetRowOf(rows, PriceRowWithoutCode);
    const std::string cd = rows[plain - 1]->Text("BD_DetailCd");
    // 수량 in column 4 is not read; the prices in 5-7 keep one decimal in edition 2.
    bt::EditBillWorkbook(tree.Work() / "입찰내역(부계약)_a.xls", tree.Work() / "입찰내역(부계약)_b.xls",
                         {bt::TCellEdit::Number(plain, 4, "99999"),
                          bt::TCellEdit::Number(plain, 5, "25000.05"),
                          bt::TCellEdit::Number(plain, 7, "1.99")});
    // The whole BID_EXIMPORT table, to show that the import writes no quantity.
    const std::string quantities = TableText(db, "BID_EXIMPORT");
    const auto pricesBefore = Values(db, "Bid_Detail", PriceColumns);
    const TRunResult r = Import(tree, 2, Job158, "입찰내역(부계약)_b.xls");
    ASSERT_EQ(r.Status, 0);
    const auto prices = Values(db, "Bid_Detail", PriceColumns);
    // 25000.05 becomes "25000" and 1.99 becomes "1.9": one decimal, cut rather than rounded.
    EXPECT_EQ(prices.at(cd), (std::vector<std::string>{"25000", pricesBefore.at(cd)[1], "1.9"}));
    EXPECT_EQ(Without(prices, {cd}), Without(pricesBefore, {cd}));
    // The typed 99999 in 수량 left no trace.
    EXPECT_EQ(TableText(db, "BID_EXIMPORT"), quantities);
}

// ---- refusals: the exact message, status 1, the database as it was ----

struct TRefusal {
    // Names the case in gtest output.
    const char* Name;
    TSampleBidOptions Options;
    // The export/import pair whose import must refuse.
    TPair Jobs;
    // The edits of the exported workbook, given the partner bill's rows.
    std::function<std::vector<bt::TCellEdit>(const std::vector<const TSampleRow*>&)> Edits;
    // The refusal, given the partner bill's rows.
    std::function<std::string(const std::vector<const TSampleRow*>&)> Message;
    // Changes the bid before it is stored, so both the database and the exported workbook show
    // them; empty when not needed.
    std::function<void(TSampleBid&)> EditBid = {};
    // Another workbook instead of the edited one: written for the bid as EditBid leaves it.
    std::function<void(const TRunTree&, const TSampleBid&, const fs::path& to)> Workbook = {};
};

void PrintTo(const TRefusal& c, std::ostream* os) {
    *os << c.Name;
}

class PartnerBillRefusal : public ::testing::TestWithParam<TRefusal> {};

// Builds the refused workbook, snapshots the database, imports, and expects one warning, status 1
// and an unchanged database.
TEST_P(PartnerBillRefusal, ShowsItsMessageAndLeavesTheDatabaseAlone) {
    const TRefusal& c = GetParam();
    TRunTree tree;
    TSampleBid bid = MakeSampleBid(c.Options);
    // Applied before AddBid, so the stored bid and the rows used for the message agree.
    if (c.EditBid) c.EditBid(bid);
    const int ed = c.Options.EditionNo;
    const fs::path db = AddBid(tree, bid);
    // The refused file keeps the proposed prefix, so the import does not refuse the name first.
    const std::string file = FileOf(c.Jobs, c.Options.BidKind);
    const auto rows = bt::PartnerSheetRows(bid);
    // A ready-made workbook replaces the export-and-edit path; Edits is then not called.
    if (c.Workbook) {
        c.Workbook(tree, bid, tree.Work() / (file + "x.xls"));
    } else {
        Export(tree, ed, c.Jobs, file + "exported.xls");
        bt::EditBillWorkbook(tree.Work() / (file + "exported.xls"), tree.Work() / (file + "x.xls"),
                             c.Edits(rows));
    }
    // Taken after any export, so only the import is checked.
    const std::string before = DumpDatabase(db);
    const TRunResult r = Import(tree, ed, c.Jobs, file + "x.xls");
    EXPECT_EQ(r.Status, 1);
    // Exactly one warning: a fixed title and lead text, two carriage returns, then the case's
    // message.
    EXPECT_EQ(r.Lines("warning"),
              (std::vector<TTranscriptLine>{
                  {"warning", "Excel 불러오기 오류",
                   "Excel file을 읽는 도중 에러가 발생했습니다.\r\r" + c.Message(rows)}}));
    // The run ends with exit 1 after the refusal.
    EXPECT_EQ(r.Transcript.back(), Exit1);
    EXPECT_EQ(DumpDatabase(db), before);
}

// Job 136's workbook of a bid database of the data folder, copied to `to`.
void ExportJob136(const TRunTree& tree, int edition, const std::string& db, const fs::path& to) {
    // Exports job 136 from any bid database in the data folder, whatever its judge way, and copies
    // the workbook over `to`.
    const std::string name = "부계약공종내역_other.xls";
    const TRunResult r = RunMorvane(tree, {.Args = {EditionArg(edition, db), "136", "1"}, .Answers = {name}});
    ASSERT_EQ(r.Status, 0);
    // overwrite_existing lets `to` replace a file of the same name.
    fs::copy_file(tree.Work() / name, to, fs::copy_options::overwrite_existing);
}

// A message numbers rows from 1 with the head row as the first, so sheet row 3 is "4 번째 줄" and the
// head row 0 is "1".
std::string N(int row) {
    // The sheet row plus one.
    return std::to_string(row + 1);
}

// Sets a column of the bill rows of part 1 that meet the condition.
std::function<void(TSampleBid&)> SetOn(bool (*condition)(const TSampleRow&), const char* column,
                                       TSqlValue value) {
    // Captures the condition, column name and value by copy, so the function still works after
    // SetOn returns.
    return [=](TSampleBid& bid) {
        // Only rows of part 1 are changed, the part the jobs run on.
        for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
            if (r->Text("BP_Cd") == "1" && condition(*r)) r->Set(column, value);
    };
}

// The first priced row with a code has a labour price of 3520 (터파기); its survey price becomes 1000.
const auto LabourSurvey1000 = SetOn(PriceRowWithCode, "BD_LsPrice", 1000.0);

// Twelve refusals, each with the exact message its import shows.
INSTANTIATE_TEST_SUITE_P(
    Bills, PartnerBillRefusal,
    ::testing::Values(
        TRefusal{"Job137ChangedRowCode",
                 {.EditionNo = 2, .BidKind = "1", .JudgeWay = 5},
                 Job136,
                 [](auto& rows) {
                     // Column 1 is 순번 in the coded layouts. The message gives the typed 70 and
                     // then the row's real code.
                     return std::vector{bt::TCellEdit::Text(bt::PartnerSheetRowOf(rows, PriceRow), 1, "70")};
                 },
                 [](auto& rows) {
                     // Locates the same sheet row as the edit, so the message names its line.
                     const int row = bt::PartnerSheetRowOf(rows, PriceRow);
                     return N(row) + " 번째 줄의 순번(70, " + rows[row - 1]->Text("BD_DetailCd") +
                            ")이 원래 입찰 Data와 다릅니다.";
                 }},
        TRefusal{"Job137ChangedItemNumber",
                 {.EditionNo = 2, .BidKind = "1", .JudgeWay = 5},
                 Job136,
                 [](auto& rows) {
                     // Column 2 is 번호; the message adds the row's ED_NUM.
                     return std::vector{bt::TCellEdit::Text(bt::PartnerSheetRowOf(rows, PriceRow), 2, "99")};
                 },
                 [](auto& rows) {
                     const int row = bt::PartnerSheetRowOf(rows, PriceRow);
                     return N(row) + " 번째 줄의 번호(99, " + rows[row - 1]->Text("ED_NUM") +
                            ")이 원래 입찰 Data와 다릅니다.";
                 }},
        // Floor C: a price exactly on 99.7 % of its survey price is refused.
        TRefusal{"Job137PriceOnTheFloor",
                 {.EditionNo = 2, .BidKind = "2", .JudgeWay = 5},
                 Job136,
                 [](auto& rows) {
                     // Column 8 is 노무비단가 in the single layout. 997 against a survey price of 1000
                     // is exactly 99.7 %.
                     return std::vector{
                         bt::TCellEdit::Number(bt::PartnerSheetRowOf(rows, PriceRowWithCode), 8, "997")};
                 },
                 [](auto& rows) {
                     // This message names only the typed price.
                     return N(bt::PartnerSheetRowOf(rows, PriceRowWithCode)) +
                            " 번째 줄의 노무비(997)는 실적공사비 위반입니다.";
                 },
                 LabourSurvey1000},
        TRefusal{"Job137NegativeWithFlagNInEdition8",
                 {.EditionNo = 8, .BidKind = "1", .JudgeWay = 5},
                 Job136,
                 [](auto& rows) {
                     // Column 8 is 노무비단가; -5 is refused on rows whose BD_LNEGATIVE is set to "N".
                     return std::vector{
                         bt::TCellEdit::Number(bt::PartnerSheetRowOf(rows, PriceRowWithoutCode), 8, "-5")};
                 },
                 [](auto& rows) {
                     const int row = bt::PartnerSheetRowOf(rows, PriceRowWithoutCode);
                     // The message pairs the typed price with the stored BD_LPrice.
                     return N(row) + " 번째 줄의 노무비(-5, " + rows[row - 1]->Text("BD_LPrice") +
                            ")는 음(-)의 단가가 허용이 되지 않습니다.";
                 },
                 SetOn(PriceRowWithoutCode, "BD_LNEGATIVE", std::string("N"))},
        TRefusal{"Job137ChangeBelowTheDesignQuantity",
                 {.EditionNo = 5, .BidKind = "2", .JudgeWay = 6},
                 Job136,
                 [](auto& rows) {
                     // Column 7 is 증감수량 in the split layout; -600.5 plus the row's design quantity
                     // comes out negative.
                     return std::vector{bt::TCellEdit::Number(
                         bt::PartnerSheetRowOf(rows, PriceRowWithoutCode), 7, "-600.5")};
                 },
                 [](auto& rows) {
                     const int row = bt::PartnerSheetRowOf(rows, PriceRowWithoutCode);
                     // The message shows the typed change and the stored BD_ORIQty.
                     return N(row) + "번째 줄의 증감수량(-600.5)과 설계수량(" +
                            rows[row - 1]->Text("BD_ORIQty") + ")의 합은 음(-)의 값을 가질 수 없습니다.";
                 }},
        // The workbook of the bid before its judge way became 6: a single quantity where the
        // design quantity and the change belong.
        TRefusal{"Job137QuantityHeads",
                 {.EditionNo = 5, .BidKind = "2", .JudgeWay = 6},
                 Job136,
                 {},
                 [](auto&) {
                     return std::string("1 번째 줄의 설계수량 제목(수량)이 내보낸 내역서 양식과 다릅니다.");
                 },
                 {},
                 [](const TRunTree& tree, const TSampleBid& bid, const fs::path& to) {
                     // A copy of the bid with judge way 5, stored as before.db, so its job-136
                     // workbook has the single layout.
                     TSampleBid before = bid;
                     for (TSampleRow* r : before.RowsOf("Bid_Info"))
                         r->Set("BI_JudgeWay", std::string("5"));
                     // The refused import still runs on the judge-way-6 bid in the database AddBid
                     // chose.
                     tree.AddSampleBid(before, "before.db");
                     ExportJob136(tree, bid.Options.EditionNo, "before.db", to);
                 }},
        TRefusal{"Job140FloorInEdition1",
                 {.EditionNo = 1, .BidKind = "1", .JudgeWay = 6, .PriceDecimals = 1},
                 Job139,
                 [](auto& rows) {
                     // Edition 1 with one price decimal: 996.9 in 노무비단가 (column 8 of the single
                     // layout) is under 99.7 % of the survey price 1000.
                     return std::vector{
                         bt::TCellEdit::Number(bt::PartnerSheetRowOf(rows, PriceRowWithCode), 8, "996.9")};
                 },
                 [](auto& rows) {
                     // This message is compared exactly as written, spacing included.
                     return N(bt::PartnerSheetRowOf(rows, PriceRowWithCode)) +
                            " 번째 줄의 노무비(996.9)는 실적공사비  위반입니다.";
                 },
                 LabourSurvey1000},
        TRefusal{"Job140TextInAPrice",
                 {.EditionNo = 2, .BidKind = "1", .JudgeWay = 8},
                 Job139,
                 [](auto& rows) {
                     // Column 7 is 재료비단가 in job 139's single layout; text in a price cell is
                     // refused.
                     return std::vector{
                         bt::TCellEdit::Text(bt::PartnerSheetRowOf(rows, PriceRowWithoutCode), 7, "일천")};
                 },
                 [](auto& rows) {
                     return N(bt::PartnerSheetRowOf(rows, PriceRowWithoutCode)) +
                            "번째 줄의 재료비(일천)는 문자가 허용되지 않습니다.";
                 }},
        TRefusal{"Job159FloorBInEdition2",
                 {.EditionNo = 2, .BidKind = "1", .JudgeWay = 5},
                 Job158,
                 [](auto& rows) {
                     // In job 158's layout column 6 is 노무비단가; 996 is under 99.7 % of 1000.
                     return std::vector{
                         bt::TCellEdit::Number(bt::PartnerSheetRowOf(rows, PriceRowWithCode), 6, "996")};
                 },
                 [](auto& rows) {
                     return N(bt::PartnerSheetRowOf(rows, PriceRowWithCode)) +
                            " 번째 줄의 노무비(996)는 실적공사비 위반입니다.";
                 },
                 LabourSurvey1000},
        TRefusal{"Job159NoNegativePrice",
                 {.EditionNo = 4, .BidKind = "3", .JudgeWay = 6},
                 Job158,
                 [](auto& rows) {
                     // Column 5 is 재료비단가; here -5 is refused without any flag on the row.
                     return std::vector{
                         bt::TCellEdit::Number(bt::PartnerSheetRowOf(rows, PriceRowWithoutCode), 5, "-5")};
                 },
                 [](auto& rows) {
                     const int row = bt::PartnerSheetRowOf(rows, PriceRowWithoutCode);
                     // The message pairs the typed price with the stored BD_MPrice.
                     return N(row) + " 번째 줄의 재료비(-5, " + rows[row - 1]->Text("BD_MPrice") +
                            ")는 음(-)의 단가가 허용이 되지 않습니다.";
                 }},
        TRefusal{"Job159LabourLock",
                 {.EditionNo = 7, .BidKind = "1", .JudgeWay = 11, .SurveyRate = 1},
                 Job158,
                 [](auto& rows) {
                     // Edition 7, judge way 11 and survey rate 1: a changed labour price on an
                     // uncoded row is refused outright.
                     return std::vector{
                         bt::TCellEdit::Number(bt::PartnerSheetRowOf(rows, PriceRowWithoutCode), 6, "2301")};
                 },
                 [](auto& rows) {
                     // Only the typed value is named.
                     return N(bt::PartnerSheetRowOf(rows, PriceRowWithoutCode)) +
                            " 번째 줄의 노무비(2301)는 수정할 수 없습니다.";
                 }},
        // Job 159 reads only its own sheet: job 136's has 규격 where 수량 belongs.
        TRefusal{
            "Job159QuantityHeads",
            {.EditionNo = 2, .BidKind = "1", .JudgeWay = 5},
            Job158,
            {},
            [](auto&) { return std::string("1 번째 줄의 수량 제목(규격)이 내보낸 내역서 양식과 다릅니다."); },
            {},
            [](const TRunTree& tree, const TSampleBid& bid, const fs::path& to) {
                // Same bid and same database, but the workbook of job 136: its column 4 holds 규격
                // where job 158's layout has 수량.
                ExportJob136(tree, bid.Options.EditionNo, "bid.db", to);
            }}),
    [](const ::testing::TestParamInfo<TRefusal>& info) { return std::string(info.param.Name); });

// ---- each export's own road ----

TEST(PartnerBillE2E, NoDataTextsAndGridErrorsOfEachExport) {
    // One export run on part 4 or part 1 under a given judge way, with the transcript lines
    // expected between the answer and the exit.
    struct TCase {
        const char* Name;
        std::string Job;
        int JudgeWay;
        std::string Part;
        std::vector<TTranscriptLine> Tail; // after the save dialog and its answer
    };
    // Both texts are joined after the document name to form the error lines below.
    const std::string failure = " Data를 Excel로 내보내기 작업이 실패하였습니다.\r";
    const std::string gridError = "입찰내역을 나타내는 그리드에 문제가 있습니다.";
    // The first three find no rows in part 4; the last three write no sheet because the judge way
    // does not fit the job. Jobs 136 and 139 fail half way, at 15 of 30.
    const std::vector<TCase> cases = {
        {"136 without rows", "136", 5, "4", {{"plain", "Morvane", "엑셀 내보내기 할 데이타가 없습니다."}}},
        {"139 without rows", "139", 6, "4", {{"plain", "Morvane", "데이타가 없습니다."}}},
        {"158 without rows", "158", 6, "4", {{"plain", "Morvane", "엑셀 내보내기 할 데이타가 없습니다."}}},
        {"136 under judge way 7",
         "136",
         7,
         "1",
         {{"progress", "부계약공종내역 데이타 엑셀 내보내기.", "Excel포맷으로 변환하는 중. 15/30"},
          {"error", "Error",
           "부계약공종내역" + failure + "부계약공종내역을 나타내는 그리드에 문제가 있습니다."}}},
        {"139 under judge way 5",
         "139",
         5,
         "1",
         {{"progress", "부계약공종내역 데이타 엑셀 내보내기.", "Excel포맷으로 변환하는 중. 15/30"},
          {"error", "Error", "부계약공종내역" + failure + gridError}}},
        // Below judge way 5 job 158 fills no grid and opens no progress window.
        {"158 under judge way 4", "158", 4, "1", {{"error", "Error", "입찰내역" + failure + gridError}}},
    };
    // Each case has a fresh tree, so no file from an earlier case is left in the work folder.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRunTree tree;
        // Edition 2, matching the literal "102bid.db" argument below.
        TSampleBid bid = MakeSampleBid({.EditionNo = 2, .BidKind = "1", .JudgeWay = c.JudgeWay});
        // Part 4 exists but has no bill rows, which is what the no-data cases export.
        bid.Add("Bid_Part").Set("BP_Cd", std::string("4")).Set("BP_Name", std::string("빈 공사"));
        tree.AddSampleBid(bid);
        const std::string file =
            (c.Job == "158" ? "입찰내역(부계약)_" : "부계약공종내역_") + std::string("x.xls");
        std::vector<std::string> args = {"102bid.db", c.Job, c.Part};
        // Job 158 takes the share as a fourth argument.
        if (c.Job == "158") args.push_back("1");
        const TRunResult r = RunMorvane(tree, {.Args = args, .Answers = {file}});
        // Even these failures exit with status 0.
        EXPECT_EQ(r.Status, 0);
        // Save line, answer, the tail, then the exit line.
        ASSERT_EQ(r.Transcript.size(), 3 + c.Tail.size());
        // The tail starts after the save dialog and its answer.
        for (std::size_t i = 0; i < c.Tail.size(); ++i)
            EXPECT_EQ(r.Transcript[2 + i], c.Tail[i]);
        EXPECT_EQ(r.Transcript.back(), Exit0);
        // No case leaves a workbook behind.
        EXPECT_TRUE(ListFiles(tree.Work()).empty());
    }
}

// The contract forms of the file names, compared over their own widths: 계약내역_ (nine bytes) for
// job 136, 부계약공종_계약내역_ (twenty) for job 139, 계약내역(부계약)_ (seventeen) for job 158.
TEST(PartnerBillE2E, ContractNamesAreProposedAndChecked) {
    // One export job run on a contract bid, with a refused name and then an accepted one.
    struct TCase {
        std::string Job;
        // The twenty bytes of job 139's prefix count two per syllable: ten for 부계약공종, eight for
        // 계약내역 and one for each underscore.
        std::string Prefix;   // P + the rest of the file-name prefix
        std::string Document; // P + "내역"
        std::string Refused;  // a chosen name without the prefix
    };
    // Job 139's refused name lacks only the final underscore, so its twentieth byte differs. The
    // names for 136 and 158 carry the bid prefixes.
    const std::vector<TCase> cases = {
        {"136", "계약내역_", "계약내역", "부계약공종내역_x.xls"},
        {"139", "부계약공종_계약내역_", "부계약공종_계약내역", "부계약공종_계약내역.xls"},
        {"158", "계약내역(부계약)_", "계약내역", "입찰내역(부계약)_x.xls"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Job);
        TRunTree tree;
        // Bid kind A2 makes the bid a contract. Job 139 runs under judge way 6 because under 5 it
        // stops with the grid error.
        tree.AddSampleBid({.EditionNo = 2, .BidKind = "A2", .JudgeWay = c.Job == "139" ? 6 : 5});
        std::vector<std::string> args = {"102bid.db", c.Job, "1"};
        if (c.Job == "158") args.push_back("1");
        // The first answer is refused and the dialog opens again; the second starts with the
        // prefix.
        const TRunResult r = RunMorvane(tree, {.Args = args, .Answers = {c.Refused, c.Prefix + "ok.xls"}});
        EXPECT_EQ(r.Status, 0);
        // At least six lines, so indexes 0 to 3 exist.
        ASSERT_GE(r.Transcript.size(), 6u);
        // The save dialog proposes the contract prefix both times.
        const TTranscriptLine save{"save", "sdlg_Bid_Bu", c.Prefix + BidAndPart};
        EXPECT_EQ(r.Transcript[0], save);
        // The third line is the error naming the document and the prefix it expects; the refused
        // name does not appear in it.
        EXPECT_EQ(r.Transcript[2], (TTranscriptLine{"error", "Error",
                                                    "Error : " + c.Document + " 파일 이름은  \"" + c.Prefix +
                                                        "\" 으로 시작되어야합니다.\r" + c.Document +
                                                        " 파일 이름을 다시 넣어주십시요."}));
        // The dialog opens again, with the same proposal as the first time.
        EXPECT_EQ(r.Transcript[3], save);
        // Only the accepted name was written; the refused one left no file.
        EXPECT_EQ(ListFiles(tree.Work()), std::vector<std::string>{c.Prefix + "ok.xls"});
    }
}

} // namespace
