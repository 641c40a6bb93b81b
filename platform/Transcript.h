// The batch transcript: one line per event, tab-separated kind, caption and text, with
// backslash, tab, CR and LF inside a field written as \\, \t, \r and \n. Appended to a file
// (MORVANE_TRANSCRIPT) or written to standard error; every line is flushed at once so that a
// run that ends abruptly still leaves what happened before.
#pragma once

#include <cstdio>
#include <string>

class TTranscript {
public:
    // Appends to the file at path; an empty path writes to standard error.
    explicit TTranscript(const std::string& path);
    ~TTranscript();
    TTranscript(const TTranscript&) = delete;
    TTranscript& operator=(const TTranscript&) = delete;

    void Write(const std::string& kind, const std::string& caption, const std::string& text);

    static std::string Escape(const std::string& field);
    // The line as written, without its line feed.
    static std::string Line(const std::string& kind, const std::string& caption, const std::string& text);

private:
    std::FILE* FFile = nullptr;
    bool FOwned = false;
};
