/*
 * Shows a job's file dialog through the UI port, and provides helpers for its results: adding the
 * default extension to a chosen path, and splitting a filter string into descriptions and pattern
 * lists.
 */
#include "platform/FileDialog.h"

#include "platform/UiPort.h"

bool TFileDialog::Execute() {
    // Emptied first so that Files never keeps the paths of an earlier Execute when the port
    // chooses nothing.
    Files.clear();
    return FUi->ExecuteFileDialog(*this);
}

std::string TFileDialog::WithDefaultExt(const std::string& path) const {
    if (DefaultExt.empty() || path.empty()) return path;
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the part after the last '/' is checked for a dot. So "out.d/report" with DefaultExt
    // "xls" becomes "out.d/report.xls", and a path ending in '/' is returned unchanged.
    if (name.empty() || name.find('.') != std::string::npos) return path;
    return path + "." + DefaultExt;
}

namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto pos = s.find(sep, start);
        // Empty pieces are kept: "a||b" splits into "a", "", "b".
        parts.push_back(s.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos) return parts;
        start = pos + 1;
    }
}

std::vector<std::string> PatternsOf(const std::string& part) {
    std::vector<std::string> patterns;
    for (const std::string& piece : Split(part, ';')) {
        // One unusable piece replaces the whole part, valid pieces included.
        if (piece.empty() || piece.find_first_of(" \t()") != std::string::npos) return {"*.xls"};
        patterns.push_back(piece);
    }
    return patterns;
}

} // namespace

std::vector<TFilterEntry> ParseDialogFilter(const std::string& filter) {
    std::vector<TFilterEntry> entries;
    if (filter.empty()) return entries;
    const std::vector<std::string> parts = Split(filter, '|');
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        TFilterEntry e;
        e.Description = parts[i];
        e.Patterns = i + 1 < parts.size() ? PatternsOf(parts[i + 1]) : std::vector<std::string>{"*.xls"};
        entries.push_back(std::move(e));
    }
    return entries;
}
