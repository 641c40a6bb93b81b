// Job 144 (the revisable bill export) on a generated part of 60,000 bill rows of a bid whose
// quantities may be revised (edition 3, judge way 10, so the unit prices are written too), run as
// the host runs it: the real program in batch mode. Side by side, the python3-xlwt peer of the bill
// export bench runs the job's own statement on the same database and writes the same cells.
// Each runs --repeat times (5 by default); the best wall time counts.
//
// Target: the job at least 10 times faster than the python3-xlwt script.
// Usage: revisable_export_bench [--rows N] [--repeat N]      Exit status 1 when the target is missed.
#include "bench/BenchRunTree.h"
#include "jobs/reasons/RevisableBill.h"
#include "tools/samplebid/SampleBid.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using morvane::bench::InChild;
using morvane::bench::TProcessRun;

namespace {

TProcessRun Measured(const std::vector<std::string>& args, const std::vector<std::string>& env,
                     const fs::path& dir, const fs::path& output) {
    fs::remove(output);
    const TProcessRun run = morvane::bench::RunProcess(args, env, dir);
    if (!run.Succeeded || !fs::exists(output)) {
        std::fprintf(stderr, "run failed: %s\n", args[0].c_str());
        std::exit(2);
    }
    return run;
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "revisable_export_bench", args)) return 2;
    const fs::path root = morvane::bench::MakeRunTree("revisable-export-bench", MORVANE_BINARY);
    const fs::path db = root / "data" / "bid.db";
    InChild([&] {
        MakeSampleBid({.EditionNo = 3, .JudgeWay = 10, .AddedItems = true, .Revisable = true, .PartRows = args.Rows})
            .Write(db.string());
    });
    std::ofstream(root / "query.sql") << morvane::reasons::RevisableBillSql();
    std::ofstream(root / "answers.txt") << "입찰내역_bench.xls\n";
    const std::vector<std::string> env = {
        "MORVANE_UI=batch", "MORVANE_ANSWERS=" + (root / "answers.txt").string(),
        "MORVANE_TRANSCRIPT=" + (root / "transcript.txt").string(),
        "XDG_RUNTIME_DIR=" + (root / "runtime").string(), "PATH=/usr/bin:/bin"};
    const std::vector<std::string> job = {(root / "bin" / "Morvane").string(), "103bid.db", "144", "1"};
    const std::vector<std::string> peer = {"/usr/bin/python3", MORVANE_XLWT_BILL_EXPORT, db.string(),
                                           (root / "query.sql").string(), "1", "실적공사비", "10",
                                           (root / "work" / "xlwt.xls").string(), "revisable"};
    std::printf("Job 144 on one part of %d bill rows (edition 3, judge way 10), against python3-xlwt running "
                "the same query; best of %d runs\n\n%-24s %10s %10s %12s\n",
                args.Rows, args.Repeat, "", "seconds", "cpu s", "peak MB");
    TProcessRun morvane{}, xlwt{};
    for (int i = 0; i < args.Repeat; ++i) {
        const TProcessRun a = Measured(job, env, root / "work", root / "work" / "입찰내역_bench.xls");
        if (i == 0 || a.Seconds < morvane.Seconds) morvane = a;
        const TProcessRun b = Measured(peer, env, root / "work", root / "work" / "xlwt.xls");
        if (i == 0 || b.Seconds < xlwt.Seconds) xlwt = b;
    }
    std::printf("%-24s %10.3f %10.3f %12.1f\n", "Morvane job 144", morvane.Seconds, morvane.CpuSeconds,
                morvane.PeakKb / 1024.0);
    std::printf("%-24s %10.3f %10.3f %12.1f\n", "python3-xlwt script", xlwt.Seconds, xlwt.CpuSeconds,
                xlwt.PeakKb / 1024.0);
    const bool ok = morvane::bench::FasterVerdict("\nspeed: ", "job 144", xlwt.Seconds / morvane.Seconds, 10);
    fs::remove_all(root);
    return ok ? 0 : 1;
}
