// Job 25 (the evidence image export) on an evidence database of 400 pictures of about 2.5 MB each
// (photographs' worth of detail, 2480 x 1860 pixels), run as the host runs it: the real program in
// batch mode writing every picture into its folder tree. The evidence is read one picture at a
// time, so the memory the job needs is that of one picture, not of all of them.
//
// Target: peak memory under 150 MB. The time is shown beside it.
// Usage: proof_images_bench [--rows N] [--repeat N]   (N pictures, default 400; repeat default 1)
// Exit status 1 when the target is missed.
#include "bench/BenchRunTree.h"
#include "tools/samplebid/SampleBid.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <jpeglib.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A JPEG of noisy colour gradients, about 2.5 MB at quality 90.
std::string MakePhoto(int width, int height) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::mt19937 random(7);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            const int noise = static_cast<int>(random() % 48);
            row[static_cast<std::size_t>(x) * 3 + 0] =
                static_cast<unsigned char>((x * 255 / width + noise) & 255);
            row[static_cast<std::size_t>(x) * 3 + 1] =
                static_cast<unsigned char>((y * 255 / height + noise) & 255);
            row[static_cast<std::size_t>(x) * 3 + 2] =
                static_cast<unsigned char>(((x + y) % 256 + noise) & 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

// The bid with its reason papers, and an evidence database of n pictures linked to them in turn,
// each behind 0 to 3 junk bytes.
void MakeDatabases(const fs::path& data, int n) {
    const TSampleBid bid = MakeSampleBid({.ReasonPapers = true});
    bid.Write((data / "bid.db").string());
    TSampleBid ev;
    for (const TSampleRow* r : bid.RowsOf("Bid_ReasonPaper"))
        ev.Add("BID_REASONPAPER").Values = r->Values;
    const std::string photo = MakePhoto(2480, 1860);
    std::printf("picture: %.2f MB\n", static_cast<double>(photo.size()) / (1024 * 1024));
    for (int k = 1; k <= n; ++k) {
        const std::string no = std::to_string(k);
        ev.Add("Bid_Proof")
            .Set("BP_No", no)
            .Set("BP_ProofName", "현장 사진 " + no)
            .Set("BP_ImageType", std::string("JPG"))
            .Set("BP_Image", TSqlBlob{std::string(static_cast<std::size_t>(k % 4), '\x01') + photo});
        ev.Add("BID_PROOFCON").Set("BR_No", std::to_string(k % 3 + 1)).Set("BP_No", no);
    }
    ev.Write((data / "proof.db").string());
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    args.Rows = 400;
    args.Repeat = 1;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "proof_images_bench", args)) return 2;

    const fs::path root = morvane::bench::MakeRunTree("proof-images-bench", MORVANE_BINARY);
    // Made in a child process, so that the measured runs do not start with the generator's memory.
    morvane::bench::InChild([&] { MakeDatabases(root / "data", args.Rows); });

    std::printf("Job 25 on %d evidence pictures; %d run(s)\n\n", args.Rows, args.Repeat);
    long peak = 0;
    double best = 0;
    for (int i = 0; i < args.Repeat; ++i) {
        fs::remove_all(root / "data" / "out");
        const morvane::bench::TTiming t = morvane::bench::Spawn(
            {(root / "bin" / "Morvane").string(), "102bid.db", "025", "proof.db", "out"},
            {"MORVANE_UI=batch", "MORVANE_TRANSCRIPT=" + (root / "transcript.txt").string(),
             "XDG_RUNTIME_DIR=" + (root / "runtime").string(), "PATH=/usr/bin:/bin"},
            root / "work");
        peak = std::max(peak, t.PeakKb);
        if (i == 0 || t.Seconds < best) best = t.Seconds;
    }
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "data" / "out"))
        files += entry.is_regular_file() ? 1 : 0;
    if (files != args.Rows) {
        std::fprintf(stderr, "job 25 wrote %d files of %d\n", files, args.Rows);
        fs::remove_all(root);
        return 2;
    }
    const double mb = peak / 1024.0;
    const bool ok = mb < 150;
    std::printf("seconds %.2f, peak %.1f MB (target: under 150 MB) %s\n", best, mb, ok ? "PASS" : "FAIL");
    fs::remove_all(root);
    return ok ? 0 : 1;
}
