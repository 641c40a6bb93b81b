// The HTTP client against a server of the test's own on loopback.
#include "platform/HttpClient.h"
#include "platform/HttpClientTesting.h"
#include "tests/testkit/LoopbackHttpServer.h"

#include <algorithm>
#include <cstdlib>
// The older protocols option is named on purpose, as the client names it.
#define CURL_DISABLE_DEPRECATION
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // Requests to loopback must never go through a proxy the machine may have configured.
    void SetUp() override { setenv("no_proxy", "*", 1); }
    TLoopbackHttpServer Server;
};

TEST_F(HttpClientTest, ReturnsTheBodyByteForByte) {
    std::string body;
    for (int b = 0; b < 256; ++b)
        body += static_cast<char>(b);
    body += "\xC0\xD4\xC2\xFB\r\n\r"; // code page 949 and line ends stay as they are
    Server.Serve("/page", {.Body = body});
    Server.Serve("/empty", {.Status = 204});
    Server.Serve("/accepted", {.Status = 299, .Body = "x"});
    EXPECT_EQ(HttpGet(Server.Url("/page")), body);
    EXPECT_EQ(HttpGet(Server.Url("/empty")), "");
    EXPECT_EQ(HttpGet(Server.Url("/accepted")), "x");
    EXPECT_EQ(HttpGet("HTTP://127.0.0.1:" + std::to_string(Server.Port()) + "/page"), body);
}

TEST_F(HttpClientTest, EveryAnswerButSuccessRaisesAndRedirectsAreNotFollowed) {
    Server.Serve("/target", {.Body = "moved here"});
    for (int status : {301, 302, 303, 307, 308})
        Server.Serve("/moved" + std::to_string(status),
                     {.Status = status, .Headers = {"Location: " + Server.Url("/target")}});
    Server.Serve("/error", {.Status = 500, .Body = "failed"});
    for (const char* path :
         {"/moved301", "/moved302", "/moved303", "/moved307", "/moved308", "/error", "/none"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(HttpGet(Server.Url(path)), EHttpError);
    }
    for (const std::string& asked : Server.Requests())
        EXPECT_NE(asked, "/target");
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
    Server.Serve("/page", {.Body = "page"});
    const std::string hostAndPath = "127.0.0.1:" + std::to_string(Server.Port()) + "/page";
    for (const std::string& url : std::vector<std::string>{
             "ftp://" + hostAndPath, std::string("file:///etc/hostname"), hostAndPath, std::string(),
             "dict://" + hostAndPath, " http://" + hostAndPath, "httpx://" + hostAndPath}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(HttpGet(url), EHttpError);
    }
    EXPECT_TRUE(Server.Requests().empty());
}

// The total time is counted by the clock, not between bytes: a server that keeps sending slowly
// is cut off as surely as one that sends nothing.
TEST_F(HttpClientTest, EveryWayOfSendingSlowlyEndsAtTheTotalTime) {
    Server.Serve("/hang", {.NeverAnswer = true});
    Server.Serve("/trickle", {.Body = std::string(100, 'x'), .TrickleMs = 50});
    Server.Serve("/half", {.Body = std::string(100, 'x'), .HoldAfter = 50});
    for (const char* path : {"/hang", "/trickle", "/half"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(HttpGet(Server.Url(path), {.ConnectMs = 1000, .TotalMs = 600}), EHttpError);
    }
    EXPECT_THROW(HttpGet(Server.Url("/trickle"), {.TotalMs = 0}), EHttpError); // not "no limit"
    // The host is never kept waiting longer than this by default.
    const THttpLimits defaults;
    EXPECT_EQ(defaults.ConnectMs, 10000);
    EXPECT_EQ(defaults.TotalMs, 30000);
}

TEST_F(HttpClientTest, ABodyLongerThanTheBoundRaisesWhetherAnnouncedOrNot) {
    Server.Serve("/at", {.Body = std::string(1000, 'x')});
    Server.Serve("/over", {.Body = std::string(1001, 'x')});
    Server.Serve("/endless", {.Body = "x", .Endless = true});
    EXPECT_EQ(HttpGet(Server.Url("/at"), {.MaxBodyBytes = 1000}), std::string(1000, 'x'));
    for (const char* path : {"/over", "/endless"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(HttpGet(Server.Url(path), {.MaxBodyBytes = 1000}), EHttpError);
    }
    EXPECT_EQ(THttpLimits{}.MaxBodyBytes, std::size_t(8) << 20);
}

// The options as an older or differently built libcurl answers them: the options are shown to
// the test before libcurl sees them, and the ones it names are refused.
class HttpClientOptionsTest : public HttpClientTest {
protected:
    std::vector<int> Given; // every option the client tried to set, in order
    void Refuse(std::set<int> refused) {
        SetHttpOptionRefusal([this, refused](int option) {
            Given.push_back(option);
            return refused.contains(option);
        });
    }
    void TearDown() override { SetHttpOptionRefusal({}); }
    bool WasGiven(int option) const { return std::find(Given.begin(), Given.end(), option) != Given.end(); }
};

// The protocols go to libcurl through the newer option, else the older one, else the client's own
// check of the address stands alone; a page is fetched all the same.
TEST_F(HttpClientOptionsTest, TheProtocolsFallBackToTheOlderOptionAndThenToTheAddressCheck) {
    Server.Serve("/page", {.Body = "page"});
    const std::string ftp = "ftp://127.0.0.1:" + std::to_string(Server.Port()) + "/page";
    struct TCase {
        const char* Name;
        std::set<int> Refused;
        bool OlderGiven;
    } cases[] = {
        {"the newer option taken", {}, false},
        {"the newer option refused", {CURLOPT_PROTOCOLS_STR}, true},
        {"both refused", {CURLOPT_PROTOCOLS_STR, CURLOPT_PROTOCOLS}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Given.clear();
        Refuse(c.Refused);
        EXPECT_EQ(HttpGet(Server.Url("/page")), "page");
        EXPECT_TRUE(WasGiven(CURLOPT_PROTOCOLS_STR));
        EXPECT_EQ(WasGiven(CURLOPT_PROTOCOLS), c.OlderGiven);
        EXPECT_THROW(HttpGet(ftp), EHttpError);
    }
    EXPECT_EQ(Server.Requests(), (std::vector<std::string>{"/page", "/page", "/page"}));
}

// An option that bounds what is fetched, refused, ends the request before anything is sent:
// never a fetch without its time limit or with redirects followed.
TEST_F(HttpClientOptionsTest, ARefusedBoundEndsTheRequestBeforeAnythingIsSent) {
    Server.Serve("/page", {.Body = "page"});
    for (const int option :
         {CURLOPT_TIMEOUT_MS, CURLOPT_CONNECTTIMEOUT_MS, CURLOPT_FOLLOWLOCATION, CURLOPT_MAXFILESIZE_LARGE,
          CURLOPT_NOSIGNAL, CURLOPT_URL, CURLOPT_WRITEFUNCTION, CURLOPT_WRITEDATA, CURLOPT_ERRORBUFFER}) {
        SCOPED_TRACE(option);
        Given.clear();
        Refuse({option});
        EXPECT_THROW(HttpGet(Server.Url("/page")), EHttpError);
        EXPECT_TRUE(WasGiven(option));
    }
    EXPECT_TRUE(Server.Requests().empty());
}

TEST(HttpClient, NoServerRaises) {
    int port;
    {
        TLoopbackHttpServer gone;
        port = gone.Port();
    }
    EXPECT_THROW(HttpGet("http://127.0.0.1:" + std::to_string(port) + "/"), EHttpError);
}

} // namespace
