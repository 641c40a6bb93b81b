// The bill jobs under abuse, run by the real program in batch mode: names that are no regular
// files given to an import and an export, numbers that are not finite in the cells an import
// reads as numbers, a display that is not there, a guard folder another user controls, and a
// database another connection keeps locked. Every case compares the database's dump and the
// user's files before and after.
#include "platform/SQLiteDatabase.h"
#include "tests/bills/BillWorkbooks.h"
#include "tests/testkit/TestKit.h"

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using morvane::bills::test::EditBillWorkbook;
using morvane::bills::test::TCellEdit;

const std::string ReadFailure =
    "지정된 경로의 파일을 찾을 수 없습니다.\r\r다시 한번 확인하고 시도하여 주십시오.";

TTranscriptLine Refused(const std::string& text) {
    return {"warning", "Excel 불러오기 오류", "Excel file을 읽는 도중 에러가 발생했습니다.\r\r" + text};
}

// What a folder holds: each entry's name and kind, a link's target, a regular file's size and
// modification time, and its bytes unless it is large.
std::string FolderState(const fs::path& dir) {
    std::string state;
    for (const std::string& name : ListFiles(dir)) {
        const fs::path p = dir / name;
        struct stat st;
        lstat(p.c_str(), &st);
        state += name + " " + std::to_string(st.st_mode);
        if (S_ISLNK(st.st_mode)) {
            state += " -> " + fs::read_symlink(p).string();
        } else if (S_ISREG(st.st_mode)) {
            state += " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                     std::to_string(st.st_mtim.tv_nsec);
            if (st.st_size < (1 << 20)) state += " " + ReadFile(p);
        }
        state += "\n";
    }
    return state;
}

TRunResult ExportBill(const TRunTree& tree, const std::vector<std::string>& answers) {
    return RunMorvane(tree, {.Args = {"102bid.db", "095", "1"}, .Answers = answers});
}

// ---- files that are not regular files ----

struct TImportOfNoFile {
    std::string Name;
    TRunResult Result;
};

// Job 96 given a link to /dev/zero, a FIFO, a folder and a 2 GB sparse file, each refused with the
// read error; `plain` is the run given a small file that is no workbook, the measure of a plain
// refusal. The database and the user's files stay as they were.
std::vector<TImportOfNoFile> ImportNoFiles(TImportOfNoFile& plain) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid({.EditionNo = 2, .JudgeWay = 6});
    fs::create_symlink("/dev/zero", tree.Work() / "입찰내역_zero.xls");
    EXPECT_EQ(mkfifo((tree.Work() / "입찰내역_fifo.xls").c_str(), 0600), 0);
    fs::create_directory(tree.Work() / "입찰내역_folder.xls");
    const int fd = open((tree.Work() / "입찰내역_sparse.xls").c_str(), O_CREAT | O_WRONLY, 0600);
    EXPECT_EQ(ftruncate(fd, off_t{2} << 30), 0); // 2 GB, nothing written
    close(fd);
    WriteFile(tree.Work() / "입찰내역_text.xls", "순번,공종명\n");
    const std::string before = DumpDatabase(db);
    const std::string files = FolderState(tree.Work());

    const auto run = [&](const std::string& name) {
        return RunMorvane(tree, {.Args = {"102bid.db", "096", "1"}, .Answers = {name}, .TimeoutSeconds = 30});
    };
    plain = {"입찰내역_text.xls", run("입찰내역_text.xls")};
    EXPECT_EQ(plain.Result.Status, 1);
    std::vector<TImportOfNoFile> runs;
    for (const char* name :
         {"입찰내역_zero.xls", "입찰내역_fifo.xls", "입찰내역_folder.xls", "입찰내역_sparse.xls"}) {
        SCOPED_TRACE(name);
        runs.push_back({name, run(name)});
        EXPECT_EQ(DumpDatabase(db), before);
        EXPECT_EQ(FolderState(tree.Work()), files);
    }
    return runs;
}

