// What the job benchmarks share: their command line (--rows N, --repeat N, and options of their
// own), the run tree the real program is started in (bin/Morvane, data/, work/ as the start
// folder, runtime/), the timed start of a program (Spawn), the best of repeated runs (BestOf)
// with its printed line, an import raced against the sqlite3 shell (RaceShell), the verdict lines
// of the targets, and the untimed work done in a child process (InChild).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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

// False (after the usage line on stderr) when the command line is not understood. A bench with
// options of its own names them in `moreUsage` and takes them in `more`, which is handed each
// other argument with its index (to move past a value it reads) and says whether it knew it.
inline bool ParseBenchArgs(int argc, char** argv, const char* program, TBenchArgs& args,
                           const char* moreUsage = "",
                           const std::function<bool(const std::string&, int&)>& more = {}) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rows" && i + 1 < argc)
            args.Rows = std::atoi(argv[++i]);
        else if (arg == "--repeat" && i + 1 < argc)
            args.Repeat = std::max(1, std::atoi(argv[++i]));
        else if (!more || !more(arg, i)) {
            std::fprintf(stderr, "usage: %s [--rows N] [--repeat N]%s\n", program, moreUsage);
            return false;
        }
    }
    return true;
}

// A fresh folder /tmp/PREFIX-XXXXXX holding the run tree with a copy of the program (and of
// the Qt module built beside it, which the program loads from its own folder).
inline std::filesystem::path MakeRunTree(const std::string& prefix, const char* binary) {
    namespace fs = std::filesystem;
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    const fs::path root = mkdtemp(pattern.data());
    for (const char* d : {"bin", "data", "work", "runtime"})
        fs::create_directories(root / d);
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    fs::copy_file(binary, root / "bin" / "Morvane");
    fs::copy_file(fs::path(binary).parent_path() / "morvane-qt.so", root / "bin" / "morvane-qt.so");
    return root;
}

struct TTiming {
    double Seconds = 0, CpuSeconds = 0;
    long PeakKb = 0;
};

