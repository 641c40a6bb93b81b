// The end-to-end test kit: runs the real Morvane binary in batch mode from a temporary tree
// (bin/Morvane, data/) with its own XDG_RUNTIME_DIR, so tests run in parallel, and reads back
// what it did: exit status, transcript, database contents and files.
//
//   TRunTree tree;                                    // temporary bin/, data/, work/, runtime/
//   tree.AddSampleBid({.EditionNo = 2});              // data/bid.db from the sample-bid builder
//   TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "051", "1"}, .Answers = {"out.xls"}});
//   EXPECT_EQ(r.Status, 0);
//   EXPECT_EQ(r.Transcript.back(), (TTranscriptLine{"exit", "", "0"}));
#pragma once

#include "tools/samplebid/SampleBid.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

// A temporary folder removed with everything in it when the object goes.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    const fs::path& Path() const { return FPath; }

private:
    fs::path FPath;
};

// Root/bin/Morvane (a copy of the built program, its Qt module beside it), Root/data, Root/work (the start folder of
// runs) and Root/runtime (XDG_RUNTIME_DIR of runs).
class TRunTree {
public:
    TRunTree();
    fs::path Root() const { return FTemp.Path(); }
    fs::path Bin() const { return Root() / "bin"; }
    fs::path Data() const { return Root() / "data"; }
    fs::path Work() const { return Root() / "work"; }
    fs::path Runtime() const { return Root() / "runtime"; }
    fs::path Binary() const { return Bin() / "Morvane"; }

    // Builds a sample bid into data/NAME and returns its path.
    fs::path AddSampleBid(const TSampleBidOptions& options = {}, const std::string& name = "bid.db") const;
    fs::path AddSampleBid(const TSampleBid& bid, const std::string& name = "bid.db") const;

private:
    TTempDir FTemp;
};

struct TTranscriptLine {
    std::string Kind, Caption, Text;
    bool operator==(const TTranscriptLine&) const = default;
};
std::ostream& operator<<(std::ostream& os, const TTranscriptLine& line);

// The last transcript line of a run that ended with status 0 or 1.
inline const TTranscriptLine Exit0{"exit", "", "0"};
inline const TTranscriptLine Exit1{"exit", "", "1"};

// The sample bid's name, as sheets, reports and proposed file names show it.
inline const std::string SampleBidName = "한빛시 하수관로 정비공사";

struct TRunOptions {
    std::vector<std::string> Args{};                        // the host's arguments after the program name
    std::vector<std::string> Answers{};                     // lines of the answers file
    std::vector<std::pair<std::string, std::string>> Env{}; // more environment for this run
    fs::path StartDir{};                                    // default: the tree's work folder
    int TimeoutSeconds = 120;
    // A child forked from the test process counts the test's own resident memory at the fork
    // in its peak. True starts the program from a small python3 process instead, so PeakMemoryKb
    // and CpuSeconds are the program's alone (costs python3's start-up, a tenth of a second,
    // which WallSeconds leaves out).
    bool PeakApart = false;
    // Resource limits of the program alone (setrlimit's resource, e.g. RLIMIT_DATA, and its
    // value in bytes), as a shell's ulimit before it starts the program would set them.
    std::vector<std::pair<int, unsigned long long>> Limits{};
};

struct TRunResult {
    int Status = -1;       // exit status as the host sees it
    bool TimedOut = false; // killed after the time-out
    long PeakMemoryKb = 0; // the program's peak resident memory (0 when it was killed)
    double CpuSeconds = 0; // the processor time it took, user and system (0 when it was killed)
    double WallSeconds = 0; // the time by the clock from its start to its end
    std::vector<TTranscriptLine> Transcript;
    std::string Stderr;
    std::string Stdout;

    // The transcript lines of one kind.
    std::vector<TTranscriptLine> Lines(const std::string& kind) const;
};

// Runs tree.Binary() in batch mode (MORVANE_UI=batch, no display) with the transcript and
// answers files in the tree and XDG_RUNTIME_DIR=tree.Runtime().
TRunResult RunMorvane(const TRunTree& tree, const TRunOptions& options);

// Splits a transcript into lines and undoes the escapes of its fields.
std::vector<TTranscriptLine> ParseTranscript(const std::string& text);

// Holds the instance guard of a tree's runs, as a running Morvane would.
class THeldGuard {
public:
    explicit THeldGuard(const TRunTree& tree);
    ~THeldGuard();
    THeldGuard(const THeldGuard&) = delete;
    THeldGuard& operator=(const THeldGuard&) = delete;

private:
    int FFd = -1;
};

// The schema and every row of a database as SQL text, tables in name order and rows in rowid
// order, for comparing a database before and after a run.
std::string DumpDatabase(const fs::path& db);

// Gives a database file the write version of a newer file format: SQLite still reads it but
// refuses every write ("attempt to write a readonly database"), also to root, whom the file's
// permissions would not stop.
void MarkDatabaseReadOnly(const fs::path& db);

// Every value stored as ±infinity in any column of any table ("TABLE.COLUMN rowid N"): an import
// must never leave one, whatever it was given.
std::vector<std::string> InfiniteReals(const fs::path& db);
// Every value stored as a real beyond `bound` in magnitude (infinity too), named alike, with the
// value: what an import may store stays within 10^15.
std::vector<std::string> RealsBeyond(const fs::path& db, double bound = 1e15);

// Runs SQL statements on a database (to shape a fixture); a failure throws with SQLite's message.
void ExecSql(const fs::path& db, const std::string& sql);

// The files below a folder, relative and sorted.
std::vector<std::string> ListFiles(const fs::path& dir);

std::string ReadFile(const fs::path& path);
void WriteFile(const fs::path& path, const std::string& content);
