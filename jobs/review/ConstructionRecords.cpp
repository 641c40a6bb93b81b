// Jobs 100 and 101: the construction records (시공실적) out to a workbook and back. The import
// replaces every stored record with the sheet's rows, numbered from 1 in sheet order.
#include "app/MorvaneRun.h"
#include "jobs/review/QualificationRecords.h"

using namespace morvane::review;

namespace {

// The list's columns: 1 industry, 3 group, 5 work type, 6 name, 7 nation, 8 amount, 9 date,
// 10 evaluation result, 11 rate, 12 size.
const std::vector<TQualificationColumn>& ConstructionColumns() {
    // Each entry holds the head text, the column index in GetConstructionRecordList's result,
    // whether the value is an amount, and the width. The sheet order is not the query order: sheet
    // column 6 is the rate (result column 11) and column 7 is the date (result column 9), and the
    // import's checks and binds read the sheet columns in that order.
    static const std::vector<TQualificationColumn> columns = {
        {"업        종", 1, false, 4096}, {"공 종  그 룹", 3, false, 4096},
        {"공        종", 5, false, 4096}, {"공   사   명", 6, false, 8192},
        {"국내  / 해외", 7, false, 4096}, {"총 공사 금액", 8, true, 4096},
        {"지 분 율 (%)", 11, true, 4096}, {"준공일자(YYYY/MM/DD)", 9, false, 8192},
        {"시공평가결과", 10, true, 4096}, {"실적규모(m)", 12, true, 8192},
    };
    // Built once and shared, so the heads written by the export are the same heads the import
    // expects.
    return columns;
}

} // namespace

void Tfrm_Excel::ExportConstructionRecords() {
    TQualificationExport job;
    job.Word = "시공실적";
    job.Document = "수행능력 시공실적";
    job.Columns = ConstructionColumns();
    // The query is only stored here and runs later, inside the export.
    job.Query = [this] { return dm_main.GetConstructionRecordList(); };
    RunQualificationExport(*this, job);
}

void Tfrm_Excel::ImportConstructionRecords() {
    TQualificationImport job;
    job.Head = HeadsOf(ConstructionColumns());
    job.Deletion = [this](TSQLiteDatabase& db) {
        // This runs before the first row is inserted. It empties the table only when it holds a
        // record, so the new BC_SEQ values count again from 1.
        if (dm_main.GetConstructionRecords().Count() > 0) db.ExecSQL("DELETE FROM BID_CONSTRUCTION");
    };
    // The checks run in order and the first refusal wins: the classification chain, the nation,
    // the amount and the rate, then column 8 (the evaluation result) and column 9 (the size).
    job.Check = [this](const morvane::xls::TSheet& sheet, int row) {
        std::string refusal = RecordColumnsCheck(dm_main, sheet, row);
        if (refusal.empty()) refusal = NumberCheck(sheet, row, 8, ResultRefusal);
        if (refusal.empty()) refusal = NumberCheck(sheet, row, 9, SizeRefusal);
        return refusal;
    };
    // BindRecordColumns binds the parameter as :BC_DTAE, and the SQL below must use that exact
    // name.
    job.Insert = [](TSQLiteDatabase& db, const morvane::xls::TSheet& sheet, int row) {
        BindRecordColumns(db, sheet, row);
        BindNumber(db, ":BC_CONRESULT", sheet.ReadString(8, row));
        BindNumber(db, ":BC_LEN", sheet.ReadString(9, row));
        // BC_SEQ is MAX + 1 at the moment of each insert, so the rows are numbered in sheet order.
        // The three codes come from the one row of ChainSelectTail. If the names no longer form a
        // chain, no row is selected and InsertRow throws.
        InsertRow(
            db,
            "INSERT INTO BID_CONSTRUCTION (BC_SEQ, BC_CODE1, BC_CODE2, BC_CODE3, BC_CONSTNAME, BC_GUBUN,"
            " BC_TCOST, BC_RATE, BC_DATE, BC_CONRESULT, BC_LEN)"
            " SELECT (SELECT IFNULL(MAX(BC_SEQ), 0) + 1 FROM BID_CONSTRUCTION), A.BC_CODE, B.BC_CODE,"
            " C.BC_CODE, :BC_CONSTNAME, " +
                NationCodeSql() + ", :BC_TCOST, :BC_RATE, :BC_DTAE, :BC_CONRESULT, :BC_LEN " +
                ChainSelectTail(),
            row);
    };
    RunQualificationImport(*this, job);
}
