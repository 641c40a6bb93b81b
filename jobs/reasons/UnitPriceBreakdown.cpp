// Jobs 3 and 4: the unit-price breakdown (단가산출서) of one reason paper out to a workbook and
// back. Job 3 writes the paper's Bid_DanGa lines on the direct export road, without a proposed
// name, prefix check or overwrite question. Job 4 reads such a workbook and replaces the paper's
// lines in the bid database and in a second database (job argument 2). Both take the reason
// number as job argument 1 and end with status 0, except for a database error (a second database
// that cannot be opened or has no breakdown table, a write either database refuses), which shows
// the database's message in "실행오류" and ends with status 1. A workbook that does not fit (its
// first used row not the breakdown's heads, a number cell without a finite value, an amount or a
// line's total beyond 10^15 in magnitude) changes neither database.
//
// Job 4 writes both databases or neither: the second database is opened and its lines read
// before the workbook is even chosen; each database's line codes start after its own largest
// code once the paper's lines are deleted. Where both keep a rollback journal the second is
// attached to the bid database's connection and one commit writes both. Otherwise (a write-ahead
// log, or both one file) the second commits on its own connection once both have taken every
// row, just before the bid database, and any failure before that rolls both back; a failure of
// the bid database's own commit right after the second's (a full disk, a crash) leaves the
// second database written.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "platform/NumberText.h"
#include "jobs/bills/DirectExport.h"
#include "jobs/bills/DirectImport.h"
#include "jobs/bills/NumberBound.h"
#include "jobs/reasons/ProofDb.h"
#include "jobs/reasons/ReasonPalettes.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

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

// The largest line code of a database after the paper's lines went; 0 for an empty table. An
// attached database's table is named with its schema.
std::int64_t LineCodeStart(Tdm_main& dm, TSQLiteDatabase& db, const std::string& table = "Bid_DanGa") {
    const TSQLiteTable max = table == "Bid_DanGa" ? dm.GetMaxDangaCode(db)
                                                  : db.GetTable("SELECT MAX(BDG_CD) AS BDGCD FROM " + table);
    const std::string code = max.FieldByName("BDGCD");
    return code.empty() ? 0 : static_cast<std::int64_t>(TruncFloat(StrToFloatDef0(code)));
}

// The second database attached to the bid database's connection under this schema name, so that
// the one commit of the import writes both: SQLite commits attached databases as one (through a
// super-journal) when both keep a rollback journal. Where one keeps a write-ahead log, or both
// are one file, the second keeps a connection and a commit of its own.
constexpr const char* SecondSchema = "breakdown_second";

bool RollbackJournal(TSQLiteDatabase& db, const std::string& schema) {
    const std::string mode = db.GetTable("PRAGMA " + schema + ".journal_mode").FieldAsString(0);
    return mode == "delete" || mode == "truncate" || mode == "persist";
}

class TAttachedSecond {
public:
    TAttachedSecond(TSQLiteDatabase& bid, const std::string& file) : FBid(bid) {
        std::error_code ec;
        if (std::filesystem::equivalent(bid.FileName(), file, ec) || ec) return;
        try {
            FBid.AddParamText(":file", file);
            FBid.ExecSQL(std::string("ATTACH DATABASE :file AS ") + SecondSchema);
            FAttached = true;
            if (RollbackJournal(FBid, "main") && RollbackJournal(FBid, SecondSchema)) return;
        } catch (const std::exception&) {
        }
        Detach();
    }
    ~TAttachedSecond() { Detach(); }
    TAttachedSecond(const TAttachedSecond&) = delete;
    TAttachedSecond& operator=(const TAttachedSecond&) = delete;

    bool Attached() const { return FAttached; }

private:
    TSQLiteDatabase& FBid;
    bool FAttached = false;

    void Detach() {
        if (!FAttached || FBid.InTransaction()) return;
        FAttached = false;
        try {
            FBid.ExecSQL(std::string("DETACH DATABASE ") + SecondSchema);
        } catch (const std::exception&) {
        }
    }
};

