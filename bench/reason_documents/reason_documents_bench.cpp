// Job 22 (every reason document of the bid, each previewed) run as the host runs it: the real
// program in batch mode on a bid of --rows reason papers (300 by default), spread over 30 review
// groups, each paper with 5 breakdown lines and 2 evidence photographs of 1600 x 1200 in its
// evidence database. Every document is a PDF of its own: a cover per review group, the paper,
// its breakdown and a page per photograph. The best of --repeat runs (3 by default) counts; the
// CPU time (user + system) is shown beside it.
//
// Target: at least 10 documents a second for the whole job.
// Usage: reason_documents_bench [--rows N] [--repeat N]      Exit status 1 when the target is missed.
#include "bench/BenchRunTree.h"
#include "platform/SQLiteDatabase.h"
#include "tools/samplebid/SampleBid.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <jpeglib.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A photograph-like JPEG: gradients with fine texture, so it neither compresses to nothing nor
// decodes faster than a real picture would.
std::string MakePhoto(int width, int height, int seed) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    unsigned state = 12345u + static_cast<unsigned>(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            const int noise = static_cast<int>((state >> 16) & 31);
            row[static_cast<std::size_t>(x) * 3] = static_cast<unsigned char>((x * 255 / width + noise) & 255);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<unsigned char>((y * 255 / height + noise) & 255);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>(((x + y + seed * 40) / 8) & 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

void MakeBid(const fs::path& data, int papers) {
    const TSampleBid bid = MakeSampleBid({.EditionNo = 5});
    bid.Write((data / "bid.db").string());
    std::vector<std::pair<std::string, std::string>> items; // part, item
    for (const TSampleRow* r : bid.RowsOf("Bid_Detail"))
        if (r->Text("BD_Class") == "S") items.emplace_back(r->Text("BP_Cd"), r->Text("BD_DetailCd"));

    TSQLiteDatabase db((data / "bid.db").string());
    db.BeginTransaction();
    db.ExecSQL("DELETE FROM Bid_ReasonPaper");
    db.ExecSQL("DELETE FROM BID_REASON");
    db.ExecSQL("DELETE FROM Bid_DanGa");
    for (int i = 1; i <= 5; ++i) {
        db.AddParamText(":ID", std::to_string(i));
        db.AddParamText(":TITLE", "사유 항목 " + std::to_string(i));
        db.ExecSQL("INSERT INTO BID_REASON (BR_REASONID, BR_TITLE, BR_ITEMID, BR_ORDER) "
                   "VALUES ('R', :TITLE, :ID, :ID)");
    }
    db.ExecSQL("INSERT INTO BID_REASON (BR_REASONID, BR_TITLE, BR_ITEMID, BR_ORDER) VALUES ('R', '단가 절감', '0', '0')");
    std::string reason;
    while (reason.size() < 600)
        reason += "현장 여건과 자재 수급 상황을 반영하여 단가를 산정하였습니다. ";
    for (int p = 1; p <= papers; ++p) {
        const auto& [part, item] = items[static_cast<std::size_t>(p - 1) % items.size()];
        db.AddParamText(":GJ", std::to_string(1 + (p - 1) * 30 / papers));
        db.AddParamText(":BP", part);
        db.AddParamText(":CD", item);
        db.ExecSQL("UPDATE Bid_Detail SET BD_EstimateGJ = :GJ WHERE BP_Cd = :BP AND BD_DetailCd = :CD");
        db.AddParamText(":BP", part);
        db.AddParamText(":CD", item);
        db.AddParamText(":NO", std::to_string(p));
        db.AddParamText(":R", reason);
        db.ExecSQL("INSERT INTO Bid_ReasonPaper (BP_Cd, BD_DetailCd, BR_No, BR_Title, BR_Reason1, BR_Reason2, "
                   "BR_Reason3, BR_Reason4, BR_Reason5) VALUES (:BP, :CD, :NO, '단가 절감', :R, :R, :R, :R, :R)");
        for (int l = 1; l <= 5; ++l) {
            db.AddParamText(":NO", std::to_string(p));
            db.AddParamInt(":L", l);
            db.AddParamText(":D", "자재 및 인력 산출 " + std::to_string(l));
            db.ExecSQL("INSERT INTO Bid_DanGa (BR_No, BDG_No, BDG_Detail, BDG_MCost, BDG_LCost, BDG_ECost, BDG_TCost) "
                       "VALUES (:NO, :L, :D, 1310.5, 2200, 150, 3660.5)");
        }
    }
    db.Commit();

    TSQLiteDatabase proof((data / "proof.db").string());
    proof.ExecSQL("CREATE TABLE Bid_Proof (BP_Cd TEXT, BP_Image BLOB, BP_ImageGIF TEXT, BP_ImageType TEXT, "
                  "BP_Memo TEXT, BP_No TEXT, BP_ProofName TEXT)");
    proof.ExecSQL("CREATE TABLE BID_PROOFCON (BP_No TEXT, BR_No TEXT)");
    proof.ExecSQL("CREATE TABLE BID_CONTRACTPROOFCON (BCD_NO TEXT, BPF_NO TEXT, BRP_NO TEXT)");
    proof.ExecSQL("CREATE TABLE BID_CONTRACTDOC (BRP_NO TEXT, BCD_NO TEXT, BCD_NO1 TEXT, BCD_NAME1 TEXT)");
    // Photographs stored as the host stores them: the JPEG file in the blob (a hex literal).
    const std::string photos[2] = {MakePhoto(1600, 1200, 1), MakePhoto(1600, 1200, 2)};
    std::string hex[2];
    for (int k = 0; k < 2; ++k)
        for (unsigned char c : photos[k]) {
            static const char* d = "0123456789ABCDEF";
            hex[k] += d[c >> 4];
            hex[k] += d[c & 15];
        }
    proof.BeginTransaction();
    for (int p = 1; p <= papers; ++p)
        for (int k = 0; k < 2; ++k) {
            const std::string no = std::to_string(p * 2 + k);
            proof.ExecSQL("INSERT INTO Bid_Proof (BP_No, BP_ProofName, BP_ImageType, BP_Image) VALUES ('" + no +
                          "', '현장 사진 " + no + "', 'JPG', x'" + hex[k] + "')");
            proof.ExecSQL("INSERT INTO BID_PROOFCON VALUES ('" + no + "', '" + std::to_string(p) + "')");
        }
    proof.Commit();
}

struct TRun {
    double Seconds = 0, CpuSeconds = 0;
    long PeakKb = 0;
    int Documents = 0;
};

TRun RunJob(const fs::path& root) {
    const fs::path transcript = root / "transcript.txt";
    fs::remove(transcript);
    for (const auto& f : fs::directory_iterator(root / "work"))
        fs::remove(f.path());
    const morvane::bench::TProcessRun run =
        morvane::bench::RunProcess({(root / "bin" / "Morvane").string(), "105bid.db", "022", "proof.db"},
                                   {"MORVANE_UI=batch", "MORVANE_TRANSCRIPT=" + transcript.string(),
                                    "XDG_RUNTIME_DIR=" + (root / "runtime").string(), "PATH=/usr/bin:/bin"},
                                   root / "work");
    std::ifstream in(transcript);
    int documents = 0;
    for (std::string line; std::getline(in, line);)
        documents += line.starts_with("report\t");
    if (!run.Succeeded || documents == 0) {
        std::fprintf(stderr, "job 22 failed\n");
        std::exit(2);
    }
    return {run.Seconds, run.CpuSeconds, run.PeakKb, documents};
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args{.Rows = 300, .Repeat = 3};
    if (!morvane::bench::ParseBenchArgs(argc, argv, "reason_documents_bench", args)) return 2;

    const fs::path root = morvane::bench::MakeRunTree("reason-documents-bench", MORVANE_BINARY);
    // The bid is made in a child process, so that the measured runs forked from this one do not
    // start with the generator's memory.
    if (const pid_t maker = fork(); maker == 0) {
        MakeBid(root / "data", args.Rows);
        _exit(0);
    } else {
        int status = 0;
        waitpid(maker, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 2;
    }

    std::printf("Job 22 on %d reason papers (5 breakdown lines, 2 photographs of 1600 x 1200 each); best of %d "
                "runs\n\n",
                args.Rows, args.Repeat);
    TRun best = RunJob(root);
    long peak = best.PeakKb;
    for (int i = 1; i < args.Repeat; ++i) {
        const TRun run = RunJob(root);
        peak = std::max(peak, run.PeakKb);
        if (run.Seconds < best.Seconds) best = run;
    }
    const double rate = best.Documents / best.Seconds;
    const bool ok = rate >= 10;
    std::printf("documents %d, seconds %.3f, cpu seconds %.3f, peak %.1f MB\n", best.Documents, best.Seconds,
                best.CpuSeconds, peak / 1024.0);
    std::printf("speed: %.1f documents a second for the whole job (target: at least 10) %s\n", rate,
                ok ? "PASS" : "FAIL");
    fs::remove_all(root);
    return ok ? 0 : 1;
}
