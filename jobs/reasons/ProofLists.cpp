// Jobs 84, 85 and 93: the evidence lists (증빙목록).
//  - Job 84 writes the evidence of one kind (argument 1: "1" the bid-amount evidence, anything
//    else the quantity-change evidence) from the evidence database (argument 3) for the bidder to
//    describe: number, name, the four descriptive texts and the memo.
//  - Job 85 reads that workbook back into the evidence database: for every row whose number and
//    name match an evidence file, its memo and its four texts. A cell that still holds what job
//    84 wrote for the stored text keeps that text, so an unedited round trip changes nothing
//    (line breaks, trailing blanks, texts longer than the cuts); an edited one is cut to its
//    bytes. An evidence file without its description row keeps its memo only, and is named in a
//    warning after the commit (Morvane creates no evidence rows). An evidence number beyond
//    10^15 in magnitude, or a number cell without a finite value or with a fraction, refuses the
//    workbook first.
//  - Job 93 lists the evidence files of both kinds from the evidence database (argument 1) and
//    from the bid database, each row labelled with its source.
// The exports walk the direct export road with the prefix "증빙목록_" (a wrong name ends the job);
// every job ends with status 0, but a missing evidence database is reported as the open error
// with status 1 before anything is written.
#include "app/MorvaneRun.h"
#include "app/u_SysLib.h"
#include "platform/NumberText.h"
#include "jobs/bills/DirectExport.h"
#include "jobs/bills/DirectImport.h"
#include "jobs/bills/NumberBound.h"
#include "jobs/reasons/ProofDb.h"
#include "jobs/reasons/ReasonPalettes.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

using namespace morvane;
using namespace morvane::bills;

