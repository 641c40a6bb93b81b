// The per-user settings store: where the host keeps values the program reads, in the file
// ${XDG_CONFIG_HOME:-~/.config}/My Company/My Program.conf, the file a Qt program keeps for
// the same settings on Linux (its format: platform/SettingsIni.h). The program only reads it;
// it creates the file when there is none and never rewrites one that exists.
#pragma once

#include <string>

class TSettingsStore {
public:
    // The store of the current user.
    TSettingsStore();
    explicit TSettingsStore(std::string filePath) : FPath(std::move(filePath)) {}

    const std::string& FilePath() const { return FPath; }

    // The text of Key in [Section] (both case-sensitive); "" when the file, the section or
    // the key is missing.
    std::string ReadString(const std::string& section, const std::string& key) const;

    // Makes sure the store exists: when there is no file, creates its folder and a file that
    // holds the empty [Section]. An existing file is left as it is, whatever it holds.
    // Returns false when the file is missing and cannot be created.
    bool EnsureSection(const std::string& section) const;

private:
    std::string FPath;
};
