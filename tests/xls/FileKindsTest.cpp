// What the engine does with a name that is not a regular file, or is one of an absurd size:
// reading refuses a FIFO, a device, a socket or a folder at once (never blocking, never reading
// without end) and reads no more of a file than its beginning shows it needs; writing never
// replaces such a target, and leaves it as it was.
#include "TestSupport.h"

#include "xls/SafeFile.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace morvane::xls {
namespace {

namespace fs = std::filesystem;

// A listening socket file, closed with the object.
class SocketFile {
public:
    explicit SocketFile(const std::string& path) {
        FFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        path.copy(addr.sun_path, sizeof addr.sun_path - 1);
        if (bind(FFd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) ADD_FAILURE() << path;
    }
    ~SocketFile() { close(FFd); }

private:
    int FFd = -1;
};

long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(FileKinds, ReadingRefusesWhatIsNotARegularFileAtOnce) {
    test::TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("fifo.xls").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.File("zero.xls"));
    fs::create_directory(dir.File("folder.xls"));
    const SocketFile socket(dir.File("socket.xls"));
    // 2 GB with nothing written: no workbook begins with zeros.
    {
        const int fd = open(dir.File("sparse.xls").c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, off_t{2} << 30), 0);
        close(fd);
    }
    struct Case {
        const char* Name;
        const char* Message; // a part of the error
    } cases[] = {
        {"fifo.xls", "not a regular file"},       {"zero.xls", "not a regular file"},
        {"folder.xls", "it is a folder"},         {"socket.xls", "No such device or address"},
        {"sparse.xls", "BOF is missing in file"},
    };
    const long before = PeakMemoryKb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto start = std::chrono::steady_clock::now();
        TXLSBook book;
        book.Filename = dir.File(c.Name);
        try {
            book.Read();
            ADD_FAILURE() << "read";
        } catch (const EXLSError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    EXPECT_LT(PeakMemoryKb() - before, 100 * 1024); // nothing of the sparse file's size was held
}

TEST(FileKinds, OnlyARegularFileOrANewNameIsReplaced) {
    test::TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", dir.File("null.xls"));
    fs::create_symlink("fifo", dir.File("fifo-link.xls"));
    fs::create_symlink(dir.File("fifo"), dir.File("fifo.xls")); // an absolute link
    const SocketFile socket(dir.File("socket.xls"));
    for (const char* name : {"null.xls", "fifo-link.xls", "fifo.xls", "socket.xls"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.File(name);
        struct stat before;
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        try {
            ReplaceFile(path, [](TByteSink& sink) { sink.Write("new", 3); });
            ADD_FAILURE() << "replaced";
        } catch (const EXLSError& e) {
            EXPECT_NE(std::string(e.what()).find(path + "\": not a regular file"), std::string::npos)
                << e.what();
        }
        struct stat after;
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
    EXPECT_TRUE(fs::is_symlink(dir.File("null.xls")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Nothing else came into the folder: no temporary file, no new file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 5);
}

} // namespace
} // namespace morvane::xls
