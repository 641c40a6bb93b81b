// The batch answers: a UTF-8 file, one answer per line, taken in order by each dialog or
// question. Blank lines and lines starting with "#" are skipped. With no line left, dialogs
// cancel and questions answer No. Peek lets a caller take a line only when it fits (the
// report preview takes only a line that begins with "print").
#pragma once

#include <deque>
#include <optional>
#include <string>

class TAnswerQueue {
public:
    TAnswerQueue() = default;
    // Reads the file; a path that is empty or cannot be read gives no answers.
    explicit TAnswerQueue(const std::string& path);

    std::optional<std::string> Peek() const;
    std::optional<std::string> Take();
    std::size_t Remaining() const { return FLines.size(); }

    void Add(std::string line) { FLines.push_back(std::move(line)); }

private:
    std::deque<std::string> FLines;
};
