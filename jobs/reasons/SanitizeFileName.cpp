// Tfrm_Excel::SanitizeFileName: names from the database made fit for files and folders.
#include "app/MorvaneRun.h"

#include <string_view>

std::string Tfrm_Excel::SanitizeFileName(const std::string& text) {
    static constexpr std::string_view Removed = "\\/:*?\"'<>|";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Control characters go too: a line break or a tab in a title makes a name no one can type.
        if (u < 0x20 || u == 0x7F || Removed.find(c) != std::string_view::npos) continue;
        out += c;
    }
    return out;
}
