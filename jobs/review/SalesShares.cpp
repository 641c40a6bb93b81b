// Jobs 104 to 107: the sales shares (매출액비중) out to a workbook and back, title 1 (the same work
// group, 동일공종그룹: jobs 104 and 105) and title 2 (the industry, 해당업종: jobs 106 and 107).
// An import replaces the rows of its own title only, numbered from 1 within it; the amount
// column is stored as BC_TCOST and the rate column as BC_RATE. Title-2 rows carry the industry
// alone: their codes 2 and 3 are 0.
#include "app/MorvaneRun.h"
#include "jobs/review/QualificationRecords.h"

using namespace morvane::review;

namespace {

// The list's columns: 1 industry, 3 group, 5 work type, 6 name, 7 amount, 8 rate, 9 date,
// 11 nation.
const std::vector<TQualificationColumn>& SameWorkColumns() {
    static const std::vector<TQualificationColumn> columns = {
        {"업        종", 1, false, 4096},  {"공 종  그 룹", 3, false, 4096},
        {"공        종", 5, false, 4096},  {"공   사   명", 6, false, 8192},
        {"국내  / 해외", 11, false, 4096}, {"총 공사 금액", 7, true, 4096},
        {"지 분 율 (%)", 8, true, 4096},   {"준공일자(YYYY/MM/DD)", 9, false, 8192},
    };
    return columns;
}

} // namespace

void Tfrm_Excel::ExportSameWorkSales() {
    TQualificationExport job;
    job.Word = "동일공종";
    job.Document = "매출액비중 동일공종그룹";
    job.Columns = SameWorkColumns();
    job.Query = [this] { return dm_main.GetSameWorkSalesList(); };
    RunQualificationExport(*this, job);
}

void Tfrm_Excel::ImportSameWorkSales() {
    TQualificationImport job;
    job.Head = HeadsOf(SameWorkColumns());
    job.Deletion = [](TSQLiteDatabase& db) { db.ExecSQL("DELETE FROM BID_SALES WHERE BC_TITLE = 1"); };
    job.Check = [this](const morvane::xls::TSheet& sheet, int row) {
        return RecordColumnsCheck(dm_main, sheet, row);
    };
    job.Insert = [](TSQLiteDatabase& db, const morvane::xls::TSheet& sheet, int row) {
        BindRecordColumns(db, sheet, row);
        InsertRow(
            db,
            "INSERT INTO BID_SALES (BC_TITLE, BC_SEQ, BC_CODE1, BC_CODE2, BC_CODE3, BC_CONSTNAME, BC_GUBUN,"
            " BC_TCOST, BC_RATE, BC_DATE)"
            " SELECT 1, (SELECT IFNULL(MAX(BC_SEQ), 0) + 1 FROM BID_SALES WHERE BC_TITLE = 1), A.BC_CODE,"
            " B.BC_CODE, C.BC_CODE, :BC_CONSTNAME, " +
                NationCodeSql() + ", :BC_TCOST, :BC_RATE, :BC_DTAE " + ChainSelectTail(),
            row);
    };
    RunQualificationImport(*this, job);
}

namespace {

// The list's columns: 1 industry, 2 name, 3 amount, 4 nation, 5 rate, 6 date.
const std::vector<TQualificationColumn>& IndustrySalesColumns() {
    static const std::vector<TQualificationColumn> columns = {
        {"업        종", 1, false, 4096}, {"공   사   명", 2, false, 8192},
        {"국내  / 해외", 4, false, 4096}, {"총 공사 금액", 3, true, 4096},
        {"지 분 율 (%)", 5, true, 4096},  {"준공일자(YYYY/MM/DD)", 6, false, 8192},
    };
    return columns;
}

} // namespace

void Tfrm_Excel::ExportIndustrySales() {
    TQualificationExport job;
    job.Word = "해당업종";
    job.Document = "매출액비중 해당업종";
    job.Columns = IndustrySalesColumns();
    job.Query = [this] { return dm_main.GetIndustrySalesList(); };
    RunQualificationExport(*this, job);
}

void Tfrm_Excel::ImportIndustrySales() {
    TQualificationImport job;
    job.Head = HeadsOf(IndustrySalesColumns());
    job.Deletion = [](TSQLiteDatabase& db) { db.ExecSQL("DELETE FROM BID_SALES WHERE BC_TITLE = 2"); };
    job.Check = [this](const morvane::xls::TSheet& sheet, int row) {
        std::string refusal = ChainCheck(dm_main, sheet, row, 1);
        if (refusal.empty()) refusal = NationCheck(dm_main, sheet, row, 2);
        if (refusal.empty()) refusal = NumberCheck(sheet, row, 3, AmountRefusal);
        if (refusal.empty()) refusal = NumberCheck(sheet, row, 4, RateRefusal);
        return refusal;
    };
    job.Insert = [](TSQLiteDatabase& db, const morvane::xls::TSheet& sheet, int row) {
        db.AddParamText(":N1", sheet.ReadString(0, row));
        db.AddParamText(":BC_CONSTNAME", sheet.ReadString(1, row));
        db.AddParamText(":BC_GUBUN", sheet.ReadString(2, row));
        BindWhole(db, ":BC_TCOST", sheet.ReadString(3, row));
        BindWhole(db, ":BC_RATE", sheet.ReadString(4, row));
        db.AddParamText(":BC_DTAE", sheet.ReadString(5, row));
        InsertRow(
            db,
            "INSERT INTO BID_SALES (BC_TITLE, BC_SEQ, BC_CODE1, BC_CODE2, BC_CODE3, BC_CONSTNAME, BC_GUBUN,"
            " BC_TCOST, BC_RATE, BC_DATE)"
            " SELECT 2, (SELECT IFNULL(MAX(BC_SEQ), 0) + 1 FROM BID_SALES WHERE BC_TITLE = 2), A.BC_CODE,"
            " 0, 0, :BC_CONSTNAME, " +
                NationCodeSql() + ", :BC_TCOST, :BC_RATE, :BC_DTAE " + IndustrySelectTail(),
            row);
    };
    RunQualificationImport(*this, job);
}
