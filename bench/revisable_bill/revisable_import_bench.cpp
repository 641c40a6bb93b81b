// Job 145 (the revisable bill import) on a generated part of 60,000 bill rows of a bid of kind "2"
// whose quantities may be revised (edition 3, judge way 10: prices and quantity changes are
// written), run as the host runs it: the real program in batch mode, start-up, the workbook read,
// the stored rows, both passes of the validation and the one transaction. Side by side, the sqlite3
// shell runs the very UPDATE statements the import runs, with their values written in, between one
// BEGIN and one COMMIT; the statements come from the import's own pieces (its stored-rows table,
// its validator and its write step), and the bench checks that both leave the same bill behind.
// Each runs --repeat times (5 by default) from the same copy of the database; the best time counts.
//
// Target: the import within 2 times the shell's time.
// Usage: revisable_import_bench [--rows N] [--repeat N]      Exit status 1 when the target is missed.
#include "app/MorvaneRun.h"
#include "app/u_frm_Progress.h"
#include "bench/BenchRunTree.h"
#include "bench/BillStatementScript.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillQueries.h"
#include "jobs/bills/BillRowWriters.h"
#include "jobs/bills/BillStoredRows.h"
#include "jobs/reasons/RevisableBill.h"
#include "platform/BatchUi.h"
#include "tools/samplebid/SampleBid.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace morvane::bills;
using namespace morvane::reasons;
using morvane::bench::InChild;
using morvane::bench::Spawn;
using morvane::bench::TTiming;

namespace {

// The statements job 145 runs for the workbook, from its own pieces.
void WriteImportScript(const fs::path& db, const fs::path& workbook, const fs::path& transcript,
                       const fs::path& script) {
    TBatchSettings settings;
    settings.TranscriptPath = transcript.string();
    TBatchUi ui(settings);
    Tdm_main dm;
    dm.BidDb = std::make_unique<TSQLiteDatabase>(db.string(), false);
    TGlobal global;
    global.EditionNo = 3;
    Tfrm_Excel form(ui, dm, global);
    form.FormCreate();
    form.LoadBidInfo("bench");
    form.sParam2 = "1";
    form.JobNo = 145;
    form.xls_ZezaVev->Filename = workbook.string();
    form.xls_ZezaVev->Read();

    dm.BidDb->AddParamText(":ARG2", "");
    dm.BidDb->AddParamText(":BP_CD", "1");
    TBillRows rows = RunRevisableQuery(*dm.BidDb, RevisableStoredRowsSql());
    TColumnGrid table;
    FillBillGrid(table, RevisableStoredRowsTable(), rows, nullptr);
    const TBillRowIds quantityRows(*dm.BidDb, BillQuantityRowIdsSql(), "1");
    for (int r = 1; r < table.RowCount(); ++r)
        table.SetCell(RevisableQtyRowIds, r, quantityRows.Of(table.Cell(StoredDetailCd, r)));
    std::string error;
    {
        Tfrm_Progress progress(ui);
        form.ValidateRevisableBillSheet(table, progress, error);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "the workbook does not validate: %s\n", error.c_str());
        std::exit(2);
    }
    std::ofstream out(script);
    out << "BEGIN TRANSACTION;\n";
    const TBillStatementSink sink = [&](const char* sql, std::span<const TBillWriteParam> params) {
        out << morvane::bench::LiteralStatement(sql, params) << ";\n";
    };
    const TBillContext context = BillContextOf(global);
    for (int r = 1; r < table.RowCount(); ++r)
        if (IsRevisableExaminedRow(table, r)) RevisableRowStatements(table, r, context, sink);
    out << "COMMIT;\n";
}

