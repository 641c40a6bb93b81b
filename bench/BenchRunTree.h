// What the job benchmarks share: their command line (--rows N, --repeat N), the run tree the
// real program is started in (bin/Morvane, data/, work/ as the start folder, runtime/) and one
// timed run of a whole process.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// Runs work in a child process and waits for it: false when it fails. The benchmarks make their
// bids this way, so that the runs they measure, forked from the benchmark, do not start with the
// generator's memory in their peak.
inline bool RunInChild(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct TTimedRun {
    double Seconds = 0;    // wall time
    double CpuSeconds = 0; // user + system
    long PeakKb = 0;       // peak resident memory
};

// Runs a program (args[0], a path) in a folder with exactly that environment and waits for it;
// a program that cannot start or ends with a status other than 0 ends the benchmark (status 2).
inline TTimedRun RunTimed(const std::vector<std::string>& args, const std::vector<std::string>& env,
                          const std::filesystem::path& dir) {
    std::vector<std::string> a = args, e = env;
    std::vector<char*> argv, envp;
    for (auto& s : a)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    for (auto& s : e)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    TTimedRun run;
    run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.CpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                     usage.ru_stime.tv_usec / 1e6;
    run.PeakKb = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "run failed: %s\n", args[0].c_str());
        std::exit(2);
    }
    return run;
}

} // namespace morvane::bench
