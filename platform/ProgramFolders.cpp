/*
 * Derives folders from the path /proc/self/exe links to and from the current folder. The start
 * folder is stored once, behind call_once, in a function-local static. StartDir therefore keeps
 * answering the first folder even after the process changes folder.
 */
#include "platform/ProgramFolders.h"

#include <mutex>
#include <unistd.h>
#include <vector>

namespace {

std::string ExecutablePath() {
    std::vector<char> buf(4096);
    // readlink writes no terminator, so exactly n bytes are taken; a failure gives an empty path.
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    return n > 0 ? std::string(buf.data(), static_cast<std::size_t>(n)) : std::string();
}

std::string& StartDirStore() {
    static std::string dir;
    return dir;
}

} // namespace

std::string CurrentDir() {
    std::vector<char> buf(4096);
    return getcwd(buf.data(), buf.size()) ? std::string(buf.data()) : std::string(".");
}

void CaptureStartDir() {
    static std::once_flag once;
    std::call_once(once, [] { StartDirStore() = CurrentDir(); });
}

std::string StartDir() {
    CaptureStartDir();
    return StartDirStore();
}

std::string ProgramDir() {
    const std::string exe = ExecutablePath();
    const auto slash = exe.rfind('/');
    // "/prog" yields "/" rather than an empty string, and a path without a slash falls back to the
    // current folder.
    return slash == std::string::npos ? CurrentDir() : exe.substr(0, slash == 0 ? 1 : slash);
}

std::string DataDirBesideProgram() {
    return ProgramDir() + "/../data";
}

std::string ApplicationTitle() {
    std::string name = ExecutablePath();
    const auto slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const auto dot = name.rfind('.');
    // dot > 0 keeps a name like ".hidden" whole.
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name.empty() ? std::string("Morvane") : name;
}

std::string JoinPath(const std::string& a, const std::string& b) {
    // ("/a", "b") and ("/a/", "b") both give "/a/b", while ("x", "/b") gives "/b".
    if (a.empty() || (!b.empty() && b.front() == '/')) return b;
    return a.back() == '/' ? a + b : a + "/" + b;
}
