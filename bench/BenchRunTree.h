// What the job benchmarks share: their command line (--rows N, --repeat N) and the run tree the
// real program is started in (bin/Morvane, data/, work/ as the start folder, runtime/).
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace morvane::bench {

struct TBenchArgs {
    int Rows = 60000;
    int Repeat = 5;
};

// False (after the usage line on stderr) when the command line is not understood.
inline bool ParseBenchArgs(int argc, char** argv, const char* program, TBenchArgs& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rows" && i + 1 < argc)
            args.Rows = std::atoi(argv[++i]);
        else if (arg == "--repeat" && i + 1 < argc)
            args.Repeat = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--rows N] [--repeat N]\n", program);
            return false;
        }
    }
    return true;
}

// A fresh folder /tmp/PREFIX-XXXXXX holding the run tree with a copy of the program.
inline std::filesystem::path MakeRunTree(const std::string& prefix, const char* binary) {
    namespace fs = std::filesystem;
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    const fs::path root = mkdtemp(pattern.data());
    for (const char* d : {"bin", "data", "work", "runtime"})
        fs::create_directories(root / d);
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    fs::copy_file(binary, root / "bin" / "Morvane");
    return root;
}

} // namespace morvane::bench
