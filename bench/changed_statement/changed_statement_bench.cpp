// Job 123 (the bill statement after the design change) under judge way 3, the two-line change
// statement, on a generated part of 20,000 bill rows of which a quarter of the items are changed
// (in turn lowered, raised through an added quantity, renamed), with deleted rows and new items:
// the real program in batch mode, start-up, query, generation of every page and the preview
// PDF. Each run is a whole process; it runs --repeat times (5 by default) and its best time
// counts; the peak memory is the highest of its runs.
//
// Targets: at least 100 pages per second for the whole job, query included, in wall time (the
// CPU time is shown beside it for a machine busy with other work); peak memory under 300 MB.
// Usage: changed_statement_bench [--rows N] [--repeat N]      Exit status 1 when a target is missed.
#include "bench/BenchRunTree.h"
#include "tools/samplebid/SampleBid.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A quarter of the part's items changed, each third of them in one way; a deleted row for every
// hundredth item.
void ChangeAQuarter(TSampleBid& bid) {
    bid.RemoveTable("BID_DETAILADDQTY");
    bid.RemoveTable("BID_DETAIL_DEL");
    int item = 0, changed = 0;
    for (TSampleRow* r : bid.RowsOf("Bid_Detail")) {
        if (r->Text("BP_Cd") != "1" || r->Text("BD_Class") != "S" || r->Text("BD_Kind") == "6") continue;
        const int n = item++;
        if (n % 100 == 50)
            bid.Add("BID_DETAIL_DEL")
                .Set("BP_Cd", std::string("1"))
                .Set("BD_DetailCd", *r->Get("BD_DetailCd"))
                .Set("BD_Class", std::string("S"))
                .Set("BD_Level", *r->Get("BD_Level"))
                .Set("BD_Name", r->Text("BD_Name"))
                .Set("BD_OriName", r->Text("BD_Name"))
                .Set("BD_OriSize", r->Text("BD_Size"))
                .Set("BD_OriUnit", r->Text("BD_Unit"))
                .Set("BD_ORIQty", 3.0)
                .Set("BD_EstimateGJ", std::string("1"));
        if (n % 4 != 0) continue;
        const double qty = std::stod(r->Text("BD_Qty"));
        switch (changed++ % 3) {
        case 0:
            r->Set("BD_QTYMODIFIED", std::string("1")).Set("BD_ORIQty", qty + 2);
            break;
        case 1:
            r->Set("BD_QTYMODIFIED", std::string("1")).Set("BD_ORIQty", qty - 1);
            bid.Add("BID_DETAILADDQTY")
                .Set("BP_Cd", std::string("1"))
                .Set("BD_DetailCd", *r->Get("BD_DetailCd"))
                .Set("BD_ADDQTY", 2.5);
            break;
        default:
            r->Set("BD_ITEMMODIFIED", std::string("1")).Set("BD_OriName", "기존 " + r->Text("BD_Name"));
            break;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    args.Rows = 20000;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "changed_statement_bench", args)) return 2;
    const fs::path root = morvane::bench::MakeRunTree("changed-statement-bench", MORVANE_BINARY);
    // The bid is made in a child process, so that the measured runs forked later do not start
    // with the generator's memory in their peak.
    morvane::bench::InChild([&] {
        TSampleBid bid =
            MakeSampleBid({.EditionNo = 5, .JudgeWay = 3, .StdDiv = "1", .AddedItems = true, .PartRows = args.Rows});
        ChangeAQuarter(bid);
        bid.Write((root / "data" / "bid.db").string());
    });

    std::printf("Job 123, judge way 3 (the change statement), one part of %d bill rows, a quarter of its "
                "items changed; best of %d runs\n\n",
                args.Rows, args.Repeat);
    const morvane::bench::TReportJobRun best =
        morvane::bench::BestReportJobRun(root, {"105bid.db", "123", "1"}, args.Repeat);
    const long peak = best.PeakKb;
    const double rate = best.Pages / best.Seconds;
    const bool fast = rate >= 100;
    const bool small = peak / 1024.0 < 300;
    std::printf("\nspeed: %.0f pages per second, %d pages in %.2f s (target: at least 100) %s\n", rate, best.Pages,
                best.Seconds, fast ? "PASS" : "FAIL");
    std::printf("memory: peak %.1f MB (target: under 300 MB) %s\n", peak / 1024.0, small ? "PASS" : "FAIL");
    fs::remove_all(root);
    return fast && small ? 0 : 1;
}
