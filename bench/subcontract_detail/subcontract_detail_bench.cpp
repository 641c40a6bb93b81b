// Jobs 119 and 120 (the subcontract detail of every bill row, edition 2, judge way 6, bid kind
// "2") on a generated part of 60,000 bill rows, run as the host runs them: the real program in
// batch mode. Side by side in the same run:
//  - the export against xlwt_subcontract_export.py, which runs the job's own statement on the same
//    database and writes the same cells with python3-xlwt (target: the job at least 10 times
//    faster, in wall time);
//  - the import of the job's own workbook against the sqlite3 shell running the statements the
//    import runs (the part's deletions, then one insert and one update per priced item, values
//    written in) between one BEGIN and one COMMIT (target: within 2 times the shell's time). The
//    bench checks that both leave the same subcontract rows behind.
// Each runs --repeat times (5 by default) and its best wall time counts.
// Usage: subcontract_detail_bench [--rows N] [--repeat N]      Exit status 1 when a target is missed.
#include "app/u_SysLib.h"
#include "bench/BenchRunTree.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillQueries.h"
#include "jobs/bills/BillRowWriters.h"
#include "jobs/subcontract/SubcontractDetail.h"
#include "tools/samplebid/SampleBid.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace morvane::bills;
using namespace morvane::subcontract;

namespace {

using morvane::bench::BestOf;
using morvane::bench::InChild;
using morvane::bench::PrintTiming;
using morvane::bench::SqlNumber;
using morvane::bench::SqlText;
using morvane::bench::Spawn;
using morvane::bench::TTiming;

// The statements job 120 runs for its own unedited workbook of part 1: the workbook carries the
// stored prices, so each priced item's price is its stored one cut to one decimal (edition 2).
void WriteImportScript(const fs::path& db, const fs::path& script) {
    TSQLiteDatabase h(db.string(), false);
    TBillRows rows = RunBillQuery(h, ReplaceStoredRowsSql(), "1", "실적공사비");
    TColumnGrid grid;
    FillBillGrid(grid, ReplaceStoredTable(TDetailForm::Unified), rows, nullptr);
    std::ofstream out(script);
    out << "BEGIN;\nDELETE FROM BID_SUBCONTRACT WHERE BP_CD = '1';\n"
           "UPDATE BID_DETAIL SET BD_SUBCONT = 0 WHERE BP_CD = '1';\n";
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (!ReplaceRowQualifies(TDetailForm::Unified, 2, "2", 6, grid.Cell(15, r), grid.Cell(16, r)))
            continue;
        const long double q = StrToFloatDef0(grid.Cell(6, r));
        const long double price = TruncTo(1, StrToFloatDef0(grid.Cell(9, r)));
        if (!(RoundTo4HalfEven(price) > 0) || q == 0) continue;
        const long double p = RoundTo4HalfEven(TruncTo(1, price));
        const long double c = RoundTo4HalfEven(TruncTo(0, q * p));
        out << "INSERT INTO BID_SUBCONTRACT (BD_SUBTPRICE, BD_SUBTCOST, BP_CD, BD_DETAILCD) VALUES (" << SqlNumber(p)
            << ", " << SqlNumber(c) << ", " << SqlText(grid.Cell(0, r)) << ", " << SqlText(grid.Cell(1, r)) << ");\n";
        out << "UPDATE BID_DETAIL SET BD_SUBCONT = 1 WHERE rowid = " << grid.Cell(18, r)
            << " AND BP_CD = " << SqlText(grid.Cell(0, r)) << " AND BD_DETAILCD = " << SqlText(grid.Cell(1, r))
            << ";\n";
    }
    out << "COMMIT;\n";
}

// The part's subcontract rows and marks, for comparing the two runs.
std::string SubcontractText(const fs::path& db) {
    TSQLiteDatabase h(db.string(), false);
    std::string text;
    for (const char* sql :
         {"SELECT BD_DetailCd, BD_SUBTPRICE, BD_SUBTCOST FROM BID_SUBCONTRACT WHERE BP_Cd = '1' "
          "ORDER BY BD_DetailCd",
          "SELECT BD_DetailCd, BD_SUBCONT FROM Bid_Detail WHERE BP_Cd = '1' ORDER BY rowid"})
        for (TSQLiteTable t = h.GetTable(sql); !t.Eof(); t.Next())
            for (int c = 0; c < t.ColCount(); ++c)
                text += t.FieldAsString(c) + (c + 1 < t.ColCount() ? "," : "\n");
    return text;
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "subcontract_detail_bench", args)) return 2;
    const int rows = args.Rows, repeat = args.Repeat;

    const fs::path root = morvane::bench::MakeRunTree("subcontract-detail-bench", MORVANE_BINARY);
    const fs::path db = root / "data" / "bid.db";
    const fs::path pristine = root / "pristine.db";
    InChild([&] {
        MakeSampleBid({.EditionNo = 2, .BidKind = "2", .JudgeWay = 6, .PartRows = rows}).Write(db.string());
    });
    fs::copy_file(db, pristine);
    std::ofstream(root / "query.sql") << PartDetailSql(TDetailForm::Unified);
    const fs::path answers = root / "answers.txt";
    std::ofstream(answers) << "하도급내역_bench.xls\nyes\n";
    const std::vector<std::string> env = {"MORVANE_UI=batch", "MORVANE_ANSWERS=" + answers.string(),
                                          "MORVANE_TRANSCRIPT=" + (root / "transcript.txt").string(),
                                          "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
                                          "PATH=/usr/bin:/bin"};
    const std::string binary = (root / "bin" / "Morvane").string();
    const fs::path workbook = root / "work" / "하도급내역_bench.xls";

    std::printf("Jobs 119 and 120 on one part of %d bill rows; best of %d runs\n\n", rows, repeat);
    std::printf("%-32s %10s %10s %12s\n", "", "seconds", "cpu s", "peak MB");
    const TTiming exportJob = BestOf(repeat, [&] {
        fs::remove(workbook);
        return Spawn({binary, "102bid.db", "119", "1"}, env, root / "work");
    });
    PrintTiming("Morvane job 119", exportJob);
    const TTiming xlwt = BestOf(repeat, [&] {
        return Spawn({"/usr/bin/python3", MORVANE_XLWT_SUBCONTRACT_EXPORT, db.string(),
                      (root / "query.sql").string(), "1", "실적공사비",
                      (root / "work" / "xlwt.xls").string()},
                     env, root / "work");
    });
    PrintTiming("python3-xlwt script", xlwt);

    const fs::path script = root / "statements.sql";
    InChild([&] { WriteImportScript(pristine, script); });
    const auto race = morvane::bench::RaceShell(repeat, {.Root = root,
                                                         .Job = {binary, "102bid.db", "120", "1"},
                                                         .Env = env, .Script = script, .Rows = SubcontractText});
    PrintTiming("Morvane job 120", race.Job);
    PrintTiming("sqlite3 shell, same statements", race.Shell);
    if (race.JobRows != race.ShellRows) {
        std::fprintf(stderr, "the import and the shell left different subcontract rows\n");
        return 2;
    }

    const bool exportOk = morvane::bench::FasterVerdict("\nexport: ", "job 119", xlwt.Seconds / exportJob.Seconds, 10);
    const bool importOk = morvane::bench::ShellVerdict("import: ", "job 120", race.Job.Seconds / race.Shell.Seconds, 2);
    fs::remove_all(root);
    return exportOk && importOk ? 0 : 1;
}
