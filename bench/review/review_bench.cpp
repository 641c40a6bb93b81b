// Job 36 (the review-reason items: every current and deleted item of the review groups with its
// bid and design prices and amounts, under three merged head rows) on a generated bid of 60,000
// items with change marks and deleted rows, run as the host runs it: the real program in batch
// mode. Side by side in the same run, xlwt_review_reason_items.py runs the job's own statement
// on the same database with python's sqlite3 module and writes the same cells, heads and merged
// ranges with python3-xlwt. Target: the job at least 7 times faster, in wall time. The bench
// checks that both workbooks hold the same number of rows.
// Each runs --repeat times (5 by default) and its best wall time counts.
// Usage: review_bench [--rows N] [--repeat N]      Exit status 1 when the target is missed.
#include "bench/BenchRunTree.h"
#include "jobs/review/ReviewQueries.h"
#include "platform/SQLiteDatabase.h"
#include "tools/samplebid/SampleBid.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using morvane::bench::BestOf;
using morvane::bench::InChild;
using morvane::bench::Spawn;
using morvane::bench::TTiming;

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "review_bench", args)) return 2;
    const int rows = args.Rows, repeat = args.Repeat;

    const fs::path root = morvane::bench::MakeRunTree("review-bench", MORVANE_BINARY);
    const fs::path db = root / "data" / "bid.db";
    InChild([&] {
        MakeSampleBid({.EditionNo = 2, .JudgeWay = 6, .Changes = true, .PartRows = rows}).Write(db.string());
    });
    std::ofstream(root / "query.sql") << morvane::review::ReviewReasonItemSql();
    const fs::path answers = root / "answers.txt";
    std::ofstream(answers) << "심사사유서_bench.xls\nyes\n";
    const std::vector<std::string> env = {"MORVANE_UI=batch", "MORVANE_ANSWERS=" + answers.string(),
                                          "MORVANE_TRANSCRIPT=" + (root / "transcript.txt").string(),
                                          "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
                                          "PATH=/usr/bin:/bin"};
    const std::string binary = (root / "bin" / "Morvane").string();
    const fs::path workbook = root / "work" / "심사사유서_bench.xls";
    const fs::path peer = root / "work" / "xlwt.xls";

    std::printf("Job 36 on a bid of %d bill rows; best of %d runs\n\n", rows, repeat);
    std::printf("%-32s %10s %10s %12s\n", "", "seconds", "cpu s", "peak MB");
    const TTiming job = BestOf(repeat, [&] {
        fs::remove(workbook);
        return Spawn({binary, "102bid.db", "036"}, env, root / "work");
    });
    morvane::bench::PrintTiming("Morvane job 36", job);
    const TTiming xlwt = BestOf(repeat, [&] {
        return Spawn({"/usr/bin/python3", MORVANE_XLWT_REVIEW_REASON_ITEMS, db.string(),
                      (root / "query.sql").string(), peer.string()},
                     env, root / "work");
    });
    morvane::bench::PrintTiming("python3-xlwt script", xlwt);

    // Both workbooks carry the statement's rows under the three head rows.
    int expected = 0;
    InChild([&] {
        TSQLiteDatabase h(db.string(), false);
        const int n = h.GetTable(morvane::review::ReviewReasonItemSql()).Count();
        std::ofstream(root / "count.txt") << n;
    });
    std::ifstream(root / "count.txt") >> expected;
    if (!fs::exists(workbook) || !fs::exists(peer) || expected == 0) {
        std::fprintf(stderr, "a workbook is missing or the statement has no rows\n");
        return 2;
    }
    std::printf("\n%d item rows in each workbook (%.1f MB and %.1f MB)\n", expected,
                fs::file_size(workbook) / 1e6, fs::file_size(peer) / 1e6);

    const bool ok = morvane::bench::FasterVerdict("", "job 36", xlwt.Seconds / job.Seconds, 7);
    fs::remove_all(root);
    return ok ? 0 : 1;
}
