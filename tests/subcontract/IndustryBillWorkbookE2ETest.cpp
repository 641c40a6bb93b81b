// The industry subcontract bill end to end: job 125 writes the workbook of an industry in the
// layout of its edition, job 126 reads it back (round trips, copies edited by python3-xlwt,
// refusals with their exact messages), jobs 150 and 151 do the same for the revisable bill with
// the bidder's added items among the bill rows.
#include "platform/SQLiteDatabase.h"
#include "tests/bills/BillReadBack.h"
#include "tests/bills/BillWorkbooks.h"
#include "tests/testkit/TestKit.h"
#include "xls/XLSBook.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace {

using morvane::bills::test::EditBillWorkbook;
using morvane::bills::test::ReadBillSheet;
using morvane::bills::test::TCellEdit;
using morvane::bills::test::TReadSheet;

// Runs the program's subcontract-bill export jobs (125, 150) and import jobs (126, 151) end to end
// against sample bids placed in temporary run trees. IndustryBid builds a two-part bid with bill
// rows, industries, assignments and stored subcontract rows, and AddBid saves it under the
// database name of its edition. Export and Import start the program with the edition code, job
// number and industry arguments, and answer the file dialog with the workbook name. Tests read the
// written workbook (Codes, ReadBillSheet) or edit a copy with EditBillWorkbook and import it
// again. They then compare StoredRows or whole-database dumps before and after, and match refusals
// by exact transcript text built from ReadError plus a row message.
const std::string GridProblem = "하도급내역을 나타내는 그리드에 문제가 있습니다.";
// Every import refusal checked here starts with this text and the row message follows it directly,
// so the trailing "\r\r" is part of every expected message.
const std::string ReadError = "Excel file을 읽는 도중 에러가 발생했습니다.\r\r";

// One bill row of the sample bid, filled by aggregate initialization in field order: Part, Cd,
// Class, Kind, Name, Order, Qty, OriQty, M, L, E, then the optional PermitQty, PermitType and New.
// A row that omits the permit fields gets "1" and "".
struct TRow {
    std::string Part;
    std::int64_t Cd;
    std::string Class, Kind, Name, Order;
    double Qty, OriQty, M, L, E;
    std::string PermitQty = "1", PermitType = "";
    bool New = false;
};

// One stored subcontract row of an industry; IndustryBid derives its costs from Qty and the three
// prices rather than storing them here.
struct TStored {
    std::string Industry, Part;
    std::int64_t Cd;
    double Qty, M, L, E;
};

// The tests override these defaults with designated initializers, which C++ requires in
// declaration order, so reordering the fields breaks every call site.
struct TBidSpec {
    int Edition = 2;
    int JudgeWay = 6;
    std::string BidKind = "2";
    std::string CloseDate = "2018-05-01";
    std::string JudgeWayType = "";
};

