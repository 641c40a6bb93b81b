// Job 95 (the compact bill export) on a generated part of 60,000 bill rows, run as the host runs
// it: the real program in batch mode, start-up, query, grid, sheet and the saved workbook. Side by
// side in the same run, xlwt_bill_export.py runs the job's own statement on the same database and
// writes the same cells with python3-xlwt. Both are whole processes; each runs --repeat times (5
// by default) and its best time counts; the peak memory is the highest of its runs.
//
// Targets: the job at least 12 times faster than the python3-xlwt script, in wall time, and its
// peak memory at most the script's. The CPU time (user + system) is shown beside it: on a
// machine busy with other work it shows the comparison undisturbed by waiting for a processor.
// Usage: bill_export_bench [--rows N] [--repeat N]      Exit status 1 when a target is missed.
#include "bench/BenchRunTree.h"
#include "jobs/bills/BillQueries.h"
#include "tools/samplebid/SampleBid.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TResult {
    double Seconds = 0;    // wall time, the measure of the target
    double CpuSeconds = 0; // user + system, shown for comparison on a busy machine
    long PeakKb = 0;
    long FileBytes = 0;
};

// Runs a program to its end; its wall time and peak resident memory.
TResult RunMeasured(const std::vector<std::string>& args, const std::vector<std::string>& env,
                    const fs::path& workDir, const fs::path& output) {
    fs::remove(output);
    const morvane::bench::TProcessRun run = morvane::bench::RunProcess(args, env, workDir);
    if (!run.Succeeded || !fs::exists(output)) {
        std::fprintf(stderr, "run failed: %s\n", args[0].c_str());
        std::exit(2);
    }
    return {run.Seconds, run.CpuSeconds, run.PeakKb, static_cast<long>(fs::file_size(output))};
}

TResult Best(const TResult& a, const TResult& b) {
    TResult r = a.Seconds <= b.Seconds ? a : b;
    r.PeakKb = std::max(a.PeakKb, b.PeakKb);
    return r;
}

void Print(const char* name, const TResult& r) {
    std::printf("%-24s %10.3f %10.3f %12.1f %12.2f\n", name, r.Seconds, r.CpuSeconds, r.PeakKb / 1024.0,
                r.FileBytes / 1048576.0);
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "bill_export_bench", args)) return 2;
    const int rows = args.Rows, repeat = args.Repeat;

    // The run tree of the job: bin/Morvane, data/bid.db, work/ (start folder), runtime/.
    const fs::path root = morvane::bench::MakeRunTree("bill-export-bench", MORVANE_BINARY);
    // The bid is made in a child process: the runs measured below are forked from this one and
    // would otherwise start with the generator's memory in their peak.
    const fs::path db = root / "data" / "bid.db";
    if (const pid_t maker = fork(); maker == 0) {
        MakeSampleBid({.EditionNo = 2, .JudgeWay = 6, .PartRows = rows}).Write(db.string());
        _exit(0);
    } else {
        int status = 0;
        waitpid(maker, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 2;
    }
    const std::string label = "실적공사비"; // edition 2 without the standard market price
    std::ofstream(root / "query.sql") << morvane::bills::CompactBillSql(2, false);
    std::ofstream(root / "answers.txt") << "입찰내역_bench.xls\n";

    const std::vector<std::string> env = {
        "MORVANE_UI=batch", "MORVANE_ANSWERS=" + (root / "answers.txt").string(),
        "MORVANE_TRANSCRIPT=" + (root / "transcript.txt").string(),
        "XDG_RUNTIME_DIR=" + (root / "runtime").string(), "PATH=/usr/bin:/bin"};
    const std::vector<std::string> job = {(root / "bin" / "Morvane").string(), "102bid.db", "095", "1"};
    const std::vector<std::string> peer = {"/usr/bin/python3",
                                           MORVANE_XLWT_BILL_EXPORT,
                                           db.string(),
                                           (root / "query.sql").string(),
                                           "1",
                                           label,
                                           "6",
                                           (root / "work" / "xlwt.xls").string()};

    std::printf(
        "Job 95 on one part of %d bill rows (the compact bill), against python3-xlwt running the same "
        "query; best of %d runs\n\n",
        rows, repeat);
    std::printf("%-24s %10s %10s %12s %12s\n", "", "seconds", "cpu s", "peak MB", "file MB");
    TResult morvane = RunMeasured(job, env, root / "work", root / "work" / "입찰내역_bench.xls");
    for (int i = 1; i < repeat; ++i)
        morvane = Best(morvane, RunMeasured(job, env, root / "work", root / "work" / "입찰내역_bench.xls"));
    Print("Morvane job 95", morvane);
    TResult xlwt = RunMeasured(peer, env, root / "work", root / "work" / "xlwt.xls");
    for (int i = 1; i < repeat; ++i)
        xlwt = Best(xlwt, RunMeasured(peer, env, root / "work", root / "work" / "xlwt.xls"));
    Print("python3-xlwt script", xlwt);

    const bool fast = morvane::bench::FasterVerdict("\nspeed: ", "job 95", xlwt.Seconds / morvane.Seconds, 12);
    const bool small = morvane.PeakKb <= xlwt.PeakKb;
    std::printf("memory: job 95 peak %.1f MB, python3-xlwt peak %.1f MB (target: at most the script's) %s\n",
                morvane.PeakKb / 1024.0, xlwt.PeakKb / 1024.0, small ? "PASS" : "FAIL");
    fs::remove_all(root);
    return fast && small ? 0 : 1;
}
