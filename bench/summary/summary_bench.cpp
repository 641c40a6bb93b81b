// Job 9 (the work-type summary) at level 12 on a generated part of 60,000 bill rows, run as the
// host runs it: the real program in batch mode, start-up, the query, the report and the PDF its
// preview writes. Each run is a whole process; the best of --repeat runs (5 by default) counts,
// and the peak memory is the highest of them. The CPU time (user + system) is shown beside it: on
// a machine busy with other work it shows the job undisturbed by waiting for a processor.
//
// Target: at least 100 pages a second for the whole job, query included.
// Usage: summary_bench [--rows N] [--repeat N]      Exit status 1 when the target is missed.
#include "bench/BenchRunTree.h"
#include "tools/samplebid/SampleBid.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using TRun = morvane::bench::TReportJobRun;

TRun RunJob(const fs::path& root) {
    return morvane::bench::RunReportJob(root, {"105bid.db", "009", "1", "12"});
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "summary_bench", args)) return 2;

    const fs::path root = morvane::bench::MakeRunTree("summary-bench", MORVANE_BINARY);
    // The bid is made in a child process, so that the measured runs forked from this one do not
    // start with the generator's memory.
    if (const pid_t maker = fork(); maker == 0) {
        MakeSampleBid({.EditionNo = 5, .PartRows = args.Rows}).Write((root / "data" / "bid.db").string());
        _exit(0);
    } else {
        int status = 0;
        waitpid(maker, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 2;
    }

    std::printf("Job 9 at level 12 on one part of %d bill rows; best of %d runs\n\n", args.Rows, args.Repeat);
    TRun best = RunJob(root);
    long peak = best.PeakKb;
    for (int i = 1; i < args.Repeat; ++i) {
        const TRun run = RunJob(root);
        peak = std::max(peak, run.PeakKb);
        if (run.Seconds < best.Seconds) best = run;
    }
    const double rate = best.Pages / best.Seconds;
    const bool ok = rate >= 100;
    std::printf("pages %d, seconds %.3f, cpu seconds %.3f, peak %.1f MB\n", best.Pages, best.Seconds,
                best.CpuSeconds, peak / 1024.0);
    std::printf("speed: %.1f pages a second for the whole job (target: at least 100) %s\n", rate,
                ok ? "PASS" : "FAIL");
    fs::remove_all(root);
    return ok ? 0 : 1;
}