// Two parts. Part 1: a group, 터파기 (design quantity 12.5), 되메우기 (quantity-revisable), an item
// of kind 1, a sundry line, 포장 (kind 5, order number "1200") and an added item (order "250").
// Part 2: a group and 조적, whose material flag is "N". Industry I01 is assigned 1/2, 1/3 and 2/2
// and stores 1/2 and 2/2; industry I02 stores 1/2 and 1/3; 1/3 is excluded ("0000").
TSampleBid IndustryBid(const TBidSpec& spec) {
    // The spec's edition, judge way, bid kind and judge-way type go straight into the sample
    // options; the close date is set afterwards on the Bid_Info row.
    TSampleBidOptions o;
    o.EditionNo = spec.Edition;
    o.JudgeWay = spec.JudgeWay;
    o.BidKind = spec.BidKind;
    o.JudgeWayType = spec.JudgeWayType;
    o.Parts = {{"토목공사", 1}, {"건축공사", 1}};
    o.SundryRows = false;
    TSampleBid bid = MakeSampleBid(o);
    // The sample's own detail and industry tables are dropped so that only the rows added below
    // exist; every expected code list such as 1/1…2/2 depends on this.
    for (const char* t : {"Bid_Detail", "BID_DETAILNEWREG", "BID_INDUSTRY", "BID_INDUSTRYDETAIL",
                          "BID_INDUSTRYPARTSPEC", "BID_INDUSTRYEXDETAIL"})
        bid.RemoveTable(t);
    // front() assumes the sample has at least one Bid_Info row.
    bid.RowsOf("Bid_Info").front()->Set("BI_BidCloseDate", spec.CloseDate);
    // Row 1/3 sets permit quantity "0" and type "1"; the added item 1/7 sets the same and New, and
    // its OriQty of 0 is never written because New rows skip the original-quantity columns.
    const std::vector<TRow> rows = {
        {"1", 1, "G", "0", "토공", "1", 1, 1, 0, 0, 0},
        {"1", 2, "S", "0", "터파기", "2", 12.5, 12.5, 1000, 2000, 300},
        {"1", 3, "S", "0", "되메우기", "3", 10, 10, 100, 50, 0, "0", "1"},
        {"1", 4, "S", "1", "무대자재", "4", 5, 5, 10, 10, 10},
        {"1", 5, "S", "6", "제경비", "5", 1, 1, 10, 10, 10},
        {"1", 6, "S", "5", "포장", "1200", 3, 3, 10, 20, 30},
        {"1", 7, "S", "0", "신규 배수관", "250", 2, 0, 40, 50, 60, "0", "1", true},
        {"2", 1, "G", "0", "건축", "1", 1, 1, 0, 0, 0},
        {"2", 2, "S", "0", "조적", "2", 4, 4, 500, 600, 70},
    };
    for (const TRow& r : rows) {
        // New rows go to the added-items table; the rest go to Bid_Detail.
        TSampleRow& d = bid.Add(r.New ? "BID_DETAILNEWREG" : "Bid_Detail");
        // Group rows get level 1 and an empty size, item rows level 2 and "D13"; the total price
        // is the sum of the three, e.g. 터파기 1000+2000+300 = 3300.
        d.Set("BP_Cd", r.Part)
            .Set("BD_DetailCd", r.Cd)
            .Set("BD_Class", r.Class)
            .Set("BD_Kind", r.Kind)
            .Set("BD_Level", std::int64_t{r.Class == "G" ? 1 : 2})
            .Set("BD_Name", r.Name)
            .Set("BD_Size", std::string(r.Class == "G" ? "" : "D13"))
            .Set("BD_Unit", std::string("M3"))
            .Set("BD_Qty", r.Qty)
            .Set("BD_MPrice", r.M)
            .Set("BD_LPrice", r.L)
            .Set("BD_EPrice", r.E)
            .Set("BD_TPrice", r.M + r.L + r.E)
            .Set("BD_ORDERNO", r.Order)
            .Set("BD_NPERMITQTY", r.PermitQty)
            .Set("BD_NPERMITTYPE", r.PermitType)
            .Set("BD_Memo", std::string());
        // Only Bid_Detail rows get the original quantity, the empty code, the three "N" negative
        // flags and item kind "0".
        if (!r.New)
            d.Set("BD_ORIQTY", r.OriQty)
                .Set("BD_Acode", std::string())
                .Set("BD_MNEGATIVE", std::string("N"))
                .Set("BD_LNEGATIVE", std::string("N"))
                .Set("BD_ENEGATIVE", std::string("N"))
                .Set("ED_ITEMKIND", std::string("0"));
    }
    // Both industries carry the same name; tests tell them apart only by code.
    for (const char* code : {"I01", "I02"})
        bid.Add("BID_INDUSTRY").Set("BD_INDUSTRYCODE", std::string(code)).Set("BD_INDUSTRYNAME", std::string("토공사업"));
    // Pairs of (industry, (part, code)); the "0000" entry is the exclusion of 1/3 named in the
    // comment above IndustryBid.
    const std::pair<const char*, std::pair<const char*, std::int64_t>> assigned[] = {
        {"I01", {"1", 2}}, {"I01", {"1", 3}}, {"I01", {"2", 2}}, {"0000", {"1", 3}}, {"I02", {"1", 2}}};
    for (const auto& [code, item] : assigned)
        bid.Add("BID_INDUSTRYDETAIL")
            .Set("BD_INDUSTRYCODE", std::string(code))
            .Set("BP_Cd", std::string(item.first))
            .Set("BD_DetailCd", item.second);
    // Costs are quantity times price, e.g. I01's 1/2: 5×900 = 4500, 5×1800 = 9000, 5×270 = 1350,
    // total 5×2970 = 14850.
    const TStored stored[] = {{"I01", "1", 2, 5, 900, 1800, 270},
                              {"I01", "2", 2, 2, 0, 550, 60},
                              {"I02", "1", 2, 6, 800, 1700, 200},
                              {"I02", "1", 3, 7, 90, 40, 0}};
    for (const TStored& s : stored)
        bid.Add("BID_INDUSTRYPARTSPEC")
            .Set("BD_INDUSTRYCODE", s.Industry)
            .Set("BP_Cd", s.Part)
            .Set("BD_DetailCd", s.Cd)
            .Set("BD_Qty", s.Qty)
            .Set("BD_SUBMPrice", s.M)
            .Set("BD_SUBLPrice", s.L)
            .Set("BD_SUBEPrice", s.E)
            .Set("BD_SUBTPRICE", s.M + s.L + s.E)
            .Set("BD_SUBMCOST", s.Qty * s.M)
            .Set("BD_SUBLCOST", s.Qty * s.L)
            .Set("BD_SUBECOST", s.Qty * s.E)
            .Set("BD_SUBTCOST", s.Qty * (s.M + s.L + s.E));
    // Material flag "N" with labour and expense "Y" for 2/2; the edition 8 tests rely on it for
    // the zero material amount and the refused material price.
    bid.Add("BID_INDUSTRYEXDETAIL")
        .Set("BP_Cd", std::string("2"))
        .Set("BD_DetailCd", std::int64_t{2})
        .Set("BD_MSUBCONYN", std::string("N"))
        .Set("BD_LSUBCONYN", std::string("Y"))
        .Set("BD_ESUBCONYN", std::string("Y"));
    return bid;
}

// Edition 1 uses its own database file; every other edition uses "bid.db".
std::string DbName(int edition) {
    return edition == 1 ? "basicbiddataVLN.db" : "bid.db";
}

fs::path AddBid(const TRunTree& tree, const TSampleBid& bid) {
    return tree.AddSampleBid(bid, DbName(bid.Options.EditionNo));
}

