// The qualification records' shared pieces (see QualificationRecords.h).
#include "jobs/review/QualificationRecords.h"

#include "app/u_SysLib.h"
#include "jobs/bills/DirectExport.h"
#include "jobs/bills/DirectImport.h"
#include "jobs/bills/NumberBound.h"
#include "jobs/reasons/ReasonPalettes.h"
#include "platform/NumberText.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace morvane::review {

namespace {

// CodeTextSql compares the column against these codes as quoted texts, so the stored values are
// expected as '1', '2' and so on.
constexpr TCodeText Grades[] = {{1, "3년 이상"}, {2, "5년 이상"}, {3, "10년 이상"}};
constexpr TCodeText Positions[] = {{1, "특급"}, {2, "고급"}, {3, "중급"}, {4, "초급"}};
constexpr TCodeText Years[] = {{1, "2년 미만"}, {2, "2년 이상"}, {3, "5년 이상"}};

// Codes are texts; the lowest is the smallest number, then the smallest text.
std::string LowestFirst(const std::string& column) {
    // The codes are ordered by their integer value, and then by text to break ties. For '10', '2'
    // and '02': '02' and '2' both rank before '10', and '02' comes before '2' as text.
    return "CAST(" + column + " AS INTEGER), " + column;
}

// A whole value that fits a 64-bit integer is bound as one; anything larger as floating point.
void BindValue(TSQLiteDatabase& db, const std::string& name, long double value) {
    // 9.2e18 stays under the int64 maximum of about 9.22e18, so the cast cannot overflow. For
    // example, 1500.0 is bound as the integer 1500, while 12.5 or 1e19 is bound as a double.
    if (value == std::trunc(value) && std::fabs(value) < 9.2e18L)
        db.AddParamInt(name, static_cast<std::int64_t>(value));
    else
        db.AddParamFloat(name, static_cast<double>(value));
}

} // namespace

std::span<const TCodeText> GradeCodes() {
    return Grades;
}
std::span<const TCodeText> PositionCodes() {
    return Positions;
}
std::span<const TCodeText> YearCodes() {
    return Years;
}

// The text must match a table entry exactly. Any other text, including "", gives 0.
int CodeOfText(std::span<const TCodeText> table, const std::string& text) {
    for (const TCodeText& c : table)
        if (text == c.Text) return c.Code;
    return 0;
}

// For Grades and "r.BP_GRADE" this builds "CASE r.BP_GRADE WHEN '1' THEN '3년 이상' WHEN '2' THEN '5년
// 이상' WHEN '3' THEN '10년 이상' ELSE '' END".
std::string CodeTextSql(std::span<const TCodeText> table, const std::string& column) {
    std::string sql = "CASE " + column;
    for (const TCodeText& c : table)
        sql += " WHEN '" + std::to_string(c.Code) + "' THEN '" + c.Text + "'";
    return sql + " ELSE '' END";
}

// A group name resolves only when the group's BC_NAME2 is code1 and the industry exists. A
// work-type name also requires that group link to hold. Where BID_COMCODE repeats a code, the
// first row by rowid supplies the name.
TChainNames ChainNamesSql(const std::string& code1, const std::string& code2, const std::string& code3) {
    const std::string industryExists =
        "EXISTS (SELECT 1 FROM BID_COMCODE a WHERE a.BC_CODEGUBUN = 'BPGUBUN' AND a.BC_CODE = " + code1 + ")";
    const std::string groupWhere = "b.BC_CODEGUBUN = 'GROUP' AND b.BC_CODE = " + code2 +
                                   " AND b.BC_NAME2 = " + code1 + " AND " + industryExists;
    TChainNames names;
    names.Industry = IndustryNameSql(code1);
    names.Group = "IFNULL((SELECT b.BC_NAME1 FROM BID_COMCODE b WHERE " + groupWhere +
                  " ORDER BY b.rowid LIMIT 1), '')";
    names.WorkType =
        "IFNULL((SELECT c.BC_NAME1 FROM BID_COMCODE c WHERE c.BC_CODEGUBUN = 'GONGGUBUN' AND c.BC_CODE = " +
        code3 + " AND c.BC_NAME2 = " + code2 + " AND EXISTS (SELECT 1 FROM BID_COMCODE b WHERE " +
        groupWhere + ") ORDER BY c.rowid LIMIT 1), '')";
    return names;
}

std::string IndustryNameSql(const std::string& code1) {
    // The first matching row by rowid wins, and "" is returned when the code is missing.
    return "IFNULL((SELECT a.BC_NAME1 FROM BID_COMCODE a WHERE a.BC_CODEGUBUN = 'BPGUBUN' AND a.BC_CODE = " +
           code1 + " ORDER BY a.rowid LIMIT 1), '')";
}

