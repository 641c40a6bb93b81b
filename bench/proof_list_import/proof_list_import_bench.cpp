// Job 85 (the evidence list import) on an unedited list, as the host runs it: the real program in
// batch mode, start-up, the workbook read, the checks of every row and the one transaction of
// lookups and updates. For each of two sizes, N / 4 and N evidence files (1,000 and 4,000 by
// default), the bench builds an evidence database of that many bid-amount evidence files with
// their descriptions (texts with line breaks and trailing blanks, and on every tenth file a
// design value "1e309", which the database wrapper tries once before it binds), lets job 84
// write their list, and times job 85 reading it back. Each run starts from a fresh copy of the
// database; each size runs --repeat times (3 by default) and its best wall time counts. The
// import must leave the database as it found it.
//
// Target: N rows in at most 6 times the time of N / 4 (an import that grows with the square of
// the rows takes 16 times).
// Usage: proof_list_import_bench [--rows N] [--repeat N]      Exit status 1 when the target is missed.
#include "bench/BenchRunTree.h"
#include "platform/SQLiteDatabase.h"
#include "tools/samplebid/SampleBid.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using morvane::bench::TTiming;

namespace {

// The evidence database of `count` bid-amount evidence files, each with its description row.
void WriteEvidence(const fs::path& path, int count) {
    TSampleBid ev;
    for (int no = 1; no <= count; ++no) {
        const std::string n = std::to_string(no);
        ev.Add("Bid_Proof")
            .Set("BP_Cd", std::string("1"))
            .Set("BP_No", n)
            .Set("BP_ProofName", "견적서 " + n)
            .Set("BP_ImageType", std::string(no % 3 ? "JPG" : "PDF"))
            .Set("BP_Memo", "업체 견적 비교 " + n);
        ev.Add("BID_PROOF_INFO")
            .Set("BP_No", n)
            .Set("BP_ProofName", "견적서 " + n)
            .Set("BP_ImageType", std::string(no % 3 ? "JPG" : "PDF"))
            .Set("BP_CONTENT", "자재 단가 비교\r\n3개 업체 견적 " + n)
            .Set("BP_DESIGNVALUE", no % 10 ? "설계 단가 " + n + "  " : std::string("1e309"))
            .Set("BP_BIDVALUE", "입찰 단가 " + n)
            .Set("BP_SOURCE", "물가정보 " + n)
            .Set("BP_REGDATE", std::string("2024-03-05"))
            .Set("BP_SIZE", std::to_string(1000 + no));
    }
    ev.Write(path.string());
}

// The whole database as text, to see that the import left it as it was.
std::string DatabaseText(const fs::path& path) {
    TSQLiteDatabase db(path.string(), false);
    std::string text;
    for (const char* sql :
         {"SELECT * FROM Bid_Proof ORDER BY rowid", "SELECT * FROM BID_PROOF_INFO ORDER BY rowid"}) {
        TSQLiteTable t = db.GetTable(sql);
        for (; !t.Eof(); t.Next())
            for (int c = 0; c < t.ColCount(); ++c)
                text += t.FieldAsString(c) + (c + 1 < t.ColCount() ? "\t" : "\n");
    }
    return text;
}

// Job 85 on a list of `count` rows: the best of `repeat` runs.
TTiming TimeImport(const fs::path& root, int count, int repeat) {
    const fs::path data = root / "data";
    const fs::path pristine = root / ("proof-" + std::to_string(count) + ".db");
    morvane::bench::InChild([&] { WriteEvidence(pristine, count); });
    fs::copy_file(pristine, data / "proof.db", fs::copy_options::overwrite_existing);
    const std::string list = "증빙목록_" + std::to_string(count) + ".xls";
    const fs::path answers = root / "answers.txt";
    std::ofstream(answers) << list << "\n";
    const std::vector<std::string> env = {"MORVANE_UI=batch", "MORVANE_ANSWERS=" + answers.string(),
                                          "MORVANE_TRANSCRIPT=" + (root / "transcript.txt").string(),
                                          "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
                                          "PATH=/usr/bin:/bin"};
    const std::string binary = (root / "bin" / "Morvane").string();
    morvane::bench::Spawn({binary, "102bid.db", "084", "1", "-", "proof.db"}, env, root / "work");
    const std::string before = DatabaseText(pristine);
    return morvane::bench::BestOf(repeat, [&] {
        fs::copy_file(pristine, data / "proof.db", fs::copy_options::overwrite_existing);
        const TTiming t =
            morvane::bench::Spawn({binary, "102bid.db", "085", "1", "-", "proof.db"}, env, root / "work");
        if (DatabaseText(data / "proof.db") != before) {
            std::fprintf(stderr, "the import of the unedited list of %d rows changed the database\n", count);
            std::exit(2);
        }
        return t;
    });
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args{4000, 3};
    if (!morvane::bench::ParseBenchArgs(argc, argv, "proof_list_import_bench", args)) return 2;
    const int large = std::max(4, args.Rows), small = large / 4;
    const fs::path root = morvane::bench::MakeRunTree("proof-list-import-bench", MORVANE_BINARY);
    morvane::bench::InChild(
        [&] { MakeSampleBid({.EditionNo = 2}).Write((root / "data" / "bid.db").string()); });

    std::printf("Job 85 on unedited evidence lists of %d and %d rows; best of %d runs\n\n", small, large,
                args.Repeat);
    std::printf("%-32s %10s %10s %12s\n", "", "seconds", "cpu s", "peak MB");
    const TTiming few = TimeImport(root, small, args.Repeat);
    morvane::bench::PrintTiming(("job 85, " + std::to_string(small) + " rows").c_str(), few);
    const TTiming many = TimeImport(root, large, args.Repeat);
    morvane::bench::PrintTiming(("job 85, " + std::to_string(large) + " rows").c_str(), many);
    const double ratio = many.Seconds / few.Seconds;
    const bool ok = ratio <= 6;
    std::printf("\nspeed: %d rows take %.2f times the time of %d (target: at most 6) %s\n", large, ratio,
                small, ok ? "PASS" : "FAIL");
    fs::remove_all(root);
    return ok ? 0 : 1;
}