// The first argument is "1", the edition padded to two digits, then the database name, e.g.
// edition 3 gives "103bid.db" and edition 1 "101basicbiddataVLN.db".
std::vector<std::string> Args(int edition, const char* job, std::vector<std::string> more) {
    char code[8];
    std::snprintf(code, sizeof code, "1%02d", edition);
    std::vector<std::string> args = {code + DbName(edition), job};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Job 125 or 150 into work/NAME; the job arguments after the industry code and name.
TRunResult Export(const TRunTree& tree, int edition, const char* job, const std::string& name,
                  std::vector<std::string> more = {}) {
    // Export passes the industry name with a slash, "토공/사업"; the proposed-name tests expect it to
    // reappear as "토공_사업".
    more.insert(more.begin(), {"I01", "토공/사업"});
    return RunMorvane(tree, {.Args = Args(edition, job, more), .Answers = {name}});
}

TRunResult Import(const TRunTree& tree, int edition, const char* job, const std::string& name,
                  std::vector<std::string> more = {}) {
    // Import passes the name without the slash; the imports still match the rows written by
    // Export.
    more.insert(more.begin(), {"I01", "토공사업"});
    return RunMorvane(tree, {.Args = Args(edition, job, more), .Answers = {name}});
}

// The stored rows of an industry in code order, every written column as a text.
std::vector<std::string> StoredRows(const fs::path& db, const std::string& industry) {
    TSQLiteDatabase h(db.string(), false);
    // The industry code is bound as a parameter, so both "I01" and "I02" reuse the same query
    // text.
    h.AddParamText(":i", industry);
    std::vector<std::string> out;
    for (TSQLiteTable t = h.GetTable(
             "SELECT BP_CD, BD_DETAILCD, BD_QTY, BD_SUBMPRICE, BD_SUBLPRICE, BD_SUBEPRICE, BD_SUBTPRICE, "
             "BD_SUBMCOST, BD_SUBLCOST, BD_SUBECOST, BD_SUBTCOST FROM BID_INDUSTRYPARTSPEC WHERE BD_INDUSTRYCODE = :i "
             "ORDER BY BP_CD, BD_DETAILCD");
         !t.Eof(); t.Next()) {
        std::string line;
        // Each column is followed by "|", so a row reads "1|2|5|900|…|" with a trailing separator,
        // and every expected string in the tests carries it.
        for (int c = 0; c < t.ColCount(); ++c)
            line += t.FieldAsString(c) + "|";
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> Codes(const TReadSheet& sheet) {
    std::vector<std::string> out;
    // Row 0 is the header; reading stops at the first row without a code, so a notice written
    // below a gap (edition 10) is not taken for a bill row.
    for (int r = 1; r < sheet.Rows && sheet.Has(r, 1); ++r)
        out.push_back(sheet.Text(r, 0) + "/" + sheet.Text(r, 1));
    return out;
}

// The same read by the program's own engine, where only the rows matter.
std::vector<std::string> Codes(const fs::path& path) {
    // The same workbook read by the program's own engine instead of the test reader, as a second
    // check on what job 125 wrote.
    morvane::xls::TXLSBook book;
    book.Filename = path.string();
    book.Read();
    const morvane::xls::TSheet& sheet = book.Sheets().Items(0);
    std::vector<std::string> out;
    // ReadString takes (column, row), the reverse of TReadSheet's (row, column); the loop ends at
    // the first empty code cell.
    for (int r = 1; !sheet.ReadString(1, r).empty(); ++r)
        out.push_back(sheet.ReadString(0, r) + "/" + sheet.ReadString(1, r));
    return out;
}

// Job 125's workbook of the bid in the tree, a copy with the edits, and job 126 run on the copy.
TRunResult ExportEditImport(const TRunTree& tree, int edition, const std::vector<std::string>& extra,
                            const std::vector<TCellEdit>& edits) {
    // Both names start with the prefix that job 125 demands of a chosen name, so the save dialog
    // accepts them on the first answer.
    const std::string name = edition == 1 ? "하도급계획심사업종내역서_a.xls" : "하도급계약내역서_a.xls";
    const TRunResult out = Export(tree, edition, "125", name, extra);
    // EXPECT rather than ASSERT: a failed export is reported, but the edit and the import still
    // run, and their failures show too.
    EXPECT_EQ(out.Status, 0);
    // The edits go to a copy named with an "e" prefix; the exported workbook itself stays
    // unchanged.
    EditBillWorkbook(tree.Work() / name, tree.Work() / ("e" + name), edits);
    return Import(tree, edition, "126", "e" + name, extra);
}

bool Shows(const TRunResult& r, const std::string& text) {
    // Lines are compared whole, not searched, so an expected message must match exactly, including
    // its "\r" separators and any doubled spaces.
    for (const TTranscriptLine& line : r.Transcript)
        if (line.Text == text) return true;
    return false;
}

// ---- job 125 ----

TEST(IndustryBillE2E, RowsByEditionAndCloseDate) {
    struct TCase {
        int Edition;
        std::string CloseDate;
        std::vector<std::string> Extra;
        std::vector<std::string> Rows;
    };
    // Edition 1, and edition 2 before 2018-03-01, list only I01's assigned rows. From 2018-03-01
    // edition 2 lists every bill row except the sundry 1/5 and the added 1/7. With the close date
    // 2018-06-30 10:00 the quantity-revisable 1/3 is gone as well.
    const TCase cases[] = {
        {1, "2018-05-01", {}, {"1/2", "1/3", "2/2"}},
        {2, "2018-02-28", {}, {"1/2", "1/3", "2/2"}},
        {2, "2018-03-01", {}, {"1/1", "1/2", "1/3", "1/4", "1/6", "2/1", "2/2"}},
        {2, "2018-06-30 10:00", {}, {"1/1", "1/2", "1/4", "1/6", "2/1", "2/2"}},
        // Edition 3: the part of argument 3; filter "4" keeps items with a stored quantity.
        {3, "2018-05-01", {"1", "1"}, {"1/2", "1/3", "1/6"}},
        {3, "2018-05-01", {"1", "4"}, {"1/2"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Edition) + " " + c.CloseDate);
        TRunTree tree;
        // Each case gets a fresh tree, so no workbook or database is shared between cases.
        AddBid(tree, IndustryBid({.Edition = c.Edition, .CloseDate = c.CloseDate}));
        const std::string name = c.Edition == 1 ? "하도급계획심사업종내역서_a.xls" : "하도급계약내역서_a.xls";
        const TRunResult r = Export(tree, c.Edition, "125", name, c.Extra);
        ASSERT_EQ(r.Status, 0) << r.Stderr;
        // The streamed front() is evaluated only when the assertion fails, which is when the list
        // is non-empty.
        ASSERT_TRUE(r.Lines("error").empty()) << r.Lines("error").front();
        // Read back through the program's own engine, which stops at the first row without a code.
        EXPECT_EQ(Codes(tree.Work() / name), c.Rows);
    }
}

TEST(IndustryBillE2E, ProposedNameWrongNameAndJudgeWays) {
    TRunTree tree;
    AddBid(tree, IndustryBid({.Edition = 3, .JudgeWay = 6}));
    // The industry's name made safe, the part's name of argument 3; a name without the
    // underscore is refused and the dialog shows again.
    const TRunResult r = RunMorvane(tree, {.Args = Args(3, "125", {"I01", "토공/사업", "1", "1"}),
                                           .Answers = {"하도급계약내역서.xls", "cancel"}});
    EXPECT_EQ(r.Status, 0);
    const auto saves = r.Lines("save");
    ASSERT_EQ(saves.size(), 2u);
    // Prefix, the sample bid's name, the industry name with "/" turned into "_", and the name of
    // part 1 given by argument 3.
    EXPECT_EQ(saves[0].Text, "하도급계약내역서_한빛시 하수관로 정비공사_토공_사업_토목공사.xls");
    EXPECT_EQ(saves[1].Text, saves[0].Text);
    // The expected message has two spaces before the quoted prefix, and Shows compares exactly.
    EXPECT_TRUE(Shows(r, "Error : 하도급계약내역 파일 이름은  \"하도급계약내역서_\" 으로 시작되어야합니다.\r"
                         "하도급계약내역서 파일 이름을 다시 넣어주십시요."));
    EXPECT_FALSE(fs::exists(tree.Work() / "하도급계약내역서.xls"));

    // A part code without a part: the road's message, nothing written.
    const TRunResult noPart = RunMorvane(tree, {.Args = Args(3, "125", {"I01", "토공", "9", "1"}), .Answers = {"x"}});
    EXPECT_TRUE(noPart.Lines("save").empty());
    EXPECT_TRUE(Shows(noPart, "하도급계약내역 Data를 Excel로 내보내기 작업이 실패하였습니다.\r"
                              "공사코드 \"9\"에 해당하는 공사가 없습니다."));

    // Judge way 10 fills no grid.
    TRunTree tree10;
    // Judge way 10 has job 125 refuse with no file written; the revisable-bill tests below use job
    // 150 for this judge way.
    AddBid(tree10, IndustryBid({.Edition = 2, .JudgeWay = 10}));
    const TRunResult jw10 = Export(tree10, 2, "125", "하도급계약내역서_a.xls");
    EXPECT_EQ(jw10.Status, 0);
    EXPECT_TRUE(Shows(jw10, "하도급계약내역 Data를 Excel로 내보내기 작업이 실패하였습니다.\r"
                            "내역 데이타를 나타내는 그리드에 문제가 있습니다."));
    EXPECT_FALSE(fs::exists(tree10.Work() / "하도급계약내역서_a.xls"));
}

TEST(IndustryBillE2E, ColumnsByEditionAndJudgeWay) {
    {
        // Judge way 11 from 2018-06-30: the bid labour price in column 9, whatever is stored.
        TRunTree tree;
        AddBid(tree, IndustryBid({.Edition = 2, .JudgeWay = 11, .CloseDate = "2018-07-01"}));
        ASSERT_EQ(Export(tree, 2, "125", "하도급계약내역서_a.xls").Status, 0);
        const TReadSheet s = ReadBillSheet(tree.Work() / "하도급계약내역서_a.xls");
        // Guards the row used below: with this close date row 2 is 1/2 (row 1 is the group 1/1).
        ASSERT_EQ(s.Text(2, 1), "2");
        // 2000 is the bid labour price of 터파기, not I01's stored 1800.
        EXPECT_EQ(s.At(2, 9).Number(), 2000);
        // Stored material 900 + bid labour 2000 + stored expense 270 = 3170.
        EXPECT_EQ(s.At(2, 13).Number(), 900 + 2000 + 270);
        // I01's stored quantity 5 × bid labour 2000 = 10000.
        EXPECT_EQ(s.At(2, 18).Number(), 5 * 2000); // the bid amount of the subcontract quantity
    }
    {
        // Edition 10: the mark in column 28, the tag in the hidden column 100, the notice two rows
        // below the last.
        TRunTree tree;
        AddBid(tree, IndustryBid({.Edition = 10}));
        ASSERT_EQ(Export(tree, 10, "125", "하도급계약내역서_a.xls").Status, 0);
        const TReadSheet s = ReadBillSheet(tree.Work() / "하도급계약내역서_a.xls");
        EXPECT_EQ(s.Text(1, 28), "[123-45-67890]");
        EXPECT_EQ(s.Text(0, 27), "대공종");
        // Column 27 carries the part-group header and code "01".
        EXPECT_EQ(s.Text(1, 27), "01");
        EXPECT_EQ(s.Width(28), 4352);
        // A column counts as hidden if it is flagged hidden or has zero width.
        EXPECT_TRUE(s.Columns.at(100).second || s.Columns.at(100).first == 0);
        EXPECT_EQ(s.Text(1, 100).rfind("MVO1-", 0), 0u);
        // The seven bill rows of this edition fill rows 1–7, so the notice sits in row 9 and row 8
        // stays empty.
        EXPECT_EQ(s.Text(9, 0), "[123-45-67890] *** 반드시 발주기관에서 배포된 프로그램으로 내보낸 엑셀로 작성해야 합니다!!");
        EXPECT_FALSE(s.Has(8, 0));
    }
    for (int ed : {14, 16}) {
        // Judge-way type 1: material hidden, expense labelled (재료비+경비).
        TRunTree tree;
        AddBid(tree, IndustryBid({.Edition = ed, .JudgeWayType = "1"}));
        ASSERT_EQ(Export(tree, ed, "125", "하도급계약내역서_a.xls").Status, 0);
        const TReadSheet s = ReadBillSheet(tree.Work() / "하도급계약내역서_a.xls");
        // Material price and amount columns are hidden under judge-way type 1.
        for (int col : {7, 8, 15, 16})
            EXPECT_TRUE(s.Columns.at(col).second || s.Columns.at(col).first == 0) << col;
        EXPECT_EQ(s.Text(0, 11), "(재료비+경비) 하도급단가");
        EXPECT_EQ(s.Text(0, 20), "(재료비+경비) 입찰금액");
        // Width -1 means column 27 has no width of its own in these editions.
        EXPECT_EQ(s.Width(27), -1);
    }
    {
        // Edition 8: the material flag "N" gives the material bid amount 0; the price stays.
        TRunTree tree;
        AddBid(tree, IndustryBid({.Edition = 8}));
        // Argument "2" limits the export to part 2, giving its group row and 2/2.
        ASSERT_EQ(Export(tree, 8, "125", "하도급계약내역서_a.xls", {"2"}).Status, 0);
        const TReadSheet s = ReadBillSheet(tree.Work() / "하도급계약내역서_a.xls");
        ASSERT_EQ(Codes(s), (std::vector<std::string>{"2/1", "2/2"}));
        // 조적's material price stays 500 while its amount is 0 under flag "N".
        EXPECT_EQ(s.At(2, 15).Number(), 500);
        EXPECT_EQ(s.At(2, 16).Number(), 0);
        // I01's stored quantity 2 for 2/2 × bid labour 600 = 1200, although I01 stored labour 550.
        EXPECT_EQ(s.At(2, 18).Number(), 2 * 600);
    }
}

// ---- job 126 ----

TEST(IndustryBillE2E, RoundTripsKeepTheStoredRows) {
    struct TCase {
        int Edition;
        std::vector<std::string> Extra;
    };
    // Edition 3 needs the part and the filter, edition 8 only the part; the others need no extra
    // arguments.
    const TCase cases[] = {{1, {}}, {2, {}}, {3, {"1", "1"}}, {8, {"2"}}, {10, {}}, {13, {}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edition);
        TRunTree tree;
        const fs::path db = AddBid(tree, IndustryBid({.Edition = c.Edition}));
        const std::string name = c.Edition == 1 ? "하도급계획심사업종내역서_a.xls" : "하도급계약내역서_a.xls";
        ASSERT_EQ(Export(tree, c.Edition, "125", name, c.Extra).Status, 0);
        // Both industries are captured so the check also shows that importing I01 leaves I02's
        // rows alone.
        const auto before = StoredRows(db, "I01");
        const auto others = StoredRows(db, "I02");
        const TRunResult r = Import(tree, c.Edition, "126", name, c.Extra);
        EXPECT_EQ(r.Status, 0);
        EXPECT_TRUE(r.Lines("warning").empty()) << r.Lines("warning").front();
        // A workbook imported unchanged must store exactly the rows that produced it.
        EXPECT_EQ(StoredRows(db, "I01"), before);
        EXPECT_EQ(StoredRows(db, "I02"), others);
    }
}

TEST(IndustryBillE2E, EditedValuesAreCutByEdition) {
    struct TCase {
        const char* What;
        TBidSpec Spec;
        std::vector<std::string> Extra;
        std::vector<TCellEdit> Edits;
        std::string Row; // the stored row of I01 for 1/2 (or 1/3) afterwards
    };
    // Rows of 1/2: edition 1 row 1, edition 2 (every row) row 2, the others row 2 as well.
    const TCase cases[] = {
        {"quantity ed2", {.Edition = 2}, {}, {TCellEdit::Number(2, 6, "1.23456")},
         "1|2|1.2|900|1800|270|2970|1080|2160|324|3564|"},
        {"quantity ed1", {.Edition = 1}, {}, {TCellEdit::Number(1, 6, "1.23456")},
         "1|2|1.2345|900|1800|270|2970|1111|2222|333|3666|"},
        {"whole design quantity ed2", {.Edition = 2}, {}, {TCellEdit::Number(3, 6, "1.7")},
         "1|3|1|0|0|0|0|0|0|0|0|"},
        {"labour ed1", {.Edition = 1}, {}, {TCellEdit::Number(1, 9, "1234.56")},
         "1|2|5|900|1234.5|270|2404.5|4500|6172|1350|12022|"},
        {"labour ed3", {.Edition = 3}, {"1", "1"}, {TCellEdit::Number(1, 9, "1234.56")},
         "1|2|5|900|1234|270|2404|4500|6170|1350|12020|"},
        {"rounded ed13", {.Edition = 13}, {}, {TCellEdit::Number(2, 6, "1.5"), TCellEdit::Number(2, 7, "3")},
         "1|2|1.5|3|1800|270|2073|5|2700|405|3110|"},
        {"cut ed5", {.Edition = 5}, {}, {TCellEdit::Number(2, 6, "1.5"), TCellEdit::Number(2, 7, "3")},
         "1|2|1.5|3|1800|270|2073|4|2700|405|3109|"},
        {"no material amount ed14", {.Edition = 14, .JudgeWayType = "1"}, {}, {},
         "1|2|5|900|1800|270|2970|0|9000|1350|10350|"},
        {"no material amount ed16", {.Edition = 16, .JudgeWayType = "1"}, {}, {},
         "1|2|5|900|1800|270|2970|0|9000|1350|10350|"},
    };
    // The expected rows: ed2 keeps one decimal, 1.2 × 900 = 1080, 1.2 × 2970 = 3564. Ed1 keeps
    // four decimals and cuts amounts, 1.2345 × 900 = 1111.05 → 1111. Labour ed1 keeps 1234.5 with
    // 5 × 1234.5 = 6172.5 → 6172, ed3 keeps 1234. Ed13 rounds 1.5 × 3 = 4.5 → 5 and 1.5 × 2073 =
    // 3109.5 → 3110, ed5 cuts them to 4 and 3109. Eds 14 and 16 store a material amount of 0 and a
    // total of 9000 + 1350.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TRunTree tree;
        const fs::path db = AddBid(tree, IndustryBid(c.Spec));
        const TRunResult r = ExportEditImport(tree, c.Spec.Edition, c.Extra, c.Edits);
        ASSERT_EQ(r.Status, 0);
        ASSERT_TRUE(r.Lines("warning").empty()) << r.Lines("warning").front();
        const auto rows = StoredRows(db, "I01");
        // The first four characters, "1|2|" or "1|3|", pick the row; found stays empty when no
        // stored row starts with them.
        const std::string code = c.Row.substr(0, 4);
        std::string found;
        for (const std::string& row : rows)
            if (row.rfind(code, 0) == 0) found = row;
        EXPECT_EQ(found, c.Row);
    }
}

TEST(IndustryBillE2E, RefusalsLeaveTheDatabaseAsItWas) {
    struct TCase {
        const char* What;
        TBidSpec Spec;
        std::vector<std::string> Extra;
        std::vector<TCellEdit> Edits;
        std::string Message;
    };
    // Edition 1 rows are 1/2, 1/3, 2/2 in sheet rows 1–3, and messages count from 1, so sheet row
    // r is reported as r+1. First case: 7 + I02's stored 6 = 13 > 12.5. Second: row 3 renamed to
    // 1/2 gives 1 + I02's 6 = 7 against 4, the bid quantity of the row's own 2/2. Third: row 1
    // renamed to 2/2 gives 7, within 12.5, so the code comparison refuses it.
    const TCase cases[] = {
        {"two industries over the bid quantity", {.Edition = 1}, {}, {TCellEdit::Number(1, 6, "7")},
         "2번째 줄의 세부공종의 전체하도급수량(13)은 입찰수량(12.5)을 초과할수 없습니다."},
        // The other industries' quantities are those of the codes the sheet row names: an edited
        // code meets the quantity rule before the codes are compared.
        {"edited code, over the bid quantity with its quantities",
         {.Edition = 1},
         {},
         {TCellEdit::Text(3, 0, "1"), TCellEdit::Number(3, 6, "1")},
         "4번째 줄의 세부공종의 전체하도급수량(7)은 입찰수량(4)을 초과할수 없습니다."},
        {"edited code, within the bid quantity with its quantities",
         {.Edition = 1},
         {},
         {TCellEdit::Text(1, 0, "2"), TCellEdit::Number(1, 6, "7")},
         "2 번째 줄의 공종코드(2, 1)가 원래 입찰 Data와 다릅니다."},
        {"text in a price", {.Edition = 1}, {}, {TCellEdit::Text(1, 7, "1,000원")},
         "2번째 줄의 재료비(1,000원)는 문자가 허용되지 않습니다."},
        {"labour locked", {.Edition = 3, .JudgeWay = 11}, {"1", "1"}, {TCellEdit::Number(1, 9, "1999")},
         "2 번째 줄의 노무비(1999)는 수정할 수 없습니다."},
        {"another bidder's workbook", {.Edition = 10}, {}, {TCellEdit::Text(1, 28, "[999-99-99999]")},
         "배포한 프로그램으로 내보낸 엑셀로 작성된 파일이 아닙니다.\r배포한 프로그램으로 내보낸 엑셀로 작성하셔야 합니다!!"},
        {"price under flag N", {.Edition = 8}, {"2"}, {TCellEdit::Number(2, 7, "100")},
         "3번째 줄의 하도급재료비단가(100)는 입력이 허용되지 않습니다."},
        {"negative price under flag N", {.Edition = 3}, {"1", "1"}, {TCellEdit::Number(1, 11, "-5")},
         "2 번째 줄의 경비(-5)는 음(-)의 단가가 허용이 되지 않습니다."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TRunTree tree;
        const fs::path db = AddBid(tree, IndustryBid(c.Spec));
        // The whole database is dumped so that a refusal changing any table, not just the stored
        // rows, fails the check.
        const std::string dump = DumpDatabase(db);
        const TRunResult r = ExportEditImport(tree, c.Spec.Edition, c.Extra, c.Edits);
        EXPECT_EQ(r.Status, 1);
        // On failure the first warning is printed, if there is one.
        EXPECT_TRUE(Shows(r, ReadError + c.Message)) << (r.Lines("warning").empty() ? "" : r.Lines("warning")[0].Text);
        EXPECT_EQ(DumpDatabase(db), dump);
    }
    // A workbook that cannot be read (the stored rows are already being fetched beside its read,
    // or, in edition 11, the grid problem is already known): only the read failure shows.
    for (int edition : {5, 11}) {
        SCOPED_TRACE(edition);
        TRunTree tree;
        const fs::path db = AddBid(tree, IndustryBid({.Edition = edition}));
        const std::string dump = DumpDatabase(db);
        // The named workbook does not exist, so the read itself fails.
        const TRunResult r = Import(tree, edition, "126", "하도급계약내역서_없음.xls", {"1"});
        EXPECT_EQ(r.Status, 1);
        EXPECT_TRUE(Shows(r, "지정된 경로의 파일을 찾을 수 없습니다.\r\r다시 한번 확인하고 시도하여 주십시오."));
        // Exactly one warning and no progress line: no row check or stored-row message appears
        // beside the read failure.
        EXPECT_EQ(r.Lines("warning").size(), 1u);
        EXPECT_TRUE(r.Lines("progress").empty());
        EXPECT_EQ(DumpDatabase(db), dump);
    }
}

// A bill big enough to have its rows written while the later ones are still checked: a refusal
// far down the sheet, after rows were written, leaves the database as it was, and the import
// stores what it stores when the rows are checked and written one after the other (the program
// kept to one processor).
TEST(IndustryBillE2E, ABigBillWrittenWhileCheckedKeepsAllOrNothing) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid(
        MakeSampleBid({.EditionNo = 5, .BidKind = "2", .JudgeWay = 6, .Industries = true, .PartRows = 2400}));
    const auto args = [](const char* job, std::vector<std::string> more) { return Args(5, job, std::move(more)); };
    const std::string name = "하도급계약내역서_big.xls";
    ASSERT_EQ(RunMorvane(tree, {.Args = args("125", {"4100", "토공사업"}), .Answers = {name}}).Status, 0);
    const fs::path pristine = tree.Work() / "pristine.db";
    // A copy of the untouched database, restored before each of the two imports below so both
    // start from the same state.
    fs::copy_file(db, pristine);
    const std::string dump = DumpDatabase(db);

    // The name cell of sheet row 2300 is changed, far below rows that have already been written
    // when it is reached.
    EditBillWorkbook(tree.Work() / name, tree.Work() / ("e" + name), {TCellEdit::Text(2300, 2, "바뀐 품명")});
    const TRunResult refused = RunMorvane(tree, {.Args = args("126", {"4100"}), .Answers = {"e" + name}});
    EXPECT_EQ(refused.Status, 1);
    ASSERT_EQ(refused.Lines("warning").size(), 1u);
    // The message starts with the read-error prefix and row 2301, sheet row 2300 counted from 1.
    EXPECT_EQ(refused.Lines("warning")[0].Text.rfind(ReadError + "2301", 0), 0u) << refused.Lines("warning")[0].Text;
    // Rows written before the refusal must not remain.
    EXPECT_EQ(DumpDatabase(db), dump);

    // Restores the database, imports the unedited workbook and returns the dump with the first
    // progress line; at(0) throws if no progress line was shown.
    const auto import = [&] {
        fs::copy_file(pristine, db, fs::copy_options::overwrite_existing);
        const TRunResult r = RunMorvane(tree, {.Args = args("126", {"4100"}), .Answers = {name}});
        EXPECT_EQ(r.Status, 0);
        EXPECT_TRUE(r.Lines("warning").empty());
        return std::make_pair(DumpDatabase(db), r.Lines("progress").at(0).Text);
    };
    const auto apart = import();
    cpu_set_t all, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    CPU_ZERO(&one);
    // Keeps only the first processor the test may run on, so the program runs its checks and
    // writes one after the other.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0); // the program started now inherits it
    const auto inOrder = import();
    // Restores the test's own affinity for the tests that follow; the result is not checked.
    sched_setaffinity(0, sizeof all, &all);
    // The import must change the database, or the comparison below would prove nothing.
    EXPECT_NE(inOrder.first, dump);
    // The same dump and the same progress text whether or not checking and writing overlap.
    EXPECT_EQ(apart, inOrder);
}

TEST(IndustryBillE2E, GroupRowTextBidKindOneAndEditionsWithoutRows) {
    {
        // The same text in a group row reads as 0.
        TRunTree tree;
        const fs::path db = AddBid(tree, IndustryBid({.Edition = 2}));
        ASSERT_EQ(Export(tree, 2, "125", "하도급계약내역서_a.xls").Status, 0);
        EditBillWorkbook(tree.Work() / "하도급계약내역서_a.xls", tree.Work() / "e.xls",
                         {TCellEdit::Text(1, 7, "1,000원")});
        const auto before = StoredRows(db, "I01");
        EXPECT_EQ(Import(tree, 2, "126", "e.xls").Status, 0);
        EXPECT_EQ(StoredRows(db, "I01"), before);
    }
    {
        // Bid kind "1" stores nothing: the industry's rows go, the other industry's stay.
        TRunTree tree;
        const fs::path db = AddBid(tree, IndustryBid({.Edition = 2, .BidKind = "1"}));
        ASSERT_EQ(Export(tree, 2, "125", "하도급계약내역서_a.xls").Status, 0);
        const auto others = StoredRows(db, "I02");
        EXPECT_EQ(Import(tree, 2, "126", "하도급계약내역서_a.xls").Status, 0);
        // Bid kind "1" removes I01's stored rows and writes none.
        EXPECT_TRUE(StoredRows(db, "I01").empty());
        EXPECT_EQ(StoredRows(db, "I02"), others);
    }
    {
        // Edition 11 has no stored rows to compare with: refused, nothing deleted.
        TRunTree tree;
        const fs::path db = AddBid(tree, IndustryBid({.Edition = 11}));
        ASSERT_EQ(Export(tree, 11, "125", "하도급계약내역서_a.xls", {"1"}).Status, 0);
        const std::string dump = DumpDatabase(db);
        const TRunResult r = Import(tree, 11, "126", "하도급계약내역서_a.xls", {"1"});
        EXPECT_EQ(r.Status, 1);
        // The edition 11 import is refused with the grid message, and the dump below shows that
        // nothing was deleted first.
        EXPECT_TRUE(Shows(r, ReadError + GridProblem));
        EXPECT_EQ(DumpDatabase(db), dump);
    }
}

// ---- jobs 150 and 151 ----

TEST(IndustryBillE2E, RevisableBillUnderJudgeWay10) {
    TRunTree tree;
    TSampleBid bid = IndustryBid({.Edition = 2, .JudgeWay = 10});
    for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
        if (r->Text("BP_Cd") == "1" && r->Text("BD_DetailCd") == "2") r->Set("BD_ORIQTY", 10.5);
    const fs::path db = AddBid(tree, bid);
    const std::string name = "하도급계약내역서_a.xls";
    // Job 150 with part "1" writes part 1 only.
    const TRunResult r = Export(tree, 2, "150", name, {"1"});
    ASSERT_EQ(r.Status, 0);
    ASSERT_TRUE(r.Lines("error").empty()) << r.Lines("error").front();
    EXPECT_EQ(r.Lines("save").at(0).Text, "하도급계약내역서_한빛시 하수관로 정비공사_토공_사업_토목공사.xls");
    const TReadSheet s = ReadBillSheet(tree.Work() / name);
    // The added item by its order number: after 4, before 1200.
    ASSERT_EQ(Codes(s), (std::vector<std::string>{"1/1", "1/2", "1/3", "1/4", "1/7", "1/6"}));
    // Sheet row 5 is the added 1/7; rows 3 and 5 (1/3 and 1/7, both permit type "1") share the
    // label of column 26, and row 2 (1/2) has the other.
    EXPECT_EQ(s.Text(5, 23), "물량내역수정 허용 공종");
    EXPECT_EQ(s.Text(5, 26), "가설공종");
    EXPECT_EQ(s.Text(3, 26), "가설공종");
    EXPECT_EQ(s.Text(2, 26), "일반공종");
    EXPECT_EQ(s.Text(0, 26), "내역수정공종구분");

    // Quantity of 1/3; quantity and labour of 1/2; quantity and material of the added 1/7.
    EditBillWorkbook(tree.Work() / name, tree.Work() / "e.xls",
                     {TCellEdit::Number(3, 6, "2.34567"), TCellEdit::Number(2, 6, "2.34567"),
                      TCellEdit::Number(2, 9, "1500.7"), TCellEdit::Number(5, 6, "1"),
                      TCellEdit::Number(5, 7, "40")});
    // Part 2's stored row, last in code order; the import of part 1 must leave it as it was.
    const auto part2 = StoredRows(db, "I01").back();
    const TRunResult in = Import(tree, 2, "151", "e.xls", {"1"});
    ASSERT_EQ(in.Status, 0);
    ASSERT_TRUE(in.Lines("warning").empty()) << in.Lines("warning").front();
    // 1/2 keeps 2.3 and labour 1500: 2.3 × 900 = 2070, 2.3 × 1500 = 3450, 2.3 × 270 = 621, 2.3 ×
    // 2670 = 6141. 1/3 keeps 2.345 with zero prices, and 1/7 is stored with quantity 1 and
    // material 40.
    EXPECT_EQ(StoredRows(db, "I01"), (std::vector<std::string>{"1|2|2.3|900|1500|270|2670|2070|3450|621|6141|",
                                                               "1|3|2.345|0|0|0|0|0|0|0|0|",
                                                               "1|7|1|40|0|0|40|40|0|0|40|", part2}));
}

TEST(IndustryBillE2E, RevisableBillOtherJudgeWaysWriteNoFile) {
    TRunTree tree;
    AddBid(tree, IndustryBid({.Edition = 2, .JudgeWay = 6}));
    const TRunResult r = Export(tree, 2, "150", "하도급계약내역서_a.xls", {"1"});
    EXPECT_EQ(r.Status, 0);
    // Under judge way 6, job 150 refuses with the subcontract grid message, the one the edition 11
    // import gives after the read error.
    EXPECT_TRUE(Shows(r, "하도급계약내역 Data를 Excel로 내보내기 작업이 실패하였습니다.\r" + GridProblem));
    EXPECT_FALSE(fs::exists(tree.Work() / "하도급계약내역서_a.xls"));
}

} // namespace

namespace {

// ---- numbers beyond the bound of what an import stores ----

// One cell of jobs 126 and 151 and the values typed into it: each refuses the workbook with its
// message and leaves the database as it was, without an infinite value anywhere.
struct TBoundCase {
    // Name labels the instance, Export and Import are job numbers, and Row and Col address the
    // cell that each out-of-bound value is typed into.
    const char* Name;
    TBidSpec Spec;
    const char* Export;
    const char* Import;
    std::vector<std::string> Extra;
    int Row, Col;
    const char* Label;      // the cell's label in the row's messages
    const char* TextEnding; // the ending of the text-in-number message
};
// gtest prints the case by its name instead of dumping the struct's bytes in failure output.
void PrintTo(const TBoundCase& c, std::ostream* os) {
    *os << c.Name;
}

class IndustryBillBound : public ::testing::TestWithParam<TBoundCase> {};

TEST_P(IndustryBillBound, RefusesTheRowAndWritesNothing) {
    const TBoundCase& c = GetParam();
    TRunTree tree;
    const fs::path db = AddBid(tree, IndustryBid(c.Spec));
    const std::string name =
        c.Spec.Edition == 1 ? "하도급계획심사업종내역서_a.xls" : "하도급계약내역서_a.xls";
    ASSERT_EQ(Export(tree, c.Spec.Edition, c.Export, name, c.Extra).Status, 0);
    const std::string before = DumpDatabase(db);
    // Each value comes with the message ending the program must give for it; TextEnding is passed
    // so the text-in-number case can end as this cell's label requires.
    for (const auto& v : morvane::bills::test::OutOfBoundEdits(c.Row, c.Col, c.TextEnding)) {
        SCOPED_TRACE(v.Edit.Value);
        // The previous value's copy is removed before the next one is written under the same name.
        fs::remove(tree.Work() / ("e" + name));
        EditBillWorkbook(tree.Work() / name, tree.Work() / ("e" + name), {v.Edit});
        const TRunResult r = Import(tree, c.Spec.Edition, c.Import, "e" + name, c.Extra);
        EXPECT_EQ(r.Status, 1);
        // Exactly one warning, titled as shown, whose message is the read-error prefix, Row+1, the
        // label and the value's ending, e.g. Row 1 gives "2번째 줄의 하도급수량(" followed by the ending.
        EXPECT_EQ(r.Lines("warning"), (std::vector<TTranscriptLine>{
                                          {"warning", "Excel 불러오기 오류",
                                           ReadError + std::to_string(c.Row + 1) + c.Label + v.Message}}));
        EXPECT_EQ(DumpDatabase(db), before);
        // No REAL column anywhere may hold an infinite value after the refusal.
        EXPECT_EQ(InfiniteReals(db), std::vector<std::string>{});
    }
}

constexpr const char* PriceText = morvane::bills::test::PriceTextEnding;
constexpr const char* QuantityText = morvane::bills::test::QuantityTextEnding;

// Job 126 cases use edition 1 row 1 (1/2), the joined column case edition 14 row 2, and job 151
// row 2 (1/2 in the revisable bill). The name generator uses Name, so each must be unique and a
// valid test name.
INSTANTIATE_TEST_SUITE_P(
    Industry, IndustryBillBound,
    ::testing::Values(
        TBoundCase{
            "Job126Quantity", {.Edition = 1}, "125", "126", {}, 1, 6, "번째 줄의 하도급수량(", QuantityText},
        TBoundCase{"Job126Material", {.Edition = 1}, "125", "126", {}, 1, 7, "번째 줄의 재료비(", PriceText},
        TBoundCase{"Job126Labour", {.Edition = 1}, "125", "126", {}, 1, 9, "번째 줄의 노무비(", PriceText},
        TBoundCase{"Job126Expense", {.Edition = 1}, "125", "126", {}, 1, 11, "번째 줄의 경비(", PriceText},
        TBoundCase{"Job126JoinedMaterialAndExpense",
                   {.Edition = 14, .JudgeWayType = "1"},
                   "125",
                   "126",
                   {},
                   2,
                   11,
                   "번째 줄의 (재료비+경비)(",
                   PriceText},
        TBoundCase{"Job151Quantity",
                   {.Edition = 2, .JudgeWay = 10},
                   "150",
                   "151",
                   {"1"},
                   2,
                   6,
                   "번째 줄의 하도급수량(",
                   QuantityText},
        TBoundCase{"Job151Material",
                   {.Edition = 2, .JudgeWay = 10},
                   "150",
                   "151",
                   {"1"},
                   2,
                   7,
                   "번째 줄의 재료비(",
                   PriceText},
        TBoundCase{"Job151Labour",
                   {.Edition = 2, .JudgeWay = 10},
                   "150",
                   "151",
                   {"1"},
                   2,
                   9,
                   "번째 줄의 노무비(",
                   PriceText},
        TBoundCase{"Job151Expense",
                   {.Edition = 2, .JudgeWay = 10},
                   "150",
                   "151",
                   {"1"},
                   2,
                   11,
                   "번째 줄의 경비(",
                   PriceText}),
    [](const ::testing::TestParamInfo<TBoundCase>& info) { return std::string(info.param.Name); });

// A quantity and a labour price each within the bound whose amount is not: the message names the
// amount, not the price.
TEST(IndustryBillE2E, AnAmountBeyondTheBoundIsNamedAsTheAmount) {
    const struct {
        TBidSpec Spec;
        const char* Export;
        const char* Import;
        std::vector<std::string> Extra;
        int Row;
    } cases[] = {{{.Edition = 1}, "125", "126", {}, 1},
                 {{.Edition = 2, .JudgeWay = 10}, "150", "151", {"1"}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Import);
        TRunTree tree;
        const fs::path db = AddBid(tree, IndustryBid(c.Spec));
        const std::string name =
            c.Spec.Edition == 1 ? "하도급계획심사업종내역서_a.xls" : "하도급계약내역서_a.xls";
        ASSERT_EQ(Export(tree, c.Spec.Edition, c.Export, name, c.Extra).Status, 0);
        // Material and expense are set to 0 so that only the labour amount exceeds the bound:
        // 999000000000000 × 2992 = 2.989008E18.
        EditBillWorkbook(tree.Work() / name, tree.Work() / ("e" + name),
                         {TCellEdit::Number(c.Row, 6, "999000000000000"), TCellEdit::Number(c.Row, 7, "0"),
                          TCellEdit::Number(c.Row, 9, "2992"), TCellEdit::Number(c.Row, 11, "0")});
        const std::string before = DumpDatabase(db);
        const TRunResult r = Import(tree, c.Spec.Edition, c.Import, "e" + name, c.Extra);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Lines("warning"),
                  (std::vector<TTranscriptLine>{
                      {"warning", "Excel 불러오기 오류",
                       ReadError + std::to_string(c.Row + 1) +
                           "번째 줄의 노무비 금액(2.989008E18)은 허용 범위를 벗어난 값입니다."}}));
        // The amount refusal also leaves every table as it was.
        EXPECT_EQ(DumpDatabase(db), before);
    }
}

} // namespace
