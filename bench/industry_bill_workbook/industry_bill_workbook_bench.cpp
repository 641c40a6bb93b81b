// Jobs 125 and 126 (the industry subcontract bill, edition 5, judge way 6, bid kind "2") on a
// generated part of 60,000 bill rows whose items are shared among three industries, run as the
// host runs them: the real program in batch mode. Side by side in the same run:
//  - the export against xlwt_industry_bill_export.py, which runs the job's own statement on the
//    same database and writes the same cells with python3-xlwt (target: the job at least 10 times
//    faster, in wall time);
//  - the import of the job's own workbook against the sqlite3 shell running the statements the
//    import runs (the industry's deletion, then one insert per item with a subcontract quantity,
//    values written in) between one BEGIN and one COMMIT (target: within 2 times the shell's
//    time). The bench checks that both leave the same rows behind.
// Each runs --repeat times (5 by default) and its best wall time counts.
// Usage: industry_bill_workbook_bench [--rows N] [--repeat N]      Exit status 1 when a target is missed.
#include "app/u_Global.h"
#include "app/u_SysLib.h"
#include "bench/BenchRunTree.h"
#include "jobs/bills/BillGrid.h"
#include "jobs/bills/BillQueries.h"
#include "jobs/bills/BillRowWriters.h"
#include "jobs/subcontract/IndustrySubcontractBill.h"
#include "tools/samplebid/SampleBid.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace morvane::bills;
using namespace morvane::subcontract;

namespace {

using morvane::bench::BestOf;
using morvane::bench::InChild;
using morvane::bench::PrintTiming;
using morvane::bench::SqlNumber;
using morvane::bench::SqlText;
using morvane::bench::Spawn;
using morvane::bench::TTiming;

const char* const Industry = "4100";
const char* const Label = "실적공사비";

TIndustryBillVariant Edition5(bool import) {
    TGlobal g;
    g.EditionNo = 5;
    g.JudgeWay = 6;
    g.BidKind = "2";
    g.FileSpecVer = "7.8";
    return IndustryBillVariantOf(g, import, "");
}

// The statements job 126 runs for its own unedited workbook: the workbook carries the stored
// values, so each item keeps its quantity cut to 4 decimals and its prices cut to one decimal.
void WriteImportScript(const fs::path& db, const fs::path& script) {
    TSQLiteDatabase h(db.string(), false);
    h.AddParamText(":INDUSTRY", Industry);
    TBillRows rows = RunBillQuery(h, IndustryBillSql(Edition5(true)), "", Label, TBillOrder::PartThenDetailCd);
    TColumnGrid grid;
    const TBillGridLayout table = IndustryBillStoredTable(5, Industry);
    FillBillGrid(grid, table, rows, nullptr);
    std::ofstream out(script);
    out << "BEGIN;\nDELETE FROM BID_INDUSTRYPARTSPEC WHERE BD_INDUSTRYCODE = '" << Industry << "';\n";
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (!IndustryEditableRow(grid.Cell(26, r), grid.Cell(27, r))) continue;
        const long double q = TruncTo(4, StrToFloatDef0(grid.Cell(6, r)));
        if (!(q > 0)) continue;
        long double p[3], c[3];
        for (int i = 0; i < 3; ++i) {
            p[i] = TruncTo(1, StrToFloatDef0(grid.Cell(7 + 2 * i, r)));
            c[i] = TruncFloat(q * p[i]);
        }
        out << "INSERT INTO BID_INDUSTRYPARTSPEC (BD_SUBMPRICE, BD_SUBLPRICE, BD_SUBEPRICE, BD_SUBTPRICE, "
               "BD_SUBMCOST, BD_SUBLCOST, BD_SUBECOST, BD_SUBTCOST, BD_QTY, BP_CD, BD_DETAILCD, BD_INDUSTRYCODE) "
               "VALUES ("
            << SqlNumber(RoundTo4HalfEven(p[0])) << ", " << SqlNumber(RoundTo4HalfEven(p[1])) << ", "
            << SqlNumber(RoundTo4HalfEven(p[2])) << ", " << SqlNumber(RoundTo4HalfEven(TruncTo(1, p[0] + p[1] + p[2])))
            << ", " << SqlNumber(RoundTo4HalfEven(c[0])) << ", " << SqlNumber(RoundTo4HalfEven(c[1])) << ", "
            << SqlNumber(RoundTo4HalfEven(c[2])) << ", " << SqlNumber(RoundTo4HalfEven(c[0] + c[1] + c[2])) << ", "
            << SqlNumber(q) << ", " << SqlText(grid.Cell(0, r)) << ", " << SqlText(grid.Cell(1, r)) << ", '"
            << Industry << "');\n";
    }
    out << "COMMIT;\n";
}

