// Reads the write benchmark's 60,000-row by 20-column bill-like workbook (Korean texts,
// numbers, the twelve bill formats) with the engine and with python3-xlrd, and prints the
// times side by side with the target: the engine at least 20 times faster than xlrd. Each
// reader runs --repeat times (5 by default) and its best time counts; xlrd is timed plain
// and with formatting_info (the engine always reads the formats), and the target is checked
// against the faster of the two.
//
// Usage: xls_read_bench [--rows N] [--repeat N] [--no-xlrd]   Exit status 1 when the target is missed.
#include "BillData.h"

#include "xls/XLSBook.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace morvane;

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    bench::TBenchOptions options;
    options.Repeat = 5;
    if (!bench::ParseBenchOptions(argc, argv, "xls_read_bench", "--no-xlrd", options)) return 2;
    const int rows = options.Rows, repeat = options.Repeat;
    const bool xlrd = options.Peer;
    char pattern[] = "/tmp/xls-read-bench-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/bill.xls";
    {
        auto book = xls::TXLSBook::CreateJobFormComponent();
        bench::FillBillBook(*book, rows);
        book->Filename = path;
        book->Write();
    }
    std::printf("Bill-like workbook: %d rows x 20 columns, %.2f MB; best of %d runs\n\n", rows,
                std::filesystem::file_size(path) / 1048576.0, repeat);

    double engine = 1e9;
    for (int i = 0; i < repeat; ++i) {
        xls::TXLSBook book;
        book.Filename = path;
        const auto start = std::chrono::steady_clock::now();
        book.Read();
        engine = std::min(engine, Seconds(start));
        if (book.Sheets()[0].ReadString(0, rows) != bench::TextCell(rows, 0)) {
            std::fprintf(stderr, "the engine read the wrong cell\n");
            return 2;
        }
    }
    std::printf("%-34s %10.3f s\n", "engine", engine);
    bool ok = true;
    if (xlrd) {
        const std::string command =
            "/usr/bin/python3 '" MORVANE_XLRD_READ "' '" + path + "' " + std::to_string(repeat);
        FILE* pipe = popen(command.c_str(), "r");
        double plain = 0, formatted = 0;
        if (!pipe || std::fscanf(pipe, "%lf %lf", &plain, &formatted) != 2) {
            std::fprintf(stderr, "python3-xlrd run failed: %s\n", command.c_str());
            return 2;
        }
        pclose(pipe);
        std::printf("%-34s %10.3f s   (%.1f times the engine)\n", "python3-xlrd", plain, plain / engine);
        std::printf("%-34s %10.3f s   (%.1f times the engine)\n", "python3-xlrd, formatting_info", formatted,
                    formatted / engine);
        const double speedup = std::min(plain, formatted) / engine;
        ok = speedup >= 20;
        std::printf("\nspeed: engine %.1f times faster than python3-xlrd (target: at least 20) %s\n", speedup,
                    ok ? "PASS" : "FAIL");
    }
    std::filesystem::remove_all(dir);
    return ok ? 0 : 1;
}
