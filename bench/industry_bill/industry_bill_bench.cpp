// Job 127 on a generated bid whose one part of --rows bill rows (20,000 by default) has every
// item assigned to one industry, run as the host runs it: the real program in batch mode,
// start-up, the two statements and the preview written as a PDF. Runs --repeat times (3 by
// default); the best wall time counts, the peak memory is the highest of its runs.
//
// Target: 50 pages per second or more, end to end.
// Usage: industry_bill_bench [--rows N] [--repeat N]      Exit status 1 when the target is missed.
#include "bench/BenchRunTree.h"
#include "tools/samplebid/SampleBid.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The page count of the last report line of the transcript ("report", class, "PATH N").
int ReportedPages(const fs::path& transcript) {
    std::ifstream in(transcript);
    std::string line;
    int pages = -1;
    while (std::getline(in, line))
        if (line.rfind("report\t", 0) == 0) pages = std::atoi(line.substr(line.rfind(' ') + 1).c_str());
    return pages;
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    args.Rows = 20000;
    args.Repeat = 3;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "industry_bill_bench", args)) return 2;
    const fs::path root = morvane::bench::MakeRunTree("morvane-industry-bench", MORVANE_BINARY);
    // The bid is made in a child process so that its rows do not count in a later peak.
    const pid_t maker = fork();
    if (maker == 0) {
        TSampleBidOptions o;
        o.EditionNo = 5;
        o.PartRows = args.Rows;
        TSampleBid bid = MakeSampleBid(o);
        bid.RemoveTable("BID_INDUSTRYPARTSPEC");
        std::vector<const TSampleRow*> items;
        for (const TSampleRow* r : bid.RowsOf("Bid_Detail"))
            if (r->Text("BD_Kind") != "6") items.push_back(r);
        for (const TSampleRow* r : items)
            bid.Add("BID_INDUSTRYPARTSPEC")
                .Set("BP_Cd", r->Text("BP_Cd"))
                .Set("BD_DetailCd", static_cast<std::int64_t>(std::atoll(r->Text("BD_DetailCd").c_str())))
                .Set("BD_INDUSTRYCODE", std::string("I01"))
                .Set("BD_Qty", 1.5)
                .Set("BD_SUBMPrice", 100.0)
                .Set("BD_SUBMCOST", 150.0)
                .Set("BD_SUBTCOST", 150.0);
        bid.Write((root / "data" / "bid.db").string());
        _exit(0);
    }
    int status = 0;
    waitpid(maker, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 2;

    const fs::path transcript = root / "transcript.txt";
    const fs::path pdf = root / "work" / "001-Tu_rep_BidINDSubContMAKE.pdf";
    const std::vector<std::string> command = {(root / "bin" / "Morvane").string(), "105bid.db", "127", "I01",
                                              "철근콘크리트공사 하도급"};
    const std::vector<std::string> env = {"MORVANE_UI=batch",
                                          "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
                                          "MORVANE_TRANSCRIPT=" + transcript.string(), "PATH=/usr/bin:/bin"};
    double best = 1e9;
    long peakKb = 0;
    int pages = 0;
    for (int i = 0; i < args.Repeat; ++i) {
        fs::remove(pdf);
        fs::remove(transcript);
        const morvane::bench::TProcessRun run = morvane::bench::RunProcess(command, env, root / "work");
        pages = ReportedPages(transcript);
        if (!run.Succeeded || !fs::exists(pdf) || pages <= 0) {
            std::fprintf(stderr, "job 127 failed\n");
            return 2;
        }
        best = std::min(best, run.Seconds);
        peakKb = std::max(peakKb, run.PeakKb);
    }
    const double rate = pages / best;
    std::printf("%d bill rows, %d pages, best of %d runs: %.3f s, %.1f pages/s, peak %.1f MiB\n", args.Rows,
                pages, args.Repeat, best, rate, peakKb / 1024.0);
    const bool ok = rate >= 50;
    std::printf("target: 50 pages per second or more: %s\n", ok ? "met" : "MISSED");
    fs::remove_all(root);
    return ok ? 0 : 1;
}