// The prices of both item tables and the quantity rows, in rowid order.
std::string BillText(const fs::path& db) {
    TSQLiteDatabase h(db.string(), false);
    std::string text;
    for (const char* sql : {"SELECT BD_MPrice, BD_LPrice, BD_EPrice FROM Bid_Detail ORDER BY rowid",
                            "SELECT BD_MPrice, BD_LPrice, BD_EPrice FROM BID_DETAILNEWREG ORDER BY rowid",
                            "SELECT BD_XLSQTY, BD_QTYMODIFIED FROM BID_EXIMPORT ORDER BY rowid"}) {
        TSQLiteTable t = h.GetTable(sql);
        for (; !t.Eof(); t.Next())
            for (int c = 0; c < t.ColCount(); ++c)
                text += t.FieldAsString(c) + (c + 1 < t.ColCount() ? "," : "\n");
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "revisable_import_bench", args)) return 2;
    const fs::path root = morvane::bench::MakeRunTree("revisable-import-bench", MORVANE_BINARY);
    const fs::path db = root / "data" / "bid.db";
    const fs::path pristine = root / "pristine.db";
    InChild([&] {
        MakeSampleBid({.EditionNo = 3, .BidKind = "2", .JudgeWay = 10, .AddedItems = true, .Revisable = true,
                       .PartRows = args.Rows})
            .Write(db.string());
    });
    const fs::path answers = root / "answers.txt";
    std::ofstream(answers) << "입찰내역_bench.xls\n";
    const std::vector<std::string> env = {"MORVANE_UI=batch", "MORVANE_ANSWERS=" + answers.string(),
                                          "MORVANE_TRANSCRIPT=" + (root / "transcript.txt").string(),
                                          "XDG_RUNTIME_DIR=" + (root / "runtime").string(), "PATH=/usr/bin:/bin"};
    const std::string binary = (root / "bin" / "Morvane").string();
    Spawn({binary, "103bid.db", "144", "1"}, env, root / "work");
    const fs::path workbook = root / "work" / "입찰내역_bench.xls";
    {
        // The stored prices move away from the workbook's, so that the import changes every item.
        TSQLiteDatabase h(db.string(), false);
        h.ExecSQL("UPDATE Bid_Detail SET BD_LPrice = BD_LPrice + 1 WHERE BD_Class = 'S' AND BD_Kind <> '6'");
        h.ExecSQL("UPDATE BID_DETAILNEWREG SET BD_LPrice = BD_LPrice + 1");
    }
    fs::copy_file(db, pristine);
    const fs::path script = root / "updates.sql";
    InChild([&] { WriteImportScript(pristine, workbook, root / "gen.txt", script); });
    int statements = 0;
    {
        std::ifstream in(script);
        for (std::string line; std::getline(in, line);)
            statements += line.rfind("UPDATE", 0) == 0;
    }
    std::printf("Job 145 on one part of %d bill rows (edition 3, bid kind 2, judge way 10), against the sqlite3 "
                "shell running the import's %d UPDATE statements in one transaction; best of %d runs\n\n",
                args.Rows, statements, args.Repeat);
    std::printf("%-28s %10s %10s %12s\n", "", "seconds", "cpu s", "peak MB");
    const auto race = morvane::bench::RaceShell(args.Repeat, {.Root = root,
                                                              .Job = {binary, "103bid.db", "145", "1"},
                                                              .Env = env, .Script = script,
                                                              .Alternate = true, .Rows = BillText});
    std::printf("%-28s %10.3f %10.3f %12.1f\n", "Morvane job 145", race.Job.Seconds, race.Job.CpuSeconds,
                race.Job.PeakKb / 1024.0);
    std::printf("%-28s %10.3f %10.3f %12.1f\n", "sqlite3 shell, same UPDATEs", race.Shell.Seconds,
                race.Shell.CpuSeconds, race.Shell.PeakKb / 1024.0);
    if (race.JobRows != race.ShellRows || race.JobRows == BillText(pristine)) {
        std::fprintf(stderr, "the import and the shell left different bills\n");
        return 2;
    }
    const bool ok = morvane::bench::ShellVerdict("\nspeed: ", "job 145", race.Job.Seconds / race.Shell.Seconds, 2);
    fs::remove_all(root);
    return ok ? 0 : 1;
}
