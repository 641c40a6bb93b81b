// The bill import (job 96) answered with a file that is no workbook: a link to /dev/zero, a FIFO,
// a folder and a 2 GB sparse file. Each must be refused with the read error (status 1) without
// its size becoming memory or processor time: the end-to-end tests check the refusals and that
// memory does not grow with the file under the sanitizers; these are the ceilings of the plain
// program.
//
// Targets: every refusal under 100 MB of peak memory, and under one second of processor time
// (user + system) more than the refusal of a small text file named .xls.
// Usage: abuse_ceilings_bench      Exit status 1 when a target is missed, 2 when it cannot run.
#include "bench/BenchRunTree.h"
#include "tools/samplebid/SampleBid.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

morvane::bench::TProcessRun Import(const fs::path& root, const std::string& answer) {
    const fs::path answers = root / "answers.txt";
    std::ofstream(answers) << answer << "\n";
    return morvane::bench::RunProcess({(root / "bin" / "Morvane").string(), "102bid.db", "096", "1"},
                                      {"MORVANE_UI=batch", "MORVANE_TRANSCRIPT=" + (root / "transcript.txt").string(),
                                       "MORVANE_ANSWERS=" + answers.string(),
                                       "XDG_RUNTIME_DIR=" + (root / "runtime").string(), "PATH=/usr/bin:/bin"},
                                      root / "work");
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: abuse_ceilings_bench\n");
        return 2;
    }
    alarm(300); // a refusal that never ends is a miss the bench must not wait for

    const fs::path root = morvane::bench::MakeRunTree("abuse-bench", MORVANE_BINARY);
    morvane::bench::InChild([&] {
        MakeSampleBid({.EditionNo = 2, .JudgeWay = 6}).Write((root / "data" / "bid.db").string());
    });
    const fs::path work = root / "work";
    fs::create_symlink("/dev/zero", work / "입찰내역_zero.xls");
    if (mkfifo((work / "입찰내역_fifo.xls").c_str(), 0600) != 0) return 2;
    fs::create_directory(work / "입찰내역_folder.xls");
    std::ofstream(work / "입찰내역_sparse.xls").close();
    fs::resize_file(work / "입찰내역_sparse.xls", std::uintmax_t{2} << 30); // 2 GB, nothing written
    std::ofstream(work / "입찰내역_text.xls") << "순번,공종명\n";

    const auto plain = Import(root, "입찰내역_text.xls");
    if (plain.ExitStatus != 1) {
        std::fprintf(stderr, "the refusal of a text file ended with status %d, not 1\n", plain.ExitStatus);
        return 2;
    }
    std::printf("%-22s %9s %9s  (targets: status 1, under 100 MB, under %.2f s)\n", "answered with", "CPU s",
                "peak MB", plain.CpuSeconds + 1.0);
    std::printf("%-22s %9.3f %9.1f\n", "a small text file", plain.CpuSeconds, plain.PeakKb / 1024.0);
    int status = 0;
    for (const auto& [name, label] : {std::pair{"입찰내역_zero.xls", "a link to /dev/zero"},
                                      {"입찰내역_fifo.xls", "a FIFO"},
                                      {"입찰내역_folder.xls", "a folder"},
                                      {"입찰내역_sparse.xls", "a 2 GB sparse file"}}) {
        const auto run = Import(root, name);
        const bool met = run.ExitStatus == 1 && run.PeakKb < 100 * 1024 && run.CpuSeconds < plain.CpuSeconds + 1.0;
        std::printf("%-22s %9.3f %9.1f  status %d %s\n", label, run.CpuSeconds, run.PeakKb / 1024.0, run.ExitStatus,
                    met ? "met" : "MISSED");
        if (!met) status = 1;
    }
    fs::remove_all(root);
    return status;
}