TEST(AbuseE2E, AnImportGivenNoRegularFileRefusesItAtOnce) {
    TImportOfNoFile plain;
    for (const TImportOfNoFile& run : ImportNoFiles(plain)) {
        SCOPED_TRACE(run.Name);
        const TRunResult& r = run.Result;
        EXPECT_FALSE(r.TimedOut);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Lines("warning"), (std::vector<TTranscriptLine>{{"warning", "실행오류", ReadFailure}}));
        EXPECT_EQ(r.Transcript.back(), Exit1);
        // The file's size never becomes memory: no more than a plain refusal takes, give or take.
        // (The plain program's own ceilings, 100 MB and a second of processor time, are measured
        // by bench/abuse.)
        EXPECT_LT(r.PeakMemoryKb - plain.Result.PeakMemoryKb, 100 * 1024);
    }
}

TEST(AbuseE2E, AnExportReplacesNothingButARegularFile) {
    const std::string failed = "입찰내역 Data를 Excel로 내보내기 작업이 실패하였습니다.\r Excel 저장중 "
                               "문제가 발생하였습니다.(E-SL02)\r";
    struct TCase {
        const char* Name;
        std::function<void(const fs::path& work)> Prepare;
        std::string Answer;
        bool Exists;        // the overwrite question comes first
        std::string Reason; // the last line of the failure box, after the folder
    } cases[] = {
        {"a FIFO", [](auto& w) { ASSERT_EQ(mkfifo((w / "입찰내역_x.xls").c_str(), 0600), 0); },
         "입찰내역_x.xls", true, "/입찰내역_x.xls\": not a regular file"},
        {"a link to a character device",
         [](auto& w) { fs::create_symlink("/dev/null", w / "입찰내역_x.xls"); }, "입찰내역_x.xls", true,
         "/입찰내역_x.xls\": not a regular file"},
        {"a folder that does not exist", [](auto&) {}, "없는폴더/입찰내역_x.xls", false,
         "/없는폴더/입찰내역_x.xls\": No such file or directory"},
        // A folder is no file to overwrite or to find held open: the write fails on it.
        {"a folder", [](auto& w) { fs::create_directory(w / "입찰내역_x.xls"); }, "입찰내역_x.xls", false,
         "/입찰내역_x.xls\": Is a directory"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRunTree tree;
        const fs::path db = tree.AddSampleBid({.EditionNo = 2, .JudgeWay = 6});
        c.Prepare(tree.Work());
        const std::string before = DumpDatabase(db);
        const std::string files = FolderState(tree.Work());
        std::vector<std::string> answers = {c.Answer};
        if (c.Exists) answers.push_back("yes");
        const TRunResult r = ExportBill(tree, answers);
        EXPECT_EQ(r.Status, 0); // an export's failure keeps status 0
        EXPECT_EQ(r.Lines("question").size(), c.Exists ? 1u : 0u);
        EXPECT_TRUE(r.Lines("warning").empty());
        const auto errors = r.Lines("error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Text.rfind(failed, 0), 0u) << errors[0].Text;
        EXPECT_TRUE(errors[0].Text.ends_with(c.Reason)) << errors[0].Text;
        EXPECT_EQ(errors[0].Text.find(".XLS"), std::string::npos)
            << errors[0].Text; // never the temporary file
        EXPECT_EQ(DumpDatabase(db), before);
        EXPECT_EQ(FolderState(tree.Work()), files);
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A link to a regular file is written through, the link kept.
TEST(AbuseE2E, AnExportWritesThroughALinkToARegularFile) {
    TRunTree tree;
    tree.AddSampleBid({.EditionNo = 2, .JudgeWay = 6});
    fs::create_directory(tree.Work() / "real");
    WriteFile(tree.Work() / "real/입찰내역_old.xls", "old");
    fs::create_symlink("real/입찰내역_old.xls", tree.Work() / "입찰내역_x.xls");
    const TRunResult r = ExportBill(tree, {"입찰내역_x.xls", "yes"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_TRUE(r.Lines("error").empty());
    EXPECT_TRUE(fs::is_symlink(tree.Work() / "입찰내역_x.xls"));
    EXPECT_NE(ReadFile(tree.Work() / "real/입찰내역_old.xls"), "old");
}

// ---- numbers that are not finite ----

TEST(AbuseE2E, NonFiniteNumbersAreRefusedAsTextIsInBillImports) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid({.EditionNo = 2, .JudgeWay = 6});
    ASSERT_EQ(ExportBill(tree, {"입찰내역_a.xls"}).Status, 0);
    const std::string before = DumpDatabase(db);
    // Sheet row 6 is the first price row without a price-basis code (see the import refusals);
    // column 5 holds its quantity change and column 6 its material price.
    const struct {
        const char* Value;
        const char* Shown;
    } values[] = {{"nan", "NAN"}, {"inf", "INF"}, {"-inf", "-INF"}};
    for (const auto& v : values) {
        for (const bool price : {true, false}) {
            SCOPED_TRACE(std::string(v.Value) + (price ? " price" : " quantity change"));
            fs::remove(tree.Work() / "입찰내역_x.xls");
            EditBillWorkbook(tree.Work() / "입찰내역_a.xls", tree.Work() / "입찰내역_x.xls",
                             {TCellEdit::Number(6, price ? 6 : 5, v.Value)});
            const std::string files = FolderState(tree.Work());
            const TRunResult r =
                RunMorvane(tree, {.Args = {"102bid.db", "096", "1"}, .Answers = {"입찰내역_x.xls"}});
            EXPECT_EQ(r.Status, 1);
            const std::string text =
                price ? "7번째 줄의 재료비(" + std::string(v.Shown) + ")는 문자가 허용되지 않습니다."
                      : "7번째 줄의 증감수량(" + std::string(v.Shown) + ")은 문자가 허용되지 않습니다.";
            EXPECT_EQ(r.Lines("warning"), (std::vector<TTranscriptLine>{Refused(text)}));
            EXPECT_EQ(DumpDatabase(db), before);
            EXPECT_EQ(FolderState(tree.Work()), files);
        }
    }
}

TEST(AbuseE2E, NonFiniteNumbersAreRefusedInTheAddedItemsTemplate) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid({.JudgeWay = 6});
    ASSERT_EQ(RunMorvane(tree, {.Args = {"102bid.db", "162", "1"}, .Answers = {"입찰내역_양식.xls"}}).Status,
              0);
    const std::string before = DumpDatabase(db);
    const struct {
        int Col;
        const char* Label;
    } cells[] = {{7, "번째 줄의 증감수량("},
                 {8, "번째 줄의 재료비("},
                 {9, "번째 줄의 노무비("},
                 {10, "번째 줄의 경비("}};
    const struct {
        const char* Value;
        const char* Shown;
    } values[] = {{"nan", "NAN"}, {"inf", "INF"}, {"-inf", "-INF"}};
    for (const auto& cell : cells) {
        for (const auto& v : values) {
            SCOPED_TRACE(std::to_string(cell.Col) + " " + v.Value);
            fs::remove(tree.Work() / "입찰내역_x.xls");
            EditBillWorkbook(tree.Work() / "입찰내역_양식.xls", tree.Work() / "입찰내역_x.xls",
                             {TCellEdit::Text(1, 3, "흄관"), TCellEdit::Number(1, cell.Col, v.Value)});
            const std::string files = FolderState(tree.Work());
            const TRunResult r =
                RunMorvane(tree, {.Args = {"102bid.db", "163", "1"}, .Answers = {"입찰내역_x.xls"}});
            EXPECT_EQ(r.Status, 1);
            const std::string ending =
                cell.Col == 7 ? ")은 문자가 허용되지 않습니다." : ")는 문자가 허용되지 않습니다.";
            EXPECT_EQ(r.Lines("warning"), (std::vector<TTranscriptLine>{
                                              Refused("2" + std::string(cell.Label) + v.Shown + ending)}));
            EXPECT_EQ(DumpDatabase(db), before);
            EXPECT_EQ(FolderState(tree.Work()), files);
        }
    }
}

// ---- an office suite's lock file ----

TEST(AbuseE2E, ALeftLockFileIsNamedInTheRefusal) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid({.EditionNo = 2, .JudgeWay = 6});
    ASSERT_EQ(ExportBill(tree, {"입찰내역_a.xls"}).Status, 0);
    WriteFile(tree.Work() / ".~lock.입찰내역_a.xls#", ",user,host,01.01.2024 09:00,file:///;");
    const std::string before = DumpDatabase(db);
    const std::string files = FolderState(tree.Work());
    const TRunResult r = RunMorvane(tree, {.Args = {"102bid.db", "096", "1"}, .Answers = {"입찰내역_a.xls"}});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Lines("warning"), (std::vector<TTranscriptLine>{
                                      {"warning", "실행오류", ReadFailure + "\r.~lock.입찰내역_a.xls#"}}));
    EXPECT_EQ(DumpDatabase(db), before);
    EXPECT_EQ(FolderState(tree.Work()), files);
}

// ---- the front end and the guard ----

TEST(AbuseE2E, AnUnreachableDisplay) {
    TRunTree tree;
    const fs::path db = tree.AddSampleBid();
    const std::string before = DumpDatabase(db);
    const std::string gone = ":" + std::to_string(50000 + getpid() % 10000); // no server listens there
    // Chosen by the display variable: batch mode, its transcript, the job's own status.
    TRunResult r =
        RunMorvane(tree, {.Args = {"102bid.db", "000"}, .Env = {{"MORVANE_UI", ""}, {"DISPLAY", gone}}});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Transcript,
              (std::vector<TTranscriptLine>{{"plain", "Morvane", "보고서를 선택하지 않았습니다!!!"}, Exit0}));
    // Qt asked for: standard error says so, status 1, nothing else happens.
    fs::remove_all(tree.Runtime());
    fs::create_directory(tree.Runtime());
    fs::permissions(tree.Runtime(), fs::perms::owner_all, fs::perm_options::replace);
    r = RunMorvane(tree, {.Args = {"102bid.db", "000"},
                          .Env = {{"MORVANE_UI", "qt"}, {"DISPLAY", gone}, {"QT_QPA_PLATFORM", ""}}});
    EXPECT_EQ(r.Status, 1);
    EXPECT_TRUE(r.Transcript.empty());
    EXPECT_NE(r.Stderr.find("no display can be opened"), std::string::npos) << r.Stderr;
    EXPECT_NE(r.Stderr.find(gone), std::string::npos) << r.Stderr;
    EXPECT_TRUE(fs::is_empty(tree.Runtime())); // not even the guard's lock file
    EXPECT_EQ(DumpDatabase(db), before);
}

TEST(AbuseE2E, NoGuardThatCanBeTakenMeansNoRun) {
    const bool root = geteuid() == 0;
    struct TCase {
        const char* Name;
        // Prepares the runtime folder and the temporary folder; false: skipped.
        std::function<bool(const fs::path& runtime, const fs::path& tmp)> Prepare;
        int Status;
    } cases[] = {
        {"another user's lock file",
         [root](auto& rt, auto&) {
             WriteFile(rt / "Morvane.exe.lock", "");
             return root && lchown((rt / "Morvane.exe.lock").c_str(), 65534, 65534) == 0;
         },
         1},
        {"a runtime folder open to others, no temporary folder",
         [](auto& rt, auto& tmp) {
             fs::permissions(rt, fs::perms::all);
             fs::remove(tmp);
             return true;
         },
         1},
        {"another user's per-user folder",
         [root](auto& rt, auto& tmp) {
             fs::permissions(rt, fs::perms::all);
             const fs::path mine = tmp / ("Morvane-" + std::to_string(geteuid()));
             fs::create_directory(mine);
             fs::permissions(mine, fs::perms::owner_all, fs::perm_options::replace);
             return root && lchown(mine.c_str(), 65534, 65534) == 0;
         },
         1},
        {"a runtime folder open to others: the per-user folder serves",
         [](auto& rt, auto&) {
             fs::permissions(rt, fs::perms::all);
             return true;
         },
         0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRunTree tree;
        const fs::path db = tree.AddSampleBid();
        const fs::path tmp = tree.Root() / "tmp";
        fs::create_directory(tmp);
        if (!c.Prepare(tree.Runtime(), tmp)) continue;
        const std::string before = DumpDatabase(db);
        const TRunResult r =
            RunMorvane(tree, {.Args = {"102bid.db", "000"}, .Env = {{"TMPDIR", tmp.string()}}});
        EXPECT_EQ(r.Status, c.Status);
        if (c.Status == 1) {
            const auto warnings = r.Lines("warning");
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0].Caption, "실행오류");
            EXPECT_EQ(warnings[0].Text.rfind("중복 실행을 막는 잠금 파일을 만들 수 없습니다.\r", 0), 0u)
                << warnings[0].Text;
            EXPECT_EQ(r.Transcript.back(), Exit1);
        } else {
            EXPECT_TRUE(
                fs::is_regular_file(tmp / ("Morvane-" + std::to_string(geteuid())) / "Morvane.exe.lock"));
        }
        EXPECT_EQ(DumpDatabase(db), before);
    }
}