// One database's part of the import: its delete, its start and its inserts.
struct TBreakdownTarget {
    TSQLiteDatabase* Db = nullptr;
    bool KeepTrailingBlanks = false;
    std::string Table = "Bid_DanGa"; // with the schema of an attached database
    std::int64_t Start = 0;

    void Begin(Tdm_main& dm, std::int64_t BR_No) {
        Db->AddParamInt(":BR_No", BR_No);
        Db->ExecSQL("DELETE FROM " + Table + " WHERE BR_No = :BR_No");
        Start = LineCodeStart(dm, *Db, Table);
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
            "INSERT INTO " + Table +
            " (BDG_CD, BR_No, BDG_No, BDG_Detail, BDG_MCost, BDG_LCost, BDG_ECost, BDG_TCost) VALUES "
            "(:BDG_CD, :BR_No, :BDG_No, :BDG_Detail, :BDG_MCost, :BDG_LCost, :BDG_ECost, :BDG_TCost)");
    }
};

constexpr const char* BreakdownImportFailure = "형식에 맞지 않은 엑셀 파일을 불러왔습니다.";

// The material, labour and expense amounts of a sheet row (columns 1 to 3), cut to three
// decimals. An amount cell holding no number reads as 0, and so does a text of a number no double
// can hold ("1e309"): the host's reading of it fails as for any other text. False when a number
// cell holds no finite value, or an amount or the row's total (their sum) passes the bound of what
// an import stores: the workbook does not fit.
bool RowAmounts(const xls::TSheet& sheet, int row, long double (&amounts)[3]) {
    bool within = true;
    long double total = 0;
    for (int i = 0; i < 3; ++i) {
        const int col = i + 1;
        long double value = StrToFloatDef0(sheet.ReadString(col, row));
        if (std::fabs(value) > std::numeric_limits<double>::max()) value = 0;
        within = within && std::isfinite(sheet.ReadFloat(col, row)) && WithinImportBound(value);
        amounts[i] = TruncTo(3, value);
        total += amounts[i];
    }
    return within && WithinImportBound(total);
}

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

    // Where the second database can be attached, its connection is closed and the bid database's
    // connection writes both in its one transaction.
    const TAttachedSecond attached(*dm_main.BidDb, second->FileName());
    if (attached.Attached()) second.reset();
    TBreakdownTarget bid{dm_main.BidDb.get(), false};
    TBreakdownTarget other{second ? second.get() : dm_main.BidDb.get(), true,
                           second ? "Bid_DanGa" : std::string(SecondSchema) + ".Bid_DanGa"};
    TDirectImport job;
    job.Dialog = &odlg_Bid;
    for (const TBillSheetColumn& c : BreakdownSheet().Columns)
        job.Head.push_back(c.Head.value_or(""));
    job.Before = [&] {
        bid.Begin(dm_main, reason);
        if (second) second->BeginTransaction();
        other.Begin(dm_main, reason);
    };
    // Every row's amounts before either database is touched.
    job.Check = [](const xls::TSheet& sheet, int row) {
        long double amounts[3];
        return RowAmounts(sheet, row, amounts) ? std::string() : std::string(BreakdownImportFailure);
    };
    int k = 0;
    job.Row = [&](const xls::TSheet& sheet, int row) {
        ++k;
        long double a[3];
        RowAmounts(sheet, row, a);
        const std::string detail = TruncateMbcs(sheet.ReadWideString(0, row), 500);
        bid.Insert(reason, k, detail, a[0], a[1], a[2]);
        other.Insert(reason, k, detail, a[0], a[1], a[2]);
        return std::string();
    };
    job.Refuse = [&](const std::string& text) { Ui.ShowMessage(text); };
    job.BeforeCommit = [&] {
        if (second) second->Commit();
    };
    // A database error: both rolled back, the database's message in "실행오류", status 1, as in
    // every other import (the host must not read a failure as success).
    job.Failure = [&](const std::exception& e) {
        if (second && second->InTransaction()) {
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
