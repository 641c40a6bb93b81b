// Jobs 131 and 134 on a generated bid whose industry holds --rows part-spec items (60,000 by
// default), every item of the bid's one part, with the cost rows of the part's cost items, run as the
// host runs them: the real program in batch mode, start-up, the cost-sheet query over every item
// and the PDF or the workbook. Runs --repeat times (3 by default); the best wall time counts, the
// peak memory is the highest of its runs.
//
// Target: each job under 2 seconds, end to end.
// Usage: cost_sheet_bench [--rows N] [--repeat N]      Exit status 1 when a target is missed.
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

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    args.Rows = 60000;
    args.Repeat = 3;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "cost_sheet_bench", args)) return 2;
    const fs::path root = morvane::bench::MakeRunTree("morvane-cost-sheet-bench", MORVANE_BINARY);
    // The bid is made in a child process so that its rows do not count in a later peak.
    const pid_t maker = fork();
    if (maker == 0) {
        TSampleBidOptions o;
        o.EditionNo = 5;
        o.PartRows = args.Rows + args.Rows / 99 + 20; // the items, their groups, room to spare
        TSampleBid bid = MakeSampleBid(o);
        std::vector<const TSampleRow*> items, costs;
        for (const TSampleRow* r : bid.RowsOf("Bid_Detail"))
            (r->Text("BD_Kind") == "6" ? costs : items).push_back(r);
        items.resize(std::min<std::size_t>(items.size(), static_cast<std::size_t>(args.Rows)));
        for (const TSampleRow* r : items)
            bid.Add("BID_INDUSTRYPARTSPEC")
                .Set("BP_Cd", r->Text("BP_Cd"))
                .Set("BD_DetailCd", static_cast<std::int64_t>(std::atoll(r->Text("BD_DetailCd").c_str())))
                .Set("BD_INDUSTRYCODE", std::string("I01"))
                .Set("BD_Qty", 1.5)
                .Set("BD_SUBMCOST", 150.0)
                .Set("BD_SUBLCOST", 90.0)
                .Set("BD_SUBECOST", 10.0)
                .Set("BD_SUBTCOST", 250.0);
        int pos = 0;
        for (const TSampleRow* r : costs) {
            const_cast<TSampleRow*>(r)->Set("BD_SundryPos", std::to_string(pos++ % 3 + 1));
            bid.Add("BID_COSTACOUNT")
                .Set("BD_DetailCd", static_cast<std::int64_t>(std::atoll(r->Text("BD_DetailCd").c_str())))
                .Set("BD_INDUSTRYCODE", std::string("I01"))
                .Set("BC_TCOST", 1000.0)
                .Set("BC_SUBTCOST", 850.0)
                .Set("BC_SURCOST", 900.0);
        }
        bid.Add("BID_INDUSTRYINVERST")
            .Set("BD_INDUSTRYCODE", std::string("I01"))
            .Set("BD_INVMCOST", 1.0e6)
            .Set("BD_INVLCOST", 2.0e6)
            .Set("BD_INVECOST", 3.0e5)
            .Set("BD_INVESTCOST", 3.3e6);
        bid.Write((root / "data" / "bid.db").string());
        _exit(0);
    }
    int status = 0;
    waitpid(maker, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 2;

    const fs::path transcript = root / "transcript.txt";
    const fs::path answers = root / "answers.txt";
    const fs::path book = root / "work" / "하도급계약공사비산출서_bench.xls";
    {
        std::ofstream(answers) << book.string() << "\n";
    }
    struct TJob {
        const char* Number;
        fs::path Output;
    };
    const TJob jobs[] = {{"131", root / "work" / "001-Trp_IndWONGAPRINTDocvlninv.pdf"}, {"134", book}};
    bool ok = true;
    for (const TJob& job : jobs) {
        const std::vector<std::string> command = {(root / "bin" / "Morvane").string(), "105bid.db", job.Number, "1",
                                                  "I01", "철근콘크리트공사 하도급"};
        const std::vector<std::string> env = {"MORVANE_UI=batch", "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
                                              "MORVANE_TRANSCRIPT=" + transcript.string(),
                                              "MORVANE_ANSWERS=" + answers.string(), "PATH=/usr/bin:/bin"};
        double best = 1e9;
        long peakKb = 0;
        for (int i = 0; i < args.Repeat; ++i) {
            fs::remove(job.Output);
            fs::remove(transcript);
            const morvane::bench::TProcessRun run = morvane::bench::RunProcess(command, env, root / "work");
            if (!run.Succeeded || !fs::exists(job.Output)) {
                std::fprintf(stderr, "job %s failed\n", job.Number);
                return 2;
            }
            best = std::min(best, run.Seconds);
            peakKb = std::max(peakKb, run.PeakKb);
        }
        const bool met = best < 2.0;
        ok = ok && met;
        std::printf("job %s, %d part-spec items, best of %d runs: %.3f s, peak %.1f MiB; target under 2 s: %s\n",
                    job.Number, args.Rows, args.Repeat, best, peakKb / 1024.0, met ? "met" : "MISSED");
    }
    fs::remove_all(root);
    return ok ? 0 : 1;
}
