/*
 * Runs poppler's command-line tools through a shell pipe and turns their combined output and exit
 * status into values the tests check: page text, page count, font embedding and the order of
 * expected lines. Failures are reported through gtest expectations, so the calling test records
 * them and keeps going.
 */
#include "tests/report/PdfTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <sys/wait.h>

TCommandResult RunCommand(const std::string& command) {
    TCommandResult result;
    // Redirecting stderr into the pipe puts the tool's error messages into Output, which the
    // callers print when a status check fails.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.Output.append(buffer, n);
    const int status = pclose(pipe);
    // A process killed by a signal gives -1; 127 is the shell's status for a command it could not
    // find.
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_NE(result.Status, 127) << "missing program (install poppler-utils): " << command;
    return result;
}

std::string WithoutBlanks(std::string s) {
    std::erase_if(s, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; });
    return s;
}

std::string PdfText(const std::string& pdf, int page) {
    const std::string range =
        page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : std::string();
    const TCommandResult r = RunCommand("pdftotext -layout" + range + " '" + pdf + "' -");
    EXPECT_EQ(r.Status, 0) << r.Output;
    return r.Output;
}

std::string PdfInfo(const std::string& pdf) {
    const TCommandResult r = RunCommand("pdfinfo '" + pdf + "'");
    EXPECT_EQ(r.Status, 0) << r.Output;
    return r.Output;
}

int PdfPageCount(const std::string& pdf) {
    const std::string info = PdfInfo(pdf);
    const auto at = info.find("Pages:");
    // std::stoi skips the blanks after "Pages:", so "Pages:     3" gives 3; -1 means the line was
    // absent.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

int ExpectFontsEmbedded(const std::string& pdf) {
    const TCommandResult fonts = RunCommand("pdffonts '" + pdf + "'");
    EXPECT_EQ(fonts.Status, 0) << fonts.Output;
    std::istringstream lines(fonts.Output);
    std::string line;
    int rows = 0;
    while (std::getline(lines, line)) {
        // Header, dash and empty lines are skipped; each remaining row counts as one font and must
        // contain " yes ".
        if (line.rfind("name", 0) == 0 || line.rfind("----", 0) == 0 || line.empty()) continue;
        ++rows;
        EXPECT_NE(line.find(" yes "), std::string::npos) << "not embedded: " << line;
    }
    return rows;
}

void ExpectInOrderIgnoringBlanks(const std::string& text, const std::vector<std::string>& lines) {
    const std::string t = WithoutBlanks(text);
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = t.find(WithoutBlanks(line), at);
        ASSERT_NE(found, std::string::npos) << "missing after position " << at << ": " << line << "\n"
                                            << text;
        // The next search starts one character after this match's start, so consecutive lines may
        // overlap in the text.
        at = found + 1;
    }
}

std::string WholeAmountText(long double amount) {
    // The fraction is truncated: 1234567.9 gives "1234567", commas go in at 4 and then 1, giving
    // "1,234,567"; -1234.5 gives "-1,234".
    std::string digits = std::to_string(static_cast<long long>(amount < 0 ? -amount : amount));
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return (amount < 0 ? "-" : "") + digits;
}