// Runs work in a child process and waits for it; a failure ends the bench.
template <typename F> void InChild(const F& work) {
    std::fflush(nullptr); // or the child writes what this process has buffered a second time
    const pid_t pid = fork();
    if (pid == 0) {
        work();
        std::fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(2);
}

// One whole run of a program started in a folder: its wall time, CPU time (user + system) and
// peak resident memory, and whether it ended with status 0. Its standard input comes from a file
// when one is named; its standard output is dropped (the benches print their own lines).
// ExitStatus is its exit status, -1 when a signal ended it.
struct TProcessRun {
    double Seconds = 0;
    double CpuSeconds = 0;
    long PeakKb = 0;
    bool Succeeded = false;
    int ExitStatus = -1; // -1 when a signal ended it
};

inline TProcessRun RunProcess(const std::vector<std::string>& args, const std::vector<std::string>& env,
                              const std::filesystem::path& workDir, const std::filesystem::path& input = {}) {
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
        if (chdir(workDir.c_str()) != 0) _exit(127);
        if (!input.empty()) {
            const int in = open(input.c_str(), O_RDONLY);
            if (in < 0 || dup2(in, 0) < 0) _exit(127);
        }
        const int out = open("/dev/null", O_WRONLY);
        if (out < 0 || dup2(out, 1) < 0) _exit(127);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    TProcessRun r;
    r.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.CpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                   usage.ru_stime.tv_usec / 1e6;
    r.PeakKb = usage.ru_maxrss;
    r.Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// RunProcess for a step the bench cannot go on without: a failure ends the bench.
inline TTiming Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
                     const std::filesystem::path& dir, const std::filesystem::path& input = {}) {
    const TProcessRun r = RunProcess(args, env, dir, input);
    if (!r.Succeeded) {
        std::fprintf(stderr, "%s failed\n", args[0].c_str());
        std::exit(2);
    }
    TTiming t;
    t.Seconds = r.Seconds;
    t.CpuSeconds = r.CpuSeconds;
    t.PeakKb = r.PeakKb;
    return t;
}

// The better of two runs of one step: the lower wall time with its CPU time, and the higher
// peak memory of the two.
inline TTiming Better(const TTiming& a, const TTiming& b) {
    TTiming r = b.Seconds < a.Seconds ? b : a;
    r.PeakKb = std::max(a.PeakKb, b.PeakKb);
    return r;
}

// The best of `repeat` runs of a timed step (Better of them all).
template <typename F> TTiming BestOf(int repeat, const F& run) {
    TTiming best = run();
    for (int i = 1; i < repeat; ++i)
        best = Better(best, run());
    return best;
}

// An import against the sqlite3 shell running the same statements (Script) on the same bid, in a
// run tree (MakeRunTree): each run starts from a fresh copy of its pristine.db as data/bid.db,
// the job in work/, the shell in the tree; what the first run of each leaves behind is read by
// Rows, for the bench to compare.
struct TShellRace {
    std::filesystem::path Root;
    std::vector<std::string> Job; // the program's command line
    std::vector<std::string> Env;
    std::filesystem::path Script;
    bool Alternate = false; // the job and the shell by turns, else every run of the job first
    std::function<std::string(const std::filesystem::path&)> Rows;
};
struct TShellRaceResult {
    TTiming Job, Shell;
    std::string JobRows, ShellRows;
};

inline TShellRaceResult RaceShell(int repeat, const TShellRace& race) {
    namespace fs = std::filesystem;
    const fs::path db = race.Root / "data" / "bid.db";
    TShellRaceResult r;
    const auto once = [&](bool shell, int i) {
        fs::copy_file(race.Root / "pristine.db", db, fs::copy_options::overwrite_existing);
        const TTiming t = shell ? Spawn({"/usr/bin/sqlite3", db.string()}, race.Env, race.Root, race.Script)
                                : Spawn(race.Job, race.Env, race.Root / "work");
        TTiming& best = shell ? r.Shell : r.Job;
        best = i ? Better(best, t) : t;
        if (i == 0) (shell ? r.ShellRows : r.JobRows) = race.Rows(db);
    };
    for (int i = 0; i < repeat; ++i) {
        once(false, i);
        if (race.Alternate) once(true, i);
    }
    if (!race.Alternate)
        for (int i = 0; i < repeat; ++i)
            once(true, i);
    return r;
}

// The verdict lines of the targets, each after `lead` (a label, or a blank line): a job at least
// `target` times faster than its peer, or within `target` times the shell's time. True when met.
inline bool FasterVerdict(const char* lead, const char* job, double speedup, double target,
                          const char* peer = "the python3-xlwt script") {
    const bool ok = speedup >= target;
    std::printf("%s%s %.1f times faster than %s (target: at least %g) %s\n", lead, job, speedup, peer, target,
                ok ? "PASS" : "FAIL");
    return ok;
}
inline bool ShellVerdict(const char* lead, const char* job, double ratio, double target) {
    const bool ok = ratio <= target;
    std::printf("%s%s takes %.2f times the shell's time (target: at most %g) %s\n", lead, job, ratio, target,
                ok ? "PASS" : "FAIL");
    return ok;
}

// A number and a text as SQL literals, for the scripts the sqlite3 shell runs beside a job.
inline std::string SqlNumber(long double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", static_cast<double>(value));
    return buf;
}
inline std::string SqlText(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// One line of a bench's table: wall seconds, CPU seconds, peak memory.
inline void PrintTiming(const char* name, const TTiming& t) {
    std::printf("%-32s %10.3f %10.3f %12.1f\n", name, t.Seconds, t.CpuSeconds, t.PeakKb / 1024.0);
}

// One run of a report job in a run tree (MakeRunTree) as the host starts it, in batch mode: the
// work folder emptied first, the transcript read back for the page count of its report line
// ("report<TAB>class<TAB>path pages"). A run that fails or reports no page ends the bench.
struct TReportJobRun {
    double Seconds = 0, CpuSeconds = 0;
    long PeakKb = 0;
    int Pages = 0;
};

inline TReportJobRun RunReportJob(const std::filesystem::path& root, const std::vector<std::string>& args) {
    namespace fs = std::filesystem;
    const fs::path transcript = root / "transcript.txt";
    fs::remove(transcript);
    for (const auto& f : fs::directory_iterator(root / "work"))
        fs::remove(f.path());
    std::vector<std::string> argv = {(root / "bin" / "Morvane").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const TProcessRun r = RunProcess(argv,
                                     {"MORVANE_UI=batch", "MORVANE_TRANSCRIPT=" + transcript.string(),
                                      "XDG_RUNTIME_DIR=" + (root / "runtime").string(), "PATH=/usr/bin:/bin"},
                                     root / "work");
    TReportJobRun run{r.Seconds, r.CpuSeconds, r.PeakKb, 0};
    std::ifstream in(transcript);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("report\t")) run.Pages = std::atoi(line.substr(line.rfind(' ') + 1).c_str());
    if (!r.Succeeded || run.Pages <= 0) {
        std::fprintf(stderr, "job %s failed\n", args.size() > 1 ? args[1].c_str() : "?");
        std::exit(2);
    }
    return run;
}

// RunReportJob `repeat` times, each run's line printed ("run N: P pages in S s (cpu C s), peak
// M MB"): the fastest run, with the highest peak memory of them all.
inline TReportJobRun BestReportJobRun(const std::filesystem::path& root, const std::vector<std::string>& args,
                                      int repeat) {
    TReportJobRun best;
    long peak = 0;
    for (int i = 0; i < repeat; ++i) {
        const TReportJobRun run = RunReportJob(root, args);
        peak = std::max(peak, run.PeakKb);
        if (i == 0 || run.Seconds < best.Seconds) best = run;
        std::printf("run %d: %d pages in %.2f s (cpu %.2f s), peak %.1f MB\n", i + 1, run.Pages, run.Seconds,
                    run.CpuSeconds, run.PeakKb / 1024.0);
    }
    best.PeakKb = peak;
    return best;
}

} // namespace morvane::bench
