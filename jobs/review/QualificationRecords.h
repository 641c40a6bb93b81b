// The bidder's qualification records (수행능력): construction records, site personnel and the two
// kinds of sales shares. Each kind makes a round trip through a workbook: an export lists every
// stored record by the names of its classification (업종, 공종그룹, 공종 of BID_COMCODE) and an
// import replaces the stored records with the sheet's rows, filed again under the codes of those
// names.
//
// What this unit keeps in one place for the eight jobs:
//  - the person's code tables (the export's texts and the import's codes come from one table);
//  - the SQL pieces: the names of a record's chain, the nation's name, the chain and nation
//    codes of a row's names;
//  - the export road: the plain-list palette, every cell a right-aligned text;
//  - the import road: every row checked before the transaction, then the deletion and one
//    INSERT ... SELECT per row in one transaction; refusals and unreadable files in a "경고" box,
//    status 0.
#pragma once

#include "app/MorvaneRun.h"
#include "jobs/bills/BillLayout.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace morvane::review {

// ---- the person's coded factors ----

struct TCodeText {
    int Code;
    const char* Text;
};
std::span<const TCodeText> GradeCodes();    // BP_GRADE: 등급계수
std::span<const TCodeText> PositionCodes(); // BP_POSITION: 경력계수
std::span<const TCodeText> YearCodes();     // BP_YEAR: 관리능력계수
// The code of a text, exactly as written; 0 when the table has none.
int CodeOfText(std::span<const TCodeText> table, const std::string& text);
// SQL: the text of the stored code in column `column`, "" for any other code.
std::string CodeTextSql(std::span<const TCodeText> table, const std::string& column);

// ---- SQL pieces over BID_COMCODE ----

// The names of a record's chain as three SQL expressions (industry, group, work type), each ""
// unless its level resolves: the industry by code 1, the group by code 2 under code 1, the work
// type by code 3 under code 2 (a level resolves only under a resolved parent). One name per
// record even where a code repeats.
struct TChainNames {
    std::string Industry, Group, WorkType;
};
TChainNames ChainNamesSql(const std::string& code1, const std::string& code2, const std::string& code3);
// The industry's name of code 1 alone, "" when it is no industry.
std::string IndustryNameSql(const std::string& code1);
// The name of the stored nation code: the NATIONTYPE names of codes 1 and 2, "" for another.
std::string NationNameSql(const std::string& column);
// The NATIONTYPE code of the name bound as :BC_GUBUN, the lowest where the name repeats.
std::string NationCodeSql();
// "FROM ... WHERE ... ORDER BY ... LIMIT 1" over the chain A (industry), B (group), C (work type)
// of the names bound as :N1, :N2, :N3: the chain of the lowest codes where the names match more.
std::string ChainSelectTail();
// The same for the industry A alone, named :N1.
std::string IndustrySelectTail();

// ---- the exports ----

struct TQualificationColumn {
    const char* Head;
    int ResultCol; // the list's column, by position
    bool Amount;   // FormatAmountText of the text (thousands separators)
    int Width;     // 1/256 of a character
};

struct TQualificationExport {
    std::string Word;     // "시공실적": the file prefix is Word + "_"
    std::string Document; // the progress texts' name: "수행능력 시공실적"
    std::vector<TQualificationColumn> Columns;
    std::function<TSQLiteTable()> Query;
};

void RunQualificationExport(Tfrm_Excel& form, const TQualificationExport& job);

// ---- the imports ----

