/*
 * Reads the batch answers once into a deque, dropping carriage returns, blank lines and comment
 * lines, so that Peek and Take see only answers, in file order.
 */
#include "platform/AnswerQueue.h"

#include <fstream>

TAnswerQueue::TAnswerQueue(const std::string& path) {
    if (path.empty()) return;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line of only spaces and tabs counts as blank; a "#" after leading spaces is kept as an
        // answer.
        if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#') continue;
        FLines.push_back(line);
    }
}

std::optional<std::string> TAnswerQueue::Peek() const {
    if (FLines.empty()) return std::nullopt;
    return FLines.front();
}

std::optional<std::string> TAnswerQueue::Take() {
    if (FLines.empty()) return std::nullopt;
    std::string line = std::move(FLines.front());
    FLines.pop_front();
    return line;
}
