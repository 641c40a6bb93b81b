/*
 * Runs the built program inside a throwaway tree and inspects what it leaves behind. TRunTree
 * makes a temporary folder with bin, data, work and runtime folders and links in the binary and
 * its Qt module. AddSampleBid writes bid databases into data. RunMorvane forks and execs the
 * program with a built environment and a file of batch answers, waits for it under a deadline, and
 * reads the transcript, stdout and stderr back into a TRunResult. The remaining helpers dump, mark
 * and scan SQLite databases and list files, so tests can compare state as text.
 */
#include "tests/testkit/TestKit.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

TTempDir::TTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "morvane-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, which is why the template is a mutable string. The
    // folder it creates is readable only by its owner.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    FPath = tmpl;
}

TTempDir::~TTempDir() {
    // The error_code keeps the destructor from throwing; a removal that fails is ignored.
    std::error_code ec;
    fs::remove_all(FPath, ec);
}

TRunTree::TRunTree() {
    fs::create_directories(Bin());
    fs::create_directories(Data());
    fs::create_directories(Work());
    fs::create_directories(Runtime());
    // replace sets exactly owner read, write and execute on this folder, which RunMorvane hands to
    // the program as XDG_RUNTIME_DIR.
    fs::permissions(Runtime(), fs::perms::owner_all, fs::perm_options::replace);
    // The program and the Qt module it loads from its own folder.
    const fs::path built = MORVANE_BINARY;
    for (const auto& [from, to] : {std::pair{built, Binary()},
                                   std::pair{built.parent_path() / "morvane-qt.so", Bin() / "morvane-qt.so"}}) {
        std::error_code ec;
        // A hard link is tried first. When it fails, for example across file systems, the file is
        // copied, replacing any existing one.
        fs::create_hard_link(from, to, ec);
        if (ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
}

fs::path TRunTree::AddSampleBid(const TSampleBidOptions& options, const std::string& name) const {
    return AddSampleBid(MakeSampleBid(options), name);
}

fs::path TRunTree::AddSampleBid(const TSampleBid& bid, const std::string& name) const {
    const fs::path path = Data() / name;
    bid.Write(path.string());
    return path;
}

std::ostream& operator<<(std::ostream& os, const TTranscriptLine& line) {
    return os << "{" << line.Kind << " | " << line.Caption << " | " << line.Text << "}";
}

// Keeps the transcript lines of one kind, in their original order.
std::vector<TTranscriptLine> TRunResult::Lines(const std::string& kind) const {
    std::vector<TTranscriptLine> out;
    for (const auto& l : Transcript)
        if (l.Kind == kind) out.push_back(l);
    return out;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Truncates any existing file. An unopenable path writes nothing and does not throw.
void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// Each line splits on tabs into kind, caption and text. A backslash before t, r or n gives that
// control character, and before any other character gives that character itself, so "\\" yields
// one backslash. A lone trailing backslash is kept as is.
std::vector<TTranscriptLine> ParseTranscript(const std::string& text) {
    std::vector<TTranscriptLine> lines;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        std::vector<std::string> fields(1);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c == '\t') {
                fields.emplace_back();
            } else if (c == '\\' && i + 1 < raw.size()) {
                const char n = raw[++i];
                fields.back() += n == 't' ? '\t' : n == 'r' ? '\r' : n == 'n' ? '\n' : n;
            } else {
                fields.back() += c;
            }
        }
        // Missing fields become empty and any fields past the third are dropped, so "report\tX\tp
        // 1\textra" gives {report, X, p 1}.
        fields.resize(3);
        lines.push_back({fields[0], fields[1], fields[2]});
    }
    return lines;
}

namespace {

// argv: the usage file, the count of environment entries, the entries, the program and its
// arguments. The program gets exactly those entries (python3 itself starts with none, so its
// own locale settings cannot reach the program) and the signal dispositions the test had;
// the program's peak memory, processor time and time by the clock go to the usage file, its
// status is passed on.
constexpr const char* PeakApartScript = R"py(
import os, signal, sys, time
usage_file, count = sys.argv[1], int(sys.argv[2])
env = dict(e.split("=", 1) for e in sys.argv[3:3 + count])
command = sys.argv[3 + count:]
start = time.monotonic()
pid = os.fork()
if pid == 0:
    for s in (signal.SIGPIPE, signal.SIGXFSZ):
        signal.signal(s, signal.SIG_DFL)
    try:
        os.execve(command[0], command, env)
    finally:
        os._exit(127)
_, status, usage = os.wait4(pid, 0)
wall = time.monotonic() - start
with open(usage_file, "w") as f:
    f.write(f"{usage.ru_maxrss} {usage.ru_utime + usage.ru_stime} {wall}\n")
if os.WIFSIGNALED(status):
    signal.signal(os.WTERMSIG(status), signal.SIG_DFL)
    os.kill(os.getpid(), os.WTERMSIG(status))
os._exit(os.WEXITSTATUS(status))
)py";

} // namespace

