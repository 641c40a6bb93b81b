/*
 * Runs the server. The constructor binds a loopback socket to a port the system chooses and starts
 * a thread running Run. Run polls the listener and a wake pipe and gives each accepted connection
 * its own thread running Answer. Answer reads the request head, records the path, looks up the
 * page under FLock, and sends a head and then the body in the way SendBody picks. Every wait also
 * polls the pipe's read end, so the single byte the destructor writes ends all loops at once.
 */
#include "tests/testkit/LoopbackHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

TLoopbackHttpServer::TLoopbackHttpServer() {
    FListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The zeroed address has port 0, so bind picks a free port, and getsockname reads it back into
    // addr. Any failing step throws.
    if (FListen < 0 || bind(FListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(FListen, 16) != 0 || getsockname(FListen, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        pipe2(FWake, O_CLOEXEC) != 0)
        throw std::runtime_error("loopback server: cannot listen");
    FPort = ntohs(addr.sin_port);
    // The thread starts last, once FPort and the pipe are set.
    FThread = std::thread([this] { Run(); });
}

TLoopbackHttpServer::~TLoopbackHttpServer() {
    // The byte is never read, so the pipe stays readable and every later poll on FWake[0] sees the
    // stop.
    [[maybe_unused]] const ssize_t n = write(FWake[1], "x", 1);
    // The accept thread is joined first. After Run returns, FAnswers no longer grows while it is
    // walked.
    FThread.join();
    for (std::thread& t : FAnswers)
        t.join();
    close(FListen);
    close(FWake[0]);
    close(FWake[1]);
}

void TLoopbackHttpServer::Serve(const std::string& path, const TServedPage& page) {
    const std::lock_guard<std::mutex> lock(FLock);
    FPages[path] = page;
}

std::string TLoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(FPort) + path;
}

std::vector<std::string> TLoopbackHttpServer::Requests() const {
    const std::lock_guard<std::mutex> lock(FLock);
    return FRequests;
}

void TLoopbackHttpServer::Run() {
    for (;;) {
        pollfd fds[2] = {{FListen, POLLIN, 0}, {FWake[0], POLLIN, 0}};
        // A failed poll, for example one broken by a signal, simply polls again.
        if (poll(fds, 2, -1) < 0) continue;
        // The stop is checked before the listener, so a connection still pending at stop is not
        // accepted.
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        const int connection = accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0)
            FAnswers.emplace_back([this, connection] {
                Answer(connection);
                close(connection);
            });
    }
}

// False when the server stops or the client is gone.
bool TLoopbackHttpServer::Send(int connection, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        pollfd fds[2] = {{connection, POLLOUT, 0}, {FWake[0], POLLIN, 0}};
        // Waits for room to write or for the stop, whichever comes first.
        if (poll(fds, 2, -1) < 0 || fds[1].revents) return false;
        // MSG_NOSIGNAL turns a vanished peer into an error instead of SIGPIPE. MSG_DONTWAIT keeps
        // send from blocking past what poll reported.
        const ssize_t n = send(connection, data + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// False when the server stops first.
bool TLoopbackHttpServer::Sleep(int ms) {
    pollfd wake{FWake[0], POLLIN, 0};
    // True only when the full time passes with no stop. With ms of -1 it waits until the stop and
    // then returns false.
    return poll(&wake, 1, ms) == 0;
}

void TLoopbackHttpServer::SendBody(int connection, const TServedPage& page) {
    if (page.Endless) {
        // Repeats the body until 256 << 20 = 268,435,456 bytes have gone or a send fails. An empty
        // body sends nothing at all.
        for (std::size_t sent = 0; sent < (std::size_t(256) << 20) && !page.Body.empty();
             sent += page.Body.size())
            if (!Send(connection, page.Body.data(), page.Body.size())) return;
    } else if (page.TrickleMs > 0) {
        for (std::size_t i = 0; i < page.Body.size(); ++i)
            if (!Send(connection, &page.Body[i], 1) || !Sleep(page.TrickleMs)) return;
    } else if (page.HoldAfter != std::string::npos) {
        // HoldAfter is capped at the body size. After that, the connection is held until the stop.
        if (Send(connection, page.Body.data(), std::min(page.HoldAfter, page.Body.size()))) Sleep(-1);
    } else {
        Send(connection, page.Body.data(), page.Body.size());
    }
}

void TLoopbackHttpServer::Answer(int connection) {
    // The request head; a client that sends nothing for a few seconds is dropped.
    std::string request;
    // Reads until the blank line ending the head. It gives up after 5 seconds of silence, at the
    // stop, or at end of stream or an error.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd fds[2] = {{connection, POLLIN, 0}, {FWake[0], POLLIN, 0}};
        if (poll(fds, 2, 5000) <= 0 || fds[1].revents) break;
        char buf[4096];
        const ssize_t n = read(connection, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
    }
    // The path lies between the first two spaces, so "GET /notice HTTP/1.1" gives "/notice". A
    // head without two spaces gives "".
    const std::size_t first = request.find(' '), second = request.find(' ', first + 1);
    const std::string path = first == std::string::npos || second == std::string::npos
                                 ? ""
                                 : request.substr(first + 1, second - first - 1);

    TServedPage page{.Status = 404, .Body = "not found"};
    {
        const std::lock_guard<std::mutex> lock(FLock);
        // Every request is recorded, including unknown and empty paths.
        FRequests.push_back(path);
        if (const auto it = FPages.find(path); it != FPages.end()) page = it->second;
    }
    if (page.NeverAnswer) {
        Sleep(-1);
        return;
    }
    // The reason phrase is always "Status", whatever the code.
    std::string head = "HTTP/1.1 " + std::to_string(page.Status) + " Status\r\n";
    // An endless body announces no length, so the client can only read until the connection ends.
    if (!page.Endless) head += "Content-Length: " + std::to_string(page.Body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const std::string& h : page.Headers)
        head += h + "\r\n";
    head += "\r\n";
    if (Send(connection, head.data(), head.size())) SendBody(connection, page);
    // Closing the write side marks the end of the answer; the connection's thread closes the
    // socket afterwards.
    shutdown(connection, SHUT_WR);
}