// Row messages: the row number (r + 1) directly followed by the text.
inline constexpr const char* IndustryRefusal = " 번째 줄의 정확한 업종을 입력해 주시기 바랍니다.";
inline constexpr const char* GroupRefusal = " 번째 줄의 정확한 공종그룹을 입력해 주시기 바랍니다.";
inline constexpr const char* WorkTypeRefusal = " 번째 줄의 정확한 공종을 입력해 주시기 바랍니다.";
inline constexpr const char* NationRefusal = " 번째 줄의 정확한 국적을 입력해 주시기 바랍니다.";
inline constexpr const char* GradeRefusal = " 번째 줄의 정확한 등급계수를 입력해 주시기 바랍니다.";
inline constexpr const char* PositionRefusal = " 번째 줄의 정확한 경려계수를 입력해 주시기 바랍니다.";
inline constexpr const char* YearRefusal = " 번째 줄의 정확한 관리능력계수를 입력해 주시기 바랍니다.";
inline constexpr const char* AmountRefusal = " 번째 줄의 정확한 총 공사 금액을 입력해 주시기 바랍니다.";
inline constexpr const char* RateRefusal = " 번째 줄의 정확한 지분율을 입력해 주시기 바랍니다.";
inline constexpr const char* ResultRefusal = " 번째 줄의 정확한 시공평가결과를 입력해 주시기 바랍니다.";
inline constexpr const char* SizeRefusal = " 번째 줄의 정확한 실적규모를 입력해 주시기 바랍니다.";

std::string RowRefusal(int row, const char* text);

// The classification checks of a row, in order: the industry of column 0, then (levels 3) the
// group of column 1 under it and the work type of column 2 under both. Empty: the row passes.
std::string ChainCheck(Tdm_main& dm, const xls::TSheet& sheet, int row, int levels);
// The nation name of the column.
std::string NationCheck(Tdm_main& dm, const xls::TSheet& sheet, int row, int col);
// The number of a cell's text as the imports check and store it: spaces, tabs and line breaks at
// either end and thousands separators passed over, an empty (or blank) cell 0; false for a text
// with anything else that is no part of a number ("60abc"), with value 0.
bool CellNumber(const std::string& text, long double& value);
// A cell that is no CellNumber, or a number beyond the bound of what an import stores
// (WithinImportBound).
std::string NumberCheck(const xls::TSheet& sheet, int row, int col, const char* text);

// Binds the cell's number (CellNumber) cut to a whole number, as an integer.
void BindWhole(TSQLiteDatabase& db, const std::string& name, const std::string& text);
// Binds the cell's number (CellNumber): an integer when it has no fraction, else a floating-point
// value.
void BindNumber(TSQLiteDatabase& db, const std::string& name, const std::string& text);
// Binds the three names of the chain columns 0, 1, 2 as :N1, :N2, :N3.
void BindChainNames(TSQLiteDatabase& db, const xls::TSheet& sheet, int row);
// Columns 0 to 7 that the construction records and the same-work sales share: the chain, the
// construction name (3), the nation (4), the amount (5), the rate (6) and the date (7). The checks
// in their order, and the bindings :N1-:N3, :BC_CONSTNAME, :BC_GUBUN, :BC_TCOST and :BC_RATE
// (whole) and :BC_DTAE.
std::string RecordColumnsCheck(Tdm_main& dm, const xls::TSheet& sheet, int row);
void BindRecordColumns(TSQLiteDatabase& db, const xls::TSheet& sheet, int row);
// Runs a row's INSERT; a statement that stores no row (the classification changed since the
// check) is an error, so the import rolls back instead of losing the record.
void InsertRow(TSQLiteDatabase& db, const std::string& sql, int row);

// The heads of an export's columns, which the import finds in its sheet's first used row.
std::vector<std::string> HeadsOf(const std::vector<TQualificationColumn>& columns);

struct TQualificationImport {
    // The heads the kind's export writes (HeadsOf its columns): a sheet whose first used row
    // does not hold them is refused, so that another kind's sheet, or one whose head row was
    // cleared, deletes nothing.
    std::vector<std::string> Head;
    std::function<void(TSQLiteDatabase&)> Deletion;
    // The job's checks of one row; an empty text: the row passes.
    std::function<std::string(const xls::TSheet&, int)> Check;
    std::function<void(TSQLiteDatabase&, const xls::TSheet&, int)> Insert;
};

void RunQualificationImport(Tfrm_Excel& form, const TQualificationImport& job);

} // namespace morvane::review
