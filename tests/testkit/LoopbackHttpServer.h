// A tiny HTTP server on 127.0.0.1, run by a thread of the test process, for tests of the HTTP
// client and the notice download. Each path answers as the test tells it: a status with a body
// and extra header lines, or no answer at all (the connection is accepted and kept open until
// the server stops). A path it was not told about answers 404.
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

    int FListen = -1;
    int FWake[2] = {-1, -1};
    int FPort = 0;
    mutable std::mutex FLock;
    std::map<std::string, TServedPage> FPages;
    std::vector<std::string> FRequests;
    std::vector<int> FParked; // connections that never get an answer
    std::thread FThread;
};
