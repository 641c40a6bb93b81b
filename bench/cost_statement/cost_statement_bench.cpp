// Jobs 19 (the calculator's statement) and 76 (the bidder's statement) on a generated bid of
// 60,000 bill rows, run as the host runs them: the real program in batch mode, start-up, the one
// statement of each job and the report written as a PDF. Each runs --repeat times (5 by default);
// the best wall time counts, the peak memory is the highest of its runs.
//
// Target: each job under 2 seconds of wall time.
// Usage: cost_statement_bench [--rows N] [--repeat N]      Exit status 1 when the target is missed.
#include "bench/BenchRunTree.h"
#include "tools/samplebid/SampleBid.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TResult {
    double Seconds = 1e9;
    long PeakKb = 0;
};

TResult RunOnce(const fs::path& root, const std::string& job, const fs::path& output) {
    const std::vector<std::string> args = {(root / "bin" / "Morvane").string(), "106bid.db", job, "1"};
    const std::vector<std::string> env = {
        "MORVANE_UI=batch", "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
        "MORVANE_TRANSCRIPT=" + (root / "transcript.txt").string(), "PATH=/usr/bin:/bin"};
    fs::remove(output);
    const morvane::bench::TProcessRun run = morvane::bench::RunProcess(args, env, root / "work");
    if (!run.Succeeded || !fs::exists(output)) {
        std::fprintf(stderr, "job %s failed\n", job.c_str());
        std::exit(2);
    }
    return {run.Seconds, run.PeakKb};
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "cost_statement_bench", args)) return 2;
    const fs::path root = morvane::bench::MakeRunTree("morvane-cost-bench", MORVANE_BINARY);
    // The bid is made in a child process: a job started later by this process would otherwise
    // count the rows' memory in its own peak.
    const pid_t maker = fork();
    if (maker == 0) {
        TSampleBidOptions o;
        o.EditionNo = 6;
        o.PartRows = args.Rows;
        o.AddedItems = true;
        MakeSampleBid(o).Write((root / "data" / "bid.db").string());
        _exit(0);
    }
    int status = 0;
    waitpid(maker, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 2;

    std::printf("%d bill rows, best of %d runs\n%-10s %10s %12s\n", args.Rows, args.Repeat, "job", "seconds",
                "peak MiB");
    bool ok = true;
    const std::pair<const char*, const char*> jobs[] = {{"019", "001-Trpt_CostAccount_Ver5.pdf"},
                                                        {"076", "001-Trp_WONGAPRINTneorb.pdf"}};
    for (const auto& [job, pdf] : jobs) {
        TResult best;
        for (int i = 0; i < args.Repeat; ++i) {
            const TResult r = RunOnce(root, job, root / "work" / pdf);
            best.Seconds = std::min(best.Seconds, r.Seconds);
            best.PeakKb = std::max(best.PeakKb, r.PeakKb);
        }
        std::printf("%-10s %10.3f %12.1f\n", job, best.Seconds, best.PeakKb / 1024.0);
        ok = ok && best.Seconds < 2.0;
    }
    std::printf("target: each job under 2 s: %s\n", ok ? "met" : "MISSED");
    fs::remove_all(root);
    return ok ? 0 : 1;
}
