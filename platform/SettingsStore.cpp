/*
 * Finds the per-user settings file from the environment, reads single values by parsing the whole
 * file on every call, and creates the file only when it is absent.
 */
#include "platform/SettingsStore.h"

#include "platform/SettingsIni.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

TSettingsStore::TSettingsStore() {
    std::string base;
    // A non-empty XDG_CONFIG_HOME wins, then HOME/.config; with neither, the path is relative to
    // the current directory.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = std::string(h) + "/.config";
    else
        base = ".config";
    FPath = base + "/My Company/My Program.conf";
}

std::string TSettingsStore::ReadString(const std::string& section, const std::string& key) const {
    std::ifstream in(FPath, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    const auto entries = ReadIniEntries(text.str());
    // An empty section gives "/key", normalized to "key", which finds [General] entries; the
    // section "General" finds nothing, since those keys carry no prefix.
    const auto it = entries.find(NormalizedSettingsKey(section + "/" + key));
    return it == entries.end() ? std::string() : IniValueText(it->second);
}

bool TSettingsStore::EnsureSection(const std::string& section) const {
    std::error_code ec;
    if (std::filesystem::exists(FPath, ec)) return true;
    std::filesystem::create_directories(std::filesystem::path(FPath).parent_path(), ec);
    // Created exclusively: a file another program makes meanwhile is not overwritten.
    const int fd = open(FPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Losing a race to another creator still counts as success.
    if (fd < 0) return errno == EEXIST;
    const std::string text = "[" + section + "]\n";
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(fd) == 0 && written;
}