namespace {

constexpr const char* ProofListPrefix = "증빙목록_";
constexpr const char* ProofListDocument = "증빙목록";

// The road of both exports: the prefix, refused once, the document's name in its texts.
TBillExportJob ProofListRoad(Tfrm_Excel& form, std::shared_ptr<TDirectExport> job,
                             const std::string& proposedStart) {
    job->Document = ProofListDocument;
    job->NoDataCheck = true;
    TBillExportJob road = DirectExportRoad(form, form.sdlg_Bid, ProofListPrefix, job);
    road.DocumentName = ProofListDocument;
    road.ProposedName = proposedStart + SafeNamePart(form.Global.BidName) + ".xls";
    return road;
}

// Job 84's query by kind: both give the columns BQP_NO, BQP_PROOFNAME, BQP_FILEEXT, BQP_MEMO,
// BQP_CONTENT, BQP_DESIGNVALUE, BQP_BIDVALUE, BQP_SOURCE in this order.
std::string ProofListSql(const std::string& kind) {
    if (kind == "1")
        return "SELECT a.BP_No AS BQP_NO, a.BP_ProofName AS BQP_PROOFNAME, a.BP_ImageType AS BQP_FILEEXT, "
               "a.BP_Memo AS BQP_MEMO, b.BP_CONTENT AS BQP_CONTENT, b.BP_DESIGNVALUE AS BQP_DESIGNVALUE, "
               "b.BP_BIDVALUE AS BQP_BIDVALUE, b.BP_SOURCE AS BQP_SOURCE "
               "FROM Bid_Proof a LEFT OUTER JOIN BID_PROOF_INFO b ON a.BP_No = b.BP_NO ORDER BY a.BP_No";
    return "SELECT A.BQP_No AS BQP_NO, A.BQP_ProofName AS BQP_PROOFNAME, A.BQP_FILEEXT AS BQP_FILEEXT, "
           "A.BQP_Memo AS BQP_MEMO, b.BQP_CONTENT AS BQP_CONTENT, b.BQP_DESIGNVALUE AS BQP_DESIGNVALUE, "
           "b.BQP_BIDVALUE AS BQP_BIDVALUE, b.BQP_SOURCE AS BQP_SOURCE "
           "FROM Bid_QtyProof A LEFT OUTER JOIN BID_QTYPROOF_INFO b ON A.BQP_No = b.BQP_NO ORDER BY A.BQP_NO";
}

// Job 84's sheet; cells read the query above by position.
TBillSheetLayout ProofListSheet() {
    TBillSheetLayout s;
    s.Name = ProofListDocument;
    s.HeadHeight = 0;
    s.Widths = {{0, 0, 4160}, {1, 1, 4800}, {2, 2, 8896}, {3, 3, 7680},
                {4, 4, 7680}, {5, 5, 7680}, {6, 6, 7680}};
    s.Columns = {{0, "증빙서일련번호", TSheetCell::Text, 0, 4},
                 {1, "증빙서류명", TSheetCell::Text, 1, 2},
                 {2, "증빙서내용", TSheetCell::LfLines, 4, 7},
                 {3, "설계내용", TSheetCell::LfLines, 5, 7},
                 {4, "변경내용", TSheetCell::LfLines, 6, 7},
                 {5, "근거(출처)", TSheetCell::LfLines, 7, 7},
                 {6, "비고", TSheetCell::LfLines, 3, 8}};
    return s;
}

// Job 93's four sources, each with its label as the first column, then BP_NO, BP_PROOFNAME,
// BP_IMAGETYPE, BP_MEMO, BP_CONTENT, BP_DESIGNVALUE, BP_BIDVALUE, BP_SOURCE, BP_SIZE, BP_REGDATE.
constexpr const char* ProofFileSql[4] = {
    "SELECT '현재-QEB-사유서' AS LABEL, a.BP_No AS BP_NO, a.BP_ProofName AS BP_PROOFNAME, "
    "a.BP_ImageType AS BP_IMAGETYPE, a.BP_Memo AS BP_MEMO, b.BP_CONTENT AS BP_CONTENT, "
    "b.BP_DESIGNVALUE AS BP_DESIGNVALUE, b.BP_BIDVALUE AS BP_BIDVALUE, b.BP_SOURCE AS BP_SOURCE, "
    "b.BP_SIZE AS BP_SIZE, b.BP_REGDATE AS BP_REGDATE "
    "FROM Bid_Proof a LEFT OUTER JOIN BID_PROOF_INFO b ON a.BP_No = b.BP_NO ORDER BY a.BP_No",
    "SELECT '현재-QEB-물량변경' AS LABEL, a.BQP_No AS BP_NO, a.BQP_ProofName AS BP_PROOFNAME, "
    "a.BQP_FILEEXT AS BP_IMAGETYPE, a.BQP_Memo AS BP_MEMO, b.BQP_CONTENT AS BP_CONTENT, "
    "b.BQP_DESIGNVALUE AS BP_DESIGNVALUE, b.BQP_BIDVALUE AS BP_BIDVALUE, b.BQP_SOURCE AS BP_SOURCE, "
    "b.BQP_SIZE AS BP_SIZE, b.BQP_REGDATE AS BP_REGDATE "
    "FROM Bid_QtyProof a LEFT OUTER JOIN BID_QTYPROOF_INFO b ON a.BQP_No = b.BQP_NO ORDER BY a.BQP_No",
    "SELECT 'BID-사유서' AS LABEL, BP_No AS BP_NO, BP_ProofName AS BP_PROOFNAME, BP_ImageType AS "
    "BP_IMAGETYPE, "
    "BP_Memo AS BP_MEMO, BP_CONTENT, BP_DESIGNVALUE, BP_BIDVALUE, BP_SOURCE, BP_SIZE, BP_REGDATE "
    "FROM BID_PROOF_INFO ORDER BY BP_No",
    "SELECT 'BID-물량변경' AS LABEL, BQP_No AS BP_NO, BQP_ProofName AS BP_PROOFNAME, BQP_ImageType AS "
    "BP_IMAGETYPE, "
    "BQP_Memo AS BP_MEMO, BQP_CONTENT AS BP_CONTENT, BQP_DESIGNVALUE AS BP_DESIGNVALUE, BQP_BIDVALUE AS "
    "BP_BIDVALUE, "
    "BQP_SOURCE AS BP_SOURCE, BQP_SIZE AS BP_SIZE, BQP_REGDATE AS BP_REGDATE FROM BID_QTYPROOF_INFO ORDER BY "
    "BQP_No",
};

TBillSheetLayout ProofFileListSheet() {
    TBillSheetLayout s;
    s.Name = ProofListDocument;
    s.HeadHeight = 0;
    s.Widths = {{0, 0, 4160}, {1, 1, 4160}, {2, 2, 8800}, {3, 3, 4160},
                {4, 4, 4800}, {5, 5, 4800}, {6, 6, 4800}};
    s.Columns = {{0, "구분", TSheetCell::Text, 0, 2},       {1, "일련번호", TSheetCell::Text, 1, 3},
                 {2, "증빙서류명", TSheetCell::LfLines, 2, 7}, {3, "파일형식", TSheetCell::LfLines, 3, 3},
                 {4, "작성일자", TSheetCell::LfLines, 10, 3},  {5, "용량", TSheetCell::Amount, 9, 4},
                 {6, "비고", TSheetCell::LfLines, 4, 7}};
    return s;
}

// The evidence tables of a kind of job 85.
struct TProofKind {
    const char* Proof;  // Bid_Proof
    const char* Info;   // BID_PROOF_INFO
    const char* Prefix; // "BP_"
};
constexpr TProofKind BidAmountProof{"Bid_Proof", "BID_PROOF_INFO", "BP_"};
constexpr TProofKind QtyChangeProof{"Bid_QtyProof", "BID_QTYPROOF_INFO", "BQP_"};

constexpr const char* ProofImportFailure = "형식에 맞지 않은 엑셀 파일을 불러왔습니다.";

// The evidence rows one sheet row of job 85 reaches.
struct TProofListRow {
    std::int64_t Proof = 0;             // the first evidence row of the number and name
    std::optional<std::int64_t> Info;   // its description row, when it has one
    std::vector<std::int64_t> MemoRows; // the evidence rows of the number as an integer and the name
    std::vector<std::int64_t> InfoRows; // the description rows of the number
};
using TProofListRows = std::unordered_map<int, TProofListRow>; // by sheet row

// The rows of the list in a temporary table, from which three joins find, for all rows at once,
// the evidence rows that job 85's statements by number and name reach. Looked up row by row,
// every statement would scan the evidence tables (the host makes them without an index): an
// import growing with the square of the list. Nothing of the table reaches the file.
class TProofListSheet {
public:
    explicit TProofListSheet(TSQLiteDatabase& db) : FDb(db) {}
    // Dropped when made; a failure to drop is passed over (the table ends with the connection).
    ~TProofListSheet() {
        if (!FMade) return;
        try {
            FDb.ExecSQL("DROP TABLE temp.proof_list_sheet");
        } catch (const std::exception&) {
        }
    }
    TProofListSheet(const TProofListSheet&) = delete;
    TProofListSheet& operator=(const TProofListSheet&) = delete;