std::string NationNameSql(const std::string& column) {
    auto name = [](const char* code) {
        return std::string("IFNULL((SELECT n.BC_NAME1 FROM BID_COMCODE n WHERE n.BC_CODEGUBUN = 'NATIONTYPE' "
                           "AND n.BC_CODE = '") +
               code + "' ORDER BY n.rowid LIMIT 1), '')";
    };
    // Only the stored values '1' and '2' are looked up. Any other value, NULL included, shows "".
    return "CASE " + column + " WHEN '1' THEN " + name("1") + " WHEN '2' THEN " + name("2") + " ELSE '' END";
}

std::string NationCodeSql() {
    // The subquery picks the lowest code whose name equals :BC_GUBUN. It gives NULL when none
    // matches, but NationCheck has refused such a row before the insert.
    return "(SELECT n.BC_CODE FROM BID_COMCODE n WHERE n.BC_CODEGUBUN = 'NATIONTYPE' AND n.BC_NAME1 = "
           ":BC_GUBUN "
           "ORDER BY " +
           LowestFirst("n.BC_CODE") + " LIMIT 1)";
}

std::string ChainSelectTail() {
    // This completes an INSERT ... SELECT with the one lowest A, B, C code triple whose names
    // match :N1-:N3 and whose BC_NAME2 links form a chain. If there is no match, the select yields
    // no row.
    return "FROM BID_COMCODE A"
           " JOIN BID_COMCODE B ON B.BC_CODEGUBUN = 'GROUP' AND B.BC_NAME2 = A.BC_CODE"
           " JOIN BID_COMCODE C ON C.BC_CODEGUBUN = 'GONGGUBUN' AND C.BC_NAME2 = B.BC_CODE"
           " WHERE A.BC_CODEGUBUN = 'BPGUBUN' AND A.BC_NAME1 = :N1 AND B.BC_NAME1 = :N2 AND C.BC_NAME1 = :N3"
           " ORDER BY " +
           LowestFirst("A.BC_CODE") + ", " + LowestFirst("B.BC_CODE") + ", " + LowestFirst("C.BC_CODE") +
           " LIMIT 1";
}

std::string IndustrySelectTail() {
    // Same as ChainSelectTail for the industry level alone, and it needs only :N1.
    return "FROM BID_COMCODE A WHERE A.BC_CODEGUBUN = 'BPGUBUN' AND A.BC_NAME1 = :N1 ORDER BY " +
           LowestFirst("A.BC_CODE") + " LIMIT 1";
}

// ---- the exports ----

void RunQualificationExport(Tfrm_Excel& form, const TQualificationExport& job) {
    using namespace morvane::bills;
    auto list = std::make_shared<TDirectExport>();
    list->Document = job.Document;
    // Every qualification list uses the plain list formats, whatever the job. HeadFormat 1 below
    // refers to that table.
    list->Palette = [](xls::TXLSBook& book) { morvane::reasons::AddPlainListCellFormats(book); };
    list->Sheet.Name = job.Word;
    list->Sheet.HeadFormat = 1;
    list->Sheet.HeadHeight = 0; // the head row keeps the default height
    for (std::size_t i = 0; i < job.Columns.size(); ++i) {
        const TQualificationColumn& c = job.Columns[i];
        const int col = static_cast<int>(i);
        // The sheet column is the entry's position in job.Columns, and ResultCol is where its
        // value sits in the query's result.
        list->Sheet.Widths.push_back({col, col, c.Width});
        list->Sheet.Columns.push_back(
            {col, std::string(c.Head), c.Amount ? TSheetCell::Amount : TSheetCell::Text, c.ResultCol, 3});
    }
    // The query is copied into the lambda, so the export does not rely on job still existing when
    // it runs.
    list->Query = [query = job.Query] {
        std::vector<TSQLiteTable> tables;
        tables.push_back(query());
        return tables;
    };
    TBillExportJob road = DirectExportRoad(form, form.sdlg_Bid, job.Word + "_", list);
    road.DocumentName = job.Word; // the wrong-name text names the word without its "_"
    RunBillExport(form, road);
}

// ---- the imports ----

std::vector<std::string> HeadsOf(const std::vector<TQualificationColumn>& columns) {
    // The heads come back in column order, matching the row the export writes.
    std::vector<std::string> heads;
    for (const TQualificationColumn& c : columns)
        heads.emplace_back(c.Head);
    return heads;
}

std::string RowRefusal(int row, const char* text) {
    // Row is a 0-based sheet index, so row 4 refuses as "5" followed by the text.
    return std::to_string(row + 1) + text;
}

// With fewer than 3 levels only the industry in column 0 is checked. Otherwise the group (column
// 1) and the work type (column 2) are checked in turn, and the first failure is returned.
std::string ChainCheck(Tdm_main& dm, const xls::TSheet& sheet, int row, int levels) {
    const std::string industry = sheet.ReadString(0, row);
    if (dm.FindBpGubunName(industry).Eof()) return RowRefusal(row, IndustryRefusal);
    if (levels < 3) return {};
    const std::string group = sheet.ReadString(1, row);
    if (dm.FindGroupName(industry, group).Eof()) return RowRefusal(row, GroupRefusal);
    if (dm.FindGongGubunName(industry, group, sheet.ReadString(2, row)).Eof())
        return RowRefusal(row, WorkTypeRefusal);
    return {};
}

