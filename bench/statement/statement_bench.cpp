// Job 75 (the bill-of-quantities statement) under judge way 3, the change statement, on a
// generated part of 60,000 bill rows of which every tenth item is changed (half of them through
// an added quantity), with deleted rows and new items: the real program in batch mode, start-up,
// query, generation of every page and the preview PDF. Each run is a whole process; it runs
// --repeat times (5 by default) and its best time counts; the peak memory is the highest of its
// runs.
//
// Target: at least 100 pages per second for the whole job, query included, in wall time. The CPU
// time is shown beside it for a machine busy with other work.
// Usage: statement_bench [--rows N] [--repeat N]      Exit status 1 when the target is missed.
#include "bench/BenchRunTree.h"
#include "tools/samplebid/SampleBid.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using TRun = morvane::bench::TReportJobRun;

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "statement_bench", args)) return 2;
    const fs::path root = morvane::bench::MakeRunTree("statement-bench", MORVANE_BINARY);
    // The bid is made in a child process, so that the measured runs forked later do not start
    // with the generator's memory in their peak.
    if (const pid_t maker = fork(); maker == 0) {
        TSampleBid bid = MakeSampleBid({.EditionNo = 5,
                                        .JudgeWay = 3,
                                        .StdDiv = "1",
                                        .AddedItems = true,
                                        .Changes = true,
                                        .PartRows = args.Rows});
        bid.Write((root / "data" / "bid.db").string());
        _exit(0);
    } else {
        int status = 0;
        waitpid(maker, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 2;
    }

    std::printf("Job 75, judge way 3 (the change statement), one part of %d bill rows; best of %d runs\n\n",
                args.Rows, args.Repeat);
    const TRun best = morvane::bench::BestReportJobRun(root, {"105bid.db", "075", "1"}, args.Repeat);
    const long peak = best.PeakKb;
    const double rate = best.Pages / best.Seconds;
    const bool ok = rate >= 100;
    std::printf("\nspeed: %.0f pages per second, %d pages in %.2f s (target: at least 100) %s\n", rate,
                best.Pages, best.Seconds, ok ? "PASS" : "FAIL");
    std::printf("memory: peak %.1f MB\n", peak / 1024.0);
    fs::remove_all(root);
    return ok ? 0 : 1;
}
