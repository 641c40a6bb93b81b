/*
 * Builds the bill workbooks that the import tests read. The bid's Bid_Info row gives both a layout
 * context and the origin marks. WriteBillWorkbook then picks an export statement by job, runs it
 * for one part, fills a column grid and writes the sheet through the engine's writer. The helpers
 * that follow write a workbook with no cells, a workbook with another program's heads, and the
 * out-of-bound edit cases. EditBillWorkbook rewrites a workbook cell by cell through an outside
 * python3 script.
 */
#include "BillWorkbooks.h"

#include "TestSupport.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillOriginMarks.h"
#include "jobs/bills/BillQueries.h"
#include "jobs/bills/CodedBillLayouts.h"
#include "jobs/bills/CodedBillQueries.h"
#include "platform/NumberText.h"
#include "platform/SQLiteDatabase.h"
#include "xls/XLSBook.h"

#include <gtest/gtest.h>

namespace morvane::bills::test {

namespace {

// BidContext and BidMarks each run this query on their own, so either can be called alone.
TSQLiteTable BidInfo(TSQLiteDatabase& db) {
    return db.GetTable("SELECT * FROM Bid_Info");
}

} // namespace

TBillContext BidContext(TSQLiteDatabase& db) {
    const TSQLiteTable info = BidInfo(db);
    TBillContext c;
    const std::string orgId = info.FieldByName("BI_ORDERORGID");
    // The edition number is the order org id after its first character, so an id like "E10" gives
    // edition 10.
    c.EditionNo = StrToInt(orgId.substr(1));
    c.BidKind = info.FieldByName("BI_BidKind");
    c.JudgeWay = StrToInt(info.FieldByName("BI_JudgeWay"));
    const std::string type = info.FieldByName("BI_JUDGEWAYTYPE");
    const int ed = c.EditionNo;
    // The judge-way type is read only for editions 4, 8, 14 and 16, and only when the field is
    // non-empty; otherwise it keeps TBillContext's default.
    if ((ed == 4 || ed == 8 || ed == 14 || ed == 16) && !type.empty()) c.JudgeWayType = StrToInt(type);
    // The price-basis flag is 1 only for editions 1 to 15 with BI_STDDIV "1", so edition 16 gets 0
    // whatever the field holds.
    c.PriceBasisFlag = ed >= 1 && ed <= 15 && info.FieldByName("BI_STDDIV") == "1" ? 1 : 0;
    c.PriceBasisLabel = c.PriceBasisFlag ? "표준시장단가" : "실적공사비";
    c.FileSpecVer = info.FieldByName("BI_FILESPECVER");
    c.HasFileSpecVer = !c.FileSpecVer.empty();
    // An absent version still reads as "7.7", while HasFileSpecVer keeps the fact that it was
    // absent.
    if (!c.HasFileSpecVer) c.FileSpecVer = "7.7";
    return c;
}

TBillMarks BidMarks(TSQLiteDatabase& db) {
    const TSQLiteTable info = BidInfo(db);
    const std::string coRegNo = info.FieldByName("BI_CoRegNo");
    TBillMarks marks;
    marks.Mark = BidderRegistrationMark(coRegNo);
    marks.Tag = BillOriginTag(coRegNo, info.FieldByName("BI_OrderOrg"));
    marks.Notice = BillOriginNotice(marks.Mark);
    return marks;
}

void WriteBillWorkbook(const std::filesystem::path& dbPath, TBillJob job, const std::filesystem::path& out,
                       bool itemsOnly, const std::string& partCd) {
    TSQLiteDatabase db(dbPath.string(), false);
    const TBillContext context = BidContext(db);
    std::string sql;
    // Compact and grouped jobs share one statement, and only that statement depends on itemsOnly.
    if (job == TBillJob::Compact || job == TBillJob::Grouped)
        sql = CompactBillSql(context.EditionNo, itemsOnly);
    else if (job == TBillJob::GroupPermit)
        sql = GroupPermitBillSql();
    else if (IsCodedBillJob(job))
        sql = CodedBillSql(job);
    else
        sql = AdequacyBillSql(job, context.EditionNo);
    TBillRows rows = RunBillQuery(db, sql, partCd, context.PriceBasisLabel);
    TColumnGrid grid;
    FillBillGrid(grid, BillGridLayout(job, context), rows, nullptr);
    const std::unique_ptr<xls::TXLSBook> book = xls::TXLSBook::CreateJobFormComponent();
    book->Filename = out.string();
    std::string error;
    // The marks are read again from the database, and WritePlainBillRows serves as the row writer
    // for every job.
    WriteBillSheet(*book, grid, nullptr, error, BillSheetLayout(job, context), BidMarks(db),
                   WritePlainBillRows);
    // ASSERT_EQ returns from this void helper at once, so the caller must check HasFatalFailure
    // before it reads the file.
    ASSERT_EQ(error, "") << "the bid gets no workbook from this export";
}

void WriteBlankWorkbook(const std::filesystem::path& target) {
    auto book = xls::TXLSBook::CreateJobFormComponent();
    book->Filename = target.string();
    book->Write();
}

void WriteForeignWorkbook(const std::filesystem::path& target) {
    auto book = xls::TXLSBook::CreateJobFormComponent();
    xls::TSheet& sheet = book->Sheets()[0];
    sheet.WriteString(0, 0, "이름", 0);
    sheet.WriteString(1, 0, "전화번호", 0);
    sheet.WriteString(2, 0, "주소", 0);
    book->Filename = target.string();
    book->Write();
}

std::vector<TOutOfBound> OutOfBoundEdits(int row, int col, const std::string& textEnding) {
    // The number cases expect the upper-case exponent form in their messages, while the text case
    // repeats the cell's own text before the caller's ending.
    return {{TCellEdit::Number(row, col, "1e308"), "1E308)는 허용 범위를 벗어난 값입니다."},
            {TCellEdit::Number(row, col, "-1e308"), "-1E308)는 허용 범위를 벗어난 값입니다."},
            {TCellEdit::Text(row, col, "1e309"), "1e309" + textEnding}};
}

void EditBillWorkbook(const std::filesystem::path& source, const std::filesystem::path& target,
                      const std::vector<TCellEdit>& edits) {
    using xls::test::ShellQuote;
    std::string command = "/usr/bin/python3 " + ShellQuote(MORVANE_XLWT_EDIT_BILL) + " " +
                          ShellQuote(source.string()) + " " + ShellQuote(target.string());
    for (const TCellEdit& e : edits) {
        // Each edit becomes one argument of the form row,col,kind; for example, row 3, column 8
        // with number 5 gives "3,8,n:5".
        std::string edit = std::to_string(e.Row) + "," + std::to_string(e.Col) + ",";
        switch (e.Kind) {
        case TCellEdit::TKind::Number:
            edit += "n:" + e.Value;
            break;
        case TCellEdit::TKind::Text:
            edit += "s:" + e.Value;
            break;
        case TCellEdit::TKind::Blank:
            edit += "blank";
            break;
        }
        command += " " + ShellQuote(edit);
    }
    const xls::test::CommandResult r = xls::test::RunCommand(command);
    // A non-zero exit fails the test and shows the script's output.
    ASSERT_EQ(r.Status, 0) << r.Output;
}

} // namespace morvane::bills::test