    // Before the import's transaction: a table made inside it would be a change of the schema,
    // and each trial run of a "1e309" text (a savepoint rolled back) would then read the whole
    // schema again.
    void Make() {
        FDb.ExecSQL("CREATE TEMP TABLE proof_list_sheet (SHEETROW INTEGER PRIMARY KEY, NO, NOINT, NAME)");
        FMade = true;
    }

    // Inside the transaction: each data row of sheet 0 with its number and name as the job binds
    // them, then what it reaches: the first evidence row of the number and name (in table order)
    // with its first description row, the rows the memo goes to and the description rows the texts
    // go to. The values are compared as "+s.NO", an expression without affinity, with the evidence
    // column on the left (its collation), so each compares exactly as the bound value would.
    TProofListRows Match(const xls::TSheet& sheet, const TProofKind& k) {
        TProofListRows out;
        // A list without rows reads no evidence table (a database without them is no failure).
        if (sheet.FirstRow >= sheet.LastRow) return out;
        for (int r = sheet.FirstRow + 1; r <= sheet.LastRow; ++r) {
            const std::string number = sheet.ReadString(0, r);
            FDb.AddParamInt(":ROW", r);
            FDb.AddParamText(":NO", number);
            if (int n = 0; TryStrToInt(number, n)) FDb.AddParamInt(":NOINT", n);
            FDb.AddParamText(":NAME", TruncateMbcs(sheet.ReadString(1, r), 125));
            FDb.ExecSQL("INSERT INTO temp.proof_list_sheet (SHEETROW, NO, NOINT, NAME) VALUES (:ROW, :NO, "
                        ":NOINT, :NAME)");
        }
        const std::string p = k.Prefix, proof = k.Proof, info = k.Info;
        const std::string from = "SELECT s.SHEETROW, ";
        const std::string sheetRows = " FROM temp.proof_list_sheet s JOIN ";
        const auto each = [&](const std::string& sql, const auto& take) {
            for (TSQLiteTable t = FDb.GetTable(sql); !t.Eof(); t.Next())
                take(out, static_cast<int>(t.FieldAsInteger(0)), t.FieldAsInteger(1), t);
        };
        each(from + "a.rowid, b.rowid" + sheetRows + proof + " a ON a." + p + "No = +s.NO AND a." + p +
                 "ProofName = +s.NAME LEFT OUTER JOIN " + info + " b ON b." + p + "No = a." + p +
                 "No ORDER BY s.SHEETROW, a.rowid, b.rowid",
             [](TProofListRows& rows, int row, std::int64_t proofRow, const TSQLiteTable& t) {
                 if (rows.contains(row)) return;
                 TProofListRow& m = rows[row];
                 m.Proof = proofRow;
                 if (!t.FieldIsNull(2)) m.Info = t.FieldAsInteger(2);
             });
        const auto add = [](std::vector<std::int64_t> TProofListRow::*list) {
            return [list](TProofListRows& rows, int row, std::int64_t id, const TSQLiteTable&) {
                if (const auto it = rows.find(row); it != rows.end()) (it->second.*list).push_back(id);
            };
        };
        each(from + "a.rowid" + sheetRows + proof + " a ON a." + p + "No = +s.NOINT AND a." + p +
                 "ProofName = +s.NAME ORDER BY s.SHEETROW, a.rowid",
             add(&TProofListRow::MemoRows));
        each(from + "b.rowid" + sheetRows + info + " b ON b." + p + "No = +s.NO ORDER BY s.SHEETROW, b.rowid",
             add(&TProofListRow::InfoRows));
        return out;
    }

private:
    TSQLiteDatabase& FDb;
    bool FMade = false;
};

// What the import stores for a cell: the stored text when the cell still holds what the export
// wrote for it, else the cell cut to its bytes.
std::string EditedText(const std::string& cell, const std::string& stored, int bytes) {
    return cell == Tfrm_Excel::CrToLf(stored) ? stored : TruncateMbcs(cell, bytes);
}

} // namespace

