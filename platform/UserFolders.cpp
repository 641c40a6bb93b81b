/*
 * Finds the user's home and documents folders for Unix desktops. The home folder comes from HOME,
 * else the password database. The documents folder is read from the user-dirs.dirs file in the XDG
 * config folder, where the last valid XDG_DOCUMENTS_DIR line wins, else it is ~/Documents.
 */
#include "platform/UserFolders.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace {

// The value of one line KEY="VALUE" of user-dirs.dirs, "" when the line is another key.
std::string DirsEntry(const std::string& line, const std::string& key, const std::string& home) {
    std::size_t i = line.find_first_not_of(" \t");
    // The key must start the line after blanks, and an '=' must follow it after blanks, so a
    // longer key such as XDG_DOCUMENTS_DIRS is refused.
    if (i == std::string::npos || line.compare(i, key.size(), key) != 0) return {};
    i = line.find_first_not_of(" \t", i + key.size());
    if (i == std::string::npos || line[i] != '=') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line[i] != '"') return {};
    const std::size_t end = line.find('"', i + 1);
    if (end == std::string::npos) return {};
    std::string value = line.substr(i + 1, end - i - 1);
    // With home "/home/u", the value "$HOME/Docs" becomes "/home/u/Docs".
    if (value.starts_with("$HOME")) {
        if (home.empty()) return {};
        value = home + value.substr(5);
    }
    return value.starts_with("/") ? value : std::string();
}

} // namespace

std::string UserHomeDir() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

std::string UserDocumentsDir() {
    const std::string home = UserHomeDir();
    std::string config;
    // A relative or empty XDG_CONFIG_HOME is ignored in favour of ~/.config.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/')
        config = x;
    else if (!home.empty())
        config = home + "/.config";
    if (!config.empty()) {
        // A missing or unreadable file makes the first getline fail, so the loop reads nothing and
        // the ~/Documents fallback is used.
        std::ifstream in(config + "/user-dirs.dirs");
        std::string found;
        for (std::string line; std::getline(in, line);)
            if (const std::string value = DirsEntry(line, "XDG_DOCUMENTS_DIR", home); !value.empty())
                found = value;
        if (!found.empty()) return found;
    }
    return home.empty() ? std::string() : home + "/Documents";
}