std::string NationCheck(Tdm_main& dm, const xls::TSheet& sheet, int row, int col) {
    // This checks that a NATIONTYPE row is named by the cell. The names it accepts are not tied to
    // the codes '1' and '2' that NationNameSql shows.
    return dm.FindNationTypeCode(sheet.ReadString(col, row)).Eof() ? RowRefusal(row, NationRefusal)
                                                                   : std::string();
}

// Outer blanks are trimmed and every comma removed, so " 1,234.5 " parses as 1234.5. A blank cell
// is accepted as 0. Otherwise the result is whatever TryTextToFloat returns.
bool CellNumber(const std::string& text, long double& value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    value = 0;
    if (begin == end) return true;
    std::string digits;
    for (std::size_t i = begin; i < end; ++i)
        if (text[i] != ',') digits += text[i];
    return TryTextToFloat(digits, value);
}

std::string NumberCheck(const xls::TSheet& sheet, int row, int col, const char* text) {
    long double value = 0;
    // Beyond the bound a value would be bound as infinity or lose its units.
    if (CellNumber(sheet.ReadString(col, row), value) && morvane::bills::WithinImportBound(value)) return {};
    return RowRefusal(row, text);
}

// Check has already accepted this text, so the parse result is not tested again. The value is
// passed through TruncTo with 0 before BindValue chooses between integer and double.
void BindWhole(TSQLiteDatabase& db, const std::string& name, const std::string& text) {
    long double value = 0;
    CellNumber(text, value);
    BindValue(db, name, TruncTo(0, value));
}

void BindNumber(TSQLiteDatabase& db, const std::string& name, const std::string& text) {
    long double value = 0;
    CellNumber(text, value);
    BindValue(db, name, value);
}

void BindChainNames(TSQLiteDatabase& db, const xls::TSheet& sheet, int row) {
    // These names feed the :N1-:N3 parameters of ChainSelectTail and IndustrySelectTail.
    db.AddParamText(":N1", sheet.ReadString(0, row));
    db.AddParamText(":N2", sheet.ReadString(1, row));
    db.AddParamText(":N3", sheet.ReadString(2, row));
}

// This covers sheet columns 0-6 of every record: the chain, the nation in column 4, the amount in
// column 5 and the rate in column 6. The first refusal is returned.
std::string RecordColumnsCheck(Tdm_main& dm, const xls::TSheet& sheet, int row) {
    std::string refusal = ChainCheck(dm, sheet, row, 3);
    if (refusal.empty()) refusal = NationCheck(dm, sheet, row, 4);
    if (refusal.empty()) refusal = NumberCheck(sheet, row, 5, AmountRefusal);
    if (refusal.empty()) refusal = NumberCheck(sheet, row, 6, RateRefusal);
    return refusal;
}

// Names and date are bound as the cell texts. The nation text becomes a code inside NationCodeSql.
// The amount and rate go through BindWhole.
void BindRecordColumns(TSQLiteDatabase& db, const xls::TSheet& sheet, int row) {
    BindChainNames(db, sheet, row);
    db.AddParamText(":BC_CONSTNAME", sheet.ReadString(3, row));
    db.AddParamText(":BC_GUBUN", sheet.ReadString(4, row));
    BindWhole(db, ":BC_TCOST", sheet.ReadString(5, row));
    BindWhole(db, ":BC_RATE", sheet.ReadString(6, row));
    db.AddParamText(":BC_DTAE", sheet.ReadString(7, row));
}

void InsertRow(TSQLiteDatabase& db, const std::string& sql, int row) {
    // An INSERT ... SELECT whose chain lookup found nothing changes 0 rows, and that case is
    // turned into an exception naming the 1-based sheet row.
    db.ExecSQL(sql);
    if (db.RowsChanged() != 1)
        throw std::runtime_error("Sheet row " + std::to_string(row + 1) +
                                 " no longer matches the classification; nothing was stored");
}

// The lambdas hold db and job by reference, so both must live until RunDirectImport returns.
// Before runs the deletion once, ahead of the rows. Row inserts and never refuses, leaving all
// refusals to Check.
void RunQualificationImport(Tfrm_Excel& form, const TQualificationImport& job) {
    using namespace morvane::bills;
    TSQLiteDatabase& db = *form.dm_main.BidDb;
    TDirectImport road;
    road.Dialog = &form.odlg_Bid;
    road.Head = job.Head;
    road.Check = job.Check;
    road.Before = [&db, &job] { job.Deletion(db); };
    road.Row = [&db, &job](const xls::TSheet& sheet, int row) {
        job.Insert(db, sheet, row);
        return std::string();
    };
    road.Refuse = [&form](const std::string& text) { form.Ui.WarningBox(text, "경고"); };
    road.ReadFailure = [&form] { form.Ui.WarningBox("형식에 맞지 않은 엑셀 파일을 불러왔습니다.", "경고"); };
    RunDirectImport(form, road);
}

} // namespace morvane::review
