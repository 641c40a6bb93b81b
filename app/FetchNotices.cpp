// Job 33: the host's notice page, reduced to its notice titles, left in the program's folder
// as Temp/broad.txt for the host to read.
#include "app/MorvaneRun.h"
#include "app/NoticeText.h"
#include "platform/Cp949.h"
#include "platform/HttpClient.h"
#include "platform/ProgramFolders.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds NoticeJobTime{30000};

// The memo's lines: the text cut at each CR LF; a last line break ends the last line.
std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t crlf = text.find("\r\n", start);
        if (crlf == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, crlf - start));
        start = crlf + 2;
    }
    return lines;
}

void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("write failed");
        done += static_cast<std::size_t>(n);
    }
}

// Replaces the file by the bytes through a file of its own beside it, so a reader sees the
// old file or the whole new one, never a part.
void ReplaceFile(const std::filesystem::path& target, const std::string& bytes) {
    const std::string base = target.string() + "." + std::to_string(getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = base + "." + std::to_string(attempt) + ".tmp";
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throw std::runtime_error("cannot create " + temp);
        }
        try {
            WriteAll(fd, bytes);
            if (fsync(fd) != 0) throw std::runtime_error("fsync failed");
        } catch (...) {
            close(fd);
            unlink(temp.c_str());
            throw;
        }
        if (close(fd) != 0 || rename(temp.c_str(), target.c_str()) != 0) {
            unlink(temp.c_str());
            throw std::runtime_error("cannot replace " + target.string());
        }
        return;
    }
    throw std::runtime_error("no free temporary name beside " + target.string());
}

} // namespace

void Tfrm_Excel::DownloadNoticeText(const std::string& URL, std::string& text) {
    // The host waits for the job: 30 seconds at most by the clock from here, whatever the
    // server sends and whatever the page holds.
    const auto deadline = std::chrono::steady_clock::now() + NoticeJobTime;
    try {
        THttpLimits limits;
        limits.TotalMs = NoticeJobTime.count();
        const std::string page = HttpGet(URL, limits);
        // A notice page is a few kilobytes; its titles can be no longer than the page may be.
        text = ExtractNoticeText(page, deadline, limits.MaxBodyBytes);
    } catch (const std::exception&) {
        // The host shows the file's lines as they are: its own line must be code page 949 too.
        text = Utf8ToCp949("네트웍이 연결되어있지 않거나 해당 공지가 없습니다.");
        ResultCode = 1;
    }
}

void Tfrm_Excel::FetchNotices() {
    std::string text;
    DownloadNoticeText(sParam2, text);
    // The memo holds the page's own bytes; only CR LF breaks its lines, so a lone CR or LF in
    // a title reaches the file as served.
    Memo1.Lines = CrLfLines(text);

    // No message either way, but a file that could not be written must not pass for today's
    // notices: the host then reads the status instead of a stale file.
    try {
        const std::filesystem::path folder =
            std::filesystem::path(dm_main.ProgramFolder.empty() ? ProgramDir() : dm_main.ProgramFolder) /
            "Temp";
        std::filesystem::create_directories(folder);
        std::string saved;
        for (const std::string& line : Memo1.Lines)
            saved += line + "\r\n";
        ReplaceFile(folder / "broad.txt", saved);
    } catch (const std::exception&) {
        ResultCode = 1;
    }
}