void Tfrm_Excel::ExportProofList() {
    const std::string kind = sParam2;
    auto job = std::make_shared<TDirectExport>();
    job->Sheet = ProofListSheet();
    job->Palette = reasons::AddProofListCellFormats;
    job->Query = [this, kind] {
        dm_main.ProofDb = OpenProofDatabase(sParam4, TProofDbAccess::ReadOnly);
        std::vector<TSQLiteTable> tables;
        tables.push_back(dm_main.ProofDb->GetTable(ProofListSql(kind)));
        return tables;
    };
    RunBillExport(
        *this, ProofListRoad(*this, job,
                             kind == "1" ? "증빙목록_입찰금액사유서증빙서류" : "증빙목록_물량변경증빙서류"));
}

void Tfrm_Excel::ExportProofFileList() {
    auto job = std::make_shared<TDirectExport>();
    job->Sheet = ProofFileListSheet();
    job->Palette = reasons::AddProofFileListCellFormats;
    job->Query = [this] {
        dm_main.ArgProofDbA = OpenProofDatabase(sParam2, TProofDbAccess::ReadOnly);
        dm_main.ArgProofDbB = OpenProofDatabase(sParam2, TProofDbAccess::ReadOnly);
        // The bid database the start-up opened (the basic-data file for edition code "101").
        dm_main.BidProofDbA = OpenProofDatabase(dm_main.BidDbPath, TProofDbAccess::ReadOnly);
        dm_main.BidProofDbB = OpenProofDatabase(dm_main.BidDbPath, TProofDbAccess::ReadOnly);
        std::vector<TSQLiteTable> tables;
        tables.push_back(dm_main.ArgProofDbA->GetTable(ProofFileSql[0]));
        tables.push_back(dm_main.ArgProofDbB->GetTable(ProofFileSql[1]));
        tables.push_back(dm_main.BidProofDbA->GetTable(ProofFileSql[2]));
        tables.push_back(dm_main.BidProofDbB->GetTable(ProofFileSql[3]));
        return tables;
    };
    const int ed = Global.EditionNo;
    const bool named = ed == 5 || ed == 13 || ed == 14 || ed == 16;
    RunBillExport(*this, ProofListRoad(*this, job, named ? "증빙목록_" : "증빙목록_설정해주세요!!"));
}

