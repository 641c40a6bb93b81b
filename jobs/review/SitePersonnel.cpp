// Jobs 102 and 103: the site personnel (시공인력) out to a workbook and back. The person's
// coded factors travel as their texts (등급계수, 경력계수, 관리능력계수); the import stores the
// codes again and refuses any other text.
#include "app/MorvaneRun.h"
#include "jobs/review/QualificationRecords.h"

using namespace morvane::review;

namespace {

// Built once on first call. The export writes these headings and the import's Head comes from the
// same list, so both sides agree on this order: construction name in column 3, person in 4, the
// three coded factors in 5 to 7.
const std::vector<TQualificationColumn>& PersonnelColumns() {
    static const std::vector<TQualificationColumn> columns = {
        {"업    종", 0, false, 4096}, {"공종그룹", 1, false, 4096},     {"공    종", 2, false, 4096},
        {"공 사 명", 3, false, 8192}, {"성    명", 4, false, 4096},     {"등급계수", 5, false, 4096},
        {"경력계수", 6, false, 4096}, {"관리능력계수", 7, false, 4096},
    };
    return columns;
}

} // namespace

void Tfrm_Excel::ExportSitePersonnel() {
    TQualificationExport job;
    job.Word = "시공인력";
    job.Document = "수행능력 시공인력";
    job.Columns = PersonnelColumns();
    job.Query = [this] { return dm_main.GetSitePersonnelList(); };
    RunQualificationExport(*this, job);
}

void Tfrm_Excel::ImportSitePersonnel() {
    TQualificationImport job;
    job.Head = HeadsOf(PersonnelColumns());
    // The deletion clears every BID_PERSON row, not only those of one group.
    job.Deletion = [](TSQLiteDatabase& db) { db.ExecSQL("DELETE FROM BID_PERSON"); };
    // The first refusal wins: the chain check through column 3, then the three factor texts.
    // CodeOfText returning 0 counts as an unknown text, so a factor whose code were 0 would be
    // refused too.
    job.Check = [this](const morvane::xls::TSheet& sheet, int row) {
        std::string refusal = ChainCheck(dm_main, sheet, row, 3);
        if (refusal.empty() && CodeOfText(GradeCodes(), sheet.ReadString(5, row)) == 0)
            refusal = RowRefusal(row, GradeRefusal);
        if (refusal.empty() && CodeOfText(PositionCodes(), sheet.ReadString(6, row)) == 0)
            refusal = RowRefusal(row, PositionRefusal);
        if (refusal.empty() && CodeOfText(YearCodes(), sheet.ReadString(7, row)) == 0)
            refusal = RowRefusal(row, YearRefusal);
        return refusal;
    };
    // The insert maps the same texts with the same tables, so a row that passed the check binds
    // nonzero codes. BP_SEQ is the table's maximum plus 1, counted over every row.
    job.Insert = [](TSQLiteDatabase& db, const morvane::xls::TSheet& sheet, int row) {
        BindChainNames(db, sheet, row);
        db.AddParamText(":BP_CONSTNAME", sheet.ReadString(3, row));
        db.AddParamText(":BP_NAME", sheet.ReadString(4, row));
        db.AddParamInt(":BP_GRADE", CodeOfText(GradeCodes(), sheet.ReadString(5, row)));
        db.AddParamInt(":BP_POSITION", CodeOfText(PositionCodes(), sheet.ReadString(6, row)));
        db.AddParamInt(":BP_YEAR", CodeOfText(YearCodes(), sheet.ReadString(7, row)));
        InsertRow(
            db,
            "INSERT INTO BID_PERSON (BP_SEQ, BP_CODE1, BP_CODE2, BP_CODE3, BP_CONSTNAME, BP_NAME, BP_GRADE,"
            " BP_POSITION, BP_YEAR)"
            " SELECT (SELECT IFNULL(MAX(BP_SEQ), 0) + 1 FROM BID_PERSON), A.BC_CODE, B.BC_CODE, C.BC_CODE,"
            " :BP_CONSTNAME, :BP_NAME, :BP_GRADE, :BP_POSITION, :BP_YEAR " +
                ChainSelectTail(),
            row);
    };
    RunQualificationImport(*this, job);
}
