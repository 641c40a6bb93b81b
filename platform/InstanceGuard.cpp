/*
 * Takes the per-user single-instance lock. LockFolder picks a folder and checks it, falling back
 * from the runtime folder to a per-user folder under the temporary folder. Acquire opens the lock
 * file there, confirms it is this user's regular file, and takes a non-blocking exclusive flock.
 * The descriptor stays in FFd until the destructor closes it. A failure other than contention
 * leaves its reason in FProblem.
 */
#include "platform/InstanceGuard.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char LockName[] = "Morvane.exe.lock";

// The reason a folder cannot hold the lock, or empty when it can: this user's own folder
// (not reached through a link) that no one else can write in.
std::string FolderProblem(const std::string& folder) {
    struct stat st;
    // lstat, not stat, so a symbolic link at the path is judged as the link itself and refused as
    // not a folder, never followed.
    if (lstat(folder.c_str(), &st) != 0) return "\"" + folder + "\": " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return "\"" + folder + "\" is not a folder";
    if (st.st_uid != geteuid()) return "\"" + folder + "\" belongs to another user";
    // 077 keeps only the group and other bits: mode 0755 leaves 055 and is refused, while 0700
    // leaves 0.
    if ((st.st_mode & 077) != 0) return "\"" + folder + "\" is open to other users (mode is not 0700)";
    return {};
}

} // namespace

TInstanceGuard::~TInstanceGuard() {
    if (FFd >= 0) close(FFd);
}

std::string TInstanceGuard::LockFolder(std::string& problem) {
    problem.clear();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A runtime folder that fails the checks is passed over in silence and its reason is not kept.
    if (runtime && *runtime && FolderProblem(runtime).empty()) return runtime;
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/Morvane-" + std::to_string(geteuid());
    // EEXIST reuses a folder already there, which FolderProblem below still checks, so one made by
    // someone else or with a looser mode is refused.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        problem = "\"" + folder + "\": " + std::strerror(errno);
        return {};
    }
    problem = FolderProblem(folder);
    return problem.empty() ? folder : std::string();
}

std::string TInstanceGuard::LockPath() {
    std::string problem;
    const std::string folder = LockFolder(problem);
    return folder.empty() ? std::string() : folder + "/" + LockName;
}

TInstanceGuard::TResult TInstanceGuard::Acquire() {
    // A second call while holding the lock opens nothing new, so one descriptor keeps it.
    if (FFd >= 0) return TResult::Acquired;
    const std::string folder = LockFolder(FProblem);
    if (folder.empty()) return TResult::Unavailable;
    const std::string path = folder + "/" + LockName;
    const int fd =
        open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        FProblem = "\"" + path + "\": " + std::strerror(errno);
        return TResult::Unavailable;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        close(fd);
        FProblem = "\"" + path + "\" is not this user's own lock file";
        return TResult::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved first because close may change it.
        const int error = errno;
        close(fd);
        // FProblem stays as LockFolder cleared it, because contention is not a problem.
        if (error == EWOULDBLOCK) return TResult::HeldElsewhere;
        FProblem = "\"" + path + "\": " + std::strerror(error);
        return TResult::Unavailable;
    }
    // The descriptor must stay open, since closing it drops the lock.
    FFd = fd;
    return TResult::Acquired;
}
