// Job 96 (the compact bill import) on a generated part of 60,000 bill rows, run as the host runs
// it: the real program in batch mode, start-up, the workbook read, the stored rows, the validation
// of every row and the one transaction of row writers. Side by side in the same run, the sqlite3
// shell runs the very UPDATE statements the import runs, with their values written in, between
// one BEGIN and one COMMIT. The statements come from the import's own pieces (the validated
// stored-rows table, the write plan and the row writers' statements), and the bench checks that
// both leave the same bill behind. Both start from the same copy of the bid database, with the
// journal and synchronous settings it was made with; each runs --repeat times (5 by default) and
// its best wall time counts.
//
// Target: the import within 1.5 times the shell's time.
// Usage: bill_import_bench [--rows N] [--repeat N]      Exit status 1 when the target is missed.
#include "app/MorvaneRun.h"
#include "app/u_frm_Progress.h"
#include "bench/BenchRunTree.h"
#include "bench/BillStatementScript.h"
#include "jobs/bills/BillRowWriters.h"
#include "jobs/bills/BillStoredRows.h"
#include "jobs/bills/BillWritePlan.h"
#include "platform/BatchUi.h"
#include "tools/samplebid/SampleBid.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace morvane::bills;
using morvane::bench::InChild;
using morvane::bench::Spawn;
using morvane::bench::TTiming;

extern char** environ;

namespace {

// The statements job 96 runs for the workbook, from its own pieces: the stored rows, the
// validator, the write plan and the row writers' statements.
void WriteImportScript(const fs::path& db, const fs::path& workbook, const fs::path& transcript,
                       const fs::path& script) {
    TBatchSettings settings;
    settings.TranscriptPath = transcript.string();
    TBatchUi ui(settings);
    Tdm_main dm;
    dm.BidDb = std::make_unique<TSQLiteDatabase>(db.string(), false);
    TGlobal global;
    global.EditionNo = 2;
    Tfrm_Excel form(ui, dm, global);
    form.FormCreate();
    form.LoadBidInfo("bench");
    form.sParam2 = "1";
    form.JobNo = 96;
    form.xls_ZezaVev->Filename = workbook.string();
    form.xls_ZezaVev->Read();

    TBillRows rows = RunBillQuery(*dm.BidDb, CompactStoredRowsSql(false), "1", global.PriceBasisLabel);
    TColumnGrid table;
    FillStoredRows(table, 24, TStoredRowsForm::Compact, rows, *dm.BidDb, "1", nullptr);
    std::string error;
    {
        Tfrm_Progress progress(ui);
        form.ValidateBidBillSheet(table, progress, error);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "the workbook does not validate: %s\n", error.c_str());
        std::exit(2);
    }
    const TBillContext context = BillContextOf(global);
    std::ofstream out(script);
    out << "BEGIN TRANSACTION;\n";
    const TBillStatementSink sink = [&](const char* sql, std::span<const TBillWriteParam> params) {
        out << morvane::bench::LiteralStatement(sql, params) << ";\n";
    };
    for (int r = 1; r < table.RowCount(); ++r) {
        const TRowWrite plan = CompactWritePlan(context, StoredRowKindOf(table, r));
        if (plan.Prices != TPriceWrite::None)
            DetailPricesStatements(table, r, plan.Prices == TPriceWrite::LabourExpense, sink);
        if (plan.Quantity) ExImportQtyStatements(table, r, global.EditionNo, sink);
    }
    out << "COMMIT;\n";
}

// The bill as a text: the prices of Bid_Detail and the rows of BID_EXIMPORT in rowid order.
std::string BillText(const fs::path& db) {
    TSQLiteDatabase h(db.string(), false);
    std::string text;
    for (const char* sql : {"SELECT BD_MPrice, BD_LPrice, BD_EPrice FROM Bid_Detail ORDER BY rowid",
                            "SELECT BD_XLSQTY, BD_QTYMODIFIED FROM BID_EXIMPORT ORDER BY rowid"}) {
        TSQLiteTable t = h.GetTable(sql);
        for (; !t.Eof(); t.Next())
            for (int c = 0; c < t.ColCount(); ++c)
                text += t.FieldAsString(c) + (c + 1 < t.ColCount() ? "," : "\n");
    }
    return text;
}

void Print(const char* name, const TTiming& t) {
    std::printf("%-28s %10.3f %10.3f %12.1f\n", name, t.Seconds, t.CpuSeconds, t.PeakKb / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "bill_import_bench", args)) return 2;
    const int rows = args.Rows, repeat = args.Repeat;

    const fs::path root = morvane::bench::MakeRunTree("bill-import-bench", MORVANE_BINARY);
    const fs::path db = root / "data" / "bid.db";
    const fs::path pristine = root / "pristine.db";
    // The bid and the statements are made in child processes: the runs measured below are
    // spawned from this one and should start small.
    InChild([&] { MakeSampleBid({.EditionNo = 2, .JudgeWay = 6, .PartRows = rows}).Write(db.string()); });

    const fs::path answers = root / "answers.txt";
    std::ofstream(answers) << "입찰내역_bench.xls\n";
    const std::vector<std::string> env = {"MORVANE_UI=batch", "MORVANE_ANSWERS=" + answers.string(),
                                          "MORVANE_TRANSCRIPT=" + (root / "transcript.txt").string(),
                                          "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
                                          "PATH=/usr/bin:/bin"};
    const std::string binary = (root / "bin" / "Morvane").string();
    Spawn({binary, "102bid.db", "095", "1"}, env, root / "work");
    const fs::path workbook = root / "work" / "입찰내역_bench.xls";
    {
        // The stored prices move away from the workbook's, so that the import changes every item.
        TSQLiteDatabase h(db.string(), false);
        h.ExecSQL("UPDATE Bid_Detail SET BD_LPrice = BD_LPrice + 1 WHERE BD_Class = 'S' AND BD_Kind <> '6'");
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

    std::printf(
        "Job 96 on one part of %d bill rows (the compact bill, edition 2, judge way 6), against the "
        "sqlite3 shell running the import's %d UPDATE statements in one transaction; best of %d runs\n\n",
        rows, statements, repeat);
    std::printf("%-28s %10s %10s %12s\n", "", "seconds", "cpu s", "peak MB");
    const auto race = morvane::bench::RaceShell(repeat, {.Root = root,
                                                         .Job = {binary, "102bid.db", "096", "1"},
                                                         .Env = env, .Script = script,
                                                         .Alternate = true, .Rows = BillText});
    Print("Morvane job 96", race.Job);
    Print("sqlite3 shell, same UPDATEs", race.Shell);
    if (race.JobRows != race.ShellRows || race.JobRows == BillText(pristine)) {
        std::fprintf(stderr, "the import and the shell left different bills\n");
        return 2;
    }
    const bool ok = morvane::bench::ShellVerdict("\nspeed: ", "job 96", race.Job.Seconds / race.Shell.Seconds, 1.5);
    fs::remove_all(root);
    return ok ? 0 : 1;
}
