// Job 40 (one page per evidence document with its picture) on an evidence database of 200
// scanned A4 pages: JPEGs of 2480 x 3508 pixels (300 per inch), each a white page of dark text
// lines with a scanner's faint noise, as bidders attach them. The real program in batch mode:
// start-up, query, generation of every page and the preview PDF. Each run is a whole process; it
// runs --repeat times (3 by default) and its best time counts; the peak memory is the highest.
//
// Targets: at least 2 pages per second in wall time, and a peak resident memory under 500 MB
// (the pictures decoded would take 35 MB each: the pages keep them as loaded and decode each
// when it is drawn).
// Usage: proof_pages_bench [--rows N] [--repeat N]   (--rows: the number of pictures, default
// 200). Exit status 1 when a target is missed.
#include "bench/BenchRunTree.h"
#include "platform/SQLiteDatabase.h"
#include "tools/samplebid/SampleBid.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 2480, kHeight = 3508;

// A scanned page: white, margins of 200 pixels, lines of words 40 pixels high every 90 pixels,
// and a faint noise over all of it.
std::vector<unsigned char> ScannedPage(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<unsigned char> grey(static_cast<std::size_t>(kWidth) * kHeight, 250);
    for (int top = 200; top + 40 < kHeight - 200; top += 90) {
        int x = 200;
        while (x < kWidth - 300) {
            const int word = 40 + static_cast<int>(random() % 200);
            for (int y = top; y < top + 40; ++y)
                for (int i = x; i < std::min(x + word, kWidth - 200); ++i)
                    if ((random() & 3) != 0) grey[static_cast<std::size_t>(y) * kWidth + i] = 30;
            x += word + 30;
        }
    }
    for (auto& p : grey)
        p = static_cast<unsigned char>(
            std::clamp(static_cast<int>(p) + static_cast<int>(random() % 9) - 4, 0, 255));
    return grey;
}

std::string EncodeJpeg(const std::vector<unsigned char>& grey) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 80, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(kWidth) * 3);
    while (info.next_scanline < info.image_height) {
        const unsigned char* g = grey.data() + static_cast<std::size_t>(info.next_scanline) * kWidth;
        for (int x = 0; x < kWidth; ++x)
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = g[x];
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    jpeg_destroy_compress(&info);
    return bytes;
}

// The evidence database: `count` pictures (ten different scans in turn) of reason papers in
// ten review groups.
void WriteEvidence(const fs::path& path, int count) {
    TSQLiteDatabase db(path.string());
    db.ExecSQL("CREATE TABLE Bid_Proof (BP_No INTEGER, BP_ProofName TEXT, BP_Memo TEXT, BP_ImageType TEXT, "
               "BP_Image BLOB, BP_ImageGIF TEXT, BP_Cd TEXT)");
    db.ExecSQL("CREATE TABLE BID_PROOFCON (BR_No INTEGER, BP_No INTEGER)");
    db.ExecSQL("CREATE TABLE Bid_ReasonPaper (BR_No INTEGER, BR_EstimateGJ TEXT, BP_Cd TEXT)");
    std::vector<std::string> scans;
    for (unsigned k = 0; k < 10; ++k)
        scans.push_back(EncodeJpeg(ScannedPage(k + 1)));
    std::printf("scans: %zu bytes each on average\n", [&] {
        std::size_t total = 0;
        for (const auto& s : scans)
            total += s.size();
        return total / scans.size();
    }());
    db.BeginTransaction();
    for (int group = 1; group <= 10; ++group) {
        db.AddParamInt(":BR", group);
        db.AddParamText(":GJ", std::to_string(group));
        db.ExecSQL("INSERT INTO Bid_ReasonPaper VALUES (:BR, :GJ, '1')");
    }
    for (int no = 1; no <= count; ++no) {
        std::string hex;
        hex.reserve(scans[static_cast<std::size_t>(no % 10)].size() * 2);
        static const char* digits = "0123456789ABCDEF";
        for (unsigned char c : scans[static_cast<std::size_t>(no % 10)]) {
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        db.ExecSQL("INSERT INTO Bid_Proof VALUES (" + std::to_string(no) + ", '견적서 " + std::to_string(no) +
                   "', '', 'JPG', x'" + hex + "', '', '1')");
        db.ExecSQL("INSERT INTO BID_PROOFCON VALUES (" + std::to_string(1 + no % 10) + ", " +
                   std::to_string(no) + ")");
    }
    db.Commit();
}

using TRun = morvane::bench::TReportJobRun;

TRun RunJob(const fs::path& root) {
    return morvane::bench::RunReportJob(root, {"102bid.db", "040", "proof.db"});
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args{200, 3};
    if (!morvane::bench::ParseBenchArgs(argc, argv, "proof_pages_bench", args)) return 2;
    const fs::path root = morvane::bench::MakeRunTree("proof-pages-bench", MORVANE_BINARY);
    // Made in a child process, so that the measured runs do not start with the maker's memory.
    morvane::bench::InChild([&] {
        MakeSampleBid({.EditionNo = 2}).Write((root / "data" / "bid.db").string());
        WriteEvidence(root / "data" / "proof.db", args.Rows);
    });

    std::printf("Job 40, %d evidence JPEGs of %d x %d; best of %d runs\n\n", args.Rows, kWidth, kHeight,
                args.Repeat);
    TRun best;
    long peak = 0;
    for (int i = 0; i < args.Repeat; ++i) {
        const TRun run = RunJob(root);
        peak = std::max(peak, run.PeakKb);
        if (i == 0 || run.Seconds < best.Seconds) best = run;
        std::printf("run %d: %d pages in %.2f s (cpu %.2f s), peak %.1f MB\n", i + 1, run.Pages, run.Seconds,
                    run.CpuSeconds, run.PeakKb / 1024.0);
    }
    const double rate = best.Pages / best.Seconds;
    const bool fast = rate >= 2, small = peak < 500 * 1024;
    std::printf("\nspeed: %.2f pages per second, %d pages in %.2f s (target: at least 2) %s\n", rate,
                best.Pages, best.Seconds, fast ? "PASS" : "FAIL");
    std::printf("memory: peak %.1f MB (target: under 500) %s\n", peak / 1024.0, small ? "PASS" : "FAIL");
    fs::remove_all(root);
    return fast && small ? 0 : 1;
}