TRunResult RunMorvane(const TRunTree& tree, const TRunOptions& options) {
    const fs::path transcript = tree.Root() / "transcript.txt";
    const fs::path answers = tree.Root() / "answers.txt";
    const fs::path out = tree.Root() / "stdout.txt";
    const fs::path err = tree.Root() / "stderr.txt";
    // The old transcript is removed, so a run that writes none reads back as an empty transcript
    // rather than the previous run's.
    fs::remove(transcript);
    std::string answerText;
    for (const auto& a : options.Answers)
        answerText += a + "\n";
    WriteFile(answers, answerText);

    // The environment starts as a copy of the test's own. The map keeps one value per name and
    // drops entries without '='.
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const auto eq = kv.find('=');
        if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    // The program sees no display and no report folder from the test's environment.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "MORVANE_REPORT_DIR"})
        env.erase(name);
    env["MORVANE_UI"] = "batch";
    env["MORVANE_TRANSCRIPT"] = transcript.string();
    env["MORVANE_ANSWERS"] = answers.string();
    env["XDG_RUNTIME_DIR"] = tree.Runtime().string();
    // Entries from options.Env are applied last and override everything above, as the time-zone
    // test does with TZ.
    for (const auto& [k, v] : options.Env)
        env[k] = v;

    std::vector<std::string> envStrings;
    for (const auto& [k, v] : env)
        envStrings.push_back(k + "=" + v);
    // envp and argv point into envStrings, binary and argStrings, which must stay alive until the
    // exec.
    std::vector<char*> envp;
    for (auto& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    std::string binary = tree.Binary().string();
    std::vector<std::string> argStrings = options.Args;
    std::vector<char*> argv{binary.data()};
    for (auto& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const fs::path usageFile = tree.Root() / "usage.txt";
    fs::remove(usageFile);
    std::vector<std::string> apartStrings;
    std::vector<char*> apartArgv;
    // python3 starts with an empty environment; the program's own entries reach it only as
    // arguments to the script.
    char* noEnv[] = {nullptr};
    // Arguments to the script are, in order: the usage file, the count of environment entries,
    // those entries, then the program path and its arguments.
    if (options.PeakApart) {
        apartStrings = {"python3", "-c", PeakApartScript, usageFile.string(),
                        std::to_string(envStrings.size())};
        apartStrings.insert(apartStrings.end(), envStrings.begin(), envStrings.end());
        for (char* a : argv)
            if (a) apartStrings.push_back(a);
        for (auto& a : apartStrings)
            apartArgv.push_back(a.data());
        apartArgv.push_back(nullptr);
    }

    const fs::path startDir = options.StartDir.empty() ? tree.Work() : options.StartDir;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // In the child, a failed setup step exits with 126 and a failed exec with 127, so a start
        // failure can be told from the program's own statuses.
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        if (o < 0 || e < 0 || in < 0 || chdir(startDir.c_str()) != 0) _exit(126);
        for (const auto& [resource, bytes] : options.Limits) {
            // Each limit sets the soft and the hard bound to the same value.
            const rlimit limit{bytes, bytes};
            if (setrlimit(static_cast<decltype(RLIMIT_DATA)>(resource), &limit) != 0) _exit(126);
        }
        // Standard input comes from /dev/null, so the program never waits on a terminal.
        dup2(in, 0), dup2(o, 1), dup2(e, 2);
        if (options.PeakApart) {
            setpgid(0, 0); // so a time-out ends the program with its starter
            execvpe("python3", apartArgv.data(), noEnv);
        } else {
            execve(binary.c_str(), argv.data(), envp.data());
        }
        _exit(127);
    }

    TRunResult result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.TimeoutSeconds);
    int status = 0;
    rusage usage{};
    for (;;) {
        // Polls every 5 ms with WNOHANG, so the deadline can be checked between polls. wait4
        // reports the child's own resource usage.
        const pid_t w = wait4(pid, &status, WNOHANG, &usage);
        if (w == pid) {
            result.PeakMemoryKb = usage.ru_maxrss;
            // User and system time are added together; for example 1 s 600,000 µs plus 0 s 500,000
            // µs gives 1 + 1.1 = 2.1 seconds.
            result.CpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // With PeakApart the negative pid kills the whole process group, both python3 and the
            // program, and waitpid then reaps the child.
            kill(options.PeakApart ? -pid : pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.TimedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // An exit gives its code and a signal gives 128 plus its number, so a kill after the deadline
    // reads 137. The script raises the program's own signal again, so the mapping holds under
    // PeakApart too.
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (options.PeakApart) {
        // Under PeakApart, wait4 measured python3, so the figures are zeroed and replaced by the
        // script's measurement of the program alone. A missing usage file leaves peak memory and
        // processor time at 0.
        result.PeakMemoryKb = 0, result.CpuSeconds = 0;
        std::istringstream(ReadFile(usageFile)) >> result.PeakMemoryKb >> result.CpuSeconds >>
            result.WallSeconds;
    }
    result.Transcript = ParseTranscript(ReadFile(transcript));
    result.Stdout = ReadFile(out);
    result.Stderr = ReadFile(err);
    return result;
}

THeldGuard::THeldGuard(const TRunTree& tree) {
    const fs::path lock = tree.Runtime() / "Morvane.exe.lock";
    FFd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Takes an exclusive non-blocking lock on the lock file in the runtime folder and holds it
    // until destruction. It throws at once if someone else holds it.
    if (FFd < 0 || flock(FFd, LOCK_EX | LOCK_NB) != 0) throw std::runtime_error("cannot hold the guard");
}

THeldGuard::~THeldGuard() {
    if (FFd >= 0) close(FFd);
}

namespace {

// Renders one column as an SQL literal: NULL, an integer, a real printed with 17 significant
// digits so it reads back the same, a blob as X'..' hex, or text in single quotes with each quote
// doubled, so it's becomes 'it''s'.
std::string SqlValue(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL:
        return "NULL";
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", sqlite3_column_double(st, c));
        return buf;
    }
    case SQLITE_BLOB: {
        const auto* b = static_cast<const unsigned char*>(sqlite3_column_blob(st, c));
        std::string hex = "X'";
        // Two hex digits and the terminating NUL.
        char buf[3];
        for (int i = 0; i < sqlite3_column_bytes(st, c); ++i) {
            std::snprintf(buf, sizeof buf, "%02X", b[i]);
            hex += buf;
        }
        return hex + "'";
    }
    default: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        std::string s = "'";
        for (int i = 0; i < sqlite3_column_bytes(st, c); ++i) {
            s += t[i];
            if (t[i] == '\'') s += '\'';
        }
        return s + "'";
    }
    }
}

} // namespace

