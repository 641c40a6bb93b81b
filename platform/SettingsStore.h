// The per-user settings store: where the host keeps values the program reads, in the file
// ${XDG_CONFIG_HOME:-~/.config}/My Company/My Program.conf, written as "[Section]" and
// "Key=Value" lines (the layout a Qt program uses for the same setting on Linux).
#pragma once

#include <string>

class TSettingsStore {
public:
    // The store of the current user.
    TSettingsStore();
    explicit TSettingsStore(std::string filePath) : FPath(std::move(filePath)) {}

    const std::string& FilePath() const { return FPath; }

    // The value of Key in [Section]; "" when the file, the section or the key is missing.
    std::string ReadString(const std::string& section, const std::string& key) const;

    // Makes sure the file holds [Section], creating the folder and the file when needed.
    // Returns false when it cannot be written.
    bool EnsureSection(const std::string& section) const;

private:
    std::string FPath;
};