void Tfrm_Excel::UpdateProofInfo(int kind, const std::string& content, const std::string& designValue,
                                 const std::string& bidValue, const std::string& source,
                                 std::int64_t infoRow) {
    TSQLiteDatabase& db = *dm_main.ProofDb;
    db.AddParamText(":CONTENT", content);
    db.AddParamText(":DESIGNVALUE", designValue);
    db.AddParamText(":BIDVALUE", bidValue);
    db.AddParamText(":SOURCE", source);
    db.AddParamInt(":ROW", infoRow);
    if (kind == 1)
        db.ExecSQL("UPDATE BID_PROOF_INFO SET BP_CONTENT = :CONTENT, BP_DESIGNVALUE = :DESIGNVALUE, "
                   "BP_BIDVALUE = :BIDVALUE, BP_SOURCE = :SOURCE WHERE rowid = :ROW");
    else
        db.ExecSQL("UPDATE BID_QTYPROOF_INFO SET BQP_CONTENT = :CONTENT, BQP_DESIGNVALUE = :DESIGNVALUE, "
                   "BQP_BIDVALUE = :BIDVALUE, BQP_SOURCE = :SOURCE WHERE rowid = :ROW");
}

void Tfrm_Excel::ImportProofList() {
    // Before the dialog: the job's own failure box would hide why the file cannot be opened.
    if (!OpenProofDb(sParam4, false, dm_main.ProofDb)) return;
    TSQLiteDatabase& db = *dm_main.ProofDb;
    const std::string kind = sParam2;
    const bool known = kind == "1" || kind == "2";
    const TProofKind& k = kind == "1" ? BidAmountProof : QtyChangeProof;
    const std::string p = k.Prefix;
    const std::string memoOf = "SELECT " + p + "Memo AS MEMO FROM " + k.Proof + " WHERE rowid = :ROW";
    const std::string textsOf = "SELECT " + p + "CONTENT AS CONTENT, " + p + "DESIGNVALUE AS DESIGNVALUE, " +
                                p + "BIDVALUE AS BIDVALUE, " + p + "SOURCE AS SOURCE FROM " + k.Info +
                                " WHERE rowid = :ROW";
    const std::string memoUpdate =
        "UPDATE " + std::string(k.Proof) + " SET " + p + "Memo = :MEMO WHERE rowid = :ROW";

    std::vector<std::string> withoutInfo;
    TProofListSheet listSheet(db);
    TProofListRows matches;
    bills::TDirectImport job;
    job.Dialog = &odlg_Bid;
    job.Db = &db;
    // The evidence number is the list's one number cell: one that holds no finite value or no
    // whole number, or a number beyond the bound of what an import stores ("1e20", or "1e309"
    // typed as text), makes the workbook one of another format before anything is written.
    if (known)
        job.Check = [](const xls::TSheet& sheet, int row) {
            const double cell = sheet.ReadFloat(0, row); // 0 for a cell that holds no number
            long double value = 0;
            const bool within =
                std::isfinite(cell) && cell == std::trunc(cell) &&
                (!TryTextToFloat(sheet.ReadString(0, row), value) || WithinImportBound(value));
            return within ? std::string() : std::string(ProofImportFailure);
        };
    job.Refuse = [&](const std::string& text) { Ui.ShowMessage(text); };
    job.Prepare = [&] {
        if (known) listSheet.Make();
    };
    job.Before = [&] {
        if (known) matches = listSheet.Match(xls_ZezaVev->Sheets().Items(0), k);
    };
    job.Row = [&](const xls::TSheet& sheet, int row) -> std::string {
        if (!known) return {};
        const auto found = matches.find(row);
        if (found == matches.end()) return {};
        const TProofListRow& match = found->second;
        const std::string number = sheet.ReadString(0, row);
        // What is stored, read before anything of the row is written.
        db.AddParamInt(":ROW", match.Proof);
        const std::string storedMemo = db.GetTable(memoOf).FieldByName("MEMO");
        TSQLiteTable storedTexts;
        if (match.Info) {
            db.AddParamInt(":ROW", *match.Info);
            storedTexts = db.GetTable(textsOf);
        }
        // The memo goes to the rows of the integer the number spells: a number that matched as
        // a text but spells no integer ("1.5" stored so) ends the import as a file of another format.
        StrToInt(number);
        const std::string memo = EditedText(sheet.ReadString(6, row), storedMemo, 125);
        for (const std::int64_t proofRow : match.MemoRows) {
            db.AddParamText(":MEMO", memo);
            db.AddParamInt(":ROW", proofRow);
            db.ExecSQL(memoUpdate);
        }
        std::string cells[4];
        bool anyText = false;
        for (int i = 0; i < 4; ++i) {
            cells[i] = sheet.ReadWideString(2 + i, row);
            anyText = anyText || !cells[i].empty();
        }
        if (!match.Info) {
            if (anyText) withoutInfo.push_back(number);
            return {};
        }
        std::string texts[4];
        const char* columns[4] = {"CONTENT", "DESIGNVALUE", "BIDVALUE", "SOURCE"};
        for (int i = 0; i < 4; ++i)
            texts[i] = EditedText(cells[i], storedTexts.FieldByName(columns[i]), 200);
        for (const std::int64_t infoRow : match.InfoRows)
            UpdateProofInfo(kind == "1" ? 1 : 2, texts[0], texts[1], texts[2], texts[3], infoRow);
        return {};
    };
    // A database error ends as in every other import: the database's message in "실행오류",
    // status 1 (the host must not read it as success). Anything else (a matching number that
    // spells no integer) is a file of another format.
    job.Failure = [&](const std::exception& e) {
        if (!dynamic_cast<const ESQLiteException*>(&e)) {
            Ui.ShowMessage(ProofImportFailure);
            return;
        }
        Ui.WarningBox(e.what(), "실행오류");
        ResultCode = 1;
    };
    job.ReadFailure = [&] { Ui.ShowMessage(ProofImportFailure); };
    job.Done = [&] {
        if (withoutInfo.empty()) return;
        std::string numbers;
        for (const std::string& n : withoutInfo)
            numbers += (numbers.empty() ? "" : ", ") + n;
        Ui.WarningBox("증빙정보가 없어 증빙서내용, 설계내용, 변경내용, 근거(출처)를 저장하지 못한 증빙서류가 "
                      "있습니다.\r"
                      "증빙서일련번호 : " +
                          numbers,
                      "경고");
    };
    bills::RunDirectImport(*this, job);
}
