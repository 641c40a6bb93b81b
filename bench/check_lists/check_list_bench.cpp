// Job 73 (every changed item as a design line and its changed line with the reason, the review
// group merged over the pair) on a generated bid of 30,000 changed items (60,001 sheet rows and
// 30,000 merged ranges), run as the host runs it: the real program in batch mode. Side by side
// in the same run, xlwt_qty_change_reasons.py runs the job's own statement on the same database
// with python's sqlite3 module and writes the same cells and merged ranges with python3-xlwt.
// Target: the job at least 10 times faster, in wall time. The bench checks that both workbooks
// were written and that the statement gives the expected rows.
// Each runs --repeat times (5 by default) and its best wall time counts.
// Usage: check_list_bench [--rows N] [--repeat N]   (--rows: changed items, 30,000 by default)
// Exit status 1 when the target is missed.
#include "bench/BenchRunTree.h"
#include "jobs/reasons/QtyChangeReasonSql.h"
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
    morvane::bench::TBenchArgs args{.Rows = 30000};
    if (!morvane::bench::ParseBenchArgs(argc, argv, "check_list_bench", args)) return 2;
    const int changed = args.Rows, repeat = args.Repeat;

    const fs::path root = morvane::bench::MakeRunTree("check-list-bench", MORVANE_BINARY);
    const fs::path db = root / "data" / "bid.db";
    InChild([&] {
        // One part of 99-item groups, enough items for the changes; only these changes.
        TSampleBid bid =
            MakeSampleBid({.EditionNo = 2, .JudgeWay = 10, .PartRows = changed + changed / 50 + 100});
        for (const char* table : {"BID_DETAILADDQTY", "BID_DETAIL_DEL", "BID_DETAILADD", "BID_DETAILNEWREG"})
            bid.RemoveTable(table);
        bid.Write(db.string());
        TSQLiteDatabase h(db.string(), false);
        const std::string n = std::to_string(changed);
        // Every item lowered by 1 against its design quantity with a two-line reason; every
        // tenth in the excluded group "0".
        h.ExecSQL("CREATE TEMP TABLE picked AS SELECT BP_Cd, BD_DetailCd FROM Bid_Detail WHERE BD_Class = 'S'"
                  " AND IFNULL(BD_Kind, '') <> '6' ORDER BY BP_Cd, BD_DetailCd LIMIT " +
                  n);
        h.ExecSQL("INSERT INTO BID_DETAILADDQTY (BP_Cd, BD_DetailCd, BD_REASON) SELECT BP_Cd, BD_DetailCd,"
                  " '현장 여건 변경' || char(13, 10) || '물량 조정 ' || BD_DetailCd FROM picked");
        h.ExecSQL("UPDATE Bid_Detail SET BD_QTYMODIFIED = '1', BD_ORIQty = BD_Qty + 1,"
                  " BD_EstimateGJ = CASE WHEN BD_DetailCd % 10 = 0 THEN '0' ELSE BD_EstimateGJ END"
                  " WHERE rowid IN (SELECT d.rowid FROM Bid_Detail d JOIN picked p"
                  " ON p.BP_Cd = d.BP_Cd AND p.BD_DetailCd = d.BD_DetailCd)");
        std::ofstream(root / "count.txt") << h.GetTable("SELECT COUNT(*) AS N FROM picked").FieldByName("N");
    });
    std::ofstream(root / "query.sql") << morvane::reasons::QtyChangeReasonSql(45);
    const fs::path answers = root / "answers.txt";
    std::ofstream(answers) << "물량변경사유서_bench.xls\nyes\n";
    const std::vector<std::string> env = {"MORVANE_UI=batch", "MORVANE_ANSWERS=" + answers.string(),
                                          "MORVANE_TRANSCRIPT=" + (root / "transcript.txt").string(),
                                          "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
                                          "PATH=/usr/bin:/bin"};
    const std::string binary = (root / "bin" / "Morvane").string();
    const fs::path workbook = root / "work" / "물량변경사유서_bench.xls";
    const fs::path peer = root / "work" / "xlwt.xls";

    int rows = 0;
    std::ifstream(root / "count.txt") >> rows;
    if (rows != changed) {
        std::fprintf(stderr, "the bid has %d changed items, not %d\n", rows, changed);
        return 2;
    }
    std::printf("Job 73 on a bid of %d changed items (%d sheet rows, %d merged ranges); best of %d runs\n\n",
                rows, 2 * rows + 1, rows, repeat);
    std::printf("%-32s %10s %10s %12s\n", "", "seconds", "cpu s", "peak MB");
    const TTiming job = BestOf(repeat, [&] {
        fs::remove(workbook);
        return Spawn({binary, "102bid.db", "073"}, env, root / "work");
    });
    morvane::bench::PrintTiming("Morvane job 73", job);
    const TTiming xlwt = BestOf(repeat, [&] {
        return Spawn({"/usr/bin/python3", MORVANE_XLWT_QTY_CHANGE_REASONS, db.string(),
                      (root / "query.sql").string(), peer.string()},
                     env, root / "work");
    });
    morvane::bench::PrintTiming("python3-xlwt script", xlwt);
    if (!fs::exists(workbook) || !fs::exists(peer)) {
        std::fprintf(stderr, "a workbook is missing\n");
        return 2;
    }
    std::printf("\n%.1f MB and %.1f MB\n", fs::file_size(workbook) / 1e6, fs::file_size(peer) / 1e6);

    const double speedup = xlwt.Seconds / job.Seconds;
    const bool ok = speedup >= 10;
    std::printf("job 73 %.1f times faster than the python3-xlwt script (target: at least 10) %s\n", speedup,
                ok ? "PASS" : "FAIL");
    fs::remove_all(root);
    return ok ? 0 : 1;
}
