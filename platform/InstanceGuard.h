// Single-instance guard, per user: an exclusive, non-blocking lock on "Morvane.exe.lock" in
// $XDG_RUNTIME_DIR (else a per-user file in the temporary folder). The lock lives as long as the
// guard object, and the kernel drops it when the process ends however it ends.
#pragma once

#include <string>

class TInstanceGuard {
public:
    TInstanceGuard() = default;
    ~TInstanceGuard();
    TInstanceGuard(const TInstanceGuard&) = delete;
    TInstanceGuard& operator=(const TInstanceGuard&) = delete;

    // False when another process of this user holds the guard. A lock file that cannot be
    // opened at all (an unusable folder) does not stop the program: it runs unguarded.
    bool Acquire();

    // The lock file this user's processes share.
    static std::string LockPath();

private:
    int FFd = -1;
};
