// A tiny HTTP server on 127.0.0.1, run by threads of the test process (one per connection, so
// a slow answer holds up no other), for tests of the HTTP client and the notice download. Each
// path answers as the test tells it: a status with a body and extra header lines, or no answer
// at all (the connection is accepted and kept open until the server stops), or the body sent
// the way a broken or hostile server sends it. A path it was not told about answers 404. Every
// connection ends when the server stops.
//
//   TLoopbackHttpServer server;
//   server.Serve("/notice", {.Body = page});
//   HttpGet(server.Url("/notice"));
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TServedPage {
    int Status = 200;
    std::string Body{};
    std::vector<std::string> Headers{}; // extra header lines, e.g. "Location: /other"
    bool NeverAnswer = false;
    // The body again and again with no length announced, until the client hangs up (or 256 MiB
    // went, so a client without a bound ends too).
    bool Endless = false;
    int TrickleMs = 0; // one byte of the body every TrickleMs milliseconds
    // The head announces the whole body but only this many bytes of it are sent; the connection
    // is then kept open until the server stops.
    std::size_t HoldAfter = std::string::npos;
};

class TLoopbackHttpServer {
public:
    TLoopbackHttpServer();
    ~TLoopbackHttpServer();
    TLoopbackHttpServer(const TLoopbackHttpServer&) = delete;
    TLoopbackHttpServer& operator=(const TLoopbackHttpServer&) = delete;

    void Serve(const std::string& path, const TServedPage& page);
    std::string Url(const std::string& path) const;
    int Port() const { return FPort; }
    // The paths asked for, in order.
    std::vector<std::string> Requests() const;

private:
    void Run();
    void Answer(int connection);
    void SendBody(int connection, const TServedPage& page);
    bool Send(int connection, const char* data, std::size_t size);
    bool Sleep(int ms);

    int FListen = -1;
    int FWake[2] = {-1, -1};
    int FPort = 0;
    mutable std::mutex FLock;
    std::map<std::string, TServedPage> FPages;
    std::vector<std::string> FRequests;
    std::vector<std::thread> FAnswers; // one per connection
    std::thread FThread;
};
