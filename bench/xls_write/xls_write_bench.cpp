// Writes the same 60,000-row by 20-column bill-like sheet (Korean texts, numbers, the twelve
// bill formats) with the engine and with python3-xlwt, each in its own process, and prints
// time, peak memory and file size side by side, with the targets: the engine at least 20
// times faster than xlwt, its peak memory under three times the file size plus 50 MB.
//
// Each writer runs --repeat times (3 by default) and its best time counts, so a busy machine
// disturbs the comparison less; the peak memory is the highest of the runs.
//
// Usage: xls_write_bench [--rows N] [--repeat N] [--no-xlwt]   Exit status 1 when a target is missed.
#include "BillData.h"

#include "xls/XLSBook.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace morvane;

struct Result {
    double Seconds = 0;
    long PeakKb = 0;
    long FileBytes = 0;
    double BuildSeconds = 0; // the engine: filling the model; the rest is Write
};

Result Best(const Result& a, const Result& b) {
    Result r = a.Seconds <= b.Seconds ? a : b;
    r.PeakKb = std::max(a.PeakKb, b.PeakKb);
    return r;
}

long PeakRssKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Returns the seconds spent filling the model.
double WriteWithEngine(const std::string& path, int rows) {
    const auto start = std::chrono::steady_clock::now();
    auto book = xls::TXLSBook::CreateJobFormComponent();
    bench::FillBillBook(*book, rows);
    const double build = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    book->Filename = path;
    book->Write();
    return build;
}

// Runs the engine in a child process so that its peak memory is its own.
Result RunEngine(const std::string& path, int rows) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(2);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const auto start = std::chrono::steady_clock::now();
        const double build = WriteWithEngine(path, rows);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Result r{seconds, PeakRssKb(), static_cast<long>(std::filesystem::file_size(path)), build};
        if (write(fds[1], &r, sizeof r) != sizeof r) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    Result r;
    const bool ok = read(fds[0], &r, sizeof r) == sizeof r;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the engine run failed\n");
        std::exit(2);
    }
    return r;
}

Result RunXlwt(const std::string& path, int rows) {
    const std::string command =
        "/usr/bin/python3 '" MORVANE_XLWT_BILL "' '" + path + "' " + std::to_string(rows);
    FILE* pipe = popen(command.c_str(), "r");
    Result r;
    if (!pipe || std::fscanf(pipe, "%lf %ld %ld", &r.Seconds, &r.PeakKb, &r.FileBytes) != 3) {
        std::fprintf(stderr, "python3-xlwt run failed: %s\n", command.c_str());
        std::exit(2);
    }
    pclose(pipe);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    bench::TBenchOptions options;
    if (!bench::ParseBenchOptions(argc, argv, "xls_write_bench", "--no-xlwt", options)) return 2;
    const int rows = options.Rows, repeat = options.Repeat;
    const bool xlwt = options.Peer;
    char pattern[] = "/tmp/xls-bench-XXXXXX";
    const std::string dir = mkdtemp(pattern);

    std::printf("Bill-like sheet: %d rows x 20 columns, 12 cell formats; best of %d runs\n\n", rows, repeat);
    std::printf("%-14s %12s %14s %14s\n", "writer", "seconds", "peak MB", "file MB");
    Result engine = RunEngine(dir + "/engine.xls", rows);
    for (int i = 1; i < repeat; ++i)
        engine = Best(engine, RunEngine(dir + "/engine.xls", rows));
    std::printf("%-14s %12.3f %14.1f %14.2f   (model %.3f s, Write %.3f s)\n", "engine", engine.Seconds,
                engine.PeakKb / 1024.0, engine.FileBytes / 1048576.0, engine.BuildSeconds,
                engine.Seconds - engine.BuildSeconds);
    bool ok = true;
    const double memoryLimitKb = 3.0 * engine.FileBytes / 1024.0 + 50 * 1024.0;
    if (xlwt) {
        Result peer = RunXlwt(dir + "/xlwt.xls", rows);
        for (int i = 1; i < repeat; ++i)
            peer = Best(peer, RunXlwt(dir + "/xlwt.xls", rows));
        std::printf("%-14s %12.3f %14.1f %14.2f\n", "python3-xlwt", peer.Seconds, peer.PeakKb / 1024.0,
                    peer.FileBytes / 1048576.0);
        const double speedup = peer.Seconds / engine.Seconds;
        std::printf("\nspeed: engine %.1f times faster than python3-xlwt (target: at least 20) %s\n", speedup,
                    speedup >= 20 ? "PASS" : "FAIL");
        ok = ok && speedup >= 20;
    }
    const bool memoryOk = engine.PeakKb < memoryLimitKb;
    std::printf("memory: engine peak %.1f MB, limit 3 x file + 50 MB = %.1f MB %s\n", engine.PeakKb / 1024.0,
                memoryLimitKb / 1024.0, memoryOk ? "PASS" : "FAIL");
    std::filesystem::remove_all(dir);
    return ok && memoryOk ? 0 : 1;
}
