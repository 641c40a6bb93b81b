// Jobs 3 and 4: the unit-price breakdown (단가산출서) of one reason paper out to a workbook and
// back. Job 3 writes the paper's Bid_DanGa lines on the direct export road, without a proposed
// name, prefix check or overwrite question. Job 4 reads such a workbook and replaces the paper's
// lines in the bid database and in a second database (job argument 2). Both take the reason
// number as job argument 1 and end with status 0, except for a database error (a second database
// that cannot be opened or has no breakdown table, a write either database refuses), which shows
// the database's message in "실행오류" and ends with status 1.
//
// Job 4 writes both databases or neither, but for one window: the second database is opened and
// its lines read before the workbook is even chosen; each database's line codes start after its
// own largest code once the paper's lines are deleted; the second database commits only once
// both have taken every row, just before the bid database, and any failure before that rolls
// both back. A failure of the bid database's own commit after the second's (a full disk, a
// crash) leaves the second database written.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "platform/NumberText.h"
#include "jobs/bills/DirectExport.h"
#include "jobs/bills/DirectImport.h"
#include "jobs/reasons/ProofDb.h"
#include "jobs/reasons/ReasonPalettes.h"

#include <stdexcept>

using namespace morvane;
using namespace morvane::bills;

namespace {

// The breakdown sheet: the description wrapped, the four amounts right-aligned as stored. The
// columns read GetDangaRows by position: 1 BDG_Detail, 2 to 5 the amounts.
TBillSheetLayout BreakdownSheet() {
    TBillSheetLayout s;
    s.Name = "단가산출";
    s.HeadHeight = 0;
    s.Widths = {{0, 0, 17920}, {1, 1, 4096}, {2, 2, 4096}, {3, 3, 4096}, {4, 4, 4096}};
    s.Columns = {{0, "내    용", TSheetCell::Lines, 1, 5},
                 {1, "재 료 비", TSheetCell::Text, 2, 3},
                 {2, "노 무 비", TSheetCell::Text, 3, 3},
                 {3, "경    비", TSheetCell::Text, 4, 3},
                 {4, "합    계", TSheetCell::Text, 5, 3}};
    return s;
}

// The text without the blanks and control characters at its end.
std::string TrimRight(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(0, end);
}

// The largest line code of a database after the paper's lines went; 0 for an empty table.
std::int64_t LineCodeStart(Tdm_main& dm, TSQLiteDatabase& db) {
    const TSQLiteTable max = dm.GetMaxDangaCode(db);
    const std::string code = max.FieldByName("BDGCD");
    return code.empty() ? 0 : static_cast<std::int64_t>(TruncFloat(StrToFloatDef0(code)));
}

// One database's part of the import: its delete, its start and its inserts.
struct TBreakdownTarget {
    TSQLiteDatabase* Db = nullptr;
    bool KeepTrailingBlanks = false;
    std::int64_t Start = 0;

    void Begin(Tdm_main& dm, std::int64_t BR_No) {
        Db->AddParamInt(":BR_No", BR_No);
        Db->ExecSQL("DELETE FROM Bid_DanGa WHERE BR_No = :BR_No");
        Start = LineCodeStart(dm, *Db);
    }
    void Insert(std::int64_t BR_No, int k, const std::string& detail, long double m, long double l,
                long double e) {
        Db->AddParamInt(":BDG_CD", Start + k);
        Db->AddParamInt(":BR_No", BR_No);
        Db->AddParamInt(":BDG_No", 100LL * k);
        Db->AddParamText(":BDG_Detail", KeepTrailingBlanks ? detail : TrimRight(detail));
        Db->AddParamFloat(":BDG_MCost", static_cast<double>(m));
        Db->AddParamFloat(":BDG_LCost", static_cast<double>(l));
        Db->AddParamFloat(":BDG_ECost", static_cast<double>(e));
        Db->AddParamFloat(":BDG_TCost", static_cast<double>(m + l + e));
        Db->ExecSQL(
            "INSERT INTO Bid_DanGa (BDG_CD, BR_No, BDG_No, BDG_Detail, BDG_MCost, BDG_LCost, BDG_ECost, "
            "BDG_TCost) VALUES (:BDG_CD, :BR_No, :BDG_No, :BDG_Detail, :BDG_MCost, :BDG_LCost, :BDG_ECost, "
            ":BDG_TCost)");
    }
};

constexpr const char* BreakdownImportFailure = "형식에 맞지 않은 엑셀 파일을 불러왔습니다.";

} // namespace

