// Single-instance guard, per user: an exclusive, non-blocking lock on "Morvane.exe.lock" in a
// folder only this user can write in: $XDG_RUNTIME_DIR when it is this user's folder with mode
// 0700, else the per-user folder "Morvane-UID" in the temporary folder ($TMPDIR or /tmp),
// created with mode 0700 and used only while it is still this user's with that mode. A lock file
// this user does not own is never used: in a shared folder another user could otherwise block
// every run. The lock lives as long as the guard object, and the kernel drops it when the
// process ends however it ends.
#pragma once

#include <string>

class TInstanceGuard {
public:
    enum class TResult {
        Acquired,      // this process holds the guard
        HeldElsewhere, // another process of this user holds it
        Unavailable,   // no lock can be taken (see Problem): the program must not run unguarded
    };

    TInstanceGuard() = default;
    ~TInstanceGuard();
    TInstanceGuard(const TInstanceGuard&) = delete;
    TInstanceGuard& operator=(const TInstanceGuard&) = delete;

    TResult Acquire();
    // Why the last Acquire found no lock to take, naming the folder or file.
    const std::string& Problem() const { return FProblem; }

    // The folder of the lock file; empty, with the reason in problem, when no usable folder
    // exists (the per-user folder is created on the way).
    static std::string LockFolder(std::string& problem);
    // The lock file this user's processes share ("" when there is no usable folder).
    static std::string LockPath();

private:
    int FFd = -1;
    std::string FProblem;
};
