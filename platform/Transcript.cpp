/*
 * Writes escaped, tab-separated event lines to an appended file or to standard error, flushing
 * after each line.
 */
#include "platform/Transcript.h"

TTranscript::TTranscript(const std::string& path) {
    if (!path.empty()) {
        FFile = std::fopen(path.c_str(), "ab");
        // If the file cannot be opened, output falls back to stderr, and FOwned keeps the
        // destructor from closing it.
        FOwned = FFile != nullptr;
    }
    if (!FFile) FFile = stderr;
}

TTranscript::~TTranscript() {
    if (FOwned) std::fclose(FFile);
}

std::string TTranscript::Escape(const std::string& field) {
    std::string out;
    out.reserve(field.size());
    for (char c : field) {
        switch (c) {
        // Backslash is doubled so that a field holding a backslash followed by "n" stays distinct
        // from an escaped line feed.
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string TTranscript::Line(const std::string& kind, const std::string& caption, const std::string& text) {
    return Escape(kind) + '\t' + Escape(caption) + '\t' + Escape(text);
}

void TTranscript::Write(const std::string& kind, const std::string& caption, const std::string& text) {
    const std::string line = Line(kind, caption, text) + '\n';
    std::fwrite(line.data(), 1, line.size(), FFile);
    std::fflush(FFile);
}
