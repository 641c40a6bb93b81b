// A plain driver for the fuzz targets: runs LLVMFuzzerTestOneInput once on every file it is
// given (a folder gives every regular file in it, in name order), without fuzzing. Linked into
// the ordinary builds, it lets the test suite replay each target's seed corpus and past
// findings with whatever sanitizers the build has, and with any compiler. Each input gets
// its own heap copy of exactly its size, so a read past the end is caught; an input that runs
// longer than the time limit, or a crash, ends the run with a message naming the input.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

constexpr unsigned TimeLimitSeconds = 10;
const char* CurrentInput = "";

void OnAlarm(int) {
    // Only async-signal-safe calls here.
    const char head[] = "replay: time-out on ";
    [[maybe_unused]] ssize_t a = write(2, head, sizeof head - 1);
    [[maybe_unused]] ssize_t b = write(2, CurrentInput, std::char_traits<char>::length(CurrentInput));
    [[maybe_unused]] ssize_t c = write(2, "\n", 1);
    _exit(1);
}

std::vector<std::filesystem::path> Inputs(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg = argv[i];
        if (fs::is_directory(arg)) {
            std::vector<fs::path> files;
            for (const fs::directory_entry& e : fs::directory_iterator(arg))
                if (e.is_regular_file()) files.push_back(e.path());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else if (fs::exists(arg)) {
            inputs.push_back(arg);
        } else {
            std::fprintf(stderr, "replay: no such input %s\n", argv[i]);
            std::exit(2);
        }
    }
    return inputs;
}

} // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::signal(SIGALRM, OnAlarm);
    const std::vector<std::filesystem::path> inputs = Inputs(argc, argv);
    for (const std::filesystem::path& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
            return 2;
        }
        const std::string name = path.string();
        CurrentInput = name.c_str();
        std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size() ? bytes.size() : 1]);
        std::copy(bytes.begin(), bytes.end(), copy.get());
        alarm(TimeLimitSeconds);
        LLVMFuzzerTestOneInput(copy.get(), bytes.size());
        alarm(0);
    }
    std::printf("replay: %zu inputs ran clean\n", inputs.size());
    return 0;
}
