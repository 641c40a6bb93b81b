#include "platform/SettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

TSettingsStore::TSettingsStore() {
    std::string base;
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
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            inSection = line.substr(1, line.size() - 2) == section;
            continue;
        }
        const auto eq = line.find('=');
        if (!inSection || eq == std::string::npos || Trim(line.substr(0, eq)) != key) continue;
        std::string value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

bool TSettingsStore::EnsureSection(const std::string& section) const {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(FPath).parent_path(), ec);
    {
        std::ifstream in(FPath, std::ios::binary);
        std::string line;
        while (std::getline(in, line))
            if (Trim(line) == "[" + section + "]") return true;
    }
    std::ofstream out(FPath, std::ios::binary | std::ios::app);
    out << "[" << section << "]\n";
    return static_cast<bool>(out);
}