// Writes the schema entries in name order, then every table's rows in rowid order as INSERT
// statements, so two databases can be compared as text. An entry without SQL, such as an automatic
// index, leaves just ";".
std::string DumpDatabase(const fs::path& db) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        throw std::runtime_error("cannot open " + db.string());
    }
    std::string out;
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT type, name, sql FROM sqlite_master ORDER BY name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const char* sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        out += (sql ? sql : "") + std::string(";\n");
        // Only tables get their rows dumped; other schema entries appear only as their SQL.
        if (type == "table") tables.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
    for (const std::string& t : tables) {
        const std::string sql = "SELECT * FROM \"" + t + "\" ORDER BY rowid";
        // A table that cannot be selected by rowid, such as one declared WITHOUT ROWID, is
        // skipped.
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
        while (sqlite3_step(st) == SQLITE_ROW) {
            out += "INSERT INTO \"" + t + "\" VALUES(";
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                out += (c ? "," : "") + SqlValue(st, c);
            out += ");\n";
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return out;
}

// In the SQLite file header, byte 18 is the write version. A value above 2 lets SQLite open the
// file for reading only.
void MarkDatabaseReadOnly(const fs::path& db) {
    std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(18);
    f.put(3);
    // A file that fails to open, seek or write throws here.
    if (!f) throw std::runtime_error("cannot mark " + db.string());
}

namespace {

// "TABLE.COLUMN rowid N" (and what `describe` adds) of every real of every table that `pick`
// picks.
template <class Pick, class Describe>
std::vector<std::string> FindReals(const fs::path& db, Pick pick, Describe describe) {
    // Column 0 holds the rowid, so the scan starts at column 1. Only values stored as REAL are
    // checked; integers are never picked.
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        throw std::runtime_error("cannot open " + db.string());
    }
    std::vector<std::string> tables, found;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string& t : tables) {
        const std::string sql = "SELECT rowid, * FROM \"" + t + "\" ORDER BY rowid";
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 1; c < sqlite3_column_count(st); ++c)
                if (sqlite3_column_type(st, c) == SQLITE_FLOAT && pick(sqlite3_column_double(st, c)))
                    found.push_back(t + "." + sqlite3_column_name(st, c) + " rowid " +
                                    std::to_string(sqlite3_column_int64(st, 0)) +
                                    describe(sqlite3_column_double(st, c)));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return found;
}

} // namespace

std::vector<std::string> InfiniteReals(const fs::path& db) {
    return FindReals(
        db, [](double v) { return std::isinf(v); }, [](double) { return std::string(); });
}

// Written as !(|v| <= bound), so infinities and any NaN also count as beyond. The value is
// appended with six decimals.
std::vector<std::string> RealsBeyond(const fs::path& db, double bound) {
    return FindReals(
        db, [bound](double v) { return !(std::fabs(v) <= bound); },
        [](double v) { return ": " + std::to_string(v); });
}

// Lists files at any depth as paths relative to dir, sorted, leaving out folders. It throws when
// dir does not exist.
std::vector<std::string> ListFiles(const fs::path& dir) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (!e.is_directory()) files.push_back(fs::relative(e.path(), dir).string());
    std::sort(files.begin(), files.end());
    return files;
}

void ExecSql(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    // The database is created when missing. All statements in sql run in order, and the first
    // error stops them.
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A null handle after a failed open means SQLite could not allocate one, so there is no
        // message to ask it for.
        const std::string message = h ? sqlite3_errmsg(h) : "out of memory";
        sqlite3_close(h);
        throw std::runtime_error("cannot open " + db.string() + ": " + message);
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(h);
    if (rc != SQLITE_OK) throw std::runtime_error("SQL failed on " + db.string() + ": " + message);
}