// ---- a database another connection keeps locked ----

TEST(AbuseE2E, AnImportWaitsForABriefLockAndGivesUpAfterFiveSeconds) {
    for (const int holdSeconds : {1, 10}) {
        SCOPED_TRACE(holdSeconds);
        TRunTree tree;
        const fs::path db = tree.AddSampleBid({.EditionNo = 2, .JudgeWay = 6});
        ASSERT_EQ(ExportBill(tree, {"입찰내역_a.xls"}).Status, 0);
        {
            // The stored prices move away from the workbook's, so that the import changes them.
            TSQLiteDatabase h(db.string(), false);
            h.ExecSQL(
                "UPDATE Bid_Detail SET BD_LPrice = BD_LPrice + 1 WHERE BD_Class = 'S' AND BD_Kind <> '6'");
        }
        const std::string before = DumpDatabase(db);
        TSQLiteDatabase holder(db.string(), false);
        holder.ExecSQL("BEGIN EXCLUSIVE");
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::seconds(holdSeconds));
            holder.ExecSQL("COMMIT");
        });
        const auto start = std::chrono::steady_clock::now();
        const TRunResult r =
            RunMorvane(tree, {.Args = {"102bid.db", "096", "1"}, .Answers = {"입찰내역_a.xls"}});
        const auto took = std::chrono::steady_clock::now() - start;
        release.join();
        if (holdSeconds == 1) {
            EXPECT_EQ(r.Status, 0);
            EXPECT_TRUE(r.Lines("warning").empty()) << r.Lines("warning").front();
            EXPECT_NE(DumpDatabase(db), before);
        } else {
            EXPECT_EQ(r.Status, 1);
            EXPECT_GE(took, std::chrono::seconds(5));
            EXPECT_LT(took, std::chrono::seconds(10));
            const auto warnings = r.Lines("warning");
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0].Caption, "실행오류");
            EXPECT_NE(warnings[0].Text.find("database is locked"), std::string::npos) << warnings[0].Text;
            EXPECT_EQ(DumpDatabase(db), before);
        }
    }
}

} // namespace