void Tfrm_Excel::ExportUnitPriceBreakdown(const std::string& BR_No) {
    auto job = std::make_shared<TDirectExport>();
    job->Document = "단가산출";
    job->Sheet = BreakdownSheet();
    job->NoDataCheck = true;
    job->Palette = reasons::AddPlainListCellFormats;
    job->Query = [this, BR_No] {
        std::vector<TSQLiteTable> tables;
        tables.push_back(dm_main.GetDangaRows(BR_No));
        return tables;
    };
    TBillExportJob road = DirectExportRoad(*this, sdlg_Bid, "", job, /*proposeName=*/false);
    road.CheckExisting = false;
    RunBillExport(*this, road);
}

void Tfrm_Excel::ImportUnitPriceBreakdown(const std::string& BR_No) {
    const std::string reasonNo = TrimText(BR_No);
    if (reasonNo.empty()) {
        Ui.ShowMessage("선택된 사유서명을 확인하세요!!");
        return;
    }
    if (TrimText(sParam3).empty()) {
        Ui.ShowMessage("파라미터(sParam3=" + sParam3 + ")를 확인하세요!!!");
        return;
    }
    // The second database before the dialog: a file that is not there is named as such, and one
    // without the breakdown table is refused before anything is written.
    std::unique_ptr<TSQLiteDatabase> second;
    if (!OpenProofDb(TrimText(sParam3), false, second)) return;
    std::int64_t reason = 0;
    try {
        reason = StrToInt(reasonNo);
    } catch (const std::exception&) {
        Ui.ShowMessage(BreakdownImportFailure);
        return;
    }
    try {
        LineCodeStart(dm_main, *second);
    } catch (const std::exception& e) {
        // A database that cannot take the lines fails as every import's database does.
        Ui.WarningBox(e.what(), "실행오류");
        ResultCode = 1;
        return;
    }

    TBreakdownTarget bid{dm_main.BidDb.get(), false};
    TBreakdownTarget other{second.get(), true};
    TDirectImport job;
    job.Dialog = &odlg_Bid;
    for (const TBillSheetColumn& c : BreakdownSheet().Columns)
        job.Head.push_back(c.Head.value_or(""));
    job.Before = [&] {
        bid.Begin(dm_main, reason);
        second->BeginTransaction();
        other.Begin(dm_main, reason);
    };
    int k = 0;
    job.Row = [&](const xls::TSheet& sheet, int row) {
        ++k;
        const long double m = TruncTo(3, StrToFloatDef0(sheet.ReadString(1, row)));
        const long double l = TruncTo(3, StrToFloatDef0(sheet.ReadString(2, row)));
        const long double e = TruncTo(3, StrToFloatDef0(sheet.ReadString(3, row)));
        const std::string detail = TruncateMbcs(sheet.ReadWideString(0, row), 500);
        bid.Insert(reason, k, detail, m, l, e);
        other.Insert(reason, k, detail, m, l, e);
        return std::string();
    };
    job.BeforeCommit = [&] { second->Commit(); };
    // A database error: both rolled back, the database's message in "실행오류", status 1, as in
    // every other import (the host must not read a failure as success).
    job.Failure = [&](const std::exception& e) {
        if (second->InTransaction()) {
            try {
                second->Rollback();
            } catch (const std::exception&) {
            }
        }
        Ui.WarningBox(e.what(), "실행오류");
        ResultCode = 1;
    };
    job.ReadFailure = [&] { Ui.ShowMessage(BreakdownImportFailure); };
    RunDirectImport(*this, job);
}
