// Temporary file, fsync, rename; see SafeFile.h.
#include "SafeFile.h"

#include "XLSTypes.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace morvane::xls {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw EXLSError(what + " \"" + path + "\": " + std::strerror(error));
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Follows symbolic links to the file they name (which need not exist yet).
std::string ResolveLinks(std::string path) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t n = readlink(path.c_str(), target.data(), PATH_MAX);
        if (n < 0) Fail("Cannot resolve link", path, errno);
        std::string next(target.data(), static_cast<size_t>(n));
        if (next.empty() || next[0] != '/') next = DirectoryOf(path) + "/" + next;
        path = next;
    }
    Fail("Cannot resolve link", path, ELOOP);
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The temporary file's name: this prefix, then the six letters and digits mkostemp puts in place
// of its X's.
constexpr char TempPrefix[] = ".XLS";
constexpr size_t TempSuffixLength = 6;

bool IsTempName(const char* name) {
    const size_t prefix = sizeof TempPrefix - 1;
    if (std::strncmp(name, TempPrefix, prefix) != 0 || std::strlen(name) != prefix + TempSuffixLength)
        return false;
    for (const char* c = name + prefix; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
    return true;
}

// A killed export leaves its temporary file behind; the next export to that folder removes such
// files when they are this user's own regular files and older than a day (a younger one may be
// another export at work).
void RemoveStaleTempFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const time_t dayAgo = std::time(nullptr) - 24 * 60 * 60;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTempName(entry->d_name)) continue;
        struct stat st;
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_mtime < dayAgo)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

class FileSink : public TByteSink {
public:
    FileSink(int fd, const std::string& path) : FFd(fd), FPath(path) { FBuffer.reserve(1 << 20); }
    void Write(const void* data, size_t count) override {
        const auto* p = static_cast<const char*>(data);
        if (FBuffer.size() + count > FBuffer.capacity()) Flush();
        if (count >= 64 * 1024) {
            Flush();
            WriteAll(p, count); // large pieces need no copy
            return;
        }
        FBuffer.insert(FBuffer.end(), p, p + count);
    }
    void Flush() {
        WriteAll(FBuffer.data(), FBuffer.size());
        FBuffer.clear();
    }

private:
    void WriteAll(const char* p, size_t count) {
        while (count > 0) {
            const ssize_t n = ::write(FFd, p, count);
            if (n < 0) {
                if (errno == EINTR) continue;
                Fail("Cannot write file", FPath, errno);
            }
            p += n;
            count -= static_cast<size_t>(n);
        }
    }
    int FFd;
    std::string FPath;
    std::vector<char> FBuffer;
};

} // namespace

void ReplaceFile(const std::string& path, const std::function<void(TByteSink&)>& produce) {
    if (path.empty()) throw EXLSError("Cannot write the workbook: no file name");
    const std::string target = ResolveLinks(path);
    mode_t mode = NewFileMode();
    struct stat st;
    if (stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) Fail("Cannot write file", path, EISDIR);
        // A device, FIFO or socket is never replaced by a file (a link to /dev/null would be
        // destroyed); only a regular file or a name not taken yet is.
        if (!S_ISREG(st.st_mode)) throw EXLSError("Cannot write file \"" + path + "\": not a regular file");
        mode = st.st_mode & 07777;
    }

    const std::string folder = DirectoryOf(target);
    RemoveStaleTempFiles(folder);
    std::string temp = folder + "/" + TempPrefix + std::string(TempSuffixLength, 'X');
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) Fail("Cannot create file in the folder of", path, errno);
    temp = name.data();
    bool open = true;
    try {
        // Messages name the user's file: the temporary one is hidden and gone after a failure.
        FileSink sink(fd, path);
        produce(sink);
        sink.Flush();
        if (fchmod(fd, mode) != 0) Fail("Cannot set the permissions of", path, errno);
        if (fsync(fd) != 0) Fail("Cannot write file", path, errno);
        open = false;
        if (close(fd) != 0) Fail("Cannot write file", path, errno);
        if (rename(temp.c_str(), target.c_str()) != 0) Fail("Cannot replace file", path, errno);
    } catch (...) {
        if (open) close(fd);
        unlink(temp.c_str());
        throw;
    }
    // Make the rename itself durable; the file is complete either way.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

} // namespace morvane::xls