// The industry's stored rows, for comparing the two runs.
std::string StoredText(const fs::path& db) {
    TSQLiteDatabase h(db.string(), false);
    std::string text;
    for (TSQLiteTable t = h.GetTable("SELECT * FROM BID_INDUSTRYPARTSPEC ORDER BY BD_INDUSTRYCODE, BP_CD, "
                                     "BD_DETAILCD");
         !t.Eof(); t.Next())
        for (int c = 0; c < t.ColCount(); ++c)
            text += t.FieldAsString(c) + (c + 1 < t.ColCount() ? "," : "\n");
    return text;
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "industry_bill_workbook_bench", args)) return 2;
    const int rows = args.Rows, repeat = args.Repeat;

    const fs::path root = morvane::bench::MakeRunTree("industry-bill-workbook-bench", MORVANE_BINARY);
    const fs::path db = root / "data" / "bid.db";
    const fs::path pristine = root / "pristine.db";
    InChild([&] {
        MakeSampleBid({.EditionNo = 5, .BidKind = "2", .JudgeWay = 6, .Industries = true, .PartRows = rows})
            .Write(db.string());
    });
    fs::copy_file(db, pristine);
    std::ofstream(root / "query.sql") << IndustryBillSql(Edition5(false));
    const fs::path answers = root / "answers.txt";
    std::ofstream(answers) << "하도급계약내역서_bench.xls\nyes\n";
    const std::vector<std::string> env = {"MORVANE_UI=batch", "MORVANE_ANSWERS=" + answers.string(),
                                          "MORVANE_TRANSCRIPT=" + (root / "transcript.txt").string(),
                                          "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
                                          "PATH=/usr/bin:/bin"};
    const std::string binary = (root / "bin" / "Morvane").string();
    const fs::path workbook = root / "work" / "하도급계약내역서_bench.xls";

    std::printf("Jobs 125 and 126 on one part of %d bill rows; best of %d runs\n\n", rows, repeat);
    std::printf("%-32s %10s %10s %12s\n", "", "seconds", "cpu s", "peak MB");
    const TTiming exportJob = BestOf(repeat, [&] {
        fs::remove(workbook);
        return Spawn({binary, "105bid.db", "125", Industry, "토공사업"}, env, root / "work");
    });
    PrintTiming("Morvane job 125", exportJob);
    if (!fs::exists(workbook)) {
        std::fprintf(stderr, "job 125 wrote no workbook\n");
        return 2;
    }
    const TTiming xlwt = BestOf(repeat, [&] {
        return Spawn({"/usr/bin/python3", MORVANE_XLWT_INDUSTRY_EXPORT, db.string(), (root / "query.sql").string(),
                      Industry, Label, (root / "work" / "xlwt.xls").string()},
                     env, root / "work");
    });
    PrintTiming("python3-xlwt script", xlwt);

    const fs::path script = root / "statements.sql";
    InChild([&] { WriteImportScript(pristine, script); });
    const auto race = morvane::bench::RaceShell(repeat, {.Root = root,
                                                         .Job = {binary, "105bid.db", "126", Industry},
                                                         .Env = env, .Script = script, .Rows = StoredText});
    PrintTiming("Morvane job 126", race.Job);
    PrintTiming("sqlite3 shell, same statements", race.Shell);
    if (race.JobRows != race.ShellRows) {
        std::fprintf(stderr, "the import and the shell left different rows\n");
        return 2;
    }

    const bool exportOk = morvane::bench::FasterVerdict("\nexport: ", "job 125", xlwt.Seconds / exportJob.Seconds, 10);
    const bool importOk = morvane::bench::ShellVerdict("import: ", "job 126", race.Job.Seconds / race.Shell.Seconds, 2);
    fs::remove_all(root);
    return exportOk && importOk ? 0 : 1;
}
