// Writing a workbook file: through a temporary file renamed over the target, never
// half-written, keeping links and permissions.
#include "TestSupport.h"

#include "xls/SafeFile.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane::xls {
namespace {

namespace fs = std::filesystem;

// Counts every entry in the directory, files and subdirectories alike, so any temporary file left
// beside the target raises the count above one.
size_t FileCount(const std::string& dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Keeps only the permission, setuid, setgid and sticky bits (07777) and drops the file-type bits;
// the result of stat is not checked, so a missing path gives unspecified bits.
mode_t Mode(const std::string& path) {
    struct stat st;
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(SafeFile, WriteCreatesAndReplaces) {
    test::TempDir dir;
    auto book = TXLSBook::CreateJobFormComponent();
    book->Filename = dir.File("bill.xls");
    book->Write();
    std::vector<uint8_t> expected;
    book->WriteToBuffer(expected);
    EXPECT_EQ(test::ReadFileBytes(book->Filename), expected);
    // The umask can only be read by setting it, so it is set to 0 and restored at once; a new file
    // is expected to get 0666 minus those bits, for example mask 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(Mode(book->Filename), 0666 & ~mask);

    // These bits are set before the second Write so the test can check that the replacing file
    // takes them over.
    chmod(book->Filename.c_str(), 0640);
    // Changing a cell makes the second file's bytes differ from the first, so the byte comparison
    // shows the file really was replaced.
    book->Sheets()[0].WriteNumber(0, 0, 1, 0);
    book->Write();
    book->WriteToBuffer(expected);
    EXPECT_EQ(test::ReadFileBytes(book->Filename), expected);
    EXPECT_EQ(Mode(book->Filename), 0640u); // the old file's permissions, not the temporary 0600
    EXPECT_EQ(FileCount(dir.Path()), 1u);   // no temporary file left
}

TEST(SafeFile, AFailedWriteLeavesTheOldFile) {
    test::TempDir dir;
    const std::string path = dir.File("old.xls");
    test::WriteFileBytes(path, {1, 2, 3});
    // The writer writes part of its data and then throws; ReplaceFile must pass the exception on,
    // keep the old three bytes and leave no temporary file behind.
    EXPECT_THROW(ReplaceFile(path,
                             [](TByteSink& sink) {
                                 sink.Write("partial", 7);
                                 throw EXLSError("disk full");
                             }),
                 EXLSError);
    EXPECT_EQ(test::ReadFileBytes(path), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(FileCount(dir.Path()), 1u);

    // A workbook that cannot be written fails before the file is touched.
    TXLSBook book;
    // This error cell makes Write throw, and the byte check after it shows the throw came before
    // the old file was replaced.
    book.Sheets()[0].WriteError(0, 0, 0, 0);
    book.Filename = path;
    EXPECT_THROW(book.Write(), EXLSError);
    EXPECT_EQ(test::ReadFileBytes(path), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(SafeFile, SymbolicLinkStays) {
    test::TempDir dir;
    fs::create_directory(dir.File("real"));
    const std::string target = dir.File("real/book.xls");
    test::WriteFileBytes(target, {9});
    // The link's target is relative and resolves against the link's own directory; writing through
    // link.xls must change real/book.xls and leave link.xls a link.
    fs::create_symlink("real/book.xls", dir.File("link.xls"));
    ReplaceFile(dir.File("link.xls"), [](TByteSink& sink) { sink.Write("new", 3); });
    EXPECT_TRUE(fs::is_symlink(dir.File("link.xls")));
    EXPECT_EQ(test::ReadFileBytes(target), (std::vector<uint8_t>{'n', 'e', 'w'}));
    // A dangling link gets its target created.
    fs::create_symlink("real/later.xls", dir.File("dangling.xls"));
    ReplaceFile(dir.File("dangling.xls"), [](TByteSink& sink) { sink.Write("x", 1); });
    EXPECT_TRUE(fs::is_symlink(dir.File("dangling.xls")));
    EXPECT_EQ(test::ReadFileBytes(dir.File("real/later.xls")), (std::vector<uint8_t>{'x'}));
}

TEST(SafeFile, ClearMessagesForImpossibleTargets) {
    test::TempDir dir;
    auto write = [](const std::string& path) {
        ReplaceFile(path, [](TByteSink& sink) { sink.Write("x", 1); });
    };
    // An empty path, a file in a missing directory and a path that names a directory must each
    // throw EXLSError rather than another exception type.
    EXPECT_THROW(write(""), EXLSError);
    EXPECT_THROW(write(dir.File("missing/book.xls")), EXLSError);
    EXPECT_THROW(write(dir.Path()), EXLSError);
    // If no exception came, this block checks nothing; the throw itself is checked above, and here
    // only the message is checked for the caller's path.
    try {
        write(dir.File("missing/book.xls"));
    } catch (const EXLSError& e) {
        EXPECT_NE(std::string(e.what()).find("missing/book.xls"), std::string::npos) << e.what();
    }
}

TEST(SafeFile, AFailingWriteNamesTheUsersFile) {
    test::TempDir dir;
    const std::string path = dir.File("bill.xls");
    test::WriteFileBytes(path, {1, 2, 3});
    // A file-size limit makes the write itself fail, as a full disk would.
    rlimit old{};
    // The old limit is saved so it can be restored after the write.
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which would end the process, so it is ignored and
    // the write returns EFBIG instead.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        ReplaceFile(path, [](TByteSink& sink) {
            // A block of 1 << 20 = 1048576 bytes is far over the 4096-byte limit, so the write
            // fails partway through.
            const std::vector<char> block(1 << 20, 'x');
            sink.Write(block.data(), block.size());
        });
    } catch (const EXLSError& e) {
        message = e.what();
    }
    // The limit and handler are restored before the checks so the rest of the run is not capped at
    // 4096 bytes.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    // The message names the user's file, not the temporary one, and ends with the system text for
    // EFBIG.
    EXPECT_EQ(message, "Cannot write file \"" + path + "\": " + std::strerror(EFBIG));
    EXPECT_EQ(test::ReadFileBytes(path), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(FileCount(dir.Path()), 1u);
}

TEST(SafeFile, TemporaryFilesOfAKilledRunAreRemovedADayLater) {
    test::TempDir dir;
    // 25 and 23 hours lie on either side of the one-day age at which leftover temporary files are
    // expected to be removed.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(25);
    const auto young = fs::file_time_type::clock::now() - std::chrono::hours(23);
    struct Case {
        const char* Name;
        bool Old;
        bool Removed;
    } cases[] = {
        {".XLSa1B2c3", true, true},  {".XLSzzzzzz", false, false}, // another export may be at work
        {".XLSa1B2c", true, false},  {".XLSa1B2c3d", true, false}, // not a name of ours
        {".XLSa1-2c3", true, false}, {"XLSa1B2c3", true, false},   {".xlsa1B2c3", true, false},
    };
    for (const Case& c : cases) {
        test::WriteFileBytes(dir.File(c.Name), {1});
        fs::last_write_time(dir.File(c.Name), c.Old ? old : young);
    }
    // An old directory with the same prefix must survive, so the cleanup is expected to remove
    // only regular files.
    fs::create_directory(dir.File(".XLSfolder"));
    fs::last_write_time(dir.File(".XLSfolder"), old);
    // Writing bill.xls is what starts the cleanup of its directory.
    ReplaceFile(dir.File("bill.xls"), [](TByteSink& sink) { sink.Write("x", 1); });
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(dir.File(c.Name)), !c.Removed) << c.Name;
    EXPECT_TRUE(fs::is_directory(dir.File(".XLSfolder")));
    // Another user's file is left to that user.
    if (geteuid() == 0) {
        test::WriteFileBytes(dir.File(".XLSother"), {1});
        // Only root can give a file to another owner, hence the effective-uid check; 65534 is used
        // here only as an id other than root's.
        ASSERT_EQ(chown(dir.File(".XLSother").c_str(), 65534, 65534), 0);
        fs::last_write_time(dir.File(".XLSother"), old);
        ReplaceFile(dir.File("bill.xls"), [](TByteSink& sink) { sink.Write("x", 1); });
        EXPECT_TRUE(fs::exists(dir.File(".XLSother")));
    }
}

} // namespace
} // namespace morvane::xls
